"""Writes the HUD's objects (the game Canvas) into assets/scenes/game.json.

Run by hand from the repository root after changing the layout; the output is committed. The
Canvas replaces any earlier one in the file, keeping children other scripts or people added after
the HUD's own (the tutorial panel, last).
"""
import json
import pathlib

SCENE = pathlib.Path("assets/scenes/game.json")
HUD = "art/game/hud/"
INK = "#4a2a1a"
CREAM = "#fff4dc"

# Buttons are at least 140 reference units on their short side: 9 % of the height at 16:9 is 97
# units, and 44 px at 360 px high is 132 units.
BUTTON = 140


def rect(size, anchor=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), stretch=None):
    r = {"AnchorMin": list(anchor), "AnchorMax": list(anchor), "Pivot": list(pivot),
         "AnchoredPosition": list(pos), "Size": list(size)}
    if stretch:
        r["AnchorMin"], r["AnchorMax"] = [0, 0], [1, 1]
    return r


def image(sprite=None, color=None, blocks=None, enabled=None, aspect=None):
    i = {}
    if sprite:
        i["Sprite"] = sprite
    if color:
        i["Color"] = color
    if blocks is not None:
        i["BlocksPointer"] = blocks
    if enabled is not None:
        i["Enabled"] = enabled
    if aspect:
        i["PreserveAspect"] = True
    return i


def text(value, size, color=INK, bold=True, outline=None, align=None):
    t = {"Text": value, "FontSize": size, "Color": color, "Bold": bold}
    if outline:
        t["OutlineWidth"], t["OutlineColor"] = outline
    if align:
        t["Alignment"] = align
    return t


def tap(path):
    return {"target": path, "component": "UITapEffect", "operation": "PlaySound"}


def hud(op):
    return {"target": "Canvas", "component": "UIController", "operation": op}


def icon_button(name, path, icon, op, size=BUTTON, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), extra=None):
    o = {
        "name": name,
        "UIRect": rect([size, size], anchor, pivot, pos),
        "UIImage": image(HUD + "button_round.svg"),
        "AudioSource": {"Clip": "sounds/tap.sound"},
        "UITapEffect": {},
        "UIButton": {"OnClick": [tap(path), hud(op)]},
        "children": [{"name": "Icon", "UIRect": rect([size, size]), "UIImage": image(HUD + icon, blocks=False)}],
    }
    if extra:
        o["children"] += extra
    return o


def wide_button(name, path, label, icon, op, pos, width=320):
    return {
        "name": name,
        "UIRect": rect([width, BUTTON], pos=pos),
        "UIImage": image(HUD + "button_wide.svg"),
        "AudioSource": {"Clip": "sounds/tap.sound"},
        "UITapEffect": {},
        "UIButton": {"OnClick": [tap(path), hud(op)]},
        "children": [
            {"name": "Icon", "UIRect": rect([110, 110], pos=(-width / 2 + 70, 6)), "UIImage": image(HUD + icon, blocks=False)},
            {"name": "Label", "UIRect": rect([width - 130, 100], pos=(50, 6)),
             "UIText": text(label, 50, "#ffffff", outline=(3, "#0b4d45"))},
        ],
    }


def top_left():
    # A lost life's heart goes (no empty outline: an Extreme game has one life and must not look
    # as if it had lost two).
    lives = []
    for i in range(3):
        x = -72 + 72 * i
        lives.append({"name": f"Life-{i + 1}", "UIRect": rect([64, 58], pos=(x, 0)),
                      "UIImage": image(HUD + "heart.svg", blocks=False)})
    return {
        "name": "TopLeftHUD",
        "UIRect": rect([230, 214], (0, 1), (0, 1), (20, -18)),
        "children": [
            {"name": "Lives", "UIRect": rect([230, 86], (0.5, 1), (0.5, 1)),
             "UIImage": image(HUD + "plate_small.svg", blocks=False), "children": lives},
            {"name": "Score", "UIRect": rect([230, 118], (0.5, 0), (0.5, 0)),
             "UIImage": image(HUD + "plate_score.svg", blocks=False),
             "children": [
                 {"name": "Label", "UIRect": rect([200, 34], (0.5, 1), (0.5, 1), (0, -10)),
                  "UIText": text("SCORE", 28, "#b5362a")},
                 {"name": "ScoreText", "UIRect": rect([210, 70], (0.5, 0), (0.5, 0), (0, 8)),
                  "UIText": text("0", 58)},
             ]},
        ],
    }


def top_right():
    badge = [{"name": "Badge", "UIRect": rect([62, 62], pos=(48, -46)), "UIImage": image(HUD + "badge.svg", blocks=False),
              "children": [{"name": "HintCounter", "UIRect": rect([62, 62], pos=(0, 2)),
                            "UIText": text("3", 38, "#ffffff")}]}]
    base = "Canvas/TopRightHUD/"
    # The right edge below the back door: at 4:3 the door ends 309 units from the top and the
    # counter's till begins 764 from the top, so the column (440 tall) stands at 316..756; on wider
    # screens both are further away. In portrait the door is off screen: the top right corner.
    gap = 10
    return {
        "name": "TopRightHUD",
        "UIRect": rect([BUTTON, 3 * BUTTON + 2 * gap], (1, 0.5), (1, 0.5), (-20, 4)),
        "UIPortraitRect": rect([BUTTON, 3 * BUTTON + 2 * gap], (1, 1), (1, 1), (-20, -18)),
        "children": [
            icon_button("PauseButton", base + "PauseButton", "icon_pause.svg", "PauseGame", anchor=(0.5, 1), pivot=(0.5, 1)),
            icon_button("HintButton", base + "HintButton", "icon_hint.svg", "UseHint", pos=(0, 0), extra=badge),
            icon_button("MuteButton", base + "MuteButton", "icon_sound.svg", "MuteAudio", anchor=(0.5, 0), pivot=(0.5, 0)),
        ],
    }


def clock():
    return {
        "name": "Clock",
        # The bottom left corner, below the door attendant (his feet stand 516 or more units above
        # the bottom at every landscape shape); the queue is empty while it shows.
        "UIRect": rect([200, 380], (0, 0), (0, 0), (20, 40)),
        "children": [
            {"name": "ClockHUD", "UIRect": rect([200, 220], (0.5, 1), (0.5, 1)),
             "UIImage": image(HUD + "clock.svg", blocks=False, enabled=False),
             "children": [{"name": "MemorizeTimer", "UIRect": rect([150, 110], pos=(0, -14)),
                           "UIText": text("", 84, INK)}]},
            {"name": "MemorizeSkipButton", "active": False,
             "UIRect": rect([200, BUTTON], (0.5, 0), (0.5, 0)),
             "UIImage": image(HUD + "button_skip.svg"),
             "AudioSource": {"Clip": "sounds/tap.sound"},
             "UITapEffect": {},
             "UIButton": {"OnClick": [tap("Canvas/Clock/MemorizeSkipButton"), hud("SkipTimer")]},
             "children": [{"name": "Label", "UIRect": rect([170, 90], pos=(-14, 6)),
                           "UIText": text("Skip", 48, "#ffffff", outline=(3, "#7a1d0c"))},
                          {"name": "Icon", "UIRect": rect([56, 56], pos=(62, 6)),
                           "UIImage": image(HUD + "icon_skip.svg", blocks=False)}]},
        ],
    }


def shade():
    return {"name": "Shade", "UIRect": rect([8000, 8000]), "UIImage": image(color="#1b0f0aa6")}


def pause_window():
    base = "Canvas/PauseWindow/"
    return {
        "name": "PauseWindow",
        "scale": 0,
        "UIRect": rect([900, 640], pos=(0, -10)),
        "children": [
            shade(),
            {"name": "Panel", "UIRect": rect([900, 640]), "UIImage": image(HUD + "window.svg")},
            {"name": "Title", "UIRect": rect([700, 96], (0.5, 1), (0.5, 1), (0, -16)),
             "UIText": text("Paused", 66, CREAM, outline=(4, "#7a1d0c"))},
            dict(wide_button("UnPauseButton", base + "UnPauseButton", "Resume", "icon_play.svg", "UnPauseGame",
                             (0, 80), width=380), active=False, scale=0),
            # Four places in the row (x -285, -95, 95, 285).
            icon_button("RestartButton", base + "RestartButton", "icon_restart.svg", "RestartGame", 150, (-285, -150)),
            icon_button("HomeButton", base + "HomeButton", "icon_home.svg", "BackHome", 150, (-95, -150)),
            icon_button("MuteButton", base + "MuteButton", "icon_sound.svg", "MuteAudio", 150, (95, -150)),
            help_button(base + "HelpButton", (285, -150)),
        ],
    }


def help_button(path, pos):
    # "How to play" opens the tutorial pages over the pause window; they close back onto it.
    o = icon_button("HelpButton", path, "icon_help.svg", "ShowTut", 150, pos)
    o["UIButton"]["OnClick"][1] = {"target": "Canvas/TutorialPanel", "component": "TutorialUI", "operation": "ShowTut"}
    return o


def result_window():
    base = "Canvas/ResultWindow/"
    return {
        "name": "ResultWindow",
        "scale": 0,
        "UIRect": rect([900, 700], pos=(0, -10)),
        "children": [
            shade(),
            {"name": "Panel", "UIRect": rect([900, 700]), "UIImage": image(HUD + "window.svg")},
            {"name": "Title", "UIRect": rect([700, 96], (0.5, 1), (0.5, 1), (0, -16)),
             "UIText": text("Game Over", 66, CREAM, outline=(4, "#7a1d0c"))},
            {"name": "ScoreLabel", "UIRect": rect([600, 50], pos=(0, 170)), "UIText": text("YOUR SCORE", 38, "#b5362a")},
            {"name": "ResultScore", "UIRect": rect([600, 130], pos=(0, 90)), "UIText": text("0", 120, INK)},
            {"name": "ResultHighScore", "UIRect": rect([700, 60], pos=(0, -8)),
             "UIText": text("HIGHSCORE       0", 40, "#0b4d45")},
            {"name": "ExtremeStamp", "active": False, "UIRect": rect([300, 170], pos=(290, 150)),
             "UIImage": image(HUD + "stamp_extreme.svg", color="#ffffff00", blocks=False)},
            icon_button("RestartButton", base + "RestartButton", "icon_restart.svg", "RestartGame", 150, (-190, -190)),
            icon_button("HomeButton", base + "HomeButton", "icon_home.svg", "BackHome", 150, (0, -190)),
            icon_button("LeaderboardButton", base + "LeaderboardButton", "icon_trophy.svg", "OpenLeaderboard", 150,
                        (190, -190)),
        ],
    }


def canvas():
    c = "Canvas/"
    return {
        "name": "Canvas",
        "Canvas": {},
        "UIRect": {"AnchorMin": [0, 0], "AnchorMax": [0, 0]},
        "UIController": {
            "ClockHUD": c + "Clock/ClockHUD",
            "MemorizeTimer": c + "Clock/ClockHUD/MemorizeTimer",
            "LifeIcons": [c + f"TopLeftHUD/Lives/Life-{i}" for i in (1, 2, 3)],
            "ScoreText": c + "TopLeftHUD/Score/ScoreText",
            "MemorizeSkipButton": c + "Clock/MemorizeSkipButton",
            "ResultWindow": c + "ResultWindow",
            "ResultScore": c + "ResultWindow/ResultScore",
            "ResultHighScore": c + "ResultWindow/ResultHighScore",
            "PauseWindow": c + "PauseWindow",
            "UnPauseButton": c + "PauseWindow/UnPauseButton",
            "TopLeftHUD": c + "TopLeftHUD",
            "TopRightHUD": c + "TopRightHUD",
            "HintCounter": c + "TopRightHUD/HintButton/Badge/HintCounter",
            "PauseButton": c + "TopRightHUD/PauseButton",
            "ExtremeStamp": c + "ResultWindow/ExtremeStamp",
        },
        "children": [top_left(), top_right(), clock(), pause_window(), result_window()],
    }


OWN = {"TopLeftHUD", "TopRightHUD", "Clock", "PauseWindow", "ResultWindow"}


def main():
    scene = json.loads(SCENE.read_text())
    objects = scene["objects"]
    new = canvas()
    for i, o in enumerate(objects):
        if o.get("name") == "Canvas":
            others = [ch for ch in o.get("children", []) if ch.get("name") not in OWN]
            new["children"] += others
            for k, v in o.items():
                if k not in new:
                    new[k] = v
            objects[i] = new
            break
    else:
        objects.append(new)
    SCENE.write_text(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
