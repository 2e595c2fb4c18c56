#!/bin/sh
# Window measurements (see measure.py): installs what they need when missing (the peer GNOME
# Mahjongg, xdotool, xwd, Xvfb), builds the default preset, and runs them in a 1080 x 1920 Xvfb.
#   bench/window/run.sh [ROUNDS]      (7 by default)
set -e
cd "$(dirname "$0")/../.."
missing=""
for pkg in gnome-mahjongg xdotool x11-apps xvfb xauth; do
    dpkg -s "$pkg" >/dev/null 2>&1 || missing="$missing $pkg"
done
if [ -n "$missing" ]; then
    sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get install -y --no-install-recommends $missing
fi
cmake --preset default >/dev/null
cmake --build --preset default -j 8 --target tessaro tessaro-floor
exec xvfb-run -a -s "-screen 0 1080x1920x24" /usr/bin/python3 bench/window/measure.py "$@"
