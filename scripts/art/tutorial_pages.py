#!/usr/bin/env python3
"""Draws the "how to play" pages of the game scene's tutorial panel from the game's own art, and
the panel's card and Prev/Next buttons.

Run by hand from the repository root; the output is committed:
    python3 scripts/art/tutorial_pages.py
Writes assets/art/game/tutorial/page_<n>.svg (1020 x 800: the picture in the top 1020 x 620,
the caption band below it left empty for the page's text, the page dots at y 770), card.svg
(1360 x 1000: header band 0-120) and button_prev.svg, button_next.svg (150 x 150, base and arrow
in one picture so a disabled button fades as a whole).

The people, furniture, dishes, bubbles and effects are copied in from their own SVG files
(the rasteriser ignores <use>), each placed by its pivot as the game places it.
"""

import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import OUTLINE, circle, document, ellipse, fmt, group, line, path, rect, sparkle, write

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
BASE = "art/game/tutorial"

PAGE_W, PAGE_H = 1020, 800
PIC_H = 620
PAGES = 4

CREAM = "#FFF8E8"
PAPER = "#FBEBCC"
TILE_A = "#F4DDB6"
TILE_B = "#EACB9C"
RED = "#E8503A"
ARROW = "#FFD85A"

_uses = 0


def load(rel):
    """The inner markup of one of the game's SVG files, its size and pivot (from its .sprite when
    there is one, else the centre); ids renamed so copies never clash."""
    global _uses
    _uses += 1
    with open(os.path.join(ASSETS, rel), encoding="utf-8") as f:
        text = f.read()
    head = re.search(r"<svg[^>]*>", text)
    w = float(re.search(r'width="([0-9.]+)"', head.group(0)).group(1))
    h = float(re.search(r'height="([0-9.]+)"', head.group(0)).group(1))
    body = text[head.end():text.rindex("</svg>")]
    body = re.sub(r"<!--.*?-->", "", body, flags=re.S)
    prefix = f"u{_uses}_"
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)
    pivot = (0.5, 0.5)
    sprite = os.path.join(ASSETS, rel[:-4] + ".sprite")
    if os.path.exists(sprite):
        with open(sprite, encoding="utf-8") as f:
            pivot = tuple(json.load(f).get("Pivot", [0.5, 0.5]))
    return body.strip(), w, h, pivot


def art(rel, x, y, scale, mirror=False):
    """The picture `rel` with its pivot at (x, y), scaled; mirrored about its pivot when asked."""
    body, w, h, (px, py) = load(rel)
    ox, oy = px * w, (1 - py) * h  # pivot in the picture's own pixels (pivot y counts from the bottom)
    sx = -scale if mirror else scale
    return group([body], f"translate({fmt(x)} {fmt(y)}) scale({fmt(sx)} {fmt(scale)}) translate({fmt(-ox)} {fmt(-oy)})")


def floor():
    """Checker floor as in the room, inside a rounded frame."""
    tiles = []
    size = 62
    for row in range(0, PIC_H // size + 1):
        for col in range(0, PAGE_W // size + 1):
            if (row + col) % 2:
                x, y = 16 + col * size, 16 + row * size
                w, h = min(size, PAGE_W - 16 - x), min(size, PIC_H - 16 - y)
                if w > 0 and h > 0:
                    tiles.append(f"M{fmt(x)} {fmt(y)}h{fmt(w)}v{fmt(h)}h{fmt(-w)}z")
    return (rect(10, 16, PAGE_W - 14, PIC_H - 10, "#4A2A1C", 40, 0, ' fill-opacity="0.25"')
            + rect(4, 4, PAGE_W - 8, PIC_H - 10, TILE_A, 36, 0)
            + f'<path d="{" ".join(tiles)}" fill="{TILE_B}"/>'
            + rect(4, 4, PAGE_W - 8, PIC_H - 10, "none", 36, 6))


def dots(current):
    """The page dots: the current page a large red dot, the others small hollow ones."""
    items = []
    gap = 64
    x0 = PAGE_W / 2 - gap * (PAGES - 1) / 2
    for i in range(PAGES):
        x = x0 + i * gap
        if i == current:
            items.append(circle(x, 770, 20, RED, 5))
            items.append(circle(x - 6, 764, 5, "#FFFFFF", 0, ' fill-opacity="0.7"'))
        else:
            items.append(circle(x, 770, 12, "#F3D7A6", 4))
    return "".join(items)


def hand(x, y, angle=0.0, press=False):
    """A white-gloved hand whose index fingertip is at (x, y), pointing up (turned by `angle`
    degrees); `press` adds the tap rings around the fingertip."""
    parts = [
        path("M-16 4 Q-16 -14 0 -14 Q16 -14 16 4 L16 70 L-16 70 Z", "#FFFFFF", 5),
        path("M-34 58 Q-36 40 -20 38 L30 38 Q52 40 52 62 L50 104 Q46 128 20 128 L-8 128 Q-34 126 -36 100 Z",
             "#FFFFFF", 5),
        path("M-34 70 Q-58 58 -62 76 Q-62 88 -36 100", "#FFFFFF", 5),
        line([(18, 40), (18, 74)], "#D8CFC2", 4),
        line([(36, 44), (36, 76)], "#D8CFC2", 4),
        rect(-40, 118, 96, 26, "#2BA394", 10, 5),
    ]
    rings = []
    if press:
        for r, o in ((30, 0.9), (48, 0.55)):
            rings.append(f'<circle cx="0" cy="-6" r="{r}" fill="none" stroke="#FFFFFF" stroke-width="6" '
                         f'stroke-opacity="{o}"/>')
    return group(rings + parts, f"translate({fmt(x)} {fmt(y)}) rotate({fmt(angle)})")


def arrow(points, width=14):
    """A thick curved arrow along a quadratic curve through three points, head at the last."""
    (x0, y0), (cx, cy), (x1, y1) = points
    d = f"M{fmt(x0)} {fmt(y0)} Q{fmt(cx)} {fmt(cy)} {fmt(x1)} {fmt(y1)}"
    a = math.atan2(y1 - cy, x1 - cx)
    head = 34
    tip = (x1 + math.cos(a) * head * 0.6, y1 + math.sin(a) * head * 0.6)
    left = (x1 + math.cos(a + 2.3) * head, y1 + math.sin(a + 2.3) * head)
    right = (x1 + math.cos(a - 2.3) * head, y1 + math.sin(a - 2.3) * head)
    tri = f"M{fmt(tip[0])} {fmt(tip[1])} L{fmt(left[0])} {fmt(left[1])} L{fmt(right[0])} {fmt(right[1])} Z"
    return (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{fmt(width + 10)}" stroke-linecap="round"/>'
            + f'<path d="{d}" fill="none" stroke="{ARROW}" stroke-width="{fmt(width)}" stroke-linecap="round" '
              f'stroke-dasharray="26 16"/>'
            + path(tri, ARROW, 5))


def stopwatch(x, y, r, fraction):
    """A round timer, its red wedge the time left."""
    a = -math.pi / 2 + 2 * math.pi * fraction
    large = 1 if fraction > 0.5 else 0
    wedge = (f"M{fmt(x)} {fmt(y)} L{fmt(x)} {fmt(y - r + 10)} "
             f"A{fmt(r - 10)} {fmt(r - 10)} 0 {large} 1 {fmt(x + (r - 10) * math.cos(a))} {fmt(y + (r - 10) * math.sin(a))} Z")
    return (rect(x - 12, y - r - 24, 24, 22, "#9AA7B0", 5, 5)
            + circle(x, y, r, "#FFFFFF", 6)
            + path(wedge, RED, 0)
            + line([(x, y), (x, y - r + 16)], OUTLINE, 6)
            + circle(x, y, 6, OUTLINE, 0))


def seated_table(x, y, look, state, scale, right_side=False):
    """A table with its chair and a seated customer, placed as the game places them: the chair
    2.3 units beside the table and 1.4 below, the customer 0.5 further out."""
    side = 1 if right_side else -1
    items = [art("art/game/table/chair.svg", x + side * 230 * scale, y + 140 * scale, scale, mirror=right_side)]
    if look:
        items.append(art(f"art/game/customer/{look}/{state}.svg", x + side * 230 * scale - side * 0 * scale,
                         y + 140 * scale, scale, mirror=right_side))
    items.append(art("art/game/table/table.svg", x, y, scale))
    return "".join(items)


def food_on_table(x, y, scale, dishes, empty=False):
    spots = [(-85, -20), (-85, 26), (85, -20), (85, 26)]
    out = []
    for (dx, dy), dish in zip(spots, dishes):
        out.append(art(f"art/game/food/{dish}/{'empty' if empty else 'full'}.svg", x + dx * scale, y + dy * scale,
                       scale * 0.9))
    return "".join(out)


def bubble(x, y, scale, dishes=None, hidden=False, fill=1.0):
    """The small order bubble with its two slots: dishes shown, or their numbered covers."""
    items = [art("art/game/order/bubble_small.svg", x, y, scale)]
    for i, dx in enumerate((-72, 72)):
        sx, sy = x + dx * scale, y + 13 * scale
        items.append(art("art/game/order/slot_frame_small.svg", sx, sy, scale))
        if hidden:
            items.append(art(f"art/game/order/placeholder_{i + 1}.svg", sx, sy, scale * 1.1))
        elif dishes:
            items.append(art(f"art/game/food/{dishes[i]}/full.svg", sx, sy, scale * 0.8))
    items.append(art("art/game/order/timer_frame_small.svg", x, y + 78 * scale, scale))
    return "".join(items)


def page(n, body, comment):
    content = floor() + body + dots(n)
    return document(PAGE_W, PAGE_H, content, comment)


def page_seat():
    s = 0.62
    body = [
        # The queue along the bottom left, its head on the right.
        art("art/game/customer/student/idle_0.svg", 120, 560, s),
        art("art/game/customer/auntie/idle_0.svg", 270, 560, s),
        # A free table with the selection marker bouncing over it, a seated customer beyond.
        seated_table(850, 200, "uncle", "sit_0", 0.5, right_side=True),
        seated_table(640, 390, None, None, s),
        art("art/game/table/indicator_0.svg", 640, 230, 0.75),
        # The drag: from the head of the queue to the free chair.
        arrow([(300, 330), (380, 170), (470, 360)]),
        hand(312, 430, -18, press=True),
    ]
    return page(0, "".join(body), "tutorial page 1: drag a queued customer onto a free table")


def page_memorise():
    body = [
        seated_table(260, 400, "auntie", "sit_0", 0.55),
        bubble(250, 190, 0.95, ["rice_sambal_red", "iced_tea"]),
        # Time runs out on the countdown...
        stopwatch(510, 200, 60, 0.25),
        arrow([(440, 320), (510, 380), (590, 320)], 12),
        # ...and the same order shows numbered covers.
        seated_table(780, 400, "auntie", "sit_0", 0.55),
        bubble(770, 190, 0.95, hidden=True),
    ]
    return page(1, "".join(body), "tutorial page 2: memorise the orders before the countdown hides them")


def page_serve():
    # The counter along the bottom, as in the room: wooden top, teal front.
    counter = (rect(40, 360, 560, 120, "#C08552", 16, 6) + rect(52, 370, 536, 84, "#D39A62", 10, 0)
               + rect(40, 470, 560, 60, "#1B7268", 10, 6))
    body = [
        seated_table(800, 260, "student", "sit_0", 0.55, right_side=True),
        bubble(790, 90, 0.7, hidden=True),
        art("art/game/waitress/idle_0.svg", 470, 350, 0.62),
        art("art/game/waitress/tray.svg", 470 + 149 * 0.62, 350 - 200 * 0.62, 0.62),
        art("art/game/food/rice_sambal_red/full.svg", 470 + 149 * 0.62, 350 - 200 * 0.62, 0.62),
        counter,
        art("art/game/counter/rice_pot.svg", 120, 400, 1.0),
        art("art/game/counter/select_ring.svg", 240, 410, 1.0),
        art("art/game/counter/sambal_red.svg", 240, 400, 1.0),
        art("art/game/counter/combo_plate.svg", 360, 410, 1.05),
        art("art/game/food/iced_tea/full.svg", 490, 400, 1.0),
        hand(255, 430, 0, press=True),
        arrow([(590, 200), (650, 110), (728, 222)], 12),
    ]
    return page(2, "".join(body), "tutorial page 3: build each dish at the counter and drag it to its table")


def page_clean():
    s = 0.75
    body = [
        # Left: a table left with plates and their smell; a tap on it.
        seated_table(250, 330, None, None, s),
        food_on_table(250, 330, s * 1.25, ["rice_sambal_red", "fried_chicken", "iced_tea", "pudding"], empty=True),
        art("art/game/fx/smell_1.svg", 230, 210, 1.0),
        hand(290, 345, -10, press=True),
        arrow([(430, 250), (510, 180), (590, 250)], 12),
        # Right: the waitress wiping it clean, and the sparkle.
        seated_table(760, 330, None, None, s),
        art("art/game/waitress/clean_0.svg", 760 + 150, 330 + 140 * s, 0.7),
        art("art/game/fx/glitter_2.svg", 700, 300, 1.1),
        sparkle(880, 150, 26),
        sparkle(620, 200, 18),
    ]
    return page(3, "".join(body), "tutorial page 4: tap a table left with plates and the waitress cleans it")


def card():
    defs = ('<linearGradient id="header" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0%" stop-color="#F2664A"/><stop offset="100%" stop-color="#DC4634"/></linearGradient>'
            '<linearGradient id="paper" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0%" stop-color="{CREAM}"/><stop offset="100%" stop-color="{PAPER}"/></linearGradient>')
    w, h = 1360, 1000
    body = (rect(18, 30, w - 30, h - 34, "#4A2A1C", 48, 0, ' fill-opacity="0.3"')
            + rect(8, 20, w - 16, h - 28, "#D9A96A", 44, 6)
            + rect(8, 8, w - 16, h - 28, "url(#paper)", 44, 6)
            + path(f"M8 120 L8 52 Q8 8 52 8 L{w - 52} 8 Q{w - 8} 8 {w - 8} 52 L{w - 8} 120 Z", "url(#header)", 6)
            + "".join(rect(60 + 120 * i, 14, 60, 100, "#FFFFFF", 0, 0, ' fill-opacity="0.07"') for i in range(11)))
    return document(w, h, body, "tutorial card: cream paper, red header band (title at y 8-120)", defs)


def nav_button(forward):
    """A round cream button with a red chevron, as the home screen's icon buttons."""
    defs = ('<linearGradient id="face" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0%" stop-color="#FFFBF0"/><stop offset="60%" stop-color="#FCEBCB"/>'
            '<stop offset="100%" stop-color="#F3D7A6"/></linearGradient>')
    k = 1 if forward else -1
    chevron = f"M{fmt(75 - 14 * k)} 38 L{fmt(75 + 20 * k)} 68 L{fmt(75 - 14 * k)} 98"
    body = (circle(75, 80, 68, "#4A2A1C", 0, ' fill-opacity="0.28"')
            + circle(75, 76, 66, "#D9A96A", 6)
            + circle(75, 68, 66, "url(#face)", 6)
            + ellipse(75, 30, 38, 14, "#FFFFFF", 0, ' fill-opacity="0.7"')
            + f'<path d="{chevron}" fill="none" stroke="{OUTLINE}" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>'
            + f'<path d="{chevron}" fill="none" stroke="{RED}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>')
    return document(150, 150, body, f"tutorial {'Next' if forward else 'Prev'} button", defs)


def main():
    pages = [page_seat(), page_memorise(), page_serve(), page_clean()]
    for i, text in enumerate(pages):
        write(ASSETS, f"{BASE}/page_{i + 1}.svg", text)
    write(ASSETS, f"{BASE}/card.svg", card())
    write(ASSETS, f"{BASE}/button_prev.svg", nav_button(False))
    write(ASSETS, f"{BASE}/button_next.svg", nav_button(True))


if __name__ == "__main__":
    main()
