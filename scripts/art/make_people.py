#!/usr/bin/env python3
"""Draws the eatery's people: eight customer looks and the door attendant, every animation frame,
their .sprite files (pivot at the feet) and animation controllers.

Run by hand from the repository root after changing a look or a pose; the output is committed:
    python3 scripts/art/make_people.py
Writes assets/art/game/customer/<look>/, assets/art/game/scanner_boy/ and
assets/animations/customer_<look>.json, scanner_boy.json.

Every frame is composed from the same parts (legs, torso, arms, head, face, props) placed by a
pose, so the looks stay consistent across frames. Side view, facing right; pixel coordinates
with the feet at the origin and y growing downwards; 100 px per world unit.
"""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (OUTLINE, SHADOW, bubble, circle, document, ellipse, fmt, group, heart, limb,
                    line, mix, path, puff, rect, shade, smooth_closed, sparkle, tint, write,
                    write_sprite)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

# Customer frames: 320 x 480 px (3.2 x 4.8 units), feet 30 px above the bottom, centred.
FRAME_W, FRAME_H = 320, 480
FEET_X, FEET_Y = 160, 450
OL = 5.5  # outline width of the people

# Heights (px above the floor) that the furniture is drawn to match.
SEAT_TOP = 72      # chair seat a customer sits on
TABLE_TOP = 140    # table top at the seated customer's depth

# ---------------------------------------------------------------------------------------------
# Looks

LOOKS = {
    # An older woman in a plum headscarf and a long mustard tunic, pink floral cloth mask.
    "auntie": dict(
        skin="#E2A878", hair=None, top="#F4A23A", top_trim="#C9761F", top_dots="#FFF0C8",
        legs="#6A3E5E", shoes="#5A3426", sleeves="long", hands=None,
        mask="#F59AB0", mask_detail="flowers", scarf="#8E4E8C", scarf_dots="#B77AB5",
        torso=dict(back=35, front=35, belly=6, hem=60, flare=12), brow="#4A2A1C"),
    # A student with spiky black hair, yellow t-shirt, jeans, red sneakers and a green backpack,
    # light-blue pleated mask.
    "student": dict(
        skin="#F7D6B8", hair="#2E2420", top="#FFD54A", top_trim="#E8503A", legs="#3E6FB0",
        shoes="#E8503A", sleeves="short", hands=None, mask="#9ED8F2", mask_detail="pleats",
        backpack="#5FAE58", torso=dict(back=31, front=31, belly=0, hem=14, flare=2),
        brow="#2E2420"),
    # A portly uncle: bald with grey sides, thick glasses, ochre batik shirt, brown trousers,
    # green checked mask.
    "uncle": dict(
        skin="#9C6441", hair="#D2CCC2", top="#C98A2E", top_trim="#7A4A1E", legs="#5E4636",
        shoes="#2E2420", sleeves="short", hands=None, mask="#5BAA6A", mask_detail="checks",
        glasses=True, torso=dict(back=38, front=40, belly=16, hem=16, flare=4), brow="#EDE6DA"),
    # The take-away customer: a delivery rider in a green open-face helmet and jacket with
    # reflective bands, dark gloves, an insulated food box on his back, charcoal mask.
    "rider": dict(
        skin="#C98B5E", hair=None, top="#2F8F5B", top_trim="#E6F2C8", legs="#3A3A44",
        shoes="#2A2226", sleeves="long", hands="#2A2226", mask="#3C3C48", mask_detail="stripe",
        helmet="#4CB050", box="#4CB050", torso=dict(back=36, front=36, belly=2, hem=18, flare=4),
        brow="#2E2420"),
    # An office worker: dark bob, light-blue blouse buttoned down the front, navy skirt and
    # trousers, white pleated mask.
    "office": dict(
        skin="#F0C29A", hair="#3A2A24", hairstyle="bob", top="#8CC8E8", top_trim="#4F8FB8",
        top_pattern="placket", legs="#2F3A5A", shoes="#1E1A1A", sleeves="long", hands=None,
        mask="#FFFFFF", mask_detail="pleats", torso=dict(back=30, front=31, belly=0, hem=40, flare=10),
        brow="#3A2A24"),
    # A grandfather in a black cap, white hair at the sides, round glasses, a white collarless
    # shirt, a green checked sarong, blue mask.
    "grandpa": dict(
        skin="#B07850", hair="#F2F0EA", hairstyle="cap", cap="#2A2226", top="#F4F0E6", top_trim="#B8AE9C",
        top_pattern="placket", legs="#4E6B55", shoes="#5A3426", sleeves="long", hands=None,
        mask="#6FA8DC", mask_detail="pleats", glasses=True,
        torso=dict(back=34, front=36, belly=8, hem=52, flare=10), brow="#EDE6DA"),
    # A girl with an auburn ponytail, a pink hoodie, grey leggings, white sneakers and a lilac
    # dotted mask.
    "girl": dict(
        skin="#E8B48E", hair="#8A3E22", hairstyle="ponytail", top="#F27BA6", top_trim="#C94F7C",
        top_pattern="hood", legs="#5A5A66", shoes="#FFFFFF", sleeves="long", hands=None,
        mask="#B69CE0", mask_detail="dots", torso=dict(back=30, front=30, belly=0, hem=16, flare=3),
        brow="#5A2A18"),
    # A second take-away customer: a builder in a yellow hard hat, an orange safety vest with
    # reflective bands over a grey shirt, work boots, navy mask.
    "builder": dict(
        skin="#A86C48", hair=None, hairstyle="hardhat", hat="#F4C430", top="#8A9096", top_trim="#5E646A",
        top_pattern="vest", vest="#F27A1A", legs="#3C4A5E", shoes="#5A3A22", sleeves="short", hands=None,
        mask="#2F4F6F", mask_detail="plain", torso=dict(back=38, front=38, belly=8, hem=16, flare=4),
        brow="#2E2420"),
}


# ---------------------------------------------------------------------------------------------
# Poses: joint positions, feet at the origin. Keys: hip, sh (shoulder), head, tilt (degrees),
# kb/ab and kf/af (knee and ankle of the back and front leg), eb/hb and ef/hf (elbow and hand of
# the back and front arm), plus the face and props.

def stand_pose(lift=0.0):
    return dict(hip=(0, -135), sh=(2, -240 - lift), head=(8, -302 - lift * 1.2), tilt=0,
                kb=(-7, -72), ab=(-8, -14), kf=(6, -72), af=(6, -14),
                eb=(-4, -180 - lift), hb=(-1, -132 - lift * 0.6),
                ef=(8, -180 - lift), hf=(14, -132 - lift * 0.6),
                eyes="open", mouth="mask")


def walk_pose(phase):
    """phase 0..3: contact (front leg ahead), passing, contact (back leg ahead), passing."""
    p = stand_pose()
    bob = [4, -3, 4, -3][phase]
    p.update(hip=(2, -135 + bob), sh=(7, -240 + bob), head=(14, -302 + bob), tilt=2)
    ahead, behind = ((20, -76 + bob), (36, -14)), ((-12, -72 + bob), (-30, -20))
    under, lifted = ((4, -76 + bob), (1, -14)), ((16, -82 + bob), (-4, -36))
    if phase == 0:
        (p["kf"], p["af"]), (p["kb"], p["ab"]) = ahead, behind
    elif phase == 1:
        (p["kf"], p["af"]), (p["kb"], p["ab"]) = under, lifted
    elif phase == 2:
        (p["kb"], p["ab"]), (p["kf"], p["af"]) = ahead, behind
    else:
        (p["kb"], p["ab"]), (p["kf"], p["af"]) = under, lifted
    fwd = ((16, -184 + bob), (30, -142 + bob))
    back = ((-10, -182 + bob), (-22, -138 + bob))
    side = ((4, -184 + bob), (8, -136 + bob))
    arms = {0: (back, fwd), 1: (side, side), 2: (fwd, back), 3: (side, side)}[phase]
    (p["ef"], p["hf"]), (p["eb"], p["hb"]) = arms
    p["foot_angle_b"] = -22 if phase == 0 else (-10 if phase == 1 else 0)
    p["foot_angle_f"] = -22 if phase == 2 else (-10 if phase == 3 else 0)
    return p


def take_pose(phase):
    p = walk_pose(phase)
    bob = [4, -3, 4, -3][phase]
    p["ef"], p["hf"] = (14, -186 + bob), (26, -150 + bob)
    p["bag"] = [-7, 3, 7, -3][phase]
    return p


def wash_pose(i):
    p = stand_pose()
    p.update(sh=(5, -240), head=(12, -300), tilt=8, eyes="down")
    hands = [((46, -184), (58, -168)), ((58, -178), (46, -172)), ((52, -188), (52, -162))][i]
    p["eb"], p["hb"] = (24, -196), hands[0]
    p["ef"], p["hf"] = (22, -190), hands[1]
    p["suds"] = i
    return p


def sit_pose(lift=0.0):
    hip_y = -SEAT_TOP - 18
    return dict(hip=(-2, hip_y), sh=(3, hip_y - 106 - lift), head=(11, hip_y - 168 - lift * 1.2),
                tilt=0, kb=(56, hip_y + 2), ab=(58, -14), kf=(62, hip_y), af=(66, -14),
                eb=(30, -TABLE_TOP - 14 - lift * 0.5), hb=(80, -TABLE_TOP - 12),
                ef=(34, -TABLE_TOP - 8 - lift * 0.5), hf=(86, -TABLE_TOP - 4),
                eyes="open", mouth="mask", seated=True)


def eat_pose(i):
    p = sit_pose()
    p.update(mouth=["chew", "open", "spoon"][i], eyes=["happy", "open", "open"][i])
    # The spoon goes from the plate to the mouth; the hand stays in front of the chin, never over
    # the face.
    p["ef"], p["hf"] = [((36, -150), (90, -146)), ((46, -160), (90, -182)), ((48, -170), (92, -204))][i]
    p["spoon"] = [dict(angle=35, food=False), dict(angle=-128, food=True), dict(angle=-142, food=True)][i]
    p["tilt"] = [2, -2, -6][i]
    return p


def happy_pose(i):
    p = sit_pose(lift=4 if i else 0)
    p.update(mouth="smile", eyes="happy", blush=True, tilt=[-5, 4][i])
    # The far arm waves above the head, so the smile stays in view.
    p["eb"], p["hb"] = [((-20, -250), (-14, -338)), ((4, -262), (30, -344))][i]
    p["hearts"] = i
    return p


def angry_pose(i):
    p = sit_pose()
    p.update(eyes="angry", mouth="mask", red=True, tilt=[4, 6, 3][i], steam=i)
    p["ef"], p["hf"] = [((36, -182), (62, -214)), ((36, -150), (86, -142)), ((34, -186), (58, -222))][i]
    p["fist"] = True
    return p


# ---------------------------------------------------------------------------------------------
# Parts

def leg(hip, knee, ankle, look, back, foot_angle=0):
    trousers = shade(look["legs"], 0.22) if back else look["legs"]
    shoe = shade(look["shoes"], 0.22) if back else look["shoes"]
    items = [limb([hip, knee, ankle], 30, trousers, OL)]
    sole = "#FFFFFF" if look["shoes"] == "#E8503A" else shade(look["shoes"], 0.35)
    foot = [path("M-12 -10 Q-14 4 -6 6 L28 6 Q36 6 34 -2 Q30 -12 14 -14 L-4 -16 Q-12 -16 -12 -10 Z",
                 shoe, OL), rect(-12, 1, 48, 6, sole, 3, 0)]
    items.append(group(foot, f"translate({fmt(ankle[0])} {fmt(ankle[1] + 6)}) rotate({fmt(foot_angle)})"))
    return "".join(items)


def arm(shoulder, elbow, hand, look, back, fist=False):
    skin = shade(look["skin"], 0.18) if back else look["skin"]
    sleeve = shade(look["top"], 0.2) if back else look["top"]
    glove = look["hands"] and (shade(look["hands"], 0.15) if back else look["hands"])
    items = [limb([shoulder, elbow, hand], 22, skin, OL)]
    if look["sleeves"] == "long":
        cuff = (elbow[0] + (hand[0] - elbow[0]) * 0.75, elbow[1] + (hand[1] - elbow[1]) * 0.75)
        items.append(limb([shoulder, elbow, cuff], 25, sleeve, OL))
    else:
        mid = (shoulder[0] + (elbow[0] - shoulder[0]) * 0.55, shoulder[1] + (elbow[1] - shoulder[1]) * 0.55)
        items.append(limb([shoulder, mid], 30, sleeve, OL))
        items.append(line([(mid[0] - 1, mid[1]), mid], look["top_trim"], 8))
    items.append(circle(hand[0], hand[1], 14 if fist else 12.5, glove or skin, OL))
    if fist:
        items.append(line([(hand[0] + 2, hand[1] - 6), (hand[0] + 9, hand[1] - 2)], OUTLINE, 3))
    return "".join(items)


def torso_shape(look, length):
    t = look["torso"]
    b, f, belly, hem, flare = t["back"], t["front"], t["belly"], t["hem"], t["flare"]
    return [(-b - flare, hem), (-b, -length * 0.45), (-b * 0.8, -length + 6), (-6, -length - 6),
            (f * 0.7, -length - 2), (f, -length * 0.62), (f + belly, -length * 0.25),
            (f + flare, hem)]


def torso(look, pose):
    hip, sh = pose["hip"], pose["sh"]
    length = math.hypot(sh[0] - hip[0], sh[1] - hip[1])
    lean = math.degrees(math.atan2(sh[0] - hip[0], -(sh[1] - hip[1])))
    shape = torso_shape(look, length)
    items = []
    if look.get("box"):  # the insulated box rides on the back, behind the body
        bx, by = -look["torso"]["back"] - 104, -length - 30
        box = look["box"]
        items += [rect(bx, by, 110, 118, box, 14, OL),
                  rect(bx, by, 110, 26, shade(box, 0.18), 12, OL),
                  rect(bx + 8, by + 40, 94, 10, "#FFFFFF", 5, 0, ' fill-opacity="0.85"'),
                  path(f"M{fmt(bx + 38)} {fmt(by + 66)} L{fmt(bx + 55)} {fmt(by + 84)} L{fmt(bx + 72)} {fmt(by + 66)}",
                       "none", 0, f' stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"'),
                  line([(bx + 14, by + 10), (bx + 40, by + 10)], tint(box, 0.5), 5, 0.8)]
    if look.get("backpack"):
        bp = look["backpack"]
        bx = -look["torso"]["back"] - 30
        items += [rect(bx, -length + 14, 44, 92, bp, 16, OL),
                  rect(bx + 6, -length + 58, 30, 36, shade(bp, 0.15), 10, OL)]
    items.append(path(smooth_closed(shape), look["top"], OL))
    top = look["top"]
    if look is LOOKS["auntie"]:
        hem = look["torso"]["hem"]
        items.append(path(f"M{fmt(-look['torso']['back'] - 10)} {fmt(hem - 12)} Q0 {fmt(hem - 4)} "
                          f"{fmt(look['torso']['front'] + 10)} {fmt(hem - 12)}", "none", 0,
                          f' stroke="{look["top_trim"]}" stroke-width="8" stroke-linecap="round"'))
        rng = random.Random(7)
        for _ in range(9):
            x, y = rng.uniform(-26, 26), rng.uniform(-length * 0.55, hem - 22)
            items.append(circle(x, y, 4, look["top_dots"], 0))
    elif look is LOOKS["student"]:
        items.append(circle(16, -length * 0.58, 11, look["top_trim"], 3.5))
        items.append(circle(16, -length * 0.58, 4.5, "#FFF4DE", 0))
        items.append(line([(-18, -length + 4), (-8, -length * 0.35)], shade(look["backpack"], 0.1), 8))
    elif look is LOOKS["uncle"]:
        rng = random.Random(3)
        for _ in range(10):
            x, y = rng.uniform(-28, 34), rng.uniform(-length * 0.85, 4)
            items.append(circle(x, y, 7, "none", 0, f' stroke="{look["top_trim"]}" stroke-width="3"'))
            items.append(circle(x, y, 2.2, look["top_trim"], 0))
        items.append(path(f"M-4 {fmt(-length - 4)} L10 {fmt(-length + 14)} L22 {fmt(-length - 2)}", "none", 0,
                          f' stroke="{OUTLINE}" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round"'))
    elif look is LOOKS["rider"]:
        for y in (-length * 0.55, -length * 0.3):
            items.append(line([(-look["torso"]["back"] + 4, y), (look["torso"]["front"] - 2, y)],
                              look["top_trim"], 8))
        items.append(line([(-22, -length + 2), (-14, -length * 0.1)], "#1E2226", 9))
        items.append(line([(6, -length - 4), (10, -length * 0.05)], shade(top, 0.3), 3))
    pattern = look.get("top_pattern")
    if pattern == "placket":  # a buttoned front
        items.append(line([(look["torso"]["front"] * 0.55, -length + 2), (look["torso"]["front"] * 0.7, 4)],
                          look["top_trim"], 4))
        for k in range(4):
            t = 0.15 + k * 0.22
            items.append(circle(look["torso"]["front"] * (0.55 + 0.15 * t) + 6, -length + 8 + t * (length - 4), 4,
                                "#FFFFFF", 2.5))
    elif pattern == "hood":  # the hood lying on the back and a front pocket
        items.append(path(f"M{fmt(-look['torso']['back'] - 6)} {fmt(-length + 2)} "
                          f"Q{fmt(-look['torso']['back'] - 16)} {fmt(-length + 40)} {fmt(-8)} {fmt(-length + 30)} "
                          f"Q{fmt(8)} {fmt(-length + 10)} {fmt(-6)} {fmt(-length - 6)} Z", shade(top, 0.12), OL))
        items.append(rect(-8, -length * 0.42, 38, 26, shade(top, 0.1), 8, 3.5))
        items.append(line([(14, -length + 2), (18, -length * 0.55)], "#FFF4DE", 4))
    elif pattern == "vest":  # a safety vest over the shirt
        vest = look["vest"]
        items.append(path(smooth_closed(torso_shape(look, length - 6)), vest, OL))
        for y in (-length * 0.5, -length * 0.22):
            items.append(line([(-look["torso"]["back"] + 2, y), (look["torso"]["front"] + 2, y)], "#E6F2C8", 9))
        items.append(line([(-6, -length - 2), (-2, 8)], shade(vest, 0.25), 3))
    # A gentle highlight down the front of the body.
    items.append(path(f"M{fmt(look['torso']['front'] * 0.55)} {fmt(-length + 10)} "
                      f"Q{fmt(look['torso']['front'] * 0.9)} {fmt(-length * 0.6)} "
                      f"{fmt(look['torso']['front'] * 0.75)} {fmt(-length * 0.3)}", "none", 0,
                      ' stroke="#FFFFFF" stroke-opacity="0.3" stroke-width="6" stroke-linecap="round"'))
    return group(items, f"translate({fmt(hip[0])} {fmt(hip[1])}) rotate({fmt(lean)})")


def eye(pose, look):
    e = pose["eyes"]
    dark = "#2A1812"
    brow = look["brow"]
    items = []
    if e == "happy":
        items.append(path("M23 -2 Q32 -14 41 -2", "none", 0,
                          f' stroke="{dark}" stroke-width="5.5" stroke-linecap="round"'))
    elif e == "down":
        items.append(path("M24 -4 Q32 4 40 -4", "none", 0,
                          f' stroke="{dark}" stroke-width="5" stroke-linecap="round"'))
    else:
        items.append(ellipse(32, -4, 6.5, 9, dark, 0))
        items.append(circle(34, -8, 2.6, "#FFFFFF", 0))
    if e == "angry":
        items.append(line([(18, -30), (44, -16)], brow if brow != "#EDE6DA" else "#4A2A1C", 6.5))
    elif e != "down":
        items.append(path("M22 -22 Q32 -28 42 -22", "none", 0,
                          f' stroke="{brow}" stroke-width="5" stroke-linecap="round"'))
    if look.get("glasses"):
        items.append(ellipse(33, -4, 15, 12.5, "#CFEAF2", 0, ' fill-opacity="0.35"'))
        items.append(ellipse(33, -4, 15, 12.5, "none", 0, ' stroke="#1E1410" stroke-width="5"'))
        items.append(line([(18, -6), (-6, -2)], "#1E1410", 4.5))
    return "".join(items)


def mask_on(look):
    m = look["mask"]
    d = ("M10 2 C30 -4 52 -6 68 2 C75 12 74 30 63 40 C50 52 26 54 13 45 C6 33 5 16 10 2 Z")
    items = [line([(12, 8), (-8, 2)], shade(m, 0.25), 3.5), line([(14, 40), (-6, 14)], shade(m, 0.25), 3.5),
             path(d, m, 4.5)]
    kind = look["mask_detail"]
    if kind == "pleats":
        for y in (14, 24, 34):
            items.append(path(f"M16 {y} Q40 {y - 3} 68 {y + 1}", "none", 0,
                              f' stroke="{shade(m, 0.25)}" stroke-width="3" stroke-linecap="round"'))
    elif kind == "flowers":
        for cx, cy in ((30, 14), (52, 30), (24, 36), (58, 10)):
            for a in range(5):
                ang = math.radians(a * 72)
                items.append(circle(cx + 4 * math.cos(ang), cy + 4 * math.sin(ang), 2.6, "#FFFFFF", 0))
            items.append(circle(cx, cy, 2, "#F4C457", 0))
    elif kind == "checks":
        for x in (24, 38, 52, 66):
            items.append(line([(x, 0), (x - 4, 48)], shade(m, 0.28), 3))
        for y in (14, 28, 40):
            items.append(line([(10, y), (70, y - 2)], shade(m, 0.28), 3))
        items.append(path(d, "none", 4.5))
    elif kind == "dots":
        for cx, cy in ((24, 14), (42, 10), (58, 20), (30, 32), (50, 38), (64, 34)):
            items.append(circle(cx, cy, 3.2, "#FFFFFF", 0))
    elif kind == "stripe":
        items.append(path("M22 4 L34 26 L22 46", "none", 0,
                          ' stroke="#E8503A" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"'))
    items.append(path("M20 6 Q40 2 60 4", "none", 0,
                      ' stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="4" stroke-linecap="round"'))
    return "".join(items)


def mask_down(look):
    m = look["mask"]
    return path("M8 46 C24 60 50 60 62 48 L62 58 C50 72 22 72 6 58 Z", m, 4.5)


def mouth(pose):
    kind = pose["mouth"]
    if kind == "smile":
        return path("M38 24 Q52 24 62 20 Q60 40 46 40 Q38 38 38 24 Z", "#B23A3A", 4) + \
            ellipse(48, 34, 6, 3.5, "#F07A7A", 0)
    if kind == "open":
        return ellipse(52, 30, 7, 9, "#8E2A2A", 4)
    if kind == "spoon":
        return path("M44 30 Q52 26 60 30", "none", 0, f' stroke="{OUTLINE}" stroke-width="4.5" stroke-linecap="round"')
    if kind == "chew":
        return path("M42 30 Q47 26 51 30 Q55 34 59 29", "none", 0,
                    f' stroke="{OUTLINE}" stroke-width="4.5" stroke-linecap="round"')
    return ""


def head(look, pose):
    skin = look["skin"]
    if pose.get("red"):
        skin = mix(skin, "#E0462E", 0.5)
    items = []
    masked = pose["mouth"] == "mask"
    if look.get("scarf"):
        sc = look["scarf"]
        items.append(path("M-6 -74 C48 -78 80 -36 74 6 C70 40 58 62 40 74 C70 96 74 118 60 132 "
                          "C10 138 -50 132 -74 110 C-84 60 -80 -40 -6 -74 Z", sc, OL))
        rng = random.Random(11)
        for _ in range(10):
            items.append(circle(rng.uniform(-60, 20), rng.uniform(-50, 110), 4.5, look["scarf_dots"], 0))
        items.append(path("M8 -46 C40 -54 66 -30 65 2 C64 30 52 50 28 56 C12 50 2 22 4 -8 C4 -28 5 -40 8 -46 Z",
                          skin, 4.5))
        items.append(path("M-2 -40 Q34 -62 70 -28", "none", 0,
                          f' stroke="{OUTLINE}" stroke-width="{fmt(16 + 2 * 4.5)}" stroke-linecap="round"'))
        items.append(path("M-2 -40 Q34 -62 70 -28", "none", 0,
                          f' stroke="{sc}" stroke-width="16" stroke-linecap="round"'))
        items.append(circle(20, 62, 6, "#F4C457", 3))
    else:
        if look.get("hair") and look is LOOKS["student"]:
            spikes = [(-58, 24), (-70, -6), (-62, -34), (-70, -56), (-44, -62), (-40, -86), (-14, -72),
                      (0, -94), (14, -72), (36, -86), (40, -62), (62, -62), (56, -40), (30, -40), (-4, -30),
                      (-24, 0), (-30, 28)]
            items.append(path("M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in spikes) + " Z", look["hair"], OL))
        style = look.get("hairstyle")
        if style == "bob":  # falls behind the head to the jaw
            items.append(path("M-40 -58 C-90 -40 -92 40 -64 72 C-44 80 -22 74 -12 64 L-12 -40 Z", look["hair"], OL))
        elif style == "ponytail":  # tied at the back of the head
            items.append(path("M-52 -36 C-104 -40 -112 34 -88 78 C-82 52 -72 22 -48 2 Z", look["hair"], OL))
        items.append(circle(0, 0, 62, skin, OL))
        if style in ("bob", "ponytail"):
            items.append(path("M-60 10 C-66 -40 -30 -70 10 -66 C40 -64 62 -46 64 -26 C44 -38 22 -40 6 -32 "
                              "C-8 -26 -18 -12 -20 8 C-24 20 -40 30 -60 10 Z", look["hair"], OL))
            items.append(path("M-10 -56 Q10 -64 30 -56", "none", 0,
                              ' stroke="#FFFFFF" stroke-opacity="0.3" stroke-width="5" stroke-linecap="round"'))
            if style == "ponytail":
                items.append(circle(-56, -26, 9, look["top"], 4))
        elif style == "cap":  # white hair at the side under a black cap
            items.append(path("M-62 16 C-66 -8 -58 -28 -44 -36 C-36 -20 -30 -4 -20 6 C-22 24 -40 34 -62 16 Z",
                              look["hair"], 4.5))
            items.append(path("M-50 -40 L-46 -92 Q0 -100 44 -92 L48 -44 Q0 -56 -50 -40 Z", look["cap"], OL))
            items.append(path("M-40 -84 Q0 -90 38 -84", "none", 0,
                              ' stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="5" stroke-linecap="round"'))
        elif style == "hardhat":  # a dome with a brim and a ridge
            hat = look["hat"]
            items.append(path("M-66 -22 C-68 -80 -20 -100 14 -96 C56 -92 74 -60 72 -24 Z", hat, OL))
            items.append(line([(-74, -22), (86, -22)], OUTLINE, 16))
            items.append(line([(-72, -22), (84, -22)], shade(hat, 0.12), 8))
            items.append(path("M-20 -94 Q6 -60 4 -26", "none", 0, f' stroke="{shade(hat, 0.2)}" stroke-width="8"'))
            items.append(path("M-40 -70 Q-20 -88 8 -88", "none", 0,
                              ' stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="6" stroke-linecap="round"'))
        if look is LOOKS["student"]:
            items.append(path("M-60 10 C-66 -40 -30 -70 10 -66 C40 -64 60 -46 62 -30 C44 -40 20 -42 4 -34 "
                              "C-8 -28 -18 -14 -20 8 C-24 20 -40 30 -60 10 Z", look["hair"], OL))
            items.append(path("M-10 -56 Q10 -64 30 -56", "none", 0,
                              ' stroke="#FFFFFF" stroke-opacity="0.3" stroke-width="5" stroke-linecap="round"'))
        elif look is LOOKS["uncle"]:
            items.append(path("M-62 16 C-66 -8 -58 -28 -44 -36 C-36 -20 -30 -4 -20 6 C-22 24 -40 34 -62 16 Z",
                              look["hair"], 4.5))
            items.append(path("M-20 -50 Q0 -58 18 -52", "none", 0,
                              ' stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="7" stroke-linecap="round"'))
        if not look.get("helmet") and look.get("hairstyle") != "bob":
            items.append(ellipse(-8, 6, 11, 15, skin, 4.5))
            items.append(path("M-10 0 Q-4 6 -10 12", "none", 0,
                              f' stroke="{shade(skin, 0.3)}" stroke-width="3" stroke-linecap="round"'))
        elif look.get("helmet"):
            h = look["helmet"]
            items.append(path("M-64 30 C-80 -40 -30 -88 22 -82 C58 -78 78 -46 74 -14 C56 -20 36 -22 20 -18 "
                              "C8 -6 6 16 10 38 C-12 46 -42 44 -64 30 Z", h, OL))
            items.append(path("M-54 -36 Q-10 -80 40 -66", "none", 0,
                              ' stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"'))
            items.append(path("M20 -18 C36 -24 58 -22 74 -14 L78 -34 C62 -46 38 -46 22 -38 Z", "#2E3A44", 4.5))
            items.append(path("M30 -36 Q48 -42 66 -34", "none", 0,
                              ' stroke="#9FC3D6" stroke-opacity="0.8" stroke-width="4" stroke-linecap="round"'))
            items.append(line([(12, 38), (30, 54)], "#1E2226", 4))
    if pose.get("blush") or pose.get("red"):
        items.append(ellipse(28, 18, 11, 6.5, "#F06A6A", 0, ' fill-opacity="0.55"'))
    if not masked:
        items.append(path("M60 -4 Q72 6 62 14", skin, 4))
    items.append(eye(pose, look))
    if masked:
        items.append(mask_on(look))
    else:
        items.append(mouth(pose))
        items.append(mask_down(look))
    if pose.get("red"):
        items.append(anger_mark(-30, -58))
    x, y = pose["head"]
    return group(items, f"translate({fmt(x)} {fmt(y)}) rotate({fmt(pose['tilt'])})")


def anger_mark(x, y):
    d = []
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        cx, cy = x + 9 * math.cos(r), y + 9 * math.sin(r)
        d.append(path(f"M{fmt(cx - 6 * math.sin(r))} {fmt(cy + 6 * math.cos(r))} "
                      f"Q{fmt(x + 3 * math.cos(r))} {fmt(y + 3 * math.sin(r))} "
                      f"{fmt(cx + 6 * math.sin(r))} {fmt(cy - 6 * math.cos(r))}", "none", 0,
                      ' stroke="#E2322A" stroke-width="5.5" stroke-linecap="round"'))
    return "".join(d)


def take_bag(hand, angle):
    items = [path("M-8 0 Q-12 -14 0 -14 Q12 -14 8 0", "none", 0,
                  f' stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"'),
             path("M-26 10 Q-6 2 0 2 Q6 2 26 10 L30 72 Q30 82 20 82 L-20 82 Q-30 82 -30 72 Z", "#FFF4DE", OL),
             rect(-20, 28, 40, 30, "#E9D2A8", 6, 3.5),
             heart(0, 44, 13, "#E8503A", 3),
             path("M-22 18 Q0 12 22 18", "none", 0, ' stroke="#D8C5A0" stroke-width="4" stroke-linecap="round"')]
    return group(items, f"translate({fmt(hand[0])} {fmt(hand[1])}) rotate({fmt(angle)})")


def spoon(hand, angle, food):
    items = [line([(0, 0), (34, 0)], "#4A2A1C", 9), line([(0, 0), (34, 0)], "#C9D2D0", 5),
             ellipse(40, 0, 10, 7, "#C9D2D0", 3.5)]
    if food:
        items.append(ellipse(40, -4, 8, 5, "#FFFBF0", 2.5))
    return group(items, f"translate({fmt(hand[0])} {fmt(hand[1])}) rotate({fmt(angle)})")


def suds(i, hx, hy):
    rng = random.Random(20 + i)
    items = []
    for _ in range(9):
        items.append(bubble(hx + rng.uniform(-24, 24), hy + rng.uniform(-18, 18), rng.uniform(6, 11)))
    for k in range(3):  # bubbles floating up, higher each frame
        items.append(bubble(hx - 10 + k * 16 + rng.uniform(-4, 4), hy - 40 - ((i * 14 + k * 20) % 46),
                            rng.uniform(4, 7)))
    items.append(path(f"M{fmt(hx + 4)} {fmt(hy + 24)} Q{fmt(hx)} {fmt(hy + 36)} {fmt(hx + 4)} {fmt(hy + 40)} "
                      f"Q{fmt(hx + 8)} {fmt(hy + 36)} {fmt(hx + 4)} {fmt(hy + 24)} Z", "#6FC6E8", 2.5))
    return "".join(items)


def hearts(i):
    if i == 0:
        return (heart(64, -372, 30) + heart(-44, -350, 20, "#F48AA0") + sparkle(96, -316, 12)
                + sparkle(-70, -300, 9))
    return (heart(74, -392, 24, "#F48AA0") + heart(-38, -372, 28) + sparkle(104, -340, 9)
            + sparkle(-76, -318, 12) + sparkle(20, -410, 8))


def steam(i):
    sizes = [(16, 11), (20, 15), (13, 19)][i]
    lift = [0, 8, 14][i]
    return (puff(-52, -356 - lift, sizes[0]) + puff(88, -362 - lift // 2, sizes[1])
            + puff(-64, -392 - lift, sizes[0] * 0.55))


def person(look, pose):
    """All parts of one frame, back to front."""
    sa = (pose["sh"][0], pose["sh"][1] + 12)
    items = [arm(sa, pose["eb"], pose["hb"], look, True)]
    hip = pose["hip"]
    items.append(leg((hip[0] - 6, hip[1]), pose["kb"], pose["ab"], look, True, pose.get("foot_angle_b", 0)))
    items.append(leg((hip[0] + 6, hip[1]), pose["kf"], pose["af"], look, False, pose.get("foot_angle_f", 0)))
    items.append(torso(look, pose))
    items.append(head(look, pose))
    if "bag" in pose:
        items.append(take_bag(pose["hf"], pose["bag"]))
    if "spoon" in pose:
        items.append(spoon(pose["hf"], pose["spoon"]["angle"], pose["spoon"]["food"]))
    items.append(arm(sa, pose["ef"], pose["hf"], look, False, pose.get("fist", False)))
    if "suds" in pose:
        hx = (pose["hb"][0] + pose["hf"][0]) / 2
        hy = (pose["hb"][1] + pose["hf"][1]) / 2
        items.append(suds(pose["suds"], hx, hy))
    if "hearts" in pose:
        items.append(hearts(pose["hearts"]))
    if "steam" in pose:
        items.append(steam(pose["steam"]))
    return group(items, f"translate({FEET_X} {FEET_Y})")


# ---------------------------------------------------------------------------------------------
# The attendant at the door

SCANNER_BOY = dict(
    skin="#EDBE94", hair="#5A3426", top="#BFE3F2", top_trim="#2BA394", legs="#34404A",
    shoes="#2E2420", sleeves="short", hands=None, mask="#FFFFFF", mask_detail="pleats",
    torso=dict(back=31, front=31, belly=0, hem=16, flare=2), brow="#5A3426", apron="#2BA394")

BOY_W, BOY_H = 420, 480
BOY_FEET_X = 150


def scanner(hand, angle, glow):
    items = [rect(-10, -12, 52, 24, "#F6F6F0", 10, 4.5), rect(-4, 8, 18, 30, "#F6F6F0", 6, 4.5),
             rect(4, -7, 22, 12, "#1E2B2A", 4, 0),
             rect(7, -4, 12, 6, "#7BE08E" if glow == 2 else "#3A6E58", 3, 0),
             circle(44, 0, 5, "#F57A5E", 3)]
    if glow:
        beam = "#FF6A5A" if glow == 1 else "#7BE08E"
        # A broad cone with a bright core, so the scan reads at a glance from across the room.
        items.insert(0, path("M44 -8 L165 -50 L165 50 L44 8 Z", beam, 0, ' fill-opacity="0.3"'))
        items.insert(1, path("M44 -5 L165 -22 L165 22 L44 5 Z", beam, 0, ' fill-opacity="0.5"'))
        items.append(circle(165, 0, 16 if glow == 1 else 22, beam, 0, ' fill-opacity="0.85"'))
        items.append(circle(44, 0, 10, "#FFF3C4", 0, ' fill-opacity="0.8"'))
    return group(items, f"translate({fmt(hand[0])} {fmt(hand[1])}) rotate({fmt(angle)})")


def scanner_boy_frame(kind, i):
    look = SCANNER_BOY
    if kind == "idle":
        p = stand_pose(lift=3 if i else 0)
        p["ef"], p["hf"] = (22, -188 - (3 if i else 0)), (44, -176 - (2 if i else 0))
        hold, angle, glow = p["hf"], -20, 0
    else:
        p = stand_pose()
        p.update(sh=(4, -240), head=(6, -302), tilt=-3)
        arm_at = [((34, -226), (62, -250)), ((44, -248), (92, -268)), ((44, -248), (92, -268))][i]
        p["ef"], p["hf"] = arm_at
        hold, angle, glow = p["hf"], [-30, -6, -6][i], [0, 1, 2][i]
    sa = (p["sh"][0], p["sh"][1] + 12)
    items = [arm(sa, p["eb"], p["hb"], look, True)]
    hip = p["hip"]
    items.append(leg((hip[0] - 6, hip[1]), p["kb"], p["ab"], look, True))
    items.append(leg((hip[0] + 6, hip[1]), p["kf"], p["af"], look, False))
    items.append(torso(look, p))
    # Apron over the shirt, with the eatery's heart.
    apron = [path("M-20 -78 L30 -78 Q38 -30 36 8 L-24 8 Q-28 -30 -20 -78 Z", look["apron"], 4.5),
             heart(8, -40, 16, "#FFF4DE", 3), line([(-20, -78), (-6, -104)], look["apron"], 5)]
    items.append(group(apron, f"translate({fmt(hip[0])} {fmt(hip[1])})"))
    hx, hy = p["head"]
    # Short hair under the eatery's teal cap, its peak to the front.
    face = [circle(0, 0, 62, look["skin"], OL),
            path("M-62 14 C-70 -40 -32 -72 8 -68 C44 -66 64 -44 64 -22 C46 -32 26 -34 6 -30 "
                 "C-8 -26 -18 -10 -22 10 C-30 22 -48 28 -62 14 Z", look["hair"], OL),
            path("M-40 -70 C-10 -96 40 -90 58 -60 L60 -46 C30 -60 -10 -62 -46 -50 Z", look["apron"], OL),
            path("M40 -56 L86 -44 Q90 -40 84 -38 L50 -42 Z", shade(look["apron"], 0.2), 4),
            ellipse(-8, 6, 11, 15, look["skin"], 4.5)]
    face.append(eye({"eyes": "open"}, look))
    face.append(mask_on(look))
    items.append(group(face, f"translate({fmt(hx)} {fmt(hy)}) rotate({fmt(p['tilt'])})"))
    items.append(scanner(hold, angle, glow))
    items.append(arm(sa, p["ef"], p["hf"], look, False))
    return group(items, f"translate({BOY_FEET_X} {FEET_Y})")


# ---------------------------------------------------------------------------------------------
# Output

STATES = [  # name, poses, frame order in the controller, frames a second
    ("idle", [stand_pose(0), stand_pose(4)], [0, 1], 3),
    ("walk", [walk_pose(i) for i in range(4)], [0, 1, 2, 3], 16),
    ("take", [take_pose(i) for i in range(4)], [0, 1, 2, 3], 16),
    ("wash", [wash_pose(i) for i in range(3)], [0, 1, 2], 6),
    ("sit", [sit_pose(0), sit_pose(3)], [0, 1], 1.5),
    ("eat", [eat_pose(i) for i in range(3)], [0, 1, 2, 1], 4),
    ("happy", [happy_pose(i) for i in range(2)], [0, 1], 4),
    ("angry", [angry_pose(i) for i in range(3)], [0, 1, 2], 6),
]


def shadow_svg(width):
    w, h = width + 20, 56
    body = (ellipse(w / 2, h / 2, width / 2, 18, SHADOW, 0, ' fill-opacity="0.14"')
            + ellipse(w / 2, h / 2, width / 2 - 14, 13, SHADOW, 0, ' fill-opacity="0.2"'))
    return document(int(w), h, body, "soft floor shadow under a person; centred on the feet")


def main():
    pivot = (FEET_X / FRAME_W, (FRAME_H - FEET_Y) / FRAME_H)
    for name, look in LOOKS.items():
        base = f"art/game/customer/{name}"
        states = []
        for state, poses, order, rate in STATES:
            for i, pose in enumerate(poses):
                svg = document(FRAME_W, FRAME_H, person(look, pose),
                               f"customer {name}, {state} frame {i}; feet at ({FEET_X}, {FEET_Y})")
                write(ASSETS, f"{base}/{state}_{i}.svg", svg)
                write_sprite(ASSETS, f"{base}/{state}_{i}.sprite", f"{base}/{state}_{i}.svg", pivot)
            states.append({"Name": state, "Frames": [f"{base}/{state}_{i}.sprite" for i in order],
                           "FrameRate": rate})
        write(ASSETS, f"{base}/shadow.svg", shadow_svg(190 if name == "rider" else 150))
        write(ASSETS, f"animations/customer_{name}.json", json.dumps({"States": states}, indent=2) + "\n")

    base = "art/game/scanner_boy"
    boy_pivot = (BOY_FEET_X / BOY_W, (BOY_H - FEET_Y) / BOY_H)
    states = []
    for state, count, order, rate, loop in (("Idle", 2, [0, 1], 2, True), ("Scan", 3, [0, 1, 2], 3, False)):
        for i in range(count):
            svg = document(BOY_W, BOY_H, scanner_boy_frame(state.lower(), i),
                           f"door attendant, {state} frame {i}; feet at ({BOY_FEET_X}, {FEET_Y})")
            write(ASSETS, f"{base}/{state.lower()}_{i}.svg", svg)
            write_sprite(ASSETS, f"{base}/{state.lower()}_{i}.sprite", f"{base}/{state.lower()}_{i}.svg", boy_pivot)
        entry = {"Name": state, "Frames": [f"{base}/{state.lower()}_{i}.sprite" for i in order], "FrameRate": rate}
        if not loop:
            entry["Loop"] = False
        states.append(entry)
    write(ASSETS, f"{base}/shadow.svg", shadow_svg(150))
    write(ASSETS, "animations/scanner_boy.json", json.dumps({"States": states}, indent=2) + "\n")


if __name__ == "__main__":
    main()
