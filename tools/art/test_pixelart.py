"""Tests of the pixel-art tool: python3 -m unittest discover -s tools/art"""

import struct
import tempfile
import unittest
import zlib
from pathlib import Path

import pixelart


def decode(data):
    """Width, height and rows of RGBA tuples of a PNG the tool wrote."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, size = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        assert crc == zlib.crc32(kind + body) & 0xFFFFFFFF
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
        if kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height = size
    raw = zlib.decompress(idat)
    stride = 1 + 4 * width
    rows = []
    for y in range(height):
        line = raw[y * stride + 1:(y + 1) * stride]
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
    return width, height, rows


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
        return decode(out.read_bytes())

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
            ("colors\n  r ff0000\nframe a = mirror b\n", "no earlier frame 'b'"),
            ("colors\n  r ff0000\nframe a\n  r\nframe b = spin a\n", "'spin' is not mirror or flip"),
            ("colors\n  r ff0000\nframe a\n  r\nframe a\n  r\n", "drawn twice"),
            ("  r ff0000\n", "bad.art:1: indented line outside"),
            ("colours\n", "bad.art:1: cannot read 'colours'"),
            ("colors\n  r ff0000\n", "no frame"),
            ("colors\n  r ff0000\nframe a\n", "a frame has no rows"),
            ("palette missing.pal\n", "cannot read palette"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                self.fails(text, message)

    def test_preview_scale_repeats_pixels(self):
        source = self.write("dot.art", "colors\n  r ff0000\n  . none\nframe a\n  r.\n")
        width, height, rows = decode(pixelart.build(source, self.root, scale=3).read_bytes())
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
