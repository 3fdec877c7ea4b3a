#!/usr/bin/env python3
"""Draws the eatery's dining furniture: the table, its chair and the table selection marker.

Run by hand from the repository root; the output is committed:
    python3 scripts/art/make_furniture.py
Writes assets/art/game/table/ and assets/animations/table_indicator.json.

Heights match the seated customer frames of make_people.py: the chair seat at SEAT_TOP px above
the floor, the table top TABLE_TOP px above the floor line the chair stands on.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_people import ASSETS, SEAT_TOP, TABLE_TOP
from svgkit import (OUTLINE, SHADOW, circle, document, ellipse, fmt, group, line, path, rect,
                    shade, tint, write, write_sprite)

WOOD = "#C08552"
WOOD_TOP = "#D39A62"
WOOD_DARK = "#9A6238"
TEAL = "#1B7268"
CUSHION = "#E8503A"

# The table: its pivot is the centre of the top face, TABLE_TOP px above the floor line.
TABLE_W, TABLE_H = 460, 270
TABLE_X, TABLE_Y = 230, 76          # pivot inside the picture
TOP_HALF_W, TOP_HALF_D = 186, 60    # top face: 3.72 x 1.2 units


def table_svg():
    floor = TABLE_TOP
    w, d = TOP_HALF_W, TOP_HALF_D
    items = [
        # Soft shadow on the floor, wider than the top.
        ellipse(0, floor, w + 22, 34, SHADOW, 0, ' fill-opacity="0.16"'),
        ellipse(0, floor, w - 20, 24, SHADOW, 0, ' fill-opacity="0.18"'),
        # Pedestal: a round foot and a turned post.
        ellipse(0, floor - 4, 66, 17, WOOD_DARK, 5),
        ellipse(0, floor - 10, 50, 11, WOOD, 0),
        rect(-16, d + 10, 32, floor - d - 16, WOOD_DARK, 8, 5),
        rect(-24, d + 18, 48, 16, WOOD, 7, 4.5),
        line([(-6, d + 40), (-6, floor - 20)], tint(WOOD_DARK, 0.3), 5, 0.8),
        # The apron under the front edge, in the room's teal.
        rect(-w + 18, d + 4, 2 * (w - 18), 22, TEAL, 8, 5),
        rect(-w + 26, d + 8, 2 * (w - 26), 5, tint(TEAL, 0.35), 2.5, 0),
        # The top: edge, face, an inset and a little grain.
        rect(-w, -d + 8, 2 * w, 2 * d + 8, WOOD_DARK, 24, 6),
        rect(-w, -d, 2 * w, 2 * d, WOOD, 24, 6),
        rect(-w + 12, -d + 10, 2 * w - 24, 2 * d - 22, WOOD_TOP, 16, 0),
        rect(-w + 14, d - 12, 2 * w - 28, 8, tint(WOOD, 0.25), 4, 0),
    ]
    for x0, y0, x1 in ((-140, -26, -10), (20, -34, 150), (-110, 16, 40), (60, 24, 140)):
        items.append(path(f"M{x0} {y0} Q{(x0 + x1) / 2} {y0 - 5} {x1} {y0}", "none", 0,
                          f' stroke="{WOOD}" stroke-width="3" stroke-opacity="0.8" stroke-linecap="round"'))
    items.append(path(f"M{-w + 30} {-d + 6} L{w - 60} {-d + 6}", "none", 0,
                      ' stroke="#FFF6DC" stroke-width="5" stroke-opacity="0.45" stroke-linecap="round"'))
    return document(TABLE_W, TABLE_H, group(items, f"translate({TABLE_X} {TABLE_Y})"),
                    "dining table, 3/4 view; pivot at the centre of the top face; four dishes fit on it")


# The chair: its pivot is the floor point under the seated customer's hips (the customer's
# position), the back rest on the left, for a customer facing right. Mirrored for the other side.
CHAIR_W, CHAIR_H = 200, 250
CHAIR_X, CHAIR_Y = 100, 220


def chair_svg():
    s = SEAT_TOP
    items = [
        ellipse(4, 0, 62, 15, SHADOW, 0, ' fill-opacity="0.18"'),
        # Back legs (farther away: higher and darker), then the front ones.
        line([(-36, -s + 6), (-40, -10)], OUTLINE, 14), line([(-36, -s + 6), (-40, -10)], shade(WOOD_DARK, 0.15), 6),
        line([(30, -s + 6), (34, -10)], OUTLINE, 14), line([(30, -s + 6), (34, -10)], shade(WOOD_DARK, 0.15), 6),
        # Back rest posts and panel, behind a seated back.
        line([(-52, -s), (-66, -s - 112)], OUTLINE, 17), line([(-52, -s), (-66, -s - 112)], WOOD_DARK, 9),
        rect(-80, -s - 118, 30, 62, WOOD, 10, 5),
        rect(-76, -s - 110, 8, 44, tint(WOOD, 0.3), 4, 0),
        # Seat with a red cushion.
        rect(-56, -s, 112, 16, WOOD_DARK, 8, 5),
        rect(-52, -s - 10, 104, 18, CUSHION, 9, 5),
        rect(-44, -s - 7, 70, 5, tint(CUSHION, 0.4), 2.5, 0),
        line([(-44, -s + 14), (-46, 6)], OUTLINE, 15), line([(-44, -s + 14), (-46, 6)], WOOD, 7),
        line([(44, -s + 14), (46, 6)], OUTLINE, 15), line([(44, -s + 14), (46, 6)], WOOD, 7),
    ]
    return document(CHAIR_W, CHAIR_H, group(items, f"translate({CHAIR_X} {CHAIR_Y})"),
                    "chair for a customer facing right; pivot on the floor under the seat")


# The selection marker: a chunky arrow pointing down at the table, bouncing over four frames.
MARK_W, MARK_H = 160, 200
BOUNCE = [0, -10, -16, -10]


def marker_svg(i):
    y = BOUNCE[i]
    squash = 1.0 if i else 0.92
    arrow = ("M-30 -60 L30 -60 Q36 -60 36 -54 L36 -8 L58 -8 Q66 -6 60 2 L6 58 Q0 64 -6 58 "
             "L-60 2 Q-66 -6 -58 -8 L-36 -8 L-36 -54 Q-36 -60 -30 -60 Z")
    items = [ellipse(0, 88, 40 - i * 3, 9, SHADOW, 0, ' fill-opacity="0.18"'),
             group([path(arrow, "#F4B63A", 6),
                    path("M-24 -50 L-24 -8", "none", 0,
                         ' stroke="#FFE9A8" stroke-width="8" stroke-linecap="round"'),
                    path("M-46 0 L-4 44", "none", 0,
                         ' stroke="#CE8A1F" stroke-width="6" stroke-linecap="round" stroke-opacity="0.7"'),
                    circle(0, -32, 9, "#FFF4DE", 4)],
                   f"translate(0 {fmt(y)}) scale(1 {fmt(squash)})")]
    return document(MARK_W, MARK_H, group(items, f"translate({MARK_W // 2} 96)"),
                    f"table selection marker, bounce frame {i}; pivot at its centre")


def main():
    base = "art/game/table"
    write(ASSETS, f"{base}/table.svg", table_svg())
    write_sprite(ASSETS, f"{base}/table.sprite", f"{base}/table.svg",
                 (TABLE_X / TABLE_W, (TABLE_H - TABLE_Y) / TABLE_H))
    write(ASSETS, f"{base}/chair.svg", chair_svg())
    write_sprite(ASSETS, f"{base}/chair.sprite", f"{base}/chair.svg",
                 (CHAIR_X / CHAIR_W, (CHAIR_H - CHAIR_Y) / CHAIR_H))
    frames = []
    for i in range(len(BOUNCE)):
        write(ASSETS, f"{base}/indicator_{i}.svg", marker_svg(i))
        frames.append(f"{base}/indicator_{i}.svg")
    write(ASSETS, "animations/table_indicator.json",
          json.dumps({"States": [{"Name": "Bounce", "Frames": frames, "FrameRate": 8}]}, indent=2) + "\n")


if __name__ == "__main__":
    main()
