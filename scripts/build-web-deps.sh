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
pthread=""
if [ "$threads" = --threads ]; then
  root="$PWD/build/web-deps-threads"
  pthread=-pthread
  thread_flags=(-DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread -DCMAKE_EXE_LINKER_FLAGS=-pthread)
fi
prefix="$root/prefix"
jobs="${JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs  # emscripten's JS compiler needs acorn from there

sources=(libsdl2 freetype harfbuzz libsdl2-image libsdl2-mixer libsdl2-ttf box2d)
# The cache is valid for these versions (as apt would fetch them), the desktop's C library's, this
# script with its files, and the kind of build (with threads or without).
key="$(for s in "${sources[@]}" glibc; do apt-cache showsrc "$s" | awk '/^Version:/ {print $2; exit}'; done
  sha256sum "$0" scripts/web-deps/* | cut -d' ' -f1; echo "$threads")"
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

# source_dir NAME-GLOB: the folder of one unpacked source package.
source_dir() { find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -n1; }
# Where the desktop's x86-64 builds take a path of their own (MMX and SSE2 blits, the 64-bit
# flattening of curves), the browser's take the same arithmetic in C, so the same picture gets the
# same bytes (scripts/web-deps/*.patch, for __EMSCRIPTEN__ only).
patch -d "$(source_dir 'libsdl2-2*')" -p1 -s --batch <scripts/web-deps/sdl2-x86-blits-in-c.patch
patch -d "$(source_dir 'freetype-2*')" -p1 -s --batch <scripts/web-deps/freetype-flatten-as-x86-64.patch
# The page's two fonts have no letters for the Indic, Khmer and Myanmar shapers: left out, for size.
patch -d "$(source_dir 'harfbuzz-*')" -p1 -s --batch <scripts/web-deps/harfbuzz-no-scripts-without-letters.patch

# build NAME-GLOB CMAKE-OPTIONS...: configures, builds and installs one unpacked source package.
build() {
  local dir
  dir="$(source_dir "$1")"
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
# Text shaped as on the desktop, whose SDL2_ttf shapes with harfbuzz (and whose freetype, like this
# one, is built without it: harfbuzz uses freetype, not the other way). Its own Unicode tables, as
# the desktop's uses too; no glib, ICU, graphite or cairo; its locks are the C++ library's (no
# Threads target for the game's build to find). Built for size, without the parts no shaping of
# the game's text reaches (fonts in CFF, colour, bitmaps, variations, AAT, vertical text, the list
# of broken fonts, which the two DejaVu fonts are not on, and API the SDL2_ttf does not call):
# with the patch above 120 kB less gzip in the download, and the same text as the full one
# (tests/web/replay.test.js).
hb_lean="-DHB_NDEBUG -DHB_DISABLE_DEPRECATED -DHB_NO_ATEXIT -DHB_NO_ERRNO -DHB_NO_GETENV -DHB_NO_OPEN -DHB_NO_MMAP
  -DHB_NO_SETLOCALE -DHB_NO_BUFFER_MESSAGE -DHB_NO_BUFFER_SERIALIZE -DHB_NO_BUFFER_VERIFY -DHB_NO_BITMAP -DHB_NO_CFF
  -DHB_NO_COLOR -DHB_NO_DRAW -DHB_NO_MATH -DHB_NO_META -DHB_NO_NAME -DHB_NO_STYLE -DHB_NO_VERTICAL -DHB_NO_VAR
  -DHB_NO_AAT -DHB_NO_BORING_EXPANSION -DHB_NO_LAYOUT_RARELY_USED -DHB_NO_LAYOUT_UNUSED -DHB_NO_LAYOUT_COLLECT_GLYPHS
  -DHB_NO_LAYOUT_FEATURE_PARAMS -DHB_NO_FACE_COLLECT_UNICODES -DHB_NO_OT_FONT_GLYPH_NAMES -DHB_NO_METRICS
  -DHB_NO_LANGUAGE_LONG -DHB_NO_LANGUAGE_PRIVATE_SUBTAG -DHB_NO_OT_LAYOUT_BLOCKLIST"
build 'harfbuzz-*' -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GRAPHITE2=OFF \
  -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_CXX_FLAGS="$(echo $pthread $hb_lean)"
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
build 'libsdl2-ttf-*' -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON
build 'box2d-*' -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# The desktop's C library where it sorts or rounds otherwise than emscripten's musl, so the same
# picture rasterises to the same bytes (scripts/web-deps): qsort stable as the desktop's, and the
# float functions acosf, atan2f, atanf, tanf, sinf and cosf compiled from the desktop's own sources
# (only those files are unpacked). On a processor with FMA the desktop picks sinf and cosf built
# with fused multiply-adds: the copies here make the same fusions explicit, and fma is exact in
# wasm too. Checked against the desktop's on every one of the 2^32 floats (acosf, atanf, tanf,
# sinf, cosf).
libc="$root/src/web-libc"
mkdir -p "$libc/include" "$libc/fused"
(cd "$root/src" && apt-get source -q --download-only glibc >>"$root/src/apt-get-source.log" 2>&1) || {
  cat "$root/src/apt-get-source.log" >&2; exit 1; }
tar -xJf "$root"/src/glibc_*.orig.tar.xz -C "$libc" --strip-components=4 --wildcards \
  "*/sysdeps/ieee754/flt-32/"{e_acosf.c,e_atan2f.c,s_atanf.c,k_tanf.c,s_tanf.c,s_sinf.c,s_cosf.c,s_sincosf.h,s_sincosf_data.c,sincosf_poly.h,math_config.h}
for header in math-barriers.h math-underflow.h libm-alias-float.h libm-alias-finite.h nan-high-order-bit.h; do
  echo '#include "math_private.h"' >"$libc/include/$header"
done
cp scripts/web-deps/math_private.h "$libc/include/"
cp "$libc"/{s_sinf.c,s_cosf.c,s_sincosf.h,sincosf_poly.h} "$libc/fused/"
sed -i 's/return x - n \* p->hpi;/return __builtin_fma (-n, p->hpi, x);/' "$libc/fused/s_sincosf.h"
sed -i -E 's/^( *)(return |[a-z0-9]+ = )([a-z0-9>-]+) \+ ([a-z0-9]+) \* ([a-z0-9>-]+);/\1\2__builtin_fma (\4, \5, \3);/' \
  "$libc/fused/sincosf_poly.h"
[ "$(cat "$libc"/fused/{sincosf_poly.h,s_sincosf.h} | grep -c __builtin_fma)" = 13 ] || {
  echo "glibc's sinf and cosf sources changed: review the fused multiply-adds in scripts/build-web-deps.sh" >&2; exit 1; }
echo "== web library: the desktop's qsort and float functions"
objects=()
for file in "$libc"/{e_acosf,e_atan2f,s_atanf,k_tanf,s_tanf,s_sincosf_data}.c "$libc"/fused/{s_sinf,s_cosf}.c \
  scripts/web-deps/desktop_mathf.c scripts/web-deps/stable_qsort.c; do
  object="$libc/$(basename "$file" .c).o"
  emcc -O2 $pthread -ffp-contract=off -fno-builtin -I"$(dirname "$file")" -I"$libc/include" -I"$libc" -w -c "$file" -o "$object"
  objects+=("$object")
done
emar rcs "$prefix/lib/libdesktop_libc.a" "${objects[@]}"

echo "$key" >"$root/done"
echo "web libraries: built into $prefix"
