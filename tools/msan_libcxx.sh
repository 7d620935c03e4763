#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds libc++ and libc++abi with MemorySanitizer into PREFIX, for the tests of a build with
# -DQUORBEL_SANITIZE_MEMORY=ON -DQUORBEL_MSAN_LIBCXX=PREFIX. MemorySanitizer takes whatever a library
# it did not build writes as uninitialized, so the tests, which use the C++ library, need one built
# with it; Debian has none. The sources are Debian's source package of the LLVM that the installed
# clang comes from, fetched by apt from the mirrors this system already uses and checked by it against
# Debian's signed index. The system's own apt state is left alone.
#   tools/msan_libcxx.sh PREFIX
set -eu
prefix=${1:?usage: tools/msan_libcxx.sh PREFIX}
major=$(clang -dumpversion | cut -d. -f1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The system's sources, for source packages.
mkdir -p "$work/sources.list.d" "$work/lists/partial" "$work/cache"
: >"$work/sources.list"
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$work/sources.list"
fi
for list in /etc/apt/sources.list.d/*.sources; do
  [ -f "$list" ] && sed 's/^Types: deb$/Types: deb-src/' "$list" >"$work/sources.list.d/$(basename "$list")"
done
apt_get() {
  apt-get -q -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts="$work/sources.list.d" \
    -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o APT::Sandbox::User=root "$@"
}
apt_get update
(cd "$work" && apt_get source --download-only "llvm-toolchain-$major")

# Only what the runtimes' build reads.
tar -xJf "$work"/llvm-toolchain-"$major"_*.orig.tar.xz -C "$work" --wildcards \
  '*/runtimes/*' '*/libcxx/*' '*/libcxxabi/*' '*/cmake/*' '*/llvm/utils/*'
cmake -S "$work"/llvm-toolchain-"$major"_*/runtimes -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLLVM_ENABLE_RUNTIMES="libcxx;libcxxabi" \
  -DLLVM_USE_SANITIZER=MemoryWithOrigins -DLIBCXX_INCLUDE_BENCHMARKS=OFF -DLIBCXX_INCLUDE_TESTS=OFF \
  -DLIBCXXABI_INCLUDE_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >"$work/configure.log" ||
  { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" || { tail -50 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >/dev/null
echo "libc++ with MemorySanitizer: $prefix"
