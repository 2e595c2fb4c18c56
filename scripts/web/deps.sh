#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2 and its family, zlib, libpng, freetype, and the
# header and small libraries: nlohmann-json, pugixml, fmt, spdlog) from Debian's source packages
# with emscripten, static, into a cache outside the clone, and prints the prefix. The cache is keyed by the source versions and the emscripten version: a prefix
# that is complete is reused as it is; a missing or half-built one is built afresh.
# The system's apt configuration is never touched: sources come through a private list.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache_root=${TESSARO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaro-web}
jobs=${JOBS:-$(nproc)}
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer zlib libpng1.6 freetype nlohmann-json3 pugixml fmtlib spdlog)
export NODE_PATH=/usr/share/nodejs

log() { echo "web-deps: $*" >&2; }

# A private apt state: its own sources list and package lists under the cache.
apt_dir="$cache_root/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/src"
cat >"$apt_dir/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
EOF
apt_opts=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root)
mkdir -p "$apt_dir/cache/archives/partial"

# The source versions: from the private lists, fetched once a day at most.
have_lists=$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' 2>/dev/null | head -1)
if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null)" ]; then
  log "updating the private source lists"
  # Offline with lists from before, the cache those lists name still serves.
  apt-get "${apt_opts[@]}" update -qq >&2 || [ -n "$have_lists" ]
fi
versions=()
for s in "${sources[@]}"; do
  v=$(apt-cache "${apt_opts[@]}" showsrc "$s" 2>/dev/null | awk '/^Version:/ {print $2; exit}')
  [ -n "$v" ] || { log "no source package $s"; exit 1; }
  versions+=("$s=$v")
done
# sed reads the whole output: `head` closing the pipe early fails the script under pipefail.
emcc_version=$(emcc --version | sed -nE '1s/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p')
sdl_checks="$here/sdl2-checks-emscripten-$emcc_version.cmake"
# The key: the sources, the compiler and how they are built.
key=$( (printf '%s\n' "${versions[@]}" "emscripten=$emcc_version"; cat "$0" "$here"/*.cmake) | sha256sum | cut -c1-16)
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
# Two builds at once (two clones, two terminals) would share one prefix: the second waits, then
# takes what the first made.
mkdir -p "$cache_root"
exec 8>"$cache_root/.lock-$key"
flock 8
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log "building the libraries into $prefix"
rm -rf "$prefix"
mkdir -p "$prefix"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$SECONDS

# Fetch (kept under the cache) and unpack the upstream tarballs.
(cd "$apt_dir/src" && for s in "${sources[@]}"; do
  ls "${s}"_*.dsc >/dev/null 2>&1 || apt-get "${apt_opts[@]}" source --download-only -qq "$s" >&2
done)
unpack() { # unpack SOURCE-PACKAGE: prints the folder of its upstream tree
  local dsc dir
  dsc=$(ls "$apt_dir/src/${1}"_*.dsc | sort -V | tail -1)
  dir="$work/$1"
  dpkg-source --no-check -x "$dsc" "$dir" >/dev/null 2>&1
  echo "$dir"
}

cmake_lib() { # cmake_lib DIR [cmake options…]
  local dir=$1; shift
  emcmake cmake -S "$dir" -B "$dir/build" -G "Unix Makefiles" -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    "$@" >"$dir/configure.log" 2>&1 || { tail -40 "$dir/configure.log" >&2; return 1; }
  emmake make -C "$dir/build" -j "$jobs" install >"$dir/build.log" 2>&1 || { tail -40 "$dir/build.log" >&2; return 1; }
}

step() { log "$1 ($((SECONDS - start)) s)"; }

# Libraries off the frame's hot path (decompression, PNG and glyph decoding, the XML reader,
# formatting and logging) are built for size; SDL2's renderer, SDL_mixer's mixing and SDL_ttf's
# text drawing run in frames and stay at -O2.
for_size=(-DCMAKE_C_FLAGS_RELEASE="-Oz -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG")

step zlib
dir=$(unpack zlib)
# Debian's tarball lacks the Windows resource file its CMake list names: use its configure.
(cd "$dir" && CFLAGS="-Oz" emconfigure ./configure --static --prefix="$prefix" >configure.log 2>&1 &&
  emmake make -j "$jobs" install >build.log 2>&1) || { tail -40 "$dir"/*.log >&2; exit 1; }

step libpng
cmake_lib "$(unpack libpng1.6)" "${for_size[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$prefix"

step freetype
dir=$(unpack freetype)
# Only what TrueType fonts need (the game ships one): the other font formats' drivers and the
# SDF renderer are left out of FreeType's module list, so the program links none of their code
# (some 250 kB of it). The hinting and the renderers SDL_ttf uses stay.
cat >"$dir/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
cmake_lib "$dir" "${for_size[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix"

step SDL2
# SDL's configure runs some 160 checks of the C library, each a whole emcc compile and link
# (minutes). Their answers for this emscripten are preseeded when known; subsystems the web
# build never uses are off.
sdl_seed=()
[ -f "$sdl_checks" ] && sdl_seed=(-C "$sdl_checks")
cmake_lib "$(unpack libsdl2)" "${sdl_seed[@]}" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF

step SDL2_image
cmake_lib "$(unpack libsdl2-image)" "${for_size[@]}" -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BACKEND_STB=OFF

step SDL2_ttf
cmake_lib "$(unpack libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

step SDL2_mixer
cmake_lib "$(unpack libsdl2-mixer)" -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF

step "nlohmann-json, pugixml, fmt, spdlog"
cmake_lib "$(unpack nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
cmake_lib "$(unpack pugixml)" "${for_size[@]}" -DPUGIXML_BUILD_TESTS=OFF
cmake_lib "$(unpack fmtlib)" "${for_size[@]}" -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_INSTALL=ON
cmake_lib "$(unpack spdlog)" "${for_size[@]}" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF

printf '%s\n' "${versions[@]}" "emscripten=$emcc_version" >"$prefix/versions.txt"
touch "$prefix/.complete"
step "done"
echo "$prefix"
