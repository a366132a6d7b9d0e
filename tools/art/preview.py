#!/usr/bin/env python3
"""Renders a mock planet-room screen for each planet from the built sprites, to check by eye that
the sky, sun, landscape layers and floor tiles fit and tile without seams; and the hero's figure
(hero.png): every frame of both bodies with their layers tinted as the game tints them, the
shield, the puffs and the low-air sign, at scale 3 over the 66 x 118 frame with its origin marked.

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


def tinted(sp, x, y, colour, frame=0, scale=1.0, opacity=1.0):
    """A sprite frame multiplied by a colour (the game's blend colour)."""
    r, g, b = (int(colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    fid = "t%s" % colour[1:]
    filt = ('<filter id="%s" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="%.3f 0 0 0 0 '
            '0 %.3f 0 0 0 0 0 %.3f 0 0 0 0 0 1 0"/></filter>' % (fid, r, g, b))
    fr, w, h, xo, yo, f = sp
    return ('%s<g transform="translate(%g %g) scale(%g)" filter="url(#%s)">%s</g>'
            % (filt, x, y, scale, fid, img(sp, 0, 0, opacity, frame)))


def hero_sheet(m):
    """Both genders, frames 0 to 3, in three looks; scale 3 over a grey 66 x 118 box."""
    looks = [(1, 1, ("#d3d2d2", "#fe4400"), ("#ffffff", "#3a7bd5", "#ffffff")),
             (6, 3, ("#3b7d4f", "#f2c230"), ("#c83c3c", "#ffffff", "#2d2d2d")),
             (14, 18, ("#6a4aa0", "#e0e0e0"), ("#ffffff", "#ff9a2e", "#40c0ff"))]
    s3 = 3
    cell_w, cell_h = 66 * s3 + 20, 118 * s3 + 20
    parts = ['<rect width="100%" height="100%" fill="#d8c2dc"/>']
    row = 0
    for gender in (0, 1):
        for suit, helmet, suit_cols, helmet_cols in looks:
            for frame in range(4):
                ox, oy = 10 + frame * cell_w + 33 * s3, 10 + row * cell_h + 102 * s3
                parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#ffffff" opacity="0.35"/>'
                             % (ox - 33 * s3, oy - 102 * s3, 66 * s3, 118 * s3))
                layers = [("spr_astro_jetpack", "#ffffff", 0), ("sprite_%d" % (10 + gender), "#ffffff", frame)]
                base = 15 + 4 * (suit - 1) + 2 * gender
                layers += [("sprite_%d" % base, suit_cols[0], frame), ("sprite_%d" % (base + 1), suit_cols[1], frame),
                           ("sprite_%d" % (12 + gender), "#ffffff", frame)]
                layers += [("spr_helmet_lay_%d" % k, helmet_cols[k - 1], helmet) for k in (1, 2, 3)]
                if row == 0 and frame == 1:
                    layers.append(("spr_astro_shield", "#ffffff", frame))
                for name, colour, fr in layers:
                    sp = m[name]
                    parts.append(tinted(sp, ox, oy, colour, fr, s3))
                if frame < 3:
                    puff = m["spr_jetpack"]
                    parts.append(tinted(puff, ox + 11 * s3, oy - 16 * s3, "#27ad7f", frame, s3, 0.9))
                if row == 1 and frame == 0:
                    sign = m["spr_low_air"]
                    parts.append(tinted(sign, ox, oy - 112 * s3, "#ffffff", 0, s3))
                parts.append('<circle cx="%d" cy="%d" r="4" fill="#ff00ff"/>' % (ox, oy))
            row += 1
    w, h = 10 + 4 * cell_w, 10 + row * cell_h
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>' % (w, h, "".join(parts)))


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
    svg = os.path.join(a.out, "hero.svg")
    with open(svg, "w") as fh:
        fh.write(hero_sheet(m))
    subprocess.run(["rsvg-convert", "-o", os.path.join(a.out, "hero.png"), svg], check=True)
    print("previews in", a.out)


if __name__ == "__main__":
    main()
