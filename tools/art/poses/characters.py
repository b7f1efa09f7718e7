# Drafts the character sheets (humans, zombies, the six animals) from poses into .art sources.
import sys; sys.dont_write_bytecode = True
import sys; sys.path.insert(0, str(__import__('pathlib').Path(__file__).parent))
from humans import *
from animals import rows as animal_rows, parachute as animal_parachute
D = str(__import__('pathlib').Path(__file__).parent.parent / 'Sprites' / 'Characters') + '/'
for kind, name, order in (('human', 'Human', ['idle', 'help', 'run', 'scream', 'fall', 'land', 'death', 'eject', 'onboard']),
                          ('zombie', 'Zombie', ['fall', 'death', 'revival', 'walk', 'run', 'help', 'eject'])):
    R = rows_for(kind)
    frames = []
    for row in order:
        fr = R[row]
        for i in range(4):
            frames.append(('%s%d' % (row, i), fr[i] if i < len(fr) else blank(W, H)))
    counts = ', '.join('%s %d' % (r, len(R[r])) for r in order)
    write_art(D + name + '.art',
              ['%s sheet: 16 x 24 frames, pivot bottom-centre, facing left (mirror to face right).' % name,
               'One row per animation, four columns, unused cells left empty:',
               counts + '.',
               'Drawn from poses by tools/art/poses/characters.py; the grids may be touched up by hand.'],
              'palette ../../skyvale.pal\npalette characters.pal', frames, 4)
    P = parachute(kind, 4 if kind == 'human' else 1)
    if kind == 'human':
        write_art(D + name + 'Parachute.art',
                  ['%s under an open parachute: 24 x 40 frames, pivot bottom-centre (the feet), facing left.' % name,
                   'Four frames of a gentle sway, in one row.'],
                  'palette ../../skyvale.pal\npalette characters.pal', [('sway%d' % i, g) for i, g in enumerate(P)], 4)
DA = str(__import__('pathlib').Path(__file__).parent.parent / 'Sprites' / 'Characters' / 'Animals') + '/'
ORDER = ['idle', 'help', 'run', 'fall', 'land', 'death', 'eject']
LOOK = {'OursBlanc': 'polar bear', 'Girafe': 'giraffe', 'Cow': 'cow', 'Panda': 'panda', 'Deer': 'deer', 'Kangaroo': 'kangaroo'}
for name in ['OursBlanc', 'Girafe', 'Cow', 'Panda', 'Deer', 'Kangaroo']:
    R = animal_rows(name)
    h = len(R['idle'][0]); w = len(R['idle'][0][0])
    frames = []
    for row in ORDER:
        for i in range(4):
            frames.append(('%s%d' % (row, i), R[row][i] if i < len(R[row]) else blank(w, h)))
    counts = ', '.join('%s %d' % (r, len(R[r])) for r in ORDER)
    write_art(DA + name + '.art',
              ['The %s: %d x %d frames, pivot bottom-centre, facing left (mirror to face right).' % (LOOK[name], w, h),
               'Same layout for every animal: one row per animation, four columns, unused cells empty:',
               counts + '.',
               'Drawn from poses by tools/art/poses/characters.py; the grids may be touched up by hand.'],
              'palette ../../../skyvale.pal\npalette ../characters.pal', frames, 4)
    P = animal_parachute(name)
    write_art(DA + name + 'Parachute.art',
              ['The %s under an open parachute: %d x %d frames, pivot bottom-centre, facing left; two frames of sway.' % (LOOK[name], len(P[0][0]), len(P[0]))],
              'palette ../../../skyvale.pal\npalette ../characters.pal', [('sway%d' % i, g) for i, g in enumerate(P)], 2)
