#!/usr/bin/env bash
# Regenerates every committed asset: pictures, font copy, sounds, levels. Deterministic: a run
# on an unchanged tree leaves git status clean. CI never runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-tools.sh
/usr/bin/python3 tools/art/make_art.py
/usr/bin/python3 tools/sound/make_sounds.py
/usr/bin/python3 tools/levelgen/levelgen.py
/usr/bin/python3 tools/art/contact_sheet.py /tmp/tessaro-art
