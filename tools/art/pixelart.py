#!/usr/bin/env python3
"""Turns readable pixel-art sources into the PNG sprites and sheets the game loads.

A source (NAME.art) is plain text. Keywords start at the first column; palette entries and
grid rows are indented. '#' at the start of a line (after the indent) is a comment.

    palette common.pal          use the entries of a shared palette file (same format)
    colors                      palette entries follow, one a line: a character and a colour
      .  none                   (none = transparent)
      k  1b1b24                 RRGGBB
      g  3cb04380               RRGGBBAA
    frame idle                  a grid follows: one character a pixel, every row as wide
      ..kk..
      .kggk.
    frame left = mirror idle    left-right mirror of an earlier frame
    frame down = flip idle      upside down
    frame again = idle          a copy
    part flame                  a grid like a frame's, left out of the sheet: a piece to draw with
      ..rr..
    frame lit = idle + flame    idle with flame drawn over it, as many '+ NAME' as wanted; a
                                see-through pixel (alpha 0) leaves the one below, any other wins
    columns 4                   frames per row of the sheet (default: all in one row)

One frame makes a plain image; several make a sheet read row by row from the top-left,
every frame the same size. Parts may be any size, but what is drawn over each other must
match. Errors name the file and line, and nothing is written.
"""

import argparse
import sys
from functools import reduce
from pathlib import Path

import png


class ArtError(Exception):
    pass


TRANSPARENT = (0, 0, 0, 0)
DERIVED = {
    "mirror": lambda rows: [row[::-1] for row in rows],
    "flip": lambda rows: rows[::-1],
}


def size(rows):
    return f"{len(rows[0])}x{len(rows)}"


def overlay(below, above):
    return [[b if a[3] == 0 else a for b, a in zip(low, high)] for low, high in zip(below, above)]


def parse_colour(text, where):
    if text.lower() in ("none", "transparent"):
        return TRANSPARENT
    digits = text[1:] if text.startswith("#") else text
    if len(digits) not in (6, 8):
        raise ArtError(f"{where}: colour {text!r} is not RRGGBB or RRGGBBAA")
    try:
        value = bytes.fromhex(digits)
    except ValueError:
        raise ArtError(f"{where}: colour {text!r} is not hexadecimal") from None
    return tuple(value) + ((255,) if len(value) == 3 else ())


class Source:
    def __init__(self, path):
        self.path = Path(path)
        self.palette = {}
        self.grids = {}  # name -> rows (lists of colours), of frames and parts
        self.frames = []  # the names of the frames, in the order written: the sheet
        self.columns = None

    def where(self, number):
        return f"{self.path}:{number}"

    def read(self):
        try:
            text = self.path.read_text(encoding="utf-8")
        except (OSError, UnicodeDecodeError) as e:
            raise ArtError(f"{self.path}: cannot read ({e})") from None
        block = None  # ("colors", None) or ("grid", name)
        for number, line in enumerate(text.splitlines(), 1):
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            if line[0] in " \t":
                self.indented(block, stripped, number)
            else:
                block = self.keyword(stripped.split(), number)
        self.finish()
        return self

    def keyword(self, words, number):
        where = self.where(number)
        name = words[0]
        if name == "palette" and len(words) == 2:
            self.use_palette(self.path.parent / words[1], where)
            return None
        if name == "colors" and len(words) == 1:
            return ("colors", None)
        if name == "columns" and len(words) == 2 and words[1].isdigit() and int(words[1]) > 0:
            self.columns = int(words[1])
            return None
        if name in ("frame", "part") and len(words) >= 2:
            grid = words[1]
            if grid in self.grids:
                raise ArtError(f"{where}: {grid!r} is drawn twice")
            if name == "frame":
                self.frames.append(grid)
            if len(words) == 2:
                self.grids[grid] = []
                return ("grid", grid)
            self.grids[grid] = self.derived(words[2:], where)
            return None
        raise ArtError(f"{where}: cannot read {' '.join(words)!r}")

    def derived(self, words, where):
        """The rows of 'frame/part NAME = ...': a copy, a mirror or flip, or grids drawn over each other."""
        if words[0] != "=" or len(words) < 2:
            raise ArtError(f"{where}: expected 'frame NAME = [mirror|flip] OTHER' or '= OTHER + OTHER'")
        words = words[1:]
        if len(words) == 2:
            how, other = words
            if how not in DERIVED:
                raise ArtError(f"{where}: {how!r} is not mirror or flip")
            return DERIVED[how](self.earlier(other, where))
        if len(words) % 2 == 0 or any(plus != "+" for plus in words[1::2]):
            raise ArtError(f"{where}: expected 'OTHER + OTHER', names between the '+'")
        layers = [self.earlier(other, where) for other in words[::2]]
        for other, rows in zip(words[2::2], layers[1:]):
            if size(rows) != size(layers[0]):
                raise ArtError(f"{where}: {other!r} is {size(rows)}, {words[0]!r} is {size(layers[0])}")
        return reduce(overlay, layers)

    def earlier(self, name, where):
        if not self.grids.get(name):
            raise ArtError(f"{where}: no earlier frame or part {name!r}")
        return self.grids[name]

    def indented(self, block, text, number):
        where = self.where(number)
        if block is None:
            raise ArtError(f"{where}: indented line outside 'colors', 'frame' or 'part'")
        kind, name = block
        if kind == "colors":
            self.add_colour(text.split(), where)
            return
        unknown = sorted(set(text) - set(self.palette))
        if unknown:
            raise ArtError(f"{where}: {''.join(unknown)!r} not in the palette")
        rows = self.grids[name]
        if rows and len(text) != len(rows[0]):
            raise ArtError(f"{where}: row is {len(text)} wide, {name!r} is {len(rows[0])}")
        rows.append([self.palette[c] for c in text])

    def add_colour(self, words, where):
        if len(words) != 2 or len(words[0]) != 1:
            raise ArtError(f"{where}: expected a character and a colour")
        self.palette[words[0]] = parse_colour(words[1], where)

    def use_palette(self, path, where):
        try:
            text = path.read_text(encoding="utf-8")
        except (OSError, UnicodeDecodeError) as e:
            raise ArtError(f"{where}: cannot read palette {path} ({e})") from None
        for number, line in enumerate(text.splitlines(), 1):
            words = line.split()
            if words and not words[0].startswith("#") and words != ["colors"]:
                self.add_colour(words, f"{path}:{number}")

    def finish(self):
        if not self.frames:
            raise ArtError(f"{self.path}: no frame")
        empty = [name for name, rows in self.grids.items() if not rows]
        if empty:
            raise ArtError(f"{self.path}: {empty[0]!r} has no rows")
        sizes = {size(self.grids[name]) for name in self.frames}
        if len(sizes) > 1:
            raise ArtError(f"{self.path}: frames differ in size: {sorted(sizes)}")

    def sheet(self):
        """The frames laid out as one picture: rows of RGBA tuples, top row first."""
        frames = [self.grids[name] for name in self.frames]
        height, width = len(frames[0]), len(frames[0][0])
        across = min(self.columns or len(frames), len(frames))
        down = (len(frames) + across - 1) // across
        picture = [[TRANSPARENT] * (width * across) for _ in range(height * down)]
        for i, rows in enumerate(frames):
            left, top = (i % across) * width, (i // across) * height
            for y, row in enumerate(rows):
                picture[top + y][left:left + width] = row
        return picture


def enlarged(picture, scale):
    return [[pixel for pixel in row for _ in range(scale)] for row in picture for _ in range(scale)]


def build(source, out_dir, scale=1):
    picture = enlarged(Source(source).read().sheet(), scale)
    out = Path(out_dir) / (Path(source).stem + ".png")
    out.parent.mkdir(parents=True, exist_ok=True)
    png.write(out, picture)
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sources", nargs="+", type=Path)
    parser.add_argument("--out", type=Path, help="where the PNGs go (default: beside each source)")
    parser.add_argument("--check", action="store_true", help="read the sources, write nothing")
    parser.add_argument("--scale", type=int, default=1, help="each pixel as N x N, for a preview to look at")
    args = parser.parse_args(argv)
    failed = False
    for source in args.sources:
        try:
            if args.check:
                Source(source).read()
            else:
                build(source, args.out or source.parent, max(1, args.scale))
        except ArtError as e:
            print(f"pixelart: {e}", file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
