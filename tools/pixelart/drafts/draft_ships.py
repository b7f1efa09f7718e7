#!/usr/bin/env python3
"""Drafting aid: drew the first version of the ship grids in ../ships/<Pilot>.txt.

The grids in ships/*.txt are the source (edited by hand since); this script shows how
the drafts were made: each ship is a handful of simple solids (ellipsoids, rounded
boxes, cones) ray-cast at a few turning angles, shaded from above-front, quantised to
the ship's palette and outlined. It writes drafts to a folder of your choice, never
into the sources:

    python3 draft_ships.py /tmp/ship_drafts          # every pilot
    python3 draft_ships.py /tmp/ship_drafts Orvel    # one pilot
"""
import math
import pathlib
import sys

FW, FH = 40, 32           # frame size; the pivot is the frame's centre
TURNS = [0, 24, 46, 66]   # degrees the ship has turned towards its lean: upright, left1..3
BANKS = [0, 5, 10, 15]    # degrees the hull banks into the turn, drawn in perspective
PITCH = 14                # the view looks slightly down on the ship
LIGHT = (0.0, 0.78, 0.62)


def norm(v):
    n = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(c / n for c in v)


def rot_x(p, a):
    c, s = math.cos(a), math.sin(a)
    return (p[0], c * p[1] - s * p[2], s * p[1] + c * p[2])


def rot_y(p, a):
    c, s = math.cos(a), math.sin(a)
    return (c * p[0] + s * p[2], p[1], -s * p[0] + c * p[2])


def rot_z(p, a):
    c, s = math.cos(a), math.sin(a)
    return (c * p[0] - s * p[1], s * p[0] + c * p[1], p[2])


# ----- solids: each is f(p) < 0 inside, in model space (x right, y up, z forward) -----

def ellipsoid(c, r, tilt_z=0.0, tilt_x=0.0):
    def f(p):
        q = (p[0] - c[0], p[1] - c[1], p[2] - c[2])
        if tilt_z:
            q = rot_z(q, -math.radians(tilt_z))
        if tilt_x:
            q = rot_x(q, -math.radians(tilt_x))
        k = math.sqrt((q[0] / r[0]) ** 2 + (q[1] / r[1]) ** 2 + (q[2] / r[2]) ** 2)
        return (k - 1.0) * min(r)
    return f


def rbox(c, r, e=4.0, tilt_z=0.0):
    def f(p):
        q = (p[0] - c[0], p[1] - c[1], p[2] - c[2])
        if tilt_z:
            q = rot_z(q, -math.radians(tilt_z))
        k = (abs(q[0] / r[0]) ** e + abs(q[1] / r[1]) ** e + abs(q[2] / r[2]) ** e) ** (1.0 / e)
        return (k - 1.0) * min(r)
    return f


def cone(a, b, ra, rb):
    """A rounded cone from point a (radius ra) to point b (radius rb)."""
    ab = tuple(b[i] - a[i] for i in range(3))
    L2 = sum(v * v for v in ab)

    def f(p):
        ap = tuple(p[i] - a[i] for i in range(3))
        t = max(0.0, min(1.0, sum(ap[i] * ab[i] for i in range(3)) / L2))
        q = tuple(a[i] + ab[i] * t - p[i] for i in range(3))
        return math.sqrt(sum(v * v for v in q)) - (ra + (rb - ra) * t)
    return f


def cylinder_y(c, r, y0, y1, r1=None):
    """Upright cylinder (or frustum to radius r1 at y0) between heights y0 < y1."""
    r1 = r if r1 is None else r1

    def f(p):
        t = max(0.0, min(1.0, (p[1] - y0) / (y1 - y0)))
        rr = r1 + (r - r1) * t
        d_side = math.hypot(p[0] - c[0], p[2] - c[2]) - rr
        d_cap = max(y0 - p[1], p[1] - y1)
        return max(d_side, d_cap)
    return f


def clip(f, axis, value, keep_above=True):
    def g(p):
        d = (value - p[axis]) if keep_above else (p[axis] - value)
        return max(f(p), d)
    return g


def mirror_x(f):
    return lambda p: f((abs(p[0]), p[1], p[2]))


class Part:
    def __init__(self, f, mat, inside_glass=False, flat=False):
        self.f, self.mat, self.inside_glass, self.flat = f, mat, inside_glass, flat


# ----- the five ships -----

def ship_parts(pilot):
    P = Part
    if pilot == "Orvel":    # Old Faithful: round, sturdy workhorse, red with a cream belly band
        return [
            P(ellipsoid((0, 0, 0), (10.5, 6.2, 8.5)), "hull"),
            P(ellipsoid((0, -1.2, 0), (12.2, 2.0, 9.8)), "trim"),
            P(mirror_x(ellipsoid((10.8, -1.5, 0.5), (3.0, 3.2, 5.2))), "hull"),
            P(mirror_x(ellipsoid((10.8, -1.5, 4.8), (2.0, 2.0, 1.6))), "trim"),
            P(ellipsoid((0, 5.4, 1.6), (6.0, 5.6, 6.0)), "glass"),
            P(ellipsoid((0, 5.6, 1.2), (2.6, 2.8, 2.6)), "pilot", inside_glass=True),
            P(cylinder_y((0, 0, 0), 3.2, -9.5, -5.0, 4.2), "metal"),
            P(cone((0, 5, -5.5), (0, 10.0, -6.5), 0.8, 0.5), "metal"),
            P(ellipsoid((0, 10.4, -6.5), (1.2, 1.2, 1.2)), "trim"),
        ]
    if pilot == "Tamber":   # Dragonfly: slim long body, four thin wings, a big eye of a canopy
        return [
            P(ellipsoid((0, -0.5, 0), (5.0, 5.6, 11.5)), "hull"),
            P(cone((0, 0.5, -8), (0, 2.2, -19), 2.4, 1.0), "hull"),
            P(ellipsoid((0, 2.3, -19.5), (1.4, 1.4, 1.4)), "trim"),
            P(mirror_x(ellipsoid((9.6, 3.4, 1.5), (8.4, 1.3, 3.0), tilt_z=14)), "trim"),
            P(mirror_x(ellipsoid((9.0, 0.6, -4.0), (8.0, 1.1, 2.6), tilt_z=-8)), "trim"),
            P(ellipsoid((0, 3.4, 5.0), (4.6, 4.4, 5.0)), "glass"),
            P(ellipsoid((0, 3.0, 4.2), (1.9, 2.1, 1.9)), "pilot", inside_glass=True),
            P(cylinder_y((0, 0, -1), 2.4, -9.0, -4.5, 3.2), "metal"),
        ]
    if pilot == "Brisco":   # Iron Boar: a wide armoured box, two big engines, tusks in front
        return [
            P(rbox((0, -0.5, 0), (12.0, 6.5, 9.0), 3.2), "hull"),
            P(rbox((0, 5.0, -1.0), (9.0, 2.2, 7.0), 3.0), "trim"),
            P(mirror_x(rbox((12.5, -1.5, 0), (2.6, 4.6, 7.5), 3.0)), "trim"),
            P(mirror_x(cone((6.0, -4.5, 8.0), (10.5, -0.5, 10.0), 1.4, 0.5)), "tusk"),
            P(ellipsoid((0, 6.6, 3.4), (4.9, 4.3, 4.7)), "glass"),
            P(ellipsoid((0, 6.4, 2.8), (2.2, 2.4, 2.2)), "pilot", inside_glass=True),
            P(mirror_x(ellipsoid((5.5, 0.5, 8.6), (1.6, 1.4, 1.0))), "lamp"),
            P(mirror_x(cylinder_y((5.5, 0, 0), 3.0, -10.0, -5.5, 3.9)), "metal"),
            P(mirror_x(cylinder_y((9.0, 0, -4.0), 0.9, 5.0, 10.0)), "metal"),
        ]
    if pilot == "Halden":   # Dandelion: a plump ball with a puff of parachute packs on top
        return [
            P(ellipsoid((0, -0.5, 0), (9.5, 8.0, 9.5)), "hull"),
            P(ellipsoid((0, -2.5, 0), (10.6, 1.6, 10.6)), "metal2"),
            P(ellipsoid((0, 7.5, -3.5), (5.8, 4.2, 5.0)), "trim"),
            P(mirror_x(ellipsoid((4.8, 8.2, -5.0), (3.2, 3.0, 3.0))), "trim"),
            P(mirror_x(ellipsoid((10.8, 1.5, -1.0), (3.6, 3.6, 3.6))), "trim"),
            P(ellipsoid((0, 2.0, 6.5), (4.6, 4.3, 4.0)), "glass"),
            P(ellipsoid((0, 1.6, 6.0), (2.0, 2.2, 2.0)), "pilot", inside_glass=True),
            P(cylinder_y((0, 0, 0), 3.6, -10.2, -6.0, 4.4), "metal"),
        ]
    if pilot == "Ysolde":   # Silver Swan: a slender silver teardrop, swept wings raised high
        return [
            P(ellipsoid((0, 0, 0), (6.8, 5.2, 11.0)), "hull"),
            P(cone((0, 0.8, 7), (0, 3.5, 15.5), 2.6, 0.9), "hull"),
            P(mirror_x(ellipsoid((10.0, 3.8, -3.5), (8.6, 1.6, 4.0), tilt_z=28)), "trim"),
            P(mirror_x(ellipsoid((15.8, 7.4, -5.0), (2.4, 1.3, 2.4), tilt_z=28)), "hull"),
            P(ellipsoid((0, 4.2, 2.0), (4.0, 3.6, 5.0)), "glass"),
            P(ellipsoid((0, 3.8, 1.4), (1.8, 2.0, 1.8)), "pilot", inside_glass=True),
            P(cylinder_y((0, 0, -1.5), 2.3, -9.0, -4.0, 3.0), "metal"),
        ]
    raise KeyError(pilot)


def leg_parts(pilot):
    """Landing legs: two struts with feet, out to the sides below the hull."""
    spread = {"Orvel": 9.5, "Tamber": 7.5, "Brisco": 11.5, "Halden": 8.5, "Ysolde": 8.0}[pilot]
    top = {"Orvel": -3.5, "Tamber": -3.0, "Brisco": -5.0, "Halden": -5.0, "Ysolde": -3.0}[pilot]
    return [
        Part(mirror_x(cone((spread - 4.5, top, 0), (spread, -13.2, 0), 1.0, 0.8)), "metal"),
        Part(mirror_x(rbox((spread + 0.2, -13.6, 0), (2.4, 0.9, 2.0), 3.0)), "metal"),
    ]


# ----- palettes: name -> list of (char, hex, meaning); ramps are light to dark -----

COMMON = [
    ("W", "#f4fbff", "glass glint"),
    ("M", "#c9cdd2", "metal, lit"),
    ("N", "#8e949c", "metal"),
    ("O", "#5c626b", "metal, shade"),
    ("n", "#2a2c33", "nozzle mouth"),
    ("q", "#ff9a3c", "nozzle glow"),
    ("F", "#fff8d8", "flame core"),
    ("Y", "#ffd94a", "flame"),
    ("R", "#ff8a2a", "flame, outer"),
    ("r", "#e0472a", "flame, tip"),
]

PALETTES = {
    "Orvel": [
        ("k", "#26161a", "outline"),
        ("A", "#f0705a", "hull, lit"), ("B", "#d8403a", "hull"), ("C", "#a82b32", "hull, shade"),
        ("D", "#701d2a", "hull, deep"),
        ("e", "#fbefd2", "trim, lit"), ("f", "#e2cc9e", "trim"), ("g", "#b09670", "trim, shade"),
        ("x", "#9fe3f2", "glass, lit"), ("y", "#4fa8c8", "glass"), ("z", "#2c6a92", "glass, shade"),
        ("p", "#f1c39b", "pilot"), ("P", "#7a4a2c", "pilot, shade"),
    ],
    "Tamber": [
        ("k", "#10222a", "outline"),
        ("A", "#5fe0c0", "hull, lit"), ("B", "#22b498", "hull"), ("C", "#178072", "hull, shade"),
        ("D", "#0f5552", "hull, deep"),
        ("e", "#e6f7a0", "wings, lit"), ("f", "#b8e06a", "wings"), ("g", "#7fae44", "wings, shade"),
        ("x", "#ffe58f", "glass, lit"), ("y", "#f0a93c", "glass"), ("z", "#b3652a", "glass, shade"),
        ("p", "#e8b48c", "pilot"), ("P", "#6a3e2a", "pilot, shade"),
    ],
    "Brisco": [
        ("k", "#14141a", "outline"),
        ("A", "#8e96a2", "hull, lit"), ("B", "#636b78", "hull"), ("C", "#454b56", "hull, shade"),
        ("D", "#2d3139", "hull, deep"),
        ("e", "#ffc062", "armour, lit"), ("f", "#f28a1e", "armour"), ("g", "#b85a14", "armour, shade"),
        ("x", "#c6f0a8", "glass, lit"), ("y", "#6fbf6a", "glass"), ("z", "#3c7a48", "glass, shade"),
        ("p", "#d9a17a", "pilot"), ("P", "#5a3422", "pilot, shade"),
        ("t", "#f6eedc", "tusk, lit"), ("u", "#cfc2a4", "tusk"),
    ],
    "Halden": [
        ("k", "#2a1e10", "outline"),
        ("A", "#ffeb7a", "hull, lit"), ("B", "#f5c530", "hull"), ("C", "#d0961c", "hull, shade"),
        ("D", "#946414", "hull, deep"),
        ("e", "#ffffff", "packs, lit"), ("f", "#e4e8ea", "packs"), ("g", "#b4bcc4", "packs, shade"),
        ("x", "#b5f0ff", "glass, lit"), ("y", "#62b8e6", "glass"), ("z", "#3a78b4", "glass, shade"),
        ("p", "#f3c7a2", "pilot"), ("P", "#4a6e2c", "pilot, shade"),
        ("h", "#86c44a", "band, lit"), ("i", "#4f8f34", "band"), ("j", "#2e5e2a", "band, shade"),
    ],
    "Ysolde": [
        ("k", "#1c1430", "outline"),
        ("A", "#ffffff", "hull, lit"), ("B", "#d8dce8", "hull"), ("C", "#a5abc2", "hull, shade"),
        ("D", "#6f7694", "hull, deep"),
        ("e", "#e2a8ff", "wings, lit"), ("f", "#b26ae8", "wings"), ("g", "#7a3fb4", "wings, shade"),
        ("x", "#ffd0f0", "glass, lit"), ("y", "#e270b8", "glass"), ("z", "#9a3c84", "glass, shade"),
        ("p", "#f6d2b8", "pilot"), ("P", "#3a2a4a", "pilot, shade"),
    ],
}

RAMPS = {
    "hull": "ABCD", "trim": "efgg", "glass": "xyzz", "metal": "MNOO", "pilot": "pPPP",
    "tusk": "ttuu", "lamp": "FYYR", "suit": "PPPP", "metal2": "hijj",
}


def render(pilot, turn_deg, bank_deg, with_legs=False):
    parts = ship_parts(pilot) + (leg_parts(pilot) if with_legs else [])
    turn, bank, pitch = math.radians(turn_deg), math.radians(bank_deg), math.radians(PITCH)
    light = norm(LIGHT)
    view = (0.0, 0.0, 1.0)

    def to_model(p):
        # view space -> model space: undo the pitch of the view, the turn, then the bank
        q = rot_x(p, -pitch)
        q = rot_y(q, turn)
        q = rot_z(q, -bank)
        return q

    def to_view_dir(v):
        q = rot_z(v, bank)
        q = rot_y(q, -turn)
        q = rot_x(q, pitch)
        return q

    grid = [["."] * FW for _ in range(FH)]
    depth = [[-1e9] * FW for _ in range(FH)]
    owner = [[None] * FW for _ in range(FH)]
    for py in range(FH):
        for px in range(FW):
            x, y = px + 0.5 - FW / 2, FH / 2 - (py + 0.5)
            z = 30.0
            glass_hit = None
            hit = None
            while z > -30.0:
                p = to_model((x, y, z))
                for part in parts:
                    if glass_hit is not None and not part.inside_glass:
                        continue
                    if glass_hit is None and part.inside_glass:
                        continue
                    if part.f(p) < 0:
                        hit = (part, p, z)
                        break
                if hit:
                    if hit[0].mat == "glass" and glass_hit is None:
                        glass_hit = hit
                        hit = None
                    else:
                        break
                if glass_hit is not None and z < glass_hit[2] - 12:
                    break
                z -= 0.2
            if glass_hit is None and hit is None:
                continue
            first = glass_hit or hit

            def shade_of(h):
                part, p, zz = h
                e = 0.05
                g = []
                for i in range(3):
                    a = list(p)
                    b = list(p)
                    a[i] += e
                    b[i] -= e
                    g.append(part.f(a) - part.f(b))
                n = norm(to_view_dir(norm(g)))
                diff = max(0.0, sum(n[i] * light[i] for i in range(3)))
                refl = tuple(2 * diff * n[i] - light[i] for i in range(3))
                shine = max(0.0, refl[2]) ** 24
                bounce = max(0.0, n[2] * 0.95 - n[1] * 0.3) * 0.22   # fill light from the front, low
                return 0.22 + 0.78 * diff + bounce, shine, n, diff
            inten, shine, n, diff = shade_of(first)
            mat = first[0].mat
            ramp = RAMPS[mat]
            level = 0 if inten > 0.86 else 1 if inten > 0.64 else 2 if inten > 0.42 else 3
            ch = ramp[level]
            if mat == "glass":
                if shine > 0.3 or diff > 0.96:
                    ch = "W"
                elif hit is not None and hit[0].inside_glass:
                    top = hit[0].f((hit[1][0], hit[1][1] + 0.8, hit[1][2])) > 0
                    ch = "P" if top or hit[0].mat == "suit" else "p"
            if mat == "metal" and first[0].f((first[1][0], first[1][1] - 1.2, first[1][2])) > 0 \
                    and first[1][1] < -4:
                ch = "O"  # the nozzle's lower rim
            grid[py][px] = ch
            depth[py][px] = first[2]
            owner[py][px] = first[0]
    # creases: where a nearer part overlaps a farther one, darken the farther pixel
    out = [row[:] for row in grid]
    for py in range(FH):
        for px in range(FW):
            if grid[py][px] == "." or grid[py][px] in "Wn":
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                qx, qy = px + dx, py + dy
                if 0 <= qx < FW and 0 <= qy < FH and grid[qy][qx] != "." and \
                        owner[qy][qx] is not owner[py][px] and depth[qy][qx] > depth[py][px] + 2.5:
                    ramp = RAMPS[owner[py][px].mat]
                    out[py][px] = ramp[3] if owner[py][px].mat != "glass" else "z"
                    break
    # outline outside the silhouette
    final = [row[:] for row in out]
    for py in range(FH):
        for px in range(FW):
            if out[py][px] != ".":
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                qx, qy = px + dx, py + dy
                if 0 <= qx < FW and 0 <= qy < FH and out[qy][qx] != ".":
                    final[py][px] = "k"
                    break
    return ["".join(r) for r in final]


def flame(pilot, upright):
    """Thruster flame under the nozzle (upright), as an overlay grid; the nozzle's
    mouth glows above the flame."""
    base_y = {"Orvel": 26, "Tamber": 25, "Brisco": 27, "Halden": 27, "Ysolde": 25}[pilot]
    half = {"Orvel": 3.6, "Tamber": 2.6, "Brisco": 3.2, "Halden": 3.8, "Ysolde": 2.5}[pilot]
    xs = [-5.5, 5.5] if pilot == "Brisco" else [0.0]
    g = [["."] * FW for _ in range(FH)]
    length = FH - 1 - base_y
    for cx in xs:
        for py in range(base_y, FH - 1):
            t = (py - base_y + 0.5) / length
            w = half * (1 - t ** 1.6)
            for px in range(FW):
                d = abs(px + 0.5 - FW / 2 - cx)
                if d <= w:
                    r = d / max(w, 0.01)
                    if t < 0.55 and r < 0.45:
                        ch = "F"
                    elif t < 0.8 and r < 0.75:
                        ch = "Y"
                    elif t < 0.92:
                        ch = "R"
                    else:
                        ch = "r"
                    g[py][px] = ch
                    if py == base_y:
                        for up in range(1, 3):
                            if upright[py - up][px] in "MNO":
                                g[py - up][px] = "q"
                                break
    return ["".join(r) for r in g]


def overlay(base, top):
    """The pixels of top that differ from base (others transparent)."""
    return ["".join(t if t != b else "." for b, t in zip(br, tr)) for br, tr in zip(base, top)]


def source_text(pilot, note):
    lines = ["; %s's ship. %s" % (pilot, note),
             "; Frames 0..6 roll from leaning left (0) through upright (3) to leaning right (6);",
             "; the right-leaning frames are the left-leaning ones mirrored. Frame 7 is upright",
             "; with the flame on, frame 8 upright with the landing legs out.",
             "; Each grid is %d x %d; the pivot is the frame's centre." % (FW, FH), "",
             "palette %s" % pilot, ".  transparent"]
    for ch, hx, meaning in PALETTES[pilot] + COMMON:
        lines.append("%s  %s  %s" % (ch, hx, meaning))
    lines.append("")
    upright = render(pilot, 0, 0)
    frames = [("left3", render(pilot, TURNS[3], BANKS[3])),
              ("left2", render(pilot, TURNS[2], BANKS[2])),
              ("left1", render(pilot, TURNS[1], BANKS[1])),
              ("upright", upright),
              ("flame", flame(pilot, upright)),
              ("legs", overlay(upright, render(pilot, 0, 0, with_legs=True)))]
    for name, grid in frames:
        lines.append("sprite %s %dx%d" % (name, FW, FH))
        lines.extend(grid)
        lines.append("")
    lines.append("sheet %s = left3, left2, left1, upright," % pilot)
    lines.append("    mirror left1, mirror left2, mirror left3, upright + flame, upright + legs")
    return "\n".join(lines) + "\n"


NOTES = {
    "Orvel": "Old Faithful: round and sturdy, red with a cream belly band.",
    "Tamber": "Dragonfly: slim and long, four wings, an amber eye of a canopy.",
    "Brisco": "Iron Boar: a wide armoured box with orange plates, two engines and tusks.",
    "Halden": "Dandelion: a plump yellow ball with white parachute packs.",
    "Ysolde": "Silver Swan: a silver teardrop with raised violet wings.",
}


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/tmp/ship_drafts")
    out.mkdir(parents=True, exist_ok=True)
    pilots = sys.argv[2:] or list(NOTES)
    for pilot in pilots:
        (out / (pilot + ".txt")).write_text(source_text(pilot, NOTES[pilot]))
        print(out / (pilot + ".txt"))


if __name__ == "__main__":
    main()
