#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks the layout a desktop expects: the programs
# in bin/, the resource folders in share/tessaro/assets, the desktop entry and its icon. Then
# starts the installed programs with no --assets and checks that they find the installed folder.
# Usage: packaging/install-check.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: install-check.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/tessaro share/tessaro/assets/Levels/Level.json share/applications/tessaro.desktop \
         share/icons/hicolor/512x512/apps/tessaro.png; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/tessaro" ] || fail "bin/tessaro is not executable"
# Installed stripped: the build's debug information stays in the build folder.
for program in "$prefix"/bin/*; do
  if readelf -S "$program" | grep -q '\.debug_info'; then fail "${program#"$prefix"/} is installed with its debug information"; fi
done
# libcurl and its TLS stack come only with the web plugin, loaded when a web address is set.
[ -e "$prefix/lib/tessaro/libtessaro-http.so" ] || fail "the web plugin lib/tessaro/libtessaro-http.so is not installed"
if command -v ldd >/dev/null 2>&1 && ldd "$prefix/bin/tessaro" | grep -q libcurl; then
  fail "bin/tessaro links libcurl itself"
fi

desktop="$prefix/share/applications/tessaro.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$(sed -n 's/^Type=//p' "$desktop")" = "Application" ] || fail "the desktop entry is not an application"
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "the desktop entry starts '${exec_line}', which is not installed in bin/"
[ -e "$prefix/share/icons/hicolor/512x512/apps/$icon.png" ] || fail "the desktop entry's icon '$icon' is not installed"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
fi

# The level tool names the assets folder it checked: it must be the installed one.
if [ -x "$prefix/bin/tessaro-levels" ]; then
  out=$(cd / && "$prefix/bin/tessaro-levels" check) || fail "the installed level checker fails: $out"
  echo "$out" | tail -1
  echo "$out" | grep -q "in $prefix/share/tessaro/assets" || fail "the installed level checker did not use the installed assets"
fi

# The game itself, headless, from the prefix: it runs clean on the installed folder.
mkdir -p "$prefix/data"
log=$( (cd / && "$prefix/bin/tessaro" --headless --data-dir "$prefix/data" --seconds 1 --screenshot "$prefix/shot.png") 2>&1) ||
  fail "the installed program fails: $log"
[ -s "$prefix/shot.png" ] || fail "the installed program wrote no screenshot"
if echo "$log" | grep -qi "no assets folder\|missing .* resource"; then fail "the installed program misses resources: $log"; fi
# The folder in use is the installed one: pictures taken out of it are reported missing.
mv "$prefix/share/tessaro/assets/Sprites/UI" "$prefix/ui-aside"
log=$( (cd / && "$prefix/bin/tessaro" --headless --data-dir "$prefix/data" --seconds 1) 2>&1) || true
echo "$log" | grep -q "missing picture resource 'Sprites/UI/" ||
  fail "the installed program did not read the installed assets (no picture went missing): $log"
echo "installed into a scratch prefix: programs, assets, desktop entry and icon in place; the programs use the installed assets"
