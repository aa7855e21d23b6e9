# What the tool's project and the end-to-end suite's project share: the
# language, the warnings, what to say when GoogleTest is missing, and the
# tests' support library.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

option(PAGEWELD_WERROR "Treat compiler warnings as errors" OFF)

set(gtest_missing "The tests need GoogleTest: install it (on Debian: \
apt-get install libgtest-dev googletest), or configure with \
-DPAGEWELD_TESTS=OFF to build the tool alone.")

# The warnings of the project's own code; called after any third-party code
# built with the project has been added.
macro(pageweld_warnings)
  add_compile_options(-Wall -Wextra -Wpedantic)
  if(PAGEWELD_WERROR)
    add_compile_options(-Werror)
  endif()
endmacro()

# test_util: what the unit tests and the end-to-end suite share. It knows the
# file format on its own, not from the tool.
set(pageweld_test_support_dir ${CMAKE_CURRENT_LIST_DIR}/../tests/support)
function(add_test_support)
  add_library(test_util STATIC ${pageweld_test_support_dir}/test_util.cc)
  target_include_directories(test_util PUBLIC ${pageweld_test_support_dir})
  target_link_libraries(test_util PUBLIC GTest::gtest)
endfunction()
