# SPDX-License-Identifier: MIT
# WebAssembly with Debian's clang-14, lld-14 and wasi-libc (and libc++-14-dev-wasm32 for C++'s headers):
#   cmake -S . -B build-wasm --toolchain cmake/toolchains/wasm32-wasi.cmake
# It builds the library, the module that the JavaScript package carries (js/), and the C tests, which
# ctest runs under Node.js's WASI.
set(CMAKE_SYSTEM_NAME Generic) # CMake 3.25 has no platform file for WASI; nothing here needs one
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# The programs are modules, which no linker of the host could try.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(QUORBEL_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORBEL_NODE} --no-warnings ${CMAKE_CURRENT_LIST_DIR}/../../tests/wasm/run_wasi.mjs)
