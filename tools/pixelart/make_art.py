#!/usr/bin/env python3
"""Builds the level's art from the readable sources next to this file.

    python3 tools/pixelart/make_art.py            # write every image
    python3 tools/pixelart/make_art.py --check    # only compare: exit 1 if an image is stale

  ground.txt          -> assets/Sprites/Ground/<Piece>.png     (24 x 26 px each)
  ships/<Pilot>.txt   -> assets/Sprites/Ships/<Pilot>.png      (9 frames of 40 x 32 px)
  backgrounds.py      -> assets/BackgroundsPNG/<Look>_Far|_Near|_Close.png
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(HERE))
from png import encode_png, write_png  # noqa: E402
from spritetext import Source  # noqa: E402

GROUND_PIECES = [
    "GroundEnding1Up", "GroundEnding2Up", "GroundEnding3Up",
    "GroundEnding1UL", "GroundEnding1UR", "GroundEnding1DL", "GroundEnding1DR",
    "GroundFull1", "GroundFull2", "GroundFull3",
    "GroundMiddle1", "GroundMiddle2", "GroundMiddle3", "GroundLeft", "GroundRight",
]
GROUND_SIZE = (24, 26)
PILOTS = ["Orvel", "Tamber", "Brisco", "Halden", "Ysolde"]
SHIP_FRAME = (40, 32)
SHIP_FRAMES = 9


def build_ground():
    src = Source(HERE / "ground.txt")
    out = {}
    for name in GROUND_PIECES:
        w, h, rows = src.sprites[name]
        assert (w, h) == GROUND_SIZE, name
        out[name] = rows
    return out


def build_ships():
    out = {}
    for pilot in PILOTS:
        src = Source(HERE / "ships" / (pilot + ".txt"))
        w, h, rows = src.sheet(pilot)
        assert (w, h) == (SHIP_FRAME[0] * SHIP_FRAMES, SHIP_FRAME[1]), pilot
        out[pilot] = rows
    return out


def build_backgrounds():
    import backgrounds
    return backgrounds.build_all()


def build():
    return {"ground": build_ground(), "ships": build_ships(), "backgrounds": build_backgrounds()}


def outputs(art):
    """(path, rows) of every image."""
    for folder, items in (("Sprites/Ground", art["ground"]), ("Sprites/Ships", art["ships"]),
                          ("BackgroundsPNG", art["backgrounds"])):
        for name, rows in items.items():
            yield ROOT / "assets" / folder / (name + ".png"), rows


def main():
    art = build()
    if "--check" in sys.argv:
        stale = [p for p, rows in outputs(art)
                 if not p.exists() or p.read_bytes() != encode_png(len(rows[0]), len(rows), rows)]
        for p in stale:
            print("stale:", p.relative_to(ROOT))
        sys.exit(1 if stale else 0)
    written = []
    for path, rows in outputs(art):
        path.parent.mkdir(parents=True, exist_ok=True)
        write_png(str(path), len(rows[0]), len(rows), rows)
        written.append(path)
    total = sum(p.stat().st_size for p in written)
    print("%d images, %.1f KB" % (len(written), total / 1024))


if __name__ == "__main__":
    main()
