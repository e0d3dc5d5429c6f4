"""The table that names the Tux Paint stamps by the words of the shared set."""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
from pipeline import tuxpaint  # noqa: E402
from pipeline.core import BuildError  # noqa: E402

STAMPS = {"rooster", "cow", "cow-white", "bison", "zebra"}


def keys_of(table_text):
    with tempfile.TemporaryDirectory() as assets:
        os.makedirs(os.path.join(assets, "animals"))
        with open(os.path.join(assets, tuxpaint.TABLE), "w", encoding="utf-8") as f:
            f.write(table_text)
        return tuxpaint.read_keys(assets, STAMPS)


class AnimalTable(unittest.TestCase):
    def test_stamps_group_under_their_key_the_stamp_named_like_it_first(self):
        keys, order = keys_of("cow-white\tcow\nrooster\tcock\nbison\tcow\n")
        self.assertEqual(keys["rooster"], "cock")
        self.assertEqual(keys["zebra"], "zebra", "a stamp not listed is its own key")
        found = [(n, n + ".png", None) for n in sorted(STAMPS)]
        groups = tuxpaint.group_by_key(found, keys, order)
        self.assertEqual([n for n, _p, _s in groups["cow"]], ["cow", "cow-white", "bison"])
        self.assertEqual(sorted(groups), ["cock", "cow", "zebra"])

    def test_stale_or_malformed_rows_are_refused(self):
        for text, message in (("lion\tlion\n", "no Tux Paint animal lion"),
                              ("cow-white\tcow\ncow-white\tbull\n", "listed twice"),
                              ("cow-white\n", "stamp<TAB>key"),
                              ("cow-white\tCow\n", "stamp<TAB>key")):
            with self.assertRaisesRegex(BuildError, message, msg=text):
                keys_of(text)


if __name__ == "__main__":
    unittest.main()
