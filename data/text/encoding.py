"""The player's private-use encoding of the Arabic text.

Every shaped cluster gets one code point of the Basic Multilingual Plane's private-use
area (the player reverses UTF-16 code units, so nothing may need a surrogate pair):

  U+E000..U+E17B  clusters that form a whole one-character word (counted by the
                  recitation timing, which skips one-character words at U+E21B and up)
  U+E17C, U+E17D  left and right ornament of a verse-number mark
  U+E17E..U+E187  digits 0..9 of a verse-number mark
  U+E21B..U+E223  pause marks, rub-el-hizb and sajdah, split off into words of their own
                  so that the recitation timing does not count them
  U+E305, U+E3EA  tall glyphs the layout engine measures the row height with
  the rest of U+E188..U+F8FF  every other cluster"""

from dataclasses import dataclass

WORD_CLUSTER_FIRST, WORD_CLUSTER_LAST = 0xE000, 0xE17B
MARK_LEFT, MARK_RIGHT, MARK_DIGIT_ZERO = 0xE17C, 0xE17D, 0xE17E
CLUSTER_FIRST, CLUSTER_LAST = 0xE188, 0xF8FF
SIGN_FIRST = 0xE21B
ROW_HEIGHT = (0xE305, 0xE3EA)

# Signs the recitation timing does not number, in the order of their code points.
SIGNS = "\u06D6\u06D7\u06D8\u06D9\u06DA\u06DB\u06DC\u06DE\u06E9"
SIGN_CODES = {sign: SIGN_FIRST + i for i, sign in enumerate(SIGNS)}
SPACING_SIGNS = "\u06DE\u06E9"   # the others are marks drawn over a letter

# The source characters the verse-number mark is drawn with.
MARK_SOURCES = {MARK_LEFT: "\uFD3E", MARK_RIGHT: "\uFD3F",
                **{MARK_DIGIT_ZERO + d: chr(0x0660 + d) for d in range(10)}}

RESERVED = set(SIGN_CODES.values()) | set(ROW_HEIGHT)


class EncodingError(Exception):
    pass


def split_signs(word):
    """Cuts a source word into its pieces: the signs become pieces of their own."""
    pieces = []
    current = ""
    for ch in word:
        if ch in SIGN_CODES:
            if current:
                pieces.append(current)
            pieces.append(ch)
            current = ""
        else:
            current += ch
    if current:
        pieces.append(current)
    return pieces


def is_sign(piece):
    return piece in SIGN_CODES


def verse_pieces(arabic):
    """The words of a verse as the player will split them, in source form."""
    return [piece for word in arabic.split(" ") for piece in split_signs(word)]


@dataclass
class EncodedVerse:
    words: list         # private-use words, in reading order
    counted: int        # words the recitation timing counts (all but the signs)


class PrivateUseMap:
    """Gives every distinct cluster its code point."""

    def __init__(self):
        self.codes = {}          # Cluster -> code point
        self.next_word_code = WORD_CLUSTER_FIRST
        self.next_code = CLUSTER_FIRST

    def assign_word_cluster(self, cluster):
        if cluster in self.codes:
            return
        if self.next_word_code > WORD_CLUSTER_LAST:
            raise EncodingError("more one-character words than U+E000..U+E17B can hold")
        self.codes[cluster] = self.next_word_code
        self.next_word_code += 1

    def assign(self, cluster):
        if cluster in self.codes:
            return
        while self.next_code in RESERVED:
            self.next_code += 1
        if self.next_code > CLUSTER_LAST:
            raise EncodingError("more distinct clusters than the private-use area can hold")
        self.codes[cluster] = self.next_code
        self.next_code += 1

    def glyphs(self):
        """{code point: Cluster} of every assigned cluster."""
        return {code: cluster for cluster, code in self.codes.items()}


def encode_verses(verses, shaped):
    """Encodes every verse. `shaped` maps each non-sign piece to its clusters.
    One-cluster words are assigned first so that they get the low, counted range."""
    codes = PrivateUseMap()
    all_pieces = [verse_pieces(v.arabic) for v in verses]
    for pieces in all_pieces:
        for piece in pieces:
            if not is_sign(piece) and len(shaped[piece]) == 1:
                codes.assign_word_cluster(shaped[piece][0])
    for pieces in all_pieces:
        for piece in pieces:
            if not is_sign(piece):
                for cluster in shaped[piece]:
                    codes.assign(cluster)
    encoded = []
    for pieces in all_pieces:
        words = []
        for piece in pieces:
            if is_sign(piece):
                words.append(chr(SIGN_CODES[piece]))
            else:
                words.append("".join(chr(codes.codes[c]) for c in shaped[piece]))
        encoded.append(EncodedVerse(words, sum(1 for p in pieces if not is_sign(p))))
    return encoded, codes.glyphs()


def unicode_words(verse, encoded):
    """The verse's words in Unicode, one per word the recitation timing counts: the
    source words as they are, a pause sign kept on the word it follows."""
    words = verse.arabic.split(" ")
    if len(words) != encoded.counted:
        raise EncodingError(
            f"surah {verse.surah} verse {verse.number}: {len(words)} Unicode words, "
            f"but {encoded.counted} counted words in the private-use text")
    return words


# Al-Faatihah is laid out with fixed word positions, made for these word counts.
FAATIHAH_WORDS = [4, 4, 2, 3, 4, 3]


def check_faatihah(encoded):
    for number, (verse, expected) in enumerate(zip(encoded, FAATIHAH_WORDS), start=1):
        if len(verse.words) != expected or verse.counted != expected:
            raise EncodingError(
                f"Al-Faatihah verse {number} has {len(verse.words)} words "
                f"({len(verse.words) - verse.counted} of them signs); its fixed layout needs "
                f"{expected} words and no signs")
