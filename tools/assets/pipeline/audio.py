"""Shared audio steps: level measurement, loudness normalisation and Ogg Opus encoding.

sox always runs with -R (repeatable), which seeds its dither, and opusenc with a fixed stream
serial number, so the same source gives the same bytes on every run.
"""

import os
import re
import struct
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


# Opus bit rate in kbit/s per kind of sound. Synthesised speech is mono and has little above
# 10 kHz: 24 keeps the fine lines of its hissed consonants, which 16 turns into plain noise.
# Animal recordings are mono: 32. Effects are short noise bursts that lower rates smear and dull
# by 1-3 dB; they are few: 64. The music loops are stereo: at 48 every band up to 12 kHz keeps
# its energy within 0.05 dB, where 32 and 40 add up to 2 dB of noise between 8 and 16 kHz; 48 is
# seven eighths of the bytes of Vorbis at quality 2, which dulled 4-8 kHz by up to 0.4 dB.
SPEECH_BITRATE = 24
RECORDING_BITRATE = 32
EFFECT_BITRATE = 64
MUSIC_BITRATE = 48
OPUS_RATE = 48000  # Opus always decodes at this rate
# SDL_mixer (2.6) drops up to 512 frames at the end of an Opus clip it resamples: every Opus sound
# that does not loop ends in that much silence, so only silence can be lost. A loop must keep its
# exact length (its seam would jump): it has no tail, and the engine decodes it exactly.
OPUS_TAIL_SECONDS = 0.016
# No room kept for later tags (opusenc keeps 512 bytes by default: a sixth of a short word).
OPUSENC = ["opusenc", "--quiet", "--padding", "0", "--serial", "1"]
TOOLS = ["sox", "opusenc"]
DECODED_PEAK_LIMIT = -0.3  # dBFS


def encode_opus(src, dst, gain_db=0.0, effects=(), bitrate=EFFECT_BITRATE):
    """Encodes src to Ogg Opus with a gain in dB and further sox effects applied first. The coded
    waveform can peak up to a few dB over its source: a clip that would clip when decoded is
    encoded again a little quieter."""
    work = os.path.dirname(os.path.abspath(dst))
    mid = os.path.join(work, "before-opus.wav")
    back = os.path.join(work, "after-opus.wav")
    try:
        for _attempt in range(4):
            # Float between the steps: no second rounding and no clipping before the encoder.
            run(SOX + [src, "-e", "floating-point", "-b", "32", mid] + list(effects)
                + ["gain", "%.2f" % gain_db])
            run(OPUSENC + ["--bitrate", str(bitrate), mid, dst])
            run(["opusdec", "--quiet", "--float", dst, back])
            peak = stats(back)["peak"]
            if peak <= DECODED_PEAK_LIMIT:
                return
            # sox reads a float over full scale as full scale: then the overshoot is unknown.
            gain_db -= peak - DECODED_PEAK_LIMIT + 0.5
        raise BuildError("%s still clips when decoded" % src)
    finally:
        for path in (mid, back):
            if os.path.exists(path):
                os.remove(path)


def opus_seconds(path):
    """Playing length of an Ogg Opus file: the last granule position less the pre-skip."""
    with open(path, "rb") as f:
        data = f.read()
    at, granule, pre_skip = 0, None, None
    while at + 27 <= len(data) and data[at:at + 4] == b"OggS":
        segments = data[at + 27:at + 27 + data[at + 26]]
        body = at + 27 + len(segments)
        if pre_skip is None:
            if data[body:body + 8] != b"OpusHead":
                break
            pre_skip = struct.unpack_from("<H", data, body + 10)[0]
        granule = struct.unpack_from("<q", data, at + 6)[0]
        at = body + sum(segments)
    if pre_skip is None or at != len(data):
        raise BuildError("%s is not a whole Ogg Opus file" % path)
    if granule <= pre_skip:
        raise BuildError("%s holds no audio" % path)
    return (granule - pre_skip) / OPUS_RATE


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


def finish(src, dst, target_rms=None, peak=-1.0, effects=(), bitrate=EFFECT_BITRATE, loop=False):
    """Normalise and encode to Ogg Opus; returns the manifest metadata of the clip. A loop keeps
    the exact length of its source (give it at OPUS_RATE: then nothing is resampled)."""
    gain = normalising_gain(src, target_rms, peak, effects)
    tail = [] if loop else ["pad", "0", str(OPUS_TAIL_SECONDS)]
    encode_opus(src, dst, gain, list(effects) + tail, bitrate)
    return {"seconds": round(opus_seconds(dst), 3)}
