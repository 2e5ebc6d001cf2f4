#!/usr/bin/env python3
"""Recites a program folder made by word_timed_folder.py through lumaqi-shot on
SDL's disk driver and checks the highlight and the silences against the audio.

    check_word_timing.py BUILD_DIR FOLDER [SECONDS]

Every 50 ms lumaqi-shot reports the recited segment and the device's position
(a segment lasts from the end of the one before, or the verse's start, to its own
end, and a verse's last one on through the recording's pause after the verse);
the word heard then lies at most one SDL buffer (1024 frames, 46 ms) before
that position. Prints the worst distance between the reported segment and the
word heard (goal: at most 250 ms), and for each verse boundary the silence the
output has against the recording's own (goal: at most 40 ms more where the
next verse lies in the same file).
"""
import os
import re
import struct
import subprocess
import sys
import tempfile

RATE = 22050
BUFFER_MS = 1024 * 1000 // RATE


def password(folder):
    with open(os.path.join(folder, "Lumaqi.conf")) as conf:
        for line in conf:
            if line.startswith("ArchivePassword="):
                return line.split("=", 1)[1].strip()
    return os.environ.get("LUMAQI_ARCHIVE_PASSWORD", "")


def segment_table(build, folder):
    env = dict(os.environ, LUMAQI_ARCHIVE_PASSWORD=password(folder))
    text = subprocess.run([os.path.join(build, "bin", "uxiv"), "cat", os.path.join(folder, "Lumaqi.uxiv"),
                           "Segment.qtx"], env=env, check=True, capture_output=True).stdout.decode()
    table = []
    for line in text.splitlines():
        fields = [f for f in line.split(";") if f]
        numbers = list(map(int, fields[1:]))
        segments = [numbers[2 + 4 * k: 6 + 4 * k] for k in range((len(numbers) - 2) // 4)]
        table.append((fields[0], numbers[0], numbers[1], segments))
    return table


def distance(position, start, end):
    return 0 if start <= position <= end else min(abs(position - start), abs(position - end))


def silences(samples):
    """Lengths in ms of the runs of silence between sounds."""
    runs, run, sounded = [], 0, False
    for sample in samples:
        if sample == 0:
            run += 1
            continue
        if sounded and run:
            runs.append(run * 1000 / RATE)
        run, sounded = 0, True
    return runs


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    build, folder = sys.argv[1], sys.argv[2]
    seconds = int(sys.argv[3]) if len(sys.argv) == 4 else 30
    table = segment_table(build, folder)
    with tempfile.TemporaryDirectory() as work:
        raw = os.path.join(work, "out.raw")
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw, QT_QPA_PLATFORM="offscreen")
        env.pop("SDL_DISKAUDIODELAY", None)
        steps = ["Enter"] + ["wait:50"] * (seconds * 20)
        out = subprocess.run([os.path.join(build, "bin", "lumaqi-shot"), "--folder", folder,
                              os.path.join(work, "end.png")] + steps, env=env, check=True, capture_output=True)
        with open(raw, "rb") as f:
            data = f.read()
    samples = struct.unpack(f"<{len(data) // 2}h", data[: len(data) // 2 * 2])

    worst, lines, verses = 0, 0, []
    for line in out.stdout.decode().splitlines():
        state = dict(re.findall(r"(\w+)=(\S+)", line))
        verse, k, position = int(state["verse"]), int(state["segment"]), int(state["position"])
        # While the formula plays nothing is recited; it is line 0 of the table.
        playing = 0 if state["playing"] == "1" and k < 0 else verse
        if not verses or verses[-1] != playing:
            verses.append(playing)
        # The line of the key press itself comes before the player's first step.
        if state["step"] == "Enter" or state["playing"] != "1" or k < 0 or position < 0:
            continue
        _, _, _, segments = table[verse]
        start = segments[k - 1][3] if k > 0 else table[verse][1]
        end = segments[k][3]
        # The last words of a verse stay marked through the recording's pause after it.
        if k == len(segments) - 1 and verse + 1 < len(table) and table[verse + 1][0] == table[verse][0]:
            end = max(end, table[verse + 1][1])
        heard = [position, position - BUFFER_MS]
        worst = max(worst, *(distance(p, start, end) for p in heard))
        lines += 1
    print(f"highlight: {lines} state lines while reciting; worst distance from the word heard {worst} ms "
          "(goal at most 250)")

    # The recording's own silence at each boundary the recitation crossed; the
    # formula before a new surah is a play of its own and its boundaries too.
    runs = silences(samples)
    boundaries = []
    for before, after in zip(verses, verses[1:]):
        file_before, _, end_before, _ = table[before]
        file_after, start_after, _, _ = table[after]
        same_file = file_before == file_after and 0 <= start_after - end_before <= 2000
        boundaries.append((before, after, start_after - end_before if same_file else 0, same_file))
    print(f"silences in the output: {len(runs)}; verse boundaries crossed: {len(boundaries)}")
    worst_added = 0
    for (before, after, own, same_file), measured in zip(boundaries, runs):
        added = measured - own
        if same_file:
            worst_added = max(worst_added, added)
        print(f"  {before:3d} -> {after:3d}  {'same file' if same_file else 'new play '}  own {own:4d} ms  "
              f"output {measured:7.1f} ms  added {added:6.1f} ms")
    print(f"worst silence added inside one file: {worst_added:.1f} ms (goal at most 40)")


if __name__ == "__main__":
    main()
