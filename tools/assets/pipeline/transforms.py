"""Picture transforms on SVG documents: one colour, a colour map, pale, regions to colour in,
a picture placed on a backdrop, and seeded landscapes.

Every function takes and returns a standalone SVG document as text, so the results can be
rasterised by rsvg-convert or written as vector output, and chained (a silhouette of a recolour).
"""

import base64
import colorsys
import random
import re
import xml.etree.ElementTree as ET

SVG_NS = "http://www.w3.org/2000/svg"
XLINK_NS = "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG_NS)
ET.register_namespace("xlink", XLINK_NS)

SHAPES = {"path", "circle", "ellipse", "rect", "polygon", "polyline", "line"}
PAINT_ATTRS = ("fill", "stroke", "stop-color", "flood-color")
HEX = re.compile(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b")


class TransformError(Exception):
    pass


def parse_colour(text):
    """'#rrggbb' or '#rgb' as an (r, g, b) tuple of 0..255."""
    m = re.fullmatch(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})", text.strip())
    if not m:
        raise TransformError("'%s' is not a #rrggbb colour" % text)
    h = m.group(1)
    if len(h) == 3:
        h = "".join(c * 2 for c in h)
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hex_colour(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in rgb)


def _local(tag):
    return tag.rsplit("}", 1)[-1]


def _parse(svg_text):
    try:
        return ET.fromstring(svg_text)
    except ET.ParseError as exc:
        raise TransformError("the picture is no well-formed SVG: %s" % exc)


def _serialise(root):
    return ET.tostring(root, encoding="unicode") + "\n"


def _paints(root, fn):
    """Calls fn(colour text) for every painted colour (attributes and style declarations) and
    puts its result in place; 'none' and references stay."""
    def swap(value):
        v = value.strip()
        if v in ("none", "transparent", "inherit") or v.startswith("url("):
            return value
        if v == "currentColor":
            v = "#000000"
        try:
            return fn(hex_colour(parse_colour(v)))
        except TransformError:
            return fn(_NAMED.get(v.lower(), "#000000"))
    for el in root.iter():
        for attr in PAINT_ATTRS:
            if attr in el.attrib:
                el.set(attr, swap(el.get(attr)))
        style = el.get("style")
        if style:
            decls = []
            for decl in style.split(";"):
                name, sep, value = decl.partition(":")
                if sep and name.strip() in PAINT_ATTRS:
                    value = swap(value)
                decls.append(name + sep + value)
            el.set("style", ";".join(decls))


_NAMED = {"black": "#000000", "white": "#ffffff", "red": "#ff0000", "green": "#008000",
          "blue": "#0000ff", "yellow": "#ffff00", "gray": "#808080", "grey": "#808080"}


def _wrap_children(root, **attrs):
    """Moves the content of the root into one group carrying attrs (inherited paint, opacity)."""
    group = ET.Element("{%s}g" % SVG_NS, {k.replace("_", "-"): v for k, v in attrs.items()})
    for child in list(root):
        if _local(child.tag) == "defs":
            continue
        root.remove(child)
        group.append(child)
    root.append(group)
    return group


def uses_gradients(svg_text):
    return bool(re.search(r"<(linearGradient|radialGradient|filter|pattern)\b|url\(#", svg_text))


def silhouette(svg_text, colour, alpha=1.0):
    """Every fill and stroke becomes one colour; alpha applies to the whole shape at once."""
    target = hex_colour(parse_colour(colour))
    if not 0.0 <= alpha <= 1.0:
        raise TransformError("silhouette alpha %g is outside 0..1" % alpha)
    root = _parse(svg_text)
    # Gradients paint through url() references; in a silhouette they are one colour too.
    for el in root.iter():
        for attr in ("fill", "stroke"):
            if el.get(attr, "").startswith("url("):
                el.set(attr, target)
    _paints(root, lambda _c: target)
    attrs = {"fill": target}
    if alpha < 1.0:
        attrs["opacity"] = "%g" % alpha
    _wrap_children(root, **attrs)
    return _serialise(root)


def parse_colour_map(text):
    """'#aaaaaa=#bbbbbb,#ccc=none' as {from: to} of normalised colours."""
    mapping = {}
    for item in text.split(","):
        src, sep, dst = item.partition("=")
        if not sep:
            raise TransformError("colour map item '%s' is not FROM=TO" % item)
        # 'none' drops a part (the branch a dove carries).
        mapping[hex_colour(parse_colour(src))] = ("none" if dst.strip() == "none"
                                                  else hex_colour(parse_colour(dst)))
    if not mapping:
        raise TransformError("empty colour map")
    return mapping


def recolour(svg_text, mapping, require_all=True):
    """Swaps colours by an exact map; a map entry the picture does not use is an error (a typo
    would otherwise quietly leave the picture as it was)."""
    root = _parse(svg_text)
    used = set()

    def swap(c):
        if c in mapping:
            used.add(c)
            return mapping[c]
        return c
    _paints(root, swap)
    unused = sorted(set(mapping) - used)
    if require_all and unused:
        raise TransformError("the picture has no colour %s" % ", ".join(unused))
    return _serialise(root)


def pale_colour(colour, saturation=0.35, whiten=0.55):
    r, g, b = (v / 255.0 for v in parse_colour(colour))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    r, g, b = colorsys.hls_to_rgb(h, l, s * saturation)
    return hex_colour([(v + (1.0 - v) * whiten) * 255 for v in (r, g, b)])


def pale(svg_text):
    """A washed-out variant: colours lose most of their saturation and move toward white."""
    root = _parse(svg_text)
    _paints(root, pale_colour)
    _wrap_children(root, fill=pale_colour("#000000"))
    return _serialise(root)


def regions(svg_text, outline_width=None, outline_id="outline", min_share=0.0):
    """A colouring page of a flat picture: every filled shape a white region with id detail-N,
    under a black outline group (`outline_id`) of the same shapes. Line-only shapes (no fill) and
    shapes whose box covers less than `min_share` of the picture stay in the outline only: a
    child cannot hit a sliver, and a page with one could never be finished."""
    if uses_gradients(svg_text):
        raise TransformError("the picture uses gradients or filters, so it has no flat regions")
    root = _parse(svg_text)
    box = [float(v) for v in root.get("viewBox", "0 0 32 32").replace(",", " ").split()]
    width = outline_width or max(box[2], box[3]) / 64.0
    least = min_share * box[2] * box[3]
    content = [c for c in list(root) if _local(c.tag) != "defs"]
    for c in content:
        root.remove(c)
    fill_group = ET.SubElement(root, "{%s}g" % SVG_NS, {"id": "regions"})
    line_group = ET.SubElement(root, "{%s}g" % SVG_NS, {
        "id": outline_id, "fill": "none", "stroke": "#000000", "stroke-width": "%g" % width,
        "stroke-linejoin": "round", "stroke-linecap": "round"})
    count = 0
    for c in content:
        fill_copy = _copy(c)
        line_copy = _copy(c)
        line_group.append(line_copy)
        for el in line_copy.iter():
            for attr in ("fill", "stroke", "stroke-width", "id", "opacity", "fill-opacity"):
                el.attrib.pop(attr, None)
            if _local(el.tag) in SHAPES:
                el.set("fill", "none")
        unfilled = []
        for el, filled in _with_fill(fill_copy, True):
            for attr in ("stroke", "stroke-width", "id", "opacity", "fill-opacity"):
                el.attrib.pop(attr, None)
            if _local(el.tag) in SHAPES:
                if not filled or _box_area(el) < least:
                    unfilled.append(el)
                    continue
                count += 1
                el.set("id", "detail-%d" % count)
                el.set("fill", "#ffffff")
            elif _local(el.tag) == "g":
                el.attrib.pop("fill", None)
        if any(el is fill_copy for el in unfilled):
            continue
        for el in unfilled:
            _remove(fill_copy, el)
        fill_group.append(fill_copy)
    if count == 0:
        raise TransformError("the picture has no shapes to make regions of")
    return _serialise(root)


def _own_fill(el):
    m = re.search(r"(?:^|;)\s*fill\s*:\s*([^;]+)", el.get("style", ""))
    return (m.group(1) if m else el.get("fill", "")).strip()


def _with_fill(el, inherited):
    """Every element of a subtree with whether it is filled (SVG's default fill is black)."""
    own = _own_fill(el)
    filled = inherited if not own else own != "none"
    yield el, filled
    for child in list(el):
        yield from _with_fill(child, filled)


def _remove(root, target):
    for parent in root.iter():
        if any(child is target for child in parent):
            parent.remove(target)
            return


PATH_TOKEN = re.compile(r"[MmLlHhVvCcSsQqTtAaZz]|[-+]?(?:[0-9]*\.[0-9]+|[0-9]+\.?)(?:[eE][-+]?[0-9]+)?")
PATH_ARITY = {"m": 2, "l": 2, "h": 1, "v": 1, "c": 6, "s": 4, "q": 4, "t": 2, "a": 7, "z": 0}


def _path_points(d):
    """The end and control points of path data in absolute units (a box of them holds the
    path; arcs count by their end points)."""
    tokens = PATH_TOKEN.findall(d)
    points, x, y, sx, sy, i, cmd = [], 0.0, 0.0, 0.0, 0.0, 0, None
    while i < len(tokens):
        if tokens[i].isalpha():
            cmd = tokens[i]
            i += 1
            if cmd in "zZ":
                x, y = sx, sy
                continue
        if cmd is None:
            break
        n = PATH_ARITY[cmd.lower()]
        args = [float(v) for v in tokens[i:i + n]]
        if len(args) < n:
            break
        i += n
        rel = cmd.islower()
        low = cmd.lower()
        if low == "h":
            x = args[0] + (x if rel else 0)
        elif low == "v":
            y = args[0] + (y if rel else 0)
        elif low == "a":
            x, y = args[5] + (x if rel else 0), args[6] + (y if rel else 0)
        else:
            pts = [(args[k] + (x if rel else 0), args[k + 1] + (y if rel else 0)) for k in range(0, n, 2)]
            points.extend(pts[:-1])
            x, y = pts[-1]
        points.append((x, y))
        if low == "m":
            sx, sy = x, y
            cmd = "l" if rel else "L"
    return points


def _box_area(el):
    """The area of a shape's box in its own units, an upper bound of what it covers."""
    tag = _local(el.tag)
    num = lambda k: float(re.sub(r"[a-z%]+$", "", el.get(k, "0")) or 0)
    if tag == "circle":
        return 4 * num("r") ** 2
    if tag == "ellipse":
        return 4 * num("rx") * num("ry")
    if tag == "rect":
        return num("width") * num("height")
    if tag == "path":
        points = _path_points(el.get("d", ""))
    elif tag in ("polygon", "polyline"):
        values = [float(v) for v in re.findall(r"[-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?", el.get("points", ""))]
        points = list(zip(values[0::2], values[1::2]))
    else:
        return 0.0
    if not points:
        return 0.0
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (max(xs) - min(xs)) * (max(ys) - min(ys))


def _copy(el):
    return ET.fromstring(ET.tostring(el))


def view_box(svg_text):
    root = _parse(svg_text)
    vb = root.get("viewBox")
    if vb:
        return [float(v) for v in vb.replace(",", " ").split()]
    w = float(re.sub(r"[a-z%]+$", "", root.get("width", "0")) or 0)
    h = float(re.sub(r"[a-z%]+$", "", root.get("height", "0")) or 0)
    if not w or not h:
        raise TransformError("the picture has neither a viewBox nor a width and height")
    return [0.0, 0.0, w, h]


def nested(svg_text, x, y, w, h, prefix):
    """The picture as a nested <svg> in a box, its ids prefixed so several can share a page."""
    root = _parse(svg_text)
    vb = view_box(svg_text)
    ids = {el.get("id") for el in root.iter() if el.get("id")}
    text = ET.tostring(root, encoding="unicode")
    for i in sorted(ids, key=len, reverse=True):
        text = re.sub(r'(id="|url\(#|href="#)%s(?=[")])' % re.escape(i), r"\g<1>%s%s" % (prefix, i), text)
    inner = re.sub(r"^<svg\b[^>]*>", "", text, count=1)
    inner = re.sub(r"</svg>\s*$", "", inner)
    # ElementTree writes the default namespace on the root only; nested content needs none.
    return ('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%g %g %g %g">%s</svg>'
            % (x, y, w, h, vb[0], vb[1], vb[2], vb[3], inner))


def png_image(png_bytes, x, y, w, h):
    data = base64.b64encode(png_bytes).decode("ascii")
    return ('<image x="%g" y="%g" width="%g" height="%g" preserveAspectRatio="xMidYMid meet" '
            'xlink:href="data:image/png;base64,%s"/>' % (x, y, w, h, data))


def parse_box(text):
    parts = text.split(",")
    if len(parts) != 4:
        raise TransformError("box '%s' is not X,Y,W,H" % text)
    try:
        box = [float(p) for p in parts]
    except ValueError:
        raise TransformError("box '%s' is not X,Y,W,H" % text)
    if box[2] <= 0 or box[3] <= 0:
        raise TransformError("box '%s' has no area" % text)
    return box


def compose(backdrop_text, placed, box=None):
    """The backdrop with one picture in a box (backdrop units; default a centred square of 60%
    of the shorter side). placed is an SVG document or ('png', bytes)."""
    vb = view_box(backdrop_text)
    if box is None:
        side = 0.6 * min(vb[2], vb[3])
        box = [vb[0] + (vb[2] - side) / 2, vb[1] + (vb[3] - side) / 2, side, side]
    if isinstance(placed, tuple):
        item = png_image(placed[1], *box)
    else:
        item = nested(placed, box[0], box[1], box[2], box[3], "placed-")
    root_text = ET.tostring(_parse(backdrop_text), encoding="unicode")
    head = re.match(r"^<svg\b[^>]*>", root_text).group(0)
    if "xmlns:xlink" not in head:
        head = head[:-1] + ' xmlns:xlink="%s">' % XLINK_NS
    body = root_text[len(re.match(r"^<svg\b[^>]*>", root_text).group(0)):-len("</svg>")]
    return head + body + item + "</svg>\n"


# --- landscapes ---------------------------------------------------------------------------------

# How tall a prop stands beside the others when its row gives no @SCALE.
PROP_SCALES = {
    "deciduous-tree": 1.9, "evergreen-tree": 2.0, "palm-tree": 2.0, "cactus": 1.3,
    "house": 1.6, "hut": 1.5, "tent": 1.3, "snowman": 1.1, "mountain": 2.2, "volcano": 2.2,
    "snow-capped-mountain": 2.2, "sunflower": 0.9, "tulip": 0.5, "blossom": 0.45,
    "hibiscus": 0.5, "cherry-blossom": 0.5, "herb": 0.5, "seedling": 0.45,
    "four-leaf-clover": 0.4, "mushroom": 0.5, "rock": 0.6, "wood": 0.7, "fallen-leaf": 0.35,
    "spiral-shell": 0.4, "coral": 0.7, "sheaf-of-rice": 0.8, "potted-plant": 0.7,
}


def parse_props(text):
    """'deciduous-tree*3,tulip*5@0.6' as [(icon, count, scale)]; a count left out is one, a
    scale left out is the icon's usual one."""
    props = []
    for item in filter(None, text.split(",")):
        m = re.fullmatch(r"([a-z0-9-]+)(?:\*([0-9]+))?(?:@([0-9.]+))?", item)
        if not m:
            raise TransformError("prop '%s' is not ICON[*COUNT][@SCALE]" % item)
        n = int(m.group(2) or 1)
        try:
            scale = float(m.group(3)) if m.group(3) else PROP_SCALES.get(m.group(1), 1.0)
        except ValueError:
            raise TransformError("prop '%s' has no number as its scale" % item)
        if n < 1 or n > 40 or not 0.1 <= scale <= 4.0:
            raise TransformError("prop '%s' needs a count of 1 to 40 and a scale of 0.1 to 4" % item)
        props.append((m.group(1), n, scale))
    return props


def _hill(rng, w, top, height, colour, bumps, bottom=None):
    """A soft ridge across the whole width, its crest between top and top + height."""
    bottom = top + height * 3 if bottom is None else bottom
    xs = [w * i / bumps for i in range(bumps + 1)]
    ys = [top + rng.uniform(0.0, 1.0) * height for _ in xs]
    d = ["M0 %.1f" % ys[0]]
    for i in range(1, len(xs)):
        mid = (xs[i - 1] + xs[i]) / 2
        d.append("C%.1f %.1f %.1f %.1f %.1f %.1f" % (mid, ys[i - 1], mid, ys[i], xs[i], ys[i]))
    return '<path d="%s L%g %g L0 %g Z" fill="%s"/>' % (" ".join(d), w, bottom, bottom, colour)


def _peaks(rng, w, horizon, unit, count, colour):
    """Snow-capped mountains standing behind the hills, a shade darker than the far hill."""
    rgb = parse_colour(colour)
    rock, shade = hex_colour([v * 0.82 for v in rgb]), hex_colour([v * 0.7 for v in rgb])
    out = []
    for i in range(count):
        cx = w * (i + rng.uniform(0.25, 0.75)) / count
        height = rng.uniform(200, 300) * unit
        half = height * rng.uniform(0.9, 1.2)
        top, base = horizon - 40 * unit - height, horizon
        cap = 0.3
        out.append('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s"/>'
                   % (cx - half, base, cx, top, cx + half, base, rock))
        out.append('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s"/>'
                   % (cx, top, cx + half, base, cx + half * 0.25, base, shade))
        out.append('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" '
                   'fill="#ffffff"/>' % (cx - half * cap, top + height * cap, cx, top,
                                         cx + half * cap, top + height * cap,
                                         cx + half * cap * 0.35, top + height * cap * 0.8,
                                         cx - half * cap * 0.3, top + height * cap * 1.1))
    return out


def _dusk(svg_text, sky):
    """Props at night: every colour moved toward the night sky, so they sit in the dark."""
    night = parse_colour(sky)
    root = _parse(svg_text)
    _paints(root, lambda c: hex_colour([v + (n - v) * 0.45 for v, n in zip(parse_colour(c), night)]))
    return _serialise(root)


def _cloud(x, y, s, colour):
    return ('<g fill="%s" opacity="0.9"><ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f"/>'
            '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f"/><ellipse cx="%.1f" cy="%.1f" '
            'rx="%.1f" ry="%.1f"/></g>' % (colour, x, y, 44 * s, 24 * s, x - 33 * s, y + 9 * s,
                                          31 * s, 18 * s, x + 35 * s, y + 9 * s, 33 * s, 19 * s))


def _tuft(x, y, s, colour):
    return ('<path d="M%.1f %.1f q%.1f %.1f %.1f %.1f q%.1f %.1f %.1f %.1f" stroke="%s" '
            'stroke-width="%.1f" fill="none" stroke-linecap="round"/>'
            % (x, y, 4 * s, -15 * s, 8 * s, -20 * s, 1.3 * s, 10 * s, 8 * s, 18 * s, colour, 4 * s))


def landscape(palette, props, seed, width, height, icon_svg):
    """A flat landscape: sky, clouds (or stars), sun or moon, two hill ridges, ground with tufts,
    and props from the emoji set standing on the ground, larger toward the front ('pond' is
    water lying on the ground, 'peaks' mountains behind the hills). icon_svg(name)
    gives an icon's document or None. The same arguments always give the same drawing."""
    rng = random.Random("%s|%s|%s" % (palette["name"], seed, ",".join("%s*%d@%g" % p for p in props)))
    w, h = float(width), float(height)
    horizon = h * palette["horizon"]
    unit = h / 900.0  # the sizes below are tuned at a 900 px tall page
    out = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="%s" width="%d" height="%d" '
           'viewBox="0 0 %d %d"><defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
           '<linearGradient id="ground" gradientUnits="userSpaceOnUse" x1="0" y1="%.1f" x2="0" '
           'y2="%g"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
           '</linearGradient></defs>'
           % (XLINK_NS, width, height, width, height, palette["sky_top"], palette["sky_bottom"],
              h * palette["horizon"] - 14 * (h / 900.0), h, palette["ground_top"],
              palette["ground_bottom"]),
           '<rect width="%g" height="%g" fill="url(#sky)"/>' % (w, horizon + 40 * unit)]
    if palette["night"]:
        for _ in range(int(w * h / 40000)):
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff8dc" opacity="%.2f"/>'
                       % (rng.uniform(0, w), rng.uniform(0, horizon * 0.85),
                          rng.uniform(1.5, 3.5) * unit, rng.uniform(0.5, 1.0)))
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff3c4"/>'
                   % (w * rng.uniform(0.65, 0.85), horizon * 0.25, 52 * unit))
    else:
        sx = w * rng.choice([rng.uniform(0.08, 0.22), rng.uniform(0.78, 0.92)])
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="0.35"/>'
                   % (sx, horizon * 0.28, 92 * unit, palette["sun"]))
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (sx, horizon * 0.28, 62 * unit, palette["sun"]))
        for i in range(max(2, int(w / 500))):
            out.append(_cloud(w * (i + rng.uniform(0.2, 0.8)) / max(2, int(w / 500)),
                              horizon * rng.uniform(0.15, 0.55), unit * rng.uniform(0.8, 1.4),
                              palette["cloud"]))
    for name, count, scale in props:
        if name == "peaks":
            out.extend(_peaks(rng, w, horizon, unit * scale, count, palette["hill_far"]))
    bumps = max(3, int(w / 350))
    out.append(_hill(rng, w, horizon - 90 * unit, 70 * unit, palette["hill_far"], bumps))
    out.append(_hill(rng, w, horizon - 40 * unit, 45 * unit, palette["hill_near"], bumps + 1))
    # The ground's own edge rolls too, so no straight line marks the horizon.
    out.append(_hill(rng, w, horizon - 14 * unit, 22 * unit, "url(#ground)", bumps + 2, h))
    for _ in range(int(w / 60)):
        y = rng.uniform(horizon + 20 * unit, h - 10 * unit)
        depth = (y - horizon) / (h - horizon)
        out.append(_tuft(rng.uniform(0, w), y, unit * (0.5 + depth), palette["tuft"]))
    # Props stand on the ground; drawn back to front so the nearer overlap the farther.
    placed = []
    for name, count, scale in props:
        if name == "peaks":
            continue
        if name == "pond":
            # Water lies flat on the ground, so it is drawn before anything stands on it.
            for _ in range(count):
                depth = rng.uniform(0.2, 0.6)
                cy = horizon + (h - horizon) * depth
                rx = (260 + 200 * depth) * unit * scale
                cx = rng.uniform(rx, max(rx, w - rx))
                out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>'
                           % (cx, cy, rx * 1.04, rx * 0.24, palette["tuft"]))
                out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#5fb8e6"/>'
                           % (cx, cy, rx, rx * 0.22))
                out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#9fd8f2" '
                           'opacity="0.7"/>' % (cx - rx * 0.2, cy - rx * 0.06, rx * 0.45, rx * 0.06))
            continue
        doc = icon_svg(name)
        if doc is None:
            raise TransformError("the emoji set has no icon '%s'" % name)
        if palette["night"]:
            doc = _dusk(doc, palette["sky_top"])
        for _ in range(count):
            for _try in range(12):
                depth = rng.uniform(0.0, 1.0)
                size = (70 + 110 * depth) * unit * palette["prop_scale"] * scale
                x = rng.uniform(0, w - size)
                foot = horizon + (h - horizon) * (0.05 + 0.85 * depth)
                if all(abs(x - px) > (size + ps) * 0.3 or abs(foot - pf) > size * 0.25
                       for px, pf, ps, _d in placed):
                    break
            placed.append((x, foot, size, doc))
    for i, (x, foot, size, doc) in enumerate(sorted(placed, key=lambda p: p[1])):
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.25"/>'
                   % (x + size / 2, foot - size * 0.04, size * 0.36, size * 0.06, palette["shadow"]))
        out.append(nested(doc, x, foot - size, size, size, "p%d-" % i))
    out.append("</svg>\n")
    return "".join(out)


PALETTE_FIELDS = ["name", "sky_top", "sky_bottom", "sun", "cloud", "hill_far", "hill_near",
                  "ground_top", "ground_bottom", "tuft", "shadow", "horizon", "prop_scale", "night"]


def parse_palette(cells):
    """A row of the palette table: the colours of PALETTE_FIELDS, horizon (0..1 of the height),
    prop scale and 'day' or 'night'."""
    if len(cells) != len(PALETTE_FIELDS):
        raise TransformError("a palette row has %d cells: %s" % (len(PALETTE_FIELDS), " ".join(PALETTE_FIELDS)))
    p = dict(zip(PALETTE_FIELDS, cells))
    for k in PALETTE_FIELDS[1:11]:
        p[k] = hex_colour(parse_colour(p[k]))
    try:
        p["horizon"] = float(p["horizon"])
        p["prop_scale"] = float(p["prop_scale"])
    except ValueError:
        raise TransformError("palette %s: horizon and prop scale are numbers" % p["name"])
    if not 0.2 <= p["horizon"] <= 0.8:
        raise TransformError("palette %s: the horizon lies between 0.2 and 0.8" % p["name"])
    if p["night"] not in ("day", "night"):
        raise TransformError("palette %s: the last cell is day or night" % p["name"])
    p["night"] = p["night"] == "night"
    return p
