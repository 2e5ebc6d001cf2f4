#!/usr/bin/python3
"""Checks that the player's private-use text, drawn the player's way (each word's code
units reversed, left to right, no shaping) in the built font, looks like HarfBuzz's own
rendering of the source text in the source font.

For a sample of verses spread over the surahs, every word is rendered both ways with
FreeType through Pillow (the source word shaped by HarfBuzz through libraqm, the
private-use word reversed and laid out without shaping, as the player draws it) and the
ink compared: every inked pixel of one must lie within TOLERANCE pixels of ink in the
other. Sign words are left out (the source draws them on their word)."""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of build products

import argparse
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

TOLERANCE = 2          # pixels: glyph advances are rounded one by one on both sides
FONT_SIZE = 48         # pixels per em; large enough that a misplaced mark shows
MAX_STRAY = 0.002      # share of a word's ink allowed outside the tolerance (anti-aliasing)


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scripts", required=True, help="folder of the data build's scripts")
    parser.add_argument("--source", required=True, help="dist folder of the quran-json package")
    parser.add_argument("--source-font", required=True)
    parser.add_argument("--content", required=True, help="folder with Quran.qtx and Quran.frs")
    parser.add_argument("--samples", type=int, default=20)
    parser.add_argument("--keep", help="folder to keep the rendered pictures in")
    return parser.parse_args()


def read_wide_list(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\xff\xfe"):
        raise ValueError(f"{path} does not start with the UTF-16 LE mark")
    return data[2:].decode("utf-16-le").split("\r\n")


def load_fonts(source_font, player_font):
    return (ImageFont.truetype(source_font, FONT_SIZE, layout_engine=ImageFont.Layout.RAQM),
            ImageFont.truetype(player_font, FONT_SIZE, layout_engine=ImageFont.Layout.BASIC))


def render(font, text, options, width, path):
    """The text's ink as a mask (255 = ink), drawn from a fixed left baseline point."""
    image = Image.new("L", (width, 4 * FONT_SIZE), 255)
    ImageDraw.Draw(image).text((2 * FONT_SIZE, 3 * FONT_SIZE), text, font=font, fill=0,
                               anchor="ls", **options)
    if path:
        image.save(path)
    return image.point(lambda v: 255 if v < 128 else 0)


def ink(mask):
    return mask.histogram()[255]


def stray_pixels(mask, other):
    """Inked pixels of mask farther than TOLERANCE from any ink of other."""
    grown = other.filter(ImageFilter.MaxFilter(2 * TOLERANCE + 1))
    return ink(ImageChops.subtract(mask, grown))


def sample_indices(count, total):
    if count <= 1:
        return [0]
    return sorted({round(i * (total - 1) / (count - 1)) for i in range(count)})


def compare_word(fonts, source_word, private_word, path):
    """Stray pixels of the word drawn both ways, and the ink they are measured against."""
    source_font, player_font = fonts
    # The player reverses the word's code units and draws them left to right.
    drawn = private_word[::-1]
    width = int(max(source_font.getlength(source_word, direction="rtl"),
                    player_font.getlength(drawn))) + 4 * FONT_SIZE
    expected = render(source_font, source_word, {"direction": "rtl"}, width,
                      path and path + "-source.png")
    actual = render(player_font, drawn, {}, width, path and path + "-player.png")
    return stray_pixels(actual, expected) + stray_pixels(expected, actual), ink(expected)


def compare_verse(fonts, index, source_words, private_words, keep):
    if len(source_words) != len(private_words):
        return f"verse index {index}: {len(private_words)} words, the source has {len(source_words)}"
    for number, (source_word, private_word) in enumerate(zip(source_words, private_words)):
        path = keep and os.path.join(keep, f"{index:03d}-{number:02d}")
        stray, total = compare_word(fonts, source_word, private_word, path)
        if stray > MAX_STRAY * total:
            return (f"verse index {index}, word {number}: {stray} of {total} inked pixels "
                    f"off by more than {TOLERANCE}")
    return None


def main():
    args = parse_arguments()
    sys.path.insert(0, args.scripts)
    import encoding
    import quran_source

    verses = quran_source.read_verses(args.source)
    private = read_wide_list(os.path.join(args.content, "Quran.qtx"))
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    fonts = load_fonts(args.source_font, os.path.join(args.content, "Quran.frs"))
    failures = []
    samples = sample_indices(args.samples, len(verses))
    for index in samples:
        source_words = [p for p in encoding.verse_pieces(verses[index].arabic)
                        if not encoding.is_sign(p)]
        private_words = [w for w in private[index].split(" ")
                         if not (len(w) == 1 and ord(w) >= encoding.SIGN_FIRST)]
        failure = compare_verse(fonts, index, source_words, private_words, args.keep)
        if failure:
            failures.append(failure)
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(samples) - len(failures)} of {len(samples)} sampled verses match")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
