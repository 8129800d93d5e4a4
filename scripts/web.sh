#!/usr/bin/env bash
# Builds the page into build/page/ (the program's core compiled to
# WebAssembly by the `web` preset, with the page's own files and its modules
# bundled by esbuild) and serves it on http://localhost:8000 for a try.
# build/page/ is the folder to publish on any static host, or to copy to a
# USB stick and open index.html.
# Installs web/node_modules from web/package-lock.json (npm ci) when it is
# missing or older than the lock file: esbuild for the build, puppeteer-core
# for the page's tests and the web preset's tests.
# Usage: scripts/web.sh [build|serve]   (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-serve}
if [ ! web/node_modules/.package-lock.json -nt web/package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
cmake --preset web >/dev/null
cmake --build --preset web
node web/build.mjs build/web build/page
echo "The page is in build/page/ ($(du -sk build/page | cut -f1) KB)."

if [ "$what" = serve ]; then
  echo "Serving it on http://localhost:8000 (Ctrl+C ends)."
  exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build/page
fi
