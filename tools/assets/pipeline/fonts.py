"""Fonts from Debian's font packages, cut down to the glyphs the app can show.

A label can only name one font file, and Chinese, Japanese and Korean need their own glyph forms
of the shared ideographs, so each language gets the face of the collection made for it.

Every text the app shows comes from the localization resource (there is no free text input), so
each font keeps only the characters of the texts of the languages that name it as their own
(scriptFonts), every language's name (the language buttons and the fallbacks behind every label
show them in any language), and a safety set (Latin, Cyrillic, digits, punctuation, Arabic with its
presentation forms, kana, CJK punctuation and full-width forms), cut with fontTools (Debian's
python3-fonttools). A font no language names, and a font the text system puts behind every label
as a fallback (a label whose font a language did not switch still shows its text), keeps the
characters of every text. The other CJK faces thus hold their own language's ideographs, not all
three languages'. The layout tables stay whole for what is kept, so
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


LANGUAGE_NAME_PREFIX = "language."
# The text system's fallbacks behind every label (engine/ui/text_system.cpp).
FALLBACK_FONTS = ("Andika-Regular", "NotoSansCJKjp-Regular", "NotoSansArabic-Regular")


def shown_characters(assets_dir):
    """For each font name a language names as its own, the characters it must show (see above);
    None for the characters of every text, for a font no language names."""
    _fonts, languages, _files = localization.load(assets_dir)
    safety = set()
    for first, last in SAFETY_RANGES:
        safety.update(range(first, last + 1))

    def characters(texts):
        return {ord(c) for text in texts for c in str(text)}

    everywhere = set(safety)
    by_font = {None: set()}
    for name, lang in languages.items():
        items = lang.get("items", {})
        everywhere |= characters([name] + [t for k, t in items.items() if k.startswith(LANGUAGE_NAME_PREFIX)])
        own = characters([name] + list(items.values()))
        by_font[None] |= own
        for font in lang.get("scriptFonts", {}).values():
            by_font.setdefault(font, set()).update(own)
    return {font: sorted(c for c in chars | everywhere if c >= 0x20) for font, chars in by_font.items()}


def add_jobs(builder, assets_dir):
    shown = shown_characters(assets_dir)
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
        chars = shown[None] if name in FALLBACK_FONTS else shown.get(name, shown[None])
        builder.add(Job("Fonts/" + name, ext, _subset(src, face, chars),
                        ["font-subset", face, "".join(map(chr, chars))], [src], code=["fonts"]))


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
