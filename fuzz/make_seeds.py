#!/usr/bin/python3
"""Writes the small seed corpora of the fuzz targets, one folder per target.

    make_seeds.py OUT_FOLDER

Each target starts from a few well-formed inputs of the kind it reads, so the
fuzzer spends its time near the formats instead of rediscovering them.
"""
import io
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# The fixed password of the archive fuzzer (fuzz/archive/UxivFuzzer.cpp).
ARCHIVE_PASSWORD = "fuzzing password"


def archive_seeds():
    entries = {"Skin.qtx": b"Main.Color=$00AED6E6\r\n", "Segment.qtx": b"a.mp3;0;900;0;1;0;400\r\n",
               "Pic.jpg": bytes(range(40))}
    seeds = {}
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for name, data in entries.items():
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(data)
            paths.append(path)
        for plain in (False, True):
            out = os.path.join(folder, "seed.uxiv")
            command = [sys.executable, os.path.join(ROOT, "tests/archive/make_archive.py"), "write", out,
                       "--password", ARCHIVE_PASSWORD] + paths
            subprocess.run(command + (["--plain"] if plain else []), check=True)
            with open(out, "rb") as f:
                # The first byte picks the fuzzer's mode; even takes the file as it is.
                seeds["plain" if plain else "sound"] = b"\x00" + f.read()
    return seeds


def list_seeds():
    return {
        "ansi": b"Main.Title=Lumaqi Player\r\nMain.Exit=Keluar\nMain.About=Tentang\r",
        "utf8": "\ufeffone\u2028two\r\nthree\n".encode("utf-8"),
        "utf16le": "\ufeffone\r\ntwo\u2028three".encode("utf-16-le"),
        "utf16be": "\ufeffone\r\ntwo\x00three".encode("utf-16-be"),
    }


def strtoint_seeds():
    return {name: text.encode() for name, text in
            {"decimal": "  -2147483648", "dollar": "$00AED6E6", "zerox": "0x7fffffff", "junk": "12a"}.items()}


def splitstring_seeds():
    # FuzzedDataProvider: the flag is the last byte; the delimiter sets are
    # read from the front, each ended by a backslash and one more character.
    return {
        "segment": b";\\ ,\\ juz001.mp3;0;5200;;0;1;0;900;2;3;900;5200;\x00",
        "kept": b"; ,\\ ,\\ a b;;c, d \x01",
    }


def picture(image, fmt, **options):
    out = io.BytesIO()
    image.save(out, fmt, **options)
    return out.getvalue()


def jpeg_seeds():
    from PIL import Image
    colour = Image.new("RGB", (19, 11), (230, 214, 174))
    for x in range(19):
        colour.putpixel((x, x % 11), (16, 58, 64))
    grey = colour.convert("L")
    baseline = picture(colour, "JPEG", quality=60)
    return {
        "baseline": baseline,
        "progressive": picture(colour, "JPEG", quality=60, progressive=True),
        "grey": picture(grey, "JPEG", quality=60),
        "subsampled": picture(colour, "JPEG", quality=40, subsampling=2),
        "cut": baseline[:len(baseline) * 2 // 3],
    }


def bmp_seeds():
    from PIL import Image
    colour = Image.new("RGB", (7, 5), (230, 214, 174))
    for x in range(7):
        colour.putpixel((x, x % 5), (16, 58, 64))
    seeds = {
        "rgb24": picture(colour, "BMP"),
        "palette8": picture(colour.convert("P"), "BMP"),
        "mono1": picture(colour.convert("1"), "BMP"),
    }
    # A top-down picture: the same file with its height negated.
    top_down = bytearray(seeds["rgb24"])
    height = struct.unpack_from("<i", top_down, 22)[0]
    struct.pack_into("<i", top_down, 22, -height)
    seeds["topdown"] = bytes(top_down)
    return seeds


def skin_seeds():
    # One value a line, in the fuzzer's key order, then the three Main colours;
    # the first byte also picks the viewer variant.
    keys = ["10", "20", "100", "30", "DejaVu Sans", "$00141A1E", "9", "$00AED6E6", "80", "-70", "4", "6",
            "DejaVu Sans", "9", "$002A32A8", "-20", "-110", "$00E6D6AE", "$00403A10", "-90"]
    arabic = list(keys)
    arabic[0] = "0"
    return {
        "translation": "\r\n".join(keys).encode(),
        "arabic": "\r\n".join(arabic).encode(),
        "bad": "\r\n".join(keys[:6] + ["12pt"] + keys[7:]).encode(),
    }


def segment_seeds():
    return {
        "verse": b"recitation/001001.mp3;0;5200;0;1;0;900;2;3;900;5200",
        "runs": b";;juz.mp3;;100;;;4000;0;0;100;2000;;1;1;2000;4000;7",
        "short": b"juz.mp3;100",
        "big": b"a.mp3;-2147483648;2147483647;2147483647;-1;$7FFFFFFF;0x10",
        # Found by the fuzzer: the pause before a verse that starts at the top of
        # the int range, after one that ends at -1, overflowed.
        "flow-overflow": b"rezn/0010ecn/001001;;2147483647;-1;$7FF;00520;0f;9;\xda;5r00",
        # Names the player must refuse or fail to open, beside good lines.
        "names": b"outside/x.mp3;0;900\n../x.mp3;0;900\nmissing.mp3;0;900\n\nok.mp3;0;900;0;0;0;100",
    }


def timings_seeds():
    return {
        # The README's examples of both forms.
        "verse-files": b'[{"surah": 78, "ayah": 1, "segments": [[0, 1, 0, 630], [1, 2, 650, 1570]]}]',
        "chapter": b'{"audio_file": {"chapter_id": 78, "timestamps": [{"verse_key": "78:1", "timestamp_from": 0, '
                   b'"timestamp_to": 6493, "segments": [[1, 0, 630], [2, 650, 1570]]}]}}',
        "audio-files": b'{"audio_files": [{"chapter_id": 1, "timestamps": [{"verse_key": "1:1", '
                       b'"timestamp_from": 10, "timestamp_to": 900, "segments": [[1, 10, 400]]}]}]}',
        # Found by the fuzzer: a word position at the bottom of the int range.
        "position-overflow": b'{"audio_file": {"chapter_id": 78, "timestamps": [{"verse_key": "78:1", '
                             b'"timestamp_from": 0, "timestamp_to": 9, "segments": [[-2147483648, 0, 9]]}]}}',
        "bad": b'[{"surah": 78, "ayah": 1e400, "segments": [[1, 2, 3]]}, 7, "x"]',
    }


SEEDS = {
    "fuzz_uxiv": archive_seeds,
    "fuzz_lists": list_seeds,
    "fuzz_strtoint": strtoint_seeds,
    "fuzz_splitstring": splitstring_seeds,
    "fuzz_jpeg": jpeg_seeds,
    "fuzz_bmp": bmp_seeds,
    "fuzz_skin": skin_seeds,
    "fuzz_segment": segment_seeds,
    "fuzz_timings": timings_seeds,
}


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = sys.argv[1]
    for target, make in SEEDS.items():
        folder = os.path.join(out, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in make().items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
