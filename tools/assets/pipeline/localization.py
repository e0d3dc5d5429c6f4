"""Localization/GameLocalize.json, assembled from one source file per language.

assets/localization/fonts.json holds the font registries; every other .json file there is one
language: its name, locale codes, alignment rules, its own regular and bold font (scriptFonts) and
texts. English is the reference: every other language must have exactly its keys and the same {n}
placeholders in each text.

A label keeps whatever font the last language gave it, so a language's font rules cannot only
swap the authored Latin font: they map every registered font to the language's own font of the
same weight, and are derived here rather than written by hand.
"""

import glob
import json
import os
import re

from .core import BuildError, Job

REFERENCE = "English"
ALIGNMENTS = {"Left", "Center", "Right"}
PLACEHOLDER = re.compile(r"\{[0-9]+\}")
WEIGHTS = ("regular", "bold")


def weight_of(font):
    return "bold" if font.endswith("-Bold") else "regular"


def font_rules(registered, own):
    """Every registered font that is not the language's own, to its own font of the same weight."""
    return {font: own[weight_of(font)] for font in sorted(registered) if font != own[weight_of(font)]}


def load(assets_dir):
    folder = os.path.join(assets_dir, "localization")
    fonts_file = os.path.join(folder, "fonts.json")
    with open(fonts_file, encoding="utf-8") as f:
        fonts = json.load(f)
    languages, files = {}, [fonts_file]
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        if path == fonts_file:
            continue
        with open(path, encoding="utf-8") as f:
            try:
                lang = json.load(f)
            except ValueError as exc:
                raise BuildError("%s: %s" % (path, exc))
        name = lang.get("language")
        if not name or name in languages:
            raise BuildError("%s: missing or repeated language name" % path)
        languages[name] = lang
        files.append(path)
    return fonts, languages, files


def assemble(fonts, languages):
    """The resource as a dict, or BuildError with every problem found."""
    problems = []
    if REFERENCE not in languages:
        raise BuildError("no %s.json: it is the reference language" % REFERENCE)
    ref_items = languages[REFERENCE]["items"]
    locales, localization = {}, {}
    for name in sorted(languages):
        lang = languages[name]
        items = lang.get("items", {})
        for key in sorted(set(ref_items) - set(items)):
            problems.append("%s lacks %s" % (name, key))
        for key in sorted(set(items) - set(ref_items)):
            problems.append("%s has %s, which %s lacks" % (name, key, REFERENCE))
        for key, text in items.items():
            if not isinstance(text, str) or not text.strip():
                problems.append("%s: %s is empty" % (name, key))
            elif key in ref_items and (sorted(PLACEHOLDER.findall(text))
                                       != sorted(PLACEHOLDER.findall(ref_items[key]))):
                problems.append("%s: %s has other {n} placeholders than %s" % (name, key, REFERENCE))
        rules = lang.get("rules", {})
        for src, dst in rules.get("alignments", {}).items():
            if src not in ALIGNMENTS or dst not in ALIGNMENTS:
                problems.append("%s: alignment rule %s -> %s" % (name, src, dst))
        for table in ("fonts", "styledFonts"):
            if table in rules:
                problems.append("%s: font rules are derived from scriptFonts, drop rules.%s"
                                % (name, table))
        own = dict(lang.get("scriptFonts", {}))
        # A script without a bold face draws bold labels in its regular one.
        own.setdefault("bold", own.get("regular"))
        derived = {}
        if not isinstance(own.get("regular"), str) or weight_of(own["regular"]) != "regular":
            problems.append("%s: scriptFonts.regular must name a regular font" % name)
        for table in ("fonts", "styledFonts"):
            registered = set(fonts.get(table, {}))
            missing = [own.get(w) for w in WEIGHTS if own.get(w) not in registered]
            if missing:
                problems.append("%s: scriptFonts %s not registered in %s" % (name, missing, table))
            else:
                derived[table] = font_rules(registered, own)
        for code in lang.get("locales", []):
            if code != code.lower() or code in locales:
                problems.append("%s: locale %s is not lower case or repeated" % (name, code))
            locales[code] = name
        localization[name] = {
            "rules": {"alignments": rules.get("alignments", {}), "fonts": derived.get("fonts", {}),
                      "styledFonts": derived.get("styledFonts", {})},
            "localizeItems": dict(sorted(items.items())),
        }
    if problems:
        raise BuildError("localization:\n  " + "\n  ".join(problems))
    return {
        "fonts": fonts.get("fonts", {}),
        "styledFonts": fonts.get("styledFonts", {}),
        "fontsCustomMaterials": fonts.get("fontsCustomMaterials", {}),
        "locales": dict(sorted(locales.items())),
        "localization": localization,
    }


def add_jobs(builder, assets_dir):
    fonts, languages, files = load(assets_dir)
    resource = assemble(fonts, languages)
    text = json.dumps(resource, ensure_ascii=False, indent=1, sort_keys=False) + "\n"

    def make(out, tmp):
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)
        return {"languages": sorted(languages), "keys": len(languages[REFERENCE]["items"])}
    builder.add(Job("Localization/GameLocalize", ".json", make, ["localization", text], files))
    return resource
