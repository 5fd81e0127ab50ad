# Read by cpack for each generator. The portable archive (TXZ) holds the
# component "portable" only, which is its one folder, with no install prefix;
# the Debian package keeps everything else under /usr.
if(CPACK_GENERATOR STREQUAL "TXZ")
  list(TRANSFORM CPACK_INSTALL_CMAKE_PROJECTS REPLACE "^ALL$" "portable")
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_ZUMBLO_PORTABLE_NAME}")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
