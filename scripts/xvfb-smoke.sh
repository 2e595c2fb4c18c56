#!/usr/bin/env bash
# Opens the game in a real window under a virtual X server and lets it run a few seconds.
# Usage: scripts/xvfb-smoke.sh PATH/TO/tessaro [seconds]
# Exits 77 (skipped) when xvfb-run is not installed.
set -euo pipefail
program=${1:?usage: xvfb-smoke.sh PATH/TO/tessaro [seconds]}
seconds=${2:-3}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not installed: skipping the window smoke test"
  exit 77
fi
data_dir=$(mktemp -d)
trap 'rm -rf "$data_dir"' EXIT
log="$data_dir/run.log"
# No sound card in CI: the program falls back to SDL's dummy audio driver by itself.
status=0
timeout 60 xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$program" --data-dir "$data_dir/data" --seconds "$seconds" --screenshot "$data_dir/window.png" >"$log" 2>&1 ||
  status=$?
cat "$log"
if [ "$status" -ne 0 ]; then
  echo "the windowed run failed with status $status"
  exit 1
fi
if grep -qi "cannot open a window" "$log"; then
  echo "no window was opened"
  exit 1
fi
# A window that showed nothing reads back as one flat colour, which PNG squeezes to a few bytes.
size=$(stat -c %s "$data_dir/window.png" 2>/dev/null || echo 0)
if [ "$size" -lt 4000 ]; then
  echo "the window's last frame is missing or blank ($size bytes)"
  exit 1
fi
echo "a window ran for $seconds seconds and drew its frames"
