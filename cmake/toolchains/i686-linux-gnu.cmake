# SPDX-License-Identifier: MIT
# Cross build for 32-bit x86 Linux with Debian's g++-i686-linux-gnu, its tests run under qemu-i386:
#   cmake -S . -B build-i686 --toolchain cmake/toolchains/i686-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR i686)
set(quorbel_triplet i686-linux-gnu)
set(quorbel_qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
