#!/usr/bin/env python3
"""Writes where the room's play things stand into assets/scenes/game.json: the counter's grid of
plates, rice pot and condiments, the tables' rows and tap areas, the queue, the waitress's spots,
the wall and floor bands beyond the room picture, the dragged dish's sign, and on the Canvas the action signs, the result
window's "New best!" badge and the "turn your phone" card.

Run by hand from the repository root after changing the layout, and after hud_scene.py (which
writes the HUD's own objects afresh); the output is committed:
    python3 scripts/art/room_layout.py
Only the values named here change; everything else in the file is kept as it stands.

Targets are thumb-sized: every tappable thing's hit area is at least 3.06 world units on its short
side, which is 44 px on a 640 x 360 screen (12.2 % of the height; the camera shows 25 units at
16:9) and 132 px at 1920 x 1080. Hit areas may be larger than their pictures and never overlap.
"""
import json
import math
import pathlib

SCENE = pathlib.Path("assets/scenes/game.json")

# The counter: 7 columns x 2 rows of cells, from x 0.2 to the screen's edge at 16:9 (22.1), the
# back row on the raised shelf (y -5.2 to -8.3), the front row on the counter top (-8.3 to -11.4).
CELL_W = 3.13
CELL_H = 3.1
COUNTER_LEFT = 0.2
BACK_ROW_Y = -6.75
FRONT_ROW_Y = -9.85
ITEM_SCALE = 1.9
COUNTER = {  # name: (column, row 0 back / 1 front)
    "RicePot": (0, 0), "ComboPlate": (0, 1),
    "Sambal-1": (1, 0), "Sambal-2": (2, 0), "Sambal-3": (3, 0),
    "SideDish-1": (1, 1), "SideDish-2": (2, 1), "SideDish-3": (3, 1),
    "Beverage-1": (4, 0), "Beverage-2": (5, 0), "Dessert-1": (4, 1), "Dessert-2": (5, 1),
    "Complementary-2": (6, 0), "Complementary-1": (6, 1),
}

# Tables: the top row stands higher so a bottom-row bubble fits between the rows.
TOP_ROW_Y = 5.0
BOTTOM_ROW_Y = -3.2
TABLE_HIT = [4.4, 3.1]
TABLE_HIT_OFFSET = [0, -0.35]
SEAT_DROP = 1.4  # a seat point lies this far below its table

QUEUE = [[-5.2, -9.7, 0], [-8.3, -9.7, 0], [-11.4, -9.7, 0], [-14.5, -9.7, 0]]

WAITRESS_START = [0.8, -4.6]
CLEAN_SPOTS = {"CleanLeftTableUp": [-4.6, TOP_ROW_Y - SEAT_DROP, 0], "CleanRightTableUp": [2.6, TOP_ROW_Y - SEAT_DROP, 0]}

# Bands of the room's own wall (above) and floor (below) for screens taller than 16:9.
BANDS = [
    {"name": "WallBand", "position": [0, 12.5], "SpriteRenderer": {"Sprite": "art/game/room_band_wall.sprite", "SortingOrder": -101}},
    {"name": "FloorBand", "position": [0, -12.5], "SpriteRenderer": {"Sprite": "art/game/room_band_floor.sprite", "SortingOrder": -101}},
    # And beside it for screens wider than the room (21:9): the street, the building's outside wall.
    {"name": "StreetBand", "position": [-23, 0], "SpriteRenderer": {"Sprite": "art/game/room_band_street.sprite", "SortingOrder": -101}},
    {"name": "YardBand", "position": [23, 0], "SpriteRenderer": {"Sprite": "art/game/room_band_yard.sprite", "SortingOrder": -101}},
]


def ui_rect(anchor, pos, size, pivot=None):
    rect = {"AnchorMin": anchor, "AnchorMax": anchor, "AnchoredPosition": pos, "Size": size}
    if pivot:
        rect["Pivot"] = pivot
    return rect


TURN_CARD = {
    "name": "TurnPhoneCard",
    "scale": 0,
    "UIRect": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [0, 0]},
    "UIImage": {"Color": "#1b0f0ad9"},
    "UIButton": {"OnClick": [{"target": "Canvas/TurnPhoneCard", "component": "TurnPhoneCard", "operation": "Resume"}]},
    "TurnPhoneCard": {"Caption": "Canvas/TurnPhoneCard/Card/Caption"},
    "children": [{
        "name": "Card",
        "UIRect": ui_rect([0.5, 0.5], [0, 0], [900, 900], [0.5, 0.5]),
        "UIImage": {"Sprite": "art/game/hud/window.svg", "BlocksPointer": False},
        "children": [
            {"name": "Title", "UIRect": ui_rect([0.5, 1], [0, -20], [800, 100], [0.5, 1]),
             "UIText": {"Text": "Turn your phone", "FontSize": 66, "Bold": True, "Color": "#fff4dc",
                        "OutlineWidth": 4, "OutlineColor": "#7a1d0c"}},
            {"name": "Picture", "UIRect": ui_rect([0.5, 0.5], [0, 20], [520, 520], [0.5, 0.5]),
             "UIImage": {"Sprite": "art/game/hud/turn_phone.svg", "BlocksPointer": False}},
            {"name": "Caption", "UIRect": ui_rect([0.5, 0], [0, 60], [820, 110], [0.5, 0]),
             "UIText": {"Text": "Turn your phone to play", "FontSize": 54, "Bold": True, "Color": "#4a2a1a"}},
        ],
    }],
}


SIGNS = {
    "name": "Signs",
    "UIRect": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [0, 0]},
    "ActionSigns": {"Hearts": [f"Canvas/TopLeftHUD/Lives/Life-{i}" for i in (1, 2, 3)],
                    "BrokenHeart": "art/game/hud/heart_broken.svg"},
}

NEW_BEST = {
    "name": "NewBest",
    "active": False,
    "UIRect": {"AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5], "Pivot": [0.5, 0.5],
               "AnchoredPosition": [-280, 150], "Size": [300, 90]},
    "UIImage": {"Sprite": "art/game/hud/button_wide.svg", "Color": "#f4b63a", "BlocksPointer": False},
    "children": [{"name": "Label", "UIRect": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [0, 0]},
                  "UIText": {"Text": "New best!", "FontSize": 50, "Bold": True, "Color": "#ffffff",
                             "OutlineWidth": 4, "OutlineColor": "#7a1d0c"}}],
}


def by_name(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
    raise KeyError(name)


def main():
    scene = json.loads(SCENE.read_text())
    objects = scene["objects"]
    counter = by_name(objects, "Counter")
    for item in counter["children"]:
        column, row = COUNTER[item["name"]]
        item["position"] = [round(COUNTER_LEFT + CELL_W * (column + 0.5), 3), BACK_ROW_Y if row == 0 else FRONT_ROW_Y]
        item["scale"] = ITEM_SCALE
        # Rounded down, so neighbouring cells touch at most.
        item["BoxCollider"]["Size"] = [math.floor(CELL_W / ITEM_SCALE * 1e4) / 1e4, math.floor(CELL_H / ITEM_SCALE * 1e4) / 1e4]
        item["BoxCollider"]["Offset"] = [0, 0]

    for table in by_name(objects, "Tables")["children"]:
        behavior = table["TableBehavior"]
        y = TOP_ROW_Y if behavior["SeatVerticalPosition"] == "Up" else BOTTOM_ROW_Y
        table["position"][1] = y
        behavior["SeatPosition"][1] = round(y - SEAT_DROP, 3)
        table["BoxCollider"]["Size"] = TABLE_HIT
        table["BoxCollider"]["Offset"] = TABLE_HIT_OFFSET

    by_name(objects, "QueueManager")["QueueManager"]["QueueSpot"] = QUEUE
    waitress = by_name(objects, "Waitress")
    waitress["position"] = WAITRESS_START
    waitress["WaitressBehavior"].update(CLEAN_SPOTS)

    if not [o for o in objects if o["name"] == "DeliveryDrag"]:
        objects.insert(objects.index(by_name(objects, "OrderManager")) + 1, {"name": "DeliveryDrag", "DeliveryDragSign": {}})

    # The door scanner's screen on its stand (the room picture's screen, drawn larger).
    display = {"name": "ScanDisplay", "position": [-15.0, 5.25],
               "SpriteRenderer": {"SortingOrder": 2, "Visible": False}}
    objects[:] = [o for o in objects if o["name"] != "ScanDisplay"]
    objects.insert(objects.index(by_name(objects, "ScannerBoy")) + 1, display)
    by_name(objects, "ScannerBoy")["ScannerBoyBehavior"].update(
        {"ScanDisplay": "ScanDisplay", "ReadingSprite": "art/game/scanner_boy/display_reading.svg",
         "OkSprite": "art/game/scanner_boy/display_ok.svg"})

    room_at = objects.index(by_name(objects, "Room"))
    for band in BANDS:
        existing = [o for o in objects if o["name"] == band["name"]]
        if existing:
            objects[objects.index(existing[0])] = band
        else:
            room_at += 1
            objects.insert(room_at, band)

    canvas = by_name(objects, "Canvas")
    canvas["children"] = [c for c in canvas["children"] if c["name"] not in (TURN_CARD["name"], SIGNS["name"])]
    # The signs draw over the HUD and under the windows; the card over everything.
    windows_at = canvas["children"].index(by_name(canvas["children"], "PauseWindow"))
    canvas["children"].insert(windows_at, SIGNS)
    canvas["children"].append(TURN_CARD)
    result = by_name(canvas["children"], "ResultWindow")
    result["children"] = [c for c in result["children"] if c["name"] != NEW_BEST["name"]] + [NEW_BEST]
    canvas["UIController"]["NewBestBadge"] = "Canvas/ResultWindow/NewBest"
    # The right-hand buttons stand on the wall and floor between the back door and the counter.
    by_name(canvas["children"], "TopRightHUD")["HudColumnFit"] = {}
    SCENE.write_text(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
