"""Spoken words: one clip per row and voice prefix of the tables in assets/speech/*.tsv.

A table's '#! path:' line gives the clip path with {prefix} and {key}; its header row ('key' then
the prefixes) gives the column of each voice. voices.tsv says how each prefix is spoken.
"""

import glob
import os

from . import audio
from .core import BuildError, Job, read_table, run

PREFIXES = ["en-gb", "en", "de", "ru", "zh-hans", "ja", "ko", "es"]
TRIM = ["silence", "1", "0.02", "-48d", "reverse", "silence", "1", "0.02", "-48d", "reverse",
        "pad", "0.04", "0.08"] + audio.edges(0.004, 0.012)


def _voices(assets_dir):
    _s, rows = read_table(os.path.join(assets_dir, "speech", "voices.tsv"))
    voices = {}
    for lineno, cells in rows:
        if len(cells) != 4:
            raise BuildError("voices.tsv:%d: expected prefix, voice, speed, pitch" % lineno)
        voices[cells[0]] = {"voice": cells[1], "speed": int(cells[2]), "pitch": int(cells[3])}
    missing = [p for p in PREFIXES if p not in voices]
    if missing:
        raise BuildError("voices.tsv lacks %s" % ", ".join(missing))
    return voices


def read_words(table):
    """(path pattern, [(key, {prefix: text})]) of one table; raises on a gap."""
    settings, rows = read_table(table)
    name = os.path.basename(table)
    if "path" not in settings:
        raise BuildError("%s: no '#! path:' line" % name)
    pattern = settings["path"][0]
    if "{key}" not in pattern or "{prefix}" not in pattern:
        raise BuildError("%s: the path needs {prefix} and {key}" % name)
    if not rows or rows[0][1][0] != "key":
        raise BuildError("%s: the first row must be the header 'key<TAB>prefix...'" % name)
    header = rows[0][1]
    unknown = [c for c in header[1:] if c not in PREFIXES]
    if unknown or sorted(header[1:]) != sorted(PREFIXES):
        raise BuildError("%s: header must name each of %s once" % (name, " ".join(PREFIXES)))
    words = []
    for lineno, cells in rows[1:]:
        if len(cells) != len(header) or not all(cells):
            raise BuildError("%s:%d: every voice needs a text" % (name, lineno))
        words.append((cells[0], dict(zip(header[1:], cells[1:]))))
    return pattern, words


def add_jobs(builder, assets_dir):
    voices = _voices(assets_dir)
    for table in sorted(glob.glob(os.path.join(assets_dir, "speech", "*.tsv"))):
        if os.path.basename(table) == "voices.tsv":
            continue
        pattern, words = read_words(table)
        for key, texts in words:
            for prefix in PREFIXES:
                path = pattern.replace("{prefix}", prefix).replace("{key}", key)
                v = voices[prefix]
                text = texts[prefix]
                builder.add(Job(path, ".opus", _speak(v, text), ["speech", v, text, TRIM],
                                tools=["espeak-ng"] + audio.TOOLS, meta={"text": text},
                                code=["speech", "audio"]))


def _speak(voice, text):
    def make(out, tmp):
        txt = os.path.join(tmp, "text.txt")
        raw = os.path.join(tmp, "raw.wav")
        with open(txt, "w", encoding="utf-8") as f:
            f.write(text + "\n")
        run(["espeak-ng", "-v", voice["voice"], "-s", str(voice["speed"]), "-p",
             str(voice["pitch"]), "-b", "1", "-f", txt, "-w", raw])
        return audio.finish(raw, out, target_rms=-17.0, peak=-1.0, effects=TRIM,
                            bitrate=audio.SPEECH_BITRATE)
    return make
