"""The continent maps of the asset pipeline: TopoJSON decoding and the continents on tiny
fixtures, the drawing of a map, and the checked-in map geometry of the game."""

import os
import sys
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
sys.path.insert(0, HERE)
from pipeline import continents, topojson, world_layout, world_maps  # noqa: E402
from pipeline.core import read_table  # noqa: E402
from picture_transforms_test import render  # noqa: E402

# Two unit squares side by side, quantized at 0.5 degrees a step from (10, 20): arc 0 is the
# shared edge, going up; the left square walks it upwards, the right one backwards (~0).
SQUARES = {
    "type": "Topology",
    "transform": {"scale": [0.5, 0.5], "translate": [10, 20]},
    "arcs": [[[2, 0], [0, 2]],                       # (11, 20) -> (11, 21)
             [[2, 2], [-2, 0], [0, -2], [2, 0]],     # (11, 21) -> (10, 21) -> (10, 20) -> (11, 20)
             [[2, 0], [2, 0], [0, 2], [-2, 0]]],     # (11, 20) -> (12, 20) -> (12, 21) -> (11, 21)
    "objects": {"countries": {"type": "GeometryCollection", "geometries": [
        {"type": "Polygon", "id": "276", "arcs": [[0, 1]]},
        {"type": "Polygon", "id": "250", "arcs": [[2, -1]]},
    ]}},
}


def topology(geometries):
    """Countries made of single rings given directly in degrees (no transform)."""
    arcs, out = [], []
    for code, name, rings in geometries:
        polygons = []
        for ring in rings:
            arcs.append(ring + [ring[0]])
            polygons.append([[len(arcs) - 1]])
        geometry = {"type": "MultiPolygon", "arcs": polygons, "properties": {"name": name}}
        if code is not None:
            geometry["id"] = code
        out.append(geometry)
    return {"type": "Topology", "arcs": arcs,
            "objects": {"countries": {"type": "GeometryCollection", "geometries": out}}}


def square(lon, lat, size=2):
    return [[lon, lat], [lon + size, lat], [lon + size, lat + size], [lon, lat + size]]


class Decoding(unittest.TestCase):
    def test_arcs_are_summed_steps_through_the_transform_and_rings_share_their_ends(self):
        arcs = topojson.decode_arcs(SQUARES)
        self.assertEqual(arcs[0], [(11, 20), (11, 21)])
        self.assertEqual(arcs[2][-1], (11, 21))
        left, right = (topojson.polygons(g, arcs)
                       for g in SQUARES["objects"]["countries"]["geometries"])
        self.assertEqual(left, [[[(11, 20), (11, 21), (10, 21), (10, 20), (11, 20)]]])
        # The shared arc walked backwards closes the right square without a doubled point.
        self.assertEqual(right, [[[(11, 20), (12, 20), (12, 21), (11, 21), (11, 20)]]])
        self.assertEqual(topojson.polygons({"type": "LineString", "arcs": [0]}, arcs), [])

    def test_broken_topologies_are_refused(self):
        arcs = topojson.decode_arcs(SQUARES)
        for index in (3, -4, "0"):
            with self.assertRaises(topojson.TopologyError, msg=index):
                topojson.polygons({"type": "Polygon", "arcs": [[index]]}, arcs)
        with self.assertRaises(topojson.TopologyError):
            topojson.decode_arcs({"type": "Topology", "transform": {"scale": [1]}, "arcs": []})
        with self.assertRaises(topojson.TopologyError):
            topojson.decode_arcs({"type": "Topology"})


class Continents(unittest.TestCase):
    def test_countries_and_their_far_parts_go_to_the_continent_they_lie_on(self):
        groups = continents.group(topology([
            ("250", "France", [square(0, 45), square(-53, 3), square(55, -21), square(-61, 16)]),
            ("276", "Germany", [square(9, 50)]),
            (None, "Kosovo", [square(20, 42, 1)]),
            ("036", "Australia", [square(130, -25)]),
            ("010", "Antarctica", [square(0, -80)]),
        ]))
        where = {c: sorted((code, round(p[0][0][0])) for code, p in polys)
                 for c, polys in groups.items() if polys}
        self.assertEqual(where, {
            "europe": [("250", 0), ("276", 9), ("Kosovo", 20)],
            "south-america": [("250", -53)],     # French Guiana
            "africa": [("250", 55)],             # Réunion
            "north-america": [("250", -61)],     # the Antilles
            "australia": [("036", 130)],
            "antarctica": [("010", 0)],
        })

    def test_russia_is_cut_at_the_urals_and_its_far_east_stays_in_asia(self):
        groups = continents.group(topology([
            ("643", "Russia", [[[40, 50], [80, 50], [80, 60], [40, 60]],
                               [[-175, 65], [-170, 65], [-170, 68], [-175, 68]]]),
        ]))
        (_, west), = groups["europe"]
        self.assertEqual(max(p[0] for p in west[0]), continents.URALS_EAST)
        self.assertEqual(min(p[0] for p in west[0]), 40)
        east = [p for _code, polygon in groups["asia"] for p in polygon[0]]
        self.assertEqual(min(p[0] for p in east if p[0] > 0), continents.URALS_EAST)
        self.assertIn((-175, 65), east, "Chukotka, across the date line, is east of the Urals")

    def test_a_country_the_table_does_not_know_is_an_error(self):
        with self.assertRaisesRegex(continents.ContinentError, "999"):
            continents.group(topology([("999", "Atlantis", [square(-30, 30)])]))
        with self.assertRaisesRegex(continents.ContinentError, "Lemuria"):
            continents.group(topology([(None, "Lemuria", [square(70, -10)])]))


class Drawing(unittest.TestCase):
    """A continent of two neighbouring countries beside the land of another continent, drawn
    200 units a degree around (0, 0)."""

    def test_land_neighbours_sea_and_no_seam_between_countries(self):
        groups = continents.group(topology([
            ("040", "Austria", [square(-2, -1)]),           # x -400..0
            ("276", "Germany", [square(0, -1)]),            # x 0..400, sharing an edge at x 0
            ("012", "Algeria", [square(-1, -2.4, 0.8)]),    # another continent, below
        ]))
        proj = world_maps.Projection(0, 0, 180 / 3.14159265 * 200)
        layers = world_maps.Layers(groups, "europe", proj, (-500, 500))
        px = render(world_maps.map_svg(layers, (0, 0, 1000, 1000), 100, 100), 100, 100)

        def colour(hex_text):
            return tuple(int(hex_text[i:i + 2], 16) for i in (1, 3, 5)) + (255,)
        self.assertEqual(px[50][30], colour(world_maps.LAND))
        self.assertEqual(px[50][50], colour(world_maps.LAND), "the border between two countries")
        self.assertEqual(px[50][70], colour(world_maps.LAND))
        self.assertEqual(px[90][38], colour(world_maps.NEIGHBOUR))
        self.assertEqual(px[5][5], colour(world_maps.SEA))


class Layout(unittest.TestCase):
    def test_the_game_reads_the_geometry_the_maps_are_drawn_with(self):
        with open(os.path.join(ROOT, world_layout.LAYOUT_FILE), encoding="utf-8") as f:
            self.assertEqual(f.read(), world_layout.layout_cpp(),
                             "stale: run tools/assets/world-layout")
        self.assertEqual(world_layout.place_problems(), [])

    def test_every_view_window_lies_on_its_map(self):
        for location in world_maps.VIEWS:
            w, h = world_maps.map_size(location)
            for x, y in world_maps.view_centres(location):
                self.assertLessEqual(abs(x) + world_maps.WIDEST_SCREEN / 2, w / 2, location)
                self.assertLessEqual(abs(y) + world_maps.SCREEN_HEIGHT / 2, h / 2, location)

    def test_the_picture_table_has_every_tile_of_every_map_at_its_size(self):
        _settings, rows = read_table(os.path.join(ROOT, "assets", "pictures",
                                                  "world_of_animals.tsv"))
        tiles = {}
        for _lineno, cells in rows:
            kind, _, arg = cells[1].partition(":")
            parts = arg.split(":")
            if kind == "world" and parts[0] == "map":
                tiles.setdefault(parts[1], []).append((int(parts[2]), int(cells[2]), int(cells[3])))
                self.assertIn("maps/%s/world-animals-map-%s-%s-" % (parts[1], parts[1], parts[2]),
                              cells[0])
        self.assertEqual(sorted(tiles), sorted(world_maps.VIEWS))
        for location, found in tiles.items():
            columns, rows_, tw, th = world_maps.tile_grid(location)
            self.assertEqual(sorted(found), [(i, tw, th) for i in range(1, columns * rows_ + 1)])


if __name__ == "__main__":
    unittest.main()
