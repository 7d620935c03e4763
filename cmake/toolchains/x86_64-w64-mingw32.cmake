# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's g++-mingw-w64-x86-64 (its POSIX-threads variant, which
# GoogleTest's threads need), its tests run under Wine (Debian's wine64):
#   cmake -S . -B build-windows --toolchain cmake/toolchains/x86_64-w64-mingw32.cmake
# Programs are linked statically, so that Wine needs no DLL of the compiler's beside them. GoogleTest is
# built for the target from Debian's sources (googletest, which libgtest-dev brings), when they are there.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(quorbel_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${quorbel_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quorbel_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${quorbel_triplet}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${quorbel_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

if(EXISTS /usr/src/googletest/CMakeLists.txt)
  set(QUORBEL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built for the target")
endif()

# wine64 is Debian's Wine for 64-bit programs; `wine` (the package of that name) starts it too.
find_program(QUORBEL_WINE NAMES wine64 wine PATHS /usr/lib/wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORBEL_WINE})
