# The flags Debian builds every package with (dpkg-buildflags, with
# hardening=+all), for every target. A flag this compiler or linker lacks
# is left out, and the configure step says so: -fcf-protection is x86 only,
# and the -z options are ELF's (a Windows linker sets its own ASLR and DEP
# marks by default). Windows builds leave out two on purpose, below.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

set(hardening_left_out "")
set(compiler_flags -fstack-protector-strong -fstack-clash-protection -fcf-protection)
if(WIN32)
  # Windows probes every large stack frame itself, and takes no x86
  # control-flow marks; MinGW-w64's GCC 12 also fails with an internal
  # error on some functions under -fstack-clash-protection.
  set(compiler_flags -fstack-protector-strong)
  list(APPEND hardening_left_out "-fstack-clash-protection -fcf-protection (not for Windows)")
endif()
foreach(flag ${compiler_flags})
  string(MAKE_C_IDENTIFIER "PI_HAS${flag}" result)
  check_cxx_compiler_flag(${flag} ${result})
  if(${result})
    # At the link too, where the compiler brings its runtime for it (the
    # stack protector's libssp on MinGW-w64).
    add_compile_options(${flag})
    add_link_options(${flag})
  else()
    list(APPEND hardening_left_out "${flag} (not in this compiler)")
  endif()
endforeach()
add_compile_options(-Wformat -Werror=format-security)

# The fortified C library calls need the optimiser, whose absence the C
# library warns about; the sanitizers check those calls themselves and do
# not see through the fortified ones.
if(PI_SANITIZE)
  list(APPEND hardening_left_out "-D_FORTIFY_SOURCE=2 (the sanitizers check those calls)")
else()
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()

foreach(flag -Wl,-z,relro -Wl,-z,now)
  string(MAKE_C_IDENTIFIER "PI_HAS${flag}" result)
  check_linker_flag(CXX ${flag} ${result})
  if(${result})
    add_link_options(${flag})
  else()
    list(APPEND hardening_left_out "${flag} (not in this linker)")
  endif()
endforeach()

if(hardening_left_out)
  list(JOIN hardening_left_out ", " hardening_left_out_text)
  message(STATUS "Hardening flags left out: ${hardening_left_out_text}")
endif()

# pi_program_finish(TARGET): the compiler's and linker's version notes
# (.comment) taken out of a Linux program, as Debian's strip does.
function(pi_program_finish target)
  if(NOT WIN32)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${target}> VERBATIM)
  endif()
endfunction()
