#!/usr/bin/env python3
"""The browser's pack of the built assets: the desktop's assets folder with the music as Ogg
Vorbis (oggenc), so that the page stays small to download.

    web_assets.py SRC DST [STAMP]

Only what changed is copied or encoded again; STAMP is touched when anything did (the page is
linked again then)."""
import os
import shutil
import subprocess
import sys

OGG_QUALITY = "3"  # about 50 kbit/s for the mono 22 kHz music


def newer(src, dst):
    return not os.path.exists(dst) or os.path.getmtime(src) > os.path.getmtime(dst)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: web_assets.py SRC DST [STAMP]")
    src, dst = sys.argv[1], sys.argv[2]
    stamp = sys.argv[3] if len(sys.argv) == 4 else None
    changed = False
    if not os.path.exists(os.path.join(src, "sounds.txt")):
        sys.exit(f"web_assets: no built assets in {src}")
    encoded = set()
    lines = []
    with open(os.path.join(src, "sounds.txt"), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and not line.startswith("#") and parts[0].startswith("music_") \
                    and parts[2].endswith(".wav"):
                encoded.add(parts[2])
                parts[2] = parts[2][:-4] + ".ogg"
                line = " ".join(parts) + "\n"
            lines.append(line)
    for folder, _, files in os.walk(src):
        rel = os.path.relpath(folder, src)
        os.makedirs(os.path.join(dst, rel), exist_ok=True)
        for name in files:
            if name.startswith(".") or name == "sounds.txt":
                continue
            rel_file = os.path.normpath(os.path.join(rel, name))
            s = os.path.join(src, rel_file)
            if rel_file in encoded:
                d = os.path.join(dst, rel_file[:-4] + ".ogg")
                if newer(s, d):
                    subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-o", d + ".part", s],
                                   check=True)
                    os.replace(d + ".part", d)
                    changed = True
            else:
                d = os.path.join(dst, rel_file)
                if newer(s, d):
                    shutil.copy2(s, d)
                    changed = True
    manifest = os.path.join(dst, "sounds.txt")
    text = "".join(lines)
    old = open(manifest, encoding="utf-8").read() if os.path.exists(manifest) else None
    if old != text:
        with open(manifest, "w", encoding="utf-8") as f:
            f.write(text)
        changed = True
    if stamp and (changed or not os.path.exists(stamp)):
        with open(stamp, "w", encoding="utf-8"):
            pass


if __name__ == "__main__":
    main()
