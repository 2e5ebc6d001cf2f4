"""Shapes words with HarfBuzz (the hb-shape program) and cuts the result into clusters.

A cluster is what the player draws as one private-use character: the glyphs HarfBuzz
gave one cluster, each with its offset from the cluster's pen position, and the
cluster's advance. The player draws a word's characters left to right after reversing
them, so clusters are kept in logical order and placed exactly where HarfBuzz put them."""

import hashlib
import json
import os
import subprocess
import tempfile
from dataclasses import dataclass


@dataclass(frozen=True)
class Cluster:
    components: tuple  # ((glyph name, x, y), ...) in font units from the pen position
    advance: int


class ShapingError(Exception):
    pass


def hb_shape_version(hb_shape):
    result = subprocess.run([hb_shape, "--version"], capture_output=True, text=True, check=True)
    return result.stdout.splitlines()[0].strip()


def file_digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def clusters_of(glyphs):
    """Groups HarfBuzz's output (visual order, left to right) into clusters and
    returns them in logical order."""
    visual = []
    pen = 0
    current = None
    for g in glyphs:
        if current is None or current["cl"] != g["cl"]:
            current = {"cl": g["cl"], "origin": pen, "components": [], "advance": 0}
            visual.append(current)
        current["components"].append((g["g"], pen - current["origin"] + g["dx"], g["dy"]))
        current["advance"] += g["ax"]
        pen += g["ax"]
    ordered = sorted(visual, key=lambda c: c["cl"])
    return [Cluster(tuple(c["components"]), c["advance"]) for c in ordered]


def cluster_starts(glyphs):
    """Where each cluster starts in the shaped text (code points), in logical order."""
    return sorted({g["cl"] for g in glyphs})


class Shaper:
    """Shapes many words per hb-shape call and keeps the results in a cache file,
    valid for one font and one HarfBuzz version."""

    def __init__(self, font_path, cache_path, hb_shape="hb-shape"):
        self.font_path = font_path
        self.cache_path = cache_path
        self.hb_shape = hb_shape
        self.key = f"{file_digest(font_path)} {hb_shape_version(hb_shape)}"
        self.shaped = self.load_cache()
        self.dirty = False

    def load_cache(self):
        try:
            with open(self.cache_path, encoding="utf-8") as f:
                cache = json.load(f)
        except (OSError, ValueError):
            return {}
        return cache["words"] if cache.get("key") == self.key else {}

    def save_cache(self):
        if not self.dirty:
            return
        os.makedirs(os.path.dirname(self.cache_path) or ".", exist_ok=True)
        with open(self.cache_path, "w", encoding="utf-8") as f:
            json.dump({"key": self.key, "words": self.shaped}, f, ensure_ascii=False)
        self.dirty = False

    def run_hb_shape(self, words):
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
            f.write("\n".join(words) + "\n")
            text_file = f.name
        try:
            result = subprocess.run(
                [self.hb_shape, self.font_path, f"--text-file={text_file}",
                 "--output-format=json", "--cluster-level=0"],
                capture_output=True, text=True)
        finally:
            os.unlink(text_file)
        if result.returncode != 0:
            raise ShapingError(f"hb-shape failed: {result.stderr.strip()}")
        lines = result.stdout.splitlines()
        if len(lines) != len(words):
            raise ShapingError(f"hb-shape gave {len(lines)} results for {len(words)} words")
        return [json.loads(line) for line in lines]

    def shape(self, words):
        """Returns {word: [Cluster, ...]} for the given words (no spaces, no line breaks)."""
        missing = sorted({w for w in words if w not in self.shaped})
        if missing:
            for word, glyphs in zip(missing, self.run_hb_shape(missing)):
                self.shaped[word] = glyphs
            self.dirty = True
        result = {}
        for word in words:
            glyphs = self.shaped[word]
            if any(g["g"] == ".notdef" for g in glyphs):
                raise ShapingError(f"the font has no glyph for a character of {word!r} "
                                   f"({' '.join(f'U+{ord(c):04X}' for c in word)})")
            result[word] = clusters_of(glyphs)
        return result

    def starts(self, word):
        """cluster_starts of a word shaped before, one per cluster the player draws."""
        glyphs = self.shaped[word]
        starts = cluster_starts(glyphs)
        if len(starts) != len(clusters_of(glyphs)):
            raise ShapingError(f"HarfBuzz split a cluster of {word!r} in two")
        return starts
