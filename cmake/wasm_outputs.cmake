# The WebAssembly outputs, built from the tool's unchanged sources: the
# program, pageweld.wasm, that the Node.js command, pageweld.js, and the page
# run. The unit tests are built by Emscripten, whose toolchain this build is
# configured with, and run under node on the real file system.
set(node_link_options
  -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1)

include(cmake/wasi_program.cmake)
if(wasi_program STREQUAL "")
  message(FATAL_ERROR "${wasi_missing}")
endif()

# The Node.js command: wasi.js, the program as base64 and the command's
# driver, node_main.js, in one executable script.
set(pageweld_tool ${PROJECT_BINARY_DIR}/pageweld.js)
add_custom_command(OUTPUT ${pageweld_tool}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
          ${PROJECT_SOURCE_DIR}/wasm/make_command.js ${PROJECT_SOURCE_DIR}/wasm/wasi.js
          ${wasi_program} ${PROJECT_SOURCE_DIR}/wasm/node_main.js ${pageweld_tool}
  DEPENDS ${wasi_program} wasm/wasi.js wasm/node_main.js wasm/make_command.js
  VERBATIM)
add_custom_target(pageweld ALL DEPENDS ${pageweld_tool})

# The page's copy of the program: wasi.js as pageweld-web.js, and the
# WebAssembly as pageweld-wasm.js, a script, which the page compiles once
# and instantiates afresh for every build.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/web/pageweld-web.js
                          ${PROJECT_BINARY_DIR}/web/pageweld-wasm.js
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/wasm/wasi.js
          ${PROJECT_BINARY_DIR}/web/pageweld-web.js
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
          ${PROJECT_SOURCE_DIR}/wasm/embed_wasm.js ${wasi_program}
          ${PROJECT_BINARY_DIR}/web/pageweld-wasm.js
  DEPENDS ${wasi_program} wasm/wasi.js wasm/embed_wasm.js
  VERBATIM)

# The page's files: these from web/, and the program's two. This is their
# one list: web-files.txt, a path a line, is what the release and its check
# read.
set(web_files index.html app.js rules/words.js rules/files.js rules/models.js rules/lines.js
  rules.js update.js view.js effects.js drop.js program.js words/en.js
  words/fr.js words/de.js words/nl.js words/es.js style.css noscript.css
  icon.svg offline.js manifest-en.webmanifest manifest-fr.webmanifest
  manifest-de.webmanifest manifest-nl.webmanifest manifest-es.webmanifest)
string(REPLACE ";" "\n" web_file_lines
  "${web_files};pageweld-web.js;pageweld-wasm.js;sw.js")
file(WRITE ${PROJECT_BINARY_DIR}/web-files.txt "${web_file_lines}\n")
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/web/words ${PROJECT_BINARY_DIR}/web/rules)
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
  COMMAND ${CMAKE_COMMAND} -E copy ${pageweld_tool} ${npm_dir}/pageweld.js
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/README.md
          ${PROJECT_SOURCE_DIR}/LICENSE ${npm_dir}
  DEPENDS ${pageweld_tool} README.md LICENSE
  VERBATIM)
add_custom_target(npm_package ALL
  DEPENDS ${npm_dir}/pageweld.js ${npm_dir}/README.md ${npm_dir}/LICENSE)
