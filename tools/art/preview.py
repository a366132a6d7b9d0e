#!/usr/bin/env python3
"""Renders a mock planet-room screen for each planet from the built sprites, to check by eye that
the sky, sun, landscape layers and floor tiles fit and tile without seams.

    preview.py --assets BUILD/assets --out DIR [--scroll 0] [--view-y 0]
"""
import argparse
import base64
import os
import subprocess
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from sprites.planets import PLANETS, TILE_P  # noqa: E402


def manifest(assets):
    out = {}
    with open(os.path.join(assets, "sprites.txt")) as fh:
        for line in fh:
            line = line.split("#", 1)[0].strip()
            if line:
                n, fr, w, h, xo, yo, f = line.split(" ")
                out[n] = (int(fr), int(w), int(h), int(xo), int(yo), os.path.join(assets, f))
    return out


def img(sp, x, y, opacity=1.0, frame=0):
    fr, w, h, xo, yo, f = sp
    return ('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%d 0 %d %d"><image href="%s" '
            'width="%d" height="%d" opacity="%s"/></svg>' % (x - xo, y - yo, w, h, frame * w, w, h, _data(f),
                                                              w * fr, h, opacity))


_cache = {}


def _data(path):
    # librsvg loads no files outside the SVG's folder, so the pictures go inline
    if path not in _cache:
        with open(path, "rb") as fh:
            _cache[path] = "data:image/png;base64," + base64.b64encode(fh.read()).decode()
    return _cache[path]


def scene(m, planet, scroll, view_y):
    p = PLANETS[planet]
    parts = ['<rect width="960" height="540" fill="%s"/>' % p["sky"]]
    vy = view_y   # the room's y shown at the top of the screen (0 or negative)

    def tiled_row(sp, x0, y, opacity=1.0):
        w = sp[1]
        x = x0 % w - w
        while x < 960:
            parts.append(img(sp, x, y - vy, opacity))
            x += w
    tiled_row(m["bg_room_planet"], 0, vy - 100, 0.25)
    sn, sx, sy = p["sun"]
    parts.append(img(m["background_%d" % sn], sx, sy, 0.6))
    far_n, far_y = p["far"]
    near_n, near_y = p["near"]
    tiled_row(m["background_%d" % far_n], scroll // 12, far_y + vy * 0.6)
    tiled_row(m["background_%d" % near_n], scroll // 6, near_y + vy * 0.4)
    tile = m["spr_floor_planet_%d" % planet]
    x = 960 + 100 + scroll % TILE_P
    while x > -TILE_P - 100:
        parts.append(img(tile, x, 453 - vy))
        x -= TILE_P
    # a few level blocks laid by the template rule (anchor half a cell up and left of the cell)
    for name, c, r in (("spr_infrared_C", 1, 1), ("spr_infrared_J", 7, 3), ("spr_infrared_X", 10, 0)):
        sp = m[name]
        ax, ay = 80 * c - 40, 81 * r - 40.5
        parts.append(img(sp, ax + sp[1] / 2, ay + sp[2] / 2 - vy, 0.85))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540">%s</svg>' % "".join(parts))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--scroll", type=int, default=0)
    ap.add_argument("--view-y", type=int, default=0)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    m = manifest(os.path.abspath(a.assets))
    for planet in (1, 2, 3):
        svg = os.path.join(a.out, "planet_%d.svg" % planet)
        with open(svg, "w") as fh:
            fh.write(scene(m, planet, a.scroll, a.view_y))
        subprocess.run(["rsvg-convert", "-o", os.path.join(a.out, "planet_%d.png" % planet), svg], check=True)
    print("previews in", a.out)


if __name__ == "__main__":
    main()
