#!/usr/bin/env python3
"""Draws the waitress: her two outfits' deliver, idle and clean frames, the glove-and-mask change,
her tray and the ready sign, with their .sprite files and animation controllers.

Run by hand from the repository root after changing a look or a pose; the output is committed:
    python3 scripts/art/make_waitress.py
Writes assets/art/game/waitress/ and assets/animations/waitress.json.

Built from the customers' parts (scripts/art/make_people.py) so she matches them: side view,
pixel coordinates with the feet at the origin, y down, 100 px per world unit. Walk and idle art
faces right; the clean art faces left, because she plays it with the opposite mirroring.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (OUTLINE, circle, document, ellipse, fmt, group, heart, limb, line, path, rect,
                    shade, sparkle, tint, write, write_sprite)
from make_people import (FEET_X, FEET_Y, FRAME_H, FRAME_W, OL, eye, leg, mask_down, mask_on,
                         shadow_svg, stand_pose, torso, walk_pose)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
BASE = "art/game/waitress"

BODY = dict(
    skin="#F1C59C", hair="#3A2420", top="#2BA394", top_trim="#1E7A6E", legs="#3A3340",
    shoes="#2E2420", sleeves="short", hands=None, mask="#FFFFFF", mask_detail="plain",
    torso=dict(back=30, front=30, belly=0, hem=44, flare=12), brow="#3A2420",
    apron="#FFF4DE", band="#F2735A")

# The two outfits differ in the gloves and the mask, in colour and in pattern, so they part in
# greyscale too: dark plain blue gloves and a plain white mask; light pink gloves with dark dots
# and a mask with bold magenta stripes.
OUTFITS = {
    1: dict(glove="#2F6FD0", glove_dots=None, mask="#FFFFFF", stripes=None),
    2: dict(glove="#F7A1C4", glove_dots="#A8285E", mask="#FCE4EC", stripes="#D8306E"),
}

# Where her hands hold the tray (px from the feet) and where a dish on it sits.
TRAY_X, TRAY_TOP_Y = 149, -172   # centre of the tray's top face
DISH_Y = -200                   # a dish's centre (the dishes' pivot) above that face
FRONT_HAND, BACK_HAND = (92, -154), (84, -160)


def look_for(n):
    look = dict(BODY)
    look["mask"] = OUTFITS[n]["mask"]
    return look


# ---------------------------------------------------------------------------------------------
# Parts

def glove(hand, elbow, n, back, grip=False):
    """A rubber glove: the hand and a cuff up the forearm, dotted for outfit 2."""
    o = OUTFITS[n]
    c = shade(o["glove"], 0.15) if back else o["glove"]
    cuff = (hand[0] + (elbow[0] - hand[0]) * 0.45, hand[1] + (elbow[1] - hand[1]) * 0.45)
    items = [limb([cuff, hand], 24, c, OL), circle(hand[0], hand[1], 13.5, c, OL),
             line([(cuff[0] - 1, cuff[1]), cuff], tint(c, 0.4), 14)]
    if o["glove_dots"]:
        for dx, dy in ((-4, -5), (5, 3), (-3, 6), ((cuff[0] - hand[0]) * 0.5, (cuff[1] - hand[1]) * 0.5)):
            items.append(circle(hand[0] + dx, hand[1] + dy, 3.2, o["glove_dots"], 0))
    if grip:
        items.append(line([(hand[0] + 3, hand[1] - 7), (hand[0] + 10, hand[1] - 2)], OUTLINE, 3))
    return "".join(items)


def arm(shoulder, elbow, hand, n, back, gloved=True):
    look = BODY
    skin = shade(look["skin"], 0.18) if back else look["skin"]
    sleeve = shade(look["top"], 0.2) if back else look["top"]
    mid = (shoulder[0] + (elbow[0] - shoulder[0]) * 0.55, shoulder[1] + (elbow[1] - shoulder[1]) * 0.55)
    items = [limb([shoulder, elbow, hand], 21, skin, OL), limb([shoulder, mid], 29, sleeve, OL),
             line([(mid[0] - 1, mid[1]), mid], look["top_trim"], 8)]
    if gloved:
        items.append(glove(hand, elbow, n, back))
    else:
        items.append(circle(hand[0], hand[1], 12, skin, OL))
    return "".join(items)


def apron(hip):
    a = BODY["apron"]
    items = [path("M-22 -84 L26 -84 Q36 -30 36 34 L-26 34 Q-30 -30 -22 -84 Z", a, 4.5),
             path("M-24 -8 L34 -8", "none", 0, f' stroke="{shade(a, 0.12)}" stroke-width="4" stroke-linecap="round"'),
             rect(-10, 0, 30, 20, shade(a, 0.06), 5, 3.5),
             heart(6, -46, 15, "#E8503A", 3), line([(-20, -84), (-4, -108)], a, 5)]
    return group(items, f"translate({fmt(hip[0])} {fmt(hip[1])})")


def striped(n):
    o = OUTFITS[n]
    if not o["stripes"]:
        return ""
    d = "M10 2 C30 -4 52 -6 68 2 C75 12 74 30 63 40 C50 52 26 54 13 45 C6 33 5 16 10 2 Z"
    items = [line([(12, 12), (71, 11)], o["stripes"], 7), line([(10, 25), (73, 24)], o["stripes"], 7),
             line([(12, 38), (66, 37)], o["stripes"], 7), path(d, "none", 4.5)]
    return "".join(items)


def face(pose, n, mask="on"):
    """Head with a dark ponytail and a coral hair band. mask: on, off, or held (in the hands)."""
    look = look_for(n) if n else BODY
    skin, hair = BODY["skin"], BODY["hair"]
    items = [path("M-46 -30 C-84 -34 -104 -4 -100 34 C-98 60 -84 82 -70 92 C-76 64 -72 30 -52 8 Z",
                  hair, OL),
             circle(0, 0, 62, skin, OL),
             path("M-62 16 C-70 -42 -30 -72 12 -68 C46 -64 66 -40 64 -14 C50 -30 30 -36 16 -28 "
                  "C10 -40 -4 -42 -14 -30 C-22 -14 -30 4 -36 16 C-46 24 -56 24 -62 16 Z", hair, OL),
             path("M-40 -62 Q0 -80 40 -58", "none", 0,
                  f' stroke="{OUTLINE}" stroke-width="19" stroke-linecap="round"'),
             path("M-40 -62 Q0 -80 40 -58", "none", 0,
                  f' stroke="{BODY["band"]}" stroke-width="10" stroke-linecap="round"'),
             circle(-54, -22, 9, BODY["band"], 3.5),
             ellipse(-8, 8, 11, 15, skin, 4.5),
             path("M-10 2 Q-4 8 -10 14", "none", 0, f' stroke="{shade(skin, 0.3)}" stroke-width="3" stroke-linecap="round"'),
             path("M0 -52 Q20 -60 40 -50", "none", 0,
                  ' stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="5" stroke-linecap="round"')]
    items.append(eye(pose, BODY))
    if pose["eyes"] == "open":  # lashes
        items.append(path("M37 -11 L44 -15", "none", 0, f' stroke="#2A1812" stroke-width="3.5" stroke-linecap="round"'))
    if mask == "on":
        items.append(mask_on(look) + striped(n))
    else:
        items.append(path("M60 -4 Q72 6 62 14", skin, 4))
        items.append(path("M42 28 Q52 34 60 26", "none", 0,
                          f' stroke="{OUTLINE}" stroke-width="4.5" stroke-linecap="round"'))
        items.append(ellipse(30, 18, 10, 6, "#F06A6A", 0, ' fill-opacity="0.45"'))
        if mask == "down":
            items.append(mask_down(look))
    x, y = pose["head"]
    return group(items, f"translate({fmt(x)} {fmt(y)}) rotate({fmt(pose['tilt'])})")


def held_mask(n, cx, cy, angle=0):
    """A mask held in front of the face by its ear loops."""
    look = look_for(n)
    return group([mask_on(look), striped(n)], f"translate({fmt(cx)} {fmt(cy)}) rotate({fmt(angle)})")


def figure(p, n, front_gloved=True, back_gloved=True, mask="on", extras_mid=(), extras_top=()):
    sa = (p["sh"][0], p["sh"][1] + 12)
    hip = p["hip"]
    items = [arm(sa, p["eb"], p["hb"], n, True, back_gloved),
             leg((hip[0] - 6, hip[1]), p["kb"], p["ab"], BODY, True, p.get("foot_angle_b", 0)),
             leg((hip[0] + 6, hip[1]), p["kf"], p["af"], BODY, False, p.get("foot_angle_f", 0)),
             torso(BODY, p), apron(hip), face(p, n, mask)]
    items += list(extras_mid)
    items.append(arm(sa, p["ef"], p["hf"], n, False, front_gloved))
    items += list(extras_top)
    return "".join(items)


# ---------------------------------------------------------------------------------------------
# Poses

def hold_tray(p, bob=0):
    # The hands stay where the tray is (it does not bob); the elbows take up the motion.
    p["eb"], p["hb"] = (30, -176 + bob * 0.5), BACK_HAND
    p["ef"], p["hf"] = (38, -170 + bob * 0.5), FRONT_HAND
    return p


def deliver_frame(n, i):
    p = walk_pose(i)
    return figure(hold_tray(p, [4, -3, 4, -3][i]), n)


def idle_frame(n, i):
    p = stand_pose(3 if i else 0)
    p["eyes"] = "open"
    return figure(hold_tray(p), n)


def cloth(hand, i):
    x, y = hand
    d = (f"M{fmt(x - 30)} {fmt(y + 6)} Q{fmt(x - 10)} {fmt(y - 4)} {fmt(x + 22)} {fmt(y + 2)} "
         f"L{fmt(x + 30)} {fmt(y + 16)} Q{fmt(x)} {fmt(y + 22)} {fmt(x - 34)} {fmt(y + 18)} Z")
    items = [path(d, "#FFD54A", 4.5),
             line([(x - 18, y + 10), (x + 16, y + 8)], "#E8B422", 3)]
    # Wipe marks and a glint behind the cloth as it sweeps.
    back = -1 if i != 1 else 1
    for k in range(2):
        items.append(path(f"M{fmt(x + back * (40 + k * 14))} {fmt(y + 6 + k * 6)} q{fmt(back * 8)} -4 {fmt(back * 16)} 0",
                          "none", 0, ' stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"'))
    items.append(sparkle(x + back * 52, y - 12, 8 + 3 * (i % 2), "#FFFFFF", 3))
    return "".join(items)


def clean_frame(n, i):
    p = stand_pose()
    p.update(hip=(-4, -132), sh=(14, -232), head=(30, -290), tilt=14, eyes="down")
    p["kf"], p["af"] = (12, -70), (14, -14)
    p["kb"], p["ab"] = (-14, -70), (-18, -14)
    hand = [(104, -146), (132, -150), (116, -144)][i]
    p["ef"], p["hf"] = (56, -186), hand
    p["eb"], p["hb"] = (-22, -190), (-26, -150)  # the other hand on her hip
    body = figure(p, n, extras_top=[cloth(hand, i)])
    # Drawn facing right, then turned to face left.
    return group([body], "scale(-1 1)")


def switch_frame(frm, to, i):
    """The glove and mask change from outfit frm to outfit to, in five steps."""
    p = stand_pose()
    p["eyes"] = "open"
    if i == 0:  # peeling the old glove off the far hand
        p["eb"], p["hb"] = (28, -180), (58, -170)
        p["ef"], p["hf"] = (30, -176), (76, -160)
        return figure(p, frm, extras_top=[line([(60, -168), (74, -162)], OUTFITS[frm]["glove"], 8)])
    if i == 1:  # bare hands lifting the old mask off by its loops
        p["eb"], p["hb"] = (-12, -226), (8, -292)
        p["ef"], p["hf"] = (44, -222), (62, -278)
        p["tilt"] = -4
        return figure(p, frm, False, False, mask="off",
                      extras_mid=[held_mask(frm, 20, -296, -10)])
    if i == 2:  # old ones gone: sanitising the bare hands
        p["eb"], p["hb"] = (24, -196), (56, -176)
        p["ef"], p["hf"] = (22, -190), (52, -170)
        p["eyes"] = "happy"
        fx = [sparkle(40, -214, 12, "#FFFFFF", 3), sparkle(84, -196, 9, "#D8F1FA", 3),
              sparkle(30, -150, 8, "#FFFFFF", 3)]
        return figure(p, to, False, False, mask="off", extras_top=fx)
    if i == 3:  # the new mask on
        p["eb"], p["hb"] = (-12, -226), (-2, -288)
        p["ef"], p["hf"] = (40, -224), (66, -262)
        return figure(p, to, False, False, mask="on")
    # the new gloves on, a tug at the cuff and a sparkle
    p["eb"], p["hb"] = (28, -180), (60, -176)
    p["ef"], p["hf"] = (30, -174), (74, -162)
    return figure(p, to, extras_top=[sparkle(96, -206, 14), sparkle(-40, -330, 9)])


# ---------------------------------------------------------------------------------------------
# Props

def tray_svg():
    w, h = 180, 64
    cx, cy = 90, 40   # centre of the top face
    body = [ellipse(cx, cy + 9, 76, 15, shade("#B8C4C6", 0.25), 4.5),
            ellipse(cx, cy, 76, 15, "#C9D2D0", 4.5),
            ellipse(cx, cy + 1, 64, 10, "#E4EAEA", 0),
            path(f"M{cx - 52} {cy - 4} Q{cx - 20} {cy - 12} {cx + 20} {cy - 10}", "none", 0,
                 ' stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="4" stroke-linecap="round"')]
    return document(w, h, "".join(body),
                    f"her tray; a dish's centre sits at ({cx}, {cy + TRAY_TOP_Y - DISH_Y}), the pivot"
                    .replace(f"{cy + TRAY_TOP_Y - DISH_Y}", f"{cy - (TRAY_TOP_Y - DISH_Y)}")), (cx / w, (h - (cy - (TRAY_TOP_Y - DISH_Y))) / h)


def ready_sign_svg():
    w, h = 150, 170
    cx = 75
    bub = ("M20 16 Q20 4 34 4 L116 4 Q130 4 130 16 L130 112 Q130 124 116 124 L92 124 L75 158 "
           "L58 124 L34 124 Q20 124 20 112 Z")
    gold, dark = "#FFC83A", "#D99A1E"
    bell = [path(f"M{cx} 24 Q{cx + 4} 24 {cx + 4} 30 L{cx - 4} 30 Q{cx - 4} 24 {cx} 24 Z", gold, 4),
            path(f"M{cx - 30} 94 Q{cx - 24} 84 {cx - 24} 64 Q{cx - 24} 32 {cx} 30 Q{cx + 24} 32 {cx + 24} 64 "
                 f"Q{cx + 24} 84 {cx + 30} 94 Z", gold, 4.5),
            rect(cx - 36, 92, 72, 10, dark, 5, 4.5),
            circle(cx, 108, 8, dark, 4),
            path(f"M{cx - 12} 44 Q{cx - 16} 60 {cx - 14} 78", "none", 0,
                 ' stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="6" stroke-linecap="round"'),
            path("M36 46 Q30 60 36 74", "none", 0, f' stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"'),
            path("M114 46 Q120 60 114 74", "none", 0, f' stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"'),
            sparkle(110, 26, 9, "#FFD85A", 3)]
    body = path(bub, "#FFFFFF", 5) + "".join(bell)
    return document(w, h, body, "the ready sign: a bell in a speech bubble; pivot at the tail's tip"), (cx / w, (h - 158) / h)


# ---------------------------------------------------------------------------------------------
# Output

STATES = [  # name, frames, frame order, frames a second, looping
    ("deliver", 4, [0, 1, 2, 3], 16, True, deliver_frame),
    ("idle", 2, [0, 1], 3, True, idle_frame),
    ("clean", 3, [0, 1, 2, 1], 8, True, clean_frame),
]


def main():
    pivot = (FEET_X / FRAME_W, (FRAME_H - FEET_Y) / FRAME_H)

    def frame(rel, body, comment):
        svg = document(FRAME_W, FRAME_H, group([body], f"translate({FEET_X} {FEET_Y})"), comment)
        write(ASSETS, f"{BASE}/{rel}.svg", svg)
        write_sprite(ASSETS, f"{BASE}/{rel}.sprite", f"{BASE}/{rel}.svg", pivot)
        return f"{BASE}/{rel}.sprite"

    states = []
    for n in (1, 2):
        suffix = "" if n == 1 else "2"
        for name, count, order, rate, loop, draw in STATES:
            files = [frame(f"{name}{suffix}_{i}", draw(n, i),
                           f"waitress outfit {n}, {name} frame {i}; feet at ({FEET_X}, {FEET_Y})")
                     for i in range(count)]
            states.append({"Name": name + suffix, "Frames": [files[i] for i in order], "FrameRate": rate})
        # The frames of a change that ends in this outfit (kept for a later two-way switch).
        other = 3 - n
        switch = [frame(f"switch_to{n}_{i}", switch_frame(other, n, i),
                        f"waitress changing from outfit {other} to {n}, frame {i}; feet at ({FEET_X}, {FEET_Y})")
                  for i in range(5)]
    # One "switch" serves both ways (it has no "2" variant): the frame with bare hands being
    # sanitised, the one both changes share; the new outfit shows from the next state on.
    states.append({"Name": "switch", "Frames": [switch[2]], "FrameRate": 1, "Loop": False})
    write(ASSETS, "animations/waitress.json", json.dumps({"States": states}, indent=2) + "\n")

    write(ASSETS, f"{BASE}/shadow.svg", shadow_svg(150))
    svg, tray_pivot = tray_svg()
    write(ASSETS, f"{BASE}/tray.svg", svg)
    write_sprite(ASSETS, f"{BASE}/tray.sprite", f"{BASE}/tray.svg", tray_pivot)
    svg, sign_pivot = ready_sign_svg()
    write(ASSETS, f"{BASE}/ready_sign.svg", svg)
    write_sprite(ASSETS, f"{BASE}/ready_sign.sprite", f"{BASE}/ready_sign.svg", sign_pivot)


if __name__ == "__main__":
    main()
