"""Pictures: emoji icons, our own SVG drawings and menu tiles, rasterised with rsvg-convert.

Tables in assets/pictures/*.tsv map a name to a source; their '#! output:' lines say which files
each row becomes ('{name}' is replaced, a pattern ending in .svg keeps the vector document).
"""

import glob
import json
import os
import re

from .core import BuildError, Job, read_table, run

EMOJI_PACKAGE = "@iconify-json/fluent-emoji-flat"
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


def add_jobs(builder, assets_dir, icons_json):
    emoji = EmojiSet(icons_json)
    svg_dir = os.path.join(assets_dir, "pictures", "svg")
    for table in sorted(glob.glob(os.path.join(assets_dir, "pictures", "*.tsv"))):
        settings, rows = read_table(table)
        outputs = [_parse_output(table, o) for o in settings.get("output", [])]
        if not outputs:
            raise BuildError("%s: no '#! output:' line" % table)
        for lineno, cells in rows:
            where = "%s:%d" % (os.path.relpath(table, assets_dir), lineno)
            if len(cells) < 2:
                raise BuildError("%s: expected name<TAB>source" % where)
            name, source = cells[0], cells[1]
            size = tuple(int(v) for v in cells[2:4]) if len(cells) >= 4 else None
            svg_text, inputs = _source_svg(emoji, svg_dir, source, where)
            for pattern, out_size in outputs:
                path = pattern.replace("{name}", name)
                if out_size == "svg":
                    _add_svg(builder, path, svg_text, inputs)
                else:
                    w, h = size or out_size
                    _add_png(builder, path, svg_text, inputs, w, h)


def _parse_output(table, text):
    parts = text.split()
    if len(parts) == 1 and parts[0].endswith(".svg"):
        return parts[0], "svg"
    if len(parts) == 3:
        return parts[0], (int(parts[1]), int(parts[2]))
    raise BuildError("%s: '#! output: PATTERN WIDTH HEIGHT' or a PATTERN ending in .svg, "
                     "got '%s'" % (table, text))


def _source_svg(emoji, svg_dir, source, where):
    kind, _, arg = source.partition(":")
    if not arg:
        kind, arg = "emoji", source
    if kind == "emoji":
        text = emoji.svg(arg)
        if text is None:
            raise BuildError("%s: the emoji set has no icon '%s'" % (where, arg))
        return text, []
    if kind == "svg":
        path = os.path.join(svg_dir, arg)
        if not os.path.isfile(path) or os.path.dirname(os.path.normpath(arg)) != "":
            raise BuildError("%s: no drawing %s in assets/pictures/svg" % (where, arg))
        with open(path, encoding="utf-8") as f:
            text = f.read()
        # Lettering is drawn with the installed fonts, so they are inputs of the picture too.
        fonts = [TEXT_FONT] if "<text" in text else []
        return text, [path] + fonts
    if kind == "tile":
        icon, _, colour = arg.partition(":")
        if not re.fullmatch(r"#[0-9a-fA-F]{6}", colour):
            raise BuildError("%s: tile needs ICON:#rrggbb" % where)
        text = tile_svg(emoji, icon, colour)
        if text is None:
            raise BuildError("%s: the emoji set has no icon '%s'" % (where, icon))
        return text, []
    raise BuildError("%s: unknown picture source '%s'" % (where, source))


def _add_png(builder, path, svg_text, inputs, w, h):
    def make(out, tmp):
        src = os.path.join(tmp, "in.svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_text)
        run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", out, src])
        return {"width": w, "height": h}
    builder.add(Job(path, ".png", make, ["png", svg_text, w, h], inputs, ["rsvg-convert"],
                    code=["pictures"]))


def _add_svg(builder, path, svg_text, inputs):
    def make(out, tmp):
        with open(out, "w", encoding="utf-8") as f:
            f.write(svg_text)
    builder.add(Job(path[:-len(".svg")], ".svg", make, ["svg", svg_text], inputs))
