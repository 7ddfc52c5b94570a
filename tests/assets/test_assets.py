"""Every picture, animation, particle effect, sound and text that the code or the content names is packaged, and every
text exists in English, Chinese and Vietnamese with the same format places.

The sources are read for the literals that name files or text keys. Names made at run time from a pattern, such as
"eqs%d.png" with an item's id, are expanded over what the tables give them; a pattern that is not in PATTERNS below
must at least match some packaged file.
"""

import os
import re
import sys
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
RESOURCES = Path(os.environ.get("QUORVANT_RESOURCES", ROOT / "build" / "Resources"))
LANGUAGES = ("en", "zh", "vi")
SOURCE_FOLDERS = ("Classes", "shell", "engine")

sys.path.insert(0, str(ROOT / "content"))
from tables.loader import parse  # noqa: E402

FILE_NAME = re.compile(r'"([^"\s%]*\.(?:png|jpg|scml|plist|mp3|ogg|wav|ttf|xml|db))"')
FORMAT_NAME = re.compile(r'"([^"\s]*%[ds][^"\s]*\.(?:png|jpg|scml|plist|mp3|ogg|wav))"')
JOINED_NAME = re.compile(r'"([^"\s]+)"\s*\+\s*[^;"]+?\+\s*"([^"\s]*\.(?:png|jpg|scml|plist|mp3|ogg|wav))"')
TEXT_KEY = re.compile(r'"([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)"')
FORMAT_KEY = re.compile(r'"([A-Z][A-Z0-9_]{2,}%d[A-Z0-9_]*)"')
LANGUAGE_STEM = re.compile(r'(getSpriteByLanguageType|getFullPathByLanguageType|getButtonByLanguageType)\(\s*"([^"]+)"')
FORMAT_PLACE = re.compile(r"%[-+ #0]*\d*(?:\.\d+)?[a-zA-Z%]")

# Literals that look like a packaged file or a text key but are neither.
NOT_PACKAGED = {
    "updateFile.xml",  # written by the update run, in the writable folder
    "vrel.db",  # the writable copy of the packaged database
}
# Update results and environment variables.
NOT_TEXT_KEYS = {"CONNECT_UPDATE_ERROR", "CTREAT_FOLDER_ERROR", "UPDATE_TIMEOUT_ERROR", "XDG_DATA_HOME",
                 "SDL_VIDEODRIVER", "LP_NUM_THREADS"}
# Misses that are known and whose pictures are still to be drawn by the area that owns them.
KNOWN_MISSES = set()


def table(name):
    return parse((ROOT / "content" / "tables" / f"{name}.table").read_text(encoding="utf-8"), name)


def sources():
    for folder in SOURCE_FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                yield path, path.read_text(encoding="utf-8")


def packaged():
    return {path.relative_to(RESOURCES).as_posix() for path in RESOURCES.rglob("*") if path.is_file()}


def language_texts():
    texts = {}
    for language in LANGUAGES:
        root = ElementTree.parse(RESOURCES / f"language-{language}.xml").getroot()
        texts[language] = {element.get("name"): element.get("value") or "" for element in root}
    return texts


def pve_points():
    root = ElementTree.parse(RESOURCES / "pve_points.xml").getroot()
    return [(int(chapter.get("id")), point) for chapter in root for point in chapter]


def expansions():
    """The known patterns of names made at run time, each with every value that the game gives it."""
    items = table("item")
    maps = [row["map_id"] for row in table("item_map")]
    # Worn pieces are drawn on the figure; weapons and gear that is not worn have none.
    worn = [row["tid"] for row in items if row["t_type"] in (2, 3, 4, 5)]
    vip_levels = range(1, 6)
    ranks = range(1, 1 + sum(1 for name in packaged() if re.fullmatch(r"militaryrank_green_b\d+\.png", name)))
    points = pve_points()
    return {
        "eqs%d.png": [(row["tid"],) for row in items],
        "eqb%d.png": [(tid,) for tid in worn],
        "room_map%d.png": [(map_id,) for map_id in maps],
        "bg%djj.png": [(map_id,) for map_id in maps if map_id > 0],
        "room_skill%d.png": [(skill,) for skill in range(5)],
        "av%d.png": [(row["type_id"],) for row in table("achieve_type")],
        "chat_face_%d.png": [(face,) for face in range(1, 21)],
        "upgrade_splash_%d.png": [(frame,) for frame in range(1, 6)],
        "grade_num_%s.png": [(str(digit),) for digit in range(10)],
        "empty%d.png": [(slot,) for slot in (1, 2, 3, 4, 5, 6, 18, 19)],
        "vip%d.png": [(level,) for level in vip_levels],
        "vip_info_v%d.png": [(level,) for level in vip_levels],
        "user_info_vip%d.png": [(level,) for level in vip_levels],
        "user_info_g_vip%d.png": [(level,) for level in vip_levels],
        "militaryrank_%s_b%d.png": [(colour, rank) for colour in ("green", "blue", "red") for rank in ranks],
        "militaryrank_green_b%d.png": [(rank,) for rank in ranks],
        "militaryrank_blue_b%d.png": [(rank,) for rank in ranks],
        "militaryrank_red_b%d.png": [(rank,) for rank in ranks],
        "militaryrank_green_s%d.png": [(rank,) for rank in ranks],
        "militaryrank_blue_s%d.png": [(rank,) for rank in ranks],
        "militaryrank_red_s%d.png": [(rank,) for rank in ranks],
        "pve_p_%d_%d_%d.png": [(chapter, int(point.get("id")), look) for chapter, point in points for look in (1, 2)],
        "pve_p_%d_%d_1.png": [(chapter, int(point.get("id"))) for chapter, point in points],
        "pve_pathPic_%d_%d.png": [(chapter, int(point.get("pathPic"))) for chapter, point in points
                                  if int(point.get("pathPic")) > 0],
    }


KEY_EXPANSIONS = {
    "ROOM_SKILL%d": range(1, 6),
    "ROOM_WEAPON%d": range(1, 4),
    "EQ_TYPE%d": (1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 19),
    "EQ_QUALITY%d": range(1, 5),
    # Only players above VIP 3 are announced.
    "SYS_ANNO_USER_VIP_%d": range(4, 6),
}


def glob_of(pattern):
    return re.compile(re.escape(pattern).replace("%d", r"-?\d+").replace("%s", ".+"))


class PackagedContent(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        if not (RESOURCES / "language-en.xml").exists():
            raise unittest.SkipTest(f"nothing is baked in {RESOURCES}")
        cls.files = packaged()
        cls.texts = language_texts()
        cls.code = list(sources())

    def missing(self, names):
        return sorted({name for name in names if name not in self.files and name not in KNOWN_MISSES})

    def found(self, regex, whole=False):
        """Each literal with the file it is in. A literal that only ends a name joined at run time is left out."""
        return {(match.group(0) if whole else match.group(1), path.relative_to(ROOT).as_posix())
                for path, text in self.code for match in regex.finditer(text)
                if not text[:match.start()].rstrip().endswith("+")}

    def test_every_file_the_code_names_is_packaged(self):
        named = {name: where for name, where in self.found(FILE_NAME)
                 if name not in NOT_PACKAGED and not name.startswith(("_", ".", "-")) and "/" not in name}
        self.assertEqual([f"{name} ({named[name]})" for name in self.missing(named)], [])

    def test_every_picture_asked_for_by_language_exists_in_each(self):
        misses = []
        for call, where in self.found(LANGUAGE_STEM, whole=True):
            function, stem = LANGUAGE_STEM.match(call).groups()
            stems = [stem + "_1", stem + "_2"] if function == "getButtonByLanguageType" else [stem]
            for one in stems:
                for language in LANGUAGES:
                    if not any(f"{one}{suffix}{ending}" in self.files
                               for suffix in (f"-{language}", "-en", "") for ending in (".png", ".jpg")):
                        misses.append(f"{one} in {language} ({where})")
        self.assertEqual(misses, [])

    def test_names_made_at_run_time_exist_over_their_ranges(self):
        known = expansions()
        misses, unknown = [], []
        for pattern, where in sorted(self.found(FORMAT_NAME)):
            if pattern in known:
                misses += [f"{name} ({where})" for name in self.missing(pattern % values for values in known[pattern])]
            elif not any(glob_of(pattern).fullmatch(name) for name in self.files):
                unknown.append(f"{pattern} ({where})")
        joins = sorted((m.group(1), m.group(2), path.relative_to(ROOT).as_posix())
                       for path, text in self.code for m in JOINED_NAME.finditer(text)
                       if not text[:m.start()].rstrip().endswith("+"))
        for prefix, suffix, where in joins:
            joined = re.compile(re.escape(prefix) + ".+" + re.escape(suffix))
            if not any(joined.fullmatch(name) for name in self.files):
                unknown.append(f"{prefix}...{suffix} ({where})")
        self.assertEqual(misses, [])
        self.assertEqual(unknown, [], "patterns that match no packaged file at all")

    def test_animations_and_particles_name_packaged_pictures(self):
        misses = []
        for name in sorted(self.files):
            if name.endswith(".scml"):
                root = ElementTree.parse(RESOURCES / name).getroot()
                pictures = [file.get("name") for file in root.iter("file")]
            elif name.endswith(".plist"):
                text = (RESOURCES / name).read_text(encoding="utf-8")
                pictures = re.findall(r"<key>textureFileName</key>\s*<string>([^<]+)</string>", text)
            else:
                continue
            misses += [f"{picture} ({name})" for picture in pictures if picture and picture not in self.files]
        self.assertEqual(misses, [])

    def test_every_text_key_exists_in_all_three_languages(self):
        keys = {key: where for key, where in self.found(TEXT_KEY) if key not in NOT_TEXT_KEYS}
        for pattern, where in self.found(FORMAT_KEY):
            values = KEY_EXPANSIONS.get(pattern)
            if values is None:
                # Another numbered key must at least match some text.
                if not any(glob_of(pattern).fullmatch(key) for key in self.texts["en"]):
                    keys[pattern] = where
                continue
            keys.update({pattern % value: where for value in values})
        for anno in ElementTree.parse(RESOURCES / "sys_anno_res.xml").getroot():
            keys[anno.get("key")] = "sys_anno_res.xml"
        misses = [f"{key} in {language} ({where})" for key, where in sorted(keys.items())
                  for language in LANGUAGES if key not in self.texts[language]]
        self.assertEqual(misses, [])
        self.assertEqual({language: set(self.texts["en"]) ^ set(texts) for language, texts in self.texts.items()},
                         {language: set() for language in LANGUAGES})

    def test_every_text_has_the_same_format_places_in_each_language(self):
        differing = []
        for key, english in sorted(self.texts["en"].items()):
            places = [FORMAT_PLACE.findall(self.texts[language].get(key, "")) for language in LANGUAGES]
            if any(other != places[0] for other in places[1:]):
                differing.append(f"{key}: {dict(zip(LANGUAGES, places))}")
        self.assertEqual(differing, [])

    def test_texts_filled_in_the_code_get_as_many_values_as_they_have_places(self):
        wrong = []
        call = re.compile(r'(?:langText\(\s*"([A-Z0-9_]+)"\s*,|formatText\(\s*langText\(\s*"([A-Z0-9_]+)"\s*\)\s*,)')
        for path, text in self.code:
            for match in call.finditer(text):
                key = match.group(1) or match.group(2)
                given = count_arguments(text, match.end())
                places = [place for place in FORMAT_PLACE.findall(self.texts["en"].get(key, "")) if place != "%%"]
                if given is not None and given != len(places):
                    wrong.append(f"{key} gets {given} for {len(places)} ({path.relative_to(ROOT)})")
        self.assertEqual(wrong, [])


def count_arguments(text, start):
    """The arguments left in a call whose first ones end at `start`; None where the call cannot be read."""
    depth, count, quoted = 0, 1, None
    for index in range(start, min(len(text), start + 2000)):
        c = text[index]
        if quoted:
            if c == "\\":
                continue
            if c == quoted and text[index - 1] != "\\":
                quoted = None
        elif c in "\"'":
            quoted = c
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return count
            depth -= 1
        elif c == "," and depth == 0:
            count += 1
    return None


if __name__ == "__main__":
    unittest.main()
