#!/usr/bin/env python3
"""Pictures to review the art by, not game assets: python3 tools/art/preview.py [OUT_DIR]

Reads the images in assets/ and writes, to /tmp unless told otherwise:
  art_sheet.png          every ground piece and ship at 4x, the background layers at 1x
  art_ground.png         a small terrain and two platforms laid from the ground pieces, at 4x
  art_level_<Look>.png   the three background layers as the game shows them at three camera
                         heights, the lowest with ground and ships over it
"""

import sys
from pathlib import Path

import png
from backgrounds import LOOKS, SIZES

ASSETS = Path(__file__).resolve().parents[2] / "assets"
PIECE_W, PIECE_H = 24, 26
ROW_STEP = 25.5  # map rows overlap by half a pixel
FRAME_W, FRAME_H = 40, 32
SCREEN_W, SCREEN_H = 480, 853  # one screen, in sprite pixels
ZOOM = 4

# The terrain corners, by whether there is terrain (left, right, below, above).
CORNERS = {
    (True, False, True, False): "GroundEnding1UR",
    (True, False, False, True): "GroundEnding1DR",
    (False, True, True, False): "GroundEnding1UL",
    (False, True, False, True): "GroundEnding1DL",
}
TERRAIN = [  # '#' a platform, 'g' terrain
    "............",
    "..###....##.",
    "............",
    "....gggg....",
    "...gggggg...",
    "gg.gggggg.gg",
    "gggggggggggg",
]
LEVEL = [
    "....................",
    "......###...........",
    "....................",
    "..............####..",
    "....................",
    "gg................gg",
    "gggggggggggggggggggg",
]
SHIP_POSES = [3, 0, 7, 6, 8]  # a frame of each ship in the level view: upright, leaning, lit...


class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0, 255)):
        self.width, self.height = width, height
        self.px = [[colour] * width for _ in range(height)]

    def blit(self, rows, x0, y0, scale=1):
        """Draws rows over the canvas, blending what is part see-through."""
        for y, row in enumerate(rows):
            for x, p in enumerate(row):
                if p[3] == 0:
                    continue
                for Y in range(y0 + y * scale, y0 + (y + 1) * scale):
                    for X in range(x0 + x * scale, x0 + (x + 1) * scale):
                        if 0 <= X < self.width and 0 <= Y < self.height:
                            self.px[Y][X] = p if p[3] == 255 else blend(p, self.px[Y][X])

    def save(self, path):
        png.write(path, self.px)
        print(path)


def blend(p, q):
    a = p[3] / 255
    return tuple(round(p[i] * a + q[i] * (1 - a)) for i in range(3)) + (255,)


def load(folder):
    return {path.stem: png.read(path) for path in sorted((ASSETS / folder).glob("*.png"))}


def scaled(rows, width, height):
    """Nearest-neighbour resize."""
    h, w = len(rows), len(rows[0])
    return [[rows[y * h // height][x * w // width] for x in range(width)] for y in range(height)]


def checker(width, height, size=8, a=(70, 74, 84, 255), b=(84, 88, 98, 255)):
    return [[a if (x // size + y // size) % 2 else b for x in range(width)] for y in range(height)]


def piece(plan, c, r):
    """The ground piece the level would choose for cell (c, r) of a plan."""
    def at(cc, rr, kind):
        return 0 <= rr < len(plan) and 0 <= cc < len(plan[0]) and plan[rr][cc] == kind

    variant = 1 + (c + r) % 3
    if plan[r][c] == "#":
        left, right = at(c - 1, r, "#"), at(c + 1, r, "#")
        return "GroundLeft" if right and not left else "GroundRight" if left and not right \
            else f"GroundMiddle{variant}"
    around = (at(c - 1, r, "g"), at(c + 1, r, "g"), at(c, r + 1, "g"), at(c, r - 1, "g"))
    inside = f"GroundFull{variant}" if around[3] else f"GroundEnding{variant}Up"
    return CORNERS.get(around, inside)


def lay_ground(canvas, ground, plan, x0, y0):
    for r, line in enumerate(plan):
        for c, cell in enumerate(line):
            if cell != ".":
                canvas.blit(ground[piece(plan, c, r)], x0 + c * PIECE_W, y0 + int(r * ROW_STEP))


def frame(sheet, i):
    return [row[FRAME_W * i:FRAME_W * (i + 1)] for row in sheet]


def level_view(look, layers, ground, ships, height):
    """One screen at a camera height from 0 (the bottom of the level) to 1."""
    canvas = Canvas(SCREEN_W, SCREEN_H)
    for kind, full in SIZES.items():
        top = round((1 - height) * (full - SIZES["Far"]))
        canvas.blit(scaled(layers[f"{look}_{kind}"][top:top + SIZES["Far"]], SCREEN_W, SCREEN_H), 0, 0)
    if height == 0:
        y0 = SCREEN_H - len(LEVEL) * PIECE_H
        lay_ground(canvas, ground, LEVEL, 0, y0)
        for i, (sheet, pose) in enumerate(zip(ships.values(), SHIP_POSES)):
            canvas.blit(frame(sheet, pose), 40 + i * 86, y0 - 140 + (i % 2) * 50)
    return canvas


def contact_sheet(ground, ships, layers):
    pad, gap = 12, 6
    look_w = len(SIZES) * (144 + gap)
    tallest = max(SIZES.values())
    ship_w = max(len(sheet[0]) for sheet in ships.values()) * ZOOM
    width = pad + max(len(ground) * (PIECE_W * ZOOM + pad), ship_w + pad, 3 * (look_w + pad))
    ships_h = len(ships) * (FRAME_H * ZOOM + pad)
    looks_h = (len(LOOKS) + 2) // 3 * (tallest + pad)
    canvas = Canvas(width, pad + PIECE_H * ZOOM + pad + ships_h + pad + looks_h, (40, 42, 50, 255))
    for i, rows in enumerate(ground.values()):
        x = pad + i * (PIECE_W * ZOOM + pad)
        canvas.blit(checker(PIECE_W * ZOOM, PIECE_H * ZOOM), x, pad)
        canvas.blit(rows, x, pad, ZOOM)
    y = pad + PIECE_H * ZOOM + pad
    for sheet in ships.values():
        canvas.blit(checker(len(sheet[0]) * ZOOM, FRAME_H * ZOOM, 16), pad, y)
        for f in range(1, len(sheet[0]) // FRAME_W):  # frame boundaries
            canvas.blit([[(120, 60, 60, 255)]] * FRAME_H * ZOOM, pad + f * FRAME_W * ZOOM, y)
        canvas.blit(sheet, pad, y, ZOOM)
        y += FRAME_H * ZOOM + pad
    y += pad
    for i, look in enumerate(LOOKS):
        x, top = pad + i % 3 * (look_w + pad), y + i // 3 * (tallest + pad)
        for k, (kind, height) in enumerate(SIZES.items()):
            canvas.blit(checker(144, height), x + k * (144 + gap), top + tallest - height)
            canvas.blit(layers[f"{look}_{kind}"], x + k * (144 + gap), top + tallest - height)
    return canvas


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("/tmp")
    out.mkdir(parents=True, exist_ok=True)
    ground, ships, layers = load("Sprites/Ground"), load("Sprites/Ships"), load("BackgroundsPNG")
    contact_sheet(ground, ships, layers).save(out / "art_sheet.png")
    scene = Canvas(len(TERRAIN[0]) * PIECE_W, len(TERRAIN) * PIECE_H + PIECE_H, (60, 70, 90, 255))
    lay_ground(scene, ground, TERRAIN, 0, 8)
    big = Canvas(scene.width * ZOOM, scene.height * ZOOM)
    big.blit(scene.px, 0, 0, ZOOM)
    big.save(out / "art_ground.png")
    for look in LOOKS:
        sheet = Canvas(3 * SCREEN_W + 40, SCREEN_H, (20, 20, 20, 255))
        for i, height in enumerate((0, 0.5, 1)):
            sheet.blit(level_view(look, layers, ground, ships, height).px, i * (SCREEN_W + 20), 0)
        sheet.save(out / f"art_level_{look}.png")


if __name__ == "__main__":
    main()
