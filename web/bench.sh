#!/usr/bin/env bash
# The page's figures: the size of build-web/ondaviva.html (goal < 1.5 MB),
# the time from load to the title screen (goal < 300 ms) and from a key
# press to the changed canvas (goal: within one frame), in Debian's headless
# chromium; then, when bench/cursor-move-wasm.sh is there, the cursor move
# time in WebAssembly against the native build. A benchmark: it prints
# figures, it passes or fails nothing. Needs web/node_modules (npm ci in web/).
set -euo pipefail
cd "$(dirname "$0")/.."
PAGE=$(web/build.sh | tail -n 1)
bytes=$(stat -c %s "$PAGE")
gzipped=$(gzip -9 -c "$PAGE" | wc -c)
awk -v b="$bytes" -v g="$gzipped" \
  'BEGIN { printf "ondaviva.html: %.2f MB (%d bytes; %.2f MB gzipped; goal < 1.5 MB)\n", b / 1e6, b, g / 1e6 }'
node web/bench.js "$PAGE" "${LOADS:-10}" "${KEYS:-60}"
if [ -x bench/cursor-move-wasm.sh ]; then
  bench/cursor-move-wasm.sh
fi
