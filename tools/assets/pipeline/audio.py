"""Shared audio steps: level measurement, loudness normalisation and OGG encoding through sox.

sox always runs with -R (repeatable), which seeds its dither and the Ogg stream serial number, so
the same WAV gives the same OGG bytes on every run.
"""

import re
import subprocess

from .core import BuildError, run

SOX = ["sox", "-R", "-V1"]


def stats(wav, effects=()):
    """Peak and RMS level in dBFS and the length in seconds of a sound file (after effects)."""
    proc = subprocess.run(SOX + [wav, "-n"] + list(effects) + ["stats"],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if proc.returncode != 0:
        raise BuildError("sox stats failed on %s\n%s" % (wav, proc.stderr.decode()[-2000:]))
    return _parse_stats(proc.stderr.decode("utf-8", "replace"))


def _parse_stats(text):
    if "Pk lev dB" not in text:  # sox prints nothing for a sound of no length
        return {"peak": float("-inf"), "rms": float("-inf"), "seconds": 0.0}

    def value(label):
        m = re.search(r"^%s\s+(-?[0-9.]+|-inf)" % re.escape(label), text, re.M)
        if not m:
            raise BuildError("sox stats: no '%s' in\n%s" % (label, text))
        return float("-inf") if m.group(1) == "-inf" else float(m.group(1))
    return {"peak": value("Pk lev dB"), "rms": value("RMS lev dB"), "seconds": value("Length s")}


def edges(fade_in, fade_out):
    """Effects for a short fade at both ends; fading the reversed sound needs no known length,
    which effects like silence leave unknown."""
    out = ["fade", "q", str(fade_in)] if fade_in > 0 else []
    return out + ["reverse", "fade", "q", str(fade_out), "reverse"]


def duration(path):
    return float(run(["soxi", "-D", path]).strip())


# Vorbis quality per kind of sound: synthesised speech is mono 22 kHz with little above 5 kHz, so
# the lowest settings keep it intact; music and recordings keep more but not a CD's worth.
SPEECH_QUALITY = 1
MUSIC_QUALITY = 2
RECORDING_QUALITY = 2


def encode_ogg(src, dst, gain_db=0.0, effects=(), quality=5):
    """Encodes src to Ogg Vorbis with a gain in dB and further sox effects applied first."""
    run(SOX + [src, "-C", str(quality), dst] + list(effects) + ["gain", "%.2f" % gain_db])


def normalising_gain(src, target_rms=None, peak=-1.0, effects=()):
    """The gain that brings src to target_rms dBFS (or its peak to `peak` when target_rms is None),
    never letting the peak above `peak` dBFS."""
    s = stats(src, effects)
    if s["peak"] == float("-inf"):
        raise BuildError("%s is silent" % src)
    limit = peak - s["peak"]
    if target_rms is None:
        return limit
    return min(target_rms - s["rms"], limit)


def finish(src, dst, target_rms=None, peak=-1.0, effects=(), quality=5):
    """Normalise and encode; returns the manifest metadata of the clip."""
    gain = normalising_gain(src, target_rms, peak, effects)
    encode_ogg(src, dst, gain, effects, quality)
    return {"seconds": round(duration(dst), 3)}
