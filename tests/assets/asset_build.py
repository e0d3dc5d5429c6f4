"""A quiet build of a few jobs into a folder, for the tests of what the asset build packages."""

import contextlib
import io
import json
import os
import sys

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
from pipeline.core import Builder  # noqa: E402


def build(outdir, jobs):
    """Builds the jobs into outdir; returns the manifest's entries by asset path."""
    builder = Builder(outdir, 2)
    for job in jobs:
        builder.add(job)
    with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
        builder.build()
    with open(os.path.join(outdir, "manifest.json"), encoding="utf-8") as f:
        return {a["path"]: a for a in json.load(f)["assets"]}
