"""Draws the home screen's panel extras: the scroll handle, the marks of the player's own row on
the leaderboard, and the status line's band and spinner. Run from the repository root:
    python3 scripts/art/make_home_panels.py
Writes assets/art/home/*.svg (committed)."""

import math
import os

OUT = os.path.join("assets", "art", "home")
OUTLINE = "#4A2A1C"


def write(name, width, height, comment, body):
    path = os.path.join(OUT, name)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="0 0 {width} {height}">\n')
        f.write(f"  <!-- {comment} -->\n")
        for line in body:
            f.write("  " + line + "\n")
        f.write("</svg>\n")


def scroll_handle():
    # Drawn at the size the credits show it (its track's slot, about half the track's length), so
    # the pill keeps round ends when stretched there.
    w, h = 28, 330
    write("scroll_handle.svg", w, h, "Scroll bar handle: a glossy teal pill with grip lines, fills the track's slot.", [
        '<defs><linearGradient id="face" x1="0%" y1="0%" x2="100%" y2="0%">'
        '<stop offset="0%" stop-color="#6BD9B6"/><stop offset="100%" stop-color="#23977F"/></linearGradient></defs>',
        f'<rect x="2.5" y="4" width="{w - 5}" height="{h - 6.5}" rx="{(w - 5) / 2}" fill="#17705F"/>',
        f'<rect x="2.5" y="2.5" width="{w - 5}" height="{h - 8}" rx="{(w - 5) / 2}" fill="url(#face)" '
        f'stroke="{OUTLINE}" stroke-width="4"/>',
        f'<rect x="7" y="14" width="6" height="{h * 0.3:.0f}" rx="3" fill="#FFFFFF" fill-opacity="0.4"/>',
    ] + [f'<line x1="9" y1="{y}" x2="19" y2="{y}" stroke="#17705F" stroke-width="4" stroke-linecap="round"/>'
         for y in (h / 2 - 14, h / 2, h / 2 + 14)])


def own_row():
    # Behind the player's row: a gold band with a darker edge (lighter than the stripes in grey).
    write("leaderboard_own_row.svg", 1100, 54, "Band behind the player's own row on the leaderboard.", [
        '<rect x="2" y="2" width="1096" height="50" rx="25" fill="#FFE08A" stroke="#C98A1B" stroke-width="4"/>',
        '<rect x="26" y="8" width="1048" height="10" rx="5" fill="#FFFFFF" fill-opacity="0.45"/>',
    ])
    # The "YOU" tag's pill; the word is a text on it.
    write("leaderboard_you_tag.svg", 150, 44, "Pill under the YOU tag of the player's own row.", [
        '<rect x="3" y="5" width="144" height="37" rx="18.5" fill="#17705F"/>',
        f'<rect x="3" y="3" width="144" height="36" rx="18" fill="#23977F" stroke="{OUTLINE}" stroke-width="4"/>',
    ])


def status():
    write("status_band.svg", 1300, 120, "Band of the home screen's status line (signing in, messages).", [
        '<rect x="4" y="10" width="1292" height="106" rx="40" fill="#2E1D14" fill-opacity="0.35"/>',
        f'<rect x="4" y="4" width="1292" height="106" rx="40" fill="#FFF4DC" stroke="{OUTLINE}" stroke-width="5"/>',
    ])
    # Eight dots in a ring, one dark and a fading tail behind it; a frame per step round.
    dots, r, cx = 8, 26, 40
    for frame in range(dots):
        body = []
        for i in range(dots):
            age = (frame - i) % dots  # 0: the lead dot
            a = 2 * math.pi * i / dots - math.pi / 2
            x, y = cx + r * math.cos(a), cx + r * math.sin(a)
            colour = ["#4A2A1C", "#7A4A30", "#A8765A"][age] if age < 3 else "#E3C7A6"
            size = 8.5 if age == 0 else 7 if age < 3 else 6
            body.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{size}" fill="{colour}"/>')
        write(f"spinner_{frame}.svg", 80, 80, f"Status spinner, frame {frame + 1} of {dots}.", body)


scroll_handle()
own_row()
status()
