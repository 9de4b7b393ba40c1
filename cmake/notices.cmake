# pi_notices(OUTPUT LF|CRLF NOTICE...): the license notices of the parts
# linked into the programs (packaging/notices/NOTICE.txt), one after the
# other, in one text file with the given line ends.
function(pi_notices output newline)
  set(text "")
  foreach(notice ${ARGN})
    set(source ${PROJECT_SOURCE_DIR}/packaging/notices/${notice}.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} part)
    if(text)
      string(APPEND text "\n\n")
    endif()
    string(APPEND text "${part}")
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY NEWLINE_STYLE ${newline})
endfunction()
