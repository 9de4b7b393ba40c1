# cmake -DEMULATOR=qemu-x86_64 -DCPU=Haswell,-fma -DPROGRAM=... -DROUTE=baseline -P route_on_processor.cmake
# Runs PROGRAM (tests/fastest_route.cpp) under the emulator's processor
# model CPU, and fails unless it ran the route it chose and that route is
# ROUTE.
foreach(variable EMULATOR CPU PROGRAM ROUTE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()
execute_process(COMMAND ${EMULATOR} -cpu ${CPU} ${PROGRAM} INPUT_FILE /dev/null OUTPUT_VARIABLE out
  ERROR_VARIABLE emulator_notes RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} ended with ${status} on ${CPU}: ${emulator_notes}")
endif()
string(REGEX MATCH "^[a-z0-9]+" chosen "${out}")
if(NOT chosen STREQUAL ROUTE)
  message(FATAL_ERROR "${PROGRAM} chose the ${chosen} route on ${CPU}, not ${ROUTE}")
endif()
