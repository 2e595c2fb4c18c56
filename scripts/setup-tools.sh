#!/usr/bin/env bash
# Installs what the asset generators need beyond the game build (only those missing).
# The generated assets are committed, so neither the build nor CI runs this.
set -euo pipefail
packages=(python3-pil python3-numpy sox libsox-fmt-all vorbis-tools optipng fonts-noto-color-emoji fonts-comfortaa)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
