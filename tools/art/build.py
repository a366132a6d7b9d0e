#!/usr/bin/env python3
"""Builds the game's assets folder: every registered sprite as a PNG strip, the fonts, and the
three manifests (sprites.txt, sounds.txt, fonts.txt).

    build.py --out BUILD/assets              draw what changed, copy fonts, write manifests
    build.py --out BUILD/assets --sounds     only merge the sound lines into sounds.txt
    build.py --out BUILD/assets --sheet DIR  also write contact sheets (needs ImageMagick)
    build.py --out BUILD/assets --only 'spr_infrared_*'   draw only matching sprites

Sprites come from the modules in sprites/ (one per family); each registers its sprites with
artlib.sprite. A sprite's SVG is kept in <out>/.svg/ (or --cache); it is converted again only when the SVG
text changed or its PNG is missing.
(--cache puts the SVGs elsewhere; the build does, so the assets folder holds only what ships.)
"""
import argparse
import fnmatch
import hashlib
import importlib
import os
import shutil
import struct
import subprocess
import sys
import time
import zlib
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True   # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from artlib import SPRITES, Draw  # noqa: E402

OUR_MARK = "# written by tools/art/build.py"


def load_modules():
    pkg = os.path.join(HERE, "sprites")
    for fn in sorted(os.listdir(pkg)):
        if fn.endswith(".py") and not fn.startswith("_"):
            importlib.import_module("sprites." + fn[:-3])


def sprite_svg(sp):
    parts = []
    for fr in range(sp.frames):
        d = Draw(sp.w, sp.h, fr, "%s_f%d" % (sp.name, fr))
        sp.draw(d, fr)
        parts.append('<svg x="%d" y="0" width="%d" height="%d" viewBox="0 0 %d %d" overflow="hidden">%s</svg>'
                     % (fr * sp.w, sp.w, sp.h, sp.w, sp.h, d.svg()))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (sp.w * sp.frames, sp.h, sp.w * sp.frames, sp.h, "".join(parts)))


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def recompress_png(path):
    """Writes the image data of a PNG again with zlib's best compression (the same filtered
    rows, so the same pixels); rsvg-convert writes it at the default level."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return
    chunks, idat, pos = [], b"", 8
    while pos + 8 <= len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IDAT":
            if not idat:
                chunks.append((kind, None))  # where the one IDAT chunk goes
            idat += body
        else:
            chunks.append((kind, body))
    if not idat:
        return
    packed = zlib.compress(zlib.decompress(idat), 9)
    out = [data[:8]]
    for kind, body in chunks:
        body = packed if body is None else body
        out.append(struct.pack(">I", len(body)) + kind + body +
                   struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    result = b"".join(out)
    if len(result) < len(data):
        with open(path, "wb") as f:
            f.write(result)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            if fh.read() == text:
                return False
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(text)
    os.replace(tmp, path)
    return True


def fontconfig(cache):
    """rsvg-convert finds its lettering through fontconfig; point it at our own font files only,
    so that the art does not depend on the fonts installed on the machine."""
    conf = os.path.join(cache, "fonts.conf")
    write_if_changed(conf, '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                     '<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n'
                     % (os.path.join(ROOT, "assets", "fonts"), os.path.join(cache, "fontcache")))
    return conf


def build_sprites(out, cache, only, jobs, force):
    sdir = os.path.join(out, "sprites")
    vdir = cache
    os.makedirs(sdir, exist_ok=True)
    os.makedirs(vdir, exist_ok=True)
    env = dict(os.environ, FONTCONFIG_FILE=fontconfig(cache))
    todo = []
    for name, sp in sorted(SPRITES.items()):
        if only and not any(fnmatch.fnmatch(name, p) for p in only):
            continue
        svg = sprite_svg(sp)
        svg_path = os.path.join(vdir, name + ".svg")
        png_path = os.path.join(sdir, name + ".png")
        changed = write_if_changed(svg_path, svg)
        if changed or force or not (os.path.exists(png_path) or os.path.exists(parked_png(vdir, name))):
            todo.append((sp, svg_path, png_path))

    def convert(job):
        sp, svg_path, png_path = job
        tmp = png_path + ".tmp.png"
        r = subprocess.run(["rsvg-convert", "-w", str(sp.w * sp.frames), "-h", str(sp.h),
                            "-o", tmp, svg_path], env=env, capture_output=True, text=True)
        if r.returncode != 0:
            return "%s: rsvg-convert failed: %s" % (sp.name, r.stderr.strip())
        recompress_png(tmp)
        os.replace(tmp, png_path)
        if os.path.exists(parked_png(vdir, sp.name)):
            os.remove(parked_png(vdir, sp.name))
        return None

    # Big strips first, so the slowest conversions do not come last.
    todo.sort(key=lambda j: -(j[0].w * j[0].h * j[0].frames))
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        errors = [e for e in pool.map(convert, todo) if e]
    for e in errors:
        print(e, file=sys.stderr)
    return len(todo), errors


def parked_png(cache, name):
    """Where the PNG of a sprite that shares another's file is kept between builds."""
    return os.path.join(cache, name + ".png")


def share_identical_pngs(out, cache):
    """A sprite whose PNG is byte for byte that of an earlier one (by name) shares that one's file
    (its own is parked in the cache, so that an unchanged sprite is not drawn again). Returns the
    file name (without .png) of each sprite."""
    sdir = os.path.join(out, "sprites")
    first, files = {}, {}
    for name in sorted(SPRITES):
        here, parked = os.path.join(sdir, name + ".png"), parked_png(cache, name)
        path = here if os.path.exists(here) else parked if os.path.exists(parked) else None
        files[name] = name
        if path is None:
            continue
        with open(path, "rb") as fh:
            digest = hashlib.sha256(fh.read()).hexdigest()
        owner = first.setdefault(digest, name)
        if owner != name:
            files[name] = owner
            if path == here:
                os.replace(here, parked)
        elif path == parked:
            os.replace(parked, here)
    return files


def write_sprite_manifest(out, files):
    lines = [OUR_MARK, "# name frames width height xorig yorig file"]
    problems = []
    for name, sp in sorted(SPRITES.items()):
        rel = "sprites/%s.png" % files.get(name, name)
        size = png_size(os.path.join(out, rel)) if os.path.exists(os.path.join(out, rel)) else None
        if size != (sp.w * sp.frames, sp.h):
            problems.append("%s: PNG is %s, expected %dx%d" % (name, size, sp.w * sp.frames, sp.h))
        lines.append("%s %d %d %d %d %d %s" % (name, sp.frames, sp.w, sp.h, sp.xorig, sp.yorig, rel))
    write_if_changed(os.path.join(out, "sprites.txt"), "\n".join(lines) + "\n")
    # PNGs of sprites that no longer exist would only confuse; remove them.
    sdir = os.path.join(out, "sprites")
    for fn in os.listdir(sdir):
        if fn.endswith(".png") and files.get(fn[:-4]) != fn[:-4]:
            os.remove(os.path.join(sdir, fn))
    return problems


def build_fonts(out, src):
    fdir = os.path.join(out, "fonts")
    os.makedirs(fdir, exist_ok=True)
    lines = [OUR_MARK, "# name pixel_size file"]
    problems = []
    with open(os.path.join(src, "fonts.txt"), encoding="utf-8") as fh:
        for raw in fh:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            name, size, file = line.split(" ")
            s = os.path.join(src, file)
            d = os.path.join(fdir, file)
            if not os.path.exists(s):
                problems.append("font %s: missing %s" % (name, s))
                continue
            if not os.path.exists(d) or os.path.getsize(d) != os.path.getsize(s) or \
                    os.path.getmtime(d) < os.path.getmtime(s):
                shutil.copyfile(s, d)
            lines.append("%s %s fonts/%s" % (name, size, file))
    write_if_changed(os.path.join(out, "fonts.txt"), "\n".join(lines) + "\n")
    return problems


def merge_sounds(out):
    """sounds.txt is the union of the sound lines that the sound tools leave in <out>/sounds/ as
    files ending in .sounds.txt (lines `name number file.wav`, file relative to <out>). If a tool
    wrote <out>/sounds.txt itself and left no parts, that file is kept as it is."""
    sdir = os.path.join(out, "sounds")
    target = os.path.join(out, "sounds.txt")
    parts = sorted(fn for fn in os.listdir(sdir) if fn.endswith(".sounds.txt")) if os.path.isdir(sdir) else []
    if not parts and os.path.exists(target):
        with open(target, encoding="utf-8") as fh:
            if not fh.readline().startswith(OUR_MARK):
                return []
    entries, problems = {}, []
    for fn in parts:
        with open(os.path.join(sdir, fn), encoding="utf-8") as fh:
            for raw in fh:
                line = raw.split("#", 1)[0].strip()
                if not line:
                    continue
                fields = line.split(" ")
                if len(fields) != 3:
                    problems.append("%s: bad sound line %r" % (fn, line))
                    continue
                if fields[0] in entries and entries[fields[0]] != fields:
                    problems.append("%s: sound %s listed twice" % (fn, fields[0]))
                entries[fields[0]] = fields
    def key(e):
        n = int(e[1]) if e[1].lstrip("-").isdigit() else -1
        return (n < 0, n, e[0])
    lines = [OUR_MARK, "# name number file"] + [" ".join(e) for e in sorted(entries.values(), key=key)]
    write_if_changed(target, "\n".join(lines) + "\n")
    return problems


def contact_sheets(out, sheet_dir, files):
    os.makedirs(sheet_dir, exist_ok=True)
    by_module = {}
    for name, sp in sorted(SPRITES.items()):
        by_module.setdefault(sp.module.split(".")[-1], []).append(name)
    for mod, names in by_module.items():
        paths = [os.path.join(out, "sprites", files.get(n, n) + ".png") for n in names]
        cmd = ["montage", "-background", "#5a5f6e", "-fill", "white", "-pointsize", "11",
               "-geometry", "+6+6", "-tile", "4x"]
        for n, fpath in zip(names, paths):
            cmd += ["-label", n, fpath]
        cmd.append(os.path.join(sheet_dir, mod + ".png"))
        subprocess.run(cmd, check=False)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True, help="the assets folder to write")
    ap.add_argument("--fonts", default=os.path.join(ROOT, "assets", "fonts"), help="font sources")
    ap.add_argument("--sounds", action="store_true", help="only merge the sound lines")
    ap.add_argument("--only", action="append", help="glob of sprite names to draw (repeatable)")
    ap.add_argument("--force", action="store_true", help="convert every sprite again")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--sheet", help="write contact sheets into this folder")
    ap.add_argument("--cache", help="where the SVGs are kept between builds (default <out>/.svg)")
    a = ap.parse_args()
    out = os.path.abspath(a.out)
    os.makedirs(out, exist_ok=True)
    if a.sounds:
        problems = merge_sounds(out)
        for p in problems:
            print("sounds:", p, file=sys.stderr)
        return 1 if problems else 0
    t0 = time.time()
    load_modules()
    cache = os.path.abspath(a.cache) if a.cache else os.path.join(out, ".svg")
    n, errors = build_sprites(out, cache, a.only, a.jobs, a.force)
    files = share_identical_pngs(out, cache)
    problems = errors + write_sprite_manifest(out, files) + build_fonts(out, a.fonts) + merge_sounds(out)
    if a.sheet:
        contact_sheets(out, a.sheet, files)
    print("assets: %d sprites (%d drawn) in %.1fs -> %s" % (len(SPRITES), n, time.time() - t0, out))
    for p in problems:
        print("assets:", p, file=sys.stderr)
    return 1 if problems and not a.only else 0


if __name__ == "__main__":
    sys.exit(main())
