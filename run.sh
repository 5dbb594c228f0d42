#!/usr/bin/env bash
# Installs what ondaviva needs, builds it in build/ and starts it.
# Arguments are passed on to the program (it takes none of its own).
set -euo pipefail
cd "$(dirname "$0")"
.ci/install-packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target ondaviva
exec build/ondaviva "$@"
