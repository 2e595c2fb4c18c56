#!/usr/bin/env bash
# Sets up the machine, builds the normal and the sanitizer build, and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --test
jobs=$(nproc)
for preset in default asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
# A short, bounded fuzzing run of every reader of outside data (eight targets: about a minute).
./scripts/fuzz.sh "${TESSARO_FUZZ_SECONDS:-8}"
