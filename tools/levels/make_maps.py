#!/usr/bin/env python3
"""Turns the level map sources (text grids, top row first) into the game's pixel maps.

Each source LevelNN.txt is a grid of legend characters, one image row per line; every line
has the same length. Lines starting with ';' are comments. The PNG goes to
assets/piskelLevelsPNG/LevelNN.png with exact colours (the game reads them as colour keys).
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "art"))
import png  # noqa: E402

# Legend character -> RGBA. The colours are the level map's colour keys.
LEGEND = {
    ".": (0, 0, 0, 0),            # nothing
    "#": (0x00, 0x00, 0x00, 255), # plain ground: platforms
    "g": (0x2C, 0x15, 0x01, 255), # shaped ground: terrain
    "H": (0xFF, 0xFF, 0xFF, 255), # human
    "Z": (0x11, 0xFF, 0x00, 255), # zombie
    "A": (0xC1, 0x00, 0xFF, 255), # animal
    "o": (0xF2, 0xFF, 0x00, 255), # gold coin
    "s": (0xC1, 0xC1, 0xC1, 255), # silver coin
    "r": (0xA5, 0x76, 0x43, 255), # rock, immobile
    "<": (0xFF, 0x7B, 0x00, 255), # rock moving left
    ">": (0xFF, 0x00, 0x00, 255), # rock moving right
    "2": (0x87, 0x56, 0x21, 255), # second rock
    "3": (0x62, 0x33, 0x00, 255), # third rock
    "k": (0x00, 0xFF, 0xFF, 255), # hook lying in the level
    "S": (0x00, 0x20, 0xFF, 255), # the ship's start
    # The three marker colours place nothing; one in a map's top row closes the last platform run.
    "n": (0x84, 0x84, 0x84, 255), # marker, grey
    "m": (0xFF, 0x00, 0xC2, 255), # marker, magenta
    "x": (0xFF, 0x00, 0x51, 255), # marker, crimson
}


def read_grid(path):
    rows = [l.rstrip("\n") for l in path.read_text().splitlines() if not l.startswith(";")]
    if not rows or any(len(r) != len(rows[0]) for r in rows):
        sys.exit(f"{path}: every row must have the same length")
    for n, row in enumerate(rows, 1):
        for ch in row:
            if ch not in LEGEND:
                sys.exit(f"{path}: row {n}: '{ch}' is not in the legend")
    return rows


def main():
    here = pathlib.Path(__file__).resolve().parent
    out = here.parent.parent / "assets" / "piskelLevelsPNG"
    out.mkdir(parents=True, exist_ok=True)
    for source in sorted(here.glob("Level*.txt")):
        rows = read_grid(source)
        png.write(out / (source.stem + ".png"), [[LEGEND[ch] for ch in row] for row in rows])
        print(out / (source.stem + ".png"))


if __name__ == "__main__":
    main()
