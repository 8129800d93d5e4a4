#!/usr/bin/env bash
# Builds the Linux and the Windows program and the WebAssembly module and runs
# the whole test suite: natively on Linux, again under the sanitizers, again
# with clang's standard library (libc++), a bounded run of each fuzz target,
# the module against the Linux program in Node and in Chromium, and under
# Wine for Windows.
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

echo "=== The page in headless Chromium: build/page against the native program (web/tests) ==="
mkdir -p build/page-tests
(cd web && node --test --test-reporter=tap tests/ | tee ../build/page-tests/results.tap)
echo "page: $(sed -n 's/^# pass //p' build/page-tests/results.tap) passed, $(sed -n 's/^# fail //p' build/page-tests/results.tap) failed"

echo "=== Fuzz targets: their reproducers, then 60 s each from the seed corpus ==="
ctest --preset fuzz

echo "=== WebAssembly module: parity with the Linux program in Node, in Chromium and as the Node command ==="
ctest --preset web

echo "=== Windows tests (under Wine) ==="
source scripts/wine-env.sh
wine_start
trap wine_stop EXIT
ctest --preset windows
