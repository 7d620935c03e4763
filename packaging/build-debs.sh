#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages quorbel and libquorbel-dev with Debian's hardening flags (fortify, stack
# protector, relro, bindnow), into the build tree given (default: build-package).
# Usage: packaging/build-debs.sh [build-folder]   (needs dpkg-dev)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=Release -DQUORBEL_TESTS=OFF \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)
