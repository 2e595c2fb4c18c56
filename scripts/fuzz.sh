#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time, seeded with the
# committed corpus and the shipped data files. Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target fuzzers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for bin in build/fuzz/fuzz/*_fuzz; do
  name=$(basename "$bin")
  corpus="$work/$name"
  mkdir -p "$corpus"
  cp fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
  case "$name" in
    level_data_fuzz) cp assets/Levels/Level.json assets/Levels/MapData/*.json "$corpus"/ ;;
    layout_fuzz) find assets/Layouts -name '*.json' -exec cp {} "$corpus"/ \; 2>/dev/null || true ;;
    settings_fuzz) cp assets/settings.json "$corpus"/ ;;
  esac
  echo "fuzzing $name for ${seconds}s"
  # Crashes are written to fuzz/crashes/ so they can be kept as test inputs.
  "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix=fuzz/crashes/"$name"- \
    -print_final_stats=0 "$corpus" >"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log"; exit 1; }
  tail -1 "$work/$name.log"
done
