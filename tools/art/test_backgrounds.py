"""Tests of the background layers: python3 -m unittest discover -s tools/art"""

import tempfile
import unittest
from pathlib import Path

import backgrounds
import png


class BackgroundsTest(unittest.TestCase):
    def test_every_layer_has_its_size_and_the_far_one_hides_the_clear_colour(self):
        layers = backgrounds.build_all()
        self.assertEqual(len(layers), len(backgrounds.LOOKS) * len(backgrounds.SIZES))
        for look in backgrounds.LOOKS:
            for kind, height in backgrounds.SIZES.items():
                with self.subTest(look=look, kind=kind):
                    rows = layers[f"{look}_{kind}"]
                    self.assertEqual((len(rows[0]), len(rows)), (backgrounds.W, height))
                    alphas = {pixel[3] for row in rows for pixel in row}
                    if kind == "Far":
                        self.assertEqual(alphas, {255})
                    else:  # the sky shows through the nearer layers
                        self.assertIn(0, alphas)

    def test_a_layer_is_the_same_every_time(self):
        self.assertEqual(backgrounds.build("Ice", "Near"), backgrounds.build("Ice", "Near"))
        self.assertNotEqual(backgrounds.build("Ice", "Near"), backgrounds.build("Meadow", "Near"))

    def test_command_line_writes_every_layer(self):
        with tempfile.TemporaryDirectory() as out:
            self.assertEqual(backgrounds.main(["--out", out]), 0)
            written = sorted(path.stem for path in Path(out).glob("*.png"))
            expected = [f"{look}_{kind}" for look in backgrounds.LOOKS for kind in backgrounds.SIZES]
            self.assertEqual(written, sorted(expected))
            self.assertEqual(png.read(Path(out) / "Bamboo_Close.png"), backgrounds.build("Bamboo", "Close"))


if __name__ == "__main__":
    unittest.main()
