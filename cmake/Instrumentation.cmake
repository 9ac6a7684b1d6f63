# Instrumented builds, each in a build folder of its own (see the Makefile):
#   QEL_SANITIZE      AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer on
#                     every target: `make test SANITIZE=1` runs the whole suite this way.
#   QEL_FUZZ          the same sanitizers plus libFuzzer's coverage (clang only): `make fuzz`.
#   QEL_FUZZ_ADDRESS  OFF with QEL_FUZZ: the fast fuzz build, UBSan without ASan, for the readers
#                     whose libraries spend their time in large fresh blocks (see scripts/fuzz).
# Undefined behaviour stops the program at its first report, so a test cannot pass over it.
option(QEL_SANITIZE "Build every target with ASan, LSan and UBSan" OFF)
option(QEL_FUZZ "Build the libFuzzer targets in fuzz/ (clang)" OFF)
option(QEL_FUZZ_ADDRESS "With QEL_FUZZ: AddressSanitizer besides UBSan" ON)

if(QEL_SANITIZE OR QEL_FUZZ)
  set(QEL_SANITIZERS undefined)
  if(QEL_SANITIZE OR QEL_FUZZ_ADDRESS)
    set(QEL_SANITIZERS address,undefined)
  endif()
  add_compile_options(-fsanitize=${QEL_SANITIZERS} -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${QEL_SANITIZERS})
endif()
if(QEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QEL_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# The asset generator runs at build time on nothing but its own drawings; the image writer it
# uses (stb_image_write) shifts negative values, which would stop every instrumented build, so
# the generator is left uninstrumented. Applied once every target exists.
function(qel_leave_uninstrumented target)
  if(TARGET ${target})
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
    target_link_options(${target} PRIVATE -fno-sanitize=all)
  endif()
endfunction()
if(QEL_SANITIZE OR QEL_FUZZ)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL qel_leave_uninstrumented qel-assetgen)
endif()

# The sanitized build is for finding faults, not for speed. -O1 is the level AddressSanitizer is
# made for: the game still plays in real time under the end-to-end tests, and a file compiles in
# less than half its -O3 time. Line tables (-g1) are all a report needs to name each frame's
# file and line; full debug information cost a third more compile time for nothing a report shows.
if(QEL_SANITIZE)
  add_compile_options(-O1 -g1)
endif()
