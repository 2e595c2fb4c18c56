#!/usr/bin/env bash
# The web build's tests: builds the site (scripts/web.sh), runs the tests built for node through
# CTest, and the end-to-end test in Debian's chromium as a phone (tests/web/e2e.mjs), keeping
# its screenshots in build/web/e2e/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/web/setup.sh --browser
./scripts/web.sh
TESSARO_WEB_PREFIX=$(./scripts/web/deps.sh)
export TESSARO_WEB_PREFIX
ctest --preset web -j "$(nproc)"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/e2e.mjs build/web/site build/web/e2e
