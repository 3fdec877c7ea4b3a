#!/usr/bin/env python3
"""Draws what the room needs beyond its picture's first cut: the big two-tier food counter (drawn
into assets/art/game/room.svg in place of the old one), the bands of wall above and floor below
the room for screens taller than 16:9 (room_band_wall, room_band_floor) and the street and the
outside wall beside it for very wide ones (room_band_street, room_band_yard), the phone of the
"turn your phone" card (hud/turn_phone.svg), a lost life's broken heart (hud/heart_broken.svg) and
the door scanner's screen while it reads and once it says OK (scanner_boy/display_*.svg; the
room's own screen is left dark).

Run by hand from the repository root; the output is committed:
    python3 scripts/art/make_room_extras.py
The counter's cells match scripts/art/room_layout.py (7 columns x 2 rows of 3.13 x 3.1 units from
x 0.2, the back row on a raised shelf from y -5.2, the front row on the counter top to y -11.4);
each cell has a mat so the player sees where one thing's tap area ends.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_people import ASSETS
from svgkit import OUTLINE, document, group, path, rect, write, write_sprite

W = 4600
WOOD = "#C08552"
WOOD_LIGHT = "#D49A66"
WOOD_DARK = "#8C5533"
TEAL = "#1B7268"
TEAL_DARK = "#145850"
GOLD = "#F4B63A"
MAT = "#F6E9C8"
PAVEMENT = "#E6C49A"
PAVING = "#EFD3AC"
ROAD = "#6A5250"
WALL = "#F8E4C2"
WALL_STRIPE = "#F1D7AE"
TILE = "#F4DDB6"
TILE_DARK = "#EACB9C"

# Room pixels: x = (wx + 23) * 100, y = (12.5 - wy) * 100.
def px(wx):
    return (wx + 23) * 100


def py(wy):
    return (12.5 - wy) * 100


CELL_W, CELL_H, LEFT, COLUMNS = 313, 310, px(0.2), 7
SHELF_TOP, SHELF_FRONT, TOP_FRONT, FLOOR = py(-5.2), py(-8.3), py(-11.4), 2500
RIGHT = 4480


def counter():
    items = [
        "<!-- food counter: a raised back shelf and a wide top, seven cells a row, a mat per cell; teal front -->",
        rect(LEFT + 14, SHELF_TOP + 26, RIGHT - LEFT, FLOOR - SHELF_TOP - 20, "#5A2E1A", 18, 0, ' fill-opacity="0.22"'),
        # The back shelf: its top, then its front face dropping to the counter top.
        rect(LEFT, SHELF_TOP, RIGHT - LEFT, SHELF_FRONT - SHELF_TOP, WOOD_LIGHT, 18, 6),
        rect(LEFT + 10, SHELF_TOP + 10, RIGHT - LEFT - 20, 12, "#E8B884", 6, 0),
        rect(LEFT, SHELF_FRONT - 34, RIGHT - LEFT, 40, WOOD_DARK, 8, 5),
        # The counter top and its front.
        rect(LEFT, SHELF_FRONT + 6, RIGHT - LEFT, TOP_FRONT - SHELF_FRONT - 6, WOOD, 14, 6),
        rect(LEFT + 12, SHELF_FRONT + 16, RIGHT - LEFT - 24, 10, "#D59C68", 5, 0),
        rect(LEFT, TOP_FRONT, RIGHT - LEFT, FLOOR - TOP_FRONT + 10, TEAL, 8, 6),
        rect(LEFT + 4, TOP_FRONT + 6, RIGHT - LEFT - 8, 16, GOLD, 0, 0),
        rect(LEFT + 4, TOP_FRONT + 22, RIGHT - LEFT - 8, 6, "#CE8A1F", 0, 0),
    ]
    panel = [f"M{LEFT + CELL_W * c:.0f} {TOP_FRONT + 36}L{LEFT + CELL_W * c:.0f} {FLOOR}" for c in range(1, COLUMNS)]
    items.append(path("".join(panel), "none", 0, f' stroke="{TEAL_DARK}" stroke-width="6"'))
    # A mat under each cell's item: where one tap area ends and the next begins.
    for row, (top, bottom) in enumerate(((SHELF_TOP, SHELF_FRONT - 34), (SHELF_FRONT + 6, TOP_FRONT))):
        for c in range(COLUMNS):
            x0 = LEFT + CELL_W * c
            inset_y = 26 if row == 0 else 30
            items.append(rect(x0 + 18, top + inset_y, CELL_W - 36, bottom - top - 2 * inset_y, MAT, 26, 4,
                              ' fill-opacity="0.85"'))
            items.append(rect(x0 + 30, bottom - inset_y - 16, CELL_W - 60, 8, "#E6D3B3", 4, 0))
    # The counter's left end: a side panel the waitress stands by.
    items.append(rect(LEFT - 8, SHELF_TOP + 8, 26, FLOOR - SHELF_TOP, WOOD_DARK, 8, 5))
    return "\n  ".join(items) + "\n  "


def patch_room():
    file = os.path.join(ASSETS, "art/game/room.svg")
    text = open(file).read()
    start = text.index("<!-- food counter")
    end = text.index('<rect x="600" y="2466"')
    text = text[:start] + counter() + text[end:]
    text = idle_scanner_screen(text)
    text = text.replace("food counter along the bottom right (top surface x 2520-4470, y 2070-2250)",
                        "food counter along the bottom right (shelf x 2320-4480, y 1770-2080; top to 2390)")
    open(file, "w").write(text)


def pavement(height, top_down):
    """The street and the pavement left of the room, `height` px tall."""
    items = [rect(0, 0, 600, height, PAVEMENT, 0, 0), rect(0, 0, 150, height, ROAD, 0, 0),
             rect(142, -10, 28, height + 20, "#CFA57A", 0, 4)]
    bricks = []
    for r in range(height // 90 + 1):
        y = r * 90 + 4
        x0 = 174 if r % 2 == 0 else 234
        if r % 2 == 1:
            bricks.append(f"M174 {y}h52v82h-52z")
        x = x0
        while x < 596:
            w = min(112, 596 - x)
            bricks.append(f"M{x} {y}h{w}v82h-{w}z")
            x += 120
    items.append(path("".join(bricks), PAVING, 0))
    dashes = "".join(f"M26 {y}h14v130h-14z" for y in range(40, height, 260))
    items.append(path(dashes, "#F4D35E", 0))
    return items


def wall_band():
    """Above the room: the pavement goes on, and the back wall rises with its wallpaper."""
    h = 1200
    items = pavement(h, False)
    items.append(rect(600, 0, 4000, h, WALL, 0, 0))
    stripes = "".join(f"M{x} 0h24v{h}h-24z" for x in range(710, 4480, 80))
    items.append(path(stripes, WALL_STRIPE, 0, ' fill-opacity="0.7"'))
    # A picture rail and the ceiling's wooden cornice at the top of the band.
    items += [rect(600, h - 330, 4000, 26, WOOD_DARK, 0, 4), rect(600, 0, 4000, 70, WOOD_DARK, 0, 5),
              rect(600, 70, 4000, 14, "#A86B43", 0, 0),
              rect(600, 0, 80, h, WOOD_DARK, 0, 5), rect(4480, 0, 120, h, WOOD_DARK, 0, 5)]
    return document(W, h, group(items), "the back wall above the room, with the pavement beside it; pivot bottom centre")


def floor_band():
    """Below the room: the checker floor and the pavement go on."""
    h = 1200
    items = pavement(h, True)
    items.append(rect(680, 0, 3800, h, TILE, 0, 0))
    tiles = []
    for r in range(h // 100):
        for c in range(38):
            if (r + c) % 2 == 0:
                tiles.append(f"M{680 + c * 100} {r * 100}h100v100h-100z")
    items.append(path("".join(tiles), TILE_DARK, 0, ' fill-opacity="0.55"'))
    items += [rect(600, 0, 80, h, WOOD_DARK, 0, 5), rect(4480, 0, 120, h, WOOD_DARK, 0, 5)]
    return document(W, h, group(items), "the floor below the room, with the pavement beside it; pivot top centre")


def street_band():
    """Left of the room on very wide screens: the street goes on, a lane of dashes on it."""
    w, h = 800, 2600
    items = [rect(0, 0, w, h, ROAD, 0, 0)]
    items.append(path("".join(f"M{w - 124} {y}h14v130h-14z" for y in range(90, h, 260)), "#F4D35E", 0))
    items.append(path("".join(f"M{w - 520} {y}h14v130h-14z" for y in range(220, h, 260)), "#F4D35E", 0, ' fill-opacity="0.8"'))
    return document(w, h, group(items), "the street left of the room; pivot right middle")


def yard_band():
    """Right of the room on very wide screens: the building's brick outside wall."""
    w, h = 800, 2600
    items = [rect(0, 0, w, h, "#C9875A", 0, 0)]
    bricks = []
    for r in range(h // 60 + 1):
        x0 = -60 if r % 2 else 0
        for x in range(x0, w, 120):
            bricks.append(f"M{x + 4} {r * 60 + 4}h112v52h-112z")
    items.append(path("".join(bricks), "#B8734A", 0))
    return document(w, h, group(items), "the brick wall right of the room; pivot left middle")


def turn_phone():
    """A phone turning from upright to sideways, with a curved arrow."""
    s = 520
    upright = [rect(-70, -130, 140, 260, "#2E4A44", 26, 6), rect(-56, -108, 112, 200, "#9EE3D5", 10, 0),
               rect(-20, 104, 40, 10, "#9EE3D5", 5, 0)]
    sideways = [rect(-130, -70, 260, 140, "#2E4A44", 26, 6), rect(-108, -56, 200, 112, "#9EE3D5", 10, 0),
                rect(104, -20, 10, 40, "#9EE3D5", 5, 0)]
    arrow = [path("M-150 -40 Q-150 -190 10 -200", "none", 0,
                  f' stroke="{OUTLINE}" stroke-width="34" stroke-linecap="round"'),
             path("M-150 -40 Q-150 -190 10 -200", "none", 0, f' stroke="{GOLD}" stroke-width="20" stroke-linecap="round"'),
             path("M-10 -250 L60 -200 L-10 -150 Z", GOLD, 6)]
    items = [group(upright, "translate(170 300) rotate(-12)", ' opacity="0.45"'), group(sideways, "translate(300 330)"),
             group(arrow, "translate(260 250)")]
    return document(s, s, group(items), "turn your phone: upright to sideways")


def broken_heart():
    """A lost life: the heart split by a zigzag crack, its halves tipped apart (the life icon's size)."""
    left = "M32 16 C30 8 26 4 20 4 C14 4 4 8 4 20 C4 32 22 44 32 52 L28 42 L35 33 L27 25 Z"
    right = "M32 16 L27 25 L35 33 L28 42 L32 52 C42 44 60 32 60 20 C60 8 50 4 44 4 C38 4 34 8 32 16 Z"
    items = [group([path(left, "#E8503A", 4.5)], "translate(-3 2) rotate(-10 20 30)"),
             group([path(right, "#C73A28", 4.5)], "translate(3 2) rotate(10 44 30)")]
    return document(64, 58, group(items), "a life lost: the heart breaks in two")


def scan_display(ok):
    """The door scanner's screen while it reads (amber dots) and once the customer is fine (a big
    green tick on a lit screen): drawn larger than the room's own screen so it reads at a glance."""
    w, h = 130, 96
    items = [rect(3, 3, w - 6, h - 6, "#3C4A48", 16, 5)]
    if ok:
        items += [rect(12, 12, w - 24, h - 24, "#7BE08E", 10, 0), rect(16, 16, w - 32, 10, "#B8F5C4", 5, 0),
                  path("M38 50 L58 68 L94 30", "none", 0, f' stroke="{OUTLINE}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"'),
                  path("M38 50 L58 68 L94 30", "none", 0, ' stroke="#FFFFFF" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"')]
    else:
        items += [rect(12, 12, w - 24, h - 24, "#1E2B2A", 10, 0)]
        items += [f'<circle cx="{x}" cy="48" r="9" fill="#F4B63A"/>' for x in (42, 65, 88)]
    return document(w, h, group(items), "door scanner screen: " + ("OK" if ok else "reading"))


def idle_scanner_screen(text):
    """The room's scanner screen at rest: dark, no tick (the tick shows only after a scan)."""
    old = [
        '  <rect x="770" y="722" width="34" height="9" rx="4" fill="#7BE08E"/>\n',
        '  <circle cx="820" cy="727" r="9" fill="none" stroke="#7BE08E" stroke-width="3.5"/>\n',
        '  <path d="M815 727 L819 731 L826 722" fill="none" stroke="#7BE08E" stroke-width="3.5" stroke-linecap="round"/>\n',
    ]
    if old[0] in text:
        text = text.replace(old[0], '  <rect x="770" y="722" width="60" height="8" rx="4" fill="#3A4E4A"/>\n')
        text = text.replace(old[1], "").replace(old[2], "")
    return text


def main():
    patch_room()
    write(ASSETS, "art/game/room_band_wall.svg", wall_band())
    write_sprite(ASSETS, "art/game/room_band_wall.sprite", "art/game/room_band_wall.svg", (0.5, 0.0))
    write(ASSETS, "art/game/room_band_floor.svg", floor_band())
    write_sprite(ASSETS, "art/game/room_band_floor.sprite", "art/game/room_band_floor.svg", (0.5, 1.0))
    write(ASSETS, "art/game/room_band_street.svg", street_band())
    write_sprite(ASSETS, "art/game/room_band_street.sprite", "art/game/room_band_street.svg", (1.0, 0.5))
    write(ASSETS, "art/game/room_band_yard.svg", yard_band())
    write_sprite(ASSETS, "art/game/room_band_yard.sprite", "art/game/room_band_yard.svg", (0.0, 0.5))
    write(ASSETS, "art/game/hud/turn_phone.svg", turn_phone())
    write(ASSETS, "art/game/hud/heart_broken.svg", broken_heart())
    write(ASSETS, "art/game/scanner_boy/display_reading.svg", scan_display(False))
    write(ASSETS, "art/game/scanner_boy/display_ok.svg", scan_display(True))


if __name__ == "__main__":
    main()
