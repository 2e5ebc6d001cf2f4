#!/usr/bin/python3
"""Unit tests of the data build's text scripts: the steps whose faults would not show
in the built entries' format checks. Run with the scripts' folder as the first argument."""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of build products
sys.path.insert(0, sys.argv.pop(1))

import unittest

import encoding
import entries
import quran_source
import translations
from shaping import Cluster, clusters_of


class StripFootnotes(unittest.TestCase):
    def test_numbers_and_their_own_parentheses_go(self):
        cases = [
            ("(Tidak!892) Kelak mereka", "(Tidak!) Kelak mereka"),        # closes "("
            ("sebutan (nama)mu914) bagimu", "sebutan (nama)mu bagimu"),   # its own ")"
            ("yang bingung,912) lalu", "yang bingung, lalu"),
            ("pada 2 hari", "pada 2 hari"),                                # a number in the text
            ("tanpa catatan", "tanpa catatan"),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(quran_source.strip_footnotes(text), expected)


class SplitSigns(unittest.TestCase):
    def test_signs_become_words_of_their_own(self):
        cases = [
            ("ab\u06D6", ["ab", "\u06D6"]),      # pause mark after its word
            ("\u06DEab", ["\u06DE", "ab"]),      # rub-el-hizb before it
            ("a\u06E9b", ["a", "\u06E9", "b"]),
            ("ab", ["ab"]),
        ]
        for word, expected in cases:
            with self.subTest(word=word):
                self.assertEqual(encoding.split_signs(word), expected)


class EncodeVerses(unittest.TestCase):
    def shaped(self, *words):
        # One cluster per letter, distinct per letter.
        return {w: [Cluster(((c, 0, 0),), 100) for c in w] for w in words}

    def test_one_cluster_words_get_counted_code_points_and_signs_do_not(self):
        verse = quran_source.Verse(1, 1, "ab c\u06D6")
        encoded, glyphs = encoding.encode_verses([verse], self.shaped("ab", "c"))
        words = encoded[0].words
        self.assertEqual(len(words), 3)
        self.assertEqual(encoded[0].counted, 2)
        self.assertLess(ord(words[1]), encoding.MARK_LEFT)              # "c" alone
        self.assertEqual(ord(words[2]), encoding.SIGN_CODES["\u06D6"])
        self.assertTrue(all(encoding.CLUSTER_FIRST <= ord(ch) for ch in words[0]))
        # "c" inside a longer word shares the one-word code point.
        self.assertEqual(glyphs[ord(words[1])], Cluster((("c", 0, 0),), 100))

    def test_faatihah_with_a_sign_or_a_wrong_count_fails(self):
        def verses(second):
            texts = ["a b c d", second, "a b", "a b c", "a b c d", "a b c", "a"]
            return [quran_source.Verse(1, n, t) for n, t in enumerate(texts, start=1)]
        shaped = self.shaped("a", "b", "c", "d")
        good, _ = encoding.encode_verses(verses("a b c d"), shaped)
        encoding.check_faatihah(good)
        for second in ("a b c", "a b c d\u06D6"):
            with self.subTest(second=second):
                bad, _ = encoding.encode_verses(verses(second), shaped)
                with self.assertRaises(encoding.EncodingError):
                    encoding.check_faatihah(bad)


class UnicodeWords(unittest.TestCase):
    def test_one_word_per_counted_word_and_signs_stay_on_their_word(self):
        verse = quran_source.Verse(100, 9, "\u06DEab c\u06D6 d")
        encoded, _ = encoding.encode_verses([verse], EncodeVerses.shaped(None, "ab", "c", "d"))
        self.assertEqual(encoding.unicode_words(verse, encoded[0]), ["\u06DEab", "c\u06D6", "d"])

    def test_a_count_that_differs_from_the_private_use_text_fails(self):
        verse = quran_source.Verse(78, 1, "ab c")
        encoded = encoding.EncodedVerse(["x"], 1)
        with self.assertRaisesRegex(encoding.EncodingError, "surah 78 verse 1"):
            encoding.unicode_words(verse, encoded)


class ClustersOf(unittest.TestCase):
    def test_visual_output_becomes_logical_clusters_with_pen_offsets(self):
        # HarfBuzz's right-to-left output: leftmost (last logical) cluster first,
        # its mark before its base.
        glyphs = [
            {"g": "mark", "cl": 1, "dx": -50, "dy": 20, "ax": 0},
            {"g": "second", "cl": 1, "dx": 0, "dy": 0, "ax": 200},
            {"g": "first", "cl": 0, "dx": 0, "dy": -10, "ax": 300},
        ]
        self.assertEqual(clusters_of(glyphs), [
            Cluster((("first", 0, -10),), 300),
            Cluster((("mark", -50, 20), ("second", 0, 0)), 200),
        ])


class Cp1252(unittest.TestCase):
    def test_other_characters_are_transliterated(self):
        cases = [("Al-Fatihah", b"Al-Fatihah"), ("r\u016b\u1e25", b"ruh"),
                 ("\u02bfAbasa", b"'Abasa"), ("caf\u00e9", b"caf\xe9")]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(entries.to_cp1252(text), expected)

    def test_untransliterable_character_is_an_error(self):
        with self.assertRaises(entries.EntryError):
            entries.to_cp1252("\u0627")


class Translations(unittest.TestCase):
    class Fonts:
        """Stands in for the program's fonts: Latin letters only."""
        def family_for(self, needed):
            return "" if all(ord(ch) < 0x250 for ch in needed) else None

    def write_chapters(self, dist, code, text):
        import json, os
        os.makedirs(os.path.join(dist, "chapters", code))
        for surah in quran_source.CARRIED_SURAHS:
            # Only the total counts: one verse for each surah but the first.
            count = quran_source.VERSE_COUNT - len(quran_source.CARRIED_SURAHS) + 1 if surah == 1 else 1
            verses = [{"id": n, "translation": text} for n in range(1, count + 1)]
            with open(os.path.join(dist, "chapters", code, f"{surah}.json"), "w", encoding="utf-8") as f:
                json.dump({"verses": verses}, f)

    def test_a_script_no_font_draws_is_left_out_with_a_line_saying_so(self):
        import tempfile
        with tempfile.TemporaryDirectory() as dist:
            self.write_chapters(dist, "ur", "اللہ")
            self.write_chapters(dist, "en", "In the name")
            urdu = translations.Language("ur", "Urdu", "Urdu")
            with self.assertRaisesRegex(translations.LeftOut, r"^ur \(Urdu\) left out: none of the program's fonts"):
                translations.read_translation(dist, urdu, self.Fonts())
            english = translations.read_translation(dist, translations.Language("en", "Inggris", "English"),
                                                    self.Fonts())
            self.assertEqual((len(english.lines), english.font, english.right_to_left), (571, "", False))

    def test_direction_and_repaired_letters(self):
        self.assertTrue(translations.is_right_to_left(["(1) اللہ کے"]))
        self.assertFalse(translations.is_right_to_left(["(1) In the name"]))
        self.assertEqual(translations.BROKEN_REFERENCE.sub(lambda m: chr(int(m[1])), "কꦣ2468;"),
                         "কত")

    def test_the_default_translation_keeps_the_plain_entry_names(self):
        self.assertEqual(translations.entry_names("id"), ("Translation.qtx", "Description.qtx"))
        self.assertEqual(translations.entry_names("ur"), ("Translation-ur.qtx", "Description-ur.qtx"))


if __name__ == "__main__":
    unittest.main()
