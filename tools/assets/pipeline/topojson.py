"""TopoJSON topologies: arcs decoded from their quantized, delta-encoded form, and polygons put
together from arcs as rings of (longitude, latitude)."""


class TopologyError(Exception):
    pass


def decode_arcs(topology):
    """Every arc as a list of (x, y) in the data's own units (degrees for a world map).

    A quantized topology stores each arc's first point as an integer position and the others as
    steps from the one before; the transform maps the integers back to coordinates."""
    transform = topology.get("transform")
    arcs = topology.get("arcs")
    if not isinstance(arcs, list):
        raise TopologyError("no arcs")
    if transform is None:
        return [[(float(p[0]), float(p[1])) for p in arc] for arc in arcs]
    try:
        (sx, sy), (tx, ty) = transform["scale"], transform["translate"]
    except (KeyError, TypeError, ValueError):
        raise TopologyError("transform needs scale and translate pairs")
    decoded = []
    for arc in arcs:
        x = y = 0
        points = []
        for p in arc:
            x += p[0]
            y += p[1]
            points.append((x * sx + tx, y * sy + ty))
        decoded.append(points)
    return decoded


def ring(arc_indices, arcs):
    """One closed ring from its arcs; a negative index ~i walks arc i backwards. Arcs share their
    end points, so each arc after the first drops its first point."""
    points = []
    for index in arc_indices:
        if not isinstance(index, int) or not -len(arcs) <= index < len(arcs):
            raise TopologyError("arc %r out of range" % (index,))
        arc = arcs[index] if index >= 0 else arcs[~index][::-1]
        points.extend(arc if not points else arc[1:])
    return points


def polygons(geometry, arcs):
    """The polygons of a Polygon or MultiPolygon as lists of rings (the first ring is the outer
    one); other geometry types have none."""
    kind = geometry.get("type")
    if kind == "Polygon":
        parts = [geometry.get("arcs", [])]
    elif kind == "MultiPolygon":
        parts = geometry.get("arcs", [])
    else:
        return []
    return [[ring(r, arcs) for r in polygon] for polygon in parts]
