"""The lava lake of planet 1: a pit in the ground, 637 px wide (banks of 66 px, five lava cells of
101 x 98 between them), drawn by the lake in this order: the pit's back wall (a flat rectangle in
the run's lava background colour RGB(157, 118, 111)), its two sloping sides
`spr_lava_side_cover` (the right one mirrored), the warm light of the lava on the back wall
`spr_lava_glow`, the five animated cells `spr_lava_anim`, the two front banks `spr_lava_lake_side`
(the right one mirrored) and, while one grows, the bubble `spr_lava_bubble`. The bubble bursts into
drops `spr_lava_bullet`.

Lava runs from orange to yellow and glows: the surface is the brightest part, the depth the
deepest orange, with dark crust plates drifting on it and bright seams between them. The cells
tile side by side (every wave and plate repeats with the cell's width). Collision shapes are the
alpha masks: the drop's body is solid, its glow stays under half opacity.
"""
import math
import random

from artlib import register, shapes as S
from artlib.colour import mix, shade, lighten, outline_of

CELL_W, CELL_H = 101, 98
FRAMES = 4
WALL = "#9d766f"             # the run's lava background colour, RGB(157, 118, 111)
ROCK = "#5e1f22"             # planet 1's dark red rocks
YELLOW = "#ffe45c"
GOLD = "#ffb52e"
ORANGE = "#ff7a1a"
DEEP = "#d8440f"
CRUST = "#6a2a1c"


def _surface(f, x):
    """The lava's top edge at x in frame f: two waves that repeat with the cell's width."""
    p = 2 * math.pi * f / FRAMES
    return 7 + 2.2 * math.sin(2 * math.pi * x / CELL_W + p) + 1.2 * math.sin(4 * math.pi * x / CELL_W - 2 * p)


def _wrapped(draw, period=CELL_W):
    for dx in (-period, 0, period):
        draw(dx)


def lava_cell(d, f):
    pts = [(x, _surface(f, x)) for x in range(0, CELL_W + 1, 3)] + [(CELL_W, _surface(f, CELL_W))]
    body = "M0 %.2f " % pts[0][1] + " ".join("L%.2f %.2f" % p for p in pts) + " L%d %d L0 %d Z" % (CELL_W, CELL_H, CELL_H)
    d.path(body, fill=d.linear([(0, YELLOW), (0.12, GOLD), (0.45, ORANGE), (1, DEEP)]))
    cp = d.clip(body)
    d.open("g", clip_path=cp)
    rnd = random.Random(105)
    # slow heat swirls under the surface
    for k in range(4):
        cx = rnd.uniform(0, CELL_W)
        cy = rnd.uniform(35, 90)
        rx, ry = rnd.uniform(14, 24), rnd.uniform(4, 7)
        shift = (f / FRAMES) * CELL_W / 2 * (1 if k % 2 else -1)

        def swirl(dx, cx=cx, cy=cy, rx=rx, ry=ry, shift=shift):
            d.ellipse((cx + shift) % CELL_W + dx, cy, rx, ry, GOLD, opacity=0.45)
        _wrapped(swirl)
    # crust plates drifting to the left, with bright seams
    plates = [(rnd.uniform(0, CELL_W), rnd.uniform(20, 82), rnd.uniform(6, 11), rnd.uniform(2.5, 4.5)) for _ in range(3)]
    for i, (px, py, rx, ry) in enumerate(plates):
        drift = -(f / FRAMES) * CELL_W / 4 * (1 + i % 2)

        def plate(dx, px=px, py=py, rx=rx, ry=ry, drift=drift):
            cx = (px + drift) % CELL_W + dx
            d.ellipse(cx, py, rx + 2, ry + 2, YELLOW, opacity=0.55)
            d.path(S.rounded_polygon([(cx - rx, py), (cx - rx * 0.4, py - ry), (cx + rx * 0.6, py - ry * 0.8),
                                      (cx + rx, py + ry * 0.2), (cx + rx * 0.3, py + ry), (cx - rx * 0.6, py + ry * 0.8)], 2.5),
                   fill=CRUST, opacity=0.7)
            d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - rx * 0.6, py - ry * 0.3, cx, py - ry * 0.9, cx + rx * 0.6, py - ry * 0.4),
                   stroke=lighten(CRUST, 0.35), stroke_width=1.3, opacity=0.8)
        _wrapped(plate)
    # the glowing skin just under the surface
    top = "M0 %.2f " % pts[0][1] + " ".join("L%.2f %.2f" % (x, y + 5) for x, y in pts)
    d.path(top, stroke="#fff6b0", stroke_width=4, opacity=0.7)
    d.close("g")
    # the surface's bright lip
    lip = "M0 %.2f " % pts[0][1] + " ".join("L%.2f %.2f" % p for p in pts)
    d.path(lip, stroke="#fff8c8", stroke_width=2.2, stroke_linecap="round")


register("spr_lava_anim", CELL_W, CELL_H, lava_cell, FRAMES, (0, CELL_H), __name__)


# ---------------------------------------------------------------------------------------------
# The pit's sloping side: drawn at (x + 87, y - 130) over the left end of the back wall, and
# mirrored at x + 550 over its right end. Its inner part is the back wall's own colour, so the
# wall runs on without a seam; the slope carries a lit lip and a few strata.
SIDE_W, SIDE_H = 46, 131


def side_cover(d, f):
    slope = [(0, SIDE_H), (3, 92), (12, 52), (22, 22), (31, 6), (40, 1), (SIDE_W, 0), (SIDE_W, SIDE_H)]
    shape = S.rounded_polygon(slope, 5)
    d.path(shape, fill=WALL)
    cp = d.clip(shape)
    d.open("g", clip_path=cp)
    # the slope's face in the light (upper left), strata across it
    face = S.polygon([(0, SIDE_H), (3, 92), (12, 52), (22, 22), (31, 6), (40, 1), (46, 2), (30, 40), (18, 90), (14, SIDE_H)])
    d.path(face, fill=lighten(WALL, 0.18))
    for k, yy in enumerate((36, 64, 98, 118)):
        d.path("M0 %d Q14 %d 30 %d" % (yy, yy - 6, yy - 3 + k), stroke=shade(WALL, 0.85), stroke_width=2, opacity=0.7)
    d.close("g")
    d.path("M0 %d L3 92 L12 52 L22 22 L31 6 L40 1" % SIDE_H, stroke=outline_of(WALL), stroke_width=3,
           stroke_linejoin="round", stroke_linecap="round")
    d.path("M4 90 L13 52 L23 23 L32 8", stroke=lighten(WALL, 0.45), stroke_width=1.6, stroke_linecap="round", opacity=0.8)


register("spr_lava_side_cover", SIDE_W, SIDE_H, side_cover, 1, (0, 0), __name__)


# ---------------------------------------------------------------------------------------------
# The back wall's face and the lava's light on it, drawn over the flat wall (x + 116 to x + 520,
# y - 131 to y): strata and crevices in the wall's own colour, a rim of boulders along its top
# (reaching 12 px above the wall, so its straight edge never shows), and the warm light, strongest
# just above the surface, fading upwards and towards the wall's ends.
GLOW_W, GLOW_H, GLOW_TOP = 404, 143, 12


def wall_glow(d, f):
    top = GLOW_TOP
    rnd = random.Random(637)
    # strata across the wall
    for k, yy in enumerate((34, 58, 84, 106)):
        pts = [(x, top + yy + 4 * math.sin(x / 37.0 + k * 1.7)) for x in range(0, GLOW_W + 1, 8)]
        d.path("M" + " L".join("%.1f %.1f" % p for p in pts), stroke=shade(WALL, 0.86), stroke_width=3, opacity=0.8)
        d.path("M" + " L".join("%.1f %.1f" % (x, y - 2.5) for x, y in pts), stroke=lighten(WALL, 0.12),
               stroke_width=1.5, opacity=0.7)
    for _ in range(7):
        cx, cy = rnd.uniform(20, GLOW_W - 20), rnd.uniform(top + 24, top + 100)
        d.path("M%.1f %.1f l%.1f %.1f l%.1f %.1f" % (cx, cy, rnd.uniform(-6, 6), 9, rnd.uniform(-6, 6), 8),
               stroke=shade(WALL, 0.7), stroke_width=1.8, stroke_linecap="round")
    # the rim: boulders along the top edge
    x = -6
    while x < GLOW_W + 6:
        w = rnd.uniform(14, 46)
        h = rnd.uniform(8, 20)
        cy = top + 4 + rnd.uniform(-3, 3)
        rock = S.rounded_polygon([(x, cy + h * 0.5), (x + w * 0.15, cy - h * 0.45), (x + w * 0.6, cy - h * 0.6),
                                  (x + w, cy - h * 0.1), (x + w * 0.95, cy + h * 0.6)], 5)
        tone = rnd.choice((lighten(WALL, 0.1), WALL, shade(WALL, 0.92), mix(WALL, "#b5654f", 0.3)))
        d.shaded(rock, tone, stroke=2.4, depth=3, hi_amount=0.25)
        x += w * rnd.uniform(0.55, 0.85)
    # the light of the lava
    d.rect(0, top, GLOW_W, GLOW_H - top, d.linear([(0, "#ffb347", 0), (0.45, "#ff9a3c", 0.14),
                                                   (0.7, "#ff8a2a", 0.6), (1, "#ff7a1a", 0.92)]))
    # the ends darken a little, into the pit's corners
    d.rect(0, top, GLOW_W, GLOW_H - top, d.linear([(0, WALL, 0.5), (0.1, WALL, 0), (0.9, WALL, 0), (1, WALL, 0.5)],
                                                  x1=0, y1=0, x2=1, y2=0))


register("spr_lava_glow", GLOW_W, GLOW_H, wall_glow, 1, (0, GLOW_TOP), __name__)


# ---------------------------------------------------------------------------------------------
# The front bank at the lava's left end (drawn at (x + 66, y - 73); mirrored at x + 571): a heap
# of dark red rock lit orange on the side that faces the lava.
BANK_W, BANK_H = 44, 84


def lake_side(d, f):
    rock = S.rounded_polygon([(0, 10), (14, 2), (30, 6), (40, 18), (38, 34), (44, 52), (42, BANK_H), (0, BANK_H)], 6)
    d.shaded(rock, ROCK, stroke=3, depth=4, light_dir=(1, -1), hi_amount=0.2)
    cp = d.clip(rock)
    d.open("g", clip_path=cp)
    # the lava's light on the rock's inner face
    d.rect(24, 0, 24, BANK_H, d.linear([(0, ORANGE, 0), (1, GOLD, 0.75)], x1=0, y1=0, x2=1, y2=0))
    # a smaller stone in front, and cracks
    d.path(S.ellipse(14, 56, 12, 9), fill=shade(ROCK, 0.85))
    d.path(S.ellipse(11, 53, 6, 3), fill=lighten(ROCK, 0.2))
    d.path("M8 24 L16 32 L14 42 M26 14 L30 26", stroke=shade(ROCK, 0.6), stroke_width=1.6, stroke_linecap="round")
    d.close("g")
    d.path("M30 6 L40 18 L38 34 L44 52", stroke="#ffb04a", stroke_width=2, stroke_linecap="round",
           stroke_linejoin="round", opacity=0.9)


register("spr_lava_lake_side", BANK_W, BANK_H, lake_side, 1, (0, 0), __name__)


# ---------------------------------------------------------------------------------------------
# The bubble: a dome of lava swelling out of the surface, origin at the middle of its base line
# (the lake draws it at (x + pos, y - 78), scaled 0.25 to 1). Four frames of wobble and sheen.
BUB_W, BUB_H = 72, 60
BUB_OX, BUB_OY = 36, 46


def bubble(d, f):
    t = 2 * math.pi * f / FRAMES
    rx = 27 + 1.6 * math.sin(t)
    ry = 30 - 1.6 * math.sin(t)
    cx, cy = BUB_OX, BUB_OY - ry * 0.62
    d.ellipse(cx, BUB_OY - ry * 0.5, rx + 6, ry + 4, "#ffd24a", opacity=0.3)   # its heat, under the mask
    dome = S.ellipse(cx, cy, rx, ry * 0.8)
    d.path(dome, fill=d.radial([(0, "#fff2a8"), (0.45, YELLOW), (0.8, GOLD), (1, ORANGE)], cx=0.38, cy=0.32, r=0.75))
    d.path(dome, stroke=mix(DEEP, "#6a1a0c", 0.5), stroke_width=2.6)
    # the sheen
    d.path(S.ellipse(cx - rx * 0.35, cy - ry * 0.38, rx * 0.28, ry * 0.14), fill="#ffffff", opacity=0.75)
    d.path(S.ellipse(cx + rx * 0.45, cy + ry * 0.2, rx * 0.12, ry * 0.08), fill="#ffffff", opacity=0.5)
    # the ring of lava where it rises from the surface
    d.path(S.ellipse(cx, BUB_OY - 2, rx + 8, 6), fill=ORANGE)
    d.path(S.ellipse(cx, BUB_OY - 3, rx + 5, 3.2), fill=YELLOW)


register("spr_lava_bubble", BUB_W, BUB_H, bubble, FRAMES, (BUB_OX, BUB_OY), __name__)


# ---------------------------------------------------------------------------------------------
# A lava drop in flight, pointing right at angle 0 (the drop turns to its flight): a bright round
# head in front and a tail of cooling lava behind. Two frames flicker its core.
DROP_W, DROP_H = 34, 22
DROP_OX, DROP_OY = 21, 11


def drop(d, f):
    d.ellipse(DROP_OX, DROP_OY, 13, 10, "#ffb347", opacity=0.35)   # its glow, under the mask
    body = "M2 11 C10 6 16 4 23 4 A7 7 0 0 1 23 18 C16 18 10 16 2 11 Z"
    d.path(body, fill=d.linear([(0, DEEP), (0.5, ORANGE), (1, GOLD)], x1=0, y1=0, x2=1, y2=0))
    d.path(body, stroke="#7a220e", stroke_width=2.2, stroke_linejoin="round")
    d.circle(25, DROP_OY - 1, 4.5 if f == 0 else 3.6, "#fff4a0")
    d.path(S.ellipse(23, DROP_OY - 4, 3, 1.4), fill="#ffffff", opacity=0.8)


register("spr_lava_bullet", DROP_W, DROP_H, drop, 2, (DROP_OX, DROP_OY), __name__)
