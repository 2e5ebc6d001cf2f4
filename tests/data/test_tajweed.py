#!/usr/bin/python3
"""The tajweed tagger on hand-checked verses. Run with the data build's text scripts'
folder as the first argument."""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of build products
sys.path.insert(0, sys.argv.pop(1))

import unittest

import tajweed

VERSES = {
    "1:1": "بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ",
    "1:2": "ٱلۡحَمۡدُ لِلَّهِ رَبِّ ٱلۡعَٰلَمِينَ",
    "1:4": "مَٰلِكِ يَوۡمِ ٱلدِّينِ",
    "1:7": "صِرَٰطَ ٱلَّذِينَ أَنۡعَمۡتَ عَلَيۡهِمۡ غَيۡرِ ٱلۡمَغۡضُوبِ عَلَيۡهِمۡ وَلَا ٱلضَّآلِّينَ",
    "78:1": "عَمَّ يَتَسَآءَلُونَ",
    "78:6": "أَلَمۡ نَجۡعَلِ ٱلۡأَرۡضَ مِهَٰدࣰا",
    "78:14": "وَأَنزَلۡنَا مِنَ ٱلۡمُعۡصِرَٰتِ مَآءࣰ ثَجَّاجࣰا",
    "78:27": "إِنَّهُمۡ كَانُواْ لَا يَرۡجُونَ حِسَابࣰا",
    "78:40": "إِنَّآ أَنذَرۡنَٰكُمۡ عَذَابࣰا قَرِيبࣰا يَوۡمَ يَنظُرُ ٱلۡمَرۡءُ مَا قَدَّمَتۡ يَدَاهُ "
             "وَيَقُولُ ٱلۡكَافِرُ يَٰلَيۡتَنِي كُنتُ تُرَٰبَۢا",
    "79:24": "فَقَالَ أَنَا۠ رَبُّكُمُ ٱلۡأَعۡلَىٰ",
    "79:38": "وَءَاثَرَ ٱلۡحَيَوٰةَ ٱلدُّنۡيَا",
    "80:42": "أُوْلَـٰٓئِكَ هُمُ ٱلۡكَفَرَةُ ٱلۡفَجَرَةُ",
    "83:14": "كَلَّاۖ بَلۡۜ رَانَ عَلَىٰ قُلُوبِهِم مَّا كَانُواْ يَكۡسِبُونَ",
    "86:7": "يَخۡرُجُ مِنۢ بَيۡنِ ٱلصُّلۡبِ وَٱلتَّرَآئِبِ",
    "90:13": "فَكُّ رَقَبَةٍ",
    "96:19": "كَلَّا لَا تُطِعۡهُ وَٱسۡجُدۡۤ وَٱقۡتَرِب۩",
    "97:5": "سَلَٰمٌ هِيَ حَتَّىٰ مَطۡلَعِ ٱلۡفَجۡرِ",
    "104:4": "كَلَّاۖ لَيُنۢبَذَنَّ فِي ٱلۡحُطَمَةِ",
    "105:4": "تَرۡمِيهِم بِحِجَارَةࣲ مِّن سِجِّيلࣲ",
    "106:1": "لِإِيلَٰفِ قُرَيۡشٍ",
    "106:4": "ٱلَّذِيٓ أَطۡعَمَهُم مِّن جُوعࣲ وَءَامَنَهُم مِّنۡ خَوۡفِۭ",
    "109:4": "وَلَآ أَنَا۠ عَابِدࣱ مَّا عَبَدتُّمۡ",
    "111:1": "تَبَّتۡ يَدَآ أَبِي لَهَبࣲ وَتَبَّ",
    "111:2": "مَآ أَغۡنَىٰ عَنۡهُ مَالُهُۥ وَمَا كَسَبَ",
    "111:3": "سَيَصۡلَىٰ نَارࣰا ذَاتَ لَهَبࣲ",
    "111:5": "فِي جِيدِهَا حَبۡلࣱ مِّن مَّسَدِۭ",
    "112:2": "ٱللَّهُ ٱلصَّمَدُ",
    "112:4": "وَلَمۡ يَكُن لَّهُۥ كُفُوًا أَحَدُۢ",
    "113:1": "قُلۡ أَعُوذُ بِرَبِّ ٱلۡفَلَقِ",
    # Outside the carried surahs: the textbooks' examples of the two kinds of merging
    # that Juz 'Amma does not hold (in 83:14 the pause after "bal" keeps the lam clear).
    "2:256": "قَد تَّبَيَّنَ ٱلرُّشۡدُ مِنَ ٱلۡغَيِّۚ",
    "20:114": "وَقُل رَّبِّ زِدۡنِي عِلۡمࣰا",
    "77:20": "أَلَمۡ نَخۡلُقكُّم مِّن مَّآءࣲ مَّهِينࣲ",
}

# (verse, word from 1, the letters of the span as the word writes them, rule); where the
# letters occur twice in the word, the span is their first occurrence, or their last
# when they follow "…".
TAGGED = [
    ("1:1", 2, "ٱ", "hamzat_wasl"),
    ("1:1", 3, "ل", "lam_shamsiyyah"),
    ("112:2", 1, "ل", "lam_shamsiyyah"),           # the article's lam in the name of God
    ("78:27", 2, "اْ", "silent"),                   # the alef after the plural waw
    ("80:42", 1, "وْ", "silent"),
    ("79:24", 2, "ا۠", "silent"),                   # read only at a stop
    ("1:1", 3, "ٰ", "madd_2"),                      # the dagger alef
    ("111:2", 4, "ۥ", "madd_2"),                    # the small waw of the pronoun
    ("1:7", 2, "ي", "madd_2"),
    ("111:3", 2, "ا", "madd_2"),
    ("1:1", 4, "ي", "madd_246"),                    # the stop after the long vowel
    ("78:1", 2, "و", "madd_246"),
    ("106:1", 2, "يۡ", "madd_246"),                 # a soft letter before the stop
    ("106:4", 7, "وۡ", "madd_246"),
    ("78:1", 2, "آ", "madd_muttasil"),
    ("86:7", 5, "آ", "madd_muttasil"),
    ("78:40", 1, "آ", "madd_munfasil"),
    ("106:4", 1, "يٓ", "madd_munfasil"),
    ("111:1", 2, "آ", "madd_munfasil"),
    ("1:7", 9, "آ", "madd_6"),
    ("78:1", 1, "مَّ", "ghunnah"),
    ("104:4", 2, "نَّ", "ghunnah"),
    ("78:14", 1, "ن", "ikhfa"),                     # inside a word
    ("111:3", 2, "ࣰ", "ikhfa"),                     # a tanween, past its alef
    ("106:4", 3, "ن", "ikhfa"),
    ("78:40", 3, "ࣰ", "ikhfa"),
    ("105:4", 1, "…م", "ikhfa_shafawi"),
    ("78:40", 4, "ࣰ", "idghaam_ghunnah"),
    ("111:1", 4, "ࣲ", "idghaam_ghunnah"),
    ("111:5", 3, "ࣱ", "idghaam_ghunnah"),
    ("111:5", 4, "ن", "idghaam_ghunnah"),
    ("112:4", 2, "ن", "idghaam_no_ghunnah"),
    ("106:4", 2, "…م", "idghaam_shafawi"),
    ("83:14", 5, "…م", "idghaam_shafawi"),
    ("109:4", 5, "د", "idghaam_mutajanisayn"),
    ("2:256", 1, "د", "idghaam_mutajanisayn"),
    ("20:114", 1, "ل", "idghaam_mutaqaribayn"),
    ("77:20", 2, "ق", "idghaam_mutaqaribayn"),
    ("104:4", 2, "نۢ", "iqlab"),                    # inside a word
    ("86:7", 2, "نۢ", "iqlab"),                     # across words
    ("78:6", 2, "جۡ", "qalqalah"),
    ("112:2", 2, "دُ", "qalqalah"),                 # stopped at the verse's end
    ("111:1", 5, "بَّ", "qalqalah"),
    ("112:4", 5, "دُۢ", "qalqalah"),
    ("96:19", 5, "ب", "qalqalah"),                  # before the sajdah sign
    ("113:1", 4, "قِ", "qalqalah"),
]

# Letters no rule may colour: (verse, word from 1, letters, why).
UNTAGGED = [
    ("1:2", 1, "ل", "the article's lam before a moon letter is read"),
    ("1:4", 2, "وۡ", "a soft letter inside the verse is not drawn out"),
    ("1:7", 8, "ا", "a long vowel before the next word's sukun is dropped"),
    ("106:4", 6, "نۡ", "a noon before a throat letter is read clearly"),
    ("97:5", 1, "ٌ", "a tanween before a throat letter is read clearly"),
    ("79:38", 3, "نۡ", "noon and yeh in one word do not merge"),
    ("83:14", 2, "لۡ", "the pause after bal keeps its lam from merging into the ra"),
    ("78:27", 5, "ࣰ", "a tanween the verse ends on is stopped"),
    ("111:3", 2, "…ا", "the tanween's alef is read only at a stop"),
]


def locate(word, letters):
    """(start, end) of the letters in the word, as the tables name them."""
    if letters.startswith("…"):
        start = word.rindex(letters[1:])
        return start, start + len(letters) - 1
    start = word.index(letters)
    return start, start + len(letters)


def spans_of(ref):
    words = VERSES[ref].split(" ")
    return words, tajweed.tag_verse(words)


class TaggedSpans(unittest.TestCase):
    def test_textbook_cases(self):
        for ref, word, letters, rule in TAGGED:
            with self.subTest(ref=ref, word=word, rule=rule):
                words, spans = spans_of(ref)
                start, end = locate(words[word - 1], letters)
                self.assertIn(tajweed.Span(word - 1, start, end, rule), spans)

    def test_letters_left_alone(self):
        for ref, word, letters, why in UNTAGGED:
            with self.subTest(ref=ref, word=word, why=why):
                words, spans = spans_of(ref)
                start, end = locate(words[word - 1], letters)
                covered = [s for s in spans if s.word == word - 1 and s.start < end and start < s.end]
                self.assertEqual(covered, [])

    def test_a_verse_without_any_rule(self):
        self.assertEqual(spans_of("90:13")[1], [])

    def test_every_rule_is_a_known_one_and_spans_do_not_overlap(self):
        for ref in VERSES:
            with self.subTest(ref=ref):
                words, spans = spans_of(ref)
                for a, b in zip(spans, spans[1:]):
                    self.assertTrue(a.word < b.word or a.end <= b.start, (a, b))
                for s in spans:
                    self.assertIn(s.rule, tajweed.RULES)
                    self.assertLess(s.start, s.end)
                    self.assertLessEqual(s.end, len(words[s.word]))


class ClusterRules(unittest.TestCase):
    def test_a_cluster_takes_its_base_letters_rule_else_its_marks(self):
        word = "ٱلرَّحۡمَٰنِ"          # clusters at 0 1 2 5 7 10, as HarfBuzz cuts it
        starts = [0, 1, 2, 5, 7, 10]
        cases = [
            ([tajweed.Span(0, 0, 1, "hamzat_wasl")], ["hamzat_wasl", None, None, None, None, None]),
            # the dagger alef is a mark of the meem's cluster: it colours the meem
            ([tajweed.Span(0, 9, 10, "madd_2")], [None, None, None, None, "madd_2", None]),
            # base letter and mark of two rules: the base letter's wins
            ([tajweed.Span(0, 7, 8, "ghunnah"), tajweed.Span(0, 9, 10, "madd_2")],
             [None, None, None, None, "ghunnah", None]),
            ([], [None] * 6),
        ]
        for spans, expected in cases:
            with self.subTest(spans=spans):
                self.assertEqual(tajweed.cluster_rules(word, spans, starts), expected)

    def test_the_word_entry_lists_spans_then_cluster_rules(self):
        spans = [tajweed.Span(0, 0, 1, "hamzat_wasl"), tajweed.Span(0, 1, 2, "lam_shamsiyyah")]
        self.assertEqual(tajweed.format_word(spans, ["hamzat_wasl", "lam_shamsiyyah", None]),
                         "0-1:hamzat_wasl,1-2:lam_shamsiyyah/hamzat_wasl,lam_shamsiyyah,-")
        self.assertEqual(tajweed.format_word([], [None, None]), "/-,-")


if __name__ == "__main__":
    unittest.main()
