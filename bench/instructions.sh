#!/bin/sh
# SPDX-License-Identifier: MIT
# Instructions a call, by callgrind, for each kind of work of quorbel_fixed_work: the same figures on
# every run of the same build, however loaded the machine is.
#   bench/instructions.sh build-bench/bench/quorbel_fixed_work [WORK...]
set -eu
program=${1:?usage: bench/instructions.sh PATH/quorbel_fixed_work [WORK...]}
shift
[ -x "$program" ] || { echo "instructions.sh: $program is not built (cmake -DQUORBEL_BENCH=ON)" >&2; exit 2; }
[ $# -gt 0 ] || set -- standard vinculum spreadsheet lenient_view lenient_zero_terminated \
  write_standard write_concise_1 write_concise_2 write_concise_3 write_concise_4
count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" "$@" 2>&1 | sed -n 's/.*Collected : //p'
}
base=$(count)
for work in "$@"; do
  total=$(count "$work")
  echo "$work $(( (total - base) / (50 * 3999) ))"
done
