"""Picture transforms of the asset pipeline, drawn by rsvg-convert on tiny fixtures: the pixels
must have the colours and alpha the recipe asks for."""

import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
from pipeline import pictures, tracing, transforms  # noqa: E402
from pipeline.core import BuildError  # noqa: E402

# Red and blue squares overlapping, and a path without a fill (black by default).
TWO_SQUARES = ('<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8">'
               '<rect x="0" y="0" width="4" height="4" fill="#ff0000"/>'
               '<rect x="2" y="2" width="4" height="4" fill="#0000ff"/>'
               '<path d="M6 6h2v2h-2z"/></svg>')
GRADIENT = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><defs><linearGradient id="a">'
            '<stop offset="0" stop-color="#fff"/></linearGradient></defs>'
            '<rect width="8" height="8" fill="url(#a)"/></svg>')
GREEN_PAGE = ('<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">'
              '<defs><linearGradient id="a"><stop offset="0" stop-color="#00ff00"/></linearGradient></defs>'
              '<rect width="10" height="10" fill="url(#a)"/></svg>')
# Uses the same gradient id as the page, in another colour: placing it must not repaint the page.
RED_TILE = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><defs><linearGradient id="a">'
            '<stop offset="0" stop-color="#ff0000"/></linearGradient></defs>'
            '<rect width="4" height="4" fill="url(#a)"/></svg>')


def read_png(path):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGB(A) PNG as rsvg-convert writes it."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "not 8-bit RGB or RGBA"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    n = channels
    raw, stride, rows, prev = zlib.decompress(idat), width * n, [], bytearray(width * n)
    for y in range(height):
        ftype, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - n] if i >= n else 0
            b, c = prev[i], prev[i - n] if i >= n else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * n:x * n + n]) + ((255,) if n == 3 else ()) for x in range(width)])
        prev = line
    return width, height, rows


def render(svg_text, w, h):
    with tempfile.TemporaryDirectory() as tmp:
        src, out = os.path.join(tmp, "in.svg"), os.path.join(tmp, "out.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_text)
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", out, src], check=True)
        return read_png(out)[2]


def unpremultiplied(px):
    """rsvg-convert writes straight alpha; this only drops the alpha for comparisons."""
    return px[:3]


class Transforms(unittest.TestCase):
    def test_silhouette_paints_every_shape_in_one_colour_and_alpha(self):
        for spec_alpha, want_alpha in ((1.0, 255), (0.5, 128)):
            px = render(transforms.silhouette(TWO_SQUARES, "#203040", spec_alpha), 8, 8)
            # The red, the blue, their overlap and the unfilled path, all alike.
            for x, y in ((1, 1), (3, 3), (5, 5), (7, 7)):
                self.assertEqual(unpremultiplied(px[y][x]), (0x20, 0x30, 0x40), (x, y))
                self.assertAlmostEqual(px[y][x][3], want_alpha, delta=1)
            self.assertEqual(px[0][7][3], 0, "empty space stays transparent")

    def test_recolour_swaps_mapped_colours_only(self):
        text = transforms.recolour(TWO_SQUARES, transforms.parse_colour_map("#f00=#00ff00"))
        px = render(text, 8, 8)
        self.assertEqual(px[1][1], (0, 255, 0, 255))
        self.assertEqual(px[5][5], (0, 0, 255, 255))
        # 'none' drops a part: where only the blue square was, nothing is left.
        px = render(transforms.recolour(TWO_SQUARES, transforms.parse_colour_map("#0000ff=none")), 8, 8)
        self.assertEqual(px[5][5][3], 0)
        self.assertEqual(px[1][1], (255, 0, 0, 255))
        with self.assertRaisesRegex(transforms.TransformError, "no colour #123456"):
            transforms.recolour(TWO_SQUARES, {"#123456": "#000000"})
        for bad in ("#ff0000", "#ff0000=red", ""):
            with self.assertRaises(transforms.TransformError, msg=bad):
                transforms.parse_colour_map(bad)

    def test_pale_is_lighter_and_greyer_everywhere(self):
        px = render(transforms.pale(TWO_SQUARES), 8, 8)
        for (x, y), original in (((1, 1), (255, 0, 0)), ((5, 5), (0, 0, 255)), ((7, 7), (0, 0, 0))):
            got = unpremultiplied(px[y][x])
            self.assertEqual(got, transforms.parse_colour(transforms.pale_colour("#%02x%02x%02x" % original)))
            self.assertGreater(min(got), min(original) + 100, "moved toward white")
            self.assertLess(max(got) - min(got), 110, "lost most of its saturation")

    def test_regions_are_white_numbered_shapes_under_a_black_outline(self):
        text = transforms.regions(TWO_SQUARES)
        for n in (1, 2, 3):
            self.assertIn('id="detail-%d"' % n, text)
        self.assertNotIn('id="detail-4"', text)
        px = render(text, 64, 64)
        self.assertEqual(px[12][12], (255, 255, 255, 255), "inside a region")
        # The blue square's top edge crosses row 16 where the red one does not cover it.
        self.assertLess(min(px[y][40][0] for y in (15, 16)), 60, "on the outline")
        with self.assertRaisesRegex(transforms.TransformError, "gradients"):
            transforms.regions(GRADIENT)

    def test_colouring_pages_leave_lines_and_slivers_to_the_outline(self):
        # A line drawn without fill, a dot of 1 % of the box and a relative path: only the
        # filled, large enough shapes become regions; every shape is still outlined.
        page = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">'
                '<g fill="#ff0000"><rect x="0" y="0" width="6" height="6"/>'
                '<path d="M1 1h8" stroke="#000" fill="none"/></g>'
                '<circle cx="8" cy="8" r="0.5" fill="#00ff00"/>'
                '<path d="m5 5l4 0l0 4z" fill="#0000ff"/></svg>')
        text = transforms.regions(page, outline_id="happyColoring", min_share=0.02)
        root = ET.fromstring(text)
        ids = [el.get("id") for el in root.iter() if el.get("id")]
        self.assertEqual(ids, ["regions", "detail-1", "detail-2", "happyColoring"])
        outline = next(el for el in root.iter() if el.get("id") == "happyColoring")
        self.assertEqual(sum(1 for el in outline.iter() if el.tag.endswith(("rect", "path", "circle"))), 4)
        self.assertEqual(transforms._box_area(ET.fromstring('<path d="M1 1c1 0 2 3 2 3h-3v-1z"/>')), 9.0)

    def test_compose_places_the_picture_in_its_box_without_id_clashes(self):
        px = render(transforms.compose(GREEN_PAGE, RED_TILE, [2, 2, 4, 4]), 10, 10)
        self.assertEqual(px[3][3], (255, 0, 0, 255))
        self.assertEqual(px[8][8], (0, 255, 0, 255))
        self.assertEqual(px[1][1], (0, 255, 0, 255))
        # Default box: a centred square of 60% of the shorter side.
        px = render(transforms.compose(GREEN_PAGE, RED_TILE), 10, 10)
        self.assertEqual(px[5][5], (255, 0, 0, 255))
        self.assertEqual(px[1][5], (0, 255, 0, 255))


class Landscapes(unittest.TestCase):
    PALETTE = transforms.parse_palette(
        ["test", "#0000ff", "#0000ff", "#ffff00", "#ffffff", "#00aa00", "#008800", "#00ff00",
         "#00ff00", "#006600", "#000000", "0.5", "1.0", "day"])

    @staticmethod
    def red_icon(name):
        return RED_TILE if name == "box" else None

    def test_same_seed_same_drawing_and_props_stand_on_the_ground(self):
        a = transforms.landscape(self.PALETTE, [("box", 3, 1.0)], 4, 400, 200, self.red_icon)
        self.assertEqual(a, transforms.landscape(self.PALETTE, [("box", 3, 1.0)], 4, 400, 200, self.red_icon))
        self.assertNotEqual(a, transforms.landscape(self.PALETTE, [("box", 3, 1.0)], 5, 400, 200, self.red_icon))
        px = render(a, 400, 200)
        self.assertEqual(len(px), 200)
        self.assertEqual(len(px[0]), 400)
        reds = [y for y, row in enumerate(px) for p in row if p[0] > 200 and p[1] < 60 and p[2] < 60]
        self.assertEqual(len(a.split('viewBox="0 0 4 4"')) - 1, 3, "three props")
        self.assertTrue(reds and max(reds) > 100, "props reach the ground below the horizon")
        self.assertEqual(px[2][200][2], 255, "sky at the top")
        # Water and mountains are drawn, not icons: they need none from the set.
        b = transforms.landscape(self.PALETTE, [("pond", 1, 1.0), ("peaks", 2, 0.5)], 4, 400, 200, self.red_icon)
        px = render(b, 400, 200)
        self.assertTrue(any(p[:3] == (0x5f, 0xb8, 0xe6) for row in px[100:] for p in row), "a pond on the ground")
        self.assertTrue(any(p[:3] == (255, 255, 255) for row in px[:100] for p in row), "snow on the peaks")

    def test_bad_rows_are_refused(self):
        with self.assertRaisesRegex(transforms.TransformError, "no icon 'nothing'"):
            transforms.landscape(self.PALETTE, [("nothing", 1, 1.0)], 1, 100, 100, self.red_icon)
        self.assertEqual(transforms.parse_props("tulip*3,rock@0.5,house"),
                         [("tulip", 3, 0.5), ("rock", 1, 0.5), ("house", 1, 1.6)])
        for bad in ("tulip*0", "tulip*x", "Tulip", "rock@9"):
            with self.assertRaises(transforms.TransformError, msg=bad):
                transforms.parse_props(bad)


class SourceTexts(unittest.TestCase):
    """Table source texts nest and are checked, using a two-icon emoji set."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        assets = self.tmp.name
        os.makedirs(os.path.join(assets, "pictures", "svg"))
        with open(os.path.join(assets, "pictures", "svg", "page.svg"), "w") as f:
            f.write(GREEN_PAGE)
        icons = os.path.join(assets, "icons.json")
        body = TWO_SQUARES[TWO_SQUARES.index(">") + 1:-len("</svg>")]
        with open(icons, "w") as f:
            f.write('{"width": 8, "height": 8, "icons": {"squares": {"body": %s}, '
                    '"sky": {"body": %s}}}' % (repr_json(body), repr_json(GRADIENT[GRADIENT.index(">") + 1:-6])))
        self.sources = pictures.Sources(pictures.EmojiSet(icons), assets)

    def tearDown(self):
        self.tmp.cleanup()

    def test_nested_sources_apply_inside_out(self):
        text, inputs = self.sources.svg("silhouette:recolour:squares:#ff0000=#00ff00:#102030@0.25", "t")
        px = render(text, 8, 8)
        self.assertEqual(unpremultiplied(px[1][1]), (0x10, 0x20, 0x30))
        self.assertAlmostEqual(px[1][1][3], 64, delta=1)
        text, inputs = self.sources.svg("compose:page.svg:pale:squares:0,0,5,5", "t")
        self.assertEqual(len(inputs), 1)
        self.assertEqual(render(text, 10, 10)[9][9], (0, 255, 0, 255))

    def test_malformed_sources_name_the_row(self):
        cases = ["silhouette:squares", "silhouette:squares:#12345", "recolour:squares",
                 "recolour:squares:#ff0000=#00ff00,#abcdef=#000000", "regions:sky",
                 "compose:missing.svg:squares", "compose:page.svg", "landscape:meadow:rock",
                 "landscape:nowhere:rock:1", "unknown:thing", "nothing-like-this",
                 "compose:page.svg:photo:no-such-animal"]
        for source in cases:
            with self.assertRaisesRegex(BuildError, "^row 7: ", msg=source):
                self.sources.svg(source, "row 7")


# A circle of radius 10 round (20, 20) in four cubics, drawn counter-clockwise on a y-down screen.
K = 10 * 0.5523
CIRCLE = ((30.0, 20.0), [((30.0, 20 - K), (20 + K, 10.0), (20.0, 10.0)),
                         ((20 - K, 10.0), (10.0, 20 - K), (10.0, 20.0)),
                         ((10.0, 20 + K), (20 - K, 30.0), (20.0, 30.0)),
                         ((20 + K, 30.0), (30.0, 20 + K), (30.0, 20.0))])
# A large square and a small one far from it: only the large part is joined.
TWO_PARTS = ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">'
             '<rect x="4" y="4" width="24" height="24" fill="#336699"/>'
             '<rect x="50" y="12" width="6" height="6" fill="#336699"/></svg>')


def piece_length(piece):
    start, segments = piece
    total, p = 0.0, start
    for c1, c2, end in segments:
        pts = [tracing._point(p, c1, c2, end, k / 64) for k in range(65)]
        total += sum(math.dist(pts[k], pts[k + 1]) for k in range(64))
        p = end
    return total


class DotCurves(unittest.TestCase):
    def test_a_contour_is_cut_into_equal_clockwise_pieces_from_the_top(self):
        for n in (1, 3, 7, 11):
            pieces = tracing.split_contour(CIRCLE, n)
            self.assertEqual(len(pieces), n)
            self.assertAlmostEqual(pieces[0][0][0], 20, delta=0.1, msg="starts at the top")
            self.assertAlmostEqual(pieces[0][0][1], 10, delta=0.01)
            first_end = pieces[0][1][-1][2]
            if n > 1:
                self.assertGreater(first_end[0], 20, "clockwise on screen: from the top to the right")
            for k in range(n):
                if k + 1 < n:
                    self.assertEqual(pieces[k][1][-1][2], pieces[k + 1][0], "each piece starts where the last ended")
                self.assertAlmostEqual(piece_length(pieces[k]), 2 * math.pi * 10 / n, delta=0.02 * 2 * math.pi * 10 / n)
            self.assertLess(math.dist(pieces[-1][1][-1][2], pieces[0][0]), 1e-6, "the last piece closes the loop")

    def test_the_page_gets_unpainted_curves_of_its_largest_part(self):
        with tempfile.TemporaryDirectory() as tmp:
            text = tracing.add_dot_curves(TWO_PARTS, 4, tmp)
        root = ET.fromstring(text)
        paths = {el.get("id"): el for el in root.iter() if el.get("id", "").startswith("curve-")}
        self.assertEqual(sorted(paths), ["curve-1", "curve-2", "curve-3", "curve-4"])
        group = next(el for el in root.iter() if el.get("id") == "curves")
        self.assertEqual((group.get("fill"), group.get("stroke")), ("none", "none"))
        numbers = [float(v) for el in paths.values() for v in re.findall(r"-?[0-9.]+", el.get("d"))]
        xs, ys = numbers[0::2], numbers[1::2]
        self.assertLess(max(xs), 32, "the small square far off is left out")
        self.assertAlmostEqual(min(xs), 4, delta=1.5)
        self.assertAlmostEqual(max(ys), 28, delta=1.5)
        self.assertEqual(render(text, 64, 32), render(TWO_PARTS, 64, 32), "the curves draw nothing")
        with self.assertRaisesRegex(BuildError, "curve-1"):
            tracing.with_curves(text, [CIRCLE])


def repr_json(text):
    import json
    return json.dumps(text)


if __name__ == "__main__":
    unittest.main()
