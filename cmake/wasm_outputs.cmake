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
set(page_dir ${PROJECT_BINARY_DIR}/page)
add_custom_command(OUTPUT ${page_dir}/pageweld-web.js ${page_dir}/pageweld-wasm.js
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/wasm/wasi.js
          ${page_dir}/pageweld-web.js
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
          ${PROJECT_SOURCE_DIR}/wasm/embed_wasm.js ${wasi_program}
          ${page_dir}/pageweld-wasm.js
  DEPENDS ${wasi_program} wasm/wasi.js wasm/embed_wasm.js
  VERBATIM)

# The page's files: these from web/, and the program's two, in page/, as
# web/index.html names them. This is their one list; page-files.txt, a
# path a line, is what the served folder is made from.
set(web_files index.html app.js rules/words.js rules/files.js rules/models.js rules/lines.js
  rules.js update.js view.js effects.js drop.js program.js words/en.js
  words/fr.js words/de.js words/nl.js words/es.js notice.css style.css noscript.css
  icon.svg offline.js manifest-en.webmanifest manifest-fr.webmanifest
  manifest-de.webmanifest manifest-nl.webmanifest manifest-es.webmanifest)
string(REPLACE ";" "\n" page_file_lines "${web_files};pageweld-web.js;pageweld-wasm.js")
file(WRITE ${PROJECT_BINARY_DIR}/page-files.txt "${page_file_lines}\n")
file(MAKE_DIRECTORY ${page_dir}/words ${page_dir}/rules)
set(page_outputs "")
foreach(file IN LISTS web_files)
  add_custom_command(OUTPUT ${page_dir}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${page_dir}/${file}
    DEPENDS web/${file}
    VERBATIM)
  list(APPEND page_outputs ${page_dir}/${file})
endforeach()
list(APPEND page_outputs ${page_dir}/pageweld-web.js ${page_dir}/pageweld-wasm.js)
# The folder that is served and unzipped, web/: the same page with its own
# scripts joined into one, pageweld-page.js; web-files.txt, its files a
# line each, is what the release and its check read.
set(web_dir ${PROJECT_BINARY_DIR}/web)
add_custom_command(OUTPUT ${web_dir}/index.html ${web_dir}/pageweld-page.js
                          ${PROJECT_BINARY_DIR}/web-files.txt
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
          ${PROJECT_SOURCE_DIR}/cmake/served_folder.js ${page_dir}
          ${PROJECT_BINARY_DIR}/page-files.txt ${web_dir} ${PROJECT_BINARY_DIR}/web-files.txt
  DEPENDS ${page_outputs} cmake/served_folder.js cmake/page_scripts.js
  VERBATIM)
# Served, the page keeps its files offline through sw.js, its service
# worker, which names them with a version made from their bytes.
add_custom_command(OUTPUT ${web_dir}/sw.js
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
          ${PROJECT_SOURCE_DIR}/cmake/service_worker.js ${web_dir}
          ${PROJECT_BINARY_DIR}/web-files.txt ${PROJECT_SOURCE_DIR}/web/worker.js
          ${web_dir}/sw.js ${page_dir}/words
  DEPENDS ${web_dir}/index.html ${web_dir}/pageweld-page.js web/worker.js
          cmake/service_worker.js
  VERBATIM)
# The same page as one file, pageweld.html, to download and open.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/pageweld.html
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
          ${PROJECT_SOURCE_DIR}/cmake/one_file_page.js ${page_dir}
          ${PROJECT_BINARY_DIR}/pageweld.html
  DEPENDS ${page_outputs} cmake/one_file_page.js cmake/page_scripts.js
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${page_outputs} ${web_dir}/sw.js
  ${PROJECT_BINARY_DIR}/pageweld.html)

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
