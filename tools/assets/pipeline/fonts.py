"""Fonts from Debian's font packages, cut down to the glyphs the app can show.

A label can only name one font file, and Chinese, Japanese and Korean need their own glyph forms
of the shared ideographs, so each language gets the face of the collection made for it.

Every text the app shows comes from the localization resource (there is no free text input), so
each font keeps only the characters of those texts plus a safety set (Latin, Cyrillic, digits,
punctuation, Arabic with its presentation forms, kana, CJK punctuation and full-width forms), cut
with fontTools (Debian's python3-fonttools). The layout tables stay whole for what is kept, so
shaping (Arabic joining, kerning, CJK forms) is unchanged. Hinting goes: the engine renders
unhinted.

A font whose licence reserves its name (the SIL Open Font License's Reserved Font Name) may not
be shipped modified under that name, so fonts.tsv marks those "whole" and they are copied as
they are.
"""

import os
import shutil
import sys

from . import localization
from .core import BuildError, Job, read_table

# Blocks kept whatever the texts use, as (first, last) code points.
SAFETY_RANGES = (
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x024F),  # Latin-1, Latin Extended-A and -B
    (0x0300, 0x036F),  # combining accents
    (0x0400, 0x04FF),  # Cyrillic
    (0x0600, 0x06FF),  # Arabic
    (0x2000, 0x206F),  # general punctuation, bidi marks
    (0x20A0, 0x20BF),  # currency signs
    (0x2190, 0x21FF),  # arrows
    (0x25A0, 0x25FF),  # geometric shapes
    (0x3000, 0x30FF),  # CJK punctuation, hiragana, katakana
    (0x3130, 0x318F),  # Hangul compatibility jamo
    (0xFB50, 0xFDFF),  # Arabic presentation forms A (the display shaper writes them)
    (0xFE70, 0xFEFF),  # Arabic presentation forms B
    (0xFF00, 0xFFEF),  # full-width and half-width forms
    (0xFFFD, 0xFFFD),  # replacement character
)


def _fonttools():
    try:
        from fontTools import subset, ttLib
    except ImportError:
        # A Python of its own (pyenv, a venv) does not see Debian's packages.
        sys.path.append("/usr/lib/python3/dist-packages")
        try:
            from fontTools import subset, ttLib
        except ImportError:
            raise BuildError("fontTools is missing (python3-fonttools): run tools/setup")
    return subset, ttLib


def shown_characters(assets_dir):
    """Every character of every localized text and language name, plus the safety set."""
    _fonts, languages, _files = localization.load(assets_dir)
    chars = set()
    for name, lang in languages.items():
        for text in [name] + list(lang.get("items", {}).values()):
            chars.update(ord(c) for c in str(text))
    for first, last in SAFETY_RANGES:
        chars.update(range(first, last + 1))
    return sorted(c for c in chars if c >= 0x20)


def add_jobs(builder, assets_dir):
    chars = shown_characters(assets_dir)
    text = "".join(map(chr, chars))
    _settings, rows = read_table(os.path.join(assets_dir, "fonts", "fonts.tsv"))
    for lineno, cells in rows:
        if len(cells) < 2:
            raise BuildError("fonts.tsv:%d: expected name<TAB>file[<TAB>face[<TAB>whole]]" % lineno)
        name, src = cells[0], cells[1]
        face = int(cells[2]) if len(cells) > 2 and cells[2] else None
        if not os.path.isfile(src):
            raise BuildError("fonts.tsv:%d: %s is missing: run tools/setup" % (lineno, src))
        whole = len(cells) > 3 and cells[3] == "whole"
        if whole and face is None:
            builder.add(Job("Fonts/" + name, os.path.splitext(src)[1], _copy(src), ["font-copy"], [src]))
            continue
        if face is None and src.endswith(".ttc"):
            raise BuildError("fonts.tsv:%d: a collection needs a face number" % lineno)
        ext = os.path.splitext(src)[1] if face is None else ".otf"
        builder.add(Job("Fonts/" + name, ext, _subset(src, face, chars),
                        ["font-subset", face, text], [src], code=["fonts"]))


def _copy(src):
    def make(out, tmp):
        shutil.copyfile(src, out)
    return make


def _subset(src, face, chars):
    def make(out, tmp):
        subset, ttLib = _fonttools()
        options = subset.Options()
        options.layout_features = ["*"]
        options.layout_scripts = ["*"]
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.notdef_outline = True
        options.legacy_kern = True
        options.hinting = False
        font = ttLib.TTFont(src, fontNumber=face if face is not None else -1)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=chars)
        subsetter.subset(font)
        font.save(out)
    return make
