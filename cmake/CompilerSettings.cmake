find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

add_compile_options(-Wall -Wextra)

# Release is the optimisation of RelWithDebInfo (-O2) without its debug
# information, so both give the same results to the bit; the debug
# information alone costs about 40 % of the compile time.
foreach(language C CXX)
  string(REPLACE "-O3" "-O2" CMAKE_${language}_FLAGS_RELEASE "${CMAKE_${language}_FLAGS_RELEASE}")
endforeach()

# The options that instrument code for the sanitizers, added by src/, tools/
# and, in the sanitizer build, tests/ (the tests' copies of the program's
# inline and template code must be checked too, since the linker may keep
# them). With CORVANE_FUZZ they also instrument the program's code for the
# fuzz targets' coverage (clang's libFuzzer).
set(CORVANE_INSTRUMENT_OPTIONS)
# The sanitizers alone, without the fuzzer's coverage: what the tests' own code
# is compiled with (nothing fuzzes it, and the coverage doubles its compile).
set(CORVANE_SANITIZER_OPTIONS)
if(CORVANE_SANITIZE OR CORVANE_FUZZ)
  list(APPEND CORVANE_SANITIZER_OPTIONS -fsanitize=address,undefined -fno-omit-frame-pointer
       -fno-sanitize-recover=undefined)
  list(APPEND CORVANE_INSTRUMENT_OPTIONS ${CORVANE_SANITIZER_OPTIONS})
  add_link_options(-fsanitize=address,undefined)
endif()
if(CORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CORVANE_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  list(APPEND CORVANE_INSTRUMENT_OPTIONS -fsanitize=fuzzer-no-link)
endif()
