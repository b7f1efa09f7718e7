# Animal poses.
import sys; sys.path.insert(0, str(__import__('pathlib').Path(__file__).parent))
from figures import *
import math

def hashpat(x, y, seed):
    v = (x * 73856093) ^ (y * 19349663) ^ (seed * 83492791)
    return (v >> 3) & 0xffff

SPECIES = {
 # body: centre x, y, rx, ry; hips y offset; legs l1, l2, thickness; head
 'OursBlanc': dict(h=24, bx=13, by=14, rx=8, ry=4.6, l1=3, l2=3, t=3, hip=2.2, fx=7.5, bkx=18,
                   head=(5, 12.5, 3.6, 3.0), neck=None, main='w', shade='a', near='w', far='a', hoof='a',
                   nose=(1, 13), eye=(3, 11), ears=[(4, 9), (7, 9)], ear='a', tail=(21, 12, 'w')),
 'Panda': dict(h=24, bx=13, by=14, rx=8, ry=4.6, l1=3, l2=3, t=3, hip=2.2, fx=7.5, bkx=18,
               head=(5, 12.5, 3.6, 3.0), neck=None, main='w', shade='I', near='d', far='d', hoof='d',
               nose=(1, 13), eye=(3, 11), ears=[(4, 9), (7, 9)], ear='d', tail=(21, 12, 'w')),
 'Cow': dict(h=24, bx=13, by=13, rx=7.5, ry=4, l1=3.5, l2=3.5, t=2, hip=2, fx=8, bkx=18.5,
             head=(4.5, 10.5, 3, 2.6), neck=None, main='w', shade='I', near='w', far='I', hoof='d',
             nose=(1, 12), eye=(3, 9), ears=[(7, 8)], ear='w', tail=(21, 11, 'w')),
 'Deer': dict(h=24, bx=13, by=13, rx=6.5, ry=3.4, l1=4, l2=3.8, t=2, hip=1.8, fx=8.5, bkx=17.5,
              head=(4.5, 7, 2.6, 2.1), neck=(8, 11, 5, 8, 2), main='D', shade='D', near='D', far='h', hoof='d',
              nose=(1, 8), eye=(3, 6), ears=[(6, 4)], ear='D', tail=(20, 10, 'w')),
 'Girafe': dict(h=32, bx=14, by=20, rx=6, ry=3.4, l1=4.6, l2=4.4, t=2, hip=1.8, fx=10, bkx=18,
                head=(5.5, 5, 2.6, 1.9), neck=(10, 18, 6.5, 6, 3), main='O', shade='O', near='O', far='y', hoof='h',
                nose=(2, 6), eye=(5, 4), ears=[(8, 3)], ear='O', tail=(20, 18, 'O')),
}

def quad(name, legs=((5, 0), (-5, 0), (5, 0), (-5, 0)), dy=0, hdy=0, mouth=False, blink=False):
    S = SPECIES[name]; W, H = 24, S['h']
    cv = Canvas(W, H)
    by = S['by'] + dy; bx = S['bx']
    hipy = by + S['hip']
    nf, ff, nb, fb = legs
    # far legs first
    limb(cv, (S['fx'] + 1, hipy), ff[0], S['l1'], ff[1], S['l2'], S['far'], S['far'], S['t'], S['hoof'])
    limb(cv, (S['bkx'] + 1, hipy), fb[0], S['l1'], fb[1], S['l2'], S['far'], S['far'], S['t'], S['hoof'])
    # tail
    tx, ty, tc = S['tail']; ty += dy
    if name == 'Cow':
        cv.line1((tx, ty), (tx + 1, ty + 6), 'w'); cv.rect(tx, ty + 6, tx + 1, ty + 7, 'd')
    elif name == 'Girafe':
        cv.line1((tx, ty), (tx + 2, ty + 5), 'O'); cv.rect(tx + 1, ty + 5, tx + 2, ty + 6, 'h')
    else:
        cv.rect(tx, ty, tx + 1, ty + 1, tc)
    # body with its markings
    def body(x, y):
        if name == 'Panda' and S['fx'] - 1 <= x <= S['fx'] + 2: return 'd'
        if name == 'Cow' and any(((x + 0.5 - sx) / sr) ** 2 + ((y - dy + 0.5 - sy) / (sr * 0.8)) ** 2 <= 1
                                 for (sx, sy, sr) in ((10, 11, 2.2), (16.5, 12.5, 2.6), (13, 16, 1.6), (20, 10.5, 1.3))): return 'd'
        if name == 'Girafe' and (x + (y - dy) // 2 * 2) % 4 != 0 and (y - dy) % 3 != 0 and hashpat(x // 2, (y - dy) // 2, 2) % 4 != 0: return 't'
        if name == 'Deer' and y >= by + 1.5: return 'H'
        if y >= by + S['ry'] * 0.45: return S['shade']
        return S['main']
    cv.ellipse(bx, by, S['rx'], S['ry'], None, body)
    if name == 'Cow':
        cv.ellipse(S['bkx'] - 2, by + S['ry'] - 0.3, 1.6, 1.2, 'f')
    # neck
    hx, hy, hrx, hry = S['head']; hy += dy + hdy
    if S['neck']:
        nx, ny, tx2, ty2, nt = S['neck']
        ny += dy; ty2 += dy + hdy
        col = S['main']
        cv.seg((nx, ny), (tx2, ty2), col, nt)
        if name == 'Girafe':
            for i in range(1, 6):
                u = i / 6; x = nx + (tx2 - nx) * u; y = ny + (ty2 - ny) * u
                if i % 2: cv.put(round(x), round(y), 't')
                cv.put(round(x) + 2, round(y), 'h')
    # near legs
    limb(cv, (S['fx'], hipy), nf[0], S['l1'], nf[1], S['l2'], S['near'], S['near'], S['t'], S['hoof'])
    limb(cv, (S['bkx'], hipy), nb[0], S['l1'], nb[1], S['l2'], S['near'], S['near'], S['t'], S['hoof'])
    # head
    if name == 'Deer':
        for (x, y) in ((6, 3), (6, 2), (7, 1), (5, 1), (7, 0), (8, 2), (4, 0)):
            cv.put(x, y + dy + hdy, 'h')
    if name == 'Girafe':
        cv.put(6, 2 + dy + hdy, 'h'); cv.put(7, 2 + dy + hdy, 'h'); cv.put(6, 1 + dy + hdy, 'h'); cv.put(8, 1 + dy + hdy, 'h')
    cv.ellipse(hx, hy, hrx, hry, S['main'] if name != 'Panda' else 'w')
    for (ex, ey) in S['ears']:
        up = -1 if name in ('OursBlanc', 'Panda') else 0
        cv.rect(ex, ey + dy + hdy + up, ex + 1, ey + 1 + dy + hdy + up, S['ear'])
        if name in ('OursBlanc', 'Panda'): cv.put(ex, ey + dy + hdy + up, 'k')
    if name == 'OursBlanc':
        cv.rect(3, 15 + dy + hdy, 6, 15 + dy + hdy, 'a')
    if name == 'Cow':
        cv.rect(1, 11 + dy + hdy, 3, 12 + dy + hdy, 'f')
        cv.put(6, 8 + dy + hdy, 'l'); cv.put(5, 8 + dy + hdy, 'I')
    if name in ('OursBlanc', 'Panda'):
        cv.rect(1, 12 + dy + hdy, 2, 14 + dy + hdy, S['main'] if name == 'OursBlanc' else 'w')
    if name == 'Deer':
        cv.rect(1, 7 + dy + hdy, 2, 8 + dy + hdy, 'D')
    ex, ey = S['eye']; ey += dy + hdy
    if name == 'Panda':
        cv.rect(ex - 1, ey, ex + 1, ey + 1, 'd')
    cv.put(ex, ey, ('k' if name != 'Panda' else 'w') if not blink else S['main'])
    if name == 'Panda' and not blink: cv.put(ex, ey, 'k'); cv.put(ex + 1, ey, 'w')
    nx_, ny_ = S['nose']; ny_ += dy + hdy
    cv.put(nx_, ny_, 'k')
    if mouth: cv.put(nx_ + 1, ny_ + 2, 'r'); cv.put(nx_ + 2, ny_ + 2, 'r')
    cv.outline()
    return cv.grid()

def roo(dy=0, fold=0.0, tail=0, arms=0, mouth=False, blink=False, hdy=0):
    """the kangaroo stands on its big feet and tail; fold 0 = crouched, 1 = legs stretched"""
    W, H = 24, 24
    cv = Canvas(W, H)
    by = 13 + dy
    # tail from the rump down to the ground behind
    ta = math.radians(55 - tail)
    for i in range(9):
        u = i / 8
        x = 15 + math.sin(ta) * 9 * u; y = by + 3 + math.cos(ta) * 9 * u
        cv.dot2(x, y, 'K', 3 if i < 4 else 2)
    # far arm
    limb(cv, (9, by - 2), 40 + arms, 2, 70 + arms, 2, 'K', 'K', 2)
    # body, leaning forward
    cv.ellipse(12, by, 4.2, 5.5, None, lambda x, y: 'L' if x < 11 and y > by - 2 else 'T')
    # big hind leg: thigh then a long foot
    thigh = (13.5, by + 3.5)
    ka = 60 - 40 * fold
    knee = (thigh[0] - math.sin(math.radians(ka)) * 3.5, thigh[1] + math.cos(math.radians(ka)) * 3.5)
    ankle = (knee[0] + 2.5 * (1 - fold) + 1.5 * fold, knee[1] + 3.5)
    cv.ellipse(13.5, by + 2.5, 2.8, 3.2, 'T')
    cv.seg(thigh, knee, 'T', 3); cv.seg(knee, ankle, 'T', 2)
    fa = math.radians(90 - 50 * fold)
    toe = (ankle[0] - math.sin(fa) * 6, ankle[1] + math.cos(fa) * 6)
    cv.seg(ankle, toe, 'K', 2)
    # head, ears, near arm
    hy = by - 7 + hdy
    cv.rect(9, hy - 4, 10, hy - 1, 'T'); cv.put(9, hy - 3, 'f'); cv.rect(11, hy - 3, 12, hy - 1, 'K')
    cv.ellipse(8.5, hy + 0.5, 3, 2.2, 'T')
    cv.rect(4, hy, 6, hy + 1, 'T')
    cv.put(4, hy, 'k')
    cv.put(7, hy - 1, 'T' if blink else 'k')
    if mouth: cv.put(5, hy + 2, 'r')
    limb(cv, (8, by - 2), 50 + arms, 2, 80 + arms, 2.5, 'T', 'T', 2, 'K')
    cv.outline()
    return cv.grid()

def rows(name):
    if name == 'Kangaroo':
        R = {}
        R['idle'] = [roo(), roo(blink=True, arms=10)]
        R['help'] = [roo(fold=0, mouth=True), roo(dy=-3, fold=1, arms=60, mouth=True), roo(dy=-4, fold=0.8, arms=70), roo(dy=-1, fold=0.3, mouth=True)]
        R['run'] = [roo(fold=0), roo(dy=-3, fold=1, tail=-15), roo(dy=-4, fold=0.6, tail=-25), roo(dy=-1, fold=0.2, tail=-5)]
        R['fall'] = [roo(dy=-2, fold=1, arms=80, tail=-30, mouth=True), roo(dy=-2, fold=0.7, arms=100, tail=-20, mouth=True)]
        R['land'] = [roo(dy=2, fold=0, arms=20), roo(dy=1, fold=0.1), roo()]
        stand = roo(blink=True)
        tuck = roo(fold=0, arms=80, mouth=True); splay = roo(fold=1, arms=110, tail=-30, mouth=True)
    else:
        Q = lambda **k: quad(name, **k)
        st = ((5, 0), (-5, 0), (5, 0), (-5, 0))
        R = {}
        R['idle'] = [Q(), Q(hdy=1, blink=True)]
        crouch = ((35, -25), (25, -35), (35, -25), (25, -35))
        tucked = ((70, -20), (60, -30), (-60, 20), (-70, 30))
        R['help'] = [Q(legs=crouch, dy=1, mouth=True), Q(legs=st, dy=-2, hdy=-1, mouth=True),
                     Q(legs=tucked, dy=-3, hdy=-1), Q(legs=st, dy=-1, mouth=True)]
        R['run'] = [Q(legs=((60, 30), (45, 15), (-45, -20), (-30, -10))),
                    Q(legs=((20, -30), (0, -20), (-10, -40), (5, -30)), dy=-1),
                    Q(legs=((-40, -20), (-25, -5), (40, -10), (55, 10))),
                    Q(legs=((-10, -50), (10, -30), (20, -20), (30, -40)), dy=-1)]
        R["fall"] = [Q(legs=((35, 55), (25, 40), (-25, -40), (-35, -55)), dy=-2, mouth=True),
                     Q(legs=((25, 40), (40, 60), (-40, -60), (-25, -40)), dy=-2, mouth=True)]
        R['land'] = [Q(legs=crouch, dy=2), Q(legs=((20, -15), (15, -20), (20, -15), (15, -20)), dy=1), Q()]
        stand = Q(blink=True)
        tuck = Q(legs=tucked, mouth=True)
        splay = Q(legs=((40, 65), (30, 50), (-30, -50), (-40, -65)), mouth=True)
    h = len(stand); w = len(stand[0])
    onback = to_bottom(rot180(stand)) if name != 'Girafe' else squash(stand, 1.1, 0.45)
    hit = R['fall'][0] if name != 'Kangaroo' else roo(arms=90, mouth=True, blink=True)
    R['death'] = [to_bottom(hit), squash(onback, 1.1, 0.8), over(onback, soul(w, h, 9, 2 if h == 24 else 16)), over(dither(onback), soul(w, h, 9, 0 if h == 24 else 12))]
    R['eject'] = [tuck, splay, rot180(tuck), rot180(splay)]
    return R

def parachute(name, n=2):
    R = rows(name)
    base = R['fall'][0] if name != 'Kangaroo' else roo(fold=1, arms=60)
    calm = quad(name, legs=((20, 10), (10, 5), (-10, -5), (-20, -10))) if name != 'Kangaroo' else roo(fold=1, arms=40, tail=-20)
    h = len(calm); PW, PH = 24, h + 16
    top = min(i for i, r in enumerate(calm) if r.strip('.'))
    out = []
    for i in range(n):
        sway = (-1, 1)[i % 2]
        cx = 12 + sway
        canopy = parachute_canopy(PW, PH, cx)
        cb = Canvas(PW, PH); cb.stamp(calm, 0, 16); body = cb.grid()
        # harness: cords to the animal's back
        ys = [16 + (int(SPECIES[name]['by'] - SPECIES[name]['ry']) if name in SPECIES else 8)]
        cd = Canvas(PW, PH)
        for (x0, x1) in ((cx - 10, 10), (cx - 4, 11), (cx + 3, 15), (cx + 9, 16)):
            cd.line1((x0, 12), (x1, ys[0] + 1), 'm')
        out.append(over(over(cd.grid(), body), canopy))
    return out
