"""Small helpers for writing the game's flat-vector SVG art by hand-made code.

Everything here writes plain SVG the engine's rasteriser reads: paths, circles, ellipses and
groups with transforms; gradients only with percentage coordinates; no <use>, clip-path or
<text>. Coordinates are pixels at 100 per world unit.
"""

import json
import os

OUTLINE = "#4A2A1C"
SHADOW = "#5A2E1A"


def fmt(v):
    """A number as short SVG text (two decimals at most)."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)


def mix(a, b, t):
    """Blend two #RRGGBB colours, t = 0 gives a, 1 gives b."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def shade(c, t=0.2):
    return mix(c, "#3A2016", t)


def tint(c, t=0.35):
    return mix(c, "#FFFFFF", t)


def stroke_attrs(width, color=OUTLINE):
    return (f'stroke="{color}" stroke-width="{fmt(width)}" stroke-linejoin="round" '
            f'stroke-linecap="round"')


def path(d, fill, outline=5.0, extra=""):
    s = f' {stroke_attrs(outline)}' if outline else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def circle(cx, cy, r, fill, outline=5.0, extra=""):
    s = f' {stroke_attrs(outline)}' if outline else ""
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}"{s}{extra}/>'


def ellipse(cx, cy, rx, ry, fill, outline=5.0, extra=""):
    s = f' {stroke_attrs(outline)}' if outline else ""
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
            f'fill="{fill}"{s}{extra}/>')


def rect(x, y, w, h, fill, rx=0, outline=5.0, extra=""):
    s = f' {stroke_attrs(outline)}' if outline else ""
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(rx)}" '
            f'fill="{fill}"{s}{extra}/>')


def line(points, color, width, opacity=None):
    o = f' stroke-opacity="{fmt(opacity)}"' if opacity is not None else ""
    return (f'<path d="M{pts(points[:1])} L{pts(points[1:])}" fill="none" '
            f'{stroke_attrs(width, color)}{o}/>')


def limb(points, width, color, outline=5.0):
    """A rounded stroke with a dark outline: an arm, a leg, a pole."""
    return (line(points, OUTLINE, width + 2 * outline) + line(points, color, width))


def group(items, transform=None, extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}{extra}>" + "".join(items) + "</g>"


def heart(cx, cy, size, fill="#F0506E", outline=4.0):
    s = size / 20.0
    d = (f"M{fmt(cx)} {fmt(cy + 8 * s)} "
         f"C{fmt(cx - 22 * s)} {fmt(cy - 6 * s)} {fmt(cx - 12 * s)} {fmt(cy - 20 * s)} {fmt(cx)} {fmt(cy - 10 * s)} "
         f"C{fmt(cx + 12 * s)} {fmt(cy - 20 * s)} {fmt(cx + 22 * s)} {fmt(cy - 6 * s)} {fmt(cx)} {fmt(cy + 8 * s)} Z")
    shine = ellipse(cx - 7 * s, cy - 8 * s, 3 * s, 2.2 * s, "#FFFFFF", 0, ' fill-opacity="0.7"')
    return path(d, fill, outline) + shine


def sparkle(cx, cy, r, fill="#FFD85A", outline=3.5):
    k = r * 0.28
    d = (f"M{fmt(cx)} {fmt(cy - r)} Q{fmt(cx + k)} {fmt(cy - k)} {fmt(cx + r)} {fmt(cy)} "
         f"Q{fmt(cx + k)} {fmt(cy + k)} {fmt(cx)} {fmt(cy + r)} Q{fmt(cx - k)} {fmt(cy + k)} {fmt(cx - r)} {fmt(cy)} "
         f"Q{fmt(cx - k)} {fmt(cy - k)} {fmt(cx)} {fmt(cy - r)} Z")
    return path(d, fill, outline)


def puff(cx, cy, r, fill="#F6F1EA", outline=4.0):
    """A small cloud of three overlapping circles (steam, dust)."""
    parts = [circle(cx - r * 0.7, cy + r * 0.15, r * 0.7, fill, outline),
             circle(cx + r * 0.7, cy + r * 0.2, r * 0.65, fill, outline),
             circle(cx, cy - r * 0.25, r * 0.85, fill, outline)]
    # Cover the inner outlines so the three read as one cloud.
    cover = [circle(cx - r * 0.7, cy + r * 0.15, r * 0.7 - outline, fill, 0),
             circle(cx + r * 0.7, cy + r * 0.2, r * 0.65 - outline, fill, 0),
             circle(cx, cy - r * 0.25, r * 0.85 - outline, fill, 0)]
    return "".join(parts + cover)


def bubble(cx, cy, r):
    """One soap bubble: white with a blue rim and a shine."""
    return (circle(cx, cy, r, "#FFFFFF", 2.5, ' stroke-opacity="0.9"')
            + circle(cx, cy, r * 0.72, "#D8F1FA", 0)
            + circle(cx - r * 0.35, cy - r * 0.35, r * 0.25, "#FFFFFF", 0))


def document(width, height, body, comment=None, defs=""):
    c = f"\n  <!-- {comment} -->" if comment else ""
    d = f"\n  <defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{c}{d}\n  {body}\n</svg>\n')


def write(root, rel, text):
    full = os.path.join(root, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def write_sprite(root, rel_sprite, rel_image, pivot):
    write(root, rel_sprite, json.dumps({"Image": rel_image, "Pivot": [round(pivot[0], 4), round(pivot[1], 4)]}) + "\n")


def smooth_closed(points, tension=1.0):
    """A closed cubic path through the points (Catmull-Rom), for soft organic outlines."""
    n = len(points)
    d = f"M{fmt(points[0][0])} {fmt(points[0][1])}"
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d += f" C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} {fmt(p2[0])} {fmt(p2[1])}"
    return d + " Z"
