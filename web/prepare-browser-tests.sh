#!/usr/bin/env bash
# Readies the browser tests: installs playwright-core as web/package-lock.json
# pins it (it drives the system's chromium; no browser is downloaded), then
# builds build-web/ondaviva.html.
set -euo pipefail
cd "$(dirname "$0")"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
JOBS=${JOBS:-4} ./build.sh
