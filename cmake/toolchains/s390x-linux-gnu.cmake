# SPDX-License-Identifier: MIT
# Cross build for IBM's big-endian Linux with Debian's g++-s390x-linux-gnu, its tests run under qemu-s390x:
#   cmake -S . -B build-s390x --toolchain cmake/toolchains/s390x-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(quorbel_triplet s390x-linux-gnu)
set(quorbel_qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
