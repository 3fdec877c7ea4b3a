#!/usr/bin/env python3
"""Draws the order bubbles' pictures: the speech bubbles (one per dish count, 1 to 4), their slot
frames, the numbered placeholders, the correct and wrong marks and the time bar, and writes the
two bubble templates (assets/templates/orders/order_small.json for one or two dishes,
order_large.json for three or four) with the slots scaled up so a dish shows at least 80 px high
or wide at 1080p.

Run by hand from the repository root; the output is committed:
    python3 scripts/art/make_order_bubbles.py
Writes assets/art/game/order/. The layout the templates use (slot and bar positions relative to
the bubble's centre) is in docs/menu.md and in LAYOUT below, in world units.

The bubbles stand over their customer's head; the tail points straight down from the middle. Placeholders and the wrong mark are
drawn to fill a slot frame at the slot scale 1.5; the correct mark is drawn green and works
tinted pure green as well.
"""

import json
import os
import pathlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_people import ASSETS
from svgkit import OUTLINE, SHADOW, circle, document, ellipse, fmt, group, line, path, rect, tint, write, write_sprite

CREAM = "#FFFBF2"
FRAME = "#F3E6CF"
BAR_TROUGH = "#6B4A3A"
FILL_OK = "#6CC24A"
FILL_WARN = "#F28C1A"
MARGIN = 12

# World units relative to the bubble's centre (the centre of its body, not of the picture).
# A slot (its frame and dish) is scaled by SLOT_SCALE on the template; slots stand SLOT_PITCH
# apart and a bubble of n dishes is n pitches plus RIM wide (OrderBehavior centres them).
SLOT_SCALE = 1.95
SLOT_PITCH = 2.6
RIM = 0.8
BODY_H = 3.2
SLOT_Y = 0.3
BAR_Y = -1.15


def body_width(n):
    return round(SLOT_PITCH * n + RIM, 2)


LAYOUT = {
    "small": dict(body=(body_width(2), BODY_H), counts=(1, 2), frame=(1.3, 1.0),
                  bar=(0, BAR_Y), bar_size=(body_width(1) - 0.5, 0.3)),
    "large": dict(body=(body_width(4), BODY_H), counts=(3, 4), frame=(1.3, 1.0),
                  bar=(0, BAR_Y), bar_size=(body_width(3) - 0.6, 0.3)),
}
BAR_INSET = 0.04
TAIL_DROP = 50      # px the tail reaches below the body


def bubble_svg(n):
    bw, bh = int(round(body_width(n) * 100)), int(BODY_H * 100)
    w, h = bw + 2 * MARGIN, bh + 2 * MARGIN + TAIL_DROP
    hw, hh = bw / 2, bh / 2
    r = 56
    tail_x = 21
    body = (f"M{fmt(-hw + r)} {fmt(-hh)} L{fmt(hw - r)} {fmt(-hh)} Q{fmt(hw)} {fmt(-hh)} {fmt(hw)} {fmt(-hh + r)} "
            f"L{fmt(hw)} {fmt(hh - r)} Q{fmt(hw)} {fmt(hh)} {fmt(hw - r)} {fmt(hh)} "
            f"L{fmt(tail_x + 34)} {fmt(hh)} Q{fmt(tail_x - 6)} {fmt(hh + TAIL_DROP * 0.6)} {fmt(tail_x - 42)} {fmt(hh + TAIL_DROP)} "
            f"Q{fmt(tail_x - 20)} {fmt(hh + TAIL_DROP * 0.45)} {fmt(tail_x - 16)} {fmt(hh)} "
            f"L{fmt(-hw + r)} {fmt(hh)} Q{fmt(-hw)} {fmt(hh)} {fmt(-hw)} {fmt(hh - r)} "
            f"L{fmt(-hw)} {fmt(-hh + r)} Q{fmt(-hw)} {fmt(-hh)} {fmt(-hw + r)} {fmt(-hh)} Z")
    items = [path(body, SHADOW, 0, ' fill-opacity="0.18" transform="translate(0 7)"'),
             path(body, CREAM, 6),
             path(f"M{fmt(-hw + 30)} {fmt(-hh + 14)} L{fmt(hw - 40)} {fmt(-hh + 14)}", "none", 0,
                  ' stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"'),
             path(f"M{fmt(-hw + 16)} {fmt(hh - 30)} Q{fmt(-hw + 18)} {fmt(hh - 12)} {fmt(-hw + 40)} {fmt(hh - 12)}", "none", 0,
                  ' stroke="#EADBC2" stroke-width="5" stroke-linecap="round"')]
    cx, cy = w / 2, MARGIN + hh
    return w, h, cx, cy, document(w, h, group(items, f"translate({fmt(cx)} {fmt(cy)})"),
                                  f"order bubble for {n} dish(es), tail down from the middle; pivot at the body's centre")


def frame_svg(kind):
    fw, fh = (int(v * 100) for v in LAYOUT[kind]["frame"])
    w, h = fw + 6, fh + 6
    items = [rect(-fw / 2, -fh / 2, fw, fh, FRAME, 18, 3.5),
             rect(-fw / 2 + 6, fh / 2 - 14, fw - 12, 7, "#E6D3B3", 3.5, 0)]
    return w, h, document(w, h, group(items, f"translate({fmt(w / 2)} {fmt(h / 2)})"),
                          f"display slot frame of the {kind} bubble; pivot at the centre")


DIGITS = {
    1: "M-5 -8 L2 -13 L2 13",
    2: "M-7 -7 Q-6 -13 0 -13 Q7 -13 7 -6 Q7 0 -7 13 L8 13",
    3: "M-7 -10 Q0 -16 6 -10 Q9 -3 0 -1 Q10 1 7 9 Q1 16 -7 10",
    4: "M5 13 L5 -13 L-8 5 L9 5",
}


def placeholder_svg(n):
    """A covered dish with the slot's number on the cover: 0.63 units, shown at scale 1.5."""
    size = 63
    items = [ellipse(0, 20, 29, 7, "#D9CDBB", 3.5),
             path("M-25 18 Q-26 -18 0 -18 Q26 -18 25 18 Z", "#E9E3DA", 3.5),
             path("M-18 10 Q-19 -8 -6 -13", "none", 0, ' stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"'),
             circle(0, -21, 4.5, "#E9E3DA", 3.2),
             group([path(DIGITS[n], "none", 0, f' stroke="{OUTLINE}" stroke-width="5.5" stroke-linecap="round" stroke-linejoin="round"')],
                   "translate(2 3) scale(0.78)")]
    return document(size, size, group(items, "translate(31.5 33)"),
                    f"placeholder of slot {n}: a covered dish numbered {n}; pivot at the centre")


def correct_svg():
    d = "M-15 1 L-5 11 L15 -12"
    items = [path(d, "none", 0, f' stroke="{OUTLINE}" stroke-width="17" stroke-linecap="round" stroke-linejoin="round"'),
             path(d, "none", 0, ' stroke="#5BCB4F" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"'),
             path("M-12 0 L-6 6", "none", 0, ' stroke="#C8F5B8" stroke-width="3" stroke-linecap="round"')]
    return document(70, 70, group(items, "translate(35 36) scale(1.4)"),
                    "served-dish mark (tinted green in play); pivot at the centre")


def wrong_svg():
    d = "M-10 -10 L10 10 M10 -10 L-10 10"
    items = [circle(0, 0, 26, "#E8503A", 4),
             path(d, "none", 0, f' stroke="{OUTLINE}" stroke-width="14" stroke-linecap="round"'),
             path(d, "none", 0, ' stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"')]
    return document(63, 63, group(items, "translate(31.5 31.5)"), "wrong-delivery mark, shown at scale 1.5; pivot at the centre")


def bar_frame_svg(kind):
    bw, bh = (int(round(v * 100)) for v in LAYOUT[kind]["bar_size"])
    w, h = bw + 6, bh + 6
    items = [rect(-bw / 2, -bh / 2, bw, bh, BAR_TROUGH, bh / 2, 3.5)]
    return document(w, h, group(items, f"translate({fmt(w / 2)} {fmt(h / 2)})"),
                    f"time bar frame of the {kind} bubble; pivot at the centre")


def bar_fill_svg(kind, warn):
    bw, bh = (int(round(v * 100)) for v in LAYOUT[kind]["bar_size"])
    inset = int(BAR_INSET * 100)
    fw, fh = bw - 2 * inset, bh - 2 * inset
    color = FILL_WARN if warn else FILL_OK
    items = [rect(0, 0, fw, fh, color, fh / 2, 0)]
    if warn:
        # Dark diagonal stripes: the warning reads without its colour.
        for x in range(-fh, fw, 22):
            items.append(path(f"M{x} {fh} L{x + 9} {fh} L{x + 9 + fh} 0 L{x + fh} 0 Z", "#B5480F", 0))
        items.append(rect(0, 0, fw, fh, "none", fh / 2, 0))
    items.append(rect(fh / 2, 2, fw - fh, 3, tint(color, 0.5), 1.5, 0))
    return fw, fh, document(fw, fh, group(items), f"time bar fill ({'warning' if warn else 'running'}) of the {kind} bubble; "
                                                   "pivot at its left end so the x scale grows it rightwards")


def slot(i, kind):
    return {"name": f"Slot-{i + 1}", "position": [0, SLOT_Y], "scale": SLOT_SCALE,
            "SpriteRenderer": {"Sprite": f"art/game/order/slot_frame_{kind}.svg", "SortingOrder": 24, "Visible": False},
            "children": [{"name": "Dish", "SpriteRenderer": {"SortingOrder": 25, "Visible": False}}]}


def template(kind):
    counts = LAYOUT[kind]["counts"]
    slots = counts[-1]
    bar_w = LAYOUT[kind]["bar_size"][0]
    base = "art/game/order"
    return {
        "name": "Order",
        "SpriteRenderer": {"Sprite": f"{base}/bubble_{counts[-1]}.sprite", "SortingOrder": 23},
        "OrderBehavior": {
            "FoodDisplay": [f"Slot-{i + 1}/Dish" for i in range(slots)],
            "OrderTimer": "Timer",
            "WarningTimerSprite": f"{base}/timer_fill_{kind}_warning.sprite",
            "BodySprites": [f"{base}/bubble_{n}.sprite" for n in range(1, slots + 1)],
            "SlotPitch": SLOT_PITCH,
            "OnGamePlaceholders": [f"{base}/placeholder_{i + 1}.svg" for i in range(slots)],
            "CorrectPlaceholder": f"{base}/correct.svg",
            "WrongPlaceholder": f"{base}/wrong.svg",
        },
        "children": [slot(i, kind) for i in range(slots)] + [
            {"name": "TimerFrame", "position": [0, BAR_Y],
             "SpriteRenderer": {"Sprite": f"{base}/timer_frame_{kind}.svg", "SortingOrder": 24}},
            {"name": "Timer", "position": [round(-bar_w / 2 + BAR_INSET, 3), BAR_Y], "scale": [0, 1],
             "SpriteRenderer": {"Sprite": f"{base}/timer_fill_{kind}.sprite", "SortingOrder": 25}},
        ],
    }


def main():
    base = "art/game/order"
    for n in (1, 2, 3, 4):
        w, h, cx, cy, svg = bubble_svg(n)
        write(ASSETS, f"{base}/bubble_{n}.svg", svg)
        write_sprite(ASSETS, f"{base}/bubble_{n}.sprite", f"{base}/bubble_{n}.svg", (cx / w, (h - cy) / h))
    for kind in ("small", "large"):
        _, _, svg = frame_svg(kind)
        write(ASSETS, f"{base}/slot_frame_{kind}.svg", svg)
        write(ASSETS, f"{base}/timer_frame_{kind}.svg", bar_frame_svg(kind))
        for warn, suffix in ((False, ""), (True, "_warning")):
            fw, fh, svg = bar_fill_svg(kind, warn)
            write(ASSETS, f"{base}/timer_fill_{kind}{suffix}.svg", svg)
            write_sprite(ASSETS, f"{base}/timer_fill_{kind}{suffix}.sprite",
                         f"{base}/timer_fill_{kind}{suffix}.svg", (0.0, 0.5))
        (pathlib.Path(ASSETS) / f"templates/orders/order_{kind}.json").write_text(
            json.dumps(template(kind), indent=2) + "\n")
    for n in DIGITS:
        write(ASSETS, f"{base}/placeholder_{n}.svg", placeholder_svg(n))
    write(ASSETS, f"{base}/correct.svg", correct_svg())
    write(ASSETS, f"{base}/wrong.svg", wrong_svg())


if __name__ == "__main__":
    main()
