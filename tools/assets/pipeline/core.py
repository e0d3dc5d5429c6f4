"""Content-addressed build of packaged assets.

Every output file is a Job whose cache key is the hash of its recipe, its inputs' contents and the
versions of the tools that make it. A job whose key is cached is never run again; the output folder
only ever holds files of the current job set, so a removed source removes its asset.
"""

import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import traceback

# Bump to rebuild everything after a change of the pipeline that the keys cannot see.
PIPELINE_VERSION = "1"
HERE = os.path.dirname(os.path.abspath(__file__))
MARKER = ".pebblix-assets"
# Every picture a recipe draws as PNG is packaged as lossless WebP: the same pixels (-exact keeps
# the colour under transparent pixels, which filtering at the edges reads) in about 40 % fewer
# bytes. -z 9 would take ten times as long for 4 % less.
WEBP_OPTIONS = ["-lossless", "-exact", "-z", "6"]
# A table of photographs ('#! encoding: photo') is packaged lossy: a photo does not compress
# losslessly (three times the bytes of q 90), and at q 90 the error is below what the eye sees
# at the shown size. Only opaque pictures: an edge against transparency would show the blocks.
PHOTO_WEBP_OPTIONS = ["-q", "90", "-m", "6", "-sharp_yuv"]
WEBP_ENCODINGS = {"lossless": WEBP_OPTIONS, "photo": PHOTO_WEBP_OPTIONS}

KIND_BY_EXT = {
    ".png": "texture", ".jpg": "texture", ".webp": "texture", ".svg": "svg", ".opus": "audio",
    ".ogg": "audio", ".wav": "audio", ".json": "text", ".txt": "text", ".ttf": "font",
    ".otf": "font", ".ttc": "font",
}


class BuildError(Exception):
    pass


def run(cmd, **kw):
    """Runs a command without a shell; its output is only shown when it fails."""
    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
    if proc.returncode != 0:
        raise BuildError("command failed (%d): %s\n%s" % (
            proc.returncode, " ".join(cmd), proc.stderr.decode("utf-8", "replace")[-2000:]))
    return proc.stdout.decode("utf-8", "replace")


class Job:
    """One packaged file: `path` without extension, `ext`, and a function that writes it.

    make(out_file) writes the file and may return a dict of metadata (e.g. a duration) that is
    cached with it and copied into manifest.json.
    """

    def __init__(self, path, ext, make, key, inputs=(), tools=(), meta=None, code=()):
        self.path = path
        self.webp_options = WEBP_OPTIONS
        self.code = list(code)
        self.ext = ext
        self.make = make
        self.key_data = key
        self.inputs = list(inputs)
        self.tools = list(tools)
        self.meta = dict(meta or {})
        self.key = None

    @property
    def file(self):
        return self.path + self.ext

    @property
    def kind(self):
        return KIND_BY_EXT[self.ext]


class Builder:
    def __init__(self, outdir, jobs_count):
        self.outdir = os.path.abspath(outdir)
        self.cache = os.path.join(os.path.dirname(self.outdir), "asset-cache")
        self.objects = os.path.join(self.cache, "objects")
        self.jobs_count = jobs_count
        self.jobs = {}
        self.sections = {}  # further top-level lists of manifest.json, e.g. "animals"
        self._hash_memo_file = os.path.join(self.cache, "file-hashes.json")
        self._hash_memo = {}
        self._hash_lock = threading.Lock()
        self._tool_versions = {}
        # The output folder is emptied of everything the build does not make, so never adopt a
        # folder that holds something else.
        marker = os.path.join(self.outdir, MARKER)
        if (os.path.isdir(self.outdir) and os.listdir(self.outdir) and not os.path.isfile(marker)
                and not os.path.isfile(os.path.join(self.outdir, "manifest.json"))):
            raise BuildError("%s is not empty and was not made by this build: not an asset folder"
                             % self.outdir)
        os.makedirs(self.objects, exist_ok=True)
        os.makedirs(self.outdir, exist_ok=True)
        write_if_changed(marker, b"made by tools/assets/build\n")
        try:
            with open(self._hash_memo_file, encoding="utf-8") as f:
                self._hash_memo = json.load(f)
        except (OSError, ValueError):
            self._hash_memo = {}

    # --- inputs -------------------------------------------------------------------------------

    def file_hash(self, path):
        """sha256 of a file, remembered by size and modification time."""
        st = os.stat(path)
        stamp = [st.st_size, st.st_mtime_ns]
        with self._hash_lock:
            known = self._hash_memo.get(path)
            if known and known[:2] == stamp:
                return known[2]
        h = hashlib.sha256()
        with open(path, "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                h.update(block)
        digest = h.hexdigest()
        with self._hash_lock:
            self._hash_memo[path] = stamp + [digest]
        return digest

    def tool_version(self, tool):
        if tool not in self._tool_versions:
            probes = {
                "sox": ["sox", "--version"], "rsvg-convert": ["rsvg-convert", "--version"],
                "espeak-ng": ["espeak-ng", "--version"], "fluidsynth": ["fluidsynth", "--version"],
                "opusenc": ["opusenc", "--version"], "cwebp": ["cwebp", "-version"],
            }
            cmd = probes.get(tool, [tool, "--version"])
            if shutil.which(cmd[0]) is None:
                raise BuildError("tool '%s' is missing: run tools/setup" % tool)
            out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout
            self._tool_versions[tool] = out.decode("utf-8", "replace").strip().splitlines()[0]
        return self._tool_versions[tool]

    # --- jobs ---------------------------------------------------------------------------------

    def add(self, job):
        if job.ext == ".png":
            job = packaged_as_webp(job)
        parts = job.file.split("/")
        if (job.file.startswith("/") or "\\" in job.file or any(p in ("", ".", "..") for p in parts)
                or job.file == "manifest.json"):
            raise BuildError("'%s' is not a clean relative asset path" % job.file)
        if job.file in self.jobs:
            raise BuildError("two recipes make %s" % job.file)
        self.jobs[job.file] = job

    def _compute_key(self, job):
        h = hashlib.sha256()
        h.update(PIPELINE_VERSION.encode())
        h.update(job.ext.encode())
        h.update(json.dumps(job.key_data, sort_keys=True, ensure_ascii=False).encode("utf-8"))
        for path in job.inputs:
            h.update(b"\0input\0" + self.file_hash(path).encode())
        for tool in sorted(job.tools):
            h.update(b"\0tool\0" + self.tool_version(tool).encode())
        for module in sorted(job.code):
            h.update(b"\0code\0" + self.file_hash(os.path.join(HERE, module + ".py")).encode())
        return h.hexdigest()

    def _object_path(self, key, ext):
        return os.path.join(self.objects, key[:2], key + ext)

    def _make(self, job):
        obj = self._object_path(job.key, job.ext)
        os.makedirs(os.path.dirname(obj), exist_ok=True)
        with tempfile.TemporaryDirectory(dir=self.cache, prefix="job-") as tmp:
            out = os.path.join(tmp, "out" + job.ext)
            meta = job.make(out, tmp) or {}
            if not os.path.isfile(out) or os.path.getsize(out) == 0:
                raise BuildError("%s: the recipe wrote no file" % job.file)
            with open(obj + ".meta.json", "w", encoding="utf-8") as f:
                json.dump(meta, f, sort_keys=True)
            os.replace(out, obj)

    def build(self):
        for job in self.jobs.values():
            job.key = self._compute_key(job)
        todo = [j for j in self.jobs.values()
                if not os.path.isfile(self._object_path(j.key, j.ext))]
        todo.sort(key=lambda j: j.file)
        failures = []
        if todo:
            print("assets: making %d of %d files" % (len(todo), len(self.jobs)), flush=True)
            with concurrent.futures.ThreadPoolExecutor(self.jobs_count) as pool:
                futures = {pool.submit(self._make, j): j for j in todo}
                for fut in concurrent.futures.as_completed(futures):
                    try:
                        fut.result()
                    except Exception as exc:  # every failure is listed, the others still build
                        job = futures[fut]
                        detail = str(exc) if isinstance(exc, BuildError) else traceback.format_exc()
                        failures.append("%s: %s" % (job.file, detail))
        self._save_hash_memo()
        if failures:
            for f in sorted(failures):
                print("assets: FAILED " + f, file=sys.stderr)
            raise BuildError("%d asset(s) failed" % len(failures))
        self._place()
        self._write_manifest()
        self._prune_cache()

    # --- output -------------------------------------------------------------------------------

    def _place(self):
        wanted = set()
        for job in self.jobs.values():
            obj = self._object_path(job.key, job.ext)
            dst = os.path.join(self.outdir, job.file)
            wanted.add(os.path.normpath(dst))
            if os.path.exists(dst):
                try:
                    if os.path.samefile(obj, dst):
                        continue
                except OSError:
                    pass
                os.remove(dst)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            try:
                os.link(obj, dst)
            except OSError:
                shutil.copyfile(obj, dst)
        wanted.add(os.path.join(self.outdir, "manifest.json"))
        wanted.add(os.path.join(self.outdir, MARKER))
        for root, dirs, files in os.walk(self.outdir, topdown=False):
            for name in files:
                p = os.path.normpath(os.path.join(root, name))
                if p not in wanted:
                    os.remove(p)
            if root != self.outdir and not os.listdir(root):
                os.rmdir(root)

    def _write_manifest(self):
        assets = []
        for job in sorted(self.jobs.values(), key=lambda j: j.file):
            entry = {"path": job.path, "file": job.file, "kind": job.kind}
            entry.update(job.meta)
            with open(self._object_path(job.key, job.ext) + ".meta.json", encoding="utf-8") as f:
                entry.update(json.load(f))
            assets.append(entry)
        doc = {"version": 1, "assets": assets}
        doc.update(self.sections)
        text = json.dumps(doc, indent=1, ensure_ascii=False, sort_keys=True) + "\n"
        write_if_changed(os.path.join(self.outdir, "manifest.json"), text.encode("utf-8"))

    def _prune_cache(self):
        keep = {os.path.basename(self._object_path(j.key, j.ext)) for j in self.jobs.values()}
        for root, _dirs, files in os.walk(self.objects):
            for name in files:
                base = name[:-len(".meta.json")] if name.endswith(".meta.json") else name
                if base not in keep:
                    os.remove(os.path.join(root, name))

    def _save_hash_memo(self):
        with self._hash_lock:
            live = {p: v for p, v in self._hash_memo.items() if os.path.exists(p)}
        write_if_changed(self._hash_memo_file,
                         json.dumps(live, sort_keys=True, indent=0).encode("utf-8"))


def packaged_as_webp(job):
    """The job with its PNG turned into WebP (lossless unless the job asks otherwise); its
    metadata stays the recipe's."""
    draw = job.make
    options = job.webp_options

    def make(out, tmp):
        png = os.path.join(tmp, "drawn-picture.png")
        meta = draw(png, tmp)
        if not os.path.isfile(png) or os.path.getsize(png) == 0:
            raise BuildError("%s: the recipe wrote no picture" % job.file)
        run(["cwebp", "-quiet"] + options + [png, "-o", out])
        if options is not WEBP_OPTIONS and _webp_has_alpha(out):
            raise BuildError("%s: a see-through picture cannot be packaged lossy" % job.file)
        return meta
    job.make = make
    job.ext = ".webp"
    job.key_data = [job.key_data, "webp", options]
    job.tools = job.tools + ["cwebp"]
    return job


def _webp_has_alpha(path):
    """Whether a WebP file carries an alpha channel (cwebp leaves it out of an opaque picture)."""
    with open(path, "rb") as f:
        data = f.read()
    pos = 12
    while pos + 8 <= len(data):
        kind, length = data[pos:pos + 4], int.from_bytes(data[pos + 4:pos + 8], "little")
        if kind == b"ALPH" or (kind == b"VP8X" and data[pos + 8] & 0x10):
            return True
        pos += 8 + length + (length & 1)
    return False


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def read_table(path):
    """Rows of a tab-separated table; '#' lines are comments, '#! name: value' lines are settings
    (a name may repeat: settings maps each name to the list of its values)."""
    settings, rows = {}, []
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.startswith("#!"):
                name, _, value = line[2:].partition(":")
                settings.setdefault(name.strip(), []).append(value.strip())
                continue
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            rows.append((lineno, [c.strip() for c in line.split("\t")]))
    return settings, rows
