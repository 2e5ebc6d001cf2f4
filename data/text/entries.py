"""Writes the archive's text entries: wide lists (UTF-16 LE with its mark) and 8-bit
lists (Windows-1252), both with CR LF between lines."""

import os
import unicodedata

# Characters that stand for an apostrophe or an 'ain in transliterations.
APOSTROPHES = str.maketrans({"\u02BF": "'", "\u02BE": "'", "\u02BC": "'", "\u2032": "'"})
# Anything that would end or split a line in the player's list loader.
LINE_BREAKERS = ("\r", "\n", "\u2028", "\0")


class EntryError(Exception):
    pass


def check_line(line, entry):
    if any(ch in line for ch in LINE_BREAKERS):
        raise EntryError(f"{entry}: a line holds a line break or NUL: {line!r}")


def to_cp1252(text):
    """Windows-1252 bytes of the text; other characters lose their accents
    (ḥ becomes h) or, for apostrophe-like letters, become an apostrophe."""
    out = bytearray()
    for ch in text.translate(APOSTROPHES):
        try:
            out += ch.encode("cp1252")
            continue
        except UnicodeEncodeError:
            pass
        base = "".join(c for c in unicodedata.normalize("NFKD", ch) if not unicodedata.combining(c))
        try:
            out += base.encode("cp1252")
        except UnicodeEncodeError:
            raise EntryError(f"no Windows-1252 form for {ch!r} (U+{ord(ch):04X})") from None
        if not base:
            raise EntryError(f"no Windows-1252 form for {ch!r} (U+{ord(ch):04X})")
    return bytes(out)


def write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def write_wide_list(path, lines):
    for line in lines:
        check_line(line, os.path.basename(path))
    write_bytes(path, b"\xff\xfe" + "\r\n".join(lines).encode("utf-16-le"))


def write_ansi_list(path, lines):
    for line in lines:
        check_line(line, os.path.basename(path))
    write_bytes(path, b"\r\n".join(to_cp1252(line) for line in lines))


def write_name_values(path, pairs):
    for name, value in pairs:
        if "=" in name:
            raise EntryError(f"{os.path.basename(path)}: a name holds '=': {name!r}")
    write_ansi_list(path, [f"{name}={value}" for name, value in pairs])
