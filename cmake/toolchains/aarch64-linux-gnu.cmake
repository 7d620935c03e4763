# SPDX-License-Identifier: MIT
# Cross build for ARM's 64-bit Linux with Debian's g++-aarch64-linux-gnu, its tests run under qemu-aarch64:
#   cmake -S . -B build-aarch64 --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(quorbel_triplet aarch64-linux-gnu)
set(quorbel_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
