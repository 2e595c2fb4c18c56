#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset default >/dev/null
# The level tool too: `cmake --install build/default` installs both.
cmake --build --preset default -j "$(nproc)" --target tessaro tessaro-levels
exec ./build/default/app/tessaro "$@"
