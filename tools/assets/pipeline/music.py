"""Background music: assets/music/*.score arranged into MIDI and rendered with fluidsynth.

A score names its parts (melodic lines written out per section) and the generated accompaniment
(broken chords, bass, a soft shaker) over per-bar chord symbols, then a form such as A B A' B'.
Primes pick a part's alternative instrument, so a repeat sounds fresh.

Seamless looping: the form is rendered twice and the second pass is cut out sample-exactly, so
its start already carries the reverb and release tails of the pass before it.
"""

import glob
import os
from fractions import Fraction

from . import audio
from .core import BuildError, Job, run
from .score import DRUM_MARACAS, TPQ, Midi, parse_chords, parse_notes

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100  # the effects rendered from notes
# Opus's own rate: a loop is coded without resampling, to its exact length.
LOOP_RATE = audio.OPUS_RATE
TAIL_SECONDS = 4
# fluidsynth starts notes on 64-frame blocks of a clock in whole milliseconds: a pass of a whole
# number of 4 ms (192 frames at 48 kHz) starts the second pass's notes exactly one pass after the
# first's; any other length starts some up to a block late, and the cut loop steps at its seam.
PASS_STEP_US = 4000


def _options(words, where):
    opts = {}
    for w in words:
        key, eq, value = w.partition("=")
        if not eq:
            raise BuildError("%s: expected name=value, got '%s'" % (where, w))
        opts[key] = [int(v) for v in value.split(",")]
    return opts


def parse_score(path):
    name = os.path.basename(path)
    score = {"parts": [], "sections": {}, "transpose": 0, "accomp": None, "bass": None,
             "drums": None, "canons": [], "file": name}
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):  # '#' is also a sharp, so whole lines only
                continue
            where = "%s:%d" % (name, lineno)
            head, _, rest = line.partition(" ")
            words = rest.split()
            if "." in head:
                section, _, part = head.partition(".")
                score["sections"].setdefault(section, {})[part] = (rest, where)
            elif head == "path":
                score["path"] = rest.strip()
            elif head in ("tempo", "meter", "transpose"):
                score[head] = int(rest)
            elif head == "unit":
                score["unit"] = Fraction(rest.strip())
            elif head == "part":
                score["parts"].append((words[0], _options(words[1:], where)))
            elif head == "canon":
                # canon <part> <leader> <delay units> [name=value...]: the part plays the
                # leader's notes that much later, wrapping round the end of the loop.
                if len(words) < 3:
                    raise BuildError("%s: canon PART LEADER DELAY [options]" % where)
                score["canons"].append((words[0], words[1], Fraction(words[2]),
                                        _options(words[3:], where)))
            elif head in ("accomp", "bass", "drums"):
                score[head] = (words[0], _options(words[1:], where))
            elif head == "form":
                score["form"] = words
            else:
                raise BuildError("%s: unknown line '%s'" % (where, head))
    for key in ("path", "tempo", "meter", "unit", "form"):
        if key not in score:
            raise BuildError("%s: no '%s' line" % (name, key))
    for token in score["form"]:
        if token.rstrip("'") not in score["sections"]:
            raise BuildError("%s: form names unknown section %s" % (name, token))
    for section in score["sections"]:
        if section.rstrip("'") not in score["sections"]:
            raise BuildError("%s: %s is a repeat of no section" % (name, section))
    return score


def _pick(opts, key, variant, default):
    values = opts.get(key)
    return values[variant % len(values)] if values else default


def arrange(score):
    """The MIDI of one pass through the form, and that pass's length in units."""
    meter, unit = score["meter"], score["unit"]
    units_per_quarter = Fraction(1, 4) / unit
    midi = Midi(units_per_quarter)
    midi.tempo(score["tempo"], units_per_quarter)
    sub = 2 if unit >= Fraction(1, 4) else 1
    tr = score["transpose"]
    channels = {}
    free = [c for c in range(16) if c != 9]
    for name, _opts in score["parts"]:
        channels[name] = free.pop(0)
    for name in ("accomp", "bass"):
        if score[name]:
            channels[name] = free.pop(0)
    for name, _leader, _delay, _opts in score["canons"]:
        channels[name] = free.pop(0)
    played = {}  # part name -> [(start, length, pitch)] before its octave shift
    t = Fraction(0)
    for token in score["form"]:
        variant = len(token) - len(token.rstrip("'"))
        sec = dict(score["sections"][token.rstrip("'")])
        sec.update(score["sections"].get(token, {}))  # lines written for this very repeat
        if "chords" not in sec:
            raise BuildError("%s: section %s has no chords" % (score["file"], token))
        chords, length = parse_chords(sec["chords"][0], meter, sec["chords"][1])
        for name, opts in score["parts"]:
            ch = channels[name]
            midi.setup(ch, t, _pick(opts, "program", variant, 0), _pick(opts, "volume", variant, 100),
                       _pick(opts, "pan", variant, 64), _pick(opts, "reverb", variant, 50))
            if name not in sec:
                continue
            notes, plen = parse_notes(sec[name][0], meter, sec[name][1])
            if plen != length:
                raise BuildError("%s: %s lasts %s units, its chords %s" % (sec[name][1], name, plen, length))
            shift = 12 * _pick(opts, "octave", variant, 0) + tr
            vel = _pick(opts, "velocity", variant, 92)
            for start, dur, pitches in notes:
                accent = 6 if (start % meter) == 0 else 0
                for p in pitches:
                    midi.note(ch, t + start, dur * Fraction(19, 20), p + shift, vel + accent)
                    played.setdefault(name, []).append((t + start, dur, p + tr))
        if score["accomp"]:
            style, opts = score["accomp"]
            ch = channels["accomp"]
            midi.setup(ch, t, _pick(opts, "program", variant, 0), _pick(opts, "volume", variant, 80),
                       _pick(opts, "pan", variant, 44), _pick(opts, "reverb", variant, 60))
            _accompany(midi, ch, style, chords, t, meter, sub, tr, _pick(opts, "velocity", variant, 64))
        if score["bass"]:
            style, opts = score["bass"]
            ch = channels["bass"]
            midi.setup(ch, t, _pick(opts, "program", variant, 32), _pick(opts, "volume", variant, 90),
                       64, _pick(opts, "reverb", variant, 30))
            _bass(midi, ch, style, chords, t, meter, tr, _pick(opts, "velocity", variant, 76))
        if score["drums"]:
            style, opts = score["drums"]
            midi.setup(9, t, None, _pick(opts, "volume", variant, 60), 76, 30)
            if style == "shaker":
                steps = int(length * sub)
                for i in range(steps):
                    at = Fraction(i, sub)
                    vel = 44 if at % meter == 0 else (34 if at == int(at) else 24)
                    midi.note(9, t + at, Fraction(1, 4 * sub), DRUM_MARACAS, vel)
            elif style != "none":
                raise BuildError("%s: unknown drums '%s'" % (score["file"], style))
        t += length
    for name, leader, delay, opts in score["canons"]:
        ch = channels[name]
        midi.setup(ch, 0, _pick(opts, "program", 0, 0), _pick(opts, "volume", 0, 80),
                   _pick(opts, "pan", 0, 84), _pick(opts, "reverb", 0, 50))
        shift = 12 * _pick(opts, "octave", 0, 0)
        vel = _pick(opts, "velocity", 0, 80)
        for start, dur, p in played.get(leader, []):
            midi.note(ch, (start + delay) % t, dur * Fraction(19, 20), p + shift, vel)
    return midi, t


def _place(pc, low):
    """The pitch of pitch class pc in the octave starting at low."""
    return low + (pc - low) % 12


def _accompany(midi, ch, style, chords, t0, meter, sub, tr, vel):
    for start, length, root, intervals in chords:
        root_pc = (root + tr) % 12
        pcs = [(root_pc + i) % 12 for i in intervals]
        if style in ("arp", "alberti"):
            r = _place(root_pc, 48)
            third, fifth = r + intervals[1], r + intervals[2]
            seq = [r, fifth, third + 12, fifth] if style == "arp" else [r + 12, fifth + 12, third + 12, fifth + 12]
            step = Fraction(1, sub)
            steps = int(length / step)
            for i in range(steps):
                at = start + i * step
                ring = min(step * 2, start + length - at)
                midi.note(ch, t0 + at, ring, seq[i % len(seq)], vel + (6 if at % meter == 0 else 0))
        elif style in ("waltz", "pulse", "pad"):
            voicing = sorted(_place(pc, 55) for pc in pcs[:3])
            if style == "pad":
                for p in voicing:
                    midi.note(ch, t0 + start, length, p, vel)
                continue
            for i in range(int(length)):
                at = start + i
                if style == "waltz" and at % meter == 0:
                    continue
                for p in voicing:
                    midi.note(ch, t0 + at, Fraction(7, 10), p, vel)
        else:
            raise BuildError("unknown accompaniment '%s'" % style)


def _bass(midi, ch, style, chords, t0, meter, tr, vel):
    for start, length, root, intervals in chords:
        r = _place((root + tr) % 12, 36)
        if style == "root5" and length >= 2:
            half = Fraction(int(length) // 2)
            fifth = r + 7 if r + 7 < 48 else r - 5
            midi.note(ch, t0 + start, half * Fraction(9, 10), r, vel)
            midi.note(ch, t0 + start + half, (length - half) * Fraction(9, 10), fifth, vel - 8)
        elif style in ("root", "root5"):
            midi.note(ch, t0 + start, length * Fraction(9, 10), r, vel)
        elif style == "waltz":
            for i in range(int(length)):
                if (start + i) % meter == 0:
                    midi.note(ch, t0 + start + i, Fraction(9, 10), r, vel)
        else:
            raise BuildError("unknown bass '%s'" % style)


def pass_tempo(score, pass_ticks):
    """Microseconds per quarter note nearest the score's tempo for which a pass of pass_ticks
    lasts a whole number of PASS_STEP_US (the tempo moves by under 1 %)."""
    nominal = 60_000_000 * (Fraction(1, 4) / score["unit"]) / score["tempo"]
    steps = [us for us in range(int(nominal * Fraction(99, 100)), int(nominal * Fraction(101, 100)) + 1)
             if pass_ticks * us % (PASS_STEP_US * TPQ) == 0]
    if not steps:
        raise BuildError("%s: no tempo near %s fits whole 4 ms passes" % (score["path"], score["tempo"]))
    return min(steps, key=lambda us: abs(us - nominal))


def render_loop(score, out, tmp):
    """Renders one seamless pass of the score to out (Ogg Opus); returns its metadata."""
    one, units = arrange(score)
    offset = one.tick(units)
    us = pass_tempo(score, offset)
    one.events = [(tick, order, bytes([0xFF, 0x51, 3, (us >> 16) & 255, (us >> 8) & 255, us & 255])
                   if data[:2] == b"\xff\x51" else data) for tick, order, data in one.events]
    # Arrange twice more: one continuous performance of two passes.
    two = Midi(Fraction(1, 4) / score["unit"])
    two.events = list(one.events)
    two.events += [(tick + offset, order, data) for tick, order, data in one.events]
    seconds = Fraction(offset * us, TPQ * 1_000_000)
    mid = os.path.join(tmp, "score.mid")
    wav = os.path.join(tmp, "render.wav")
    cut = os.path.join(tmp, "loop.wav")
    two.write(mid, 2 * units + Fraction(TAIL_SECONDS * score["tempo"], 60))
    run(["fluidsynth", "-n", "-i", "-q", "-g", "0.5", "-r", str(LOOP_RATE), "-O", "float", "-T", "wav",
         "-o", "synth.cpu-cores=1", "-F", wav, SOUND_FONT, mid])
    start = int(seconds * LOOP_RATE)  # whole: see PASS_STEP_US
    run(audio.SOX + [wav, "-e", "floating-point", cut, "trim", "%ds" % start, "%ds" % start])
    meta = audio.finish(cut, out, target_rms=-20.0, peak=-1.0, bitrate=audio.MUSIC_BITRATE, loop=True)
    meta["loop"] = True
    return meta


def add_jobs(builder, assets_dir):
    if not os.path.isfile(SOUND_FONT):
        raise BuildError("%s is missing: run tools/setup" % SOUND_FONT)
    for path in sorted(glob.glob(os.path.join(assets_dir, "music", "*.score"))):
        score = parse_score(path)
        arrange(score)  # fails early on a slip in the score

        def make(out, tmp, score=score):
            return render_loop(score, out, tmp)
        builder.add(Job(score["path"], ".opus", make, ["music", TAIL_SECONDS, LOOP_RATE, audio.MUSIC_BITRATE],
                        [path, SOUND_FONT], ["fluidsynth"] + audio.TOOLS,
                        code=["music", "score", "audio"]))
