#!/usr/bin/env python3
"""Drafting aid: drew the first version of the ground grids in ../ground.txt.

The grids in ground.txt are the source (edited by hand since); this script is kept
to show how the drafts were made. It prints a draft source to stdout, never
writes into the sources:  python3 draft_ground.py > /tmp/ground_draft.txt
"""
import random

W, H = 24, 26
LEDGE = 8  # platform ledge thickness

PALETTE = """palette earth
.  transparent
k  #2b1b14  darkest: underside rim, outline
d  #4a2f21  earth, deep shade
e  #64402b  earth, shade
m  #7d5436  earth
l  #966a45  earth, lit speck
S  #b1a899  stone, lit
s  #867e74  stone
t  #5c554f  stone, shade
G  #a7cf5f  grass, lit tips
g  #71ad41  grass
h  #4e8c35  grass, shade
j  #33602b  grass, deep
y  #e5d36a  flower, yellow
w  #ece6d6  flower, white
"""


def blank():
    return [["." for _ in range(W)] for _ in range(H)]


def earth_fill(g, rng, mask=None, stones=2):
    """Earth texture: flat base, pebbles (lit top, shaded foot), specks and a few stones.

    Multi-pixel features keep two pixels from every edge so any two pieces tile."""
    inside = (lambda x, y: True) if mask is None else mask
    for y in range(H):
        for x in range(W):
            if inside(x, y):
                g[y][x] = "m"

    def free(x0, y0, x1, y1):
        return all(0 <= x < W and 0 <= y < H and inside(x, y) and g[y][x] == "m"
                   for x in range(x0, x1) for y in range(y0, y1))
    placed = []
    for _ in range(stones):
        for _try in range(60):
            sw, sh = rng.choice([(4, 3), (5, 3), (5, 4), (6, 4), (3, 3)])
            sx, sy = rng.randrange(2, W - sw - 2), rng.randrange(2, H - sh - 3)
            if all(abs(sx - px) > 7 or abs(sy - py) > 6 for px, py in placed) and \
                    free(sx - 1, sy - 1, sx + sw + 1, sy + sh + 2):
                stone(g, sx, sy, sw, sh)
                placed.append((sx, sy))
                break
    for _ in range(14):  # pebbles: a lit pixel or two over a shaded one
        for _try in range(20):
            w = rng.choice([1, 1, 2, 2, 3])
            x, y = rng.randrange(2, W - w - 2), rng.randrange(2, H - 3)
            if free(x - 1, y - 1, x + w + 1, y + 2):
                for k in range(w):
                    g[y][x + k] = "l"
                    g[y + 1][x + k] = "e"
                if w > 1:
                    g[y + 1][x + w - 1] = "d"
                break
    for _ in range(10):  # loose specks, anywhere
        x, y = rng.randrange(W), rng.randrange(H)
        if inside(x, y) and g[y][x] == "m":
            g[y][x] = rng.choice("edl")


def stone(g, sx, sy, sw, sh):
    for y in range(sh):
        for x in range(sw):
            corner = (x in (0, sw - 1)) and (y in (0, sh - 1)) and sw > 2 and sh > 2
            if corner:
                continue
            c = "s"
            if y == 0 or (x == 0 and y < sh - 1):
                c = "S"
            if y == sh - 1 or x == sw - 1:
                c = "t"
            g[sy + y][sx + x] = c
    for x in range(sw):  # shadow under the stone
        if sy + sh < H and g[sy + sh][sx + x] in "mel":
            g[sy + sh][sx + x] = "d"


def grass_top(g, rng, inside_top, flowers=0):
    """Turf over the top surface. inside_top(x) = first row of column x, or None.

    Each column's turf reaches down 3 to 7 pixels (a ragged edge of blades), then a
    line of damp soil; roots hang below here and there."""
    depth = 5
    for x in range(W):
        top = inside_top(x)
        if top is None:
            continue
        depth = max(3, min(7, depth + rng.choice([-2, -1, -1, 0, 0, 1, 1, 2])))
        for k in range(depth + 1):
            y = top + k
            if y >= H or g[y][x] == ".":
                break
            g[y][x] = "G" if k == 0 else "g" if k < 2 else "h" if k < depth - 1 else "j"
            if k == 1 and rng.random() < 0.25:
                g[y][x] = "G"
            if k == 2 and rng.random() < 0.3:
                g[y][x] = "g"
        y = top + depth + 1
        if y < H and g[y][x] != ".":
            g[y][x] = "e"
        if rng.random() < 0.12 and 2 <= x < W - 2:  # a root
            for k in range(rng.randrange(2, 5)):
                if y + 1 + k < H and g[y + 1 + k][x] != ".":
                    g[y + 1 + k][x] = "d" if k % 2 == 0 else "e"
    for _ in range(flowers):
        x = rng.randrange(2, W - 2)
        top = inside_top(x)
        if top is not None:
            g[top][x] = rng.choice("yw")


def tufts(g, rng, inside_top, count):
    """Blades sticking up one pixel above the turf (the turf sits one row down)."""
    for _ in range(count):
        x = rng.randrange(1, W - 1)
        top = inside_top(x)
        if top is not None and top >= 1:
            g[top - 1][x] = "G"


def up_piece(seed, flowers, nstones):
    rng = random.Random(seed)
    g = blank()
    earth_fill(g, rng, mask=lambda x, y: y >= 1, stones=nstones)
    grass_top(g, rng, lambda x: 1, flowers)
    tufts(g, rng, lambda x: 1, 5)
    return g


def full_piece(seed, nstones):
    rng = random.Random(seed)
    g = blank()
    earth_fill(g, rng, stones=nstones)
    return g


def rounded(cx, cy, rx, ry, p=2.6):
    """Inside test of a superellipse centred (cx, cy), pixel centres."""
    return lambda x, y: (abs(x + 0.5 - cx) / rx) ** p + (abs(y + 0.5 - cy) / ry) ** p <= 1


def corner_up(seed, left):
    rng = random.Random(seed)
    g = blank()
    # the terrain is the quarter of a rounded square meeting the right (left) edge at row 1
    # and the bottom edge along its whole width
    cx = W if left else 0
    shape = rounded(cx, H + 2, W + 0.5, H + 1)
    earth_fill(g, rng, mask=shape, stones=1)

    def top_of(x):
        for y in range(H):
            if shape(x, y):
                return y
        return None
    grass_top(g, rng, top_of, 0)
    # grass also wraps the curved side: cells on the outer edge get grass colour
    for y in range(H):
        for x in range(W):
            if g[y][x] != ".":
                side = (x - 1 if left else x + 1)
                if 0 <= side < W and g[y][side] == "." and y < H - 6:
                    g[y][x] = "h"
                    if 0 <= side - (1 if left else -1) < W:
                        pass
    for y in range(H):
        for x in range(W):
            side = (x - 1 if left else x + 1)
            if g[y][x] in "mel" and 0 <= side < W and g[y][side] == ".":
                g[y][x] = "e"
    return g


def corner_down(seed, left):
    rng = random.Random(seed)
    g = blank()
    cx = W if left else 0
    shape = rounded(cx, -2, W + 0.5, H + 0.5)
    earth_fill(g, rng, mask=shape, stones=1)
    for y in range(H):
        for x in range(W):
            if g[y][x] == ".":
                continue
            below = y + 1 >= H or g[y + 1][x] == "."
            side = x - 1 if left else x + 1
            outer = 0 <= side < W and g[y][side] == "."
            if below and y + 1 < H or outer:
                g[y][x] = "k"
            elif (y + 2 < H and g[y + 2][x] == ".") or (0 <= (x - 2 if left else x + 2) < W
                                                        and g[y][x - 2 if left else x + 2] == "."):
                g[y][x] = "d"
    return g


def ledge(seed, kind, flowers=0):
    """Platform pieces: 'mid', 'left' or 'right'."""
    rng = random.Random(seed)
    g = blank()

    def inside(x, y):
        if y >= LEDGE:
            return False
        if kind == "left":
            return rounded(W + 8, 3.2, W + 8 - 1.5, LEDGE - 3.2 + 0.5, 2.2)(x, y) or (x >= 12 and y < LEDGE)
        if kind == "right":
            return rounded(-8, 3.2, W + 8 - 1.5, LEDGE - 3.2 + 0.5, 2.2)(x, y) or (x < 12 and y < LEDGE)
        return True
    for y in range(LEDGE):
        for x in range(W):
            if inside(x, y):
                g[y][x] = "m"
    for _ in range(6):
        x, y = rng.randrange(W), rng.randrange(3, LEDGE - 1)
        if inside(x, y):
            g[y][x] = rng.choice("el")

    def top_of(x):
        for y in range(LEDGE):
            if inside(x, y):
                return y
        return None
    for x in range(W):
        top = top_of(x)
        if top is None:
            continue
        for y in range(top, LEDGE):
            k = y - top
            if k == 0:
                g[y][x] = "G"
            elif k == 1:
                g[y][x] = "g"
            elif k == 2:
                g[y][x] = "h" if (x * 5) % 7 else "g"
            elif k == 3 and (x * 3 + 1) % 4 == 0:
                g[y][x] = "j"
        bottom = max(y for y in range(LEDGE) if inside(x, y))
        g[bottom][x] = "k"
        if bottom - 1 > top + 2:
            g[bottom - 1][x] = "d" if g[bottom - 1][x] in "mel" else g[bottom - 1][x]
    for _ in range(flowers):
        x = rng.randrange(3, W - 3)
        g[1][x] = rng.choice("yw")
    # a few roots and pebbles hanging under the ledge
    for _ in range(3):
        x = rng.randrange(3, W - 3)
        if inside(x, LEDGE - 1):
            for k in range(rng.randrange(1, 3)):
                g[LEDGE + k][x] = "k" if k else "d"
    return g


PIECES = [
    ("GroundEnding1Up", lambda: up_piece(11, 1, 1)),
    ("GroundEnding2Up", lambda: up_piece(12, 0, 2)),
    ("GroundEnding3Up", lambda: up_piece(13, 2, 0)),
    ("GroundEnding1UL", lambda: corner_up(21, True)),
    ("GroundEnding1UR", lambda: corner_up(22, False)),
    ("GroundEnding1DL", lambda: corner_down(23, True)),
    ("GroundEnding1DR", lambda: corner_down(24, False)),
    ("GroundFull1", lambda: full_piece(31, 1)),
    ("GroundFull2", lambda: full_piece(32, 2)),
    ("GroundFull3", lambda: full_piece(33, 0)),
    ("GroundMiddle1", lambda: ledge(41, "mid", 1)),
    ("GroundMiddle2", lambda: ledge(42, "mid", 0)),
    ("GroundMiddle3", lambda: ledge(43, "mid", 0)),
    ("GroundLeft", lambda: ledge(44, "left")),
    ("GroundRight", lambda: ledge(45, "right")),
]


def main():
    print(PALETTE)
    for name, make in PIECES:
        g = make()
        print("sprite %s %dx%d palette=earth" % (name, W, H))
        for row in g:
            print("".join(row))
        print()


if __name__ == "__main__":
    main()
