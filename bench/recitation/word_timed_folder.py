#!/usr/bin/env python3
"""Makes a program folder whose recitation is timed word by word, as published
recordings are: one gapless WAV file per surah, one segment per recited word of
150-300 ms, 280 ms of silence between verses.

    word_timed_folder.py BIN_DIR WORDS_TSV OUT_DIR

BIN_DIR is a built program folder (build/bin), WORDS_TSV the data build's word
counts (build/data/content/words.tsv). OUT_DIR gets a copy of the program
folder with the new audio/ and an archive whose Segment.qtx times the words.
The archive password is BIN_DIR's, passed to uxiv in its environment.
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
LEAD_IN_MS = 300
VERSE_PAUSE_MS = 280
TAIL_MS = 300


def read_word_counts(path):
    verses = []
    with open(path) as lines:
        next(lines)
        for line in lines:
            if line.strip():
                index, surah, verse, words = map(int, line.split())
                verses.append((index, surah, verse, words))
    return verses


def tone(ms, pitch):
    """A tone that never touches zero, so silence is told apart from it."""
    frames = ms * RATE // 1000
    step = 2 * math.pi * (180 + 40 * pitch) / RATE
    return [int(4000 + 3000 * math.sin(step * i)) for i in range(frames)]


def plan(verses):
    """Per surah: its samples and one segment line per verse."""
    rng = random.Random(10)
    files = {}
    for index, surah, verse, words in verses:
        samples, lines = files.setdefault(surah, ([], []))
        if not samples:
            samples.extend([0] * (LEAD_IN_MS * RATE // 1000))
        else:
            samples.extend([0] * (VERSE_PAUSE_MS * RATE // 1000))
        start = len(samples) * 1000 // RATE
        fields = []
        t = start
        for word in range(max(words - 1, 1)):  # the verse-number mark is not recited
            length = rng.randrange(150, 301, 10)
            samples.extend(tone(length, word % 5))
            fields += [word, word, t, t + length]
            t += length
        lines.append((index, f"audio/{surah:03d}.wav;{start};{t};" + ";".join(map(str, fields))))
    return files


def read_password(bin_dir):
    if os.environ.get("LUMAQI_ARCHIVE_PASSWORD"):
        return os.environ["LUMAQI_ARCHIVE_PASSWORD"]
    with open(os.path.join(bin_dir, "Lumaqi.conf")) as conf:
        for line in conf:
            if line.startswith("ArchivePassword="):
                return line.split("=", 1)[1].strip()
    sys.exit("no ArchivePassword in Lumaqi.conf")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    bin_dir, words_tsv, out_dir = sys.argv[1:]
    uxiv = os.path.join(bin_dir, "uxiv")
    env = dict(os.environ, LUMAQI_ARCHIVE_PASSWORD=read_password(bin_dir))
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(os.path.join(out_dir, "audio"))
    for name in os.listdir(bin_dir):
        if name.startswith("Lumaqi.") or name.endswith(".txt"):
            shutil.copy(os.path.join(bin_dir, name), out_dir)

    segment_lines = {}
    for surah, (samples, lines) in plan(read_word_counts(words_tsv)).items():
        samples.extend([0] * (TAIL_MS * RATE // 1000))
        with wave.open(os.path.join(out_dir, "audio", f"{surah:03d}.wav"), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(struct.pack(f"<{len(samples)}h", *samples))
        segment_lines.update(dict(lines))

    with tempfile.TemporaryDirectory() as work:
        entries = os.path.join(work, "entries")
        subprocess.run([uxiv, "extract", os.path.join(bin_dir, "Lumaqi.uxiv"), entries], env=env, check=True,
                       stderr=subprocess.DEVNULL)
        with open(os.path.join(entries, "Segment.qtx"), "wb") as table:
            for index in sorted(segment_lines):
                table.write(segment_lines[index].encode() + b"\r\n")
        names = sorted(os.listdir(entries))
        archive = os.path.join(out_dir, "Lumaqi.uxiv")
        os.remove(archive)
        subprocess.run([uxiv, "pack", archive] + [os.path.join(entries, n) for n in names], env=env, check=True)
    print(f"{out_dir}: {len(segment_lines)} verses in {len(os.listdir(os.path.join(out_dir, 'audio')))} files")


if __name__ == "__main__":
    main()
