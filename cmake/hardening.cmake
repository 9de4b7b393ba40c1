# The flags Debian builds every package with (dpkg-buildflags, with
# hardening=+all), for every target of ours (cmake/project_settings.cmake).
# A flag this compiler or linker lacks is left out, and the configure step
# says so: -fcf-protection is x86 only, and the -z options are ELF's (a
# Windows linker sets its own ASLR and DEP marks by default). Windows builds
# leave out two on purpose, below. Where the given flags (CXXFLAGS,
# LDFLAGS, CMAKE_CXX_FLAGS, CMAKE_EXE_LINKER_FLAGS) already say something of
# a flag, for or against, they decide: a packager's choice stands.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

set(hardening_left_out "")
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(given_compiler_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(given_linker_flags "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")

# pi_given(FLAGS PATTERN RESULT): whether the given FLAGS say anything that
# PATTERN matches.
function(pi_given flags pattern result)
  if(" ${flags} " MATCHES "${pattern}")
    set(${result} ON PARENT_SCOPE)
  else()
    set(${result} OFF PARENT_SCOPE)
  endif()
endfunction()

# Each flag, and what in the given flags says something of it.
set(compiler_flags -fstack-protector-strong -fstack-clash-protection -fcf-protection)
set(pattern-fstack-protector-strong "[ ]-f(no-)?stack-protector")
set(pattern-fstack-clash-protection "[ ]-f(no-)?stack-clash-protection")
set(pattern-fcf-protection "[ ]-f(no-)?cf-protection")
if(WIN32)
  # Windows probes every large stack frame itself, and takes no x86
  # control-flow marks; MinGW-w64's GCC 12 also fails with an internal
  # error on some functions under -fstack-clash-protection.
  set(compiler_flags -fstack-protector-strong)
  list(APPEND hardening_left_out "-fstack-clash-protection -fcf-protection (not for Windows)")
endif()
foreach(flag ${compiler_flags})
  pi_given("${given_compiler_flags}" "${pattern${flag}}" given)
  if(given)
    list(APPEND hardening_left_out "${flag} (the given flags decide)")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "PI_HAS${flag}" result)
  check_cxx_compiler_flag(${flag} ${result})
  if(${result})
    # At the link too, where the compiler brings its runtime for it (the
    # stack protector's libssp on MinGW-w64).
    target_compile_options(pi_project_settings INTERFACE ${flag})
    target_link_options(pi_project_settings INTERFACE ${flag})
  else()
    list(APPEND hardening_left_out "${flag} (not in this compiler)")
  endif()
endforeach()
pi_given("${given_compiler_flags}" "[ ]-W(no-)?format" given)
if(given)
  list(APPEND hardening_left_out "-Wformat -Werror=format-security (the given flags decide)")
else()
  target_compile_options(pi_project_settings INTERFACE -Wformat -Werror=format-security)
endif()

# The fortified C library calls need the optimiser, whose absence the C
# library warns about; the sanitizers check those calls themselves and do
# not see through the fortified ones. A level given, or one the compiler
# sets by itself when it optimises (as Ubuntu's does), is kept.
pi_given("${given_compiler_flags}" "[ ]-[DU] ?_FORTIFY_SOURCE" given)
if(PI_SANITIZE)
  list(APPEND hardening_left_out "-D_FORTIFY_SOURCE=2 (the sanitizers check those calls)")
elseif(given)
  list(APPEND hardening_left_out "-D_FORTIFY_SOURCE=2 (the given flags decide)")
else()
  set(CMAKE_REQUIRED_FLAGS -O2)
  check_cxx_source_compiles("#ifdef _FORTIFY_SOURCE\n#error set\n#endif\nint main() {}" PI_NO_FORTIFY_BY_DEFAULT)
  unset(CMAKE_REQUIRED_FLAGS)
  if(PI_NO_FORTIFY_BY_DEFAULT)
    target_compile_options(pi_project_settings INTERFACE $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  else()
    list(APPEND hardening_left_out "-D_FORTIFY_SOURCE=2 (the compiler sets its own)")
  endif()
endif()

set(pattern-Wl,-z,relro "-z[ ,]*(no)?relro")
set(pattern-Wl,-z,now "-z[ ,]*(now|lazy)")
foreach(flag -Wl,-z,relro -Wl,-z,now)
  pi_given("${given_linker_flags}" "${pattern${flag}}" given)
  if(given)
    list(APPEND hardening_left_out "${flag} (the given flags decide)")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "PI_HAS${flag}" result)
  check_linker_flag(CXX ${flag} ${result})
  if(${result})
    target_link_options(pi_project_settings INTERFACE ${flag})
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
