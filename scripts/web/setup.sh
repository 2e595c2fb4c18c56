#!/usr/bin/env bash
# Installs the Debian packages the web build needs, only those missing: emscripten (with
# node-acorn for its optimizer) and dpkg-dev to unpack the libraries' source packages;
# with --browser also chromium for the browser tests and benchmarks, and npm for their driver
# (Debian's nodejs comes without it; a node that brings its own keeps it).
set -euo pipefail
packages=(emscripten node-acorn dpkg-dev xz-utils)
if [ "${1:-}" = --browser ]; then
  packages+=(chromium)
  command -v npm >/dev/null || packages+=(npm)
fi
exec "$(dirname "$0")/../install-packages.sh" "${packages[@]}"
