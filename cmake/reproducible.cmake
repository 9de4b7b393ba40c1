# The same commit gives the same bytes wherever and whenever it is built:
# the build's own folders never reach a program, nor does a Windows link's
# time (the PE header's time stamp is left zero). The packages take their
# times from the last commit (cmake/package_generator.cmake).
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
