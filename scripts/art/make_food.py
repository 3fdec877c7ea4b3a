#!/usr/bin/env python3
"""Draws the menu: every dish full and empty, and the counter's own items.

Run by hand from the repository root; the output is committed:
    python3 scripts/art/make_food.py
Writes assets/art/game/food/<name>/{full,empty}.svg and assets/art/game/counter/.

Dishes must be told apart in greyscale and at about 40 px, so the shape carries the meaning and
colour only helps: each category has its own vessel (rice: round deep plate with a dome of rice;
side dishes: long oval platter; desserts: small footed saucer; beverages: an upright glass or cup;
complementary: a small ramekin or a basket), and each dish inside a category its own silhouette.
The four condiment rice dishes differ by the dollop's shape and by a marker on the rim (chilli,
leaf, drop, peanut), which the counter's condiment jars repeat.

Every picture is centred on its pivot (the middle of the canvas): plates are 1.2 x 0.84 units,
glasses 0.96 x 1.04, so a dish placed at a point on the table, the tray or a bubble slot sits on it.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_people import ASSETS
from svgkit import (OUTLINE, SHADOW, circle, document, ellipse, fmt, group, line, mix, path, pts,
                    rect, shade, smooth_closed, tint, write)

OL = 4.5          # outline of dishes: about 2 px on a 1080-line screen
THIN = 3.0        # inner details

CHINA = "#FBF7EF"
CHINA_UNDER = "#E4DACA"
CHINA_WELL = "#F0E8D9"
RICE = "#FFFDF7"
RICE_SHADE = "#E9DFCB"
TEAL = "#1B7268"
RED = "#E8503A"
MUSTARD = "#F4B63A"
FRIED = "#D98A3A"
FRIED_DARK = "#A85F24"
GLASS = "#DDF1F2"

PLATE_W, PLATE_H = 120, 84
GLASS_W, GLASS_H = 96, 104


def drop_shadow(cx, cy, rx, ry):
    return ellipse(cx, cy, rx, ry, SHADOW, 0, ' fill-opacity="0.16"')


def canvas(w, h, items, comment):
    return document(w, h, group(items, f"translate({fmt(w / 2)} {fmt(h / 2)})"), comment)


def blob(cx, cy, rx, ry, n, wobble, seed=0, start=0.0):
    """Points round an ellipse with a regular wobble: crisp fried edges, rice, sauce."""
    out = []
    for i in range(n):
        a = start + 2 * math.pi * i / n
        k = 1 + wobble * math.sin(i * 2.7 + seed) * (1 if i % 2 else -0.6)
        out.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return out


# ---------------------------------------------------------------------------------------------
# Vessels (the category's shape)

def rice_plate(clean=True):
    """Round deep plate, seen from three quarters; red band on the rim."""
    items = [drop_shadow(0, 24, 52, 8),
             ellipse(0, 15, 54, 19, CHINA_UNDER, OL),
             ellipse(0, 10, 54, 19, CHINA, OL),
             ellipse(0, 10, 46, 15, "none", 0, f' stroke="{RED}" stroke-width="3.5"'),
             ellipse(0, 12, 38, 11, CHINA_WELL, 0)]
    if clean:
        items.append(path("M-30 4 Q-14 -2 6 0", "none", 0,
                          ' stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"'))
    return items


def oval_platter():
    """Long oval platter with a teal band: side dishes."""
    return [drop_shadow(0, 23, 58, 7),
            ellipse(0, 16, 58, 13, CHINA_UNDER, OL),
            ellipse(0, 12, 58, 13, CHINA, OL),
            ellipse(0, 12, 50, 9.5, "none", 0, f' stroke="{TEAL}" stroke-width="3"'),
            ellipse(0, 13, 42, 6.5, CHINA_WELL, 0)]


def footed_saucer():
    """Small saucer on a short foot: desserts."""
    return [drop_shadow(0, 28, 30, 6),
            path("M-16 27 L16 27 Q18 27 16 23 L10 15 L-10 15 L-16 23 Q-18 27 -16 27 Z",
                 CHINA_UNDER, OL),
            ellipse(0, 14, 42, 11, CHINA_UNDER, OL),
            ellipse(0, 11, 42, 11, CHINA, OL),
            ellipse(0, 11, 34, 7.5, "none", 0, f' stroke="{MUSTARD}" stroke-width="3"')]


def ramekin_back():
    return [drop_shadow(0, 26, 34, 6),
            ellipse(0, -2, 32, 9, shade(TEAL, 0.35), OL)]


def ramekin_front():
    """The front wall of a small teal ramekin, drawn over what lies in it."""
    return [path("M-32 -2 Q-32 24 -18 25 L18 25 Q32 24 32 -2 Q16 8 0 8 Q-16 8 -32 -2 Z", TEAL, OL),
            path("M-24 6 Q-22 18 -12 19", "none", 0,
                 f' stroke="{tint(TEAL, 0.45)}" stroke-width="4" stroke-linecap="round"')]


def basket_back():
    return [drop_shadow(0, 27, 38, 6),
            ellipse(0, 0, 38, 9, shade("#B9793C", 0.3), OL)]


def basket_front():
    """Woven basket front: a wide rim over a tapering body with crossing strands."""
    body = path("M-38 0 L-27 25 Q-26 27 -23 27 L23 27 Q26 27 27 25 L38 0 Q19 9 0 9 Q-19 9 -38 0 Z",
                "#C9894A", OL)
    weave = []
    for x in range(-30, 34, 10):
        weave.append(line([(x, 6 + abs(x) * 0.05), (x * 0.74, 25)], "#9A5E2C", 2.5))
    for y in (14, 20):
        weave.append(path(f"M{-34 + (y - 8) * 0.35} {y} Q0 {y + 7} {34 - (y - 8) * 0.35} {y}", "none", 0,
                          ' stroke="#E2AE6E" stroke-width="3" stroke-linecap="round"'))
    rim = path("M-40 0 Q0 16 40 0", "none", 0,
               f' stroke="{OUTLINE}" stroke-width="{OL + 7}" stroke-linecap="round"')
    rim_in = path("M-40 0 Q0 16 40 0", "none", 0,
                  ' stroke="#E0A462" stroke-width="7" stroke-linecap="round"')
    return [body] + weave + [rim, rim_in]


def glass_shape(top_w, bot_w, top_y, bot_y, bulge=0):
    """A glass outline (upright, slightly tapered, optional belly)."""
    t, b = top_w / 2, bot_w / 2
    mid = (top_y + bot_y) / 2
    return (f"M{fmt(-t)} {fmt(top_y)} Q{fmt(-t - bulge)} {fmt(mid)} {fmt(-b)} {fmt(bot_y - 4)} "
            f"Q{fmt(-b)} {fmt(bot_y)} {fmt(-b + 5)} {fmt(bot_y)} L{fmt(b - 5)} {fmt(bot_y)} "
            f"Q{fmt(b)} {fmt(bot_y)} {fmt(b)} {fmt(bot_y - 4)} Q{fmt(t + bulge)} {fmt(mid)} {fmt(t)} {fmt(top_y)} Z")


# ---------------------------------------------------------------------------------------------
# Markers of the four condiments (shared by the rice dishes and the counter's jars)

def marker_chilli(cx, cy, s=1.0, rot=0):
    pod = (f"M{-14 * s} {-3 * s} Q{-2 * s} {-9 * s} {14 * s} {-2 * s} Q{18 * s} {1 * s} {14 * s} {4 * s} "
           f"Q{0} {6 * s} {-14 * s} {3 * s} Q{-18 * s} {0} {-14 * s} {-3 * s} Z")
    stem = path(f"M{-14 * s} {0} Q{-20 * s} {-2 * s} {-22 * s} {-8 * s}", "none", 0,
                f' stroke="{OUTLINE}" stroke-width="{fmt(6.5 * s + 2)}" stroke-linecap="round"')
    stem_in = path(f"M{-14 * s} {0} Q{-20 * s} {-2 * s} {-22 * s} {-8 * s}", "none", 0,
                   f' stroke="#4F9A3A" stroke-width="{fmt(4 * s)}" stroke-linecap="round"')
    shine = path(f"M{-6 * s} {-4 * s} Q{2 * s} {-6 * s} {8 * s} {-3 * s}", "none", 0,
                 f' stroke="#FF9C84" stroke-width="{fmt(2.5 * s)}" stroke-linecap="round"')
    return group([stem, stem_in, path(pod, "#D8322A", OL * 0.8), shine],
                 f"translate({fmt(cx)} {fmt(cy)}) rotate({rot})")


def marker_leaf(cx, cy, s=1.0, rot=0):
    leaf = (f"M{-16 * s} 0 Q{-4 * s} {-13 * s} {16 * s} 0 Q{-4 * s} {13 * s} {-16 * s} 0 Z")
    vein = path(f"M{-14 * s} 0 L{12 * s} 0 M{-2 * s} 0 L{4 * s} {-5 * s} M{-2 * s} 0 L{4 * s} {5 * s}",
                "none", 0, f' stroke="#2F6B2A" stroke-width="{fmt(2.2 * s)}" stroke-linecap="round"')
    return group([path(leaf, "#6DBE45", OL * 0.8), vein], f"translate({fmt(cx)} {fmt(cy)}) rotate({rot})")


def marker_drop(cx, cy, s=1.0, rot=0):
    d = (f"M0 {-16 * s} Q{3 * s} {-8 * s} {10 * s} {0} Q{14 * s} {7 * s} {8 * s} {12 * s} "
         f"Q0 {17 * s} {-8 * s} {12 * s} Q{-14 * s} {7 * s} {-10 * s} 0 Q{-3 * s} {-8 * s} 0 {-16 * s} Z")
    shine = ellipse(-4 * s, 4 * s, 2.6 * s, 4 * s, "#B48A6A", 0)
    return group([path(d, "#4A2418", OL * 0.8), shine], f"translate({fmt(cx)} {fmt(cy)}) rotate({rot})")


def marker_peanut(cx, cy, s=1.0, rot=0):
    d = (f"M{-15 * s} 0 Q{-15 * s} {-9 * s} {-7 * s} {-8 * s} Q{-2 * s} {-7 * s} 0 {-4 * s} "
         f"Q{2 * s} {-8 * s} {8 * s} {-8 * s} Q{16 * s} {-8 * s} {16 * s} 0 Q{16 * s} {8 * s} {8 * s} {8 * s} "
         f"Q{2 * s} {8 * s} 0 {4 * s} Q{-2 * s} {7 * s} {-7 * s} {8 * s} Q{-15 * s} {9 * s} {-15 * s} 0 Z")
    dots = [circle(x * s, y * s, 1.4 * s, "#9C6A38", 0) for x, y in ((-9, -2), (-6, 3), (7, -3), (10, 2), (4, 3))]
    return group([path(d, "#E2B574", OL * 0.8)] + dots, f"translate({fmt(cx)} {fmt(cy)}) rotate({rot})")


MARKERS = {"red": marker_chilli, "green": marker_leaf, "soy": marker_drop, "peanut": marker_peanut}

# ---------------------------------------------------------------------------------------------
# Rice dishes


def rice_dome(cx=0, cy=10, rx=33, h=34):
    pts_ = [(cx - rx, cy)]
    for i in range(1, 10):
        a = math.pi * i / 10
        bump = 1 + 0.06 * (1 if i % 2 else -1)
        pts_.append((cx - rx * math.cos(a) * bump, cy - h * math.sin(a) * bump))
    pts_.append((cx + rx, cy))
    pts_.append((cx, cy + 6))
    items = [path(smooth_closed(pts_, 0.9), RICE, OL),
             path(f"M{cx + rx * 0.35} {cy - h * 0.82} Q{cx + rx * 0.85} {cy - h * 0.45} {cx + rx * 0.8} {cy - 2}",
                  "none", 0, f' stroke="{RICE_SHADE}" stroke-width="7" stroke-linecap="round"')]
    for gx, gy, r in ((-16, -14, 20), (-4, -24, -30), (8, -10, 35), (-20, -2, -10), (14, -20, 10),
                      (-8, -4, 60), (2, -16, -55)):
        items.append(ellipse(cx + gx, cy + gy, 3.6, 1.7, RICE_SHADE, 0, f' transform="rotate({r} {cx + gx} {cy + gy})"'))
    return items


def condiment_on_rice(kind):
    if kind == "red":
        # A chunky, spiky dollop on the dome's shoulder.
        star = []
        for i in range(14):
            a = 2 * math.pi * i / 14
            r = 15 if i % 2 else 9
            star.append((13 + r * math.cos(a), -14 + r * 0.8 * math.sin(a)))
        return [path(smooth_closed(star, 0.5), "#D8322A", OL * 0.8),
                circle(9, -17, 2.2, "#FF8A70", 0), circle(17, -11, 1.8, "#8E1A14", 0),
                circle(14, -19, 1.6, "#8E1A14", 0)]
    if kind == "green":
        # A flat round pat of green paste sitting on top.
        return [marker_leaf(-1, -31, 0.7, -65), marker_leaf(11, -30, 0.65, -120),
                ellipse(6, -22, 17, 8, "#4E9A34", OL * 0.8),
                ellipse(2, -24, 7, 3, "#8CCF5E", 0),
                circle(12, -21, 1.8, "#2F6B2A", 0), circle(0, -20, 1.5, "#2F6B2A", 0)]
    if kind == "soy":
        # Thin dark drizzle zig-zagging over the dome.
        d = "M-26 -4 Q-22 -24 -14 -14 Q-6 -2 -2 -22 Q2 -34 8 -16 Q12 -2 18 -18 Q22 -26 28 -6"
        return [path(d, "none", 0, f' stroke="{OUTLINE}" stroke-width="8" stroke-linejoin="round" stroke-linecap="round"'),
                path(d, "none", 0, ' stroke="#5A2C1A" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"')]
    # Peanut: a thick wavy pool round the foot of the dome.
    edge = []
    for i in range(16):
        a = math.pi + math.pi * i / 15
        r = 1.0 + 0.07 * (1 if i % 2 else -1)
        edge.append((44 * r * math.cos(a), 12 + 13 * r * -math.sin(a)))
    back = path(smooth_closed(edge, 0.8), "#C8843C", OL * 0.8)
    return [back]


def rice_dish(kind, eaten):
    items = rice_plate(clean=kind is None and not eaten)
    if eaten:
        if kind == "peanut":
            items.append(path("M-20 14 Q-6 6 14 12 Q2 18 -20 14 Z", "#C8843C", 0, ' fill-opacity="0.8"'))
        elif kind == "red":
            items.append(path("M-14 12 Q-4 8 6 12", "none", 0, ' stroke="#D8322A" stroke-width="4" stroke-linecap="round" stroke-opacity="0.7"'))
        elif kind == "soy":
            items.append(path("M-18 10 L-10 14 L-2 9 L6 14", "none", 0, ' stroke="#5A2C1A" stroke-width="3" stroke-linecap="round" stroke-opacity="0.7"'))
        elif kind == "green":
            items.append(ellipse(-6, 12, 9, 3.5, "#4E9A34", 0, ' fill-opacity="0.7"'))
        for gx, gy in ((-20, 8), (10, 15), (18, 9), (-4, 17), (-26, 14)):
            items.append(ellipse(gx, gy, 3.6, 1.8, RICE, 1.8))
        if kind is not None:
            items.append(MARKERS[kind](32, 12, 0.95, -10))
        return items
    if kind == "peanut":
        items += condiment_on_rice(kind)
    items += rice_dome()
    if kind is not None and kind != "peanut":
        items += condiment_on_rice(kind)
    if kind is not None:
        items.append(MARKERS[kind](36, 16, 1.15, -12))
    return items


# ---------------------------------------------------------------------------------------------
# Side dishes

def drumstick(cx, cy, rot, s=1.0, bone_only=False):
    bone = [line([(8, 0), (34, 0)], OUTLINE, 9 + 2 * OL), line([(8, 0), (34, 0)], "#FFF4DE", 9),
            circle(36, -5, 6.5, "#FFF4DE", OL * 0.8), circle(36, 5, 6.5, "#FFF4DE", OL * 0.8),
            line([(28, 0), (38, 0)], "#FFF4DE", 9)]
    meat = blob(-8, 0, 24, 16, 18, 0.09, 1.3)
    meat_items = [path(smooth_closed(meat, 0.9), FRIED, OL),
                  path(smooth_closed(blob(-11, -4, 14, 8, 12, 0.12, 2.0), 0.9), "#EDB05C", 0),
                  circle(-18, 3, 2.2, FRIED_DARK, 0), circle(-4, 7, 2.0, FRIED_DARK, 0),
                  circle(2, -6, 1.8, FRIED_DARK, 0), circle(-12, -9, 1.8, FRIED_DARK, 0)]
    if bone_only:
        meat_items = [path(smooth_closed(blob(10, 0, 7, 6, 10, 0.15, 0.4), 0.9), "#E7C7A0", OL * 0.8)]
    return group(bone + meat_items, f"translate({cx} {cy}) rotate({rot}) scale({s})")


def skewer(y, x0, x1, chunks, eaten=False):
    items = [line([(x0, y + 6), (x1, y - 6)], OUTLINE, 4 + 2 * THIN), line([(x0, y + 6), (x1, y - 6)], "#E8C98E", 4)]
    if eaten:
        return items
    n = len(chunks)
    for i, w in enumerate(chunks):
        t = 0.3 + 0.5 * i / max(1, n - 1)
        cx = x0 + (x1 - x0) * t
        cy = y + 6 - 12 * t
        items.append(rect(cx - w / 2, cy - 8, w, 16, "#A5522A", 6, OL * 0.8))
        items.append(rect(cx - w / 2 + 3, cy - 6, w - 8, 4, "#D0793E", 2, 0))
    return items


def fish(eaten):
    if eaten:
        spine = [line([(-30, 4), (24, 4)], OUTLINE, 4 + 2 * THIN), line([(-30, 4), (24, 4)], "#F4EBDD", 4)]
        for x in range(-22, 20, 8):
            spine += [line([(x, -6), (x + 3, 14)], OUTLINE, 2.5 + 2 * 2.2), line([(x, -6), (x + 3, 14)], "#F4EBDD", 2.5)]
        head = path("M24 -8 Q44 -6 46 4 Q44 14 24 16 Q30 4 24 -8 Z", "#C98A5A", OL * 0.9)
        tail = path("M-30 4 L-48 -10 Q-44 4 -48 18 Z", "#C98A5A", OL * 0.9)
        return spine + [head, tail, circle(36, 2, 3, "#FFFFFF", 2)]
    body = "M-32 4 Q-10 -18 22 -12 Q44 -8 48 4 Q44 16 22 18 Q-10 24 -32 4 Z"
    tail = "M-30 4 L-50 -12 Q-44 4 -50 20 Z"
    items = [path(tail, "#9C5A2E", OL), path(body, "#C07238", OL),
             path("M-22 2 Q0 -12 26 -6", "none", 0, ' stroke="#E2A061" stroke-width="6" stroke-linecap="round"'),
             path("M24 -10 Q30 4 24 16", "none", 0, f' stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"'),
             circle(36, 0, 4, "#FFFFFF", 2.5), circle(37, 0, 1.8, OUTLINE, 0)]
    for x in (-14, -2, 10):
        items.append(line([(x - 4, 12), (x + 6, -6)], "#5A2E1A", 3.5))
    # A lime wedge at the tail end.
    items.append(path("M-44 20 Q-36 10 -26 20 Z", "#9ACD4A", OL * 0.8))
    return items


def fried_egg(eaten):
    if eaten:
        return [path(smooth_closed(blob(-6, 12, 14, 4.5, 10, 0.25, 1.0), 0.9), MUSTARD, 0, ' fill-opacity="0.75"'),
                path(smooth_closed(blob(16, 14, 6, 2.5, 8, 0.3, 0.2), 0.9), "#FFFFFF", 2)]
    white = blob(0, 6, 40, 15, 16, 0.12, 0.7)
    return [path(smooth_closed(white, 0.9), "#FFFFFF", OL),
            path(smooth_closed(blob(0, 6, 31, 10, 12, 0.1, 0.1), 0.9), "#F7EFE0", 0),
            ellipse(4, 1, 13, 10, "#F6B21F", OL * 0.9),
            ellipse(0, -2, 5, 3, "#FFE08A", 0)]


def tofu_tempeh(eaten):
    if eaten:
        return [rect(-20, 8, 9, 6, "#F1D27E", 2, 2), rect(8, 11, 7, 5, "#A27345", 2, 2), circle(-2, 14, 2, "#C9A060", 0)]

    def cube(x, y, s, top, side, front):
        d = s * 0.45
        return [path(f"M{x} {y} L{x + s} {y} L{x + s + d} {y - d} L{x + d} {y - d} Z", top, OL * 0.85),
                path(f"M{x + s} {y} L{x + s + d} {y - d} L{x + s + d} {y + s - d} L{x + s} {y + s} Z", side, OL * 0.85),
                rect(x, y, s, s, front, 2, OL * 0.85)]
    items = []
    # Tempeh: a long slab with the bean texture, behind two tofu cubes.
    items += [path("M-38 -4 L20 -4 L30 -14 L-28 -14 Z", "#B8874E", OL * 0.85),
              rect(-38, -4, 58, 14, "#A27345", 3, OL * 0.85)]
    for x, y in ((-32, 1), (-22, 5), (-12, 0), (-2, 4), (8, 1), (14, 6), (-28, -9), (-8, -10), (12, -9)):
        items.append(ellipse(x, y, 2.4, 1.6, "#E3C48E", 0))
    items += cube(-30, 4, 20, "#FFF2B8", "#D8B45A", "#F1D27E")
    items += cube(2, 6, 20, "#FFF2B8", "#D8B45A", "#F1D27E")
    return items


def side_dish(name, eaten):
    items = oval_platter()
    if name == "fried_chicken":
        if eaten:
            items.append(drumstick(-6, 10, -12, 0.9, bone_only=True))
            items.append(circle(-28, 14, 2.2, FRIED, 0))
        else:
            items.append(drumstick(-4, 0, -16, 1.1))
    elif name == "satay":
        items += skewer(-6, -46, 40, [], eaten) if eaten else []
        if eaten:
            items += skewer(6, -42, 44, [], True)
        else:
            for y in (-12, 0, 12):
                items += skewer(y, -50, 42, [15, 15, 15, 15])
            items.append(path("M24 16 Q36 8 48 14 Q40 22 24 16 Z", "#C8843C", OL * 0.8))
    elif name == "fried_egg":
        items += fried_egg(eaten)
    elif name == "tofu_tempeh":
        items += tofu_tempeh(eaten)
    elif name == "grilled_fish":
        items += fish(eaten)
    return items


# ---------------------------------------------------------------------------------------------
# Desserts

def dessert(name, eaten):
    items = footed_saucer()
    if name == "pudding":
        if eaten:
            return items + [path("M-16 10 Q-4 5 12 9 Q0 15 -16 10 Z", "#9A4E1C", 0, ' fill-opacity="0.7"')]
        return items + [path("M-24 10 Q-26 12 -22 12 L22 12 Q26 12 24 10 L15 -20 Q0 -26 -15 -20 Z", "#F6D77A", OL),
                        path("M-15 -20 Q0 -26 15 -20 L17 -13 Q12 -8 9 -14 Q4 -6 0 -13 Q-5 -8 -9 -14 Q-13 -8 -17 -13 Z",
                             "#9A4E1C", OL * 0.8),
                        path("M-16 4 L-11 -8", "none", 0, ' stroke="#FFF2C0" stroke-width="4" stroke-linecap="round"')]
    if name == "banana_fritter":
        if eaten:
            return items + [circle(x, y, r, "#E0A040", 1.8) for x, y, r in ((-10, 8, 3), (6, 12, 2.5), (14, 7, 2))]
        out = []
        for cx, cy, rot in ((-10, 2, -14), (10, 2, 14), (0, -9, 0)):
            pts_ = blob(0, 0, 20, 8, 16, 0.14, cx * 0.1)
            out.append(group([path(smooth_closed(pts_, 0.9), "#E6A23C", OL * 0.9),
                              path("M-12 -2 Q0 -6 12 -2", "none", 0, ' stroke="#F7CF7A" stroke-width="3.5" stroke-linecap="round"')],
                             f"translate({cx} {cy}) rotate({rot})"))
        return items + out
    # Layer cake: a tall square slice with stripes on its sides.
    if eaten:
        return items + [rect(-8, 6, 6, 4, "#F0C9A0", 1.5, 1.8), rect(6, 9, 5, 3, "#7A3E24", 1.5, 1.8),
                        line([(-20, 4), (14, 0)], "#B8B8C0", 3.5)]
    x, y, w, h, d = -17, -22, 30, 32, 10
    items += [path(f"M{x} {y} L{x + w} {y} L{x + w + d} {y - d} L{x + d} {y - d} Z", "#F4E6C8", OL * 0.9),
              path(f"M{x + w} {y} L{x + w + d} {y - d} L{x + w + d} {y + h - d} L{x + w} {y + h} Z", "#7A3E24", OL * 0.9),
              rect(x, y, w, h, "#F0C9A0", 2, OL * 0.9)]
    for i in range(1, 4):
        yy = y + h * i / 4
        items.append(line([(x + 2, yy), (x + w - 2, yy)], "#7A3E24", 4.5))
        items.append(line([(x + w + 1, yy - 1), (x + w + d - 1, yy - d + 1)], "#F0C9A0", 3))
    return items


# ---------------------------------------------------------------------------------------------
# Beverages (upright; canvas GLASS_W x GLASS_H, base at y +40, top of a straw at -50)

def straw(x0, y0, x1, y1, color="#E8503A"):
    return [line([(x0, y0), (x1, y1)], OUTLINE, 6 + 2 * THIN), line([(x0, y0), (x1, y1)], color, 6),
            line([(x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.3), (x0 + (x1 - x0) * 0.45, y0 + (y1 - y0) * 0.45)],
                 "#FFFFFF", 6)]


def beverage(name, eaten):
    items = [drop_shadow(0, 41, 24, 5)]
    if name == "iced_tea":
        g = glass_shape(46, 36, -32, 40)
        items += straw(6, 10, 22, -46)
        items.append(path(g, GLASS, OL))
        if not eaten:
            items.append(path(glass_shape(40, 31, -18, 36), "#C9772E", 0))
            items += [rect(-15, -22, 13, 12, "#F2FBFF", 3, THIN, ' transform="rotate(-12 -8 -16)"'),
                      rect(2, -20, 12, 11, "#F2FBFF", 3, THIN, ' transform="rotate(10 8 -14)"')]
        else:
            items += [rect(-12, 26, 11, 9, "#F2FBFF", 3, THIN), path(glass_shape(36, 31, 30, 36), "#C9772E", 0, ' fill-opacity="0.6"')]
        items.append(path("M-16 -24 L-13 30", "none", 0, ' stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-opacity="0.8"'))
        items.append(ellipse(0, -32, 23, 5, "none", OL))
        return items
    if name == "orange_juice":
        # A round-bellied glass with an orange wheel on its rim.
        g = glass_shape(36, 26, -30, 40, bulge=14)
        items.append(path(g, GLASS, OL))
        if not eaten:
            items.append(path(glass_shape(34, 24, -16, 37, bulge=12), "#F7A21B", 0))
            items.append(ellipse(-4, -6, 5, 8, "#FFD27A", 0))
        items.append(ellipse(0, -30, 18, 4.5, "none", OL))
        wheel = [circle(20, -32, 15, "#F28C1A", OL), circle(20, -32, 10.5, "#FFC34D", 0)]
        for k in range(6):
            a = math.pi * k / 3
            wheel.append(line([(20, -32), (20 + 10 * math.cos(a), -32 + 10 * math.sin(a))], "#FFF0C0", 2))
        items += wheel
        return items
    if name == "coconut_drink":
        # A whole young coconut with its top cut open, a straw and a little umbrella.
        items.append(path(smooth_closed(blob(0, 12, 30, 28, 16, 0.03, 0.0), 1.0), "#6E9A3C", OL))
        items.append(path("M-22 -2 Q-26 16 -14 32", "none", 0, ' stroke="#8FBE55" stroke-width="5" stroke-linecap="round"'))
        items.append(ellipse(0, -12, 19, 6, "#F6F1DF" if not eaten else "#D8CFB6", OL))
        if not eaten:
            items.append(ellipse(0, -11, 11, 3, "#E7F2F0", 0))
        items += straw(-4, -10, -16, -46, "#4CB050")
        if not eaten:
            items.append(line([(10, -12), (20, -40)], OUTLINE, 2.5 + 2 * 2))
            items.append(path("M4 -38 Q20 -56 38 -40 Q30 -42 28 -38 Q22 -44 16 -38 Q10 -42 4 -38 Z", "#E8503A", OL * 0.8))
        return items
    # Coffee: a cup with a handle on a saucer, steam above.
    items += [ellipse(0, 36, 34, 8, CHINA_UNDER, OL), ellipse(0, 33, 34, 8, CHINA, OL)]
    items.append(path("M22 -2 Q40 -2 38 12 Q36 24 18 24", "none", 0, f' stroke="{OUTLINE}" stroke-width="{10 + 2 * OL}" stroke-linecap="round"'))
    items.append(path("M22 -2 Q40 -2 38 12 Q36 24 18 24", "none", 0, f' stroke="{CHINA}" stroke-width="10" stroke-linecap="round"'))
    items.append(path("M-26 -8 Q-26 30 -8 32 L8 32 Q26 30 26 -8 Z", CHINA, OL))
    items.append(path("M-18 8 Q-14 24 -4 26", "none", 0, f' stroke="{TEAL}" stroke-width="4" stroke-linecap="round"'))
    items.append(ellipse(0, -8, 26, 7, "#6B3A22" if not eaten else CHINA_WELL, OL))
    if not eaten:
        items.append(ellipse(-5, -9, 9, 2.4, "#A0633A", 0))
        for x in (-8, 8):
            d = f"M{x} -20 Q{x - 8} -28 {x} -35 Q{x + 8} -42 {x} -48"
            items.append(path(d, "none", 0, f' stroke="{OUTLINE}" stroke-width="8" stroke-linecap="round"'))
            items.append(path(d, "none", 0, ' stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"'))
    else:
        items.append(ellipse(0, -7, 18, 4, "none", 0, ' stroke="#6B3A22" stroke-width="2.5" stroke-opacity="0.6"'))
    return items


# ---------------------------------------------------------------------------------------------
# Complementary

def cracker(cx, cy, r):
    pts_ = blob(cx, cy, r, r, 18, 0.08, cx * 0.3)
    return [path(smooth_closed(pts_, 0.9), "#FFF3D6", OL * 0.85),
            circle(cx - r * 0.3, cy - r * 0.2, r * 0.18, "#F1D9A8", 0),
            circle(cx + r * 0.35, cy + r * 0.15, r * 0.15, "#F1D9A8", 0),
            circle(cx + r * 0.05, cy - r * 0.5, r * 0.12, "#F1D9A8", 0)]


def complementary(name, eaten):
    if name == "crackers":
        items = basket_back()
        if eaten:
            items += [circle(-8, 2, 3, "#FFF3D6", 2), circle(9, 3, 2.5, "#FFF3D6", 2)]
        else:
            items += cracker(-17, -13, 16) + cracker(17, -14, 16) + cracker(0, -20, 16)
        return items + basket_front()
    items = ramekin_back()
    if not eaten:
        bits = [(-20, -8, "#7FC04A"), (-6, -12, "#F28C1A"), (8, -9, "#7FC04A"), (20, -7, "#F28C1A"),
                (-13, -2, "#F28C1A"), (2, -3, "#7FC04A"), (15, -1, "#7FC04A")]
        for x, y, c in bits:
            items.append(rect(x - 6, y - 6, 12, 11, c, 2.5, OL * 0.75))
            items.append(rect(x - 4, y - 4, 5, 3, tint(c, 0.5), 1.5, 0))
        items += [circle(-2, -18, 5, "#D8322A", OL * 0.7), circle(-2, -18, 2, "#FFD7C8", 0)]
    else:
        items += [ellipse(0, -1, 24, 5, "#E9E2A0", 0, ' fill-opacity="0.8"'), rect(4, -4, 7, 6, "#7FC04A", 2, 2)]
    return items + ramekin_front()


# ---------------------------------------------------------------------------------------------
# The catalogue (ids fixed in docs/menu.md)

CATALOGUE = [
    (0, "plain_rice", "Rice"), (1, "rice_sambal_red", "Rice"), (2, "rice_sambal_green", "Rice"),
    (3, "rice_sambal_soy", "Rice"), (4, "rice_sambal_peanut", "Rice"),
    (10, "fried_chicken", "SideDish"), (11, "satay", "SideDish"), (12, "fried_egg", "SideDish"),
    (13, "tofu_tempeh", "SideDish"), (14, "grilled_fish", "SideDish"),
    (20, "pudding", "Dessert"), (21, "banana_fritter", "Dessert"), (22, "layer_cake", "Dessert"),
    (30, "iced_tea", "Beverages"), (31, "orange_juice", "Beverages"), (32, "coconut_drink", "Beverages"),
    (33, "coffee", "Beverages"),
    (40, "crackers", "Complementary"), (41, "pickles", "Complementary"),
]


def dish(name, category, eaten):
    if category == "Rice":
        kind = None if name == "plain_rice" else name.rsplit("_", 1)[1]
        return PLATE_W, PLATE_H, rice_dish(kind, eaten)
    if category == "SideDish":
        return PLATE_W, PLATE_H, side_dish(name, eaten)
    if category == "Dessert":
        return PLATE_W, PLATE_H, dessert(name, eaten)
    if category == "Beverages":
        return GLASS_W, GLASS_H, beverage(name, eaten)
    return PLATE_W, PLATE_H, complementary(name, eaten)


def main():
    for food_id, name, category in CATALOGUE:
        for eaten, file in ((False, "full"), (True, "empty")):
            w, h, items = dish(name, category, eaten)
            state = "eaten, the empty plate" if eaten else "full"
            write(ASSETS, f"art/game/food/{name}/{file}.svg",
                  canvas(w, h, items, f"{name} (FoodId {food_id}, {category}), {state}; pivot at the centre"))
    import make_counter
    make_counter.main()


if __name__ == "__main__":
    main()
