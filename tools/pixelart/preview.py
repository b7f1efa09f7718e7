#!/usr/bin/env python3
"""Review pictures of the art (not game assets): python3 preview.py [OUT_DIR]

Writes to /tmp by default:
  art_sheet.png      every sprite scaled up on a grey board
  art_ground.png     a small terrain and two platforms built from the ground pieces, 4x
  art_level_<Look>.png   the three background layers stacked as the game shows them at
                     three camera heights, with ground and ships on top
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from png import write_png  # noqa: E402
import make_art  # noqa: E402


class Canvas:
    def __init__(self, w, h, colour=(0, 0, 0, 255)):
        self.w, self.h = w, h
        self.px = [[colour] * w for _ in range(h)]

    def blit(self, rows, x0, y0, scale=1):
        for y, row in enumerate(rows):
            for x, p in enumerate(row):
                if p[3] == 0:
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        X, Y = x0 + x * scale + dx, y0 + y * scale + dy
                        if 0 <= X < self.w and 0 <= Y < self.h:
                            if p[3] == 255:
                                self.px[Y][X] = p
                            else:
                                q, a = self.px[Y][X], p[3] / 255
                                self.px[Y][X] = tuple(round(p[i] * a + q[i] * (1 - a)) for i in range(3)) + (255,)

    def save(self, path):
        write_png(str(path), self.w, self.h, self.px)


def scaled(rows, sx, sy):
    """Nearest-neighbour resize to (sx, sy)."""
    h, w = len(rows), len(rows[0])
    return [[rows[y * h // sy][x * w // sx] for x in range(sx)] for y in range(sy)]


def ground_scene(ground, cols=12, rows=7):
    """A terrain mass with an overhang and two platforms, as the level builder would choose."""
    m = [
        "............",
        "..###....##.",
        "............",
        "....gggg....",
        "...gggggg...",
        "gg.gggggg.gg",
        "gggggggggggg",
    ]
    pick = {}
    canvas = Canvas(cols * 24, rows * 26 + 26, (60, 70, 90, 255))
    n = 0

    def at(c, r):
        return 0 <= r < rows and 0 <= c < cols and m[r][c] == "g"
    for r in range(rows):
        run = [c for c in range(cols) if m[r][c] == "#"]
        for c in range(cols):
            ch = m[r][c]
            n += 1
            if ch == "#":
                left, right = c - 1 in run, c + 1 in run
                name = "GroundLeft" if not left and right else "GroundRight" if left and not right \
                    else "GroundMiddle%d" % (1 + n % 3)
            elif ch == "g":
                U, D, L, R = at(c, r + 1), at(c, r - 1), at(c - 1, r), at(c + 1, r)
                if L and U and not R and not D:
                    name = "GroundEnding1UR"
                elif L and D and not U and not R:
                    name = "GroundEnding1DR"
                elif R and U and not L and not D:
                    name = "GroundEnding1UL"
                elif R and D and not L and not U:
                    name = "GroundEnding1DL"
                elif not D:
                    name = "GroundEnding%dUp" % (1 + n % 3)
                else:
                    name = "GroundFull%d" % (1 + n % 3)
            else:
                continue
            canvas.blit(ground[name], c * 24, int(r * 25.5) + 8)
    return canvas


def level_view(layers, ground, ships, percent, with_level):
    """One screen (480 x 853 sprite pixels, the ground's scale) at a camera height 0..1."""
    sw, sh = 480, 853
    c = Canvas(sw, sh)
    for kind, full in (("Far", 256), ("Near", 512), ("Close", 768)):
        rows = layers[kind]
        top = int(round((1 - percent) * (full - 256)))
        window = rows[top:top + 256]
        c.blit(scaled(window, sw, sh), 0, 0)
    if with_level:
        m = ["........................",
             "......###...............",
             "........................",
             "..............####......",
             "........................",
             "gg....................gg",
             "gggggggggggggggggggggggg"]
        g = ground_scene(ground, cols=20, rows=7) if False else None
        x0 = 0
        y0 = sh - 7 * 26
        # terrain strip along the bottom and two platforms
        for r, row in enumerate(m):
            for col, ch in enumerate(row[:20]):
                x, y = col * 24, y0 + int(r * 25.5)
                if ch == "#":
                    left = col > 0 and row[col - 1] == "#"
                    right = col + 1 < len(row) and row[col + 1] == "#"
                    name = "GroundLeft" if right and not left else "GroundRight" if left and not right \
                        else "GroundMiddle%d" % (1 + col % 3)
                    c.blit(ground[name], x, y)
                elif ch == "g":
                    up = r == 0 or m[r - 1][col] != "g"
                    if up:
                        name = "GroundEnding%dUp" % (1 + col % 3)
                        if col + 1 < 20 and row[col + 1] != "g":
                            name = "GroundEnding1UR"
                        if col > 0 and row[col - 1] != "g":
                            name = "GroundEnding1UL"
                    else:
                        name = "GroundFull%d" % (1 + col % 3)
                    c.blit(ground[name], x, y)
        pilots = list(ships)
        for i, p in enumerate(pilots):
            frame = [row[40 * [3, 0, 7, 6, 8][i]:40 * [3, 0, 7, 6, 8][i] + 40] for row in ships[p]]
            c.blit(frame, 40 + i * 86, y0 - 140 + (i % 2) * 50)
    return c


def checker(w, h, a=(70, 74, 84, 255), b=(84, 88, 98, 255), size=8):
    return [[a if ((x // size) + (y // size)) % 2 else b for x in range(w)] for y in range(h)]


def contact_sheet(ground, ships, bkgs):
    """Every sprite: ground pieces and ships at 4x, background layers at 1x on a checker."""
    pad = 12
    looks = ["Meadow", "Savanna", "Bamboo", "Forest", "Outback", "Ice"]
    bw = 3 * 144 + 2 * 6
    sheet_w = max(15 * (24 * 4 + pad), 9 * 40 * 4 + pad * 2, 3 * (bw + pad)) + pad
    ships_h = len(ships) * (32 * 4 + pad)
    bk_h = 2 * (768 + pad)
    c = Canvas(sheet_w, pad + 26 * 4 + pad + ships_h + pad + bk_h, (40, 42, 50, 255))
    x = pad
    for name in make_art.GROUND_PIECES:
        c.blit(checker(24 * 4, 26 * 4), x, pad)
        c.blit(ground[name], x, pad, 4)
        x += 24 * 4 + pad
    y = pad + 26 * 4 + pad
    for pilot in make_art.PILOTS:
        if pilot in ships:
            rows = ships[pilot]
            c.blit(checker(len(rows[0]) * 4, 32 * 4, size=16), pad, y)
            for f in range(1, 9):  # frame boundaries
                for yy in range(32 * 4):
                    c.px[y + yy][pad + f * 160] = (120, 60, 60, 255)
            c.blit(rows, pad, y, 4)
        y += 32 * 4 + pad
    y += pad
    for i, look in enumerate(looks):
        bx, by = pad + (i % 3) * (bw + pad), y + (i // 3) * (768 + pad)
        for k, kind in enumerate(("Far", "Near", "Close")):
            rows = bkgs.get(look + "_" + kind)
            if rows is None:
                continue
            h = len(rows)
            c.blit(checker(144, h), bx + k * 150, by + 768 - h)
            c.blit(rows, bx + k * 150, by + 768 - h)
    return c


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path("/tmp")
    art = make_art.build()
    ground, ships, bkgs = art["ground"], art["ships"], art["backgrounds"]
    contact_sheet(ground, ships, bkgs).save(out / "art_sheet.png")
    print(out / "art_sheet.png")
    g = ground_scene(ground)
    big = Canvas(g.w * 4, g.h * 4)
    big.blit(g.px, 0, 0, 4)
    big.save(out / "art_ground.png")
    print(out / "art_ground.png")
    looks = sorted({k.split("_")[0] for k in bkgs}, key=lambda k: ["Meadow", "Savanna", "Bamboo",
                                                                   "Forest", "Outback", "Ice"].index(k))
    for look in looks:
        layers = {kind: bkgs[look + "_" + kind] for kind in ("Far", "Near", "Close")}
        views = [level_view(layers, ground, ships, p, p == 0.0) for p in (0.0, 0.5, 1.0)]
        sheet = Canvas(3 * 480 + 40, 853, (20, 20, 20, 255))
        for i, v in enumerate(views):
            sheet.blit(v.px, i * 500, 0)
        sheet.save(out / ("art_level_%s.png" % look))
        print(out / ("art_level_%s.png" % look))


if __name__ == "__main__":
    main()
