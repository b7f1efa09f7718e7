# Human and zombie poses.
import sys; sys.path.insert(0, str(__import__('pathlib').Path(__file__).parent))
from figures import *
W, H = 16, 24
HANDS = {}

HEAD = {  # facing left
 'human': ['.hhhh.', 'hhhhhh', 'sshhhh', 'skssSh', 'ssssSh', '.ssss.'],
 'zombie': ['.d.dd.', 'qdqddd', 'qqqqdq', 'qRqqQq', 'qqqqQq', '.qqqq.'],
}
STY = {
 'human': dict(skin='s', skin2='S', shirt='R', shirt2='r', legs='N', legs2='n', shoe='d'),
 'zombie': dict(skin='q', skin2='Q', shirt='u', shirt2='u', legs='n', legs2='n', shoe='d'),
}

def figure(kind, arms=((10, 0), (-10, 0)), legs=((4, 0), (-4, 0)), dy=0, hdy=0, hdx=0,
           mouth=False, blink=False, w=W, h=H, ox=0):
    st = STY[kind]
    cv = Canvas(w, h)
    hip = (8 + ox, 14 + dy); sh = (8 + ox, 9 + dy)
    # back arm, back leg
    (ba1, ba2) = arms[1]; (bl1, bl2) = legs[1]
    limb(cv, (hip[0] + 0.5, hip[1]), bl1, 4, bl2, 3.5, st['legs2'], st['legs2'] if kind == 'human' else st['skin2'], end=st['shoe'])
    HANDS['back'] = limb(cv, (sh[0] + 0.5, sh[1]), ba1, 3, ba2, 3, st['shirt2'], st['skin2'], end=st['skin2'])
    # torso
    cv.rect(6 + ox, 8 + dy, 9 + ox, 13 + dy, st['shirt'])
    cv.rect(6 + ox, 14 + dy, 9 + ox, 14 + dy, st['legs'])
    if kind == 'zombie':
        for (x, y) in ((7, 10), (9, 12), (6, 13)):
            cv.put(x + ox, y + dy, 'q')
        cv.put(8 + ox, 14 + dy, 'u'); cv.put(7 + ox, 11 + dy, 'U'); cv.put(6 + ox, 9 + dy, 'U')
    # front leg
    (fl1, fl2) = legs[0]
    limb(cv, (hip[0] - 0.5, hip[1]), fl1, 4, fl2, 3.5, st['legs'], st['legs'] if kind == 'human' else st['skin'], end=st['shoe'])
    # head
    hd = [r for r in HEAD[kind]]
    if blink: hd[3] = hd[3][0] + hd[3][0] + hd[3][2:]
    if mouth: hd[4] = 'r' + hd[4][1:]
    raised = arms[0][0] > 85
    if not raised: cv.stamp(hd, 5 + ox + hdx, 2 + dy + hdy)
    # front arm, with its own edge where it crosses the body
    (fa1, fa2) = arms[0]
    ac = Canvas(w, h)
    HANDS['front'] = limb(ac, (sh[0] - (1.5 if arms[0][0] > 85 else 0.5), sh[1]), fa1, 3, fa2, 3, st['shirt'], st['skin'], end=st['skin'])
    for (x, y) in list(ac.p):
        for dx, dy_ in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            q = (x + dx, y + dy_)
            if q not in ac.p and q in cv.p:
                cv.p[q] = 'k'
    cv.p.update(ac.p)
    if raised:
        hc = Canvas(w, h); hc.stamp(hd, 5 + ox + hdx, 2 + dy + hdy)
        for (x, y) in list(hc.p):
            for dx, dy_ in ((1, 0), (-1, 0), (0, -1)):
                q = (x + dx, y + dy_)
                if q not in hc.p and q in ac.p: cv.p[q] = 'k'
        cv.p.update(hc.p)
    cv.outline()
    return cv.grid()

def rows_for(kind):
    F = lambda **k: figure(kind, **k)
    z = kind == 'zombie'
    stand = dict()
    run = [dict(legs=((40, 10), (-35, -80)), arms=((-45, 20), (45, 100))),
           dict(legs=((15, -45), (-5, 0)), arms=((-10, 40), (10, 70)), dy=-1),
           dict(legs=((-35, -80), (40, 10)), arms=((45, 100), (-45, 20))),
           dict(legs=((-5, 0), (15, -45)), arms=((10, 70), (-10, 40)), dy=-1)]
    zarms = ((80, 95), (75, 90))
    tuck = dict(arms=((100, 150), (-100, -150)), legs=((80, -10), (70, -20)), mouth=True)
    star = dict(arms=((95, 120), (-95, -120)), legs=((35, 20), (-35, -20)), mouth=True)
    R = {}
    if not z:
        R['idle'] = [F(), F(blink=True, arms=((6, 0), (-6, 0)))]
        R['help'] = [F(arms=((100, 165), (-100, -150)), mouth=True),
                     F(arms=((100, 140), (-100, -175)), dy=-1),
                     F(arms=((100, 165), (-100, -150)), mouth=True),
                     F(arms=((100, 140), (-100, -175)), dy=-1, legs=((8, 0), (-8, 0)))]
        R['run'] = [F(**r) for r in run]
        R['scream'] = [F(**dict(r, arms=((100, 150 + 25 * (i % 2)), (-100, -175 + 25 * (i % 2))), mouth=True)) for i, r in enumerate(run)]
        R['fall'] = [F(arms=((100, 165), (-100, -165)), legs=((30, -10), (-30, -60)), mouth=True, dy=-1),
                     F(arms=((95, 130), (-110, -170)), legs=((10, -40), (-10, 20)), mouth=True, dy=-1)]
        R['land'] = [F(legs=((70, -20), (60, -30)), arms=((60, 20), (-40, 0)), dy=3, hdy=0),
                     F(legs=((40, -10), (30, -20)), arms=((30, 10), (-20, 0)), dy=1),
                     F()]
        base_death = F(arms=((100, 165), (-100, -165)), mouth=True, blink=True)
        crouch = F(legs=((70, -20), (60, -30)), arms=((40, 20), (-30, 0)), dy=3, blink=True)
        flat = squash(F(blink=True), 1.3, 0.3)
        R['death'] = [base_death, squash(crouch, 1.15, 0.75), over(flat, soul(W, H, 6, 12)), over(dither(flat), soul(W, H, 6, 6))]
        R['eject'] = [F(**tuck), F(**star), rot180(F(**tuck)), rot180(F(**star))]
        # the head in the ship's window, waving
        def onboard(up):
            cv = Canvas(W, H); cv.stamp(HEAD['human'], 5, 17)
            hx = 2 if up else 12
            cv.rect(hx, 15, hx + 1, 17, 's'); cv.put(hx, 14, 's')
            cv.outline(); return cv.grid()
        R['onboard'] = [onboard(True), onboard(False)]
    else:
        R['fall'] = [F(arms=((120, 140), (110, 130)), legs=((30, -10), (-30, -60)), dy=-1, mouth=True),
                     F(arms=((100, 120), (95, 115)), legs=((10, -40), (-10, 20)), dy=-1)]
        base_death = F(arms=((110, 130), (100, 120)), blink=True, mouth=True)
        crouch = F(legs=((70, -20), (60, -30)), arms=((40, 20), (-30, 0)), dy=3, blink=True)
        flat = squash(F(blink=True), 1.3, 0.3)
        R['death'] = [base_death, squash(crouch, 1.15, 0.75), flat, dither(flat)]
        kneel = F(legs=((80, -10), (70, -10)), arms=((70, 60), (60, 50)), dy=4, hdy=1)
        R['revival'] = [flat, squash(kneel, 1.2, 0.6), kneel,
                        F(legs=((40, -10), (30, -20)), arms=zarms, dy=1, hdy=1)]
        walk = [dict(legs=((20, 0), (-15, -10))), dict(legs=((5, -10), (0, 0)), dy=-1),
                dict(legs=((-15, -10), (20, 0))), dict(legs=((0, 0), (5, -10)), dy=-1)]
        R['walk'] = [F(**dict(wk, arms=((80 + 6 * (i % 2), 95), (75 - 6 * (i % 2), 90)), hdy=1, hdx=-1)) for i, wk in enumerate(walk)]
        R['run'] = [F(**dict(r, arms=((90, 100), (85, 95)), hdx=-1, hdy=1)) for r in run]
        R['help'] = [F(arms=((115, 125), (105, 120)), mouth=True),
                     F(arms=((125, 145), (115, 135)), mouth=True, dy=-1),
                     F(arms=((115, 125), (105, 120)), mouth=True),
                     F(arms=((120, 100), (110, 90)))]
        R['eject'] = [F(**tuck), F(**star), rot180(F(**tuck)), rot180(F(**star))]
    return R

def parachute(kind, n):
    PW, PH = 24, 40
    out = []
    for i in range(n):
        sway = [-1, 0, 1, 0][i % 4]
        body = figure(kind, arms=((100, 170), (-100, -170)), legs=((8 - 8 * sway, 0), (-8 - 8 * sway, 0)))
        cx = 12 + sway
        canopy = parachute_canopy(PW, PH, cx)
        cv2 = Canvas(PW, PH); cv2.stamp(body, 4, 16)
        pic = cv2.grid()
        # cords from the canopy's rim to the raised hands
        cd = Canvas(PW, PH)
        fx, bx = HANDS['front'][0] + 4, HANDS['back'][0] + 4
        hy = min(HANDS['front'][1], HANDS['back'][1]) + 16
        for (x0, x1) in ((cx - 10, fx), (cx - 4, fx), (cx + 3, bx), (cx + 9, bx)):
            cd.line1((x0, 12), (x1, hy), 'm')
        return_pic = over(over(cd.grid(), pic), canopy)
        out.append(return_pic)
    return out
