#!/usr/bin/env python3
"""Background layers of the six level looks, drawn by seeded procedures.

    python3 tools/art/backgrounds.py [--out DIR]    (default: assets/BackgroundsPNG, as the art
                                                    target does whenever this file changes)

For every look three layers (the game stretches each to the view's width and slides
them vertically at their own rates):
  <Look>_Far    144 x 256  sky and distant hills, fully opaque (one screen: it never moves)
  <Look>_Near   144 x 512  mid-distance hills and trees in the lower part, clear sky above
  <Look>_Close  144 x 768  the closest silhouettes, at the bottom and along the edges
Everything is deterministic: each layer has its own seeded random generator.
Backgrounds stay calm, darker and less saturated than the ground, ships and characters.
"""
import argparse
import math
import random
import sys
from pathlib import Path

import png

ASSETS = Path(__file__).resolve().parents[2] / "assets"

W = 144
SIZES = {"Far": 256, "Near": 512, "Close": 768}
LOOKS = ["Meadow", "Savanna", "Bamboo", "Forest", "Outback", "Ice"]

BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def hexc(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def dither(x, y):
    """Ordered-dither threshold of a pixel, in [0, 1)."""
    return (BAYER4[y % 4][x % 4] + 0.5) / 16


class Layer:
    def __init__(self, h, fill=None):
        self.h = h
        c = (0, 0, 0, 0) if fill is None else tuple(fill) + (255,)
        self.px = [[c] * W for _ in range(h)]

    def set(self, x, y, c, a=255):
        x, y = int(x), int(y)
        if 0 <= x < W and 0 <= y < self.h:
            if a >= 255:
                self.px[y][x] = tuple(c[:3]) + (255,)
            elif a > 0:
                q = self.px[y][x]
                if q[3] == 0:
                    self.px[y][x] = tuple(c[:3]) + (a,)
                else:
                    t = a / 255
                    out_a = a + q[3] * (1 - t)
                    rgb = tuple(round((c[i] * a + q[i] * q[3] * (1 - t)) / out_a) for i in range(3))
                    self.px[y][x] = rgb + (round(out_a),)

    def get(self, x, y):
        return self.px[y][x]

    def vline(self, x, y0, y1, c, a=255):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            self.set(x, y, c, a)

    def disc(self, cx, cy, r, c, a=255, squash=1.0):
        for y in range(int(cy - r * squash) - 1, int(cy + r * squash) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if ((x + 0.5 - cx) / r) ** 2 + ((y + 0.5 - cy) / (r * squash)) ** 2 <= 1:
                    self.set(x, y, c, a)

    def rows(self):
        return self.px


# ----- noise and shapes -----

class Noise1D:
    """Smooth 1-D value noise with octaves, from a seeded generator."""

    def __init__(self, rng, scale, octaves=3, persistence=0.5):
        self.scale, self.octaves, self.persistence = scale, octaves, persistence
        self.values = [[rng.random() for _ in range(W * 2 + 8)] for _ in range(octaves)]

    def __call__(self, x):
        total, amp, norm, s = 0.0, 1.0, 0.0, self.scale
        for o in range(self.octaves):
            u = x / s
            i = int(math.floor(u))
            f = u - i
            f = f * f * (3 - 2 * f)
            v = self.values[o]
            total += amp * (v[i % len(v)] * (1 - f) + v[(i + 1) % len(v)] * f)
            norm += amp
            amp *= self.persistence
            s /= 2
        return total / norm


def sky(layer, stops, y0=0, y1=None, steps=None):
    """Vertical gradient through colour stops [(t, colour)], banded with ordered dither."""
    y1 = layer.h if y1 is None else y1
    steps = steps or 12
    for y in range(y0, y1):
        t = (y - y0) / max(1, y1 - y0 - 1)
        for x in range(W):
            tq = math.floor(t * steps + dither(x, y)) / steps
            tq = min(1.0, tq)
            for k in range(len(stops) - 1):
                ta, ca = stops[k]
                tb, cb = stops[k + 1]
                if ta <= tq <= tb:
                    layer.set(x, y, mix(ca, cb, (tq - ta) / max(1e-6, tb - ta)))
                    break


def ridge(layer, noise, base, amp, colour, rim=None, foot=None, foot_depth=0, bottom=None,
          texture=None, a=255):
    """A hill line: heights base - amp * noise(x); filled down to `bottom`.
    rim: lighter top pixel; foot: colour dithered in towards the bottom over foot_depth rows;
    texture: (colour, density) speckles. Returns the top row of each column."""
    bottom = layer.h if bottom is None else bottom
    tops = []
    for x in range(W):
        top = int(round(base - amp * noise(x)))
        tops.append(top)
        for y in range(max(0, top), bottom):
            c = colour
            if foot is not None and foot_depth and y > bottom - foot_depth:
                t = (y - (bottom - foot_depth)) / foot_depth
                if dither(x, y) < t:
                    c = foot
            if texture is not None and y > top + 1:
                tc, dens = texture
                if ((x * 73 + y * 151) * 2654435761 >> 7) % 1000 < dens * 1000:
                    c = tc
            layer.set(x, y, c, a)
        if rim is not None and 0 <= top < bottom:
            layer.set(x, top, rim, a)
    return tops


def cloud(layer, rng, cx, cy, size, light, shade, a=255):
    """A flat-bottomed cloud of overlapping discs, lit from above."""
    blobs = [(cx, cy, size)]
    for _ in range(int(size) // 2 + 2):
        blobs.append((cx + rng.uniform(-2.2, 2.2) * size, cy + rng.uniform(-0.6, 0.2) * size,
                      size * rng.uniform(0.5, 0.9)))
    for bx, by, r in blobs:
        for y in range(int(by - r) - 1, int(cy + size * 0.45)):
            for x in range(int(bx - r) - 1, int(bx + r) + 2):
                if ((x + 0.5 - bx) / r) ** 2 + ((y + 0.5 - by) / (r * 0.75)) ** 2 <= 1:
                    lower = (y - (by - r * 0.2)) / (r + 1)
                    layer.set(x, y, shade if lower > dither(x, y) * 0.6 + 0.25 else light, a)


def stars(layer, rng, y0, y1, count, colours):
    for _ in range(count):
        x, y = rng.randrange(W), rng.randrange(y0, y1)
        c = rng.choice(colours)
        layer.set(x, y, c)
        if rng.random() < 0.08:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                layer.set(x + dx, y + dy, mix(c, layer.get(min(W - 1, max(0, x + dx)), y)[:3], 0.6))


# ----- plants and rocks -----

def pine(layer, x, base, h, colour, rim=None, a=255, trunk=None):
    """A conifer: stacked triangles narrowing upwards."""
    w = h * 0.34
    for k in range(int(h)):
        y = base - k
        t = k / h
        tier = (k % max(2, int(h / 4))) / max(2, int(h / 4))
        half = w * (1 - t) * (0.75 + 0.35 * (1 - tier))
        for dx in range(-int(half), int(half) + 1):
            layer.set(x + dx, y, colour, a)
        if rim is not None and half >= 1:
            layer.set(x - int(half), y, rim, a)
    if trunk is not None:
        layer.vline(x, base, base + 2, trunk, a)


def round_tree(layer, rng, x, base, h, colour, light=None, trunk=None, a=255):
    """A deciduous tree: a trunk under a lumpy crown of discs, lit top-left."""
    r = h * 0.32
    cy = base - h + r
    if trunk is not None:
        layer.vline(x, cy, base + 1, trunk, a)
        layer.vline(x + 1, cy + r * 0.5, base + 1, trunk, a)
    blobs = [(x + rng.uniform(-0.6, 0.6) * r, cy + rng.uniform(-0.3, 0.4) * r, r * rng.uniform(0.55, 0.8))
             for _ in range(5)] + [(x, cy, r)]
    for bx, by, br in blobs:
        for yy in range(int(by - br) - 1, int(by + br) + 2):
            for xx in range(int(bx - br) - 1, int(bx + br) + 2):
                d = ((xx + 0.5 - bx) / br) ** 2 + ((yy + 0.5 - by) / br) ** 2
                if d <= 1:
                    lit = light is not None and (xx - bx) + (yy - by) < -br * 0.5 and dither(xx, yy) < 0.6
                    layer.set(xx, yy, light if lit else colour, a)


def acacia(layer, rng, x, base, h, colour, a=255):
    """A savanna umbrella tree: a leaning forked trunk and a flat wide crown."""
    top = base - h
    lean = rng.choice([-1, 1]) * rng.uniform(0.1, 0.3)
    for k in range(int(h * 0.75)):
        xx = x + lean * k
        layer.set(xx, base - k, colour, a)
        if k < h * 0.3:
            layer.set(xx + 1, base - k, colour, a)
    fork_y = base - int(h * 0.55)
    for k in range(int(h * 0.3)):
        layer.set(x + lean * h * 0.55 - k * 0.9, fork_y - k, colour, a)
        layer.set(x + lean * h * 0.55 + k * 0.9, fork_y - k, colour, a)
    crown_w = h * rng.uniform(0.55, 0.7)
    cx = x + lean * h * 0.6
    for yy in range(int(top - 1), int(top + h * 0.14) + 1):
        t = (yy - (top - 1)) / (h * 0.14 + 2)
        half = crown_w * (0.55 + 0.45 * math.sin(math.pi * min(1, t * 1.3)))
        jag = 1.5 * math.sin(yy * 1.7)
        for xx in range(int(cx - half + jag), int(cx + half - jag) + 1):
            if t < 0.85 or dither(xx, yy) < 0.5:
                layer.set(xx, yy, colour, a)


def bamboo(layer, rng, x, y0, y1, width, colour, node, leaf=None, a=255):
    """A bamboo stalk from row y0 (top) to y1 with nodes and a few leaf sprays."""
    seg = rng.randrange(14, 22)
    for y in range(int(y0), int(y1)):
        for dx in range(width):
            layer.set(x + dx, y, colour, a)
        if (y - int(y0)) % seg == 0:
            for dx in range(-1, width + 1):
                layer.set(x + dx, y, node, a)
    if leaf is not None:
        y = y0 + rng.randrange(4, 12)
        while y < y1 - 10:
            if rng.random() < 0.55:
                side = rng.choice([-1, 1])
                n = rng.randrange(2, 4)
                for k in range(n):
                    length = rng.randrange(5, 10)
                    droop = rng.uniform(0.25, 0.7)
                    for i in range(length):
                        px = x + (width if side > 0 else -1) + side * i
                        py = y + k * 2 + i * droop
                        layer.set(px, py, leaf, a)
                        if i < length - 2:
                            layer.set(px, py + 1, leaf, a)
            y += seg


def grass_tufts(layer, rng, base_of, count, colour, hmin, hmax, a=255):
    """Blades: short slanted strokes rising from base_of(x)."""
    for _ in range(count):
        x = rng.randrange(W)
        b = base_of(x)
        hh = rng.randrange(hmin, hmax + 1)
        slant = rng.uniform(-0.5, 0.5)
        for k in range(hh):
            layer.set(x + slant * k, b - k, colour, a)


def bush(layer, rng, x, base, r, colour, light=None, a=255):
    for _ in range(4):
        bx, by, br = x + rng.uniform(-r, r), base - rng.uniform(0.2, 0.8) * r, r * rng.uniform(0.5, 0.9)
        for yy in range(int(by - br) - 1, int(base) + 1):
            for xx in range(int(bx - br) - 1, int(bx + br) + 2):
                if ((xx + 0.5 - bx) / br) ** 2 + ((yy + 0.5 - by) / br) ** 2 <= 1 or \
                        (yy >= by and abs(xx + 0.5 - bx) <= br):
                    lit = light is not None and (yy - (by - br)) < 2 and dither(xx, yy) < 0.7
                    layer.set(xx, yy, light if lit else colour, a)


def rock(layer, rng, x, base, w, h, colour, light, shade, a=255):
    """A rounded boulder lit from the top left."""
    cx, cy = x + w / 2, base - h / 2
    for yy in range(int(base - h) - 1, int(base) + 1):
        for xx in range(int(x) - 1, int(x + w) + 2):
            dx, dy = (xx + 0.5 - cx) / (w / 2), (yy + 0.5 - cy) / (h / 2)
            if dx * dx * (1.0 if dy < 0 else 0.7) + dy * dy <= 1 + 0.15 * math.sin(xx * 1.3 + yy):
                c = colour
                if dx + dy < -0.7:
                    c = light
                elif dx + dy > 0.55:
                    c = shade
                layer.set(xx, yy, c, a)


def high_clouds(layer, rng, light, shade, count=4):
    """A few hazy, flat clouds high in a layer (they drift at the layer's own rate)."""
    for _ in range(count):
        cx, cy = rng.randrange(10, W - 10), rng.randrange(40, 300)
        size = rng.uniform(3, 5)
        cloud(layer, rng, cx, cy, size, light, shade, a=150)


def leaf_cluster(layer, rng, cx, cy, r, colour, light=None, a=255):
    """A ragged clump of leaves: overlapping discs with a dithered, leafy rim."""
    for _ in range(5):
        bx, by, br = cx + rng.uniform(-r, r) * 0.7, cy + rng.uniform(-r, r) * 0.5, r * rng.uniform(0.45, 0.75)
        for yy in range(int(by - br) - 2, int(by + br) + 3):
            for xx in range(int(bx - br) - 2, int(bx + br) + 3):
                d = ((xx + 0.5 - bx) / br) ** 2 + ((yy + 0.5 - by) / br) ** 2
                if d <= 1 or (d <= 1.5 and dither(xx, yy) < 0.3):
                    lit = light is not None and (yy - by) < -br * 0.4 and dither(xx, yy) < 0.5
                    layer.set(xx, yy, light if lit else colour, a)


def hanging_bough(layer, rng, wood, leaf, light, y=150, from_left=True):
    """A branch reaching in from one edge near the top, with clumps of leaves."""
    for k in range(56):
        x = k if from_left else W - 1 - k
        yy = y + k * 0.3 + 3 * math.sin(k / 8)
        layer.set(x, yy, wood)
        if k < 40:
            layer.set(x, yy + 1, wood)
        if k % 12 == 6:
            leaf_cluster(layer, rng, x, yy + 5, rng.uniform(5, 7), leaf, light)


def fade_to(layer, colour, y0, y1, strength):
    """Mist: mix existing opaque pixels toward colour, more towards y1."""
    for y in range(max(0, y0), min(layer.h, y1)):
        t = (y - y0) / max(1, y1 - y0) * strength
        for x in range(W):
            p = layer.get(x, y)
            if p[3]:
                tq = math.floor(t * 6 + dither(x, y)) / 6
                layer.px[y][x] = mix(p[:3], colour, min(1, tq)) + (p[3],)


# ----- the looks -----

def meadow(kind, rng):
    if kind == "Far":
        L = Layer(256)
        sky(L, [(0, hexc("4f7aa3")), (0.55, hexc("7fa3bf")), (1, hexc("a9c1c8"))], 0, 256, 10)
        for cx, cy, s in ((30, 40, 7), (108, 66, 6), (70, 104, 5), (18, 132, 4), (126, 140, 4)):
            cloud(L, rng, cx, cy, s, hexc("c9d6dc"), hexc("a7bcc8"))
        ridge(L, Noise1D(rng, 48, 3), 186, 26, hexc("7f9db0"), rim=hexc("93afbe"))
        ridge(L, Noise1D(rng, 36, 3), 208, 22, hexc("6a8c8e"), rim=hexc("7d9e9c"))
        tops = ridge(L, Noise1D(rng, 30, 3), 232, 14, hexc("587d6e"), rim=hexc("6a8f77"))
        for _ in range(9):
            x = rng.randrange(W)
            round_tree(L, rng, x, tops[x] + 2, rng.randrange(6, 10), hexc("4d6f60"))
        return L
    if kind == "Near":
        L = Layer(512)
        high_clouds(L, rng, hexc("b4c6cf"), hexc("9fb4c1"))
        n = Noise1D(rng, 40, 3)
        tops = ridge(L, n, 452, 26, hexc("4e7252"), rim=hexc("5d8259"), texture=(hexc("486a4c"), 0.05))
        for _ in range(7):
            x = rng.randrange(4, W - 4)
            round_tree(L, rng, x, tops[x] + 3, rng.randrange(12, 19), hexc("3c5e45"), light=hexc("4d7150"),
                       trunk=hexc("3b3f35"))
        ridge(L, Noise1D(rng, 28, 2), 486, 12, hexc("3f6345"), rim=hexc("4f7650"))
        return L
    L = Layer(768)
    n = Noise1D(rng, 30, 3)
    tops = ridge(L, n, 742, 14, hexc("2d4a35"), rim=hexc("395a3d"))
    hanging_bough(L, rng, hexc("2a2f26"), hexc("2d4a35"), hexc("395a3d"))
    for _ in range(9):
        x = rng.randrange(W)
        bush(L, rng, x, tops[x] + 3, rng.uniform(6, 11), hexc("2f4d37"), light=hexc("3c5e42"))
    grass_tufts(L, rng, lambda x: tops[x] + 1, 120, hexc("34553a"), 3, 8)
    for _ in range(10):
        x = rng.randrange(W)
        L.set(x, tops[x] - rng.randrange(2, 6), rng.choice([hexc("8f8b62"), hexc("8c7d8c")]))
    return L


def savanna(kind, rng):
    if kind == "Far":
        L = Layer(256)
        sky(L, [(0, hexc("5a6f93")), (0.45, hexc("a38d8a")), (0.8, hexc("d0a27a")), (1, hexc("d9b486"))],
            0, 256, 12)
        L.disc(96, 150, 17, hexc("e8c796"))
        L.disc(96, 150, 13, hexc("f0d6a6"))
        for cx, cy, s in ((34, 60, 5), (118, 40, 4)):
            cloud(L, rng, cx, cy, s, hexc("b7a0a0"), hexc("9f8c96"))
        # distant mesas: sheer cliffs under a flat cap, on slopes of scree
        for cx, half, h in ((18, 26, 26), (84, 14, 16), (128, 22, 34)):
            cap, cliff, scree, shade = hexc("ad8f88"), hexc("a0807e"), hexc("a88680"), hexc("917280")
            top_y = 208 - h
            for x in range(max(0, cx - half - 30), min(W, cx + half + 30)):
                off = abs(x + 0.5 - cx) - half
                cliff_y = top_y + h * 0.45
                top = top_y if off <= 0 else cliff_y + off * 0.9 if off < 4 else None
                if top is None:
                    top = cliff_y + 4 * 0.9 + (off - 4) * 0.55
                for y in range(int(top), 256):
                    c = cap if y < top_y + 2 else cliff if y < cliff_y + 1 else scree
                    if x + 0.5 > cx + half * 0.35 and y >= top_y + 2:
                        c = shade
                    L.set(x, y, c)
        tops = ridge(L, Noise1D(rng, 60, 2), 214, 8, hexc("b08a6a"), rim=hexc("bf9a72"))
        for _ in range(5):
            x = rng.randrange(W)
            acacia(L, rng, x, tops[x] + 1, rng.randrange(7, 11), hexc("7c6453"))
        ridge(L, Noise1D(rng, 40, 2), 236, 6, hexc("a07c5c"), rim=hexc("ae8962"))
        return L
    if kind == "Near":
        L = Layer(512)
        high_clouds(L, rng, hexc("b8a2a0"), hexc("a6909a"))
        tops = ridge(L, Noise1D(rng, 70, 2), 462, 10, hexc("9a7452"), rim=hexc("aa8358"),
                     texture=(hexc("8e6a4c"), 0.06))
        for x in (22, 70, 120):
            x += rng.randrange(-6, 7)
            acacia(L, rng, x, tops[x] + 2, rng.randrange(15, 21), hexc("5d4a3f"))
        grass_tufts(L, rng, lambda x: tops[x] + 1, 90, hexc("8a6a4a"), 2, 5)
        ridge(L, Noise1D(rng, 50, 2), 490, 8, hexc("876443"), rim=hexc("957049"))
        return L
    L = Layer(768)
    tops = ridge(L, Noise1D(rng, 40, 2), 744, 8, hexc("5e4532"), rim=hexc("6e5239"))
    grass_tufts(L, rng, lambda x: tops[x] + 2, 260, hexc("6a4f37"), 5, 16)
    grass_tufts(L, rng, lambda x: tops[x] + 2, 80, hexc("7a5c3e"), 4, 10)
    rock(L, rng, 104, tops[110] + 4, 22, 14, hexc("5a4538"), hexc("6a5242"), hexc("4a382e"))
    # an acacia bough reaching in from the left edge, high up
    for k in range(60):
        y = 560 - k * 0.35 + 3 * math.sin(k / 9)
        L.set(k - 4, y, hexc("4a3a30"))
        L.set(k - 4, y + 1, hexc("4a3a30"))
    for cx in (10, 26, 44, 54):
        for yy in range(-3, 3):
            for xx in range(-9, 10):
                if abs(xx) + abs(yy) * 2.5 < 10 and dither(cx + xx, yy) < 0.85:
                    L.set(cx + xx, 556 - cx * 0.35 + yy - 2, hexc("4e4a34"))
    return L


def bamboo_look(kind, rng):
    mist = hexc("b9cbbf")
    if kind == "Far":
        L = Layer(256)
        sky(L, [(0, hexc("5d7f7a")), (0.6, hexc("9db5aa")), (1, mist)], 0, 256, 10)
        L.disc(44, 70, 11, hexc("c7d4c4"))
        # karst peaks: tall rounded pillars in three misty rows
        for row, (base, col) in enumerate(((200, "8aa59c"), (222, "759488"), (244, "628274"))):
            n = Noise1D(rng, 14 - row * 2, 2)
            for x in range(W):
                v = n(x)
                peak = v ** 2.4
                top = base - 20 - peak * (70 - row * 16)
                L.vline(x, top, 256, hexc(col))
        fade_to(L, mist, 170, 256, 0.35)
        return L
    if kind == "Near":
        L = Layer(512)
        for i in range(10):  # a misty grove: stalks rising out of the bushes
            x = 4 + i * 14 + rng.randrange(-4, 5)
            top = rng.randrange(230, 360)
            bamboo(L, rng, x, top, 512, 2, hexc("7a9a88"), hexc("6e8e7c"), leaf=hexc("759584"))
        for i in range(8):
            x = 10 + i * 17 + rng.randrange(-5, 6)
            top = rng.randrange(300, 400)
            bamboo(L, rng, x, top, 512, 2, hexc("5f7f6a"), hexc("52725e"), leaf=hexc("5b7b64"))
        tops = ridge(L, Noise1D(rng, 26, 3), 466, 14, hexc("46664f"), rim=hexc("55785b"))
        for _ in range(8):
            x = rng.randrange(W)
            bush(L, rng, x, tops[x] + 4, rng.uniform(6, 10), hexc("42614a"), light=hexc("527456"))
        return L
    L = Layer(768)
    for x, w in ((3, 4), (13, 3), (128, 4), (138, 3)):  # stalks framing both edges
        bamboo(L, rng, x, rng.randrange(0, 120), 768, w, hexc("2f4a37"), hexc("243b2c"), leaf=hexc("2c4733"))
    tops = ridge(L, Noise1D(rng, 24, 3), 742, 12, hexc("263f2e"), rim=hexc("31503a"))
    for _ in range(10):  # ferns
        x = rng.randrange(W)
        b = tops[x] + 2
        for k in range(rng.randrange(4, 7)):
            ang = -math.pi / 2 + (k - 2.5) * 0.45
            for i in range(rng.randrange(6, 12)):
                L.set(x + math.cos(ang) * i, b + math.sin(ang) * i + i * i * 0.05, hexc("2b4734"))
    return L


def forest(kind, rng):
    if kind == "Far":
        L = Layer(256)
        sky(L, [(0, hexc("3c4468")), (0.5, hexc("6d6383")), (0.82, hexc("b48a7c")), (1, hexc("c99c7c"))],
            0, 256, 12)
        stars(L, rng, 0, 70, 26, [hexc("9aa0bc"), hexc("b8b9cc")])
        L.disc(108, 46, 9, hexc("d8d6c6"))
        L.disc(111, 43, 7, hexc("e6e2d0"))
        tops = ridge(L, Noise1D(rng, 50, 3), 198, 24, hexc("6a5a72"), rim=hexc("776579"))
        for x in range(0, W, 3):  # distant firs along the ridge
            pine(L, x + rng.randrange(3), tops[x] + 2, rng.randrange(5, 9), hexc("6a5a72"))
        tops = ridge(L, Noise1D(rng, 36, 3), 228, 14, hexc("5a4a5e"))
        for x in range(0, W, 4):
            pine(L, x + rng.randrange(3), tops[x] + 2, rng.randrange(8, 13), hexc("5a4a5e"))
        return L
    if kind == "Near":
        L = Layer(512)
        high_clouds(L, rng, hexc("7a6c86"), hexc("6a5e7a"))
        tops = ridge(L, Noise1D(rng, 44, 3), 462, 16, hexc("4a3a44"), rim=hexc("58444c"))
        autumn = [(hexc("7a4a3a"), hexc("8c5a40")), (hexc("6e5034"), hexc("84623a")), (hexc("5c3e40"), hexc("6e4a44"))]
        for _ in range(11):
            x = rng.randrange(-4, W + 4)
            c, li = rng.choice(autumn)
            round_tree(L, rng, x, tops[min(W - 1, max(0, x))] + 6, rng.randrange(16, 26), c, light=li,
                       trunk=hexc("3a2e34"))
        for _ in range(5):
            x = rng.randrange(W)
            pine(L, x, tops[x] + 6, rng.randrange(20, 30), hexc("3b3a42"), trunk=hexc("2e2a30"))
        ridge(L, Noise1D(rng, 30, 2), 494, 8, hexc("3e3038"), rim=hexc("4a3840"))
        return L
    L = Layer(768)
    dark, bark = hexc("241c22"), hexc("33282c")
    for y in range(400, 768):  # a near trunk at the left edge, flaring at its roots
        flare = max(0, (y - 716) / 52) * 6
        right = 8 + 0.6 * math.sin(y / 23) + flare
        for xx in range(0, int(right)):
            L.set(xx, y, bark if xx == int(right) - 2 and dither(xx, y) < 0.7 else dark)
    for k in range(50):  # a bough from the trunk, with leaves turning colour
        x = 6 + k
        y = 470 - k * 0.45 + 2 * math.sin(k / 6)
        L.set(x, y, dark)
        if k < 34:
            L.set(x, y + 1, dark)
        if k % 9 == 5:
            leaf_cluster(L, rng, x, y + rng.uniform(-3, 2), rng.uniform(4.5, 6.5), hexc("4e2c28"), hexc("66382c"))
    for _ in range(9):  # a few leaves falling from it
        L.set(rng.randrange(10, 70), rng.randrange(480, 640), rng.choice([hexc("5a3028"), hexc("66402c")]))
    tops = ridge(L, Noise1D(rng, 26, 3), 744, 10, hexc("2a2026"), rim=hexc("35282c"))
    for _ in range(40):  # fallen leaves
        x = rng.randrange(W)
        L.set(x, tops[x] + rng.randrange(0, 3), rng.choice([hexc("5e3428"), hexc("6a4a2a"), hexc("4e2a2a")]))
    for _ in range(7):
        x = rng.randrange(W)
        bush(L, rng, x, tops[x] + 3, rng.uniform(5, 9), hexc("2e2228"), light=hexc("3e2a2c"))
    return L


def outback(kind, rng):
    if kind == "Far":
        L = Layer(256)
        sky(L, [(0, hexc("4a5a86")), (0.5, hexc("8c7c8a")), (0.85, hexc("c9946e")), (1, hexc("d6a478"))],
            0, 256, 12)
        L.disc(34, 118, 8, hexc("f0d2a0"))
        # the great rock: a long flat-topped dome, lit from the left, shading into its right flank
        lit, body, shade = hexc("ac6854"), hexc("9c5a50"), hexc("864c4c")
        for x in range(22, 134):
            u = (x + 0.5 - 76) / 56
            top = 210 - 30 * max(0.0, 1 - abs(u) ** 2.6 * (1.15 if u < 0 else 1.0)) ** 0.45
            for y in range(int(top), 256):
                s = u + 0.08 * math.sin(y / 2.7 + x / 9)   # light falls off to the right
                if s < -0.5:
                    c = lit
                elif s < -0.2:
                    c = lit if dither(x, y) < (-0.2 - s) / 0.3 else body
                elif s < 0.3:
                    c = body
                elif s < 0.65:
                    c = shade if dither(x, y) < (s - 0.3) / 0.35 else body
                else:
                    c = shade
                L.set(x, y, c)
        tops = ridge(L, Noise1D(rng, 40, 2), 222, 6, hexc("ad6e54"), rim=hexc("ba7a5a"))
        ridge(L, Noise1D(rng, 30, 2), 240, 5, hexc("9c6248"))
        return L
    if kind == "Near":
        L = Layer(512)
        high_clouds(L, rng, hexc("a08a8e"), hexc("8e7a84"))
        tops = ridge(L, Noise1D(rng, 36, 3), 462, 18, hexc("7c4838"), rim=hexc("8a523e"),
                     texture=(hexc("724234"), 0.05))
        for _ in range(5):  # gum trees
            x = rng.randrange(W)
            round_tree(L, rng, x, tops[x] + 4, rng.randrange(12, 18), hexc("5e5a48"), light=hexc("6e6a52"),
                       trunk=hexc("b8a898"))
        grass_tufts(L, rng, lambda x: tops[x] + 1, 80, hexc("7e5a3a"), 2, 4)
        tops2 = ridge(L, Noise1D(rng, 28, 2), 490, 8, hexc("683a2e"), rim=hexc("764234"))
        for _ in range(6):
            x = rng.randrange(W)
            rock(L, rng, x, tops2[x] + 2, rng.randrange(6, 12), rng.randrange(4, 8),
                 hexc("6a3a2e"), hexc("7a4636"), hexc("5a3228"))
        return L
    L = Layer(768)
    tops = ridge(L, Noise1D(rng, 30, 3), 744, 8, hexc("52281e"), rim=hexc("603024"))
    for x, w, h in ((-6, 30, 40), (112, 38, 30), (52, 16, 10)):
        rock(L, rng, x, tops[max(0, min(W - 1, x + w // 2))] + 6, w, h, hexc("5a2c22"), hexc("6a3628"),
             hexc("4a241c"))
    for _ in range(12):  # spinifex hummocks
        x = rng.randrange(W)
        b = tops[x] + 2
        for k in range(9):
            ang = -math.pi / 2 + (k - 4) * 0.28
            for i in range(rng.randrange(5, 9)):
                L.set(x + math.cos(ang) * i, b + math.sin(ang) * i, hexc("5a4a2c"))
    return L


def ice(kind, rng):
    if kind == "Far":
        L = Layer(256)
        sky(L, [(0, hexc("0e1430")), (0.55, hexc("1e2c52")), (1, hexc("3a5478"))], 0, 256, 10)
        stars(L, rng, 0, 190, 70, [hexc("8d9cc4"), hexc("c8d2ec"), hexc("6f7fa8")])
        # aurora: a curtain of green light with rays, fading upwards to violet
        centre, rays, length = Noise1D(rng, 70, 3), Noise1D(rng, 5, 2), Noise1D(rng, 30, 2)
        green, violet = hexc("5fd6a4"), hexc("8a70c8")
        for x in range(W):
            c = 58 + 36 * centre(x)
            ray = 0.35 + 0.65 * rays(x)
            top = c - 18 - 26 * length(x)
            for y in range(max(0, int(top)), int(c) + 3):
                t = max(0.0, (y - top) / max(1, c - top))  # 0 at the top, 1 at the lower edge
                strength = ray * (t ** 1.6) * (1.0 if y <= c else 0.4)
                level = math.floor(strength * 4 + dither(x, y) * 0.999) / 4
                if level > 0:
                    tint = mix(violet, green, min(1, t * 1.4))
                    L.set(x, y, mix(L.get(x, y)[:3], tint, 0.5 * level))
        tops = ridge(L, Noise1D(rng, 26, 3), 200, 40, hexc("4e6a92"), rim=hexc("8ba6c8"))
        for x in range(W):  # snow caps on the peaks
            if tops[x] < 178:
                for y in range(tops[x], tops[x] + int((178 - tops[x]) * 0.5)):
                    L.set(x, y, hexc("7d97bc"))
        ridge(L, Noise1D(rng, 40, 2), 232, 12, hexc("3a5478"), rim=hexc("5a769c"))
        return L
    if kind == "Near":
        L = Layer(512)
        tops = ridge(L, Noise1D(rng, 34, 3), 456, 20, hexc("3e5a80"), rim=hexc("6f8cb2"),
                     texture=(hexc("46648a"), 0.05))
        for _ in range(10):
            x = rng.randrange(W)
            pine(L, x, tops[x] + 3, rng.randrange(12, 20), hexc("233a56"), rim=hexc("5f7ea6"))
        ridge(L, Noise1D(rng, 24, 2), 490, 8, hexc("334e72"), rim=hexc("5f7ca4"))
        return L
    L = Layer(768)
    tops = ridge(L, Noise1D(rng, 30, 3), 744, 10, hexc("22344e"), rim=hexc("4e6688"))
    for x, w, h in ((-10, 36, 26), (116, 38, 20), (60, 14, 8)):  # snowy boulders
        base = tops[max(0, min(W - 1, x + w // 2))] + 6
        rock(L, rng, x, base, w, h, hexc("22364f"), hexc("3e5878"), hexc("1a2a40"))
        for xx in range(x, x + w):  # a snow cap on each
            for yy in range(int(base - h) - 1, base):
                p = L.get(max(0, min(W - 1, xx)), yy)
                if p[3] and 0 <= xx < W:
                    depth = 2 + int(2 * math.sin(xx * 0.7) ** 2)
                    for k in range(depth):
                        if yy + k < L.h and L.get(xx, yy + k)[3]:
                            L.set(xx, yy + k, hexc("6a86aa") if k < depth - 1 else hexc("4e6a8e"))
                    break
    for _ in range(6):
        x = rng.randrange(W)
        pine(L, x, tops[x] + 3, rng.randrange(18, 28), hexc("1a2a40"), rim=hexc("405c80"))
    return L


DRAW = {"Meadow": meadow, "Savanna": savanna, "Bamboo": bamboo_look, "Forest": forest,
        "Outback": outback, "Ice": ice}


def build(look, kind):
    layer = DRAW[look](kind, random.Random("%s-%s" % (look, kind)))
    assert layer.h == SIZES[kind]
    return layer.rows()


def build_all():
    return {"%s_%s" % (look, kind): build(look, kind) for look in LOOKS for kind in SIZES}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=ASSETS / "BackgroundsPNG", help="where the PNGs go")
    args = parser.parse_args(argv)
    args.out.mkdir(parents=True, exist_ok=True)
    for name, rows in build_all().items():
        png.write(args.out / f"{name}.png", rows)
    return 0


if __name__ == "__main__":
    sys.exit(main())
