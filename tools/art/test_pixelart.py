"""Tests of the pixel-art tool: python3 -m unittest discover -s tools/art"""

import tempfile
import unittest
from pathlib import Path

import pixelart
import png


def decode(path):
    """Width, height and rows of RGBA tuples of a PNG the tool wrote."""
    rows = png.read(path)
    return len(rows[0]), len(rows), rows


RED, BLUE, NONE = (255, 0, 0, 255), (0, 0, 255, 255), (0, 0, 0, 0)


class ArtTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = Path(self.dir.name)

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        path = self.root / name
        path.write_text(text)
        return path

    def build(self, text):
        source = self.write("thing.art", text)
        out = pixelart.build(source, self.root / "out")
        return decode(out)

    def fails(self, text, message):
        source = self.write("bad.art", text)
        with self.assertRaises(pixelart.ArtError) as caught:
            pixelart.build(source, self.root / "out")
        self.assertIn(message, str(caught.exception))
        self.assertFalse((self.root / "out" / "bad.png").exists())

    def test_one_frame_is_a_plain_image(self):
        width, height, rows = self.build("colors\n  . none\n  r ff0000\n  b #0000FF\nframe only\n  r.\n  .b\n  rr\n")
        self.assertEqual((width, height), (2, 3))
        self.assertEqual(rows, [[RED, NONE], [NONE, BLUE], [RED, RED]])

    def test_alpha_and_comments(self):
        _, _, rows = self.build("# a ghost\ncolors\n  g 00ff0080  \n\nframe a\n  # its only pixel\n  g\n")
        self.assertEqual(rows, [[(0, 255, 0, 128)]])

    def test_frames_make_a_sheet_from_the_top_left(self):
        text = "colors\n  r ff0000\n  b 0000ff\n  . none\nframe a\n  r.\nframe b\n  .b\nframe c\n  bb\ncolumns 2\n"
        width, height, rows = self.build(text)
        self.assertEqual((width, height), (4, 2))
        self.assertEqual(rows[0], [RED, NONE, NONE, BLUE])
        self.assertEqual(rows[1], [BLUE, BLUE, NONE, NONE])

    def test_derived_frames(self):
        text = "colors\n  r ff0000\n  b 0000ff\nframe a\n  rb\n  bb\nframe m = mirror a\nframe f = flip a\nframe c = a\n"
        _, _, rows = self.build(text)
        self.assertEqual(rows[0], [RED, BLUE, BLUE, RED, BLUE, BLUE, RED, BLUE])
        self.assertEqual(rows[1], [BLUE, BLUE, BLUE, BLUE, RED, BLUE, BLUE, BLUE])

    def test_parts_drawn_over_frames(self):
        text = ("colors\n  r ff0000\n  b 0000ff\n  h ffffff80\n  . none\n"
                "frame base\n  rr\n  rr\n"
                "part dot\n  b.\n  ..\n"
                "part glow\n  .h\n  .b\n"
                "frame lit = base + dot\nframe both = base + dot + glow\nframe bare = base + glow\n")
        width, height, rows = self.build(text)
        self.assertEqual((width, height), (8, 2))  # four frames: the parts are not in the sheet
        self.assertEqual(rows[0], [RED, RED, BLUE, RED, BLUE, (255, 255, 255, 128), RED, (255, 255, 255, 128)])
        self.assertEqual(rows[1], [RED, RED, RED, RED, RED, BLUE, RED, BLUE])

    def test_shared_palette_file(self):
        self.write("game.pal", "# the game's colours\nr ff0000\n  b 0000ff\n")
        _, _, rows = self.build("palette game.pal\ncolors\n  b ff0000\nframe a\n  rb\n")
        self.assertEqual(rows, [[RED, RED]])  # a later entry wins

    def test_mistakes_are_reported_with_their_line(self):
        cases = [
            ("colors\n  r ff0000\nframe a\n  rx\n", "bad.art:4: 'x' not in the palette"),
            ("colors\n  r ff0000\nframe a\n  rr\n  r\n", "bad.art:5: row is 1 wide"),
            ("colors\n  r ff000\nframe a\n  r\n", "bad.art:2: colour 'ff000'"),
            ("colors\n  r gg0000\nframe a\n  r\n", "not hexadecimal"),
            ("colors\n  r ff0000\nframe a\n  r\nframe b\n  rr\n", "frames differ in size"),
            ("colors\n  r ff0000\nframe a = mirror b\n", "bad.art:3: no earlier frame or part 'b'"),
            ("colors\n  r ff0000\nframe a\n  r\nframe b = a + c\n", "bad.art:5: no earlier frame or part 'c'"),
            ("colors\n  r ff0000\nframe a\n  r\npart p\n  rr\nframe b = a + p\n", "bad.art:7: 'p' is 2x1, 'a' is 1x1"),
            ("colors\n  r ff0000\nframe a\n  r\nframe b = a + + a\n", "bad.art:5: expected 'OTHER + OTHER'"),
            ("colors\n  r ff0000\nframe a\n  r\nframe b = a a a\n", "bad.art:5: expected 'OTHER + OTHER'"),
            ("colors\n  r ff0000\nframe a\n  r\nframe b =\n", "bad.art:5: expected 'frame NAME ="),
            ("colors\n  r ff0000\nframe a\n  r\nframe b = spin a\n", "'spin' is not mirror or flip"),
            ("colors\n  r ff0000\nframe a\n  r\npart a\n  r\n", "bad.art:5: 'a' is drawn twice"),
            ("  r ff0000\n", "bad.art:1: indented line outside"),
            ("colours\n", "bad.art:1: cannot read 'colours'"),
            ("colors\n  r ff0000\n", "no frame"),
            ("colors\n  r ff0000\npart a\n  r\n", "no frame"),
            ("colors\n  r ff0000\nframe a\n  r\npart p\n", "'p' has no rows"),
            ("palette missing.pal\n", "cannot read palette"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                self.fails(text, message)

    def test_preview_scale_repeats_pixels(self):
        source = self.write("dot.art", "colors\n  r ff0000\n  . none\nframe a\n  r.\n")
        width, height, rows = decode(pixelart.build(source, self.root, scale=3))
        self.assertEqual((width, height), (6, 3))
        self.assertEqual(rows[2], [RED] * 3 + [NONE] * 3)

    def test_command_line_reports_and_fails(self):
        good = self.write("good.art", "colors\n  r ff0000\nframe a\n  r\n")
        bad = self.write("bad.art", "frame a\n  q\n")
        out = self.root / "pngs"
        self.assertEqual(pixelart.main([str(good), "--out", str(out)]), 0)
        self.assertTrue((out / "good.png").exists())
        self.assertEqual(pixelart.main([str(good), str(bad), "--check"]), 1)


if __name__ == "__main__":
    unittest.main()
