"""Reads the verses and the surah names the player carries from the quran-json package
(its dist/chapters folder); translations.py reads the translations."""

import json
import os
import re
from dataclasses import dataclass

# The player carries Al-Faatihah and the last 37 surahs, in this order.
CARRIED_SURAHS = [1] + list(range(78, 115))
VERSE_COUNT = 571
SURAH_COUNT = 114

# The package writes the open (successive) tanween with code points whose standard
# meaning is something else; the source font draws the standard open tanween.
OPEN_TANWEEN = str.maketrans({
    "\u0657": "\u08F0",  # open fathatan (stands before alef, or ends the word)
    "\u065E": "\u08F1",  # open dammatan
    "\u0656": "\u08F2",  # open kasratan
})

# A footnote number is glued to the end of the word it annotates, sometimes
# followed by its own closing parenthesis: "(Tidak!892)", "(nama)mu914) bagimu".
FOOTNOTE = re.compile(r"(?<=[^\s\d])(\d+)(\)?)")


@dataclass
class Verse:
    surah: int
    number: int
    arabic: str
    transliteration: str = ""   # English transliteration (Tanzil.net), e.g. "AAamma yatasaaloona"


@dataclass
class Surah:
    number: int
    name: str      # Latin transliteration, e.g. "Al-Fatihah"
    meaning: str   # Indonesian meaning of the name, e.g. "Pembukaan"


class SourceError(Exception):
    pass


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise SourceError(f"cannot read {path}: {e}") from e


def strip_footnotes(text):
    """Drops footnote numbers; a parenthesis that came with the number goes with it
    unless it closes a parenthesis opened before."""
    result = []
    depth = 0
    pos = 0
    for match in FOOTNOTE.finditer(text):
        before = text[pos:match.start()]
        depth += before.count("(") - before.count(")")
        result.append(before)
        if match.group(2) and depth > 0:
            result.append(")")
            depth -= 1
        pos = match.end()
    result.append(text[pos:])
    return re.sub(r" {2,}", " ", "".join(result)).strip()


def read_verses(dist):
    verses = []
    for surah in CARRIED_SURAHS:
        chapter = load_json(os.path.join(dist, "chapters", "id", f"{surah}.json"))
        expected = chapter.get("total_verses")
        items = chapter.get("verses", [])
        if len(items) != expected:
            raise SourceError(f"surah {surah}: {len(items)} verses, the index says {expected}")
        for number, item in enumerate(items, start=1):
            if item.get("id") != number:
                raise SourceError(f"surah {surah}: verse {number} is numbered {item.get('id')}")
            transliteration = " ".join(item.get("transliteration", "").split())
            if not transliteration:
                raise SourceError(f"surah {surah}: verse {number} has no transliteration")
            verses.append(Verse(surah, number, " ".join(item["text"].translate(OPEN_TANWEEN).split()),
                                transliteration))
    if len(verses) != VERSE_COUNT:
        raise SourceError(f"{len(verses)} verses read, {VERSE_COUNT} expected")
    return verses


# The player spells the first surah as its title and captions do; quran-json writes "Al-Fatihah".
OWN_SPELLING = {1: "Al-Faatihah"}


def read_surahs(dist):
    index = load_json(os.path.join(dist, "chapters", "id", "index.json"))
    surahs = [Surah(e["id"], OWN_SPELLING.get(e["id"], e["transliteration"]), e["translation"]) for e in index]
    if [s.number for s in surahs] != list(range(1, SURAH_COUNT + 1)):
        raise SourceError("the chapter index does not list surahs 1 to 114 in order")
    return surahs


@dataclass
class Origin:
    package: str       # "quran-json 3.1.2"
    licence: str       # as the package's licence file names it


def read_text_file(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError as e:
        raise SourceError(f"cannot read {path}: {e}") from e


def read_origin(dist):
    """Names the package and its licence as the package states them."""
    root = os.path.join(dist, "..")
    package = load_json(os.path.join(root, "package.json"))
    licence = read_text_file(os.path.join(root, "LICENSE.txt")).strip().splitlines()[0].strip()
    return Origin(f"{package['name']} {package['version']}", licence)
