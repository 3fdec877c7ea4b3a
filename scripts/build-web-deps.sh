#!/usr/bin/env bash
# Builds the libraries the browser build links, from Debian's source packages, with Debian's
# emscripten, into a cache: build/web-deps/prefix (static libraries, headers, CMake configs).
# Emscripten's own ports would download from the internet, so they are not used. A second run
# finds the cache made for the same package versions and this script's same text, and does
# nothing. Needs the deb-src entry that scripts/install-web-packages.sh adds.
#   scripts/build-web-deps.sh [--threads]
# --threads: the same libraries built with -pthread (what a build with threads must link), into
# their own cache, build/web-deps-threads.
set -euo pipefail
cd "$(dirname "$0")/.."
threads="${1:-}"
root="$PWD/build/web-deps"
thread_flags=()
if [ "$threads" = --threads ]; then
  root="$PWD/build/web-deps-threads"
  thread_flags=(-DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread -DCMAKE_EXE_LINKER_FLAGS=-pthread)
fi
prefix="$root/prefix"
jobs="${JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs  # emscripten's JS compiler needs acorn from there

sources=(libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf box2d)
# The cache is valid for these versions (as apt would fetch them) and this script.
key="$(for s in "${sources[@]}"; do apt-cache showsrc "$s" | awk '/^Version:/ {print $2; exit}'; done; sha256sum "$0" | cut -d' ' -f1; echo "$threads")"
if [ -f "$root/done" ] && [ "$(cat "$root/done")" = "$key" ]; then
  echo "web libraries: cached in $prefix"
  exit 0
fi
rm -rf "$root"
mkdir -p "$root/src" "$prefix"
(cd "$root/src" && apt-get source -q "${sources[@]}" >"$root/src/apt-get-source.log" 2>&1) || {
  cat "$root/src/apt-get-source.log" >&2
  echo "apt-get source failed: is there a deb-src entry (scripts/install-web-packages.sh adds one)?" >&2
  exit 1
}

# build NAME-GLOB CMAKE-OPTIONS...: configures, builds and installs one unpacked source package.
build() {
  local dir
  dir="$(find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -n1)"
  shift
  echo "== web library: $(basename "$dir")"
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "${thread_flags[@]}" "$@" >"$dir/build-web.log" 2>&1 || { cat "$dir/build-web.log" >&2; exit 1; }
  cmake --build "$dir/build-web" -j "$jobs" >>"$dir/build-web.log" 2>&1 || { tail -50 "$dir/build-web.log" >&2; exit 1; }
  cmake --install "$dir/build-web" >>"$dir/build-web.log" 2>&1 || { tail -50 "$dir/build-web.log" >&2; exit 1; }
}

build 'libsdl2-2*' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
build 'freetype-2*' -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
# PNG through stb_image and miniz, SVG through nanosvg: no zlib or libpng.
build 'libsdl2-image-*' -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
# Its SVG rasteriser's headers too: the game's browser build draws pictures with it a few shapes
# at a time (platform/render/web_svg_raster_steps.c).
install -D -m 644 -t "$prefix/include/nanosvg" "$(find "$root/src" -maxdepth 1 -type d -name 'libsdl2-image-*' | head -n1)"/nanosvg{,rast}.h
# The game plays raw PCM: no codecs.
build 'libsdl2-mixer-*' -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON
build 'libsdl2-ttf-*' -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
build 'box2d-*' -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

echo "$key" >"$root/done"
echo "web libraries: built into $prefix"
