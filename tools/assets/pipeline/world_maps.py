"""The continent maps of World Of Animals: the map tiles, the title-card and menu pictures and the
side-panel backgrounds (the drop places on the maps: world_layout.py).

Each continent is drawn in a Lambert azimuthal equal-area projection around its own centre,
scaled and moved so that the land fills the screen windows of the game's fixed views. Map units
are canvas units (1080 a screen's height), y up, (0, 0) at the map's centre.
"""

import json
import math

from . import continents

# The views of each continent: the map's position that brings the view on screen, and the
# animals whose drop places it shows (the game's continent table).
VIEWS = {
    "north-america": [((849, -204), "otter vulture opossum"), ((170, -204), "buffalo fox bear"),
                      ((-466, -257), "walrus polar-bear penguin"),
                      ((-60, 246), "stork squirrel deer"), ((446, 269), "turtle raccoon"),
                      ((143, 519), "beaver alligator iguana")],
    "europe": [((952, -174), "frog hedgehog"), ((-192, -260), "hamster rabbit"),
               ((-265, 472), "deer woodpecker"), ((949, 519), "horse wolf")],
    "asia": [((250, -258), "squirrel owl penguin buffalo walrus fox"),
             ((805, 377), "blackbuck snake camel hamster"),
             ((0, 500), "guanaco panda elephant tiger"), ((-500, -258), "bear deer wolf elk")],
    "south-america": [((457, -261), "monkey vicuna parrot toucan"),
                      ((-408, -178), "manatee jaguar alligator"),
                      ((204, 467), "snake armadillo flamingo")],
    "antarctica": [((896, 172), "whale albatross octopus"), ((-300, 392), "jellyfish penguin")],
    "africa": [((637, -261), "camel elephant leopard rabbit"),
               ((-168, -185), "lion hippo zebra alligator"),
               ((-128, 523), "giraffe ostrich rhinoceros chimpanzee lemur")],
    "australia": [((873, -33), "turtle kangaroo echidna"), ((-64, -257), "rabbit alligator koala"),
                  ((-356, 514), "platypus ostrich parrot")],
}

SCREEN_HEIGHT = 1080
WIDEST_SCREEN = 2333  # 2.16:1
TILE_COLUMNS, TILE_ROWS = 4, 2


def view_centres(location):
    """The map points shown at the screen's centre, one per view (the negated positions)."""
    return [(-x, -y) for (x, y), _animals in VIEWS[location]]


def tile_grid(location):
    """(columns, rows, tile width, tile height): the map is centred on its node, so it reaches
    half the widest screen past the farthest view centre on both sides of each axis."""
    centres = view_centres(location)
    half_w = max(abs(x) for x, _y in centres) + WIDEST_SCREEN / 2
    half_h = max(abs(y) for _x, y in centres) + SCREEN_HEIGHT / 2
    even = lambda v: 2 * math.ceil(v / 2)  # noqa: E731
    return (TILE_COLUMNS, TILE_ROWS, even(2 * half_w / TILE_COLUMNS), even(2 * half_h / TILE_ROWS))


class Projection:
    """Lambert azimuthal equal-area around (lon0, lat0), turned by `rotation` degrees, `scale`
    map units per earth radius, the centre landing at `offset`."""

    def __init__(self, lon0, lat0, scale, offset=(0.0, 0.0), rotation=0.0):
        self.lon0 = math.radians(lon0)
        self.sin0, self.cos0 = math.sin(math.radians(lat0)), math.cos(math.radians(lat0))
        self.scale = scale
        self.offset = offset
        self.cr, self.sr = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))

    def cos_distance(self, lon, lat):
        """Cosine of the angle between a point and the centre."""
        phi, dl = math.radians(lat), math.radians(lon) - self.lon0
        return self.sin0 * math.sin(phi) + self.cos0 * math.cos(phi) * math.cos(dl)

    def __call__(self, lon, lat):
        phi, dl = math.radians(lat), math.radians(lon) - self.lon0
        sp, cp, cd = math.sin(phi), math.cos(phi), math.cos(dl)
        k = math.sqrt(2.0 / max(1e-9, 1.0 + self.sin0 * sp + self.cos0 * cp * cd))
        u, v = k * cp * math.sin(dl), k * (self.cos0 * sp - self.sin0 * cp * cd)
        u, v = u * self.cr - v * self.sr, u * self.sr + v * self.cr
        return (self.offset[0] + self.scale * u, self.offset[1] + self.scale * v)


# Per continent: (centre longitude, centre latitude, scale, offset x, offset y, rotation).
PROJECTIONS = {
    "north-america": (-96, 50, 1390, -101, -93, 0),
    "europe": (16, 53, 2300, -420, -200, 0),
    "asia": (95, 40, 1150, -230, -130, 0),
    "south-america": (-60, -20, 1600, -20, -20, 0),
    "antarctica": (0, -90, 1500, -301, -450, 20),
    "africa": (18, 3, 1168, -219, -96, 0),
    "australia": (140, -27, 1982, -120, -60, 0),
}


def projection(location):
    lon0, lat0, scale, ox, oy, rotation = PROJECTIONS[location]
    return Projection(lon0, lat0, scale, (ox, oy), rotation)


def map_size(location):
    columns, rows, tw, th = tile_grid(location)
    return columns * tw, rows * th


# Flat colours, after the landscape palettes (sky, near hill, winter ground).
SEA = "#8fd3f4"
SHALLOW = "#b3e3f8"
COAST_SHADOW = "#6bb8de"
LAND = "#9bd770"
LAND_EDGE = "#7fc25a"
ICE = "#f6fafd"
ICE_EDGE = "#cfdfeb"
NEIGHBOUR = "#dfe8c9"
NEIGHBOUR_EDGE = "#c9d6ad"
# Farther than this from a map's centre a country is left out: the projection folds the far side
# of the globe onto the rim, where a ring would turn inside out.
VISIBLE_COS = math.cos(math.radians(100))
ICE_CODES = {"010", "304", "334"}  # Antarctica, Greenland, Heard Island
ICE_LATITUDE = 77


def _is_ice(code, polygon):
    if code in ICE_CODES:
        return True
    outer = polygon[0]
    return abs(sum(p[1] for p in outer) / len(outer)) >= ICE_LATITUDE


class Shape:
    """A projected ring in SVG coordinates (y down) with its bounding box."""
    __slots__ = ("points", "box")

    def __init__(self, points):
        self.points = points
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def meets(self, box):
        return not (self.box[2] < box[0] or self.box[0] > box[2]
                    or self.box[3] < box[1] or self.box[1] > box[3])


MIN_STEP = 1.5  # map units between kept points: finer detail is below a pixel


def project_rings(proj, polygon, origin):
    """The rings of a polygon in SVG coordinates of a document whose (0, 0) is map point
    `origin`; None when any of it lies too far round the globe."""
    shapes = []
    for ring in polygon:
        if any(proj.cos_distance(lon, lat) < VISIBLE_COS for lon, lat in ring):
            return None
        kept = []
        for lon, lat in ring:
            x, y = proj(lon, lat)
            p = (x - origin[0], origin[1] - y)
            if not kept or abs(p[0] - kept[-1][0]) + abs(p[1] - kept[-1][1]) >= MIN_STEP:
                kept.append(p)
        if len(kept) >= 3:
            shapes.append(Shape(kept))
    return shapes


def path_data(shapes, box=None):
    parts = []
    for shape in shapes:
        if box is not None and not shape.meets(box):
            continue
        pts = shape.points
        parts.append("M%.1f %.1f" % pts[0] + "".join("L%.1f %.1f" % p for p in pts[1:]) + "Z")
    return "".join(parts)


class Layers:
    """The land of one map sorted into what is drawn alike: the continent, its ice, and the
    land of the other continents."""

    def __init__(self, groups, location, proj, origin):
        self.land, self.ice, self.neighbour = [], [], []
        for continent, polygons in groups.items():
            for code, polygon in polygons:
                shapes = project_rings(proj, polygon, origin)
                if not shapes:
                    continue
                if continent != location:
                    self.neighbour.extend(shapes)
                elif _is_ice(code, polygon):
                    self.ice.extend(shapes)
                else:
                    self.land.extend(shapes)

    def all_land(self):
        return self.land + self.ice + self.neighbour


def _path(d, fill, stroke=None, width=0, extra=""):
    if not d:
        return ""
    stroke_attrs = (' stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (stroke, width)
                    if stroke else "")
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, stroke_attrs, extra)


SHALLOW_WIDTH = 34
SHADOW_DROP = 9
EDGE_WIDTH = 6
SEAM_WIDTH = 1.5


def map_svg(layers, box, width, height):
    """The map as an SVG document showing `box` (x0, y0, x1, y1 in the layers' coordinates) at
    width x height pixels. Shapes that cannot reach the box are left out."""
    reach = (box[0] - SHALLOW_WIDTH, box[1] - SHALLOW_WIDTH,
             box[2] + SHALLOW_WIDTH, box[3] + SHALLOW_WIDTH)
    every = path_data(layers.all_land(), reach)
    body = [
        '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
        % (box[0], box[1], box[2] - box[0], box[3] - box[1], SEA),
        _path(every, SHALLOW, SHALLOW, SHALLOW_WIDTH),
        _path(every, COAST_SHADOW, extra=' transform="translate(0 %d)"' % SHADOW_DROP),
    ]
    for shapes, fill, edge in ((layers.neighbour, NEIGHBOUR, NEIGHBOUR_EDGE),
                               (layers.land, LAND, LAND_EDGE), (layers.ice, ICE, ICE_EDGE)):
        d = path_data(shapes, reach)
        # The edge is drawn under the fill so that only its outer half shows: a coast line,
        # without the borders between the countries. The fill's own thin stroke closes the
        # hair-line seams where two countries meet.
        body.append(_path(d, edge, edge, EDGE_WIDTH))
        body.append(_path(d, fill, fill, SEAM_WIDTH))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%g %g %g %g">'
            '%s</svg>\n' % (width, height, box[0], box[1], box[2] - box[0], box[3] - box[1],
                            "".join(body)))


# Per continent, the colour of its menu card and side panel: (card, light, dark).
CARD_COLOURS = {
    "north-america": ("#ff8a5c", "#ffc2a8", "#d9653a"),
    "europe": ("#6c8cff", "#b3c4ff", "#4a68d9"),
    "asia": ("#ffbf3f", "#ffe09e", "#d99a1f"),
    "south-america": ("#4cc38a", "#a6e3c4", "#2f9c68"),
    "antarctica": ("#5cc6e8", "#ade3f4", "#3a9fc2"),
    "africa": ("#f7a02b", "#fbd193", "#cf7c10"),
    "australia": ("#e36fb0", "#f2b5d8", "#bd4c8c"),
}


class Atlas:
    """The world topology, read and sorted into continents once, and the pictures drawn from it."""

    def __init__(self, path):
        self.path = path
        self._groups = None
        self._layers = {}

    def groups(self):
        if self._groups is None:
            with open(self.path, encoding="utf-8") as f:
                self._groups = continents.group(json.load(f))
        return self._groups

    def layers(self, location):
        """The land of a continent's map in the coordinates of its whole picture (y down,
        (0, 0) at the top left)."""
        if location not in self._layers:
            w, h = map_size(location)
            self._layers[location] = Layers(self.groups(), location, projection(location),
                                             (-w / 2, h / 2))
        return self._layers[location]

    def tile(self, location, index, size):
        columns, rows, tw, th = _grid(location)
        if not 1 <= index <= columns * rows:
            raise MapError("%s has tiles 1 to %d, not %d" % (location, columns * rows, index))
        if tuple(size) != (tw, th):
            raise MapError("the tiles of %s are %dx%d, not %dx%d" % (location, tw, th, *size))
        col, row = (index - 1) % columns, (index - 1) // columns
        box = (col * tw, row * th, (col + 1) * tw, (row + 1) * th)
        return map_svg(self.layers(location), box, tw, th)

    def outline(self, location, box, clip=None, colour=None):
        """The continent's own land and ice fitted into box (x, y, w, h), as SVG paths with the
        map's coast line and halo, or all in one `colour`. The fit leaves out the parts that fall
        off its map and the small islands, which may then reach past the box: `clip` (an SVG
        shape) cuts them off."""
        layers = self.layers(location)
        w, h = map_size(location)

        def on_map(shape):
            cx, cy = (shape.box[0] + shape.box[2]) / 2, (shape.box[1] + shape.box[3]) / 2
            return 0 <= cx <= w and 0 <= cy <= h
        land = [s for s in layers.land if on_map(s)]
        ice = [s for s in layers.ice if on_map(s)]
        shapes = land + ice
        if not shapes:
            raise MapError("%s has no land on its map" % location)
        largest = max(_diagonal(s) for s in shapes)
        fitted = [s for s in shapes if _diagonal(s) >= FIT_SHARE * largest]
        x0 = min(s.box[0] for s in fitted)
        y0 = min(s.box[1] for s in fitted)
        x1 = max(s.box[2] for s in fitted)
        y1 = max(s.box[3] for s in fitted)
        scale = min(box[2] / (x1 - x0), box[3] / (y1 - y0))
        tx = box[0] + (box[2] - scale * (x1 - x0)) / 2 - scale * x0
        ty = box[1] + (box[3] - scale * (y1 - y0)) / 2 - scale * y0
        unit = 1 / scale  # stroke widths are given in pixels of the picture
        body = []
        if colour:
            body.append(_path(path_data(shapes), colour, colour, SEAM_WIDTH * unit))
        else:
            body.append(_path(path_data(shapes), SHALLOW, SHALLOW, 10 * unit))
            for group, fill, edge in ((land, LAND, LAND_EDGE), (ice, ICE, ICE_EDGE)):
                d = path_data(group)
                body.append(_path(d, edge, edge, 4 * unit))
                body.append(_path(d, fill, fill, SEAM_WIDTH * unit))
        drawing = '<g transform="translate(%.2f %.2f) scale(%.5f)">%s</g>' % (tx, ty, scale,
                                                                               "".join(body))
        if clip is None:
            return drawing
        return ('<defs><clipPath id="outline">%s</clipPath></defs><g clip-path="url(#outline)">'
                '%s</g>' % (clip, drawing))

    def preview(self, location, size):
        """The title card: the continent on a round sea with a white rim."""
        w, h = size
        r = min(w, h) / 2 - 12
        cx, cy = w / 2, h / 2 - 4
        inner = r * 0.78
        return _doc(w, h, (
            '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx, cy + 10, r, COAST_SHADOW)
            + '<circle cx="%g" cy="%g" r="%g" fill="#ffffff"/>' % (cx, cy, r)
            + '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx, cy, r - 18, SEA)
            + self.outline(location, (cx - inner, cy - inner, 2 * inner, 2 * inner),
                           clip='<circle cx="%g" cy="%g" r="%g"/>' % (cx, cy, r - 18))))

    def menu(self, location, size):
        """The continent's menu button: its card colour, a light disc, the continent on it."""
        w, h = size
        card, light, dark = CARD_COLOURS[location]
        rx = w * 0.18
        r = min(w, h) * 0.39
        inner = r * 0.82
        cx, cy = w / 2, h / 2 - 6
        return _doc(w, h, (
            _raised_card(w, h, 6, 12, rx, card, dark)
            + '<rect x="16" y="16" width="%g" height="%g" rx="%g" fill="none" stroke="#ffffff" '
              'stroke-opacity="0.6" stroke-width="5"/>' % (w - 32, h - 44, rx - 10)
            + '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx, cy, r, light)
            + self.outline(location, (cx - inner, cy - inner, 2 * inner, 2 * inner),
                           clip='<circle cx="%g" cy="%g" r="%g"/>' % (cx, cy, r))))

    def panel(self, location, size):
        """The side panel behind the offered animal: a light card with a stand under the animal
        (shown in the panel's upper half, below its name) and the continent faintly below it."""
        w, h = size
        card, light, dark = CARD_COLOURS[location]
        rx = min(w, h) * 0.12
        mark = w * 0.7
        return _doc(w, h, (
            _raised_card(w, h, 8, 12, rx, card, dark)
            + '<rect x="26" y="26" width="%g" height="%g" rx="%g" fill="#fffaf0"/>'
            % (w - 52, h - 64, rx - 16)
            + '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>'
            % (w / 2, h * PANEL_STAND, w * 0.34, w * 0.07, light)
            + self.outline(location, ((w - mark) / 2, h * PANEL_MARK, mark, mark), colour=light,
                           clip='<rect x="26" y="26" width="%g" height="%g" rx="%g"/>'
                           % (w - 52, h - 64, rx - 16))))


# Heights in the side panel, as shares of it: the stand under the animal's feet, the top of the
# continent drawn below.
PANEL_STAND = 0.455
PANEL_MARK = 0.62


def _raised_card(w, h, margin, drop, rx, colour, shadow):
    """A rounded card standing `drop` pixels above its own shadow, `margin` from the edges."""
    cw, ch = w - 2 * margin, h - 2 * margin - drop
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
            '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
            % (margin, margin + drop, cw, ch, rx, shadow, margin, margin, cw, ch, rx, colour))


# Islands smaller than this share of the largest land do not widen the fit of a silhouette.
FIT_SHARE = 0.08


def _diagonal(shape):
    return math.hypot(shape.box[2] - shape.box[0], shape.box[3] - shape.box[1])


class MapError(Exception):
    pass


def svg(atlas, arg, frame):
    """The picture of a 'world:' source: map:LOCATION:TILE, preview:LOCATION, menu:LOCATION or
    panel:LOCATION, drawn at the frame (width, height) it is made at."""
    parts = arg.split(":")
    kind, location = parts[0], parts[1] if len(parts) > 1 else ""
    _grid(location)
    if kind == "map" and len(parts) == 3 and parts[2].isdigit():
        return atlas.tile(location, int(parts[2]), frame)
    if len(parts) == 2 and kind in ("preview", "menu", "panel"):
        return getattr(atlas, kind)(location, frame)
    raise MapError("world needs map:LOCATION:TILE, preview:, menu: or panel:LOCATION")


def _grid(location):
    if location not in VIEWS:
        raise MapError("unknown continent '%s'" % location)
    return tile_grid(location)


def _doc(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '%s</svg>\n' % (w, h, w, h, body))
