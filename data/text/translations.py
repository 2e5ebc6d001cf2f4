"""The translations of the quran-json package the player carries besides the default
Indonesian one: each in its own pair of entries, Translation-<code>.qtx (one line per
carried verse) and Description-<code>.qtx (titles, source line, font and direction),
when one of the program's fonts has every letter of it."""

import os
import re
import unicodedata
from dataclasses import dataclass

from fontTools.ttLib import TTFont

import entries
import quran_source

# The package's translations: their code, the language's name in the player's two
# interface languages (Indonesian first), and who made them. The Indonesian one is the
# default entry; the package's README names its provider in English and wrongly
# ("Indonesian Islamic Affairs Ministry"), so it is named here in both languages.
@dataclass
class Language:
    code: str
    name_id: str
    name_en: str


LANGUAGES = [
    Language("id", "Indonesia", "Indonesian"),
    Language("en", "Inggris", "English"),
    Language("bn", "Bengali", "Bengali"),
    Language("es", "Spanyol", "Spanish"),
    Language("fr", "Prancis", "French"),
    Language("ru", "Rusia", "Russian"),
    Language("sv", "Swedia", "Swedish"),
    Language("tr", "Turki", "Turkish"),
    Language("ur", "Urdu", "Urdu"),
    Language("zh", "Tionghoa", "Chinese"),
]
DEFAULT_CODE = "id"
INDONESIAN_PROVIDER = ("Kementerian Agama Republik Indonesia", "Ministry of Religious Affairs, Indonesia")

AUTHOR_LINE = re.compile(
    r"The (?P<language>\w+) translation is authored by (?P<translator>.+?), "
    r"and it's sourced from \[(?P<provider>[^\]]+)\]")
# The Bengali text carries a few letters as broken character references
# ("\uA9A32468;" for "&#2468;", the letter TA); they are put back.
BROKEN_REFERENCE = re.compile("\uA9A3(\\d+);")


@dataclass
class Translation:
    code: str
    lines: list        # one per carried verse
    font: str          # family of the first program font with all its letters; "" for the skin's
    right_to_left: bool


class LeftOut(Exception):
    """A translation the program cannot show; the message says why."""


def read_lines(dist, code):
    lines = []
    for surah in quran_source.CARRIED_SURAHS:
        chapter = quran_source.load_json(os.path.join(dist, "chapters", code, f"{surah}.json"))
        for item in chapter.get("verses", []):
            text = BROKEN_REFERENCE.sub(lambda m: chr(int(m[1])), item["translation"])
            # Only the Indonesian text carries footnote numbers.
            if code == DEFAULT_CODE:
                text = quran_source.strip_footnotes(text)
            lines.append(" ".join(text.split()))
    if len(lines) != quran_source.VERSE_COUNT:
        raise quran_source.SourceError(f"the {code} translation has {len(lines)} verses, "
                                       f"{quran_source.VERSE_COUNT} expected")
    return lines


def letters(lines):
    """The characters a font must draw: everything but blanks and format controls."""
    return {ch for line in lines for ch in line
            if not ch.isspace() and unicodedata.category(ch) != "Cf"}


def is_right_to_left(lines):
    strong = [unicodedata.bidirectional(ch) for line in lines for ch in line]
    rtl = sum(1 for b in strong if b in ("R", "AL"))
    ltr = sum(1 for b in strong if b == "L")
    return rtl > ltr


class FontSet:
    """The program's fonts in order of preference; the first one is the skin's own."""

    def __init__(self, paths):
        self.fonts = []
        for path in paths:
            font = TTFont(path, fontNumber=0, lazy=True)
            family = font["name"].getDebugName(16) or font["name"].getDebugName(1)
            self.fonts.append((family, set(font.getBestCmap())))

    def family_for(self, needed):
        """The first family with every needed letter ("" for the skin's font), or None."""
        for number, (family, cmap) in enumerate(self.fonts):
            if all(ord(ch) in cmap for ch in needed):
                return "" if number == 0 else family
        return None


def read_translation(dist, language, fonts):
    lines = read_lines(dist, language.code)
    needed = letters(lines)
    family = fonts.family_for(needed)
    if family is None:
        sample = "".join(sorted(needed))[:8]
        raise LeftOut(f"{language.code} ({language.name_en}) left out: none of the program's fonts "
                      f"has its letters ({sample}...)")
    return Translation(language.code, lines, family, is_right_to_left(lines))


def read_authors(readme_text):
    """Translator and provider of each translation, by the language's English name."""
    return {m["language"]: (m["translator"].strip(), m["provider"].strip())
            for m in AUTHOR_LINE.finditer(readme_text)}


def description_pairs(language, translation, authors, origin):
    if language.code == DEFAULT_CODE:
        author_id, author_en = INDONESIAN_PROVIDER
        provider = "The Noble Qur'an Encyclopedia"
    else:
        translator, provider = authors[language.name_en]
        author_id = author_en = translator
    pairs = [
        # Description titles a column in one row of about 300 pixels and Author is the source
        # line above it; ".en" keys are the English interface's.
        ("Description", f"Terjemahan Al-Qur'an bahasa {language.name_id}"),
        ("Author", author_id),
        ("Description.en", f"The Qur'an in {language.name_en}"),
        ("Author.en", author_en),
        ("Source", f"{language.name_en} translation by {author_en}, from {provider}, through the package "
                   f"{origin.package} ({origin.licence})."),
    ]
    if translation.font:
        pairs.append(("Font", translation.font))
    if translation.right_to_left:
        # Arabic letters read at the size of Latin text look a third smaller.
        pairs += [("Direction", "RightToLeft"), ("FontPercent", "130")]
    return pairs


def entry_names(code):
    """The translation's list and description entries; the default one keeps the plain names."""
    if code == DEFAULT_CODE:
        return "Translation.qtx", "Description.qtx"
    return f"Translation-{code}.qtx", f"Description-{code}.qtx"


def write_translations(dist, content, font_paths, origin, report):
    """Writes every translation the fonts can draw; returns the names of the entries
    written besides the default pair. `report` gets one line per translation left out."""
    fonts = FontSet(font_paths)
    authors = read_authors(quran_source.read_text_file(os.path.join(dist, "..", "README.md")))
    extra = []
    for language in LANGUAGES:
        try:
            translation = read_translation(dist, language, fonts)
        except LeftOut as e:
            if language.code == DEFAULT_CODE:
                raise quran_source.SourceError(str(e)) from e
            report(str(e))
            continue
        if language.code != DEFAULT_CODE and language.name_en not in authors:
            raise quran_source.SourceError(f"the package's README.md no longer names the origin of the "
                                           f"{language.name_en} translation")
        lines_entry, description_entry = entry_names(language.code)
        entries.write_wide_list(os.path.join(content, lines_entry), translation.lines)
        entries.write_name_values(os.path.join(content, description_entry),
                                  description_pairs(language, translation, authors, origin))
        if language.code != DEFAULT_CODE:
            extra += [lines_entry, description_entry]
    return extra


def write_meanings_in_english(dist, content):
    """Surat-en.qtx: the meanings of the surah names for the English interface."""
    index = quran_source.load_json(os.path.join(dist, "chapters", "en", "index.json"))
    meanings = [e["translation"] for e in index]
    if len(meanings) != quran_source.SURAH_COUNT:
        raise quran_source.SourceError(f"the English chapter index lists {len(meanings)} surahs")
    entries.write_ansi_list(os.path.join(content, "Surat-en.qtx"), meanings)
