# Drafts the debrief sources (tools/art/Sprites/Debrief): the three medals with their spin,
# shine and touch frames, the gauge's tube, fluid and two surfaces, the threshold mark and
# the backdrop.
import sys; sys.dont_write_bytecode = True
import math, random; sys.path.insert(0, str(__import__('pathlib').Path(__file__).parent))
from figures import *
D = str(__import__('pathlib').Path(__file__).parent.parent / 'Sprites' / 'Debrief') + '/'
PALETTES = 'palette ../../skyvale.pal\npalette debrief.pal'
S = 24  # a medal frame
METALS = {'Medal1': '123', 'Medal2': '456', 'Medal3': '789'}

def star(px, py, cx, cy, r, w):
    # inside a five-pointed star of radius r, point up, squeezed to width w
    if w <= 0.05: return False
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a) * w, cy + rr * math.sin(a)))
    inside = False
    for i in range(10):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % 10]
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1): inside = not inside
    return inside

def medal(ramp, width, front, scale=1.0, glint=None, number=None):
    shade, face, light = ramp
    cx = cy = (S - 1) / 2
    r = 10.5 * scale
    rows = []
    for y in range(S):
        row = ''
        for x in range(S):
            w = max(abs(width), 1.2 / r)
            ex, ey = (x - cx) / (r * w), (y - cy) / r
            e = ex * ex + ey * ey
            if e > 1: row += '.'; continue
            if e > 0.86: row += 'k' if e > 0.97 else shade; continue
            c = face
            if front and star(x, y, cx, cy + 0.5, 6.2 * scale, abs(width)): c = light
            elif (x - cx) + (y - cy) < -6 * scale * abs(width): c = light
            elif (x - cx) + (y - cy) > 7 * scale: c = shade
            if glint is not None and abs((x - cx) * 0.8 + (y - cy) - glint) < 1.3: c = 'w'
            row += c
        rows.append(row)
    return rows

for name, ramp in METALS.items():
    frames = []
    for k in range(8):
        t = 2 * math.pi * k / 8
        frames.append(('spin%d' % k, medal(ramp, math.cos(t), math.cos(t) > 0)))
    for k in range(4):
        frames.append(('shine%d' % k, medal(ramp, 1, True, glint=-12 + 8 * k)))
    for k, s in enumerate((0.8, 0.88, 1.06, 1.0)):
        frames.append(('touch%d' % k, medal(ramp, 1, True, scale=s)))
    write_art(D + name + '.art',
              ['A medal: sixteen 24 x 24 frames, four a row. spin0 to spin7 turn it once about',
               'its upright axis (the star on its face, the back plain), shine0 to shine3 sweep a glint',
               'over it, touch0 to touch3 squash and spring it back. Drawn by tools/art/poses/debrief.py.'],
              PALETTES, frames, 4)

# The tube: glass over the fluid, a dark frame, rounded at the foot, open at the top.
TW, TH = 20, 100
tube = []
for y in range(TH):
    row = ''
    for x in range(TW):
        foot = y >= TH - 6
        dx = x - (TW - 1) / 2
        inside = abs(dx) < TW / 2 - 2 and (not foot or dx * dx + (y - (TH - 8)) ** 2 * 2.2 < (TW / 2 - 2) ** 2)
        edge = abs(dx) < TW / 2 and (not foot or dx * dx + (y - (TH - 8)) ** 2 * 1.6 < (TW / 2) ** 2)
        if inside: row += 'A' if x in (3, 4) and 4 < y < TH - 10 else 'a' if x == TW - 5 else '.'
        elif edge: row += 'k' if y > 0 else 'd'
        else: row += '.'
    tube.append(row)
write_art(D + 'GaugeTube.art', ['The gauge: a glass tube, 20 x 100, drawn over its fluid. Drawn by tools/art/poses/debrief.py.'],
          PALETTES, [('tube', tube)], 1)

fluid = []
for y in range(32):
    fluid.append(''.join('x' if y < 3 else 'U' if y < 18 or (x + y) % 5 else 'u' if y > 26 else 'U' for x in range(8)))
write_art(D + 'Fluid.art', ['The gauge\'s fluid, 8 x 32, stretched to the fill: lighter under the surface,',
                            'deepening to the foot. Drawn by tools/art/poses/debrief.py.'], PALETTES, [('fluid', fluid)], 1)

def wave(phase, body, crest):
    rows = [['.'] * 32 for _ in range(6)]
    for x in range(32):
        top = int(round(2 + 1.6 * math.sin(2 * math.pi * x / 16 + phase)))
        for y in range(top, 6): rows[y][x] = body
        rows[top][x] = crest
    return [''.join(r) for r in rows]
write_art(D + 'SurfaceFront.art', ['The fluid\'s front surface, 32 x 6: two wave crests with their foam.',
                                   'Drawn by tools/art/poses/debrief.py.'], PALETTES, [('front', wave(0, 'x', 'X'))], 1)
write_art(D + 'SurfaceBack.art', ['The fluid\'s back surface, 32 x 6, half a wave behind the front.',
                                  'Drawn by tools/art/poses/debrief.py.'], PALETTES, [('back', wave(math.pi, 'U', 'x'))], 1)

mark = ['kkkkkkkkkk..', 'kVVVVVVVVVk.', 'kvvvvvvvvvvk', 'kvvvvvvvvvk.', 'kkkkkkkkkk..']
write_art(D + 'Mark.art', ['A medal threshold on the gauge, 12 x 5, pointing at the tube.',
                           'Drawn by tools/art/poses/debrief.py.'], PALETTES, [('mark', mark)], 1)

random.seed(14)
BW, BH = 36, 64
stars = {(random.randrange(BW), random.randrange(BH // 2)) for _ in range(18)}
bkg = []
for y in range(BH):
    band = 'j' if y < 22 else 'J' if y < 40 else 'q' if y < 54 else 'Q'
    row = ''
    for x in range(BW):
        c = band
        if band != 'j' and (x + y) % 4 == 0 and y % 6 in (0, 1):
            c = {'J': 'j', 'q': 'J', 'Q': 'q'}[band]
        if (x, y) in stars: c = 'w' if (x * 7 + y) % 3 else 'l'
        row += c
    bkg.append(row)
write_art(D + 'Background.art', ['The debrief\'s backdrop, 36 x 64: night above, dusk bands below, a few stars.',
                                 'Drawn by tools/art/poses/debrief.py.'], PALETTES, [('night', bkg)], 1)
