#!/usr/bin/env bash
# Installs the Debian packages the web build needs, only those missing: emscripten (with
# node-acorn for its optimizer) and dpkg-dev to unpack the libraries' source packages;
# with --browser also chromium for the browser tests and benchmarks.
set -euo pipefail
packages=(emscripten node-acorn dpkg-dev xz-utils)
[ "${1:-}" = --browser ] && packages+=(chromium)
exec "$(dirname "$0")/../install-packages.sh" "${packages[@]}"
