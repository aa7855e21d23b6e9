# pageweld.wasm: the tool as a WASI (preview 1) command, from its unchanged
# sources, built by clang for wasm32-wasi with wasi-libc and a heap of its
# own (wasm/heap.cc). wasm/wasi.js runs it: on disk in the Node.js command
# and in memory on the page.
#
# Sets wasi_program to the program's path where such a clang is found and
# links a program, and to "" otherwise, with wasi_missing saying what to
# install; stops where wasi-libc is installed and no program links.
set(wasi_missing "The WebAssembly program needs clang for wasm32-wasi: apt-get install \
clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 \
libclang-rt-14-dev-wasm32")
set(wasi_program "")
find_program(PAGEWELD_WASI_CXX NAMES clang++-14 clang++
  DOC "A clang++ that targets wasm32-wasi, with wasi-libc and libc++ for it")
set(probe_status 1)
if(PAGEWELD_WASI_CXX)
  set(probe ${PROJECT_BINARY_DIR}/wasi_probe.cc)
  file(WRITE ${probe} "#include <array>\n#include <cstdio>\nint main() { return std::puts(\"\"); }\n")
  execute_process(COMMAND ${PAGEWELD_WASI_CXX} --target=wasm32-wasi ${probe}
                          -o ${PROJECT_BINARY_DIR}/wasi_probe.wasm
    RESULT_VARIABLE probe_status OUTPUT_QUIET ERROR_VARIABLE probe_error)
endif()
# Where wasi-libc is installed, the program is meant to be built: a probe
# that fails then is a fault to mend, not a part missing.
find_file(PAGEWELD_WASI_LIBC_HEADER wasm32-wasi/stdio.h
  DOC "wasi-libc's stdio.h: where it is found, the WebAssembly program must build")
if(NOT probe_status EQUAL 0 AND PAGEWELD_WASI_LIBC_HEADER)
  message(FATAL_ERROR "wasi-libc is installed (${PAGEWELD_WASI_LIBC_HEADER}), yet "
    "'${PAGEWELD_WASI_CXX}' cannot build a program with it:\n${probe_error}\n${wasi_missing}")
endif()

if(probe_status EQUAL 0)
  set(wasi_program ${PROJECT_BINARY_DIR}/pageweld.wasm)
  set(wasi_sources src/pageweld.cc src/layout.cc src/dump_reader.cc wasm/heap.cc)
  set(wasi_warnings -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
  if(PAGEWELD_WERROR)
    list(APPEND wasi_warnings -Werror)
  endif()
  # Sized for the smallest program: no exceptions, type information or
  # unused code; the stack first, so that an overflow traps instead of
  # overwriting the program's data. wasi-libc gives <csignal>, which the
  # tool includes, only as its emulation of signals: no signal reaches a
  # WASI program, and the emulation adds no import.
  add_custom_command(OUTPUT ${wasi_program}
    COMMAND ${PAGEWELD_WASI_CXX} --target=wasm32-wasi -std=c++17 -Oz -flto
            -fno-exceptions -fno-rtti -D_WASI_EMULATED_SIGNAL ${wasi_warnings}
            -ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -I${PROJECT_SOURCE_DIR}/src
            ${wasi_sources} -o ${wasi_program}
            -Wl,--strip-all -Wl,--stack-first -Wl,-z,stack-size=131072
            -lwasi-emulated-signal
    DEPENDS ${wasi_sources} src/dump_reader.h src/layout.h src/page.h
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    VERBATIM)
  add_custom_target(wasi_program ALL DEPENDS ${wasi_program})
endif()
