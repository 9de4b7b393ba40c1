# Read by cpack before each package it makes (CPACK_PROJECT_CONFIG_FILE),
# with CPACK_GENERATOR the one at work.

# Every time in a package is the last commit's, as Debian's reproducible
# builds have it, so that one commit gives the same bytes wherever and
# whenever it is packed; a SOURCE_DATE_EPOCH given is taken as it is. Zip
# entries keep local times too: those of UTC.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_PI_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE last_commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT last_commit)
    message(FATAL_ERROR "cannot read the time of the last commit in ${CPACK_PI_SOURCE_DIR}: "
      "outside a git clone, give it as SOURCE_DATE_EPOCH")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${last_commit})
endif()
set(ENV{TZ} UTC)

# The Debian notices, which a plain install leaves out, go into the .deb;
# the license and notices files of a plain install do not, since the .deb's
# copyright file holds them.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENTS_ALL Unspecified debian)
endif()
