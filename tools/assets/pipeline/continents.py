"""The seven continents of the world maps, put together from the countries of a world topology.

Countries are named by their ISO 3166 numeric code (the topology's ids); the few without a code
by their name. Russia is cut at the Urals (60 degrees east): the west is Europe, the rest Asia.
The far-away parts of European countries (French Guiana, the Caribbean islands, Réunion, the
Canaries, Bouvet Island) go to the continent they lie on; Oceania is drawn as "australia".
"""

from . import topojson

CONTINENTS = ("north-america", "europe", "asia", "south-america", "antarctica", "africa",
              "australia")

_CODES = {
    "north-america": """
        028 044 052 060 084 092 124 136 188 192 212 214 222 304 308 320 332 340 388 474 484
        500 530 533 531 534 535 558 591 630 652 659 660 662 663 666 670 796 840 850""",
    "europe": """
        008 020 040 056 070 100 112 191 203 208 233 234 246 248 250 276 292 300 336 348 352
        372 380 428 438 440 442 470 492 498 499 528 578 616 620 642 674 688 703 705 724 744
        752 756 804 807 826 831 832 833""",
    "asia": """
        004 031 048 050 051 064 086 096 104 116 144 156 158 196 268 275 344 356 360 364 368
        376 392 398 400 408 410 414 417 418 422 446 458 462 496 512 524 586 608 626 634 643 682
        702 704 760 762 764 784 792 795 860 887""",
    "south-america": """
        032 068 076 152 170 218 238 239 254 328 600 604 740 780 858 862""",
    "antarctica": "010 260 334",
    "africa": """
        012 024 072 108 120 132 140 148 174 175 178 180 204 226 231 232 262 266 270 288 324
        384 404 426 430 434 450 454 466 478 480 504 508 516 562 566 624 638 646 654 678 686 690
        694 706 710 716 728 729 732 748 768 788 800 818 834 854 894""",
    "australia": """
        016 036 090 184 242 258 296 316 520 540 548 554 570 574 580 583 584 585 598 612 772
        776 798 876 882""",
}
_NAMES = {"Somaliland": "africa", "Kosovo": "europe", "N. Cyprus": "asia",
          "Indian Ocean Ter.": "asia", "Siachen Glacier": "asia"}
COUNTRY_CONTINENT = {code: continent for continent, codes in _CODES.items()
                     for code in codes.split()}
for _name, _continent in _NAMES.items():
    COUNTRY_CONTINENT[_name] = _continent

RUSSIA = "643"
URALS_EAST = 60.0
# Countries whose lands far away are placed by where each part lies: the European ones, and the
# French Southern Lands, whose Scattered Islands lie off Madagascar.
OVERSEAS = {"250", "528", "620", "724", "578", "208", "826", "260"}


class ContinentError(Exception):
    pass


def continent_of(geometry):
    """The continent of a country of the topology, or None when the table does not know it."""
    code = geometry.get("id")
    if code is not None and str(code) in COUNTRY_CONTINENT:
        return COUNTRY_CONTINENT[str(code)]
    name = (geometry.get("properties") or {}).get("name")
    return COUNTRY_CONTINENT.get(name)


def _centre(polygon):
    outer = polygon[0]
    return (sum(p[0] for p in outer) / len(outer), sum(p[1] for p in outer) / len(outer))


def _overseas_continent(lon, lat):
    if lat <= -45:
        return "antarctica"
    if lat >= 32 and -35 <= lon <= 70:
        return "europe"
    if lon >= 140 or lon <= -130:
        return "australia"
    if -95 <= lon <= -30:
        return "south-america" if lat < 11 else "north-america"
    return "africa"


def _clip(ring, keep_west, cut):
    """Sutherland-Hodgman against the meridian `cut`, on longitudes unwrapped to 0..360 so that
    the far east of Russia (west of the date line) counts as east."""
    def lon(p):
        return p[0] + 360.0 if p[0] < 0 else p[0]

    def inside(p):
        return (lon(p) < cut) == keep_west
    out = []
    for i, cur in enumerate(ring):
        prev = ring[i - 1]
        if inside(cur) != inside(prev):
            t = (cut - lon(prev)) / (lon(cur) - lon(prev))
            out.append((cut, prev[1] + t * (cur[1] - prev[1])))
        if inside(cur):
            out.append(cur)
    return out if len(out) >= 3 else None


def _split_at_urals(polygon):
    parts = {}
    for continent, west in (("europe", True), ("asia", False)):
        rings = [_clip(r, west, URALS_EAST) for r in polygon]
        if rings[0] is not None:
            parts[continent] = [r for r in rings if r is not None]
    return parts


def group(topology, object_name="countries"):
    """{continent: [(code, polygon), ...]}: every polygon a list of rings of (lon, lat), with the
    id (or name) of its country. A country the
    table does not know is an error, so that new data cannot drop land from a map unnoticed."""
    try:
        geometries = topology["objects"][object_name]["geometries"]
    except (KeyError, TypeError):
        raise ContinentError("the topology has no object '%s'" % object_name)
    arcs = topojson.decode_arcs(topology)
    groups = {c: [] for c in CONTINENTS}
    unknown = []
    for geometry in geometries:
        continent = continent_of(geometry)
        if continent is None:
            unknown.append(str(geometry.get("id") or (geometry.get("properties") or {}).get("name")))
            continue
        code = str(geometry.get("id") or geometry["properties"]["name"])
        for polygon in topojson.polygons(geometry, arcs):
            if not polygon or len(polygon[0]) < 3:
                continue
            if code == RUSSIA:
                for part, rings in _split_at_urals(polygon).items():
                    groups[part].append((code, rings))
                continue
            place = _overseas_continent(*_centre(polygon)) if code in OVERSEAS else continent
            groups[place].append((code, polygon))
    if unknown:
        raise ContinentError("no continent for the countries " + ", ".join(sorted(unknown)))
    return groups
