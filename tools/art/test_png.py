"""Tests of the PNG writer and reader: python3 -m unittest discover -s tools/art"""

import struct
import tempfile
import unittest
import zlib
from pathlib import Path

import png

SKY, GRASS, GHOST, NONE = (90, 140, 230, 255), (60, 176, 67, 255), (250, 250, 255, 7), (0, 0, 0, 0)


def filters(data):
    """The filter type in front of each line of a PNG the writer made."""
    width, height = struct.unpack(">II", data[16:24])
    length = struct.unpack(">I", data[33:37])[0]  # the IDAT straight after IHDR
    raw = zlib.decompress(data[41:41 + length])
    return [raw[y * (4 * width + 1)] for y in range(height)]


class PngTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.path = Path(self.dir.name) / "picture.png"

    def tearDown(self):
        self.dir.cleanup()

    def round_trip(self, rows):
        png.write(self.path, rows)
        return png.read(self.path)

    def test_colours_come_back_exactly(self):
        cases = {
            "one pixel": [[GHOST]],
            "a row": [[SKY, GRASS, GHOST, NONE, (255, 0, 1, 128)]],
            "repeated rows": [[SKY, GRASS]] * 5,
            "rows that differ": [[SKY, NONE, GRASS], [GRASS, GHOST, SKY], [NONE, NONE, (1, 2, 3, 4)]],
        }
        for name, rows in cases.items():
            with self.subTest(name):
                self.assertEqual(self.round_trip(rows), rows)

    def test_each_line_takes_the_cheaper_filter(self):
        # Up wins on a line like the one above; a dark line after a light one is cheaper as it is.
        dark = [(1, 2, 1, 3)] * 4
        light = [(100, 90, 110, 120)] * 4
        self.assertEqual(filters(png.encode([dark, light, light, dark])), [0, 2, 2, 0])

    def test_pictures_without_rows_or_with_ragged_rows_are_refused(self):
        for rows in ([], [[]], [[SKY, SKY], [SKY]]):
            with self.subTest(rows=rows), self.assertRaises(ValueError):
                png.encode(rows)

    def test_reader_refuses_what_the_writer_never_makes(self):
        data = png.encode([[SKY, GRASS], [GRASS, SKY]])
        header = png.chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
        sub_filtered = png.chunk(b"IDAT", zlib.compress(b"\x01" + bytes(4)))
        cases = {
            "not a PNG": (b"GIF89a" + data[6:], "not a PNG"),
            "RGB": (data[:8] + header + data[33:], "not an 8-bit RGBA"),
            "filter Sub": (data[:33] + sub_filtered + png.chunk(b"IEND", b""), "filter 1"),
        }
        for name, (bad, message) in cases.items():
            with self.subTest(name):
                self.path.write_bytes(bad)
                with self.assertRaisesRegex(ValueError, message):
                    png.read(self.path)


if __name__ == "__main__":
    unittest.main()
