#!/bin/sh
# SPDX-License-Identifier: MIT
# The JavaScript package as its users get it: packed by npm from a wasm32 build, installed into a fresh
# folder, its documents' examples run there in Node.js and type-checked by tsc --strict, and the example
# page opened in headless Chromium.
#   sh js/tools/check_package.sh BUILD SCRATCH [SCREENSHOT]
# BUILD is a build folder of cmake/toolchains/wasm32-wasi.cmake; SCRATCH an empty folder for the tarball
# and the user's folder. The tools (tsc, puppeteer-core) come from js/tools/node_modules (npm ci there).
set -eu
build=$1
scratch=$2
screenshot=${3:-$scratch/page.png}
project=$(cd "$(dirname "$0")/../.." && pwd)
tools="$project/js/tools"

# The tarball, which must stay small: it is downloaded by every user.
npm pack --silent --pack-destination "$scratch" "$build/js/node_modules/quorbel" >"$scratch/packed"
tarball="$scratch/$(cat "$scratch/packed")"
size=$(wc -c <"$tarball")
echo "$(basename "$tarball"): $size bytes"
[ "$size" -le 100000 ] || { echo "the tarball is over 100 KB" >&2; exit 1; }
version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$project/CMakeLists.txt" | head -n 1)
[ "$(basename "$tarball")" = "quorbel-$version.tgz" ] || { echo "the package's version is not $version" >&2; exit 1; }

# A user's folder, with the package installed from the tarball as from the registry.
user="$scratch/user"
mkdir -p "$user"
printf '{ "name": "quorbel-user", "private": true, "type": "module" }\n' >"$user/package.json"
(cd "$user" && npm install --silent --no-audit --no-fund "$tarball")
test -z "$(cd "$user" && npm ls --parseable --all | grep -v -e "$user\$" -e '/node_modules/quorbel$')" ||
  { echo "the package brings dependencies" >&2; exit 1; }

# The documents' examples, run and then checked against the package's declarations.
node "$tools/check_examples.mjs" "$user" "$project/README.md" "$project/js/README.md"
cp "$tools/tsconfig.examples.json" "$user/tsconfig.json"
"$tools/node_modules/.bin/tsc" -p "$user"
echo "tsc --strict: the examples type-check"

# The page, as one serves it from a folder where the package is installed, and the README's page.
cp "$project/examples/web/index.html" "$user/"
node "$tools/browser_check.mjs" "$user" "$screenshot" "$project/README.md"
