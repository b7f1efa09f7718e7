"""The level map sources, the committed pixel maps drawn from them, and the catalogues.

Every source draws to exactly the committed PNG, every PNG has its source, every record of the
five level catalogues names a map that exists, and the committed catalogues are the ones the
maps give (the content plan is counted on the maps)."""
import pathlib
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "levels"))
sys.path.insert(0, str(ROOT / "tools" / "art"))
sys.path.insert(0, str(ROOT / "tools" / "catalogues"))
import make_maps  # noqa: E402
import png  # noqa: E402

SOURCES = ROOT / "tools" / "levels"
MAPS = ROOT / "assets" / "piskelLevelsPNG"
XMLS = ROOT / "assets" / "XMLs"
LEVEL_CATALOGUES = ["Profil.xml", "Profil_newFR.xml", "Profil_newDE.xml", "Profil_newES.xml", "Profil_newPT.xml"]


class MapSources(unittest.TestCase):
    def test_every_source_draws_to_its_committed_map(self):
        sources = sorted(SOURCES.glob("Level*.txt"))
        self.assertEqual(len(sources), 30)
        for source in sources:
            with self.subTest(source.name):
                drawn = [[make_maps.LEGEND[ch] for ch in row] for row in make_maps.read_grid(source)]
                self.assertEqual(png.read(MAPS / (source.stem + ".png")), drawn)

    def test_every_map_has_its_source(self):
        for picture in sorted(MAPS.glob("*.png")):
            with self.subTest(picture.name):
                self.assertTrue((SOURCES / (picture.stem + ".txt")).is_file())

    def test_a_character_not_in_the_legend_is_refused(self):
        with tempfile.TemporaryDirectory() as d:
            bad = pathlib.Path(d) / "Level99.txt"
            bad.write_text("; a comment\n..Q..\n#####\n")
            with self.assertRaises(SystemExit):
                make_maps.read_grid(bad)


class Catalogues(unittest.TestCase):
    def test_every_record_points_at_a_map_that_exists(self):
        for name in LEVEL_CATALOGUES:
            records = ET.parse(XMLS / name).getroot().find("Profils").findall("Profil")
            with self.subTest(name):
                self.assertEqual(len(records), 30)
                for n, record in enumerate(records):
                    piskel = record.findtext("Piskel")
                    self.assertEqual(piskel, "Level%02d" % n)
                    self.assertTrue((MAPS / (piskel + ".png")).is_file(), piskel)

    def test_the_committed_catalogues_follow_the_maps(self):
        import make_catalogues
        with tempfile.TemporaryDirectory() as d:
            make_catalogues.write_all(d)
            for name in sorted(p.name for p in pathlib.Path(d).iterdir()):
                with self.subTest(name):
                    self.assertEqual((pathlib.Path(d) / name).read_text(encoding="utf-8"),
                                     (XMLS / name).read_text(encoding="utf-8"))

    def test_the_plan_counts_the_map(self):
        import make_catalogues
        p = make_catalogues.plan(2)
        self.assertEqual((p["H"], p["A"], p["Z"], p["gold"], p["silver"], p["hook"]), (5, 2, 2, 3, 0, True))


if __name__ == "__main__":
    unittest.main()
