#!/usr/bin/env bash
# Builds everything and runs every test, headless. Used by the README and by CI.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
./deps/install.sh
preset=${WB_PRESET:-dev}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" --parallel "$(nproc)" --timeout 600
