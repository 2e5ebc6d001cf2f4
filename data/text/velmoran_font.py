"""Builds the player's Arabic font "Velmoran Quran" from Amiri Quran.

Each private-use code point maps to a composite glyph that places the source font's
glyphs of one shaped cluster at HarfBuzz's offsets; the layout tables go, since the
player draws without shaping. Vertical metrics stay those of the source font."""

from fontTools import subset
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables import _g_l_y_f
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

from shaping import Cluster

FAMILY = "Velmoran Quran"
POSTSCRIPT_NAME = "VelmoranQuran-Regular"
# Latin letters of the layout engine's row-height string, taken from Amiri so the
# string measures in this one font.
LATIN_LETTERS = "kj"
# Space on either side of a sign that stands as a word of its own (font units).
SIGN_MARGIN = 80


class FontError(Exception):
    pass


def glyph_bounds(glyf, name):
    glyph = glyf[name]
    if glyph.numberOfContours == 0:
        return None
    if not hasattr(glyph, "xMin"):
        glyph.recalcBounds(glyf)
    return glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax


def cluster_bounds(glyf, cluster):
    """Ink box of a cluster in font units, or None when it has no ink."""
    boxes = []
    for name, x, y in cluster.components:
        box = glyph_bounds(glyf, name)
        if box:
            boxes.append((box[0] + x, box[1] + y, box[2] + x, box[3] + y))
    if not boxes:
        return None
    return (min(b[0] for b in boxes), min(b[1] for b in boxes),
            max(b[2] for b in boxes), max(b[3] for b in boxes))


def standalone_sign(font, clusters, on_base):
    """A sign as a cluster of its own. A spacing sign is taken as shaped; a mark, shaped
    on a base so that it sits at its usual height, loses the base's glyphs and gets an
    advance of its ink plus a margin each side."""
    components = tuple(c for cluster in clusters for c in cluster.components)
    if not on_base:
        return Cluster(components, sum(cluster.advance for cluster in clusters))
    metrics = font["hmtx"]
    components = tuple(c for c in components if metrics[c[0]][0] == 0)
    box = cluster_bounds(font["glyf"], Cluster(components, 0))
    if box is None:
        raise FontError("a sign glyph of the source font has no outline")
    shift = SIGN_MARGIN - box[0]
    return Cluster(tuple((n, x + shift, y) for n, x, y in components),
                   box[2] - box[0] + 2 * SIGN_MARGIN)


def composite_glyph(glyf, cluster):
    glyph = _g_l_y_f.Glyph()
    components = []
    for name, x, y in cluster.components:
        if glyf[name].numberOfContours == 0:
            continue  # nothing to draw, and an empty component only confuses some rasterizers
        component = _g_l_y_f.GlyphComponent()
        component.glyphName = name
        component.x, component.y = x, y
        component.flags = _g_l_y_f.ROUND_XY_TO_GRID
        components.append(component)
    if not components:
        glyph.numberOfContours = 0
        return glyph
    glyph.numberOfContours = -1
    glyph.components = components
    return glyph


def latin_glyph(latin_font, name):
    """An outline of the Latin font as a simple glyph (components resolved)."""
    recording = DecomposingRecordingPen(latin_font.getGlyphSet())
    latin_font.getGlyphSet()[name].draw(recording)
    pen = TTGlyphPen(None)
    recording.replay(pen)
    return pen.glyph()


def add_glyph(font, name, glyph, advance):
    glyf = font["glyf"]
    glyf.glyphs[name] = glyph
    glyph.recalcBounds(glyf)
    font["hmtx"].metrics[name] = (advance, getattr(glyph, "xMin", 0))


def row_height_glyphs(glyf, glyphs):
    """The clusters that reach highest and lowest: the row-height string's glyphs."""
    boxes = {code: cluster_bounds(glyf, cluster) for code, cluster in glyphs.items()}
    inked = [code for code, box in boxes.items() if box]
    tallest = max(inked, key=lambda code: (boxes[code][3], -code))
    deepest = min(inked, key=lambda code: (boxes[code][1], code))
    return glyphs[tallest], glyphs[deepest]


def new_cmap(mapping):
    table = newTable("cmap")
    table.tableVersion = 0
    table.tables = []
    for platform, encoding in ((0, 3), (3, 1)):
        sub = cmap_format_4(4)
        sub.platformID, sub.platEncID, sub.language = platform, encoding, 0
        sub.cmap = dict(mapping)
        table.tables.append(sub)
    return table


def set_names(font, version):
    name = font["name"]
    copyright = name.getDebugName(0) or ""
    licence = name.getDebugName(13) or ""
    licence_url = name.getDebugName(14) or ""
    designer = name.getDebugName(9) or ""
    name.names = []
    entries = {
        0: f"{copyright} Velmoran Quran is a modified version: shaped clusters of the original "
           "font re-encoded as private-use glyphs.",
        1: FAMILY,
        2: "Regular",
        3: f"{version};{POSTSCRIPT_NAME}",
        4: FAMILY,
        5: f"Version {version}",
        6: POSTSCRIPT_NAME,
        9: designer,
        13: licence,
        14: licence_url,
    }
    for name_id, text in entries.items():
        if text:
            name.setName(text, name_id, 3, 1, 0x409)


def subset_to(font, glyph_names):
    options = subset.Options()
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "BASE", "JSTF", "kern"]
    options.hinting = False
    options.glyph_names = False
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.prune_unicode_ranges = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(glyphs=glyph_names)
    subsetter.subset(font)


def build_font(source_path, latin_path, glyphs, output_path):
    """Writes the font. `glyphs` maps private-use code points to clusters; the row-height
    code points are added here. Returns the glyphs with them."""
    font = TTFont(source_path, recalcTimestamp=False)
    latin = TTFont(latin_path)
    if font["head"].unitsPerEm != latin["head"].unitsPerEm:
        raise FontError("the Latin font's units per em differ from the Arabic font's")
    glyf = font["glyf"]
    source_cmap = font.getBestCmap()

    glyphs = dict(glyphs)
    tallest, deepest = row_height_glyphs(glyf, glyphs)
    glyphs[0xE305], glyphs[0xE3EA] = tallest, deepest

    order = list(font.getGlyphOrder())
    names = {}      # Cluster -> glyph name; code points that share a cluster share a glyph
    mapping = {0x20: source_cmap[0x20]}
    new_glyphs = []
    for code in sorted(glyphs):
        cluster = glyphs[code]
        if cluster not in names:
            names[cluster] = f"uni{code:04X}"
            new_glyphs.append((names[cluster], composite_glyph(glyf, cluster), cluster.advance))
        mapping[code] = names[cluster]
    latin_cmap = latin.getBestCmap()
    for letter in LATIN_LETTERS:
        name = f"latin.{latin_cmap[ord(letter)]}"
        new_glyphs.append((name, latin_glyph(latin, latin_cmap[ord(letter)]),
                           latin["hmtx"][latin_cmap[ord(letter)]][0]))
        mapping[ord(letter)] = name

    order += [name for name, _, _ in new_glyphs]
    font.setGlyphOrder(order)
    glyf.glyphOrder = order
    for name, glyph, advance in new_glyphs:
        add_glyph(font, name, glyph, advance)

    font["cmap"] = new_cmap(mapping)
    subset_to(font, [".notdef", source_cmap[0x20]] + [name for name, _, _ in new_glyphs])
    set_names(font, f"{font['head'].fontRevision:.3f}")
    font.save(output_path, reorderTables=True)
    return glyphs
