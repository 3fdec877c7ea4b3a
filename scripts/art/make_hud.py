"""Draws the in-game HUD's pictures into assets/art/game/hud/ (flat vector, the home screen's
palette and outline). Run from the repository root; the output is committed.

Sizes are in reference units of the 1080-tall canvas (the pictures are rasterised at the size
drawn). Letters are drawn as strokes: the rasteriser ignores <text>.
"""
import pathlib

OUT = pathlib.Path("assets/art/game/hud")
INK = "#4A2A1C"
SW = 6


def svg(w, h, body, note):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <!-- {note} -->\n{body}</svg>\n")


def stroke(width=SW):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def grad(gid, top, bottom, mid=None):
    stops = f'<stop offset="0%" stop-color="{top}"/>'
    if mid:
        stops += f'<stop offset="60%" stop-color="{mid}"/>'
    stops += f'<stop offset="100%" stop-color="{bottom}"/>'
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">{stops}</linearGradient>'


def round_button():
    body = f"""  <defs>{grad("face", "#FFFBF0", "#F3D7A6", "#FCEBCB")}</defs>
  <circle cx="70" cy="75" r="63" fill="{INK}" fill-opacity="0.28"/>
  <circle cx="70" cy="71" r="61" fill="#D9A96A" {stroke()}/>
  <circle cx="70" cy="64" r="61" fill="url(#face)" {stroke()}/>
  <circle cx="70" cy="64" r="51" fill="none" stroke="#E9C992" stroke-width="3" stroke-opacity="0.8"/>
  <ellipse cx="70" cy="28" rx="34" ry="12" fill="#FFFFFF" fill-opacity="0.7"/>
"""
    return svg(140, 140, body, "Round cream base for icon buttons; icons are drawn centred on its face at (70, 64).")


def wide_button(name, top, bottom, edge, w, h=140):
    body = f"""  <defs>{grad("face", top, bottom)}</defs>
  <rect x="6" y="14" width="{w - 12}" height="{h - 18}" rx="{(h - 18) / 2}" fill="{INK}" fill-opacity="0.28"/>
  <rect x="4" y="10" width="{w - 8}" height="{h - 20}" rx="{(h - 20) / 2}" fill="{edge}" {stroke()}/>
  <rect x="4" y="4" width="{w - 8}" height="{h - 20}" rx="{(h - 20) / 2}" fill="url(#face)" {stroke()}/>
  <path d="M{h / 2} 20 L{w - h / 2} 20" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-opacity="0.45"/>
"""
    return svg(w, h, body, f"{name}: a pill button, label drawn over it by the scene.")


def icon(body, note):
    return svg(140, 140, body, note + " Sits on button_round.svg.")


def icon_pause():
    return icon(f"""  <rect x="44" y="34" width="19" height="60" rx="6" fill="#DC4634" {stroke()}/>
  <rect x="77" y="34" width="19" height="60" rx="6" fill="#DC4634" {stroke()}/>
""", "Pause: two bars.")


def icon_play(cx=70, cy=64, fill="#2BA394"):
    return icon(f"""  <path d="M{cx - 18} {cy - 30} L{cx + 30} {cy} L{cx - 18} {cy + 30} Z" fill="{fill}" {stroke()}/>
""", "Play (resume): a triangle.")


def icon_hint():
    return icon(f"""  <path d="M70 24 Q100 24 100 54 Q100 70 86 82 L86 90 L54 90 L54 82 Q40 70 40 54 Q40 24 70 24 Z" fill="#F4B63A" {stroke()}/>
  <path d="M56 98 L84 98 M60 108 L80 108" {stroke(7)}/>
  <path d="M58 48 Q60 36 72 34" fill="none" stroke="#FFF1B8" stroke-width="6" stroke-linecap="round"/>
  <path d="M64 88 L64 70 L76 70 L76 88" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
""", "Hint: a light bulb.")


def icon_sound():
    return icon(f"""  <path d="M28 52 L44 52 L66 34 Q72 30 72 38 L72 90 Q72 98 66 94 L44 76 L28 76 Q22 76 22 70 L22 58 Q22 52 28 52 Z" fill="#2BA394" {stroke()}/>
  <path d="M86 48 Q96 64 86 80" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>
  <path d="M100 36 Q118 64 100 92" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>
""", "Sound on (mute button while sound plays): a speaker with its waves.")


def icon_sound_off():
    return icon(f"""  <path d="M28 52 L44 52 L66 34 Q72 30 72 38 L72 90 Q72 98 66 94 L44 76 L28 76 Q22 76 22 70 L22 58 Q22 52 28 52 Z" fill="#B9A89A" {stroke()}/>
  <path d="M86 46 L114 82 M114 46 L86 82" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>
  <path d="M86 46 L114 82 M114 46 L86 82" fill="none" stroke="#DC4634" stroke-width="9" stroke-linecap="round"/>
""", "Sound off (mute button while muted): the speaker greyed, its waves crossed out in red.")


def icon_restart():
    return icon(f"""  <path d="M98 64 A28 28 0 1 1 86 41" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>
  <path d="M98 64 A28 28 0 1 1 86 41" fill="none" stroke="#2BA394" stroke-width="9" stroke-linecap="round"/>
  <path d="M78 26 L104 32 L92 56 Z" fill="#2BA394" {stroke()}/>
""", "Restart: a circling arrow.")


def icon_home():
    return icon(f"""  <path d="M30 66 L70 30 L110 66" fill="none" {stroke(10)}/>
  <path d="M42 62 L42 98 L98 98 L98 62 L70 38 Z" fill="#F2664A" {stroke()}/>
  <rect x="60" y="72" width="20" height="26" rx="3" fill="#FFF4DE" {stroke(5)}/>
""", "Home: a house.")


def icon_trophy():
    return icon(f"""  <path d="M48 30 L92 30 L90 60 Q88 76 70 78 Q52 76 50 60 Z" fill="#F4B63A" {stroke()}/>
  <path d="M48 38 Q30 38 32 52 Q34 64 50 64 M92 38 Q110 38 108 52 Q106 64 90 64" fill="none" {stroke(6)}/>
  <path d="M64 78 L76 78 L78 92 L62 92 Z" fill="#D9A96A" {stroke(5)}/>
  <rect x="48" y="92" width="44" height="14" rx="4" fill="#DC4634" {stroke(5)}/>
  <path d="M60 40 L60 56" stroke="#FFF1B8" stroke-width="6" stroke-linecap="round"/>
""", "Leaderboard: a cup.")


def icon_help():
    # The rasteriser draws no text, so the question mark is a stroked hook and a dot.
    return icon(f"""  <path d="M50 48 Q50 28 70 28 Q90 28 90 46 Q90 58 78 64 Q70 68 70 80" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M50 48 Q50 28 70 28 Q90 28 90 46 Q90 58 78 64 Q70 68 70 80" fill="none" stroke="#3B8FD9" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>
  <circle cx="70" cy="100" r="9" fill="#3B8FD9" {stroke(5)}/>
""", "How to play: a question mark.")


def icon_skip():
    body = f"""  <path d="M8 8 L30 28 L8 48 Z" fill="#FFFFFF" {stroke(5)}/>
  <path d="M28 8 L50 28 L28 48 Z" fill="#FFFFFF" {stroke(5)}/>
"""
    return svg(56, 56, body, "Skip: two arrow heads, on the skip button's right.")


def heart_path(w=64, h=58):
    cx = w / 2
    return (f"M{cx} {h - 6} C{cx - 10} {h - 14} 4 {h - 26} 4 20 C4 8 14 4 20 4 "
            f"C26 4 {cx - 2} 8 {cx} 16 C{cx + 2} 8 {w - 26} 4 {w - 20} 4 "
            f"C{w - 14} 4 {w - 4} 8 {w - 4} 20 C{w - 4} {h - 26} {cx + 10} {h - 14} {cx} {h - 6} Z")


def heart():
    body = f"""  <path d="{heart_path()}" fill="#E8503A" {stroke(5)}/>
  <path d="M14 16 Q16 10 22 10" fill="none" stroke="#FFC2B2" stroke-width="5" stroke-linecap="round"/>
"""
    return svg(64, 58, body, "A life: a full red heart.")


def plate(w, h, note):
    body = f"""  <defs>{grad("paper", "#FFF8E8", "#FBEBCC")}</defs>
  <rect x="6" y="10" width="{w - 10}" height="{h - 12}" rx="26" fill="{INK}" fill-opacity="0.28"/>
  <rect x="3" y="7" width="{w - 6}" height="{h - 12}" rx="24" fill="#D9A96A" {stroke(5)}/>
  <rect x="3" y="3" width="{w - 6}" height="{h - 12}" rx="24" fill="url(#paper)" {stroke(5)}/>
"""
    return svg(w, h, body, note)


def badge():
    body = f"""  <circle cx="31" cy="33" r="27" fill="{INK}" fill-opacity="0.28"/>
  <circle cx="31" cy="31" r="26" fill="#DC4634" {stroke(5)}/>
  <path d="M16 22 Q22 12 34 12" fill="none" stroke="#FF9C84" stroke-width="4" stroke-linecap="round"/>
"""
    return svg(62, 62, body, "The hints-left badge on the hint button; the number is drawn over it.")


def clock():
    ticks = "".join(
        f'<path d="M{100 + 62 * s:.1f} {124 - 62 * c:.1f} L{100 + 72 * s:.1f} {124 - 72 * c:.1f}" {stroke(5)}/>'
        for s, c in [(0, 1), (1, 0), (0, -1), (-1, 0)])
    body = f"""  <defs>{grad("face", "#FFFBF0", "#F6E2BA")}</defs>
  <path d="M58 40 L38 20 M142 40 L162 20" {stroke(12)}/>
  <circle cx="38" cy="24" r="16" fill="#DC4634" {stroke()}/>
  <circle cx="162" cy="24" r="16" fill="#DC4634" {stroke()}/>
  <rect x="88" y="14" width="24" height="22" rx="5" fill="#DC4634" {stroke()}/>
  <circle cx="100" cy="130" r="86" fill="{INK}" fill-opacity="0.28"/>
  <circle cx="100" cy="124" r="86" fill="#DC4634" {stroke()}/>
  <circle cx="100" cy="124" r="70" fill="url(#face)" {stroke(5)}/>
  {ticks}
"""
    return svg(200, 220, body, "The memorize clock: an alarm clock whose face holds the countdown number (centre at 100, 124).")


def window():
    w, h = 900, 700
    scallops = "".join(
        f'<path d="M{x} 110 L{x + 60} 110 L{x + 60} 114 Q{x + 30} 148 {x} 114 Z" fill="{"#E8503A" if i % 2 == 0 else "#FFF4DE"}" {stroke(5)}/>'
        for i, x in enumerate(range(8, w - 8, 60)))
    body = f"""  <defs>{grad("header", "#F2664A", "#DC4634")}{grad("paper", "#FFF8E8", "#FBEBCC")}</defs>
  <rect x="18" y="30" width="{w - 30}" height="{h - 34}" rx="48" fill="{INK}" fill-opacity="0.3"/>
  <rect x="8" y="20" width="{w - 16}" height="{h - 28}" rx="44" fill="#D9A96A" {stroke()}/>
  <rect x="8" y="8" width="{w - 16}" height="{h - 28}" rx="44" fill="url(#paper)" {stroke()}/>
  <path d="M8 110 L8 52 Q8 8 52 8 L{w - 52} 8 Q{w - 8} 8 {w - 8} 52 L{w - 8} 110 Z" fill="url(#header)" {stroke()}/>
  {scallops}
  <rect x="4" y="104" width="{w - 8}" height="14" rx="7" fill="#B5362A" {stroke(5)}/>
  <path d="M40 20 L{w - 40} 20" stroke="#FF9C84" stroke-width="6" stroke-linecap="round" stroke-opacity="0.8"/>
"""
    return svg(w, h, body, "The pause and result windows: cream card, red awning header (title at y 8-104). "
               "Drawn at 900 x 700 and stretched to the window's height.")


# Block letters on a 40 x 60 cell, strokes only.
LETTERS = {
    "E": "M34 4 L6 4 L6 56 L34 56 M6 30 L28 30",
    "X": "M6 4 L34 56 M34 4 L6 56",
    "T": "M4 4 L36 4 M20 4 L20 56",
    "R": "M6 56 L6 4 L24 4 Q36 4 36 17 Q36 30 24 30 L6 30 M22 30 L36 56",
    "M": "M4 56 L4 4 L20 34 L36 4 L36 56",
}


def stamp():
    word = "EXTREME"
    x0, y0 = 34, 56
    letters = "".join(
        f'<path transform="translate({x0 + i * 34} {y0}) scale(0.8)" d="{LETTERS[ch]}" fill="none" stroke="#C8281E" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>'
        for i, ch in enumerate(word))
    body = f"""  <g transform="rotate(-12 150 85)">
    <rect x="14" y="34" width="272" height="102" rx="16" fill="#FFF4DE" fill-opacity="0.85" stroke="#C8281E" stroke-width="9"/>
    <rect x="26" y="46" width="248" height="78" rx="10" fill="none" stroke="#C8281E" stroke-width="4"/>
    {letters}
  </g>
"""
    return svg(300, 170, body, "The Extreme stamp on the result window: the word in red block strokes, tilted.")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    files = {
        "button_round.svg": round_button(),
        "button_wide.svg": wide_button("Resume", "#3CC2AE", "#23907F", "#167466", 380),
        "button_skip.svg": wide_button("Skip", "#F2664A", "#D6402E", "#A8301F", 200),
        "icon_pause.svg": icon_pause(),
        "icon_play.svg": icon_play(),
        "icon_hint.svg": icon_hint(),
        "icon_sound.svg": icon_sound(),
        "icon_sound_off.svg": icon_sound_off(),
        "icon_restart.svg": icon_restart(),
        "icon_home.svg": icon_home(),
        "icon_trophy.svg": icon_trophy(),
        "icon_skip.svg": icon_skip(),
        "icon_help.svg": icon_help(),
        "heart.svg": heart(),
        "plate_small.svg": plate(230, 86, "Card behind the hearts."),
        "plate_score.svg": plate(230, 118, "Card behind the score."),
        "badge.svg": badge(),
        "clock.svg": clock(),
        "window.svg": window(),
        "stamp_extreme.svg": stamp(),
    }
    for name, text in files.items():
        (OUT / name).write_text(text)


if __name__ == "__main__":
    main()
