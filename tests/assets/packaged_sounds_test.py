"""Sounds packaged by the asset build: Ogg Opus of the source's length and level (a loop of its
exact length), the same bytes on every build, and a rerun with nothing changed makes nothing."""

import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
from pipeline import audio  # noqa: E402
from pipeline.core import BuildError, Job  # noqa: E402
from asset_build import build  # noqa: E402


# A tone with some noise; a square wave, whose coded form at a low rate overshoots its peak.
TONE = ["sine", "330", "synth", "pinknoise", "mix", "gain", "-12"]
SQUARE = ["square", "220"]


def sound_job(path, seconds, calls, rate=22050, channels=1, bitrate=audio.SPEECH_BITRATE,
              wave=TONE, target_rms=-20.0, loop=False):
    """A sound at an odd length and a rate Opus does not code natively, faded at its ends as
    the recipes do; a loop is not faded."""
    def make(out, tmp):
        calls.append(path)
        raw = os.path.join(tmp, "raw.wav")
        subprocess.run(audio.SOX + ["-n", "-r", str(rate), "-c", str(channels), "-b", "16", raw,
                                    "synth", str(seconds)] + wave
                       + ([] if loop else audio.edges(0.002, 0.01)), check=True)
        return audio.finish(raw, out, target_rms=target_rms, peak=-1.0, bitrate=bitrate, loop=loop)
    return Job(path, ".opus", make, ["test-sound", seconds, rate, channels, bitrate, wave,
                                     target_rms, loop], tools=audio.TOOLS, code=["audio"])


def decoded_samples(opus_file, tmp):
    """The decoded sound at Opus's own rate: 16-bit samples of the first channel."""
    wav = os.path.join(tmp, "decoded.wav")
    subprocess.run(["opusdec", "--quiet", "--rate", str(audio.OPUS_RATE), opus_file, wav],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with wave.open(wav, "rb") as w:
        channels, frames = w.getnchannels(), w.readframes(w.getnframes())
    samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
    return samples[::channels]


def decoded_stats(opus_file, tmp, effects=()):
    """Peak, RMS and length of the decoded sound (after effects), through opusdec."""
    wav = os.path.join(tmp, "decoded.wav")
    subprocess.run(["opusdec", "--quiet", "--float", opus_file, wav], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return audio.stats(wav, effects)


class PackagedSounds(unittest.TestCase):
    def test_a_sound_is_packaged_as_opus_with_its_length_and_level(self):
        cases = [  # path, seconds, rate, channels, bitrate, wave, target RMS (None: by peak)
            ("Sounds/t/word", 0.437, 22050, 1, audio.SPEECH_BITRATE, TONE, -20.0),
            ("Sounds/t/tune", 1.25, 44100, 2, 48, TONE, -20.0),
            ("Sounds/t/pop", 0.021, 44100, 1, audio.EFFECT_BITRATE, TONE, -20.0),
            ("Sounds/t/buzz", 0.5, 44100, 1, audio.SPEECH_BITRATE, SQUARE, None),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            out, calls = os.path.join(tmp, "assets"), []
            manifest = build(out, [sound_job(p, s, calls, *rest) for p, s, *rest in cases])
            for path, seconds, _rate, _channels, _bitrate, _wave, target_rms in cases:
                with self.subTest(path):
                    entry = manifest[path]
                    self.assertEqual((entry["file"], entry["kind"]), (path + ".opus", "audio"))
                    padded = seconds + audio.OPUS_TAIL_SECONDS
                    self.assertAlmostEqual(entry["seconds"], padded, delta=0.001)
                    file = os.path.join(out, entry["file"])
                    with open(file, "rb") as f:
                        head = f.read(64)
                    self.assertTrue(head.startswith(b"OggS") and b"OpusHead" in head)
                    s = decoded_stats(file, tmp)
                    self.assertAlmostEqual(s["seconds"], padded, delta=0.001)
                    self.assertLessEqual(s["peak"], audio.DECODED_PEAK_LIMIT, "no clipping")
                    # The part of the tail a player may drop holds at most the codec's ring-out.
                    tail = decoded_stats(file, tmp, ["trim", "-0.012"])
                    self.assertLess(tail["peak"], -30.0)
                    if target_rms is None:  # no quieter than needed
                        self.assertGreater(s["peak"], -3.0)
                    elif seconds > 0.1:  # a 20 ms pop is mostly its fades
                        self.assertAlmostEqual(s["rms"], target_rms, delta=1.0)

    def test_a_loop_is_opus_of_its_exact_length_with_a_continuous_seam(self):
        # A chord whose every tone has a whole number of cycles in the loop: the ideal seam is
        # as smooth as any other step.
        chord = ["sine", "375", "synth", "sine", "mix", "1500", "gain", "-6"]
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "assets")
            job = sound_job("Sounds/t/loop", 2.0, [], audio.OPUS_RATE, 2, audio.MUSIC_BITRATE,
                            chord, loop=True)
            entry = build(out, [job])["Sounds/t/loop"]
            self.assertEqual((entry["file"], entry["seconds"]), ("Sounds/t/loop.opus", 2.0))
            samples = decoded_samples(os.path.join(out, entry["file"]), tmp)
            self.assertEqual(len(samples), 2 * audio.OPUS_RATE, "no tail, nothing cut")
            steps = [abs(b - a) for a, b in zip(samples, samples[1:])]
            seam = abs(samples[0] - samples[-1])
            self.assertLessEqual(seam, 1.2 * max(steps), "the seam jumps")

            def rms(part):
                return math.sqrt(sum(v * v for v in part) / len(part))
            edge = audio.OPUS_RATE // 200  # 5 ms: no fade and no silence at either end
            for part in (samples[:edge], samples[-edge:]):
                self.assertAlmostEqual(rms(part) / rms(samples), 1.0, delta=0.15)

    def test_the_same_source_gives_the_same_bytes_and_a_rerun_makes_nothing(self):
        with tempfile.TemporaryDirectory() as tmp:
            calls = []
            first, second = os.path.join(tmp, "a", "assets"), os.path.join(tmp, "b", "assets")
            build(first, [sound_job("Sounds/t/word", 0.3, calls)])
            build(second, [sound_job("Sounds/t/word", 0.3, calls)])
            self.assertEqual(len(calls), 2)
            with open(os.path.join(first, "Sounds/t/word.opus"), "rb") as a, \
                    open(os.path.join(second, "Sounds/t/word.opus"), "rb") as b:
                self.assertEqual(a.read(), b.read(), "builds are repeatable")
            del calls[:]
            build(first, [sound_job("Sounds/t/word", 0.3, calls)])
            self.assertEqual(calls, [], "a cached sound is not made again")
            build(first, [sound_job("Sounds/t/word", 0.4, calls)])
            self.assertEqual(calls, ["Sounds/t/word"])

    def test_a_broken_opus_file_has_no_length(self):
        with tempfile.TemporaryDirectory() as tmp:
            calls = []
            build(os.path.join(tmp, "assets"), [sound_job("Sounds/t/word", 0.5, calls)])
            with open(os.path.join(tmp, "assets", "Sounds/t/word.opus"), "rb") as f:
                good = f.read()
            cases = [
                ("cut short", good[:len(good) - 10]),
                ("headers only", good[:good.index(b"OggS", good.index(b"OpusTags"))]),
                ("not Opus", good.replace(b"OpusHead", b"OpusHexd")),
                ("not Ogg", b"RIFF\0\0\0\0WAVE"),
            ]
            for label, data in cases:
                with self.subTest(label):
                    broken = os.path.join(tmp, "broken.opus")
                    with open(broken, "wb") as f:
                        f.write(data)
                    with self.assertRaises(BuildError):
                        audio.opus_seconds(broken)


if __name__ == "__main__":
    unittest.main()
