"""Real animal photographs and recordings from Debian's tuxpaint-stamps-default.

Every photo cut-out under stamps/animals (cartoons and toys left out) becomes
Textures/animals/photos/{name}, its recording (when it has one) Sounds/animals/{name}; {name} is
the stamp's file name in lower case with '_' turned into '-'. The manifest's "animals" list says
which animal has a recording; a few stamps ship a silent placeholder, which counts as none.
"""

import json
import os
import shutil

from . import audio
from .core import BuildError, Job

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


def add_jobs(builder):
    if not os.path.isdir(STAMPS):
        raise BuildError("%s is missing: run tools/setup (tuxpaint-stamps-default)" % STAMPS)
    animals = []
    silent = _SilenceMemo(builder)
    for name, png, sound in find_animals():
        if sound and silent.is_silent(sound):
            sound = None
        photo = "Textures/animals/photos/" + name
        builder.add(Job(photo, ".png", _copy(png), ["tuxpaint-photo"], [png], code=["tuxpaint"]))
        entry = {"name": name, "photo": photo, "sound": None}
        if sound:
            entry["sound"] = "Sounds/animals/" + name
            builder.add(Job(entry["sound"], ".ogg", _recording(sound), ["tuxpaint-sound"],
                            [sound], ["sox"], code=["tuxpaint", "audio"]))
        animals.append(entry)
    builder.sections["animals"] = animals
    silent.save()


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


def _copy(src):
    def make(out, tmp):
        shutil.copyfile(src, out)
        with open(out, "rb") as f:
            head = f.read(24)
        if head[:8] != b"\x89PNG\r\n\x1a\n":
            raise BuildError("%s is not a PNG file" % src)
        return {"width": int.from_bytes(head[16:20], "big"),
                "height": int.from_bytes(head[20:24], "big")}
    return make


def _recording(src):
    def make(out, tmp):
        trim = ["silence", "1", "0.01", "-50d", "reverse", "silence", "1", "0.01", "-50d",
                "reverse"] + audio.edges(0.005, 0.02)
        return audio.finish(src, out, target_rms=-18.0, peak=-1.0, effects=trim, quality=4)
    return make
