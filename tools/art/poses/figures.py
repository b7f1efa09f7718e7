# Drawing helpers for the pose scripts: limbs, blocks and outlines into text grids.
import math, random

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.p = {}
    def put(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.p[(x, y)] = c
    def dot2(self, x, y, c, t=2):
        # a t x t block centred on (x, y)
        x0 = int(math.floor(x - t / 2 + 0.5)); y0 = int(math.floor(y - t / 2 + 0.5))
        for dx in range(t):
            for dy in range(t):
                self.put(x0 + dx, y0 + dy, c)
    def seg(self, a, b, c, t=2):
        n = int(max(abs(b[0] - a[0]), abs(b[1] - a[1])) * 3) + 1
        for i in range(n + 1):
            u = i / n
            self.dot2(a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u, c, t)
    def line1(self, a, b, c):
        n = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))) + 1
        for i in range(n + 1):
            u = i / n
            self.put(round(a[0] + (b[0] - a[0]) * u), round(a[1] + (b[1] - a[1]) * u), c)
    def rect(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                self.put(x, y, c)
    def ellipse(self, cx, cy, rx, ry, c, fn=None):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    self.put(x, y, fn(x, y) if fn else c)
    def stamp(self, grid, x0, y0):
        for y, row in enumerate(grid):
            for x, c in enumerate(row):
                if c != '.':
                    self.put(x0 + x, y0 + y, c)
    def outline(self, c='k'):
        add = []
        for y in range(self.h):
            for x in range(self.w):
                if (x, y) in self.p: continue
                if any((x + dx, y + dy) in self.p and self.p[(x + dx, y + dy)] != c
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    add.append((x, y))
        for q in add: self.p[q] = c
    def grid(self):
        return [''.join(self.p.get((x, y), '.') for x in range(self.w)) for y in range(self.h)]

def limb(cv, start, a1, l1, a2, l2, c1, c2, t=2, end=None):
    """two segments from start; angles in degrees, 0 = down, + = forward (towards -x)"""
    k = (start[0] - math.sin(math.radians(a1)) * l1, start[1] + math.cos(math.radians(a1)) * l1)
    e = (k[0] - math.sin(math.radians(a2)) * l2, k[1] + math.cos(math.radians(a2)) * l2)
    cv.seg(start, k, c1, t)
    cv.seg(k, e, c2, t)
    if end: cv.dot2(e[0], e[1], end, t)
    return e

def rot180(g): return [r[::-1] for r in g[::-1]]
def mirror(g): return [r[::-1] for r in g]
def blank(w, h): return ['.' * w for _ in range(h)]
def shift(g, dx, dy):
    h, w = len(g), len(g[0])
    return [''.join(g[y - dy][x - dx] if 0 <= y - dy < h and 0 <= x - dx < w else '.' for x in range(w)) for y in range(h)]
def to_bottom(g):
    h = len(g)
    last = max(i for i, r in enumerate(g) if r.strip('.'))
    return shift(g, 0, h - 1 - last)
def squash(g, sx, sy, cx=None):
    h, w = len(g), len(g[0])
    cx = w / 2 if cx is None else cx
    return [''.join((lambda ox, oy: g[oy][ox] if 0 <= ox < w and 0 <= oy < h else '.')(
        int(math.floor(cx + (x + 0.5 - cx) / sx)), int(math.floor(h + (y + 0.5 - h) / sy)))
        for x in range(w)) for y in range(h)]
def dither(g, keep=0):
    return [''.join(c if (x + y) % 2 == keep else '.' for x, c in enumerate(r)) for y, r in enumerate(g)]
def over(a, b):
    """b drawn over a"""
    return [''.join(cb if cb != '.' else ca for ca, cb in zip(ra, rb)) for ra, rb in zip(a, b)]

SOUL = ['.kkk.', 'kwwwk', 'kwkwk', 'kwwwk', 'kwwwk', '.k.k.']
def soul(w, h, x, y):
    cv = Canvas(w, h); cv.stamp(SOUL, x, y); return cv.grid()
STARS = ['Y...Y', '.....', '..Y..']

def parachute_canopy(w, h, cx):
    """A red and white striped dome, rows 1 to 10, centred on column cx, outlined."""
    cv = Canvas(w, h)
    for y in range(1, 11):
        for x in range(w):
            dxn = (x + 0.5 - cx) / 11.0; dyn = (11 - (y + 0.5)) / 10.0
            if dxn * dxn + dyn * dyn <= 1:
                cv.put(x, y, 'R' if int((x - cx + 12) // 4) % 2 == 0 else 'w')
    for x in range(w):
        if (x, 10) in cv.p: cv.put(x, 10, 'r' if cv.p[(x, 10)] == 'R' else 'l')
    cv.outline()
    return cv.grid()


def write_art(path, comment, palette_line, frames, columns, extra=None):
    out = ['# ' + l for l in comment] + [palette_line]
    if extra: out += extra
    out.append('columns %d' % columns)
    for name, g in frames:
        out.append('')
        out.append('frame ' + name)
        out += ['  ' + r for r in g]
    open(path, 'w').write('\n'.join(out) + '\n')
