# `cpack` in the build folder makes a Debian package of whatever
# `cmake --install` installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallowmere)
set(CPACK_PACKAGE_VENDOR Tallowmere)
set(CPACK_PACKAGE_CONTACT "Tallowmere developers <tallowmere@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cleans Visual Basic 6 projects")
set(CPACK_PACKAGE_DESCRIPTION
    "Copies a Visual Basic 6 project into a working folder beside it and, module by module, finds unused Dim, Private and Public declarations, re-indents the code and inserts error handlers. A desktop window and a command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The package's dependencies come from the libraries the programs link,
# where the tool that reads them is at hand.
find_program(TALLOWMERE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TALLOWMERE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
