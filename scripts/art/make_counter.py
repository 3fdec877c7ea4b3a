#!/usr/bin/env python3
"""Draws the food counter's own items: the empty plates of the counter slots, the combo plate,
the rice pot, the four condiment jars and the ring under a tapped plate.

Run by hand from the repository root (make_food.py runs it too); the output is committed:
    python3 scripts/art/make_counter.py
Writes assets/art/game/counter/.

The empty plates share the dishes' canvases and pivots (make_food.py), so a slot that changes
from its empty plate to a dealt dish does not move. The condiment jars differ by shape (stone
mortar, bowl with a standing leaf, bottle, bowl with a spoon) and carry the marker of their rice
dish (chilli, leaf, drop, peanut).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_food import (CHINA, GLASS, GLASS_H, GLASS_W, OL, PLATE_H, PLATE_W, RICE, THIN, canvas,
                       drop_shadow, footed_saucer, glass_shape, marker_chilli, marker_drop,
                       marker_leaf, marker_peanut, oval_platter, ramekin_back, ramekin_front,
                       rice_dome, rice_plate)
from make_people import ASSETS
from svgkit import OUTLINE, circle, ellipse, fmt, line, path, rect, shade, tint, write

JAR_W, JAR_H = 100, 96
POT_W, POT_H = 150, 120
RING_W, RING_H = 170, 70
STONE = "#7C7268"
CLAY = "#C46A3C"


def empty_glass():
    return [drop_shadow(0, 41, 24, 5), path(glass_shape(46, 36, -32, 40), GLASS, OL),
            path("M-16 -24 L-13 30", "none", 0,
                 ' stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-opacity="0.8"'),
            ellipse(0, -32, 23, 5, "none", OL)]


def rice_pot():
    """A big clay pot heaped with rice, a wooden paddle in it and steam above."""
    items = [drop_shadow(0, 48, 60, 8),
             # Handles behind the body.
             ellipse(-58, 0, 12, 8, shade(CLAY, 0.25), OL), ellipse(58, 0, 12, 8, shade(CLAY, 0.25), OL),
             path("M-56 -12 Q-60 40 -30 46 L30 46 Q60 40 56 -12 Z", CLAY, OL),
             path("M-46 0 Q-46 30 -26 38", "none", 0,
                  f' stroke="{tint(CLAY, 0.4)}" stroke-width="6" stroke-linecap="round"'),
             path("M-54 16 Q0 28 54 16", "none", 0, f' stroke="{shade(CLAY, 0.35)}" stroke-width="4"'),
             ellipse(0, -12, 58, 14, shade(CLAY, 0.3), OL),
             ellipse(0, -12, 50, 10, RICE, 0)]
    # The heap of rice rising from the rim.
    items += rice_dome(0, -10, 44, 24)
    # The paddle.
    items += [line([(18, -14), (44, -52)], OUTLINE, 7 + 2 * OL), line([(18, -14), (44, -52)], "#D9A662", 7),
              ellipse(14, -12, 10, 6, "#D9A662", OL, ' transform="rotate(-56 14 -12)"')]
    for x in (-22, -4):
        d = f"M{x} -34 Q{x - 7} -42 {x} -48 Q{x + 7} -54 {x} -58"
        items += [path(d, "none", 0, f' stroke="{OUTLINE}" stroke-width="8" stroke-linecap="round"'),
                  path(d, "none", 0, ' stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"')]
    return items


def jar(kind):
    if kind == "red":
        # Stone mortar on three stubby feet, chunky red sambal, a pestle and a chilli.
        items = [drop_shadow(0, 38, 44, 6),
                 rect(-30, 26, 12, 10, shade(STONE, 0.2), 4, OL), rect(18, 26, 12, 10, shade(STONE, 0.2), 4, OL),
                 path("M-46 0 Q-44 30 -10 32 L10 32 Q44 30 46 0 Z", STONE, OL),
                 path("M-36 10 Q-32 24 -16 27", "none", 0,
                      f' stroke="{tint(STONE, 0.35)}" stroke-width="5" stroke-linecap="round"'),
                 ellipse(0, 0, 46, 11, shade(STONE, 0.3), OL),
                 path("M-36 0 Q-30 -12 -16 -8 Q-6 -16 6 -9 Q18 -15 28 -7 Q38 -4 36 2 Q0 10 -36 2 Z", "#D8322A", OL * 0.8),
                 circle(-14, -6, 2.4, "#FF8A70", 0), circle(10, -4, 2.0, "#8E1A14", 0), circle(22, -6, 1.8, "#8E1A14", 0)]
        items += [line([(6, -6), (34, -34)], OUTLINE, 12 + 2 * OL), line([(6, -6), (34, -34)], tint(STONE, 0.2), 12)]
        items.append(marker_chilli(-20, -20, 1.15, -20))
        return items
    if kind == "green":
        # Round clay bowl, a green mound with two leaves standing in it.
        items = [drop_shadow(0, 40, 36, 6),
                 marker_leaf(-8, -24, 1.05, -70), marker_leaf(10, -24, 0.95, -115),
                 path("M-32 -4 Q-30 -20 0 -20 Q30 -20 32 -4 Z", "#4E9A34", OL),
                 ellipse(-8, -12, 8, 3, "#8CCF5E", 0),
                 path("M-38 -4 Q-40 38 -14 38 L14 38 Q40 38 38 -4 Z", "#E7D3B0", OL),
                 path("M-36 8 Q0 18 36 8", "none", 0, f' stroke="{"#1B7268"}" stroke-width="5"'),
                 ellipse(0, -4, 38, 8, "none", OL)]
        return items
    if kind == "soy":
        # A bottle with a drop on its label: tall where the others are wide.
        items = [drop_shadow(0, 42, 22, 5),
                 path("M-20 -8 Q-22 -16 -9 -22 L-8 -34 L8 -34 L9 -22 Q22 -16 20 -8 L20 36 Q20 40 16 40 L-16 40 Q-20 40 -20 36 Z",
                      "#3A1E14", OL),
                 rect(-10, -44, 20, 12, "#E8503A", 4, OL),
                 rect(-17, 2, 34, 26, "#FFF4DE", 5, THIN),
                 path("M-14 -8 L-14 34", "none", 0,
                      ' stroke="#8A5A44" stroke-width="4" stroke-linecap="round" stroke-opacity="0.8"')]
        items.append(marker_drop(0, 15, 0.72))
        return items
    # Peanut: a wide, low bowl of thick sauce with a spoon, a peanut on the rim.
    items = [drop_shadow(0, 36, 44, 6),
             line([(10, -2), (40, -30)], OUTLINE, 7 + 2 * OL), line([(10, -2), (40, -30)], "#D8D8DE", 7),
             path("M-44 0 Q-42 32 -12 32 L12 32 Q42 32 44 0 Z", "#F4B63A", OL),
             path("M-34 12 Q-28 24 -14 26", "none", 0, ' stroke="#FFE3A0" stroke-width="5" stroke-linecap="round"'),
             ellipse(0, 0, 44, 10, "#C8843C", OL),
             ellipse(-10, -1, 14, 3.5, "#E0A05C", 0),
             ellipse(14, -1, 7, 4, "#D8D8DE", OL * 0.8)]
    items.append(marker_peanut(-22, -12, 1.15, -14))
    return items


def empty_jar():
    return [drop_shadow(0, 36, 36, 6),
            path("M-36 0 Q-36 34 -12 34 L12 34 Q36 34 36 0 Z", "#E7D3B0", OL),
            ellipse(0, 0, 36, 9, "#CDB893", OL),
            ellipse(0, 2, 26, 5, "#BFA882", 0)]


def select_ring():
    """A warm glow with a golden ring, put under a tapped plate."""
    return [ellipse(0, 0, 78, 28, "#FFE7A0", 0, ' fill-opacity="0.55"'),
            ellipse(0, 0, 78, 28, "none", 0, ' stroke="#F4B63A" stroke-width="7"'),
            ellipse(0, 0, 66, 21, "none", 0, ' stroke="#FFFFFF" stroke-width="3" stroke-opacity="0.7"')]


def main():
    base = "art/game/counter"
    out = [
        ("plate_side_dish.svg", PLATE_W, PLATE_H, oval_platter(), "empty side-dish platter of a counter slot"),
        ("plate_dessert.svg", PLATE_W, PLATE_H, footed_saucer(), "empty dessert saucer of a counter slot"),
        ("glass_beverage.svg", GLASS_W, GLASS_H, empty_glass(), "empty glass of a beverage counter slot"),
        ("plate_complementary.svg", PLATE_W, PLATE_H, ramekin_back() + ramekin_front(),
         "empty ramekin of a complementary counter slot"),
        ("combo_plate.svg", PLATE_W, PLATE_H, rice_plate(clean=True),
         "the empty combo plate; with rice it shows food/plain_rice/full.svg"),
        ("rice_pot.svg", POT_W, POT_H, rice_pot(), "the rice pot: tap to put rice on the combo plate"),
        ("sambal_empty.svg", JAR_W, JAR_H, empty_jar(), "a condiment item before the deal"),
        ("select_ring.svg", RING_W, RING_H, select_ring(), "glow under a tapped counter plate"),
    ]
    for kind in ("red", "green", "soy", "peanut"):
        out.append((f"sambal_{kind}.svg", JAR_W, JAR_H, jar(kind), f"condiment item: sambal {kind}"))
    for name, w, h, items, comment in out:
        write(ASSETS, f"{base}/{name}", canvas(w, h, items, comment + "; pivot at the centre"))


if __name__ == "__main__":
    main()
