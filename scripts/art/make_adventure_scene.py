"""Writes assets/scenes/adventure.json, the walled garden of the adventure sample, from the layout
below (the hedge ring is many one-unit pieces, easier made than typed).

Run by hand from the repository root: python3 scripts/art/make_adventure_scene.py
"""

import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
A = "art/adventure/"
HALF_W, HALF_H = 12, 8  # the garden, world units from its centre

# Sorting orders: the ground, then flat things, then everything that stands (hedges, trees,
# crates, actors) sorted by the height of its foot point (SortByHeight: -100 an upward unit, so
# -800..800 in the garden; lower on the screen in front), then effects.
ORDER_GROUND, ORDER_FLAT, ORDER_FX = -3000, -2000, 2000


def sprite(path, order=None, **extra):
    s = {"Sprite": path}
    if order is not None:
        s["SortingOrder"] = order
    return dict(s, **extra)


def standing(foot_offset=0.0):
    """A SortByHeight; foot_offset for a picture whose pivot is not where it stands."""
    return {"FootOffset": foot_offset} if foot_offset else {}


def wall(name, x, y, w, h):
    pieces = []
    count_x, count_y = int(w), int(h)
    for i in range(count_x):
        for j in range(count_y):
            pieces.append({"name": f"Hedge-{i}-{j}",
                           "position": [-w / 2 + 0.5 + i, -h / 2 + 0.5 + j],
                           "SpriteRenderer": sprite(A + "hedge.svg"), "SortByHeight": standing(-0.5)})
    return {"name": name, "position": [x, y], "BoxCollider": {"Size": [w, h]}, "children": pieces}


def tree(i, x, y):
    return {"name": f"Tree-{i}", "position": [x, y],
            "SpriteRenderer": sprite(A + "tree.sprite"), "SortByHeight": standing(),
            "BoxCollider": {"Size": [0.5, 0.35], "Offset": [0, 0.2]}}


def crate(i, x, y):
    return {"name": f"Crate-{i}", "position": [x, y],
            "SpriteRenderer": sprite(A + "crate.svg"), "SortByHeight": standing(-0.42),
            "BoxCollider": {"Size": [0.85, 0.85]}}


def pickup(i, x, y):
    return {"name": f"HealthPickup-{i}", "position": [x, y],
            "SpriteRenderer": sprite(A + "health_pickup.svg", ORDER_FLAT),
            "BoxCollider": {"Size": [0.5, 0.5], "IsTrigger": True},
            "HealthCollectible": {"collectedSound": "sounds/pickup.sound"}}


def robot(name, x, y, horizontal, speed, time_to_change):
    return {
        "name": name, "position": [x, y],
        "SpriteRenderer": sprite(A + "robot_walk_right_0.sprite"), "SortByHeight": standing(),
        "Animator": {"Controller": "animations/adventure_robot.json"},
        "Body": {"BodyType": "Kinematic"},
        "BoxCollider": {"Size": [0.7, 0.5], "Offset": [0, 0.25]},
        "AudioSource": {},
        "Enemy": {"speed": speed, "timeToChange": time_to_change, "horizontal": horizontal,
                  "smokeParticleEffect": f"{name}/Smoke",
                  "fixedParticleEffect": "templates/adventure/fixed_fx.json",
                  "hitSound": "sounds/robot_hit.sound", "fixedSound": "sounds/robot_fixed.sound"},
        "children": [{
            "name": "Smoke", "position": [0.1, 0.9],
            "ParticleEffect": {"Sprite": A + "fx_smoke.svg", "SortingOrder": ORDER_FX, "Loop": True,
                               "RatePerSecond": 4, "LifetimeSeconds": 1.4, "SpeedMin": 0.4, "SpeedMax": 0.7,
                               "DirectionDegrees": 90, "SpreadDegrees": 40, "StartScale": 0.5, "EndScale": 1.3,
                               "StartColor": "#ffffffd0", "EndColor": "#ffffff00"}}]}


def rect(anchor, pivot, position, size):
    return {"AnchorMin": anchor, "AnchorMax": anchor, "Pivot": pivot, "AnchoredPosition": position, "Size": size}


def portrait(anchor, pivot, position, size, scale):
    """Where a HUD piece sits on an upright phone (its UIPortraitRect): scaled up to stay readable."""
    return dict(rect(anchor, pivot, position, size), Scale=scale)


def ui(name, anchor, pivot, position, size, **components):
    o = {"name": name, "UIRect": rect(anchor, pivot, position, size)}
    children = components.pop("children", None)
    o.update(components)
    if children:
        o["children"] = children
    return o


def text(value, size, **extra):
    return dict({"Text": value, "FontSize": size, "Color": "#4a2a1c", "Bold": True}, **extra)


# HUD layout. Landscape (1440 to 2520 reference units wide): health top left, ammunition top
# right, the quest line under the ammunition (a centred one met the health panel at 4:3), the
# dialogue along the bottom. Upright phones (a canvas 1440 wide and 2560 to 3120 tall): the same
# corners scaled up, the quest centred under them, a taller dialogue box.
PORTRAIT_TOP_SCALE = 1.6
PORTRAIT_TOP_HEIGHT = 130 * PORTRAIT_TOP_SCALE


def canvas():
    health = ui("HealthPanel", [0, 1], [0, 1], [24, -24], [470, 130],
                UIPortraitRect=portrait([0, 1], [0, 1], [24, -24], [470, 130], PORTRAIT_TOP_SCALE),
                UIImage={"Sprite": A + "hud_panel.svg"},
                UIHealthBar={"bar": "Canvas/HealthPanel/Bar"},
                children=[
                    ui("Portrait", [0, 0.5], [0, 0.5], [12, 0], [110, 110], UIImage={"Sprite": A + "zude_portrait.svg"}),
                    ui("BarBack", [0, 0.5], [0, 0.5], [136, 0], [310, 44], UIImage={"Sprite": A + "hud_bar_back.svg"}),
                    ui("Bar", [0, 0.5], [0, 0.5], [143, 0], [296, 30], UIImage={"Sprite": A + "hud_bar_fill.svg"}),
                ])
    ammo = ui("AmmoCount", [1, 1], [1, 1], [-24, -24], [250, 100],
              UIPortraitRect=portrait([1, 1], [1, 1], [-24, -24], [250, 130], PORTRAIT_TOP_SCALE),
              UIImage={"Sprite": A + "hud_panel.svg"},
              UIAmmoCount={"countText": "Canvas/AmmoCount/Count"},
              children=[
                  ui("Icon", [0, 0.5], [0, 0.5], [14, 0], [72, 72], UIImage={"Sprite": A + "hud_cog.svg"}),
                  ui("Count", [0, 0.5], [0, 0.5], [96, 0], [140, 80],
                     UIText=text("x\u221e", 44, Alignment="Left")),
              ])
    quest = ui("QuestDisplay", [1, 1], [1, 1], [-24, -136], [580, 110],
               UIPortraitRect=portrait([0.5, 1], [0.5, 1], [0, -48 - PORTRAIT_TOP_HEIGHT], [600, 110], 2.0),
               UIImage={"Sprite": A + "hud_panel.svg"},
               UIQuestDisplay={"questText": "Canvas/QuestDisplay/QuestText"},
               children=[ui("QuestText", [0.5, 0.5], [0.5, 0.5], [0, 0], [540, 90],
                            UIText=text("Quest: fix both broken robots\n(throw cogs: C or Throw)", 30))])
    dialogue = ui("DialogueBox", [0.5, 0], [0.5, 0], [0, 24], [980, 200],
                  UIPortraitRect=portrait([0.5, 0], [0.5, 0], [0, 48], [800, 260], 1.75),
                  UIImage={"Sprite": A + "hud_panel.svg"},
                  UIDialogueBox={"portrait": "Canvas/DialogueBox/Portrait", "text": "Canvas/DialogueBox/Text"},
                  children=[
                      ui("Portrait", [0, 0.5], [0, 0.5], [24, 0], [150, 180], UIImage={"Sprite": A + "gardener_idle_0.svg",
                                                                                   "PreserveAspect": True}),
                      ui("Text", [0, 0.5], [0, 0.5], [196, 0], [760, 170],
                         UIPortraitRect=portrait([0, 0.5], [0, 0.5], [190, 0], [585, 240], 1),
                         UIText=text("My robots broke down and are smoking all over the garden! "
                                     "Hit each one with a cog to fix it. Mind the thorns!", 34,
                                     Alignment="Left")),
                  ])
    return {"name": "Canvas", "Canvas": {"ReferenceResolution": [1440, 1080], "SortingOrder": 10},
            "children": [health, ammo, quest, dialogue, touch_controls()]}


# Touch controls: the pad bottom left above the dialogue box's reach, the throw and talk buttons
# bottom right beside it (at 4:3 the box ends where they begin); on an upright phone all of them
# above the taller dialogue box, scaled up. Each is wider than 44 px on a 360 px-high screen.
PORTRAIT_CONTROLS_Y = 560
PORTRAIT_CONTROLS_SCALE = 1.6


def touch_button(name, position, size, portrait_y, icon, icon_size, label, operation):
    return ui(name, [1, 0], [1, 0], position, [size, size],
              UIPortraitRect=portrait([1, 0], [1, 0], [position[0], portrait_y], [size, size], PORTRAIT_CONTROLS_SCALE),
              UIImage={"Sprite": A + "touch_button.svg"},
              UIButton={"OnClick": [{"target": "Zude", "component": "ZudeController", "operation": operation}]},
              children=[
                  ui("Icon", [0.5, 0.5], [0.5, 0.5], [0, size * 0.12], icon_size,
                     UIImage={"Sprite": A + icon, "PreserveAspect": True, "BlocksPointer": False}),
                  ui("Label", [0.5, 0.5], [0.5, 0.5], [0, -size * 0.28], [size, 44], UIText=text(label, 32)),
              ])


def touch_controls():
    pad = ui("Pad", [0, 0], [0, 0], [40, 250], [300, 300],
             UIPortraitRect=portrait([0, 0], [0, 0], [40, PORTRAIT_CONTROLS_Y], [300, 300], PORTRAIT_CONTROLS_SCALE),
             UIImage={"Sprite": A + "touch_pad.svg"},
             UIButton={},
             TouchPad={"Knob": "Canvas/TouchControls/Pad/Knob"},
             children=[ui("Knob", [0.5, 0.5], [0.5, 0.5], [0, 0], [120, 120],
                          UIImage={"Sprite": A + "touch_knob.svg", "BlocksPointer": False})])
    throw = touch_button("ThrowButton", [-40, 40], 190, PORTRAIT_CONTROLS_Y, "hud_cog.svg", [96, 96], "Throw",
                         "LaunchProjectile")
    talk = touch_button("TalkButton", [-40, 260], 170, PORTRAIT_CONTROLS_Y + int(190 * PORTRAIT_CONTROLS_SCALE) + 40,
                        "talk_bubble.svg", [100, 82], "Talk", "Talk")
    return {"name": "TouchControls",
            "TouchControls": {"Controls": ["Canvas/TouchControls/Pad", "Canvas/TouchControls/ThrowButton",
                                           "Canvas/TouchControls/TalkButton"]},
            "children": [pad, throw, talk]}


def scene():
    objects = [
        {"name": "Main Camera", "position": [0, 0, -10],
         "Camera": {"OrthographicSize": 5, "Background": "#4e9a48"},
         # 10 units up on a wide screen; on an upright phone 7 across (the whole garden's height).
         "CameraFit": {"MinVisible": [7, 10]},
         "CameraFollow": {"Target": "Zude", "BoundsMin": [-HALF_W, -HALF_H], "BoundsMax": [HALF_W, HALF_H]}},
        {"name": "Ground", "SpriteRenderer": sprite(A + "ground.svg", ORDER_GROUND)},
        wall("WallTop", 0, HALF_H - 0.5, 2 * HALF_W, 1),
        wall("WallBottom", 0, -HALF_H + 0.5, 2 * HALF_W, 1),
        wall("WallLeft", -HALF_W + 0.5, 0, 1, 2 * HALF_H - 2),
        wall("WallRight", HALF_W - 0.5, 0, 1, 2 * HALF_H - 2),
        # The pond's water (the picture is part of the ground).
        {"name": "Pond", "position": [6.48, 4], "BoxCollider": {"Size": [5.4, 3.0]}},
    ]
    objects += [tree(i, x, y) for i, (x, y) in enumerate([(-9, 5), (-6, 6.2), (-9.8, -2.5), (9.8, -1.8),
                                                          (7.5, -6.2), (-3.5, 6.3)])]
    objects += [crate(i, x, y) for i, (x, y) in enumerate([(3, -3), (3.9, -3), (3, -3.9), (-5, 2.4), (9.6, 1.6)])]
    objects.append({"name": "Thorns", "position": [-6, -3],
                    "SpriteRenderer": sprite(A + "thorns.svg", ORDER_FLAT),
                    "BoxCollider": {"Size": [1.8, 1.0], "IsTrigger": True},
                    "DamageZone": {}})
    objects += [pickup(i, x, y) for i, (x, y) in enumerate([(8, -4.5), (-2.5, -6), (-9.5, 1.5)])]
    objects.append(robot("RobotX", 5, -5.3, True, 1.5, 3))
    objects.append(robot("RobotY", -2.5, 3.5, False, 1.5, 2.5))
    objects.append({"name": "Gardener", "position": [2.2, 2.2], "layer": "NPC",
                    "SpriteRenderer": sprite(A + "gardener_idle_0.sprite"), "SortByHeight": standing(),
                    "Animator": {"Controller": "animations/adventure_gardener.json"},
                    "BoxCollider": {"Size": [0.7, 0.5], "Offset": [0, 0.25]},
                    "NonPlayerCharacter": {"displayTime": 4, "dialogBox": "Gardener/Bubble"},
                    "children": [{
                        "name": "Bubble", "position": [0.55, 1.55],
                        "SpriteRenderer": sprite(A + "talk_bubble.svg", ORDER_FX),
                        "AudioSource": {"Clip": "sounds/talk.sound"},
                        # The bubble over her head brings the HUD's dialogue panel and the quest.
                        "ActivationCalls": {
                            "OnActivate": [
                                {"target": "Gardener/Bubble", "component": "AudioSource", "operation": "Play"},
                                {"target": "Canvas/DialogueBox", "component": "UIDialogueBox", "operation": "Show"},
                                {"target": "Canvas/QuestDisplay", "component": "UIQuestDisplay", "operation": "Display"}],
                            "OnDeactivate": [
                                {"target": "Canvas/DialogueBox", "component": "UIDialogueBox", "operation": "Hide"}]}}]})
    objects.append({"name": "RespawnPoint", "position": [0, -1.5]})
    objects.append({"name": "Zude", "position": [0, -1.5],
                    "SpriteRenderer": sprite(A + "zude_idle_right_0.sprite"), "SortByHeight": standing(),
                    "Animator": {"Controller": "animations/adventure_zude.json"},
                    "Body": {"BodyType": "Dynamic", "GravityScale": 0},
                    "BoxCollider": {"Size": [0.5, 0.3], "Offset": [0, 0.15], "CollisionGroup": 1},
                    "AudioSource": {},
                    "ZudeController": {"respawnPosition": "RespawnPoint",
                                       "hitParticle": "templates/adventure/hit_fx.json",
                                       "projectilePrefab": "templates/adventure/cog.json",
                                       "hitSound": "sounds/hurt.sound", "shootingSound": "sounds/throw.sound",
                                       "touchPad": "Canvas/TouchControls/Pad"}})
    objects.append(canvas())
    return {"objects": objects}


if __name__ == "__main__":
    with open(os.path.join(ROOT, "scenes", "adventure.json"), "w", encoding="utf-8") as f:
        json.dump(scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")
