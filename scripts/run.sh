#!/usr/bin/env bash
# Builds what the reference whiteboard needs (the host, the libraries it loads and their data: the
# `board_runtime` target, no test programs or benchmarks) and starts it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
./deps/install.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target board_runtime
exec ./build/release/bin/whiteboard "$@"
