#!/usr/bin/env python3
"""Draws the game's icons from its own art: Orvel's ship with its flame lit, centred on a
transparent square, one PNG per size in the freedesktop hicolor layout.

    icons.py --out DIR --name APP_ID SIZE...
    -> DIR/hicolor/SIZExSIZE/apps/APP_ID.png

Sizes that are a whole multiple of the ship are drawn pixel for pixel; smaller ones average
the pixels they cover, so the ship stays recognisable at 16 x 16.
"""

import argparse
import sys
from pathlib import Path

ART = Path(__file__).resolve().parent.parent / "tools" / "art"
sys.path.insert(0, str(ART))
import pixelart  # noqa: E402
import png  # noqa: E402

SHIP = ART / "Sprites" / "Ships" / "Orvel.art"
FRAME = "lit"
# The ship fills this share of the icon's side, the rest is margin.
FILL = 0.9


def cropped(rows):
    """The smallest rectangle holding every visible pixel."""
    seen = [(x, y) for y, row in enumerate(rows) for x, p in enumerate(row) if p[3] > 0]
    xs, ys = [x for x, _ in seen], [y for _, y in seen]
    return [row[min(xs):max(xs) + 1] for row in rows[min(ys):max(ys) + 1]]


def resampled(rows, scale):
    """Each output pixel the alpha-weighted average of the source area it covers."""
    height, width = len(rows), len(rows[0])
    out_w, out_h = max(1, round(width * scale)), max(1, round(height * scale))
    out = []
    for oy in range(out_h):
        line = []
        y0, y1 = oy / scale, (oy + 1) / scale
        for ox in range(out_w):
            x0, x1 = ox / scale, (ox + 1) / scale
            total = [0.0, 0.0, 0.0, 0.0]
            area = 0.0
            for y in range(int(y0), min(height, int(y1 + 0.999999))):
                wy = min(y + 1, y1) - max(y, y0)
                for x in range(int(x0), min(width, int(x1 + 0.999999))):
                    w = wy * (min(x + 1, x1) - max(x, x0))
                    if w <= 0:
                        continue
                    r, g, b, a = rows[y][x]
                    total[0] += r * a * w
                    total[1] += g * a * w
                    total[2] += b * a * w
                    total[3] += a * w
                    area += w
            alpha = total[3] / area if area else 0
            if total[3] > 0:
                line.append(tuple(round(c / total[3]) for c in total[:3]) + (round(alpha),))
            else:
                line.append((0, 0, 0, 0))
        out.append(line)
    return out


def icon(ship, side):
    longest = max(len(ship), len(ship[0]))
    whole = int(side * FILL) // longest
    picture = pixelart.enlarged(ship, whole) if whole >= 1 else resampled(ship, side * FILL / longest)
    h, w = len(picture), len(picture[0])
    top, left = (side - h) // 2, (side - w) // 2
    canvas = [[(0, 0, 0, 0)] * side for _ in range(side)]
    for y, row in enumerate(picture):
        canvas[top + y][left:left + w] = row
    return canvas


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("sizes", nargs="+", type=int)
    args = parser.parse_args(argv)
    try:
        source = pixelart.Source(SHIP).read()
    except pixelart.ArtError as e:
        print(f"icons: {e}", file=sys.stderr)
        return 1
    ship = cropped(source.grids[FRAME])
    for side in args.sizes:
        out = args.out / "hicolor" / f"{side}x{side}" / "apps" / f"{args.name}.png"
        out.parent.mkdir(parents=True, exist_ok=True)
        png.write(out, icon(ship, side))
    return 0


if __name__ == "__main__":
    sys.exit(main())
