#!/bin/sh
# Web build figures (see bench.mjs): builds the site and the desktop program, installs what is
# missing (chromium, Xvfb, the browser driver), and runs them with the desktop window in Xvfb.
#   bench/web/run.sh [ROUNDS]      (3 by default)
set -e
cd "$(dirname "$0")/../.."
./scripts/web/setup.sh --browser
./scripts/install-packages.sh xvfb xauth
./scripts/web.sh
cmake --preset default >/dev/null
cmake --build --preset default -j 8 --target tessaro
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
exec xvfb-run -a -s "-screen 0 1080x1920x24" node bench/web/bench.mjs "$@"
