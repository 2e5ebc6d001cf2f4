#!/usr/bin/python3
"""Builds the Arabic font and the text entries of the default content.

Usage: build_text.py --source DIST --font AmiriQuran.ttf --latin-font Amiri-Regular.ttf
                     --font-licence COPYRIGHT --content OUT --bin BIN --cache CACHE"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of build products

import argparse
import os

from fontTools.ttLib import TTFont

import encoding
import entries
import quran_source
import translations
import velmoran_font
from shaping import Shaper, ShapingError

TAFSEER_LINE = "Tafsir untuk QS {surah}:{verse} tidak disertakan dalam paket ini."


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="dist folder of the quran-json package")
    parser.add_argument("--font", required=True, help="Amiri Quran (glyphs of the Arabic text)")
    parser.add_argument("--latin-font", required=True, help="Amiri Regular (Latin glyphs)")
    parser.add_argument("--font-licence", required=True, help="copyright file of the Amiri fonts")
    parser.add_argument("--content", required=True, help="folder of the archive's entries")
    parser.add_argument("--bin", required=True, help="program folder (the font licence goes there)")
    parser.add_argument("--cache", required=True, help="shaping cache file")
    parser.add_argument("--hb-shape", default="hb-shape")
    parser.add_argument("--translation-font", action="append", default=[],
                        help="a font for the translations, in order of preference; the first is the skin's")
    return parser.parse_args()


def fixed_glyphs(shaper, font):
    """Clusters of the verse-number mark parts and of the signs, by code point."""
    sources = encoding.MARK_SOURCES
    shaped = shaper.shape(list(sources.values()))
    glyphs = {code: shaped[src][0] for code, src in sources.items()}
    for sign, code in encoding.SIGN_CODES.items():
        on_base = sign not in encoding.SPACING_SIGNS
        text = "\u0640" + sign if on_base else sign   # a tatweel carries the mark
        glyphs[code] = velmoran_font.standalone_sign(font, shaper.shape([text])[text], on_base)
    return glyphs


def licence_text(copyright_path, font_copyright):
    """The OFL text of the Debian copyright file, unfolded, after the font's notices."""
    with open(copyright_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    # The last "License: OFL" line heads the licence paragraph; earlier ones only name it.
    start = len(lines) - lines[::-1].index("License: OFL")
    body = []
    for line in lines[start:]:
        if line and not line.startswith(" "):
            break
        body.append("" if line.strip() == "." else line[1:])
    return "\n".join([
        "Velmoran Quran is a Modified Version of the font Amiri Quran, made by the",
        "Lumaqi Player data build (shaped clusters re-encoded as private-use glyphs).",
        "It is distributed under the SIL Open Font License 1.1, as is the original.",
        "",
        f"Original font: Amiri Quran. {font_copyright}",
        "",
        *body,
    ]) + "\n"


def write_counts(path, verses, encoded):
    """Per verse: words the recitation timing counts, the verse-number mark included."""
    lines = ["index\tsurah\tverse\twords"]
    for index, (verse, enc) in enumerate(zip(verses, encoded)):
        lines.append(f"{index}\t{verse.surah}\t{verse.number}\t{enc.counted + 1}")
    entries.write_bytes(path, ("\n".join(lines) + "\n").encode("ascii"))


def build(args):
    verses = quran_source.read_verses(args.source)
    surahs = quran_source.read_surahs(args.source)
    origin = quran_source.read_origin(args.source)

    shaper = Shaper(args.font, args.cache, args.hb_shape)
    pieces = sorted({p for v in verses for p in encoding.verse_pieces(v.arabic)
                     if not encoding.is_sign(p)})
    shaped = shaper.shape(pieces)
    encoded, glyphs = encoding.encode_verses(verses, shaped)
    encoding.check_faatihah(encoded)
    source_font = TTFont(args.font)
    glyphs.update(fixed_glyphs(shaper, source_font))
    shaper.save_cache()

    content = args.content
    os.makedirs(content, exist_ok=True)
    velmoran_font.build_font(args.font, args.latin_font, glyphs, os.path.join(content, "Quran.frs"))
    entries.write_wide_list(os.path.join(content, "Quran.qtx"), [" ".join(e.words) for e in encoded])
    entries.write_wide_list(os.path.join(content, "Uthmani.qtx"),
                            [" ".join(encoding.unicode_words(v, e)) for v, e in zip(verses, encoded)])
    entries.write_wide_list(os.path.join(content, "Transliteration.qtx"), [v.transliteration for v in verses])
    entries.write_wide_list(os.path.join(content, "Tafseer.qtx"),
                            [TAFSEER_LINE.format(surah=v.surah, verse=v.number) for v in verses])
    extra = translations.write_translations(args.source, content, args.translation_font, origin,
                                            lambda line: print(f"build_text: {line}"))
    # The translations packed besides the default one depend on the fonts found, so the
    # packing step reads their names from this list.
    entries.write_bytes(os.path.join(content, "Translations.lst"), "".join(f"{e}\n" for e in extra).encode())
    translations.write_meanings_in_english(args.source, content)
    entries.write_ansi_list(os.path.join(content, "Surat.qtx"), [s.meaning for s in surahs])
    entries.write_ansi_list(os.path.join(content, "SuratTrans.qtx"), [s.name for s in surahs])
    write_counts(os.path.join(content, "words.tsv"), verses, encoded)
    entries.write_bytes(os.path.join(args.bin, "Velmoran-Quran-OFL.txt"),
                        licence_text(args.font_licence,
                                     source_font["name"].getDebugName(0)).encode("utf-8"))


def main():
    args = parse_arguments()
    try:
        build(args)
    except (quran_source.SourceError, ShapingError, encoding.EncodingError,
            velmoran_font.FontError, entries.EntryError, OSError, ValueError) as e:
        print(f"build_text: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
