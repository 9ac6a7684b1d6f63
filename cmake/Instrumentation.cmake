# Instrumented builds, each in a build folder of its own (see the Makefile):
#   QEL_SANITIZE  AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer on every
#                 target: `make test SANITIZE=1` runs the whole suite this way.
#   QEL_FUZZ      the same sanitizers plus libFuzzer's coverage (clang only): `make fuzz`.
# Undefined behaviour stops the program at its first report, so a test cannot pass over it.
option(QEL_SANITIZE "Build every target with ASan, LSan and UBSan" OFF)
option(QEL_FUZZ "Build the libFuzzer targets in fuzz/ (clang)" OFF)

if(QEL_SANITIZE OR QEL_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QEL_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
