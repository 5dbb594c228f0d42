#!/usr/bin/env bash
# The page's figures: the size of build-web/ondaviva.html and of its parts
# (goal <= 330 KB with five languages, 8 KB more for each further one;
# web/page_size.py), the time from load
# to the title screen on a first visit beside that of a floor page of the
# same size that does nothing (loaded alternately) and on a reload (medians
# of LOADS, default 7), with the CPU as it is (goal: within 1.5 times the
# floor) and slowed down 4 times (goal: within 1.3 times), and at 4x from a
# key press to the changed canvas (goal: within the next frame), and from a
# change in the Parametri panel to the new picture (goal: within 50 ms at 1x),
# in Debian's headless chromium; then, when bench/cursor-move-wasm.sh is there, the cursor move
# time in WebAssembly against the native build. A benchmark: it prints
# figures, it passes or fails nothing. Needs web/node_modules (npm ci in web/).
# BASELINE=other.html (an earlier build of the page) also times that page's
# first visits, in the same rounds as this one's (web/bench.js).
set -euo pipefail
cd "$(dirname "$0")/.."
PAGE=$(web/build.sh | tail -n 1)
# The size against its budget (five languages, 8 KB more for each of
# po/LINGUAS beyond), part by part and language by language.
python3 web/page_size.py "$PAGE" "$(dirname "$PAGE")" po/LINGUAS
node web/bench.js "$PAGE" "${LOADS:-7}" "${KEYS:-60}"
node web/panel-bench.js "$PAGE" "${CHANGES:-20}"
if [ -x bench/cursor-move-wasm.sh ]; then
  bench/cursor-move-wasm.sh
fi
