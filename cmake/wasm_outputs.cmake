# The WebAssembly outputs, built from the tool's unchanged sources.
#
# pageweld.js runs under Node.js on the real file system (NODERAWFS), with
# the WebAssembly inside it, and exits with main's status; the unit tests
# are linked with the same node_link_options, so that they run under node
# too, but not for start-up as the command is.
set(node_link_options
  -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1)
# Linked for start-up, which is most of a run: for size, compiled at once
# rather than in the background, with no settings read from a Module object,
# no handlers for exit and unhandled rejections that the command does not
# need, and two runtime functions replaced (wasm/node_library.js).
target_link_options(pageweld PRIVATE ${node_link_options} -Oz
  -sWASM_ASYNC_COMPILATION=0 "-sINCOMING_MODULE_JS_API=[]"
  -sNODEJS_CATCH_EXIT=0 -sNODEJS_CATCH_REJECTION=0
  --js-library=${PROJECT_SOURCE_DIR}/wasm/node_library.js)
set_property(TARGET pageweld APPEND PROPERTY
  LINK_DEPENDS ${PROJECT_SOURCE_DIR}/wasm/node_library.js)
# Run as a command: a first line that names node, and the executable bit.
add_custom_command(TARGET pageweld POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSCRIPT=$<TARGET_FILE:pageweld>
          -P ${PROJECT_SOURCE_DIR}/cmake/node_command.cmake
  VERBATIM)

# The page's copy of the program: a module that the page instantiates
# afresh for every build, in memory, with main run only when asked. The page
# compiles its WebAssembly once and hands it to each instance, so the loader
# never fetches it; it reaches the page as pageweld-wasm.js, a script.
set(web_program_dir ${PROJECT_BINARY_DIR}/web-program)
add_executable(pageweld_web src/pageweld.cc)
target_link_libraries(pageweld_web PRIVATE pageweld_core)
target_link_options(pageweld_web PRIVATE -Oz
  -sENVIRONMENT=web -sMODULARIZE=1
  -sEXPORT_NAME=create_pageweld -sINVOKE_RUN=0 -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM=1 -sALLOW_MEMORY_GROWTH=1 -sDYNAMIC_EXECUTION=0
  "-sEXPORTED_RUNTIME_METHODS=[callMain,FS]")
set_target_properties(pageweld_web PROPERTIES
  OUTPUT_NAME pageweld-web
  RUNTIME_OUTPUT_DIRECTORY ${web_program_dir})
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/web/pageweld-web.js
                          ${PROJECT_BINARY_DIR}/web/pageweld-wasm.js
  COMMAND ${CMAKE_COMMAND} -E copy ${web_program_dir}/pageweld-web.js
          ${PROJECT_BINARY_DIR}/web/pageweld-web.js
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
          ${PROJECT_SOURCE_DIR}/wasm/embed_wasm.js
          ${web_program_dir}/pageweld-web.wasm
          ${PROJECT_BINARY_DIR}/web/pageweld-wasm.js
  DEPENDS pageweld_web wasm/embed_wasm.js
  VERBATIM)

# The page's files: these from web/, and the program's two. This is their
# one list: web-files.txt, a path a line, is what the release and its check
# read.
set(web_files index.html app.js rules.js update.js drop.js program.js words/en.js
  words/fr.js words/de.js words/nl.js words/es.js style.css noscript.css
  icon.svg offline.js manifest-en.webmanifest manifest-fr.webmanifest
  manifest-de.webmanifest manifest-nl.webmanifest manifest-es.webmanifest)
string(REPLACE ";" "\n" web_file_lines
  "${web_files};pageweld-web.js;pageweld-wasm.js;sw.js")
file(WRITE ${PROJECT_BINARY_DIR}/web-files.txt "${web_file_lines}\n")
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/web/words)
set(web_outputs "")
foreach(file IN LISTS web_files)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/web/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file}
            ${PROJECT_BINARY_DIR}/web/${file}
    DEPENDS web/${file}
    VERBATIM)
  list(APPEND web_outputs ${PROJECT_BINARY_DIR}/web/${file})
endforeach()
list(APPEND web_outputs ${PROJECT_BINARY_DIR}/web/pageweld-web.js
  ${PROJECT_BINARY_DIR}/web/pageweld-wasm.js)
# Served, the page keeps its files offline through sw.js, its service
# worker, which names them with a version made from their bytes.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/web/sw.js
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
          ${PROJECT_SOURCE_DIR}/cmake/service_worker.js ${PROJECT_BINARY_DIR}/web
          ${PROJECT_BINARY_DIR}/web-files.txt ${PROJECT_SOURCE_DIR}/web/worker.js
          ${PROJECT_BINARY_DIR}/web/sw.js
  DEPENDS ${web_outputs} web/worker.js cmake/service_worker.js
  VERBATIM)
# The same page as one file, pageweld.html, to download and open.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/pageweld.html
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
          ${PROJECT_SOURCE_DIR}/cmake/one_file_page.js ${PROJECT_BINARY_DIR}/web
          ${PROJECT_BINARY_DIR}/pageweld.html
  DEPENDS ${web_outputs} cmake/one_file_page.js
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${web_outputs}
  ${PROJECT_BINARY_DIR}/web/sw.js ${PROJECT_BINARY_DIR}/pageweld.html)

# The npm package's folder: the command, its package.json, README and
# licence; `npm pack build/wasm/npm` makes the package.
set(npm_dir ${PROJECT_BINARY_DIR}/npm)
configure_file(wasm/package.json.in ${npm_dir}/package.json @ONLY)
add_custom_command(OUTPUT ${npm_dir}/pageweld.js ${npm_dir}/README.md
                          ${npm_dir}/LICENSE
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:pageweld> ${npm_dir}/pageweld.js
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/README.md
          ${PROJECT_SOURCE_DIR}/LICENSE ${npm_dir}
  DEPENDS pageweld README.md LICENSE
  VERBATIM)
add_custom_target(npm_package ALL
  DEPENDS ${npm_dir}/pageweld.js ${npm_dir}/README.md ${npm_dir}/LICENSE)
