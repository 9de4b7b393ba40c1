# The same commit gives the same bytes wherever and whenever it is built:
# the build's own folders never reach a program, nor does a Windows link's
# time (the PE header's time stamp is left zero). The packages take their
# times from the last commit (cmake/package_generator.cmake).
target_compile_options(pi_project_settings INTERFACE
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
if(WIN32)
  target_link_options(pi_project_settings INTERFACE -Wl,--no-insert-timestamp)
endif()
