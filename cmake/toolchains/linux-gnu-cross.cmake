# SPDX-License-Identifier: MIT
# What the cross builds share: Debian's cross compiler for `quorbel_triplet`, its target root, and
# qemu-user (`quorbel_qemu`) to run the target's programs. The files beside this one set the two.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${quorbel_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${quorbel_triplet}-g++)

set(target_root /usr/${quorbel_triplet})
list(APPEND CMAKE_FIND_ROOT_PATH ${target_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest, and the tests that start the command, run the target's programs through qemu, which finds
# the target's C library under -L.
find_program(QUORBEL_QEMU ${quorbel_qemu} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORBEL_QEMU} -L ${target_root})
