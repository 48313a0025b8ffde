#!/usr/bin/env bash
# Builds the suite and starts the reference whiteboard host.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
./deps/install.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"
exec ./build/release/bin/whiteboard "$@"
