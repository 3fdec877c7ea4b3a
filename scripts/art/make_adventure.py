"""Draws the adventure sample's art: the garden, its walls, trees, crates and thorns, the heroine
(four ways, idle, walk, throw, hurt), the robots (broken and repaired), the gardener, the cog she
throws, the pickup, the particles, the HUD pieces and the touch controls. Writes assets/art/adventure/.

Run by hand from the repository root: python3 scripts/art/make_adventure.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import (OUTLINE, circle, document, ellipse, fmt, group, heart, limb, path, puff, rect,  # noqa: E402
                    shade, sparkle, tint, write, write_sprite)

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
OUT = "art/adventure"

GRASS = "#8CC46A"
GRASS_DARK = "#74AE56"
PATH = "#E8D3A2"
WATER = "#5DB7D8"
STONE = "#B9AFA3"
HEDGE = "#4E9A48"
SKIN = "#F2C9A0"
HAIR = "#5A3220"
DRESS = "#E2574C"
BOOT = "#4A3A60"
METAL = "#9DAAB6"
RUST = "#B8703E"

# World size of the garden in units (100 px each); the scene places things inside it.
W, H = 24, 16


def save(name, width, height, body, comment, pivot=None):
    write(ROOT, f"{OUT}/{name}.svg", document(width, height, body, comment))
    if pivot:
        write_sprite(ROOT, f"{OUT}/{name}.sprite", f"{OUT}/{name}.svg", pivot)


# --- The ground: grass, paths, a pond (one picture under everything) ------------------------
def ground():
    px, py = W * 100, H * 100
    items = [rect(0, 0, px, py, GRASS, 0, 0)]
    # Darker tufts in a fixed scatter, for texture without noise.
    for i in range(140):
        x = (i * 397) % px
        y = (i * 631) % py
        items.append(path(f"M{x} {y + 14} l6 -16 l6 16 l6 -12 l4 12", "none", 0,
                          f' stroke="{GRASS_DARK}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"'))
    # A cross of paths and a round square in the middle.
    items.append(rect(0, py / 2 - 90, px, 180, PATH, 0, 0))
    items.append(rect(px / 2 - 90, 0, 180, py, PATH, 0, 0))
    items.append(circle(px / 2, py / 2, 300, PATH, 0))
    for edge in (py / 2 - 90, py / 2 + 90):
        items.append(rect(0, edge - 4, px, 8, shade(PATH, 0.15), 0, 0))
    for edge in (px / 2 - 90, px / 2 + 90):
        items.append(rect(edge - 4, 0, 8, py, shade(PATH, 0.15), 0, 0))
    items.append(circle(px / 2, py / 2, 300, "none", 8, ""))
    items.append(circle(px / 2, py / 2, 292, PATH, 0))
    # Stepping stones on the square.
    for a in range(8):
        import math
        x = px / 2 + math.cos(a * math.pi / 4) * 200
        y = py / 2 + math.sin(a * math.pi / 4) * 200
        items.append(ellipse(x, y, 38, 28, STONE, 5))
    # The pond, top right quarter: water with a lighter shine and a rim of stones.
    cx, cy = px * 0.77, py * 0.25
    items.append(ellipse(cx, cy, 330, 210, shade(STONE, 0.1), 0))
    items.append(ellipse(cx, cy, 310, 190, WATER, 6))
    items.append(ellipse(cx - 60, cy - 50, 150, 50, tint(WATER, 0.35), 0))
    for k in range(3):
        items.append(ellipse(cx + 80 - k * 90, cy + 60 + k * 20, 46, 14, "none", 0,
                             f' stroke="{tint(WATER, 0.5)}" stroke-width="5"'))
    # Lily pads.
    for x, y in ((cx + 160, cy + 40), (cx - 180, cy + 70)):
        items.append(path(f"M{x} {y} l40 -8 a42 30 0 1 1 -6 -14 Z", "#5BAE4A", 4))
    # Flower beds along the lower left.
    for i in range(9):
        x, y = 220 + i * 110, py * 0.8 + (i % 2) * 40
        colour = ("#F28AB0", "#FFD85A", "#FFFFFF")[i % 3]
        items.append(circle(x, y, 14, colour, 4))
        items.append(circle(x, y, 5, "#E8A23A", 0))
    save("ground", px, py, group(items), "the garden's ground: grass, paths, the square and the pond")


# --- Walls, trees, crates, thorns ------------------------------------------------------------
def walls():
    # A hedge segment of 1 x 1 unit; the scene lays them along the border.
    body = [rect(4, 10, 92, 86, HEDGE, 22, 5)]
    for x, y, r in ((22, 30, 18), (50, 24, 20), (78, 32, 17), (30, 62, 17), (66, 60, 19)):
        body.append(circle(x, y, r, tint(HEDGE, 0.15), 0))
        body.append(circle(x - 5, y - 5, r * 0.35, tint(HEDGE, 0.35), 0))
    save("hedge", 100, 100, group(body), "one unit of the hedge around the garden")


def tree():
    body = [ellipse(80, 190, 55, 16, "#3A2016", 0, ' fill-opacity="0.25"'),
            rect(66, 120, 28, 72, "#8A5A36", 8, 5),
            circle(80, 70, 62, "#4F9E46", 5),
            circle(48, 90, 34, "#5AAE50", 5),
            circle(112, 88, 36, "#5AAE50", 5),
            circle(80, 70, 56, "#4F9E46", 0),
            circle(62, 48, 16, tint("#4F9E46", 0.3), 0),
            circle(104, 60, 10, "#E2574C", 3), circle(60, 96, 9, "#E2574C", 3), circle(92, 100, 9, "#E2574C", 3)]
    save("tree", 160, 200, group(body), "an apple tree; trunk at (80, 190)", (0.5, 0.05))


def crate():
    w = 90
    body = [rect(5, 5, w - 10, w - 10, "#C98E52", 6, 5),
            rect(14, 14, w - 28, w - 28, "#B77C42", 2, 4),
            path(f"M16 16 L{w - 16} {w - 16} M{w - 16} 16 L16 {w - 16}", "none", 0,
                 f' stroke="{OUTLINE}" stroke-width="7" stroke-linecap="round"'),
            path(f"M16 16 L{w - 16} {w - 16} M{w - 16} 16 L16 {w - 16}", "none", 0,
                 ' stroke="#D9A066" stroke-width="3" stroke-linecap="round"')]
    save("crate", w, w, group(body), "a wooden crate")


def thorns():
    w, h = 220, 140
    body = [ellipse(w / 2, h / 2, w / 2 - 6, h / 2 - 6, "#6F5A3A", 5)]
    import math
    for i in range(16):
        a = i * math.pi * 2 / 16
        x = w / 2 + math.cos(a) * (w / 2 - 30)
        y = h / 2 + math.sin(a) * (h / 2 - 26)
        body.append(path(f"M{fmt(x - 12)} {fmt(y + 8)} L{fmt(x)} {fmt(y - 22)} L{fmt(x + 12)} {fmt(y + 8)} Z",
                         "#8B3A4A", 4))
    for x, y in ((70, 60), (110, 80), (150, 58), (96, 44), (140, 92)):
        body.append(path(f"M{x - 16} {y + 10} L{x} {y - 24} L{x + 16} {y + 10} Z", "#A84458", 4))
    save("thorns", w, h, group(body), "a patch of thorns: the damage zone")


# --- The heroine ------------------------------------------------------------------------------
# Facing: "down" (towards the viewer), "up" (her back), "right" (profile; left is drawn mirrored).
def heroine(facing, pose, frame):
    """pose: idle, walk, launch, hit. Feet at (50, 115) of a 100 x 120 picture."""
    items = [ellipse(50, 114, 26, 7, "#3A2016", 0, ' fill-opacity="0.25"')]
    bob = -2 if (pose == "idle" and frame == 1) else 0
    step = (8 if frame == 0 else -8) if pose == "walk" else 0
    # Legs.
    if facing == "right":
        items += [limb([(46, 88), (46 + step, 110)], 11, BOOT), limb([(54, 88), (54 - step, 110)], 11, BOOT)]
    else:
        items += [limb([(40, 88), (40, 110 - max(step, 0) / 2)], 11, BOOT),
                  limb([(60, 88), (60, 110 - max(-step, 0) / 2)], 11, BOOT)]
    g = []
    # Dress.
    g.append(path("M30 90 Q50 50 70 90 Q50 96 30 90 Z", DRESS, 5))
    # Arms: out in front when throwing.
    if pose == "launch":
        if facing == "right":
            g.append(limb([(56, 70), (82, 66)], 9, SKIN))
        elif facing == "up":
            g.append(limb([(36, 70), (30, 48)], 9, SKIN))
            g.append(limb([(64, 70), (70, 48)], 9, SKIN))
        else:
            g.append(limb([(36, 70), (28, 90)], 9, SKIN))
            g.append(limb([(64, 70), (68, 96)], 9, SKIN))
    elif pose == "hit":
        g.append(limb([(36, 70), (20, 56)], 9, SKIN))
        g.append(limb([(64, 70), (80, 56)], 9, SKIN))
    else:
        swing = step / 2
        if facing == "right":
            g.append(limb([(52, 70), (52 - swing, 88)], 9, SKIN))
        else:
            g.append(limb([(34, 70), (30, 86 + swing / 2)], 9, SKIN))
            g.append(limb([(66, 70), (70, 86 - swing / 2)], 9, SKIN))
    # Head.
    g.append(circle(50, 38, 27, SKIN, 5))
    if facing == "up":
        g.append(path("M23 40 Q22 8 50 9 Q78 8 77 40 Q64 52 50 52 Q36 52 23 40 Z", HAIR, 5))
        g.append(circle(50, 10, 10, HAIR, 5))
    elif facing == "right":
        g.append(path("M24 42 Q20 8 52 10 Q76 12 74 30 Q56 26 44 30 Q40 44 24 42 Z", HAIR, 5))
        g.append(circle(26, 26, 10, HAIR, 5))
        if pose == "hit":
            g.append(path("M58 32 l8 8 M66 32 l-8 8", "none", 0, f' stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"'))
            g.append(circle(68, 50, 4, OUTLINE, 0))
        else:
            g.append(ellipse(63, 37, 3.5, 5, OUTLINE, 0))
            g.append(path("M62 50 Q67 53 71 49", "none", 0, f' stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"'))
        g.append(circle(58, 46, 4, "#F0909A", 0, ' fill-opacity="0.7"'))
    else:
        g.append(path("M22 38 Q20 8 50 10 Q80 8 78 38 Q70 22 50 24 Q30 22 22 38 Z", HAIR, 5))
        g.append(circle(24, 30, 9, HAIR, 5))
        g.append(circle(76, 30, 9, HAIR, 5))
        if pose == "hit":
            for ex in (40, 60):
                g.append(path(f"M{ex - 4} 34 l8 8 M{ex + 4} 34 l-8 8", "none", 0,
                              f' stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"'))
            g.append(ellipse(50, 52, 5, 6, OUTLINE, 0))
        else:
            g.append(ellipse(40, 39, 3.5, 5, OUTLINE, 0))
            g.append(ellipse(60, 39, 3.5, 5, OUTLINE, 0))
            g.append(path("M43 50 Q50 55 57 50", "none", 0, f' stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"'))
        g.append(circle(33, 47, 4, "#F0909A", 0, ' fill-opacity="0.7"'))
        g.append(circle(67, 47, 4, "#F0909A", 0, ' fill-opacity="0.7"'))
    items.append(group(g, f"translate(0 {bob})"))
    return group(items)


def heroine_frames():
    for facing in ("down", "up", "right", "left"):
        drawn = "right" if facing == "left" else facing
        flip = "translate(100 0) scale(-1 1)" if facing == "left" else None
        for pose, count in (("idle", 2), ("walk", 2), ("launch", 1), ("hit", 1)):
            for f in range(count):
                save(f"zude_{pose}_{facing}_{f}", 100, 120, group([heroine(drawn, pose, f)], flip),
                     f"the heroine, {pose} frame {f}, facing {facing}; feet at (50, 115)", (0.5, 0.04))
    # Her portrait for the HUD.
    save("zude_portrait", 120, 120,
         group([circle(60, 60, 56, "#FFF4DC", 5), group([heroine("down", "idle", 0)], "translate(10 22)")]),
         "the heroine's portrait")


# --- The robot --------------------------------------------------------------------------------
def robot(facing, fixed, frame):
    """Feet at (50, 100) of a 100 x 110 picture."""
    items = [ellipse(50, 100, 30, 7, "#3A2016", 0, ' fill-opacity="0.25"')]
    wob = (-3 if frame else 3) if not fixed else 0
    body = RUST if not fixed else METAL
    # Wheels.
    items.append(rect(24, 84, 18, 16, "#555060", 5, 4))
    items.append(rect(58, 84, 18, 16, "#555060", 5, 4))
    g = [rect(20, 40, 60, 48, body, 10, 5)]
    # Antenna: crooked while broken, with a lamp once repaired.
    if fixed:
        g.append(limb([(50, 40), (50, 20)], 4, OUTLINE, 1))
        g.append(circle(50, 16, 8, "#FFD85A", 4))
    else:
        g.append(limb([(50, 40), (56, 26), (46, 18)], 4, OUTLINE, 1))
    if facing == "up":
        g.append(rect(32, 52, 36, 24, shade(body, 0.2), 4, 4))
        g.append(circle(42, 64, 4, OUTLINE, 0))
        g.append(circle(58, 64, 4, OUTLINE, 0))
    else:
        side = facing == "right"
        face_x = 58 if side else 50
        screen_w = 30 if side else 44
        g.append(rect(face_x - screen_w / 2, 48, screen_w, 30, "#2E3440", 6, 4))
        eyes = (face_x - 4, face_x + 8) if side else (face_x - 10, face_x + 10)
        for ex in eyes:
            if fixed:
                g.append(path(f"M{ex - 6} 62 Q{ex} 54 {ex + 6} 62", "none", 0,
                              ' stroke="#9CF0A8" stroke-width="4" stroke-linecap="round"'))
            else:
                g.append(path(f"M{ex - 5} 56 L{ex + 5} 66 M{ex + 5} 56 L{ex - 5} 66", "none", 0,
                              ' stroke="#FF6A5A" stroke-width="4" stroke-linecap="round"'))
        mouth = f"M{face_x - 8} 72 l4 -3 l4 3 l4 -3 l4 3" if not fixed else f"M{face_x - 8} 70 Q{face_x} 76 {face_x + 8} 70"
        g.append(path(mouth, "none", 0, f' stroke="{"#9CF0A8" if fixed else "#FF6A5A"}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"'))
    if not fixed:
        # A loose bolt and a dent.
        g.append(circle(26, 84, 4, "#FFD85A", 3))
        g.append(path("M70 44 l6 6 l-6 4", "none", 0, f' stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"'))
    items.append(group(g, f"translate(0 {wob / 2})"))
    return group(items)


def robot_frames():
    for facing in ("down", "up", "right", "left"):
        drawn = "right" if facing == "left" else facing
        flip = "translate(100 0) scale(-1 1)" if facing == "left" else None
        for f in range(2):
            save(f"robot_walk_{facing}_{f}", 100, 110, group([robot(drawn, False, f)], flip),
                 f"a broken robot walking {facing}, frame {f}; feet at (50, 100)", (0.5, 0.09))
        save(f"robot_fixed_{facing}", 100, 110, group([robot(drawn, True, 0)], flip),
             f"a repaired robot facing {facing}; feet at (50, 100)", (0.5, 0.09))


# --- The gardener, the cog, the pickup, the particles ------------------------------------------
def gardener(frame):
    bob = -2 if frame else 0
    items = [ellipse(50, 124, 28, 7, "#3A2016", 0, ' fill-opacity="0.25"'),
             limb([(40, 100), (40, 120)], 11, "#6A4A2A"), limb([(60, 100), (60, 120)], 11, "#6A4A2A")]
    g = [path("M26 104 Q50 54 74 104 Z", "#5B8ED6", 5),
         rect(36, 70, 28, 30, "#3F6FB8", 4, 4),
         limb([(30, 80), (22, 98)], 9, SKIN), limb([(70, 80), (80, 92)], 9, SKIN),
         limb([(80, 60), (80, 120)], 4, "#8A5A36", 2),  # a rake
         path("M70 58 L90 58", "none", 0, f' stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"'),
         circle(50, 48, 24, SKIN, 5),
         ellipse(50, 30, 40, 9, "#E8C25A", 5), ellipse(50, 24, 20, 12, "#E8C25A", 5),
         ellipse(42, 49, 3, 4.5, OUTLINE, 0), ellipse(58, 49, 3, 4.5, OUTLINE, 0),
         path("M38 58 Q50 70 62 58 Q50 64 38 58 Z", "#FFFFFF", 3)]  # a white beard
    items.append(group(g, f"translate(0 {bob})"))
    save(f"gardener_idle_{frame}", 100, 130, group(items), f"the gardener, idle frame {frame}; feet at (50, 124)",
         (0.5, 0.046))


def cog():
    import math
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        x, y = 20 + math.cos(a) * 15, 20 + math.sin(a) * 15
        teeth.append(circle(x, y, 5, METAL, 3))
    body = teeth + [circle(20, 20, 13, METAL, 3.5), circle(20, 20, 5, "#555060", 2.5)]
    save("cog", 40, 40, group(body), "the cog she throws")


def pickup():
    body = [ellipse(30, 52, 16, 5, "#3A2016", 0, ' fill-opacity="0.25"'), heart(30, 30, 26, "#F0506E", 4)]
    save("health_pickup", 60, 60, group(body), "a health pickup: a heart")


def particles():
    # Bigger than the other sparks and thickly outlined: a pale star vanished on the sand path
    # once the colour was gone.
    save("fx_star", 60, 60, sparkle(30, 30, 26, "#FFE36B", 6), "a hit spark")
    save("fx_smoke", 60, 50, puff(30, 28, 16, "#8C8A90", 3.5), "a puff of smoke")
    save("fx_burst", 30, 30, circle(15, 15, 11, "#9CF0A8", 3), "a spark of the repaired burst")


# --- HUD pieces ---------------------------------------------------------------------------------
def hud():
    save("hud_bar_back", 400, 40, rect(3, 3, 394, 34, "#5A2E1A", 17, 5), "the health bar's groove")
    save("hud_bar_fill", 400, 40, rect(0, 0, 400, 40, "#F0506E", 0, 0) + rect(0, 4, 400, 10, "#F6889E", 0, 0),
         "the health bar's filling (drawn stretched to its width)")
    save("hud_panel", 200, 100, rect(4, 4, 192, 92, "#FFF4DC", 20, 6), "a HUD panel: cream with a dark rim")
    save("talk_bubble", 110, 90,
         path("M14 8 H96 Q104 8 104 16 V54 Q104 62 96 62 H44 L26 82 L30 62 H14 Q6 62 6 54 V16 Q6 8 14 8 Z", "#FFFFFF", 5)
         + "".join(circle(x, 35, 7, OUTLINE, 0) for x in (34, 55, 76)),
         "the speech bubble over a talking character")
    save("hud_cog", 60, 60, group([group([cog_body()], "scale(1.5)")]), "the ammunition icon")


# --- Touch controls -----------------------------------------------------------------------------
def touch():
    arrows = []
    for angle in (0, 90, 180, 270):
        arrows.append(group([path("M150 34 L178 70 L122 70 Z", "#4A2A1C", 0, ' fill-opacity="0.75"')],
                            f"rotate({angle} 150 150)"))
    save("touch_pad", 300, 300,
         circle(150, 150, 140, "#FFF4DC", 7, ' fill-opacity="0.55"') + circle(150, 150, 62, "#FFF4DC", 4,
                                                                            ' fill-opacity="0.4"')
         + "".join(arrows),
         "the on-screen pad: a translucent disc with four arrows; the knob moves over it")
    save("touch_knob", 120, 120,
         circle(60, 60, 52, HEDGE, 6) + circle(60, 60, 30, tint(HEDGE, 0.35), 0)
         + path("M34 44 Q48 26 70 28", "none", 0, ' stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="8" '
                'stroke-linecap="round"'),
         "the pad's knob, under the thumb")
    save("touch_button", 180, 180,
         circle(90, 96, 80, shade("#FFF4DC", 0.3), 0, ' fill-opacity="0.9"') + circle(90, 88, 80, "#FFF4DC", 7,
                                                                                    ' fill-opacity="0.9"'),
         "a round on-screen button (throw, talk); its icon and label sit on it")


def cog_body():
    import math
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        teeth.append(circle(20 + math.cos(a) * 15, 20 + math.sin(a) * 15, 5, METAL, 3))
    return "".join(teeth + [circle(20, 20, 13, METAL, 3.5), circle(20, 20, 5, "#555060", 2.5)])


if __name__ == "__main__":
    ground()
    walls()
    tree()
    crate()
    thorns()
    heroine_frames()
    robot_frames()
    gardener(0)
    gardener(1)
    cog()
    pickup()
    particles()
    hud()
    touch()
