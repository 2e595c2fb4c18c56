#!/usr/bin/env bash
# Installs the Debian packages a command needs, only those missing.
#   setup.sh          what building and playing the game needs (scripts/play.sh)
#   setup.sh --test   that and what the tests need: GoogleTest, Google Benchmark, clang and its
#                     sanitizer runtimes for the fuzz targets, a virtual X server, a system font
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libpugixml-dev libspdlog-dev libcurl4-openssl-dev
)
test_packages=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-color-emoji fonts-comfortaa xvfb xauth
)
case "${1:-}" in
  "") ;;
  --test) packages+=("${test_packages[@]}") ;;
  *) echo "usage: setup.sh [--test]" >&2; exit 2 ;;
esac
exec "$(dirname "$0")/install-packages.sh" "${packages[@]}"
