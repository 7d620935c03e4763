#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process time of quorbel against the Roman numeral readers a user would pick instead, timed by
# hyperfine: for one numeral, and for 100,000 standard numerals handed over by xargs. Each peer prints
# the same lines as quorbel. A peer that is not installed is skipped, and said so.
# Usage: bench/peers.sh [path/to/quorbel]   (default: build/src/quorbel)
# Peers, from Debian: python3-roman, libroman-perl, libtext-roman-perl; hyperfine itself. In process
# also the npm packages romans and roman-numerals, installed into a temporary folder when node and npm
# are there.
set -euo pipefail
cd "$(dirname "$0")/.."
quorbel=$(realpath "${1:-build/src/quorbel}")
[ -x "$quorbel" ] || { echo "no executable at $quorbel; build first" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -f bench/standard_numerals.awk >"$work/numerals"

# Each peer as a command that takes numerals as arguments and prints "NUMERAL = VALUE" for each.
names=(quorbel)
commands=("$quorbel")
add_peer() { # name, check that it is installed, command
  if eval "$2" >/dev/null 2>&1; then
    names+=("$1")
    commands+=("$3")
  else
    echo "skipped $1: not installed" >&2
  fi
}
python=/usr/bin/python3 # Debian's, where python3-roman installs
add_peer "Python roman" "$python -c 'import roman'" \
  "$python -c 'import roman, sys; [print(a.upper(), \"=\", roman.fromRoman(a.upper())) for a in sys.argv[1:]]'"
add_peer "Perl Roman" "perl -MRoman -e 1" \
  "perl -MRoman -e 'print uc, \" = \", arabic(\$_), \"\\n\" for @ARGV'"
add_peer "Perl Text::Roman" "perl -MText::Roman=roman2int -e 1" \
  "perl -MText::Roman=roman2int -e 'print uc, \" = \", roman2int(\$_), \"\\n\" for @ARGV'"

one=()
many=()
for i in "${!names[@]}"; do
  test "$(eval "${commands[$i]} MCMXCIV")" = "MCMXCIV = 1994" || { echo "${names[$i]} gives a wrong line" >&2; exit 1; }
  one+=(--command-name "${names[$i]}" "${commands[$i]} MCMXCIV")
  many+=(--command-name "${names[$i]}" "xargs -a $work/numerals ${commands[$i]} >/dev/null")
done
echo "## One numeral"
hyperfine --warmup 5 --export-markdown "$work/one.md" "${one[@]}" >/dev/null 2>&1
cat "$work/one.md"
echo
echo "## 100,000 standard numerals through xargs"
hyperfine --warmup 2 --export-markdown "$work/many.md" "${many[@]}" >/dev/null 2>&1
cat "$work/many.md"

# In process, per call: each peer's own reading and writing of 1994 in a loop, against quorbel's from
# C++ (Google Benchmark, when build-bench is there) and from Python (when the module is built).
echo
echo "## In process, nanoseconds per call (read MCMXCIV; write 1994, or 1 to 3999 in turn for C++ and npm)"
echo
echo "| reader and writer | read | write |"
echo "|---|---|---|"
bench_binary=build-bench/bench/quorbel_bench
if [ -x "$bench_binary" ]; then
  ns_per() { # benchmark filter, calls per iteration
    "$bench_binary" --benchmark_filter="$1" --benchmark_format=csv 2>/dev/null |
      awk -F, -v calls="$2" 'NR > 1 { printf "%.1f", $3 / calls }'
  }
  echo "| quorbel, C++ | $(ns_per '^over_text/MCMXCIV_numeral_value$' 1) | $(ns_per '^write_numerals/to_roman_1_to_3999$' 3999) |"
fi
if [ -d build/python/quorbel ] && $python -c 'import roman' 2>/dev/null; then
  PYTHONPATH=build/python $python - <<'PYTHON'
import timeit
import quorbel
import roman
def ns(statement):
    return min(timeit.repeat(statement, number=100000, repeat=5, globals=globals())) / 100000 * 1e9
print("| quorbel, Python | %.0f | %.0f |" % (ns("quorbel.from_roman('MCMXCIV')"), ns("quorbel.to_roman(1994)")))
print("| Python roman | %.0f | %.0f |" % (ns("roman.fromRoman('MCMXCIV')"), ns("roman.toRoman(1994)")))
PYTHON
fi
perl_ns() { # module import, read call, write call
  perl -MTime::HiRes=time "-M$1" -e '
    my ($read, $write) = (eval "sub { $ARGV[0] }", eval "sub { $ARGV[1] }");
    for my $call ($read, $write) { my $t = time; $call->() for 1 .. 200000; printf " %.0f |", (time - $t) / 200000 * 1e9 }
  ' "$2" "$3"
}
if perl -MRoman -e 1 2>/dev/null; then
  echo "| Perl Roman |$(perl_ns Roman 'arabic("MCMXCIV")' 'Roman(1994)')"
fi
if perl -MText::Roman=roman2int -e 1 2>/dev/null; then
  echo "| Perl Text::Roman |$(perl_ns 'Text::Roman=roman2int,int2roman' 'roman2int("MCMXCIV")' 'int2roman(1994)')"
fi
if command -v node >/dev/null && command -v npm >/dev/null &&
  npm install --no-save --no-audit --no-fund --prefix "$work/npm" romans roman-numerals >/dev/null 2>&1; then
  # The readers read MCMXCIV as the others do; the writers take 1..3999 in turn, as quorbel's C++
  # figure does, so that no call is folded away.
  NODE_PATH="$work/npm/node_modules" node - <<'NODE'
const romans = require('romans');
const romanNumerals = require('roman-numerals');
function ns(call) {
  let best = Infinity;
  for (let round = 0; round < 5; round++) {
    const calls = 3999 * 500;
    let sink = 0;
    const start = process.hrtime.bigint();
    for (let n = 0; n < calls; n++) {
      const got = call(n % 3999 + 1);
      sink += typeof got === 'string' ? got.length : got;
    }
    best = Math.min(best, Number(process.hrtime.bigint() - start) / calls);
    if (sink === 0) throw new Error('nothing read');
  }
  return best.toFixed(1);
}
console.log(`| npm romans | ${ns(() => romans.deromanize('MCMXCIV'))} | ${ns((n) => romans.romanize(n))} |`);
console.log(`| npm roman-numerals | ${ns(() => romanNumerals.toArabic('MCMXCIV'))} | ${ns((n) => romanNumerals.toRoman(n))} |`);
NODE
else
  echo "skipped the npm peers: no node and npm, or no registry" >&2
fi
