"""Dot-to-dot curves of a drawing: its silhouette (rsvg-convert's alpha) traced by potrace into a
smooth outer contour, which is cut at equal arc length into n cubic paths "curve-1".."curve-n",
the first starting at the top and running clockwise. The paths carry no paint, so the page looks
as before; the dot-to-dot game finds them by id.
"""

import math
import os
import re
import struct
import xml.etree.ElementTree as ET
import zlib

from . import transforms
from .core import BuildError, run

CURVE_ID = "curve-%d"
CURVES_GROUP = "curves"
# Pixels of the longer side the silhouette is traced at.
TRACE_SIZE = 256
# potrace: speckles under this many pixels dropped; corners smoothed; curves joined generously.
POTRACE_OPTIONS = ["--turdsize", "20", "--alphamax", "1.2", "--opttolerance", "0.5"]
SAMPLES = 48


def png_alpha(path):
    """(width, height, alpha bytes row by row) of an 8-bit RGBA PNG as rsvg-convert writes it."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _c, _f, interlace = struct.unpack(">IIBBBBB", body[:13])
            if depth != 8 or colour != 6 or interlace:
                raise BuildError("%s: not a plain 8-bit RGBA PNG" % path)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, n = zlib.decompress(idat), 4
    stride = width * n
    prev, alpha = bytearray(stride), bytearray()
    for y in range(height):
        at = y * (stride + 1)
        ftype, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        if ftype == 1:
            for i in range(n, stride):
                line[i] = (line[i] + line[i - n]) & 255
        elif ftype == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif ftype == 3:
            for i in range(stride):
                line[i] = (line[i] + ((line[i - n] if i >= n else 0) + prev[i]) // 2) & 255
        elif ftype == 4:
            for i in range(stride):
                a = line[i - n] if i >= n else 0
                b, c = prev[i], prev[i - n] if i >= n else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        alpha += line[3::4]
        prev = line
    return width, height, bytes(alpha)


PATH_TOKEN = re.compile(r"[MmCcLlZz]|[-+]?(?:[0-9]*\.[0-9]+|[0-9]+\.?)(?:[eE][-+]?[0-9]+)?")


def parse_potrace_path(d):
    """Closed contours of potrace's path data (m, c, l, z, relative or absolute) as
    (start, [(c1, c2, end), ...]); lines become cubics."""
    tokens = PATH_TOKEN.findall(d)
    contours, x, y, i, cmd, current = [], 0.0, 0.0, 0, None, None
    while i < len(tokens):
        if tokens[i].isalpha():
            cmd = tokens[i]
            i += 1
            if cmd in "zZ":
                if current and current[1]:
                    contours.append(current)
                    x, y = current[0]
                current = None
                continue
        n = {"m": 2, "l": 2, "c": 6}[cmd.lower()]
        args = [float(v) for v in tokens[i:i + n]]
        if len(args) < n:
            break
        i += n
        rel = cmd.islower()
        pts = [(args[k] + (x if rel else 0), args[k + 1] + (y if rel else 0)) for k in range(0, n, 2)]
        if cmd in "mM":
            if current and current[1]:
                contours.append(current)
            current = (pts[0], [])
            cmd = "l" if rel else "L"
        elif cmd in "lL":
            a, b = (x, y), pts[0]
            current[1].append((_lerp(a, b, 1 / 3), _lerp(a, b, 2 / 3), b))
        else:
            current[1].append((pts[0], pts[1], pts[2]))
        x, y = pts[-1]
    if current and current[1]:
        contours.append(current)
    return contours


def _lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def _point(p0, p1, p2, p3, t):
    u = 1 - t
    return (u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
            u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1])


def _split(p0, p1, p2, p3, t):
    """De Casteljau: the two halves of a cubic at t."""
    a, b, c = _lerp(p0, p1, t), _lerp(p1, p2, t), _lerp(p2, p3, t)
    d, e = _lerp(a, b, t), _lerp(b, c, t)
    f = _lerp(d, e, t)
    return (p0, a, d, f), (f, e, c, p3)


def _cubics(contour):
    start, segments = contour
    out, p = [], start
    for c1, c2, end in segments:
        out.append((p, c1, c2, end))
        p = end
    return out


def _lengths(cubic):
    """Cumulative chord lengths at SAMPLES + 1 even parameters."""
    pts = [_point(*cubic, k / SAMPLES) for k in range(SAMPLES + 1)]
    acc = [0.0]
    for k in range(1, len(pts)):
        acc.append(acc[-1] + math.dist(pts[k - 1], pts[k]))
    return acc


def _parameter_at(acc, s):
    """The parameter where the cumulative length `acc` reaches s."""
    for k in range(1, len(acc)):
        if acc[k] >= s:
            span = acc[k] - acc[k - 1]
            return (k - 1 + ((s - acc[k - 1]) / span if span > 0 else 0)) / SAMPLES
    return 1.0


def signed_area(contour):
    """Shoelace area of the sampled contour; positive runs clockwise on a y-down screen."""
    pts = [_point(*c, k / 8) for c in _cubics(contour) for k in range(8)]
    return sum(pts[k][0] * pts[(k + 1) % len(pts)][1] - pts[(k + 1) % len(pts)][0] * pts[k][1]
               for k in range(len(pts))) / 2


def _reversed(contour):
    cubics = _cubics(contour)
    segments = [(c[2], c[1], c[0]) for c in reversed(cubics)]
    return (cubics[-1][3], segments)


def split_contour(contour, n):
    """A closed contour (y down) cut into n pieces of equal arc length, the first starting at its
    top-most point, running clockwise; each piece (start, [(c1, c2, end), ...])."""
    if n < 1:
        raise BuildError("a contour needs at least one piece")
    if signed_area(contour) < 0:
        contour = _reversed(contour)
    cubics = _cubics(contour)
    # Start at the top: rotate the chain there, the segment cut in two.
    best = None
    for i, c in enumerate(cubics):
        for k in range(SAMPLES + 1):
            p = _point(*c, k / SAMPLES)
            if best is None or p[1] < best[0] - 1e-9:
                best = (p[1], i, k / SAMPLES)
    _y, i, t = best
    head, tail = _split(*cubics[i], t)
    cubics = [tail] + cubics[i + 1:] + cubics[:i] + [head]
    lengths = [_lengths(c) for c in cubics]
    total = sum(acc[-1] for acc in lengths)
    tiny = total * 1e-6
    pieces, current, done, k = [], [], 0.0, 1
    for cubic, acc in zip(cubics, lengths):
        # Cuts inside this cubic, in order; each splits the rest of it.
        rest, rest_from = cubic, 0.0
        while k < n and done + acc[-1] >= k * total / n:
            t = _parameter_at(acc, k * total / n - done)
            local = (t - rest_from) / (1 - rest_from) if rest_from < 1 else 1.0
            first, rest = _split(*rest, min(max(local, 0.0), 1.0))
            rest_from = t
            if math.dist(first[0], first[3]) > tiny or not current:
                current.append(first)
            pieces.append(current)
            current = []
            k += 1
        if math.dist(rest[0], rest[3]) > tiny or not current:
            current.append(rest)
        done += acc[-1]
    pieces.append(current)
    while len(pieces) < n:
        pieces.append([pieces[-1][-1]])
    return [(piece[0][0], [(c[1], c[2], c[3]) for c in piece]) for piece in pieces[:n]]


def _path_data(piece):
    start, segments = piece
    text = "M%.3f %.3f" % start
    for c1, c2, end in segments:
        text += " C%.3f %.3f %.3f %.3f %.3f %.3f" % (c1 + c2 + end)
    return text


def with_curves(svg_text, pieces):
    """The page with the pieces appended as unpainted paths curve-1..curve-n."""
    root = transforms._parse(svg_text)
    for el in root.iter():
        if el.get("id", "").startswith("curve-"):
            raise BuildError("the picture already has an element %s" % el.get("id"))
    group = ET.SubElement(root, "{%s}g" % transforms.SVG_NS,
                          {"id": CURVES_GROUP, "fill": "none", "stroke": "none"})
    for k, piece in enumerate(pieces, 1):
        ET.SubElement(group, "{%s}path" % transforms.SVG_NS, {"id": CURVE_ID % k, "d": _path_data(piece)})
    return transforms._serialise(root)


def outer_contour(svg_text, tmp):
    """The outer contour of the picture's largest solid part, in the root's user units."""
    vb = transforms.view_box(svg_text)
    scale = TRACE_SIZE / max(vb[2], vb[3])
    w, h = max(1, round(vb[2] * scale)), max(1, round(vb[3] * scale))
    src, png, pgm, traced = (os.path.join(tmp, n) for n in ("trace.svg", "trace.png", "trace.pgm", "trace-out.svg"))
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text)
    run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", png, src])
    pw, ph, alpha = png_alpha(png)
    # potrace traces the dark pixels: the covered ones black.
    with open(pgm, "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (pw, ph) + bytes(0 if a >= 128 else 255 for a in alpha))
    run(["potrace", "-b", "svg", "--flat", *POTRACE_OPTIONS, "-o", traced, pgm])
    with open(traced, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r'translate\(([-0-9.]+),([-0-9.]+)\)\s*scale\(([-0-9.]+),([-0-9.]+)\)', text)
    d = re.search(r'<path d="([^"]+)"', text)
    if not m or not d:
        raise BuildError("potrace found no shape in the picture")
    tx, ty, sx, sy = (float(v) for v in m.groups())
    contours = parse_potrace_path(d.group(1))
    # The outer contour of the largest part; holes and smaller parts are not joined.
    outer = max(contours, key=lambda c: abs(signed_area(c)))

    def user(p):
        px, py = tx + sx * p[0], ty + sy * p[1]
        return (vb[0] + px * vb[2] / pw, vb[1] + py * vb[3] / ph)
    start, segments = outer
    return (user(start), [(user(a), user(b), user(c)) for a, b, c in segments])


def add_dot_curves(svg_text, n, tmp):
    return with_curves(svg_text, split_contour(outer_contour(svg_text, tmp), n))
