"""Reads sprite sources: text grids, one character per pixel, with a palette legend.

A source file holds three kinds of blocks; lines starting with ';' are comments
(outside grids), blank lines separate blocks.

    palette NAME
    .  transparent                      <- '.' is always transparent
    k  #241a16  outline                 <- character, colour (#RRGGBB or #RRGGBBAA), words
    ...

    sprite NAME WIDTHxHEIGHT palette=NAME
    <HEIGHT lines of exactly WIDTH characters, read verbatim>

    sheet NAME = FRAME, FRAME, ...      <- frames side by side, left to right
        FRAME is one or more sprites joined by '+' (later ones drawn over earlier
        ones, '.' leaving what is below); 'mirror SPRITE' is the sprite flipped
        left to right. A sheet may continue on indented lines.

A sprite without a palette= uses the file's most recent palette.
"""
import pathlib

TRANSPARENT = (0, 0, 0, 0)


class SourceError(Exception):
    pass


def _colour(text, where):
    t = text.lstrip("#")
    if len(t) not in (6, 8):
        raise SourceError("%s: '%s' is not a #RRGGBB colour" % (where, text))
    v = [int(t[i:i + 2], 16) for i in range(0, len(t), 2)]
    return tuple(v) if len(v) == 4 else tuple(v) + (255,)


class Source:
    """The palettes, sprites (name -> rows of RGBA tuples) and sheets of one file."""

    def __init__(self, path):
        self.path = pathlib.Path(path)
        self.palettes = {}
        self.sprites = {}     # name -> (width, height, rows of RGBA)
        self.grids = {}       # name -> list of strings, as written
        self.sheets = {}      # name -> list of frames, each a list of (mirror, sprite name)
        self._parse(self.path.read_text().splitlines())

    def _parse(self, lines):
        i, current_palette = 0, None
        while i < len(lines):
            line = lines[i]
            where = "%s:%d" % (self.path, i + 1)
            words = line.split()
            if not words or line.startswith(";"):
                i += 1
            elif words[0] == "palette" and len(words) == 2:
                name, legend = words[1], {".": TRANSPARENT}
                i += 1
                while i < len(lines) and lines[i].strip() and not lines[i].startswith(";"):
                    parts = lines[i].split()
                    if len(parts[0]) != 1:
                        raise SourceError("%s:%d: a legend key is one character" % (self.path, i + 1))
                    if parts[0] != ".":
                        legend[parts[0]] = _colour(parts[1], "%s:%d" % (self.path, i + 1))
                    i += 1
                self.palettes[name] = legend
                current_palette = name
            elif words[0] == "sprite" and len(words) >= 3:
                name = words[1]
                try:
                    width, height = (int(v) for v in words[2].lower().split("x"))
                except ValueError:
                    raise SourceError("%s: size must be WIDTHxHEIGHT" % where)
                pal = current_palette
                for w in words[3:]:
                    if w.startswith("palette="):
                        pal = w.split("=", 1)[1]
                if pal not in self.palettes:
                    raise SourceError("%s: unknown palette %r" % (where, pal))
                legend = self.palettes[pal]
                grid = lines[i + 1:i + 1 + height]
                if len(grid) != height:
                    raise SourceError("%s: sprite %s needs %d rows" % (where, name, height))
                rows = []
                for n, g in enumerate(grid):
                    if len(g) != width:
                        raise SourceError("%s:%d: row of %s has %d characters, not %d"
                                          % (self.path, i + 2 + n, name, len(g), width))
                    try:
                        rows.append([legend[ch] for ch in g])
                    except KeyError as e:
                        raise SourceError("%s:%d: %s is not in palette %s"
                                          % (self.path, i + 2 + n, e, pal))
                if name in self.sprites:
                    raise SourceError("%s: sprite %s defined twice" % (where, name))
                self.sprites[name] = (width, height, rows)
                self.grids[name] = grid
                i += 1 + height
            elif words[0] == "sheet" and "=" in line:
                head, body = line.split("=", 1)
                name = head.split()[1]
                i += 1
                while i < len(lines) and lines[i][:1] in (" ", "\t") and lines[i].strip():
                    body += " " + lines[i].strip()
                    i += 1
                frames = []
                for frame in body.split(","):
                    terms = []
                    for term in frame.split("+"):
                        t = term.split()
                        mirror = bool(t) and t[0] == "mirror"
                        if mirror:
                            t = t[1:]
                        if len(t) != 1 or t[0] not in self.sprites:
                            raise SourceError("%s: sheet %s: bad frame term %r" % (where, name, term))
                        terms.append((mirror, t[0]))
                    frames.append(terms)
                self.sheets[name] = frames
            else:
                raise SourceError("%s: cannot read %r" % (where, line))

    def frame(self, terms):
        """The RGBA rows of one sheet frame (sprites drawn over each other)."""
        w, h, _ = self.sprites[terms[0][1]]
        out = [[TRANSPARENT] * w for _ in range(h)]
        for mirror, name in terms:
            sw, sh, rows = self.sprites[name]
            if (sw, sh) != (w, h):
                raise SourceError("%s: %s is not %dx%d like the frame's first sprite" % (self.path, name, w, h))
            for y in range(h):
                row = rows[y][::-1] if mirror else rows[y]
                for x in range(w):
                    if row[x][3]:
                        out[y][x] = row[x]
        return out

    def sheet(self, name):
        """(width, height, rows) of a sheet: its frames side by side."""
        frames = [self.frame(t) for t in self.sheets[name]]
        fh = len(frames[0])
        rows = [sum((f[y] for f in frames), []) for y in range(fh)]
        return len(rows[0]), fh, rows
