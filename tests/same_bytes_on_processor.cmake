# cmake -DEMULATOR=qemu-x86_64 -DCPU=Nehalem -DPROGRAM=... -P same_bytes_on_processor.cmake
# Runs PROGRAM here and under the emulator's processor model CPU, each with
# no input, and fails unless both write the same bytes and end alike: the
# route the program chooses for that processor prints what the route chosen
# here prints.
foreach(variable EMULATOR CPU PROGRAM)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()
execute_process(COMMAND ${PROGRAM} INPUT_FILE /dev/null OUTPUT_VARIABLE here RESULT_VARIABLE here_status)
execute_process(COMMAND ${EMULATOR} -cpu ${CPU} ${PROGRAM} INPUT_FILE /dev/null OUTPUT_VARIABLE there
  ERROR_VARIABLE emulator_notes RESULT_VARIABLE there_status)
if(NOT here_status STREQUAL "0" OR NOT there_status STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} ended with ${here_status} here, ${there_status} on ${CPU}: ${emulator_notes}")
endif()
if(here STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} wrote nothing")
endif()
if(NOT here STREQUAL there)
  message(FATAL_ERROR "${PROGRAM} here:\n${here}\non ${CPU}:\n${there}")
endif()
