# Usage: cmake -DSOURCE_DIR=... -DOUTPUT_DIR=... -DMAINTAINER=... -P package_docs.cmake
# Makes the documents that pageweld is installed and packaged with, in the
# forms that Debian wants: pageweld.1.gz, the manual page, which every
# install carries; and for the Debian package alone, copyright, the licence
# in the machine-readable copyright format, and changelog.gz, CHANGELOG.md
# in the format of a Debian changelog. Compressed with gzip -9n, which keeps no
# name or time stamp, so that the same sources give the same bytes.

function(gzip_file input output)
  execute_process(COMMAND gzip -9n -c INPUT_FILE ${input} OUTPUT_FILE ${output}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${input}: ${status}")
  endif()
endfunction()

# "Sun, 20 Dec 2026 02:21:00 +0000" for "2026-12-20 02:21 UTC" (the weekday
# by Sakamoto's method).
function(changelog_date iso result)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+) ([0-9][0-9]:[0-9][0-9]) UTC$"
    matched "${iso}")
  if(NOT matched)
    message(FATAL_ERROR
      "CHANGELOG.md: a date is not YYYY-MM-DD HH:MM UTC: ${iso}")
  endif()
  set(time "${CMAKE_MATCH_4}:00")
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday
    "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(day_names Sun Mon Tue Wed Thu Fri Sat)
  set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET day_names ${weekday} day_name)
  list(GET month_names ${index} month_name)
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${result} "${day_name}, ${day} ${month_name} ${year} ${time} +0000"
    PARENT_SCOPE)
endfunction()

# Sections "## VERSION (DATE TIME UTC)" with items "- text", continued on lines that
# start with two spaces, become Debian changelog entries; the items of a
# section "## Unreleased" above them belong to no version yet and are left out.
function(debian_changelog input output)
  file(STRINGS ${input} lines)
  set(text "")
  set(trailer "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([^ ]+) \\(([^)]+)\\)$")
      changelog_date("${CMAKE_MATCH_2}" date)
      string(APPEND text "${trailer}"
        "pageweld (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
      set(trailer "\n -- ${MAINTAINER}  ${date}\n\n")
    elseif(line MATCHES "^- (.*)$" AND NOT trailer STREQUAL "")
      string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  (.*)$" AND NOT trailer STREQUAL "")
      string(APPEND text "    ${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  string(REGEX REPLACE "\n\n$" "\n" trailer "${trailer}")
  file(WRITE ${output}.txt "${text}${trailer}")
  gzip_file(${output}.txt ${output})
  file(REMOVE ${output}.txt)
endfunction()

# The licence below a header, each line indented and each blank line "." as
# the format wants.
function(debian_copyright input output)
  file(READ ${input} licence)
  string(REGEX REPLACE "\n$" "" licence "${licence}")
  string(REPLACE "\n\n" "\n.\n" licence "${licence}")
  string(REPLACE "\n" "\n " licence "${licence}")
  file(WRITE ${output}
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: pageweld\n"
    "\n"
    "Files: *\n"
    "Copyright: 2026 The pageweld authors\n"
    "License: Expat\n"
    " ${licence}\n")
endfunction()

file(MAKE_DIRECTORY ${OUTPUT_DIR})
gzip_file(${SOURCE_DIR}/man/pageweld.1 ${OUTPUT_DIR}/pageweld.1.gz)
debian_copyright(${SOURCE_DIR}/LICENSE ${OUTPUT_DIR}/copyright)
debian_changelog(${SOURCE_DIR}/CHANGELOG.md ${OUTPUT_DIR}/changelog.gz)
