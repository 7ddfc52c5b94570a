"""Tests of the baker, through the declarations that content modules use."""

import io
import plistlib
import subprocess
import tempfile
import unittest
import wave
from pathlib import Path
from xml.etree import ElementTree

import numpy as np
from PIL import Image

import kit
from baker import (Clip, ContentError, Part, animation, audio, catalogue, data_file, database, flip_book, painted,
                   particles, picture, sql_insert, synth, texts)
from baker.oven import Oven, source_stamp
from baker.score import Score


class BakerTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)
        self.oven = Oven(self.folder / "build", jobs=2)
        catalogue.begin("it's secret")

    def bake(self, oven=None):
        """Bakes what has been declared, and starts afresh as the next run would."""
        recipes = catalogue.current().close()
        catalogue.begin("it's secret")
        return (oven or self.oven).bake(recipes, "stamp")

    def baked(self, name):
        return (self.oven.resources / name).read_bytes()

    def image(self, name):
        return Image.open(io.BytesIO(self.baked(name)))


class OvenTest(BakerTest):
    def test_bakes_only_what_changed_and_removes_what_is_gone(self):
        for name in ("same.txt", "edited.txt", "deleted.txt", "seeds/dropped.txt"):
            data_file(name, "old")
        self.bake()
        self.assertTrue(self.oven.is_fresh("stamp"))
        self.assertFalse(self.oven.is_fresh("other sources"))
        (self.oven.resources / "deleted.txt").unlink()
        self.assertFalse(self.oven.is_fresh("stamp"))

        for name, contents in (("same.txt", "old"), ("edited.txt", "new"), ("deleted.txt", "old")):
            data_file(name, contents)
        self.assertIn("2 of 3 files baked, 1 removed", self.bake())
        self.assertEqual((self.baked("edited.txt"), self.baked("deleted.txt")), (b"new", b"old"))
        self.assertFalse((self.oven.resources / "seeds/dropped.txt").exists())

    def test_a_failure_names_its_file_and_is_tried_again(self):
        for _ in range(2):
            picture("broken.png", 4, 4, "<g>")
            with self.assertRaisesRegex(ContentError, "broken.png"):
                self.bake()
            self.assertFalse(self.oven.is_fresh("stamp"))

    def test_a_second_tree_takes_files_from_the_shared_cache(self):
        cache = self.folder / "cache"
        catalogue.current().add("a.txt", ["inputs"], lambda: b"made once")
        self.bake(Oven(self.folder / "first", cache))
        catalogue.current().add("a.txt", ["inputs"], lambda: b"made twice")
        self.bake(Oven(self.folder / "build", cache))
        self.assertEqual(self.baked("a.txt"), b"made once")

    def test_the_stamp_follows_sources_and_passphrase(self):
        source = self.folder / "rows.table"
        source.write_text("1")
        stamps = {source_stamp(self.folder, "a"), source_stamp(self.folder, "b")}
        source.write_text("12")
        self.assertEqual(len(stamps | {source_stamp(self.folder, "a")}), 3)

    def test_mistakes_are_refused(self):
        cases = [
            ("defined by both", lambda: [data_file("a.txt", "1"), data_file("a.txt", "1")]),
            ("defined by both", lambda: [texts(A=("a", "b", "c")), texts(A=("a", "b", "c"))]),
            ("plain file name", lambda: data_file("../a.txt", "")),
            ("% places", lambda: texts(A=("%s has %d", "%d %s", "%s %d"))),
            ("needs English", lambda: texts(A="abc")),
            ("not a particle setting", lambda: particles("a.plist", "a.png", sped=1)),
            ("nothing defines", lambda: animation("a.scml", flip_book(["absent.png"]))),
        ]
        for message, declare in cases:
            with self.subTest(message), self.assertRaisesRegex(ContentError, message):
                catalogue.begin()
                declare()
                catalogue.current().close()


class PictureTest(BakerTest):
    def test_pixels_keep_their_colour_and_exact_ones_are_solid_or_clear(self):
        picture("half.png", 4, 4, kit.rect(0, 0, 4, 2, "#ff0000", opacity=0.5))
        picture("disc.png", 32, 32, kit.blur(2, kit.circle(16, 16, 11, "gold")), exact=True)
        painted("flat.jpg", lambda: Image.new("RGB", (8, 6), "white"))
        self.bake()
        self.assertEqual([self.image("half.png").getpixel((1, y)) for y in (0, 3)], [(255, 0, 0, 128), (0, 0, 0, 0)])
        self.assertEqual(set(self.image("disc.png").getchannel("A").getdata()), {0, 255})
        self.assertEqual((self.image("flat.jpg").format, self.image("flat.jpg").size), ("JPEG", (8, 6)))

    def test_words_make_a_picture_per_language_and_fit_their_width(self):
        picture("sign.png", 200, 60, kit.title(("Shop & forge here", "商城和铁匠铺", "Cửa hàng rèn"), 100, 30, 40, width=120))
        self.bake()
        names = [f"sign-{language}.png" for language in catalogue.LANGUAGES]
        self.assertEqual(len({self.baked(name) for name in names}), 3)
        for name in names:
            left, _, right, _ = self.image(name).getbbox()
            self.assertTrue(38 <= left < 50 and 150 < right <= 162, (name, left, right))

    def test_emoji_are_drawn_in_colour(self):
        picture("apple.png", 64, 64, kit.emoji("🍎", 32, 32, 64))
        self.bake()
        red, green, _, alpha = self.image("apple.png").getpixel((32, 40))
        self.assertTrue(alpha == 255 and red > 2 * green)


class DataTest(BakerTest):
    def test_texts_survive_xml(self):
        words = ('"%s" <wins> &\n100%%', "%s获胜", "%s thắng")
        texts(WIN=words)
        self.bake()
        for language, expected in zip(catalogue.LANGUAGES, words):
            root = ElementTree.fromstring(self.baked(f"language-{language}.xml"))
            self.assertEqual((root.tag, root[0].attrib), ("language", {"name": "WIN", "value": expected}))

    def test_particle_pairs_and_colours_become_keys(self):
        particles("a.plist", picture("dot.png", 2, 2), life=(2, 0.5), endColor="#ff000000")
        self.bake()
        self.assertEqual(plistlib.loads(self.baked("a.plist")),
                         {"texture": "dot.png", "additive": False, "life": 2, "lifeVariance": 0.5, "endRed": 1,
                          "endGreen": 0, "endBlue": 0, "endAlpha": 0})

    def test_a_database_opens_only_with_its_passphrase(self):
        database("a.db", "CREATE TABLE item (name TEXT);" + sql_insert("item", [{"name": "Rook's 炮"}]))
        self.bake()
        for key, expected in (("it''s secret", "Rook's 炮"), ("wrong", "")):
            result = subprocess.run(["sqlcipher", self.oven.resources / "a.db"], capture_output=True, check=False,
                                    input=f"PRAGMA key = '{key}';\nSELECT name FROM item;".encode())
            self.assertEqual(result.stdout.decode().removeprefix("ok").strip(), expected)

    def test_animations_keep_to_what_the_player_can_do(self):
        first, second = picture("a.png", 2, 2), picture("b.png", 2, 2)
        animation("a.scml", Clip("spin", 1, [Part(first, angle={0: 0, 1: -720}), Part(first)]),
                  flip_book([first, second], fps=10, loop=False))
        self.bake()
        spin, once = ElementTree.fromstring(self.baked("a.scml")).iter("animation")
        turning, still = spin.findall("timeline")
        self.assertEqual({key.get("spin") for key in turning}, {"-1"})
        self.assertNotEqual(turning[0][0].get("file"), still[0][0].get("file"))
        self.assertEqual([(key.get("time"), key[0].get("file")) for key in once.find("timeline")],
                         [("0", "0"), ("100", "2"), ("200", "2")])


class AudioTest(BakerTest):
    def samples(self, name):
        with wave.open(io.BytesIO(self.baked(name))) as file:
            return np.frombuffer(file.readframes(file.getnframes()), "<i2").reshape(-1, file.getnchannels()) / 32768

    def test_effects_come_out_equally_loud(self):
        audio.effect("faint.wav")(lambda: 0.01 * synth.tone(0.5, 440))
        audio.effect("harsh.wav")(lambda: 9 * synth.tone(0.5, 440))
        self.bake()
        self.assertAlmostEqual(self.samples("faint.wav").std(), self.samples("harsh.wav").std(), places=3)

    def test_a_track_has_its_pitch_its_exact_length_and_its_tail_at_the_start(self):
        score = Score(tempo=120, bars=1)
        score.melody(73, ". A4 - -")
        audio.music("loop.wav")(lambda: score)
        self.bake()
        left = self.samples("loop.wav")[:, 0]
        self.assertEqual(len(left), 2 * synth.RATE)
        self.assertAlmostEqual(np.abs(np.fft.rfft(left)).argmax() / 2, 440, delta=5)
        self.assertGreater(left[:2000].std(), 0.002)
