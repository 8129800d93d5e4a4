#!/usr/bin/env bash
# Builds the Linux and the Windows program and the WebAssembly module and runs
# the whole test suite: natively on Linux, again under the sanitizers, again
# with clang's standard library (libc++), the page in Chromium, Firefox and
# WebKit, a bounded run of each fuzz target, the module against the Linux
# program in Node and in Chromium, and under Wine for Windows.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# linux comes first: the web preset's tests compare with its build (without
# it they do not run, and their first test names what to build).
for preset in linux windows sanitize libcxx fuzz web; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
# The page into build/page/; it also installs web/node_modules from the lock
# file (npm ci) when missing or out of date, for the page's build, the page's
# tests and the web preset's tests below.
scripts/web.sh build

echo "=== Linux tests ==="
ctest --preset linux

echo "=== Linux tests under AddressSanitizer and UndefinedBehaviorSanitizer ==="
ctest --preset sanitize

echo "=== Linux tests with clang and libc++ ==="
ctest --preset libcxx

# The page's suite in each engine (web/tests/support.mjs), each run's TAP and
# screenshots in build/page-tests/<engine>/ and its counts on a line of its
# own; after all three, a failure in any ends the command.
count() { sed -n "s/^# $1 //p" "$2"; }
page_failed=()
for engine in chromium firefox webkit; do
  echo "=== The page in $engine: build/page against the native program (web/tests) ==="
  mkdir -p "build/page-tests/$engine"
  tap="build/page-tests/$engine/results.tap"
  started=$SECONDS
  (cd web && TROVEL_ENGINE=$engine node --test --test-reporter=tap tests/ | tee "../$tap") || page_failed+=("$engine")
  echo "page in $engine: $(count pass "$tap") passed, $(count fail "$tap") failed," \
    "$(count skipped "$tap") skipped ($((SECONDS - started)) s)"
done
if [ ${#page_failed[@]} -gt 0 ]; then
  echo "the page's tests failed in: ${page_failed[*]}"
  exit 1
fi

echo "=== Fuzz targets: their reproducers, then 60 s each from the seed corpus ==="
ctest --preset fuzz

echo "=== WebAssembly module: parity with the Linux program in Node, in Chromium and as the Node command ==="
ctest --preset web

echo "=== Windows tests (under Wine) ==="
source scripts/wine-env.sh
wine_start
trap wine_stop EXIT
ctest --preset windows
