"""Fonts copied from Debian's font packages, and single faces cut out of the Noto CJK collection.

A label can only name one font file, and Chinese, Japanese and Korean need their own glyph forms
of the shared ideographs, so each language gets the face of the collection made for it.
"""

import os
import shutil
import struct

from .core import BuildError, Job, read_table


def add_jobs(builder, assets_dir):
    _settings, rows = read_table(os.path.join(assets_dir, "fonts", "fonts.tsv"))
    for lineno, cells in rows:
        if len(cells) < 2:
            raise BuildError("fonts.tsv:%d: expected name<TAB>file[<TAB>face]" % lineno)
        name, src = cells[0], cells[1]
        face = int(cells[2]) if len(cells) > 2 and cells[2] else None
        if not os.path.isfile(src):
            raise BuildError("fonts.tsv:%d: %s is missing: run tools/setup" % (lineno, src))
        if face is None:
            ext = os.path.splitext(src)[1]
            builder.add(Job("Fonts/" + name, ext, _copy(src), ["font-copy"], [src]))
        else:
            builder.add(Job("Fonts/" + name, ".otf", _extract(src, face),
                            ["font-face", face], [src], code=["fonts"]))


def _copy(src):
    def make(out, tmp):
        shutil.copyfile(src, out)
    return make


def _extract(src, face):
    def make(out, tmp):
        with open(src, "rb") as f:
            data = f.read()
        with open(out, "wb") as f:
            f.write(extract_face(data, face))
    return make


def _checksum(data):
    padded = data + b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(padded) // 4), padded)) & 0xFFFFFFFF


def extract_face(data, index):
    """One font of a TrueType/OpenType collection as a standalone font file."""
    if data[:4] != b"ttcf":
        raise BuildError("not a font collection")
    count = struct.unpack(">I", data[8:12])[0]
    if not 0 <= index < count:
        raise BuildError("collection has %d faces, no face %d" % (count, index))
    offset = struct.unpack(">I", data[12 + 4 * index:16 + 4 * index])[0]
    sfnt, num_tables, search, selector, shift = struct.unpack(">IHHHH", data[offset:offset + 12])
    records = []
    for i in range(num_tables):
        rec = data[offset + 12 + 16 * i:offset + 28 + 16 * i]
        tag, _sum, toff, tlen = struct.unpack(">4sIII", rec)
        records.append((tag, data[toff:toff + tlen]))
    header = struct.pack(">IHHHH", sfnt, num_tables, search, selector, shift)
    pos = 12 + 16 * num_tables
    directory, body = b"", b""
    for tag, table in records:
        if tag == b"head":
            table = table[:8] + b"\0\0\0\0" + table[12:]
        directory += struct.pack(">4sIII", tag, _checksum(table), pos + len(body), len(table))
        body += table + b"\0" * (-len(table) % 4)
    font = bytearray(header + directory + body)
    head_at = None
    for i, (tag, _t) in enumerate(records):
        if tag == b"head":
            head_at = struct.unpack(">I", font[12 + 16 * i + 8:12 + 16 * i + 12])[0]
    if head_at is None:
        raise BuildError("font face without a head table")
    adjust = (0xB1B0AFBA - _checksum(bytes(font))) & 0xFFFFFFFF
    font[head_at + 8:head_at + 12] = struct.pack(">I", adjust)
    return bytes(font)
