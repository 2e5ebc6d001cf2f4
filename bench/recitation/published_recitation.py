#!/usr/bin/env python3
"""Makes recitations in the forms they are published in, for lumaqi-import.

    published_recitation.py surahs WORDS_TSV OUT_DIR
    published_recitation.py verses OUT_DIR

surahs: one gapless WAV file per carried surah (OUT_DIR/audio/078.wav; 1.wav for
Al-Faatihah, as some publishers name it), timed word by word like
word_timed_folder.py (a 300 ms lead-in that is no verse, a segment of 150-300 ms
per recited word, 280 ms between verses), and the timings in the web platforms'
chapter form in OUT_DIR/timings/: one object per file for most surahs, a list of
them in list.json and {"audio_files": [...]} in wrapped.json. The last verse of
every tenth surah ends 20 ms past its file, as published data often does.
WORDS_TSV is the data build's word counts (build/data/content/words.tsv).

verses: a complete per-verse set, OUT_DIR/SSSVVV.wav for all 6,236 verses of the
114 surahs (40 ms each), with bismillah.mp3 and index.html beside them.
"""
import json
import os
import random
import shutil
import struct
import subprocess
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from word_timed_folder import RATE, LEAD_IN_MS, VERSE_PAUSE_MS, TAIL_MS, read_word_counts, tone  # noqa: E402

VERSE_COUNTS = [
    7, 286, 200, 176, 120, 165, 206, 75, 129, 109, 123, 111, 43, 52, 99, 128, 111, 110, 98, 135,
    112, 78, 118, 64, 77, 227, 93, 88, 69, 60, 34, 30, 73, 54, 45, 83, 182, 88, 75, 85,
    54, 53, 89, 59, 37, 35, 38, 29, 18, 45, 60, 49, 62, 55, 78, 96, 29, 22, 24, 13,
    14, 11, 11, 18, 12, 12, 30, 52, 52, 44, 28, 28, 20, 56, 40, 31, 50, 40, 46, 42,
    29, 19, 36, 25, 22, 17, 19, 26, 30, 20, 15, 21, 11, 8, 8, 19, 5, 8, 8, 11,
    11, 8, 3, 9, 5, 4, 7, 3, 6, 3, 5, 4, 5, 6]
OVERRUN_MS = 20


def write_wav(path, samples, rate=RATE):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(struct.pack(f"<{len(samples)}h", *samples))


def ms_of(samples):
    return len(samples) * 1000 // RATE


def surah_chapter(surah, verses, rng):
    """The samples of one surah's file and its chapter object."""
    samples = [0] * (LEAD_IN_MS * RATE // 1000)
    stamps = []
    for verse, words in verses:
        if stamps:
            samples.extend([0] * (VERSE_PAUSE_MS * RATE // 1000))
        start = ms_of(samples)
        segments = []
        for word in range(max(words - 1, 1)):  # the verse-number mark is not recited
            begin = ms_of(samples)
            samples.extend(tone(rng.randrange(150, 301, 10), word % 5))
            segments.append([word + 1, begin, ms_of(samples)])
        stamps.append({"verse_key": f"{surah}:{verse}", "timestamp_from": start, "timestamp_to": ms_of(samples),
                       "duration": ms_of(samples) - start, "segments": segments})
    samples.extend([0] * (TAIL_MS * RATE // 1000))
    if surah % 10 == 0:
        stamps[-1]["timestamp_to"] = ms_of(samples) + OVERRUN_MS
    return samples, {"audio_file": {"id": surah, "chapter_id": surah, "format": "wav", "timestamps": stamps}}


def make_surahs(words_tsv, out_dir):
    by_surah = {}
    for _, surah, verse, words in read_word_counts(words_tsv):
        by_surah.setdefault(surah, []).append((verse, words))
    shutil.rmtree(out_dir, ignore_errors=True)
    for sub in ("audio", "timings"):
        os.makedirs(os.path.join(out_dir, sub))
    rng = random.Random(11)
    listed, wrapped = [], []
    for surah, verses in sorted(by_surah.items()):
        samples, chapter = surah_chapter(surah, verses, rng)
        write_wav(os.path.join(out_dir, "audio", f"{surah}.wav" if surah == 1 else f"{surah:03d}.wav"), samples)
        if 100 <= surah < 110:
            listed.append(chapter)
        elif surah >= 110:
            wrapped.append(chapter)
        else:
            with open(os.path.join(out_dir, "timings", f"{surah:03d}.json"), "w") as out:
                json.dump(chapter, out)
    with open(os.path.join(out_dir, "timings", "list.json"), "w") as out:
        json.dump(listed, out)
    with open(os.path.join(out_dir, "timings", "wrapped.json"), "w") as out:
        json.dump({"audio_files": wrapped, "meta": {"reciter": "synthesized"}}, out)
    print(f"{out_dir}: {len(by_surah)} surah files, timings in {len(os.listdir(os.path.join(out_dir, 'timings')))} files")


def make_verses(out_dir):
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    samples = tone(40, 1)
    for surah, count in enumerate(VERSE_COUNTS, 1):
        for verse in range(1, count + 1):
            write_wav(os.path.join(out_dir, f"{surah:03d}{verse:03d}.wav"), samples)
    bismillah = os.path.join(out_dir, "bismillah.mp3")
    if subprocess.run(["sox", "-n", bismillah, "synth", "1", "sine", "440"], capture_output=True).returncode != 0:
        write_wav(bismillah, tone(1000, 2))  # sox without MP3: the name is what matters
    with open(os.path.join(out_dir, "index.html"), "w") as page:
        page.write("<html><body>recitation</body></html>\n")
    print(f"{out_dir}: {sum(VERSE_COUNTS)} verse files and 2 more")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "surahs":
        make_surahs(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "verses":
        make_verses(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
