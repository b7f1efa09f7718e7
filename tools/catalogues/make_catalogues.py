#!/usr/bin/env python3
"""Builds the ten level and ship catalogues in assets/XMLs/.

Numbers (content plan, medal thresholds, time limits, looks, ship tuning) live
here and are identical in every language; the texts live in texts_<lang>.py.

    python3 tools/catalogues/make_catalogues.py          # write the catalogues
    python3 tools/catalogues/make_catalogues.py --report  # print the tables too

The content plan is counted on the level map sources (tools/levels/LevelNN.txt):
change a map and run again, and the thresholds and the time limit follow.
"""
import importlib
import math
import os
import pathlib
import sys
from xml.sax.saxutils import escape, quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "XMLs")
sys.path.insert(0, HERE)

# Score constants of the level controller (static defaults).
SCORE_HUMAN = 20
SCORE_ANIMAL = 50
SCORE_ZOMBIEONBOARD = -20
SCORE_ZOMBIESPROTCH = 5
SCORE_GOLDCOIN = 1
SCORE_NO_DAMAGE = 20
SCORE_NO_LANDING = 20
SCORE_ONE_SECOND = 10

# Level looks: background images "BackgroundsPNG/<Look>_Far|_Near|_Close" and
# music "BackgroundMusics/Music_<Look>". Light: (first level, last level) of
# the look's five levels; the levels in between blend from one to the other.
LOOKS = {
    "Meadow": ((1.00, 0.97, 0.90), (1.00, 0.90, 0.78)),   # spring morning to afternoon
    "Savanna": ((1.00, 0.90, 0.70), (1.00, 0.76, 0.56)),  # golden heat to sunset
    "Bamboo": ((0.86, 1.00, 0.90), (0.80, 0.94, 0.88)),   # misty green
    "Forest": ((0.96, 0.82, 0.66), (0.70, 0.74, 0.92)),   # autumn afternoon to moonlight
    "Outback": ((1.00, 0.84, 0.70), (1.00, 0.72, 0.58)),  # red dust, noon to evening
    "Ice": ((0.76, 0.88, 1.00), (0.70, 0.92, 0.90)),      # polar night, aurora green
}
LOOK_ORDER = ["Meadow", "Savanna", "Bamboo", "Forest", "Outback", "Ice"]

# Animal of each level (member names of Animal2Type). Each look has its home
# animal; one level per look hosts a guest species (the story explains why).
ANIMALS = [
    "Cow", "Cow", "Cow", "Cow", "Kangaroo",               # 0-4 Meadow
    "Girafe", "Girafe", "Girafe", "Cow", "Girafe",        # 5-9 Savanna
    "Panda", "Panda", "Panda", "Deer", "Panda",           # 10-14 Bamboo
    "Deer", "Deer", "Deer", "OursBlanc", "Deer",          # 15-19 Forest
    "Kangaroo", "Kangaroo", "Kangaroo", "Girafe", "Kangaroo",  # 20-24 Outback
    "OursBlanc", "OursBlanc", "OursBlanc", "Panda", "OursBlanc",  # 25-29 Ice
]
ANIMAL_MEMBERS = ["OursBlanc", "Girafe", "Cow", "Panda", "Deer", "Kangaroo"]

TUTORIAL_TIME = 120.0
# The first medal takes two of the tutorial's three farmers: one walks aboard a ship that never moves.
TUTORIAL_THRESHOLDS = (40, 100, 200)
SECONDS_PER_ROW = 0.3   # the camera's travel: a level built higher takes longer to sweep
EMPTY_CELLS = set(".nmx")  # sky and the markers that place nothing

MAPS = os.path.join(ROOT, "tools", "levels")
sys.path.insert(0, MAPS)
import make_maps  # noqa: E402


def half_up(x):
    return int(math.floor(x + 0.5))


def round5(x):
    return 5 * half_up(x / 5.0)


def plan(n):
    """Population of level n, counted on its map source: humans, animals, zombies, coins, the
    hook, and the rows from the bottom up to the highest one holding anything."""
    rows = make_maps.read_grid(pathlib.Path(MAPS) / ("Level%02d.txt" % n))
    cells = "".join(rows)
    top = next(i for i, row in enumerate(rows) if set(row) - EMPTY_CELLS)
    return dict(H=cells.count("H"), A=cells.count("A"), Z=cells.count("Z"), gold=cells.count("o"),
                silver=cells.count("s"), hook="k" in cells, rows=len(rows) - top)


# What each thing costs a good pilot, measured on the autopilot's clears of all the levels:
# a hooked animal or zombie is a pass along its ledge, a coin a detour of its own.
SECONDS_START = 15
SECONDS_PER_HUMAN = 5
SECONDS_PER_HOOK_TARGET = 10
SECONDS_PER_COIN = 2


def par_seconds(p):
    """Time a good player needs to clear the level (estimate per item and per map row)."""
    return (SECONDS_START + SECONDS_PER_HUMAN * p["H"] + SECONDS_PER_HOOK_TARGET * (p["A"] + p["Z"])
            + SECONDS_PER_COIN * (p["gold"] + p["silver"]) + SECONDS_PER_ROW * p["rows"])


def level_numbers(n):
    """Plan, time limit, par time and thresholds, never below the level before."""
    p, T, par, o = raw_level_numbers(n)
    if n > 1:
        prev = level_numbers(n - 1)[3]
        o = tuple(max(a, b + 5) for a, b in zip(o, prev))
    return p, T, par, o


def raw_level_numbers(n):
    p = plan(n)
    if n == 0:
        T = TUTORIAL_TIME
        o1, o2, o3 = TUTORIAL_THRESHOLDS
        return p, T, 40.0, (o1, o2, o3)
    par = par_seconds(p)
    factor = 1.70 - 0.40 * (n - 1) / 28.0          # slack shrinks as levels get harder
    T = float(round5(par * factor))
    spare = T - par                                  # seconds left to a good player
    rescue = SCORE_HUMAN * p["H"] + SCORE_ANIMAL * p["A"]
    zombies = (SCORE_ZOMBIESPROTCH if p["hook"] else SCORE_ZOMBIEONBOARD) * p["Z"]
    clear = rescue + zombies + SCORE_GOLDCOIN * p["gold"]
    o1 = max(20, round5(0.5 * rescue))
    o2 = round5(clear + 0.4 * SCORE_ONE_SECOND * spare)
    o3 = round5(clear + SCORE_NO_DAMAGE + 0.8 * SCORE_ONE_SECOND * spare)
    return p, T, par, (o1, o2, o3)


def look_of(n):
    return LOOK_ORDER[n // 5]


def light_of(n):
    a, b = LOOKS[look_of(n)]
    t = (n % 5) / 4.0
    return tuple(round(x + (y - x) * t, 3) for x, y in zip(a, b))


# Ship catalogue. Skill pips (Power, Weight, Gravity, Resistance, Parachute,
# Maniability) of pilot values 1 to 5, as the pilot dialog shows them; 6 and 7
# are the companion and the test record.
SKILLS = {
    1: (3, 3, 3, 4, 1, 2),
    2: (1, 1, 2, 0, 2, 5),
    3: (5, 2, 1, 5, 0, 1),
    4: (2, 0, 0, 2, 5, 3),
    5: (4, 4, 4, 1, 3, 2),
    6: (3, 2, 3, 4, 4, 4),
    7: (3, 2, 3, 3, 3, 3),
}
SHIP_RECORD_NAMES = ["None", "Orvel", "Tamber", "Brisco", "Halden", "Ysolde", "ruzu", "proof"]
WORLD_GRAVITY = 9.81     # game units / s^2 the tuning assumes (see the report)
FIXED_STEP = 0.02


def ship_numbers(v):
    if v == 0:
        pw, wt, gr, rs, pa, ma = 3, 2, 3, 3, 3, 3
    else:
        pw, wt, gr, rs, pa, ma = SKILLS[v]
    return dict(
        power=round(0.8 + 0.4 * pw, 3),
        percentPara=round(0.08 + 0.17 * pa, 3),
        percentChoc=round(0.1 + 0.18 * rs, 3),
        centerZone=0.2,
        AngleAttaque=float(16 + 4 * ma),
        RgB2D_Mass=round(2.0 + 0.4 * wt, 3),
        RgB2D_Drag=round(0.10 + 0.035 * ma, 3),
        RgB2D_GravityScale=round(5.0 - 0.5 * gr, 3),
    )


def fmt_real(x):
    s = ("%.3f" % x).rstrip("0")
    return s + "0" if s.endswith(".") else s


def french_spacing(s):
    # a narrow no-break space before "?", "!" and ";", a no-break space before ":", so a line
    # never starts with the mark
    for mark, space in (("?", "\u202f"), ("!", "\u202f"), (";", "\u202f"), (":", "\u00a0")):
        s = s.replace(" " + mark, space + mark).replace("\u00a0" + mark, space + mark)
    return s


def el(tag, value, indent="      "):
    return "%s<%s>%s</%s>\n" % (indent, tag, escape(value), tag)


def write_levels(lang, texts, suffix, out_dir=OUT):
    out = ['<?xml version="1.0" encoding="utf-8"?>\n', "<Collection>\n", "  <Profils>\n"]
    for n in range(30):
        t = texts.LEVELS[n]
        fix = french_spacing if lang == "fr" else (lambda s: s)
        p, T, par, (o1, o2, o3) = level_numbers(n)
        look = look_of(n)
        lr, lg, lb = light_of(n)
        lines = list(t["pilots"]) + list(t["ruzu"])
        assert len(lines) == 10, (lang, n)
        out.append("    <Profil name=%s>\n" % quoteattr(fix(t["name"])))
        out.append(el("Obj1_Value", str(o1)))
        out.append(el("Obj2_Value", str(o2)))
        out.append(el("Obj3_Value", str(o3)))
        out.append(el("Objective1", fix(t["obj1"])))
        out.append(el("Objective2", fix(t["tip"])))
        out.append(el("Objective3", fix(t["obj3"])))
        for k, line in enumerate(lines, start=1):
            out.append(el("DialogTEXTPerso%02d" % k, fix(line)))
        out.append(el("Piskel", "Level%02d" % n))
        out.append(el("BkgFAR", look + "_Far"))
        out.append(el("BkgNEAR", look + "_Near"))
        out.append(el("BkgCLOSE", look + "_Close"))
        out.append(el("BkgMusic", "Music_" + look))
        assert ANIMALS[n] in ANIMAL_MEMBERS
        out.append(el("AnimalType", ANIMALS[n]))
        out.append(el("LightR", fmt_real(lr)))
        out.append(el("LightG", fmt_real(lg)))
        out.append(el("LightB", fmt_real(lb)))
        out.append(el("TimeInSec", fmt_real(T)))
        out.append("    </Profil>\n")
    out.append("  </Profils>\n</Collection>\n")
    path = os.path.join(out_dir, "Profil%s.xml" % suffix)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(out))
    return path


def write_ships(lang, texts, suffix, out_dir=OUT):
    fix = french_spacing if lang == "fr" else (lambda s: s)
    out = ['<?xml version="1.0" encoding="utf-8"?>\n', "<Collection>\n", "  <ProfilShips>\n"]
    for v in range(8):
        nm, line = texts.SHIPS[v]
        s = ship_numbers(v)
        out.append("    <ProfilShip name=%s>\n" % quoteattr(SHIP_RECORD_NAMES[v]))
        for key in ("power", "percentPara", "percentChoc", "centerZone", "AngleAttaque",
                    "RgB2D_Mass", "RgB2D_Drag", "RgB2D_GravityScale"):
            out.append(el(key, fmt_real(s[key])))
        out.append(el("NameShip", fix(nm)))
        out.append(el("dialog", fix(line)))
        out.append("    </ProfilShip>\n")
    out.append("  </ProfilShips>\n</Collection>\n")
    path = os.path.join(out_dir, "ProfilShip%s.xml" % suffix)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(out))
    return path


LANGS = [("en", ""), ("fr", "_newFR"), ("de", "_newDE"), ("es", "_newES"), ("pt", "_newPT")]


def fall_height_to(speed, g, drag):
    """Height a released ship falls before its vertical speed exceeds `speed`."""
    v, h = 0.0, 0.0
    for _ in range(100000):
        v = (v + g * FIXED_STEP) / (1 + FIXED_STEP * drag)
        h += v * FIXED_STEP
        if v > speed:
            return h
    return float("inf")


def report():
    print("lvl look     animal     H  A  Z gold silv  par  T     o1   o2   o3  light")
    prev = (0, 0, 0)
    for n in range(30):
        p, T, par, o = level_numbers(n)
        assert o[0] < o[1] < o[2], n
        if n > 0:
            assert all(a >= b for a, b in zip(o, prev)), (n, o, prev)
        prev = o
        print("%2d  %-8s %-10s %2d %2d %2d %3d %3d %5.0f %5.0f %4d %4d %4d  %s" % (
            n, look_of(n), ANIMALS[n], p["H"], p["A"], p["Z"], p["gold"], p["silver"],
            par, T, o[0], o[1], o[2], light_of(n)))
    print()
    print("pilot      power mass  gs   para choc limit angle drag  thrust  g_eff  T/W  fallTerm climbTerm fall-to-crash")
    for v in range(1, 8):
        s = ship_numbers(v)
        a = 100 * (s["power"] + 1) / s["RgB2D_Mass"]   # force dt*5000*(p+1) applied for one step
        g = WORLD_GRAVITY * s["RgB2D_GravityScale"]
        lim = 65 + 85 * min(s["percentChoc"], 1)
        print("%-10s %5.2f %4.2f %4.2f %4.2f %4.2f %5.1f %5.1f %5.3f %6.1f %6.1f %4.2f %8.0f %9.0f %8.0f" % (
            SHIP_RECORD_NAMES[v], s["power"], s["RgB2D_Mass"], s["RgB2D_GravityScale"],
            s["percentPara"], s["percentChoc"], lim, s["AngleAttaque"], s["RgB2D_Drag"],
            a, g, a / g, g / s["RgB2D_Drag"], (a - g) / s["RgB2D_Drag"],
            fall_height_to(lim, g, s["RgB2D_Drag"])))


def write_all(out_dir=OUT):
    """Writes the ten catalogues into out_dir; returns their paths."""
    os.makedirs(out_dir, exist_ok=True)
    paths = []
    for lang, suffix in LANGS:
        texts = importlib.import_module("texts_" + lang)
        assert len(texts.LEVELS) == 30 and len(texts.SHIPS) == 8, lang
        paths.append(write_levels(lang, texts, suffix, out_dir))
        paths.append(write_ships(lang, texts, suffix, out_dir))
    return paths


def main():
    for path in write_all():
        print(path)
    if "--report" in sys.argv:
        report()


if __name__ == "__main__":
    main()
