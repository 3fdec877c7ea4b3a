#!/usr/bin/env python3
"""Draws the table effects: the smell cloud over a stale empty plate and the sparkle of a table
wiped clean, with their animation controllers.

Run by hand from the repository root; the output is committed:
    python3 scripts/art/make_fx.py
Writes assets/art/game/fx/smell_<n>.svg, glitter_<n>.svg and assets/animations/smelly_fx.json,
glitter_fx.json. Frames are centred on their pivot (the pictures' default), 100 px per unit.
"""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import OUTLINE, circle, document, ellipse, fmt, group, path, smooth_closed, sparkle, write

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
BASE = "art/game/fx"

SMELL_W, SMELL_H = 170, 150
GLITTER = 220


def cloud_points(cx, cy, rx, ry, phase, n=14):
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        bump = 1 + (0.13 if k % 2 == 0 else -0.04) + 0.05 * math.sin(a * 3 + phase)
        pts.append((cx + rx * bump * math.cos(a), cy + ry * bump * math.sin(a)))
    return pts


def fly(x, y, wing_up):
    wy = -7 if wing_up else -3
    return (ellipse(x - 4, y + wy, 6, 4, "#E8F4FA", 2.5, ' fill-opacity="0.9"')
            + ellipse(x + 4, y + wy, 6, 4, "#E8F4FA", 2.5, ' fill-opacity="0.9"')
            + ellipse(x, y, 6, 4.5, "#2A2226", 0) + circle(x + 5, y - 1, 3, "#2A2226", 0))


def smell_frame(i):
    cx, cy = SMELL_W / 2, SMELL_H / 2 + 14
    phase = i * math.pi / 2
    body = [path(smooth_closed(cloud_points(cx, cy, 56, 34, phase)), "#9DB08A", 5, ' fill-opacity="0.92"'),
            path(smooth_closed(cloud_points(cx - 8, cy - 4, 36, 18, phase + 1)), "#B6C6A0", 0, ' fill-opacity="0.9"')]
    # Wavy stink lines rising out of the cloud, their waves travelling up frame by frame.
    for k, x in enumerate((cx - 30, cx, cx + 30)):
        s = 1 if (i + k) % 2 else -1
        d = (f"M{fmt(x)} {fmt(cy - 30)} q{fmt(8 * s)} -8 0 -16 q{fmt(-8 * s)} -8 0 -16 "
             f"q{fmt(8 * s)} -8 0 -16")
        body.append(path(d, "none", 0, f' stroke="{OUTLINE}" stroke-width="9" stroke-linecap="round"'))
        body.append(path(d, "none", 0, ' stroke="#7E9A5E" stroke-width="4.5" stroke-linecap="round"'))
    # Two squiggly "ugh" eyes on the cloud.
    for ex in (cx - 14, cx + 14):
        body.append(path(f"M{fmt(ex - 6)} {fmt(cy - 2)} l6 4 l6 -4", "none", 0,
                         f' stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"'))
    body.append(path(f"M{fmt(cx - 10)} {fmt(cy + 14)} q5 -5 10 0 q5 5 10 0", "none", 0,
                     f' stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"'))
    # Flies circling the cloud.
    for k in range(3):
        a = phase + k * 2 * math.pi / 3
        body.append(fly(cx + 72 * math.cos(a), cy - 6 + 40 * math.sin(a), (i + k) % 2 == 0))
    return document(SMELL_W, SMELL_H, "".join(body), f"smell cloud with flies, frame {i}; pivot at the centre")


def glitter_frame(i):
    c = GLITTER / 2
    rng = random.Random(5)
    spread = [0.3, 0.6, 0.85, 0.98, 1.05][i]
    size = [1.0, 1.15, 1.05, 0.85, 0.55][i]
    items = []
    if i < 2:  # the flash at the heart of the burst
        items.append(circle(c, c, [26, 40][i], "#FFF6C8", 0, f' fill-opacity="{[0.9, 0.55][i]}"'))
        items.append(sparkle(c, c, [34, 26][i], "#FFFFFF", 4))
    colours = ["#FFD85A", "#FFFFFF", "#9FE3F5", "#FFB3D1"]
    for k in range(9):
        a = 2 * math.pi * k / 9 + rng.uniform(-0.2, 0.2)
        r = rng.uniform(60, 96) * spread
        s = rng.uniform(10, 17) * size
        if s > 3:
            items.append(sparkle(c + r * math.cos(a), c + r * math.sin(a), s, colours[k % 4], 3))
    for k in range(10):  # small glints between the stars
        a = 2 * math.pi * (k + 0.5) / 10
        r = rng.uniform(40, 80) * spread
        items.append(circle(c + r * math.cos(a), c + r * math.sin(a), 4.5 * size + 1, "#FFFFFF", 2))
    return document(GLITTER, GLITTER, "".join(items), f"sparkle burst of a cleaned table, frame {i}; pivot at the centre")


def main():
    smell = []
    for i in range(4):
        write(ASSETS, f"{BASE}/smell_{i}.svg", smell_frame(i))
        smell.append(f"{BASE}/smell_{i}.svg")
    write(ASSETS, "animations/smelly_fx.json",
          json.dumps({"States": [{"Name": "Stink", "Frames": smell, "FrameRate": 6}]}, indent=2) + "\n")
    glitter = []
    for i in range(5):
        write(ASSETS, f"{BASE}/glitter_{i}.svg", glitter_frame(i))
        glitter.append(f"{BASE}/glitter_{i}.svg")
    write(ASSETS, "animations/glitter_fx.json",
          json.dumps({"States": [{"Name": "Burst", "Frames": glitter, "FrameRate": 12, "Loop": False,
                                  "OnEnd": "DestroyMe"}]}, indent=2) + "\n")


if __name__ == "__main__":
    main()
