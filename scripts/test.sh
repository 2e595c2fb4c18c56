#!/usr/bin/env bash
# Sets up the machine, builds the normal and the sanitizer build, and runs every test in both;
# then the web build with its tests under node and in a browser.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --test
jobs=$(nproc)
for preset in default asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
# The web build and its tests in a browser (the libraries' build is cached outside the clone).
./scripts/web-test.sh
# A short, bounded fuzzing run of every reader of outside data (nine targets, eight seconds each).
./scripts/fuzz.sh "${TESSARO_FUZZ_SECONDS:-8}"
