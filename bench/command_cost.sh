#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the command costs beyond start-up, in instructions counted by callgrind (repeatable, unlike time):
# - per numeral, on one argument vector of 100,000 standard numerals (1 to 3999 over and over), against
#   bench/line_writer_reference.c, a hand-written C program with the same output;
# - per byte of the echo, for the longest argument Linux takes (131,071 letters) over a one-letter one.
# Usage: bench/command_cost.sh [path/to/quorbel]   (default: build/src/quorbel)
set -euo pipefail
cd "$(dirname "$0")/.."
quorbel=${1:-build/src/quorbel}
[ -x "$quorbel" ] || { echo "no executable at $quorbel; build first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "needs valgrind" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${CC:-cc}" -O2 -o "$work/reference" bench/line_writer_reference.c

instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$@" >/dev/null 2>"$work/log"
  sed -n 's/^==[0-9]*== Collected : //p' "$work/log"
}

mapfile -t numerals < <(awk -f bench/standard_numerals.awk)
test "$("$quorbel" "${numerals[@]}" | cmp - <("$work/reference" "${numerals[@]}") && echo same)" = same ||
  { echo "quorbel and the reference disagree" >&2; exit 1; }

per_numeral() {
  local many one
  many=$(instructions "$1" "${numerals[@]}")
  one=$(instructions "$1" "${numerals[0]}")
  awk -v a="$many" -v b="$one" 'BEGIN { printf "%.1f", (a - b) / 99999 }'
}
ours=$(per_numeral "$quorbel")
reference=$(per_numeral "$work/reference")
echo "instructions per numeral, 100,000 standard numerals:"
echo "  hand-written C reference: $reference"
echo "  quorbel:                  $ours"
awk -v a="$ours" -v b="$reference" 'BEGIN { printf "  ratio:                    %.2f\n", a / b }'

longest=$(head -c 131071 /dev/zero | tr '\0' 'm')
long=$(instructions "$quorbel" "$longest")
short=$(instructions "$quorbel" m)
awk -v a="$long" -v b="$short" 'BEGIN { printf "echo of 131,071 letters:    %.2f instructions per byte above one letter\n", (a - b) / 131070 }'
