"""Tags the letters of the Unicode Uthmani text with the rules of recitation (Hafs from
Asim) that a colour-coded mushaf shows.

A verse is read as a whole: a rule that joins a word's last letter to the next word's
first letter applies between the words of a verse, and the reader stops at the verse's
end, so its last letter is read with a sukun (a lengthening before it may be drawn out,
a stopped echoing letter echoes).

The text marks what the rules need: U+06E1 is the sukun, U+0652 and U+06E0 mark a letter
that is not read, a consonant without any vowel sign is merged into or hidden before the
next letter, and a tanween is written on the letter that carries it."""

from dataclasses import dataclass
import unicodedata

from encoding import SIGNS

# --- Letters and signs ------------------------------------------------------------------

ALEF, ALEF_WASLA, ALEF_MAKSURA = "\u0627", "\u0671", "\u0649"
WAW, YEH, NOON, MEEM, LAM, BEH = "\u0648", "\u064A", "\u0646", "\u0645", "\u0644", "\u0628"
TATWEEL = "\u0640"
SMALL_WAW, SMALL_YEH = "\u06E5", "\u06E6"
HAMZAS = "\u0621\u0623\u0624\u0625\u0626"

FATHA, DAMMA, KASRA = "\u064E", "\u064F", "\u0650"
TANWEEN = "\u064B\u064C\u064D\u08F0\u08F1\u08F2"
SHADDA, SUKUN = "\u0651", "\u06E1"
NOT_READ = "\u0652\u06E0"            # a letter written but not read
MADDAH = "\u0653"
DAGGER_ALEF = "\u0670"
HAMZA_MARK = "\u0654\u0655"          # a hamza written on a tatweel or a yeh
IQLAB_MEEM = "\u06E2\u06ED"          # the small meem of a noon or tanween read as meem
VOWELS = FATHA + DAMMA + KASRA + TANWEEN


# --- The rules ---------------------------------------------------------------------------

@dataclass(frozen=True)
class NoonRule:
    letters: str
    rule: str
    across_words_only: bool


# A noon sakinah or a tanween, by the letter that follows it (Tuhfat al-Atfal).
NOON_RULES = [
    NoonRule("\u064A\u0646\u0645\u0648", "idghaam_ghunnah", True),      # y n m w
    NoonRule("\u0644\u0631", "idghaam_no_ghunnah", True),               # l r
    NoonRule("\u0628", "iqlab", False),                                 # b
    NoonRule("\u062A\u062B\u062C\u062F\u0630\u0632\u0633\u0634"         # t th j d dh z s sh
             "\u0635\u0636\u0637\u0638\u0641\u0642\u0643", "ikhfa", False),  # s d t z f q k
]
# The throat letters (hamza, h, ain, ha, ghain, kha) keep the noon clear: nothing to mark.

# A meem sakinah, by the letter that follows it.
MEEM_RULES = {BEH: "ikhfa_shafawi", MEEM: "idghaam_shafawi"}

# A consonant without a vowel merged into the next letter of another kind: pairs of
# one place of articulation, and pairs of near places.
MERGED_PAIRS = {
    ("\u062A", "\u0637"): "idghaam_mutajanisayn",   # t -> t (emphatic)
    ("\u0637", "\u062A"): "idghaam_mutajanisayn",   # t (emphatic) -> t
    ("\u062F", "\u062A"): "idghaam_mutajanisayn",   # d -> t
    ("\u062A", "\u062F"): "idghaam_mutajanisayn",   # t -> d
    ("\u062B", "\u0630"): "idghaam_mutajanisayn",   # th -> dh
    ("\u0630", "\u0638"): "idghaam_mutajanisayn",   # dh -> z (emphatic)
    ("\u0628", "\u0645"): "idghaam_mutajanisayn",   # b -> m
    ("\u0644", "\u0631"): "idghaam_mutaqaribayn",   # l -> r
    ("\u0642", "\u0643"): "idghaam_mutaqaribayn",   # q -> k
}

# The letters the article's lam merges into (the sun letters).
SUN_LETTERS = "\u062A\u062B\u062F\u0630\u0631\u0632\u0633\u0634\u0635\u0636\u0637\u0638\u0644\u0646"
# The letters that echo when they carry a sukun (qutbu jadin).
QALQALAH_LETTERS = "\u0642\u0637\u0628\u062C\u062F"

# Every rule, in the order the skin and the legend list them.
RULES = ["hamzat_wasl", "lam_shamsiyyah", "silent", "madd_2", "madd_246", "madd_muttasil",
         "madd_munfasil", "madd_6", "ghunnah", "ikhfa", "ikhfa_shafawi", "idghaam_ghunnah",
         "idghaam_no_ghunnah", "idghaam_shafawi", "idghaam_mutajanisayn",
         "idghaam_mutaqaribayn", "iqlab", "qalqalah"]


# --- The text as letters -----------------------------------------------------------------

@dataclass
class Letter:
    char: str
    word: int        # index of the word in the verse
    start: int       # code point of the letter in its word
    end: int         # end of its marks (exclusive)
    marks: str

    def has(self, signs):
        return any(m in signs for m in self.marks)

    @property
    def bare(self):
        """No vowel, no sukun, no shadda: merged into or hidden before what follows."""
        return not self.marks or all(m in IQLAB_MEEM for m in self.marks)

    @property
    def sakin(self):
        return self.has(SUKUN) or self.bare


def is_mark(ch):
    return unicodedata.category(ch) in ("Mn", "Me", "So")


def letters_of(words):
    """The letters of a verse's words in reading order, with their marks. Signs of pause
    and tatweels carry no sound of their own and are kept out, except that a tatweel
    bearing a dagger alef or a hamza stands for that letter."""
    letters = []
    for index, word in enumerate(words):
        for pos, ch in enumerate(word):
            if ch in SIGNS:
                continue
            if is_mark(ch):
                if letters and letters[-1].word == index:
                    letters[-1].marks += ch
                    letters[-1].end = pos + 1
                continue
            letters.append(Letter(ch, index, pos, pos + 1, ""))
    return [l for l in letters if l.char != TATWEEL or l.has(DAGGER_ALEF + HAMZA_MARK)]


def is_hamza(letter):
    return letter.char in HAMZAS or (letter.char == TATWEEL and letter.has(HAMZA_MARK))


# --- Tagging -----------------------------------------------------------------------------

@dataclass(frozen=True)
class Span:
    word: int
    start: int
    end: int
    rule: str


class VerseTagger:
    def __init__(self, words):
        self.words = words
        self.letters = letters_of(words)
        self.spans = []

    def tag(self):
        for i in range(len(self.letters)):
            for step in (self.hamzat_wasl, self.silent, self.lam_shamsiyyah, self.madd,
                         self.noon_sakinah, self.meem_sakinah, self.merged, self.ghunnah,
                         self.qalqalah):
                if step(i):
                    break
        return sorted(self.spans, key=lambda s: (s.word, s.start))

    # helpers

    def letter(self, i):
        return self.letters[i] if 0 <= i < len(self.letters) else None

    def is_read(self, i):
        """Whether letter i is read when the reading goes on: not a silent letter, not the
        alef or alef maksura that only shows a tanween's stop."""
        letter, before = self.letters[i], self.letter(i - 1)
        if letter.has(NOT_READ):
            return False
        return not (letter.char in (ALEF, ALEF_MAKSURA) and not letter.marks and before is not None
                    and before.word == letter.word and before.has(TANWEEN))

    def is_last(self, i):
        """Whether letter i is the last one read, the one the reader stops on."""
        later = [j for j in range(i + 1, len(self.letters)) if not self.letters[j].has(NOT_READ)]
        return 0 <= i < len(self.letters) and not later

    def mark(self, letter, rule, start=None, end=None):
        self.spans.append(Span(letter.word, letter.start if start is None else start,
                               letter.end if end is None else end, rule))
        return True

    def next_in_verse(self, i):
        """The letter read after letter i, or None at the verse's end (the stop)."""
        return next((self.letters[j] for j in range(i + 1, len(self.letters)) if self.is_read(j)), None)

    def next_index(self, i):
        return next((j for j in range(i + 1, len(self.letters)) if self.is_read(j)), len(self.letters))

    # rules

    def hamzat_wasl(self, i):
        letter = self.letters[i]
        return letter.char == ALEF_WASLA and self.mark(letter, "hamzat_wasl")

    def silent(self, i):
        letter = self.letters[i]
        return letter.has(NOT_READ) and self.mark(letter, "silent")

    def lam_shamsiyyah(self, i):
        letter, after = self.letters[i], self.letter(i + 1)
        return (letter.char == LAM and not letter.marks and after is not None
                and after.word == letter.word and after.char in SUN_LETTERS
                and after.has(SHADDA) and self.mark(letter, "lam_shamsiyyah"))

    def madd(self, i):
        carrier = self.madd_carrier(i)
        if carrier is None:
            return False
        start, end = carrier
        letter, after = self.letters[i], self.next_in_verse(i)
        rule = self.madd_rule(i, letter, after)
        return rule is not None and self.mark(letter, rule, start, end)

    def madd_carrier(self, i):
        """The code points of the lengthening letter at letter i, or None: a long vowel
        after its short one, a dagger alef, a small waw or yeh, or a soft waw or yeh
        (with a sukun after a fatha) that the stop draws out."""
        letter, before = self.letters[i], self.letter(i - 1)
        if letter.has(DAGGER_ALEF):
            at = letter.start + self.words[letter.word][letter.start:letter.end].index(DAGGER_ALEF)
            return at, letter.end
        if letter.char in (SMALL_WAW, SMALL_YEH):
            return letter.start, letter.end
        if before is None or before.word != letter.word:
            return None
        long_vowel = {ALEF: FATHA, ALEF_MAKSURA: FATHA, WAW: DAMMA, YEH: KASRA}.get(letter.char)
        if long_vowel and before.has(long_vowel) and (not letter.marks or letter.marks == MADDAH):
            return letter.start, letter.end
        soft = letter.char in (WAW, YEH) and letter.has(SUKUN) and before.has(FATHA)
        if soft and self.is_last(self.next_index(i)):
            return letter.start, letter.end
        return None

    def madd_rule(self, i, letter, after):
        if after is None:
            return "madd_2"                       # a long vowel the verse ends on
        if letter.has(SUKUN):
            return "madd_246"                     # a soft letter, drawn out only at the stop
        same_word = after.word == letter.word
        if is_hamza(after):
            return "madd_muttasil" if same_word else "madd_munfasil"
        if not same_word and after.char == ALEF_WASLA:
            return None                           # dropped before the next word's sukun
        if same_word and (after.has(SHADDA) or after.has(SUKUN)):
            return "madd_6"
        if self.is_last(self.next_index(i)):
            return "madd_246"                     # the stop gives the next letter a sukun
        return "madd_2"

    def noon_sakinah(self, i):
        letter, after = self.letters[i], self.next_in_verse(i)
        if after is None:
            return False
        if letter.char == NOON and letter.sakin and not letter.has(NOT_READ):
            span = (letter.start, letter.end)
        elif letter.has(TANWEEN):
            marks = self.words[letter.word][letter.start:letter.end]
            first = min(marks.index(t) for t in TANWEEN if t in marks)
            span = (letter.start + first, letter.end)
        else:
            return False
        across = after.word != letter.word
        for rule in NOON_RULES:
            if after.char in rule.letters and (across or not rule.across_words_only):
                return self.mark(letter, rule.rule, *span)
        return False

    def meem_sakinah(self, i):
        letter, after = self.letters[i], self.next_in_verse(i)
        if letter.char != MEEM or not letter.sakin or after is None:
            return False
        rule = MEEM_RULES.get(after.char)
        return rule is not None and self.mark(letter, rule)

    def merged(self, i):
        letter, after = self.letters[i], self.next_in_verse(i)
        if not letter.bare or after is None:
            return False
        rule = MERGED_PAIRS.get((letter.char, after.char))
        return rule is not None and self.mark(letter, rule)

    def ghunnah(self, i):
        letter = self.letters[i]
        return letter.char in (NOON, MEEM) and letter.has(SHADDA) and self.mark(letter, "ghunnah")

    def qalqalah(self, i):
        letter = self.letters[i]
        if letter.char not in QALQALAH_LETTERS:
            return False
        return (letter.has(SUKUN) or self.is_last(i)) and self.mark(letter, "qalqalah")


def tag_verse(words):
    """Spans of one verse's words: [Span(word, start, end, rule)], offsets in code points
    of each word, words counted from 0."""
    return VerseTagger(words).tag()


# --- Glyph clusters ----------------------------------------------------------------------

def cluster_rules(word, spans, cluster_starts):
    """The rule each glyph cluster of a word is drawn in (None for none). A cluster takes
    the rule of its base letter, or, when that letter has none, the first rule among its
    marks (a dagger alef's lengthening colours the letter that carries it)."""
    rule_at = [None] * len(word)
    for span in spans:
        for pos in range(span.start, span.end):
            rule_at[pos] = span.rule
    bounds = list(cluster_starts) + [len(word)]
    rules = []
    for start, end in zip(bounds, bounds[1:]):
        base = next((p for p in range(start, end) if not is_mark(word[p])), start)
        rules.append(rule_at[base] or next((rule_at[p] for p in range(start, end) if rule_at[p]), None))
    return rules


def format_word(spans, rules):
    """One word's entry: its spans, then the rule of each of its clusters ('-': none)."""
    spans_text = ",".join(f"{s.start}-{s.end}:{s.rule}" for s in spans)
    return spans_text + "/" + ",".join(r or "-" for r in rules)
