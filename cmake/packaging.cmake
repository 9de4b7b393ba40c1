# Packages, with CPack: a .deb and a .tar.gz of the Linux build, a .zip of
# the Windows one: a folder with both programs, a README for Windows users,
# the license and the notices of what is linked into the programs.
set(CPACK_PACKAGE_NAME pi-estimators)
set(CPACK_PACKAGE_VENDOR "pi-estimators")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "Seed 9d1f921e maintainers <maintainers@users.noreply.c-seed-9d1f921e.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
    "Two console programs with Polish texts. pi_series sums the series of\ninverse squares for ten million terms and prints the estimate, its\naccuracy and its error. pi_montecarlo throws ten million random points\ninto the unit square; Enter shows its progress and Escape stops it.")
set(CPACK_STRIP_FILES ON)
# Each package's times, and the .deb's Debian notices, are set as cpack
# starts it, from the source folder's last commit.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_generator.cmake)
set(CPACK_PI_SOURCE_DIR ${PROJECT_SOURCE_DIR})

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-windows-x86_64")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR "DEB;TGZ")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
