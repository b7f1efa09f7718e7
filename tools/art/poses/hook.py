# Drafts the grappling hook sources (tools/art/Sprites/Hook).
import sys; sys.dont_write_bytecode = True
import sys, math; sys.path.insert(0, str(__import__('pathlib').Path(__file__).parent))
from figures import *
D = str(__import__('pathlib').Path(__file__).parent.parent / 'Sprites' / 'Hook') + '/'

def hook(cv, ox, oy, deg, ring=True, su=1.0):
    th = math.radians(deg)
    P = lambda u, v: (ox + su * u * math.cos(th) - v * math.sin(th), oy + su * u * math.sin(th) + v * math.cos(th))
    if ring:
        for a in range(0, 360, 15):
            x, y = P(1.6 * math.cos(math.radians(a)), 2.2 + 1.6 * math.sin(math.radians(a)))
            cv.put(math.floor(x), math.floor(y), 'i')
    cv.seg(P(0, 4), P(0, 11), 'i', 2)
    cv.seg(P(-0.3, 4), P(-0.3, 10), 'I', 1)
    # the three prongs: two curling up at the sides, one point below
    for s in (-1, 1):
        cv.seg(P(0, 10.5), P(3.2 * s, 10.5), 'i', 2)
        cv.seg(P(3.8 * s, 10.5), P(4.6 * s, 7.5), 'i', 2)
        cv.dot2(*P(4.8 * s, 6.8), 'I', 1)
    cv.seg(P(0, 11), P(0, 12.5), 'i', 2)
    cv.dot2(*P(-0.4, 4.5), 'w', 1)
    cv.outline()

frames = []
for i in range(7):
    cv = Canvas(16, 16)
    hook(cv, 8, 0.5, (3 - i) * 6, su=0.88)
    frames.append(('swing%d' % i, cv.grid()))
write_art(D + 'HookHead.art',
          ['The hook head as it hangs under the ship: seven 16 x 16 images in one row, pivot top-centre',
           '(the ring the chain holds). 0 is swung far to the left, 3 hangs straight, 6 is far to the right;',
           'six degrees apart. Drawn by tools/art/poses/hook.py.'],
          'palette ../../skyvale.pal', frames, 7)

# lying on its side: the ring on the left, the prongs on the right, resting on the lower one
lying = [
    '.........kkkkk..',
    '........kIIIiik.',
    '.........kkkiik.',
    '.kkkk......kiik.',
    'kIiiikkkkkkkiikk',
    'kI..iIIIIIIwiiik',
    'ki..iiiiiiiiiiik',
    'kiiiikkkkkkkiikk',
    '.kkkk...kIIiiik.',
    '........kkkkkk..',
]
write_art(D + 'LyingHook.art',
          ['The grappling hook lying in the level, waiting to be collected: 16 x 10, resting on its bottom row.',
           'Drawn by tools/art/poses/hook.py.'],
          'palette ../../skyvale.pal', [('lying', lying)], 1)

link = ['.Il.', 'I..m', 'I..m', 'l..m', 'l..d', '.md.']
write_art(D + 'ChainLink.art', ['One link of the hook\'s chain, 4 x 6, lit from the top left.'],
          'palette ../../skyvale.pal', [('link', link)], 1)
ring = ['.kkkk.', 'kIIlik', 'kI..mk', 'kl..mk', 'kimmdk', '.kkkk.']
write_art(D + 'LimitPiece.art', ['The small ring that ends the hook\'s chain, 6 x 6.'],
          'palette ../../skyvale.pal', [('ring', ring)], 1)
