"""Real animal photographs and recordings from Debian's tuxpaint-stamps-default.

Every photo cut-out under stamps/animals (cartoons and toys left out) is an animal {name}, the
stamp's file name in lower case with '_' turned into '-'; its photo is not packaged on its own
(no scene shows a bare stamp), only where a picture recipe places it ('photo:NAME').
assets/animals/tuxpaint.tsv says which word of the shared set (key) a stamp shows; the
recordings of a key are numbered: Sounds/animals/sound-animal-{key}-{n}. A few stamps ship a
silent placeholder, which counts as none. Data/animals.json gives every key its number of
recordings, so a game picks only what exists; the manifest's "animalSounds" has the same counts
and its "animals" list each stamp with its key and recording.
"""

import json
import os
import re

from . import audio
from .core import BuildError, Job, read_table

STAMPS = "/usr/share/tuxpaint/stamps/animals"
SKIP_FOLDERS = {"cartoon", "toys"}


def find_animals(root=STAMPS):
    """[(name, png path, sound path or None)], sorted by name."""
    found = {}
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_FOLDERS)
        for f in sorted(files):
            stem, ext = os.path.splitext(f)
            if ext != ".png":
                continue
            name = stem.lower().replace("_", "-").replace(" ", "-")
            sound = None
            for sext in (".ogg", ".wav"):
                candidate = os.path.join(folder, stem + sext)
                if os.path.isfile(candidate):
                    sound = candidate
                    break
            if name in found:
                raise BuildError("two Tux Paint stamps are called %s" % name)
            found[name] = (os.path.join(folder, f), sound)
    return [(n, p, s) for n, (p, s) in sorted(found.items())]


TABLE = "animals/tuxpaint.tsv"
COUNTS = "Data/animals"
SOUND = "Sounds/animals/sound-animal-{key}-{n}"


def read_keys(assets_dir, names):
    """{stamp: key} for every stamp name, from the table (a stamp not listed is its own key),
    and the table's order of stamps."""
    path = os.path.join(assets_dir, TABLE)
    _s, rows = read_table(path)
    keys, order = {}, []
    for lineno, cells in rows:
        if len(cells) != 2 or not all(re.fullmatch(r"[a-z0-9-]+", c) for c in cells):
            raise BuildError("%s:%d: expected stamp<TAB>key, lower case" % (TABLE, lineno))
        stamp, key = cells
        if stamp not in names:
            raise BuildError("%s:%d: there is no Tux Paint animal %s" % (TABLE, lineno, stamp))
        if stamp in keys:
            raise BuildError("%s:%d: %s is listed twice" % (TABLE, lineno, stamp))
        keys[stamp] = key
        order.append(stamp)
    for name in names:
        keys.setdefault(name, name)
    return keys, order


def group_by_key(animals, keys, order):
    """{key: [(name, png, sound)]}: the stamp named like the key first, then the table's order,
    then the rest by name."""
    rank = {stamp: i for i, stamp in enumerate(order)}
    groups = {}
    for animal in animals:
        groups.setdefault(keys[animal[0]], []).append(animal)
    for key, members in groups.items():
        members.sort(key=lambda a: (a[0] != key, rank.get(a[0], len(rank)), a[0]))
    return dict(sorted(groups.items()))


def add_jobs(builder, assets_dir):
    if not os.path.isdir(STAMPS):
        raise BuildError("%s is missing: run tools/setup (tuxpaint-stamps-default)" % STAMPS)
    silent = _SilenceMemo(builder)
    found = find_animals()
    keys, order = read_keys(assets_dir, {name for name, _p, _s in found})
    animals, table = [], {}
    for key, members in group_by_key(found, keys, order).items():
        sounds = 0
        for name, png, sound in members:
            if sound and silent.is_silent(sound):
                sound = None
            entry = {"name": name, "key": key, "sound": None}
            if sound:
                sounds += 1
                entry["sound"] = SOUND.format(key=key, n=sounds)
                builder.add(Job(entry["sound"], ".opus", _recording(sound), ["tuxpaint-sound"],
                                [sound], audio.TOOLS, code=["tuxpaint", "audio"]))
            animals.append(entry)
        table[key] = {"sounds": sounds}
    animals.sort(key=lambda e: e["name"])
    builder.sections["animals"] = animals
    builder.sections["animalSounds"] = {k: v["sounds"] for k, v in table.items() if v["sounds"]}
    silent.save()
    text = json.dumps(table, indent=1, sort_keys=True) + "\n"

    def make(out, tmp):
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)
        return {"keys": len(table)}
    builder.add(Job(COUNTS, ".json", make, ["animal-table", text], [os.path.join(assets_dir, TABLE)]))


class _SilenceMemo:
    """Remembers, by content hash, which recordings are silent (asking sox costs a process)."""

    def __init__(self, builder):
        self.builder = builder
        self.path = os.path.join(builder.cache, "silent-recordings.json")
        try:
            with open(self.path, encoding="utf-8") as f:
                self.known = json.load(f)
        except (OSError, ValueError):
            self.known = {}

    def is_silent(self, path):
        digest = self.builder.file_hash(path)
        if digest not in self.known:
            self.known[digest] = audio.stats(path)["peak"] < -60.0
        return self.known[digest]

    def save(self):
        from .core import write_if_changed
        write_if_changed(self.path, json.dumps(self.known, sort_keys=True).encode())


def _recording(src):
    def make(out, tmp):
        trim = ["silence", "1", "0.01", "-50d", "reverse", "silence", "1", "0.01", "-50d",
                "reverse"] + audio.edges(0.005, 0.02)
        return audio.finish(src, out, target_rms=-18.0, peak=-1.0, effects=trim,
                            bitrate=audio.RECORDING_BITRATE)
    return make
