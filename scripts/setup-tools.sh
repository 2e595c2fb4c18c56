#!/usr/bin/env bash
# Installs what the asset generators need beyond the game build (only those missing).
# The generated assets are committed, so neither the build nor CI runs this.
set -euo pipefail
packages=(python3-pil python3-numpy sox libsox-fmt-all vorbis-tools optipng fonts-noto-color-emoji fonts-comfortaa python3-fonttools zopfli)
exec "$(dirname "$0")/install-packages.sh" "${packages[@]}"
