"""Sound effects from the recipes of assets/sfx/*.tsv: path, engine, peak level in dBFS, recipe.

Engines: 'sox' (the recipe is a sox effects chain after `sox -n`, e.g. synth), 'notes' (options,
a colon, then a melody in the score notation, rendered with the General MIDI sound font) and
'fireworks' (bursts and crackles made here from a seeded generator).
"""

import glob
import math
import os
import random
import shlex
import struct
import wave
from fractions import Fraction

from . import audio
from .core import BuildError, Job, read_table, run
from .music import RATE, SOUND_FONT
from .score import Midi, parse_notes

EDGES = ["reverse", "silence", "1", "0.002", "-60d", "reverse"] + audio.edges(0.002, 0.03)


def add_jobs(builder, assets_dir):
    for table in sorted(glob.glob(os.path.join(assets_dir, "sfx", "*.tsv"))):
        _s, rows = read_table(table)
        for lineno, cells in rows:
            where = "%s:%d" % (os.path.basename(table), lineno)
            if len(cells) != 4:
                raise BuildError("%s: expected path, engine, peak dB, recipe" % where)
            path, engine, peak, recipe = cells
            peak = float(peak)
            if engine == "sox":
                make, tools = _sox(recipe, peak), audio.TOOLS
            elif engine == "notes":
                _notes_midi(recipe, where)  # checks the recipe now
                make, tools = _notes(recipe, peak, where), audio.TOOLS + ["fluidsynth"]
            elif engine == "fireworks":
                make, tools = _fireworks(recipe, peak), audio.TOOLS
            else:
                raise BuildError("%s: unknown engine '%s'" % (where, engine))
            inputs = [SOUND_FONT] if engine == "notes" else []
            builder.add(Job(path, ".opus", make, ["sfx", engine, peak, recipe, RATE], inputs, tools,
                            code=["sfx", "audio", "score"]))


def _sox(recipe, peak):
    def make(out, tmp):
        raw = os.path.join(tmp, "raw.wav")
        run(audio.SOX + ["-n", "-r", str(RATE), "-c", "1", "-b", "16", raw] + shlex.split(recipe))
        return audio.finish(raw, out, peak=peak, effects=audio.edges(0, 0.004))
    return make


def _notes_midi(recipe, where):
    head, sep, melody = recipe.partition(":")
    if not sep:
        raise BuildError("%s: expected 'options: notes'" % where)
    opts = dict(w.split("=", 1) for w in head.split())
    tempo = int(opts.get("tempo", 240))
    midi = Midi(1)
    midi.tempo(tempo, 1)
    midi.setup(0, 0, int(opts.get("program", 8)), 110, 64, int(opts.get("reverb", 40)), 0)
    notes, length = parse_notes(melody, None, where)
    vel = int(opts.get("velocity", 96))
    for start, dur, pitches in notes:
        for p in pitches:
            midi.note(0, start, dur, p, vel)
    return midi, length + Fraction(tempo * 3, 2 * 60)


def _notes(recipe, peak, where):
    def make(out, tmp):
        midi, end = _notes_midi(recipe, where)
        mid, wav = os.path.join(tmp, "fx.mid"), os.path.join(tmp, "fx.wav")
        midi.write(mid, end)
        run(["fluidsynth", "-n", "-i", "-q", "-g", "0.5", "-r", str(RATE), "-O", "float", "-T",
             "wav", "-o", "synth.cpu-cores=1", "-F", wav, SOUND_FONT, mid])
        mono = os.path.join(tmp, "mono.wav")
        run(audio.SOX + [wav, "-b", "16", mono, "remix", "-", "silence", "1", "0.001", "-70d"]
            + EDGES)
        return audio.finish(mono, out, peak=peak)
    return make


def _fireworks(recipe, peak):
    opts = dict(w.split("=", 1) for w in recipe.split())
    seed = int(opts.get("seed", 1))
    bursts = int(opts.get("bursts", 3))

    def make(out, tmp):
        rng = random.Random(seed)
        total = 0.55 * bursts + 1.2
        n = int(total * RATE)
        samples = [0.0] * n
        for b in range(bursts):
            at = int((0.05 + 0.55 * b + rng.uniform(-0.05, 0.05)) * RATE)
            low = 0.0
            for i in range(int(0.5 * RATE)):  # a soft, low-passed thump
                if at + i >= n:
                    break
                low += 0.06 * (rng.uniform(-1, 1) - low)
                samples[at + i] += 3.0 * low * math.exp(-i / (0.09 * RATE))
            for _c in range(45):  # crackles, fading with time
                t = rng.uniform(0.08, 0.95)
                start = at + int(t * RATE)
                amp = 0.35 * (1.0 - t) * rng.uniform(0.4, 1.0)
                for i in range(int(0.004 * RATE)):
                    if start + i < n:
                        samples[start + i] += amp * rng.uniform(-1, 1) * math.exp(-i / 40.0)
        raw = os.path.join(tmp, "raw.wav")
        scale = 0.9 / max(1e-9, max(abs(s) for s in samples))
        with wave.open(raw, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))
        return audio.finish(raw, out, peak=peak,
                            effects=["lowpass", "6500", "reverb", "35"] + audio.edges(0, 0.3))
    return make
