"""Pictures packaged by the asset build: a recipe's PNG becomes lossless WebP with the very same
pixels (a photograph's, lossy WebP close to them), and a rerun with nothing changed makes nothing."""

import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
from pipeline.core import PHOTO_WEBP_OPTIONS, BuildError, Job  # noqa: E402
from asset_build import build  # noqa: E402

# Colour under fully transparent pixels matters: scaling and filtering blend it in at the edges.
PIXELS = [
    [(200, 10, 10, 0), (1, 2, 3, 128), (255, 255, 255, 255)],
    [(0, 0, 0, 0), (90, 180, 45, 1), (12, 34, 56, 255)],
]


def png(rows):
    """An 8-bit RGBA PNG of the rows, unfiltered."""
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def decoded(webp_file):
    """Rows of (r, g, b, a) of a WebP file, through dwebp's raw RGBA output."""
    pam = subprocess.run(["dwebp", "-quiet", webp_file, "-pam", "-o", "-"], check=True,
                         stdout=subprocess.PIPE).stdout
    header, _, data = pam.partition(b"ENDHDR\n")
    fields = dict(line.split(b" ", 1) for line in header.splitlines()[1:])
    w, h = int(fields[b"WIDTH"]), int(fields[b"HEIGHT"])
    px = [tuple(data[i:i + 4]) for i in range(0, w * h * 4, 4)]
    return [px[y * w:(y + 1) * w] for y in range(h)]


def picture_job(path, rows, calls):
    def make(out, tmp):
        calls.append(path)
        with open(out, "wb") as f:
            f.write(png(rows))
        return {"width": len(rows[0]), "height": len(rows)}
    return Job(path, ".png", make, ["test-picture", rows])


class PackagedPictures(unittest.TestCase):
    def test_a_drawn_png_is_packaged_as_webp_with_the_same_pixels_and_its_facts(self):
        with tempfile.TemporaryDirectory() as tmp:
            out, calls = os.path.join(tmp, "assets"), []
            manifest = build(out, [picture_job("Textures/t/dot", PIXELS, calls)])
            entry = manifest["Textures/t/dot"]
            self.assertEqual((entry["file"], entry["kind"]), ("Textures/t/dot.webp", "texture"))
            self.assertEqual((entry["width"], entry["height"]), (3, 2), "the recipe's facts stay")
            self.assertFalse(os.path.exists(os.path.join(out, "Textures/t/dot.png")))
            self.assertEqual(decoded(os.path.join(out, entry["file"])), PIXELS)

    def test_a_rerun_with_nothing_changed_makes_nothing_and_a_changed_picture_only_itself(self):
        grey = [[(9, 9, 9, 255)] * 3] * 2
        with tempfile.TemporaryDirectory() as tmp:
            out, calls = os.path.join(tmp, "assets"), []
            build(out, [picture_job("Textures/t/a", PIXELS, calls), picture_job("Textures/t/b", PIXELS, calls)])
            self.assertEqual(sorted(calls), ["Textures/t/a", "Textures/t/b"])
            del calls[:]
            build(out, [picture_job("Textures/t/a", PIXELS, calls), picture_job("Textures/t/b", PIXELS, calls)])
            self.assertEqual(calls, [], "a cached picture is not drawn or encoded again")
            manifest = build(out, [picture_job("Textures/t/a", grey, calls),
                                   picture_job("Textures/t/b", PIXELS, calls)])
            self.assertEqual(calls, ["Textures/t/a"])
            self.assertEqual(decoded(os.path.join(out, manifest["Textures/t/a"]["file"])), grey)

    def test_a_recipe_that_writes_no_picture_fails_the_build(self):
        def make(out, tmp):
            pass
        with tempfile.TemporaryDirectory() as tmp:
            with self.assertRaises(BuildError):
                build(os.path.join(tmp, "assets"), [Job("Textures/t/none", ".png", make, ["none"])])

    def test_a_photo_is_packaged_lossy_close_to_its_pixels_and_a_see_through_one_is_refused(self):
        photo = [[(8 * x, 255 - 8 * y, 4 * (x + y), 255) for x in range(32)] for y in range(32)]
        with tempfile.TemporaryDirectory() as tmp:
            out, calls = os.path.join(tmp, "assets"), []
            job = picture_job("Textures/t/photo", photo, calls)
            job.webp_options = PHOTO_WEBP_OPTIONS
            manifest = build(out, [job])
            with open(os.path.join(out, manifest["Textures/t/photo"]["file"]), "rb") as f:
                self.assertEqual(f.read()[12:16], b"VP8 ", "lossy, with no alpha channel")
            got = decoded(os.path.join(out, manifest["Textures/t/photo"]["file"]))
            error = sum(abs(a - b) for row_a, row_b in zip(photo, got) for pa, pb in zip(row_a, row_b)
                        for a, b in zip(pa, pb)) / (32 * 32 * 4)
            self.assertLess(error, 4.0)

            see_through = picture_job("Textures/t/cut-out", PIXELS, calls)
            see_through.webp_options = PHOTO_WEBP_OPTIONS
            with self.assertRaises(BuildError):
                build(os.path.join(tmp, "other"), [see_through])


if __name__ == "__main__":
    unittest.main()
