#!/usr/bin/env python3
"""Writes an 8-bit name=value list the way the player reads it: Windows-1252, CR LF.

    make_qtx.py SOURCE TARGET

The source is UTF-8 text with LF line ends; lines starting with '#' and blank lines
are notes for maintainers and are left out. Every other line must be name=value with
no blanks around the '=' (the player compares names exactly, so a blank would become
part of the name), and no name may appear twice (the player takes the first one).
"""
import sys


def fail(source, number, message):
    sys.exit(f"{source}:{number}: {message}")


def convert(source, target):
    lines, seen = [], set()
    with open(source, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            name, sep, value = line.partition("=")
            if not sep or not name:
                fail(source, number, "expected name=value")
            if name != name.strip() or value != value.strip():
                fail(source, number, "blank around '='")
            if name.lower() in seen:
                fail(source, number, f"'{name}' appears twice")
            seen.add(name.lower())
            try:
                line.encode("cp1252")
            except UnicodeEncodeError:
                fail(source, number, "character outside Windows-1252")
            lines.append(line)
    with open(target, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    convert(sys.argv[1], sys.argv[2])
