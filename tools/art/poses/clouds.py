# Drafts the sources of the far sky clouds (tools/art/Sprites/Sky/Clouds.art).
# drafting aid: writes the clouds source (a text grid) from a few puffs
import math, random
W, H = 144, 256
random.seed(7)
# clouds: (cx, cy, width, height of puff stack)
clouds = [(30, 20, 46, 14), (112, 70, 52, 16), (58, 128, 36, 11), (20, 186, 40, 13),
          (104, 222, 44, 14), (128, 150, 26, 8), (78, 40, 22, 7)]
dens = [[0.0]*W for _ in range(H)]
under = [[0.0]*W for _ in range(H)]
for (cx, cy, w, h) in clouds:
    puffs = []
    n = max(3, w // 9)
    for i in range(n):
        t = (i + 0.5) / n
        px = cx - w/2 + t*w + random.uniform(-2, 2)
        r = h * (0.55 + 0.45*math.sin(math.pi*t)) * random.uniform(0.8, 1.05)
        puffs.append((px, cy - r*0.35, r))
    base = cy + h*0.35
    for y in range(-40, 40):
        for x in range(-60, 60):
            X, Y = cx + x, cy + y
            if Y > base: continue
            d = 0
            for (px, py, r) in puffs:
                dd = math.hypot(X - px, (Y - py)*1.25) / r
                d = max(d, 1 - dd)
            if d <= 0: continue
            xx, yy = int(round(X)) % W, int(round(Y)) % H
            dens[yy][xx] = max(dens[yy][xx], d)
            if base - Y < 3.5: under[yy][xx] = 1
# bands: a faint edge, b mid, c core, d highlight; e/f greys underneath
rows = []
for y in range(H):
    row = ''
    for x in range(W):
        d = dens[y][x]
        if d <= 0.02: row += '.'; continue
        if under[y][x]:
            row += 'f' if d > 0.12 else 'e'; continue
        # top-lit: brighter where the cloud above is thinner
        above = dens[(y-3) % H][x]
        if d > 0.45 and above < d - 0.08: row += 'd'
        elif d > 0.30: row += 'c'
        elif d > 0.12: row += 'b'
        else: row += 'a'
    rows.append(row)
out = ['# Far sky clouds: soft see-through puffs on transparency, lit from above with a grey',
       '# underside. The picture wraps top to bottom (and side to side) so it can scroll.',
       'colors', '  .  none', '  a  f4f1ea2c', '  b  f4f1ea55', '  c  f4f1ea80', '  d  ffffffa8',
       '  e  c4c8d63a', '  f  b4b9c866', '', 'frame clouds'] + ['  ' + r for r in rows]
open(str(__import__('pathlib').Path(__file__).parent.parent / 'Sprites' / 'Sky' / 'Clouds.art'), 'w').write('\n'.join(out) + '\n')
