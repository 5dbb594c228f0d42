#!/usr/bin/env bash
# Builds the page (build-web/ondaviva.html, one self-contained file) and
# serves build-web/ on http://127.0.0.1:8000/ until Ctrl+C. Installs the
# packages it needs first (with apt-get, through sudo when not root).
# PORT changes the port.
set -euo pipefail
cd "$(dirname "$0")"
.ci/install-packages
PAGE=$(web/build.sh | tail -n 1)
PORT=${PORT:-8000}
echo "The page: $PAGE (it also opens from disk)"
echo "Serving build-web/ at http://127.0.0.1:$PORT/ondaviva.html (Ctrl+C stops)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory build-web
