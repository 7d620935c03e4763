#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a test program, under the command that QUORBEL_TEST_LAUNCHER holds when it is set: CI runs the
# suite under valgrind and on emulated processors (qemu-x86_64 -cpu Nehalem) this way, its tests
# chosen by their ctest labels.
# shellcheck disable=SC2086 # the launcher's words are meant to be split
exec ${QUORBEL_TEST_LAUNCHER:-} "$@"
