# The project's own compile and link settings, on its own targets alone
# (not on GoogleTest's, which a cross build compiles from its sources):
# pi_project_settings, which pi_use_project_settings links into every
# library and program of ours, the tests, the benchmarks and the fuzzer.
add_library(pi_project_settings INTERFACE)
# Headers are named from the source root ("common/console.hpp").
target_include_directories(pi_project_settings INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(pi_project_settings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
# Every product and sum rounded on its own, as written: no fused multiply-add.
target_compile_options(pi_project_settings INTERFACE -ffp-contract=off)
if(PI_WARNINGS_AS_ERRORS)
  target_compile_options(pi_project_settings INTERFACE -Werror)
endif()
if(PI_SANITIZE)
  target_compile_options(pi_project_settings INTERFACE
    -fsanitize=${PI_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(pi_project_settings INTERFACE -fsanitize=${PI_SANITIZE})
endif()

# pi_use_project_settings(): the settings into each library and program
# defined in this source tree, read once every folder has been added.
function(pi_use_project_settings)
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE" OR type STREQUAL "STATIC_LIBRARY")
        target_link_libraries(${target} PRIVATE pi_project_settings)
      endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder ${subfolders})
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${subfolder} ours)
      if(ours)
        list(APPEND folders ${subfolder})
      endif()
    endforeach()
  endwhile()
endfunction()
