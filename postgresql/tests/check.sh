#!/bin/sh
# SPDX-License-Identifier: MIT
# The extension's tests on a throw-away server, without root and without touching the system's
# folders: the build's files installed under a temporary folder, which Debian's extension_destdir
# setting points the server at; pg_regress through PGXS's installcheck, then the sweeps against the
# oracles on the same server.
#   sh postgresql/tests/check.sh BUILD_FOLDER PG_CONFIG PYTHON [COMMAND [ARGUMENT...]]
# With a command, that runs on the server instead of the tests (the benchmark does), with libpq's
# variables (PGHOST, PGPORT, PGUSER, PGPASSWORD) set for it.
# Where pg_virtualenv is missing it exits 77 (skipped): then `make install installcheck` against a
# server of your own runs the same regression tests.
set -eu
build=$1 pg_config=$2 python=$3
shift 3
source=$(cd "$(dirname "$0")/.." && pwd)
make=${QUORBEL_MAKE:-make}
if ! command -v pg_virtualenv >/dev/null; then
  echo "pg_virtualenv (Debian's postgresql-common) was not found: run make installcheck against a server"
  exit 77
fi
version=$("$pg_config" --version | sed 's/^PostgreSQL \([0-9]*\).*/\1/')
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
"$make" -s -C "$build" -f "$source/Makefile" VPATH="$source" PG_CONFIG="$pg_config" install DESTDIR="$files"
chmod -R a+rX "$files" # the server runs as postgres when this runs as root
# A port of its own, so that servers of other runs on the machine are no concern.
PGPORT=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export PGPORT
if [ $# -gt 0 ]; then
  pg_virtualenv -t -v "$version" -o "extension_destdir=$files" "$@"
  exit
fi
pg_virtualenv -t -v "$version" -o "extension_destdir=$files" sh -c '
  "$1" -C "$2" -f "$3/Makefile" VPATH="$3" PG_CONFIG="$4" installcheck || {
    cat "$2/regression.diffs" 2>/dev/null; exit 1; }
  "$5" -m unittest discover -v -s "$3/tests"' check "$make" "$build" "$source" "$pg_config" "$python"
