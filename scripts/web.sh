#!/usr/bin/env bash
# Builds the game for phones' browsers and writes a ready site to build/web/site/ (the page, the
# program's .js, .wasm and .data under hashed names, the manifest with the icons, and a service
# worker for offline play and updates). The libraries come from Debian's source packages, built
# once into a cache outside the clone (scripts/web/deps.sh). --serve then serves it as a real
# host does (scripts/web/serve.mjs). Usage: scripts/web.sh [--serve [PORT]]
set -euo pipefail
cd "$(dirname "$0")/.."
serve=false
port=8080
case "${1:-}" in
  --serve) serve=true; port=${2:-$port} ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--serve [PORT]]" >&2; exit 2 ;;
esac
[[ "$port" =~ ^[0-9]+$ ]] || { echo "the port must be a number" >&2; exit 2; }
./scripts/web/setup.sh
TESSARO_WEB_PREFIX=$(./scripts/web/deps.sh)
export TESSARO_WEB_PREFIX
# Other libraries (a new prefix) need a fresh configure: the old prefix's package paths are cached.
fresh=()
[[ "$(cat build/web/.libraries 2>/dev/null)" == "$TESSARO_WEB_PREFIX" ]] || fresh=(--fresh)
cmake --preset web "${fresh[@]}" >/dev/null
echo "$TESSARO_WEB_PREFIX" >build/web/.libraries
cmake --build --preset web -j "$(nproc)"
echo "The site is in build/web/site/"
if $serve; then
  exec node scripts/web/serve.mjs build/web/site "$port"
fi
