#!/usr/bin/env bash
# Checks that the page's cut fonts (made by the web build) draw every letter a player can meet to
# the same pixels as the whole fonts the desktop draws with.
set -euo pipefail
cd "$(dirname "$0")/.."
out="build/web-build/font-cut-check"
g++ -std=c++20 -O1 -Wall -Wextra -Werror tests/web/font_cut_check.cpp -o "$out" $(pkg-config --cflags --libs sdl2 SDL2_ttf)
"$out" /usr/share/fonts/truetype/dejavu build/web-build/web-fonts
