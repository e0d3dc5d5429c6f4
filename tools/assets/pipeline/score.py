"""Our text scores and the Standard MIDI File they become.

Notes are ABC-like: C..B is the octave from middle C, c..b the one above, ' and , move an octave,
^ and _ are sharp and flat, z is a rest, a number or fraction after a note is its length in units
(C2 = two units, C/2 = half a unit, C3/2), [CEG] is a chord. '|' separates bars, and every bar
must add up to the meter, which catches transcription slips.
"""

import re
from fractions import Fraction

from .core import BuildError

TPQ = 480
NOTE = re.compile(r"^(\[[^\]]+\]|[\^_=]?[A-Ga-gz][',]*)(\d+)?(?:/(\d+))?$")
PITCH = re.compile(r"([\^_=]?)([A-Ga-g])([',]*)")
STEP = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD = re.compile(r"^([A-G])([#b]?)(maj7|m7|m|7|sus4|dim|6|add9)?$")
QUALITY = {None: [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10],
           "maj7": [0, 4, 7, 11], "sus4": [0, 5, 7], "dim": [0, 3, 6], "6": [0, 4, 7, 9],
           "add9": [0, 4, 7, 14]}
DRUM_MARACAS = 70


def parse_pitch(text):
    m = PITCH.fullmatch(text)
    if not m:
        raise BuildError("bad pitch '%s'" % text)
    acc, letter, marks = m.groups()
    pitch = 60 + STEP[letter.upper()] + (12 if letter.islower() else 0)
    pitch += 12 * marks.count("'") - 12 * marks.count(",")
    pitch += {"^": 1, "_": -1}.get(acc, 0)
    return pitch


def parse_notes(text, meter=None, where=""):
    """[(start, length, [pitches])] in units; rests give no entry. Checks bar lengths."""
    events, t = [], Fraction(0)
    for n, bar in enumerate(text.split("|"), 1):
        bar_start = t
        for token in bar.split():
            m = NOTE.match(token)
            if not m:
                raise BuildError("%s: bad note '%s'" % (where, token))
            head, num, den = m.groups()
            length = Fraction(int(num or 1), int(den or 1))
            if head != "z":
                inner = head[1:-1] if head.startswith("[") else head
                pitches = _chord_pitches(inner, where)
                events.append((t, length, pitches))
            t += length
        if meter is not None and bar.strip() and t - bar_start != meter:
            raise BuildError("%s: bar %d lasts %s units, the meter is %s"
                             % (where, n, t - bar_start, meter))
    return events, t


def _chord_pitches(inner, where):
    pitches, pos = [], 0
    for m in PITCH.finditer(inner):
        if m.start() != pos:
            raise BuildError("%s: bad chord '%s'" % (where, inner))
        pitches.append(parse_pitch(m.group(0)))
        pos = m.end()
    if pos != len(inner) or not pitches:
        raise BuildError("%s: bad chord '%s'" % (where, inner))
    return pitches


def parse_chord(symbol, where):
    m = CHORD.match(symbol)
    if not m:
        raise BuildError("%s: bad chord symbol '%s'" % (where, symbol))
    root = STEP[m.group(1)] + {"#": 1, "b": -1}.get(m.group(2), 0)
    return root % 12, QUALITY[m.group(3)]


def parse_chords(text, meter, where):
    """[(start, length, root pitch class, intervals)]: each bar's symbols share it evenly."""
    spans, t = [], Fraction(0)
    for bar in text.split("|"):
        symbols = bar.split()
        if not symbols:
            continue
        each = Fraction(meter, len(symbols))
        for s in symbols:
            root, intervals = parse_chord(s, where)
            spans.append((t, each, root, intervals))
            t += each
    return spans, t


class Midi:
    """A format-0 Standard MIDI File being written."""

    def __init__(self, units_per_quarter):
        self.tpu = Fraction(TPQ, 1) / units_per_quarter
        self.events = []

    def tick(self, units):
        return int(round(units * self.tpu))

    def add(self, units, order, data):
        self.events.append((self.tick(units), order, bytes(data)))

    def note(self, ch, start, length, pitch, velocity):
        pitch = max(0, min(127, pitch))
        self.add(start, 2, [0x90 | ch, pitch, max(1, min(127, velocity))])
        self.add(start + length, 1, [0x80 | ch, pitch, 0])

    def setup(self, ch, units, program=None, volume=100, pan=64, reverb=40, chorus=10):
        if program is not None:
            self.add(units, 0, [0xC0 | ch, program])
        for cc, value in ((7, volume), (10, pan), (91, reverb), (93, chorus)):
            self.add(units, 0, [0xB0 | ch, cc, value])

    def tempo(self, units_per_minute, units_per_quarter):
        us = int(round(60_000_000 * units_per_quarter / units_per_minute))
        self.add(0, -1, [0xFF, 0x51, 3, (us >> 16) & 255, (us >> 8) & 255, us & 255])

    def write(self, path, end_units):
        self.add(end_units, 3, [0xB0, 121, 0])  # keeps the file (and the render) this long
        body, last = bytearray(), 0
        for tick, _order, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += _varlen(tick - last) + data
            last = tick
        body += b"\x00\xff\x2f\x00"
        with open(path, "wb") as f:
            f.write(b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big")
                    + (1).to_bytes(2, "big") + TPQ.to_bytes(2, "big"))
            f.write(b"MTrk" + len(body).to_bytes(4, "big") + bytes(body))


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)
