#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Zero-terminated numeral_value of this tree against an earlier commit's, in one process: the commit's
# library is built from `git archive` with its namespace renamed (-Dquorbel=quorbel_base) and linked
# beside this tree's, and each benchmark runs on both, interleaved. Prints each one's median and fastest
# repetition, and this tree's time over the commit's.
#   bench/against_commit.sh REV [BUILD]   BUILD: this tree's Release build (default build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:?usage: bench/against_commit.sh REV [BUILD]}
build=${2:-build-bench}
library=$(find "$build/src" -maxdepth 1 -name libquorbel.a | head -1)
[ -n "$library" ] || { echo "no $build/src/libquorbel.a; build this tree first (Release, static)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/base"
git archive "$rev" | tar -x -C "$work/base"
cmake -S "$work/base" -B "$work/base-build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DQUORBEL_TESTS=OFF -DQUORBEL_PYTHON=OFF -DQUORBEL_SQLITE=OFF -DQUORBEL_POSTGRESQL=OFF \
  -DCMAKE_CXX_FLAGS=-Dquorbel=quorbel_base --no-warn-unused-cli >/dev/null
cmake --build "$work/base-build" -j "$(nproc)" >/dev/null
base_library=$(find "$work/base-build/src" -maxdepth 1 -name libquorbel.a | head -1)

c++ -O2 -std=c++17 -Dquorbel=quorbel_base -I "$work/base/include" -c bench/against_commit_base.cpp -o "$work/base.o"
# The C entry points keep their names in both libraries, and an object of each that defines one is
# taken in (dispatch.cpp's quorbel_implementation_name, say); the benchmarks call none of them, so
# either definition will do.
c++ -O2 -std=c++17 -I include bench/against_commit.cpp "$work/base.o" "$base_library" "$library" \
  -Wl,--allow-multiple-definition -lbenchmark -lpthread -o "$work/against"
"$work/against" --benchmark_repetitions=40 --benchmark_min_time=0.05 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, -v rev="$rev" '
    $1 ~ /_(median|min)"$/ {
      name = $1; gsub(/"/, "", name)
      statistic = name; sub(/.*_/, "", statistic); sub(/_[a-z]+$/, "", name)
      split(name, part, "/"); time[part[1], part[2], statistic] = $4; seen[part[1]] = 1
    }
    END {
      printf "%-20s %12s %12s %12s %12s %7s %7s\n", "benchmark (ns)", "now median", rev " median", "now min", rev " min", "median", "min"
      for (b in seen)
        printf "%-20s %12.2f %12.2f %12.2f %12.2f %7.2f %7.2f\n", b, time[b, "now", "median"], time[b, "base", "median"],
          time[b, "now", "min"], time[b, "base", "min"], time[b, "now", "median"] / time[b, "base", "median"],
          time[b, "now", "min"] / time[b, "base", "min"]
    }'
