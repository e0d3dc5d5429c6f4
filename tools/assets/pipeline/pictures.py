"""Pictures: emoji icons, our own SVG drawings and menu tiles, rasterised with rsvg-convert.

Tables in assets/pictures/*.tsv map a name to a source; their '#! output:' lines say which files
each row becomes ('{name}' is replaced, a pattern ending in .svg keeps the vector document).
"""

import glob
import json
import os
import re

from . import continents, topojson, tracing, transforms, tuxpaint, world_maps
from .core import WEBP_ENCODINGS, WEBP_OPTIONS, BuildError, Job, read_table, run

EMOJI_PACKAGE = "@iconify-json/fluent-emoji-flat"
# The continent maps: Natural Earth's countries at 1:50 million, fine enough for a map whose
# continent is some 4000 pixels across.
ATLAS_PACKAGE = "world-atlas"
ATLAS_FILE = "countries-50m.json"
MAP_COLOURS = 64
TEXT_FONT = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"


class EmojiSet:
    def __init__(self, icons_json):
        with open(icons_json, encoding="utf-8") as f:
            data = json.load(f)
        self.icons = data["icons"]
        self.aliases = data.get("aliases", {})
        self.width = data.get("width", 16)
        self.height = data.get("height", 16)

    def svg(self, name):
        """A standalone SVG document of one icon, or None when the set has no such name."""
        flips = {"hFlip": False, "vFlip": False}
        seen = 0
        while name in self.aliases and name not in self.icons:
            alias = self.aliases[name]
            for k in flips:
                flips[k] ^= bool(alias.get(k, False))
            name = alias["parent"]
            seen += 1
            if seen > 8:
                return None
        icon = self.icons.get(name)
        if icon is None:
            return None
        w = icon.get("width", self.width)
        h = icon.get("height", self.height)
        left, top = icon.get("left", 0), icon.get("top", 0)
        body = icon["body"]
        for k in flips:
            flips[k] ^= bool(icon.get(k, False))
        if flips["hFlip"] or flips["vFlip"]:
            sx = -1 if flips["hFlip"] else 1
            sy = -1 if flips["vFlip"] else 1
            tx = (2 * left + w) if flips["hFlip"] else 0
            ty = (2 * top + h) if flips["vFlip"] else 0
            body = '<g transform="translate(%g %g) scale(%d %d)">%s</g>' % (tx, ty, sx, sy, body)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" '
                'viewBox="%g %g %g %g">%s</svg>\n' % (w, h, left, top, w, h, body))

    def body_in_box(self, name, x, y, size):
        """The icon as a nested <svg> placed in a square of the given size (for compositions)."""
        doc = self.svg(name)
        if doc is None:
            return None
        m = re.match(r'<svg [^>]*viewBox="([^"]+)">(.*)</svg>\s*$', doc, re.S)
        return ('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%s">%s</svg>'
                % (x, y, size, size, m.group(1), m.group(2)))


def _tint(hex_colour, amount):
    """Mixes a colour with white (amount > 0) or black (amount < 0)."""
    c = hex_colour.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    target = 255 if amount > 0 else 0
    a = abs(amount)
    return "#%02x%02x%02x" % tuple(round(v + (target - v) * a) for v in rgb)


def tile_svg(emoji, icon, colour):
    """A menu tile: a rounded, softly shaded card of one colour with the icon on a light disc."""
    inner = emoji.body_in_box(icon, 120, 112, 400)
    if inner is None:
        return None
    light, dark = _tint(colour, 0.35), _tint(colour, -0.18)
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="640" height="640" viewBox="0 0 640 640">'
        '<defs><linearGradient id="card" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
        '</defs>'
        '<rect x="24" y="40" width="592" height="584" rx="112" fill="%s" opacity="0.45"/>'
        '<rect x="24" y="20" width="592" height="584" rx="112" fill="url(#card)"/>'
        '<rect x="44" y="40" width="552" height="544" rx="96" fill="none" stroke="#ffffff" '
        'stroke-opacity="0.55" stroke-width="8"/>'
        '<circle cx="320" cy="312" r="226" fill="#ffffff" fill-opacity="0.42"/>'
        '<ellipse cx="320" cy="500" rx="150" ry="22" fill="%s" fill-opacity="0.35"/>'
        '%s</svg>\n' % (light, colour, dark, dark, inner))


def add_jobs(builder, assets_dir, icons_json, atlas_json):
    emoji = EmojiSet(icons_json)
    sources = Sources(emoji, assets_dir, world_maps.Atlas(atlas_json))
    for table in sorted(glob.glob(os.path.join(assets_dir, "pictures", "*.tsv"))):
        settings, rows = read_table(table)
        if os.path.basename(table) == PALETTES:
            continue
        outputs = [_parse_output(table, o) for o in settings.get("output", [])]
        if not outputs:
            raise BuildError("%s: no '#! output:' line" % table)
        encoding = settings.get("encoding", ["lossless"])[-1]
        if encoding not in WEBP_ENCODINGS:
            raise BuildError("%s: '#! encoding:' is one of %s" % (table, ", ".join(sorted(WEBP_ENCODINGS))))
        for lineno, cells in rows:
            where = "%s:%d" % (os.path.relpath(table, assets_dir), lineno)
            if len(cells) < 2:
                raise BuildError("%s: expected name<TAB>source" % where)
            name, source = cells[0], cells[1]
            size = tuple(int(v) for v in cells[2:4]) if len(cells) >= 4 else None
            # A landscape is drawn for the frame it fills, so it takes the first raster size.
            frame = size or next((o for _p, o in outputs if o != "svg"), (1024, 1024))
            dots, source = _dots(source, where)
            svg_text, inputs = sources.svg(source, where, frame)
            # The maps are flat colours, which a small palette keeps exactly at a third of the size.
            colours = MAP_COLOURS if source.startswith("world:") else None
            for pattern, out_size in outputs:
                path = pattern.replace("{name}", name)
                if out_size == "svg" and dots:
                    _add_dots_svg(builder, path, svg_text, inputs, dots)
                elif out_size == "svg":
                    _add_svg(builder, path, svg_text, inputs)
                else:
                    w, h = size or out_size
                    _add_png(builder, path, svg_text, inputs, w, h, colours, WEBP_ENCODINGS[encoding])


PALETTES = "landscape-palettes.tsv"
# The colouring pages of the drawing set: the outline's id the games look for, and the share of
# the picture below which a shape is too small to colour.
COLOURING_OUTLINE = "happyColoring"
COLOURING_SLIVER = 0.003


def _parse_output(table, text):
    parts = text.split()
    if len(parts) == 1 and parts[0].endswith(".svg"):
        return parts[0], "svg"
    if len(parts) == 3:
        return parts[0], (int(parts[1]), int(parts[2]))
    raise BuildError("%s: '#! output: PATTERN WIDTH HEIGHT' or a PATTERN ending in .svg, "
                     "got '%s'" % (table, text))


COLOUR_ALPHA = re.compile(r"(#[0-9a-fA-F]{6})(?:@([0-9.]+))?")
BOX = re.compile(r"-?[0-9.]+,-?[0-9.]+,[0-9.]+,[0-9.]+")


class Sources:
    """Turns a source text of a picture table into (SVG document, input files).

    Sources nest: 'silhouette:recolour:flamingo:#f5f5f5=#ffffff:#000000@0.3' is the shadow of
    a recoloured flamingo, so a transform reads its own argument from the end of the text.
    """

    def __init__(self, emoji, assets_dir, atlas=None):
        self.emoji = emoji
        self.atlas = atlas
        self.svg_dir = os.path.join(assets_dir, "pictures", "svg")
        self.palette_file = os.path.join(assets_dir, "pictures", PALETTES)
        self._palettes = None

    def palettes(self):
        if self._palettes is None:
            self._palettes = {}
            if os.path.isfile(self.palette_file):
                _s, rows = read_table(self.palette_file)
                for lineno, cells in rows:
                    try:
                        p = transforms.parse_palette(cells)
                    except transforms.TransformError as exc:
                        raise BuildError("%s:%d: %s" % (PALETTES, lineno, exc))
                    self._palettes[p["name"]] = p
        return self._palettes

    def svg(self, source, where, frame=(1024, 1024)):
        try:
            return self._svg(source, where, frame)
        except transforms.TransformError as exc:
            raise BuildError("%s: %s: %s" % (where, source, exc))

    def _svg(self, source, where, frame):
        kind, _, arg = source.partition(":")
        if not arg:
            kind, arg = "emoji", source
        if kind == "emoji":
            text = self.emoji.svg(arg)
            if text is None:
                raise BuildError("%s: the emoji set has no icon '%s'" % (where, arg))
            return text, []
        if kind == "svg":
            path = self._drawing(arg, where)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            # Lettering is drawn with the installed fonts, so they are inputs of the picture too.
            fonts = [TEXT_FONT] if "<text" in text else []
            return text, [path] + fonts
        if kind == "tile":
            icon, _, colour = arg.partition(":")
            if not re.fullmatch(r"#[0-9a-fA-F]{6}", colour):
                raise BuildError("%s: tile needs ICON:#rrggbb" % where)
            text = tile_svg(self.emoji, icon, colour)
            if text is None:
                raise BuildError("%s: the emoji set has no icon '%s'" % (where, icon))
            return text, []
        if kind == "silhouette":
            inner, _, spec = arg.rpartition(":")
            m = COLOUR_ALPHA.fullmatch(spec)
            if not inner or not m:
                raise BuildError("%s: silhouette needs SRC:#rrggbb[@alpha]" % where)
            text, inputs = self._svg(inner, where, frame)
            alpha = float(m.group(2)) if m.group(2) else 1.0
            return transforms.silhouette(text, m.group(1), alpha), inputs
        if kind == "recolour":
            inner, _, spec = arg.rpartition(":")
            if not inner or "=" not in spec:
                raise BuildError("%s: recolour needs SRC:#from=#to,..." % where)
            text, inputs = self._svg(inner, where, frame)
            return transforms.recolour(text, transforms.parse_colour_map(spec)), inputs
        if kind == "pale":
            text, inputs = self._svg(arg, where, frame)
            return transforms.pale(text), inputs
        if kind == "regions":
            text, inputs = self._svg(arg, where, frame)
            return transforms.regions(text), inputs
        if kind == "colouring":
            text, inputs = self._svg(arg, where, frame)
            return transforms.regions(text, outline_id=COLOURING_OUTLINE, min_share=COLOURING_SLIVER), inputs
        if kind == "compose":
            backdrop, _, rest = arg.partition(":")
            box = None
            inner, _, last = rest.rpartition(":")
            if inner and BOX.fullmatch(last):
                box, rest = transforms.parse_box(last), inner
            if not rest:
                raise BuildError("%s: compose needs BACKDROP:SRC[:X,Y,W,H]" % where)
            path = self._drawing(backdrop, where)
            with open(path, encoding="utf-8") as f:
                back = f.read()
            placed, inputs = self._placed(rest, where, frame)
            return transforms.compose(back, placed, box), [path] + inputs
        if kind == "landscape":
            parts = arg.split(":")
            if len(parts) != 3 or not re.fullmatch(r"[0-9]+", parts[2]):
                raise BuildError("%s: landscape needs PALETTE:PROPS:SEED" % where)
            palette = self.palettes().get(parts[0])
            if palette is None:
                raise BuildError("%s: no palette '%s' in %s" % (where, parts[0], PALETTES))
            props = transforms.parse_props(parts[1])
            text = transforms.landscape(palette, props, int(parts[2]), frame[0], frame[1],
                                        self.emoji.svg)
            return text, [self.palette_file]
        if kind == "world":
            if self.atlas is None:
                raise BuildError("%s: no world atlas to draw maps from" % where)
            try:
                return world_maps.svg(self.atlas, arg, frame), [self.atlas.path]
            except (world_maps.MapError, continents.ContinentError,
                    topojson.TopologyError) as exc:
                raise BuildError("%s: %s" % (where, exc))
        raise BuildError("%s: unknown picture source '%s'" % (where, source))

    def _drawing(self, name, where):
        path = os.path.join(self.svg_dir, name)
        if not os.path.isfile(path) or os.path.dirname(os.path.normpath(name)) != "":
            raise BuildError("%s: no drawing %s in assets/pictures/svg" % (where, name))
        return path

    def _placed(self, source, where, frame):
        """What compose places: a Tux Paint photo ('photo:NAME') as PNG data, else a picture."""
        kind, _, arg = source.partition(":")
        if kind == "photo":
            path = {n: png for n, png, _s in tuxpaint.find_animals()}.get(arg)
            if path is None:
                raise BuildError("%s: no Tux Paint animal photo %s" % (where, arg))
            with open(path, "rb") as f:
                return ("png", f.read()), [path]
        return self._svg(source, where, frame)


DOTS = re.compile(r"dots:([0-9]+):(.+)")


def _dots(source, where):
    """'dots:N:SRC': SRC with N dot-to-dot curves traced from its silhouette (tracing.py); the
    curves are traced when the file is made, so they need potrace only then."""
    m = DOTS.fullmatch(source)
    if not source.startswith("dots:"):
        return 0, source
    if not m or int(m.group(1)) < 1:
        raise BuildError("%s: dots needs N:SRC with N at least 1" % where)
    return int(m.group(1)), m.group(2)


def _add_dots_svg(builder, path, svg_text, inputs, count):
    def make(out, tmp):
        with open(out, "w", encoding="utf-8") as f:
            f.write(tracing.add_dot_curves(svg_text, count, tmp))
    builder.add(Job(path[:-len(".svg")], ".svg", make, ["dots", count, svg_text], inputs,
                    ["rsvg-convert", "potrace"], code=["pictures", "transforms", "tracing"]))


def _add_png(builder, path, svg_text, inputs, w, h, colours=None, webp_options=WEBP_OPTIONS):
    """colours: a palette size to reduce the picture to (pngquant), or None to keep it whole;
    webp_options: how the picture is packaged."""
    def make(out, tmp):
        src = os.path.join(tmp, "in.svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_text)
        full = os.path.join(tmp, "full.png") if colours else out
        run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", full, src])
        if colours:
            run(["pngquant", "--speed", "1", "--strip", "--force", "--output", out,
                 str(colours), full])
        return {"width": w, "height": h}
    tools = ["rsvg-convert"] + (["pngquant"] if colours else [])
    key = ["png", svg_text, w, h] + ([colours] if colours else [])
    job = Job(path, ".png", make, key, inputs, tools, code=["pictures", "transforms"])
    job.webp_options = webp_options
    builder.add(job)


def _add_svg(builder, path, svg_text, inputs):
    def make(out, tmp):
        with open(out, "w", encoding="utf-8") as f:
            f.write(svg_text)
    builder.add(Job(path[:-len(".svg")], ".svg", make, ["svg", svg_text], inputs,
                    code=["pictures", "transforms"]))
