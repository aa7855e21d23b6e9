# Read by CPack for each generator: the tarball holds what a plain install
# does (the tool and its manual page), the Debian package the copyright and
# the changelog in Debian's formats as well.
set(components Unspecified)
if(CPACK_GENERATOR STREQUAL "DEB")
  list(APPEND components debian)
endif()
# CPack's own entry, "BUILD_DIR;pageweld;ALL;/", names the build.
list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build_dir)
set(CPACK_INSTALL_CMAKE_PROJECTS "")
foreach(component IN LISTS components)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${build_dir};pageweld;${component};/")
endforeach()
