# Usage: cmake -DSCRIPT=pageweld.js -P node_command.cmake
# Makes the linked script a command: "#!/usr/bin/env node" as its first
# line, executable by everyone.
file(READ "${SCRIPT}" body)
string(FIND "${body}" "#!" shebang)
if(NOT shebang EQUAL 0)
  file(WRITE "${SCRIPT}" "#!/usr/bin/env node\n${body}")
endif()
file(CHMOD "${SCRIPT}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
