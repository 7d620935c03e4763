# SPDX-License-Identifier: MIT
# The compiler's and linker's own words for what the build asks of them: GCC's and Clang's, or MSVC's
# (clang-cl takes MSVC's); the ELF-only link options only where the linker writes ELF.

# quorbel_target_warnings(<target>): the project's warning set for C++, private to the target.
function(quorbel_target_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8 $<$<BOOL:${QUORBEL_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wconversion -Wshadow
      $<$<BOOL:${QUORBEL_WERROR}>:-Werror>)
  endif()
endfunction()

# quorbel_target_c_warnings(<target> [PEDANTIC]): the warnings for C programs and for the bindings,
# whose hosts' headers are not all pedantic C.
function(quorbel_target_c_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${QUORBEL_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${QUORBEL_WERROR}>:-Werror>)
    if("PEDANTIC" IN_LIST ARGN)
      target_compile_options(${target} PRIVATE -Wpedantic)
    endif()
  endif()
endfunction()

# No exceptions in the program's own code: without their tables the command needs no C++ runtime.
if(MSVC)
  set(QUORBEL_NO_EXCEPTIONS /EHs-c- /D_HAS_EXCEPTIONS=0)
else()
  set(QUORBEL_NO_EXCEPTIONS -fno-exceptions)
endif()

# Link options for a program or library that needs the C library alone: --as-needed drops the C++
# runtime and libm that the C++ driver adds (Debian's gcc passes it, clang does not); -static-libgcc
# takes in the compiler's helpers rather than load libgcc_s. GNU-style drivers only; on Windows the
# same keeps libgcc's DLL away. A WebAssembly module is linked statically whole.
set(QUORBEL_ONLY_LIBC_LINK_OPTIONS "")
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT MSVC AND NOT APPLE AND NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
  set(QUORBEL_ONLY_LIBC_LINK_OPTIONS -Wl,--as-needed -static-libgcc)
endif()

# A module that carries a static libquorbel keeps it to itself: ELF linkers export nothing of it.
set(QUORBEL_HIDE_STATIC_LIBS_LINK_OPTIONS "")
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  set(QUORBEL_HIDE_STATIC_LIBS_LINK_OPTIONS -Wl,--exclude-libs,ALL)
endif()
