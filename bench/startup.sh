#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up cost of `quorbel MCMXCIV` against a minimal C program that prints the same line with printf,
# in instructions executed from the first one to exit, counted by callgrind (repeatable, unlike time);
# then the heap each one uses, counted by memcheck, also for quorbel on the longest argument Linux takes.
# Usage: bench/startup.sh [path/to/quorbel]   (default: build/src/quorbel)
set -euo pipefail
quorbel=${1:-build/src/quorbel}
[ -x "$quorbel" ] || { echo "no executable at $quorbel; build first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "needs valgrind" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#include <stdio.h>\nint main(void) { printf("MCMXCIV = %%d\\n", 1994); return 0; }\n' >"$work/minimal.c"
"${CC:-cc}" -O2 -o "$work/minimal" "$work/minimal.c"

instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$@" >/dev/null 2>"$work/log"
  sed -n 's/^==[0-9]*== Collected : //p' "$work/log"
}

reference=$(instructions "$work/minimal")
ours=$(instructions "$quorbel" MCMXCIV)
echo "minimal C printf program: $reference instructions"
echo "quorbel MCMXCIV:          $ours instructions"
awk -v a="$ours" -v b="$reference" 'BEGIN { printf "ratio:                    %.3f\n", a / b }'
heap() {
  valgrind --tool=memcheck "$@" 2>&1 >/dev/null | sed -n 's/^==[0-9]*==  *total heap usage: //p'
}
longest=$(head -c 131071 /dev/zero | tr '\0' 'x')
echo "heap, minimal C program:       $(heap "$work/minimal")"
echo "heap, quorbel MCMXCIV:         $(heap "$quorbel" MCMXCIV)"
echo "heap, quorbel 131,071 letters: $(heap "$quorbel" "$longest")"
echo "shared libraries loaded by quorbel:"
ldd "$quorbel" | sed 's/ (0x[0-9a-f]*)//; s/^/  /'
