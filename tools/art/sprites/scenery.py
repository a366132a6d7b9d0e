"""Scenery and weather: the planet-1 props (sprites 219 and 221 to 226), the rain's streak texture
(sprite 308) and the snow flakes `spr_snow_flake` of the three depth layers.

Planet-1 props stand on the floor strip (tiles at y 453, walking line at y 486, slabs to about
y 509, rust soil below). Their origins sit where the run controller places them:
- 219 the tree: placed at y 468; its roots reach 20 px below the origin, onto the walking line.
- 225, 226 grass: placed at y 480 to 510; the origin is the tuft's root.
- 223, 224 small rocks: placed at y 510 to 520 in the soil band; the origin is the rock's foot.
- 222 the big rock: placed at y 510 to 520 and drawn in front of everything, scrolling 1.5 times
  as fast as the world: a foreground boulder that rises from below the screen's edge.
- 221 the far item: fixed on the screen at (755, 202), over the distant range: a floating island
  in the haze, low in contrast and without outline like the far landscape layer.

Near props carry a thin outline of their own dark hue; the far item none.
"""
import math
import random

from artlib import register, shapes as S
from artlib.colour import mix, shade, lighten, outline_of

SKY1 = "#d8c2dc"
TEAL = "#3f9c8c"
TEAL_DARK = "#2f7f72"
TEAL_LIGHT = "#5fc2ad"
ROCK = "#6e2526"
ROCK_LIGHT = "#8e3a34"
RUST = "#b65a3c"
PEACH = "#f4d3bb"


def blade(d, x, y, angle, length, width, colour, bend=0.35):
    """A grass blade from (x, y): a curved, tapering leaf."""
    a = math.radians(angle)
    tx, ty = x + math.cos(a) * length, y + math.sin(a) * length
    # the curve's control point bends the blade away from the vertical
    cx = x + math.cos(a) * length * 0.5 + math.sin(a) * length * bend * (1 if math.cos(a) >= 0 else -1) * 0.4
    cy = y + math.sin(a) * length * 0.55
    w = width / 2
    d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" %
           (x - w, y, cx - w * 0.5, cy, tx, ty, cx + w * 0.5, cy, x + w, y), fill=colour)


# ---- 219 the tree ------------------------------------------------------------------------------
TREE_W, TREE_H, TREE_OX, TREE_OY = 170, 230, 85, 210


def tree(d, f):
    trunk = RUST
    line = outline_of(shade(trunk, 0.6))
    # the trunk: a slender S curve from wide roots, and two branches
    body = ("M62 229 Q72 222 76 206 C80 180 66 160 74 132 C80 110 96 100 92 78 L100 78 "
            "C106 104 90 116 88 136 C84 162 98 182 96 206 Q98 222 110 229 Z")
    d.shaded(body, trunk, outline=line, stroke=2.2, depth=4)
    for br in ("M80 124 Q60 112 46 94 L52 90 Q66 104 84 114 Z", "M90 100 Q110 88 124 70 L130 75 Q116 94 94 108 Z"):
        d.shaded(br, trunk, outline=line, stroke=2.0, depth=2.5)
    # bark rings, lit on the left
    for y in (150, 172, 194):
        d.path("M%d %d q8 4 16 0" % (79 if y < 170 else 82, y), stroke=shade(trunk, 0.7), stroke_width=1.6,
               opacity=0.8)
    # the crown: teal puffs, back ones darker
    puffs = [(48, 84, 30, TEAL_DARK), (126, 64, 32, TEAL_DARK), (86, 56, 40, TEAL), (52, 70, 24, TEAL),
             (124, 52, 24, TEAL), (92, 30, 26, lighten(TEAL, 0.12))]
    for x, y, r, c in puffs:
        d.shaded(S.circle(x, y, r), c, outline=outline_of(TEAL), stroke=2.2, depth=r * 0.18, hi_amount=0.28)
    # fruit: peach pods hanging from the crown
    for x, y in ((62, 96), (112, 86), (96, 72), (134, 74)):
        d.path("M%d %d V%d" % (x, y - 8, y - 2), stroke=line, stroke_width=1.4)
        d.shaded(S.ellipse(x, y + 2, 4.5, 6), "#f3a27a", outline=outline_of("#f3a27a"), stroke=1.6, depth=1.5)
    # roots and a tuft at the foot
    for x, a in ((64, 200), (108, -20)):
        d.path("M%d 226 q%d 2 %d 3" % (x, 10 if a < 0 else -10, 14 if a < 0 else -14), stroke=line,
               stroke_width=2.5, stroke_linecap="round")
    for k in range(6):
        blade(d, 70 + k * 6, 229, -90 + (k - 2.5) * 16, 12 + 4 * (k % 2), 3.4, TEAL_DARK if k % 2 else TEAL_LIGHT)


# ---- 222 the big rock, 223 and 224 small rocks -------------------------------------------------
BIG_W, BIG_H, BIG_OX, BIG_OY = 260, 110, 130, 22


def boulder(d, pts, base, stroke, depth, crack=None):
    p = S.rounded_polygon(pts, 10)
    d.shaded(p, base, outline=outline_of(base), stroke=stroke, depth=depth, hi_amount=0.22)
    if crack:
        d.path(crack, stroke=shade(base, 0.6), stroke_width=stroke * 0.7, stroke_linecap="round",
               stroke_linejoin="round", fill="none")


def big_rock(d, f):
    # nearer than the world: darker, larger, running off the bottom of the screen
    base = shade(ROCK, 0.85)
    boulder(d, [(6, 110), (14, 52), (46, 26), (92, 14), (130, 2), (176, 10), (214, 30), (248, 62), (258, 110)],
            base, 3.0, 9, "M130 6 L122 30 L134 48 L126 72")
    boulder(d, [(150, 110), (168, 70), (206, 52), (240, 66), (256, 110)], shade(ROCK_LIGHT, 0.9), 3.0, 6)
    # a few teal tufts in its cracks
    for x, y in ((40, 34), (196, 58)):
        for k in range(4):
            blade(d, x + k * 4, y, -90 + (k - 1.5) * 22, 10 + 3 * (k % 2), 3, TEAL_DARK if k % 2 else TEAL)


def small_rock(seed, w, h):
    rnd = random.Random(seed)

    def draw(d, f):
        pts = []
        n = 7
        for i in range(n + 1):
            a = math.pi + math.pi * i / n
            rx, ry = (w / 2 - 4) * rnd.uniform(0.85, 1.0), (h - 6) * rnd.uniform(0.8, 1.0)
            pts.append((w / 2 + math.cos(a) * rx, h - 3 + math.sin(a) * ry))
        boulder(d, pts, ROCK, 2.4, 4)
        d.path(S.ellipse(w * 0.38, h * 0.42, w * 0.12, h * 0.08), fill=lighten(ROCK_LIGHT, 0.2), opacity=0.8)
    return draw


# ---- 225 and 226 grass --------------------------------------------------------------------------
def grass(seed, w, h, count, tall):
    rnd = random.Random(seed)
    blades = [((k - (count - 1) / 2) * (w - 16) / count, rnd.uniform(-9, 9), rnd.uniform(0.75, 1.0)) for k in range(count)]

    def draw(d, f):
        root = h - 2
        # back blades dark, front blades light (the light comes from the upper left)
        for i, (dx, da, s) in enumerate(sorted(blades, key=lambda b: -b[2])):
            a = -90 + dx * 2.2 + da
            c = TEAL_DARK if i < count // 2 else (TEAL if i % 2 else TEAL_LIGHT)
            blade(d, w / 2 + dx * 0.6, root, a, tall * s, 4.2, c)
        d.path(S.ellipse(w / 2, root, w * 0.28, 2.6), fill=shade(TEAL_DARK, 0.7))
    return draw


# ---- 221 the far item ---------------------------------------------------------------------------
FAR_W, FAR_H = 190, 150


def far_island(d, f):
    # haze: the colours lean towards the sky, as the far landscape layer does
    def hz(c, t=0.45):
        return mix(c, SKY1, t)
    top = [(10, 52), (30, 42), (62, 38), (98, 34), (136, 38), (166, 44), (182, 52)]
    under = [(182, 52), (160, 70), (132, 86), (112, 116), (98, 142), (86, 112), (60, 84), (28, 66), (10, 52)]
    body = S.rounded_polygon(top + under[1:-1], 8)
    d.path(body, fill=d.linear([(0, hz("#e49c7f", 0.35)), (0.5, hz(RUST)), (1, hz(shade(RUST, 0.7)))]))
    cp = d.clip(body)
    d.path("M0 60 Q90 74 190 58 V150 H0Z", fill=hz(shade(RUST, 0.75), 0.4), opacity=0.6, clip_path=cp)
    # the grassy top with two small trees
    d.path(S.rounded_polygon([(8, 54), (30, 40), (62, 34), (98, 30), (136, 34), (168, 42), (184, 54),
                              (150, 52), (96, 48), (40, 52)], 6), fill=hz(TEAL, 0.4))
    for x, s in ((58, 1.0), (128, 0.8)):
        d.path("M%.1f %.1f q2 -14 -1 -26" % (x, 40), stroke=hz(RUST, 0.35), stroke_width=3 * s, stroke_linecap="round")
        d.circle(x - 1, 40 - 30 * s, 12 * s, hz(TEAL, 0.35))
        d.circle(x - 5 * s, 40 - 34 * s, 5 * s, hz(TEAL_LIGHT, 0.4))
    # a thin fall of water into the haze below
    d.path("M112 110 Q114 130 110 150", stroke=hz("#ffffff", 0.25), stroke_width=3, opacity=0.6,
           stroke_linecap="round")
    d.path(body, fill="none", stroke=hz("#ffe9d8", 0.2), stroke_width=2, opacity=0.6)


# ---- 308 the rain's streak ----------------------------------------------------------------------
def streak(d, f):
    # light grey so the draw colour gives the water colour: clear at the tip (top), denser at
    # the drop's head (bottom); softer at the sides
    w, h = 16, 64
    d.rect(0, 0, w, h, d.linear([(0, "#ffffff", 0), (0.5, "#ffffff", 0.3), (0.9, "#ffffff", 0.7),
                                 (1, "#ffffff", 0.95)]))
    d.rect(0, 0, w, h, d.linear([(0, "#ffffff", 0.0), (0.5, "#ffffff", 0.35), (1, "#ffffff", 0.0)], x2=1, y2=0))


# ---- the snow flakes ----------------------------------------------------------------------------
FLAKE = 24


def flake(d, f):
    c = FLAKE / 2
    if f == 0:   # far: a small soft dot
        d.circle(c, c, 4.5, d.radial([(0, "#ffffff", 0.9), (0.6, "#f2f8ff", 0.6), (1, "#eaf4ff", 0)]))
        d.circle(c, c, 1.8, "#ffffff", opacity=0.85)
        return
    if f == 1:   # middle: a round flake with a faint shade on the lower right
        d.circle(c, c, 6.5, d.radial([(0.6, "#ffffff", 0.45), (1, "#ffffff", 0)]))
        d.circle(c, c, 3.4, "#ffffff")
        d.path("M%.1f %.1f A3.4 3.4 0 0 1 %.1f %.1f" % (c + 3.4, c, c, c + 3.4), stroke="#cfe3f6",
               stroke_width=1.4, fill="none")
        return
    # near: a six-armed crystal with a glow
    d.circle(c, c, 11, d.radial([(0.2, "#ffffff", 0.4), (1, "#ffffff", 0)]))
    for k in range(6):
        a = math.radians(90 + k * 60)
        ex, ey = c + math.cos(a) * 8.5, c - math.sin(a) * 8.5
        d.path("M%.1f %.1f L%.1f %.1f" % (c, c, ex, ey), stroke="#ffffff", stroke_width=2,
               stroke_linecap="round")
        for s in (-1, 1):
            b = a + s * math.radians(40)
            mx, my = c + math.cos(a) * 5, c - math.sin(a) * 5
            d.path("M%.1f %.1f l%.1f %.1f" % (mx, my, math.cos(b) * 3, -math.sin(b) * 3), stroke="#eaf4ff",
                   stroke_width=1.4, stroke_linecap="round")
    d.circle(c, c, 2.4, "#ffffff")


def _register():
    m = __name__
    register("sprite_219", TREE_W, TREE_H, tree, 1, (TREE_OX, TREE_OY), m)
    register("sprite_221", FAR_W, FAR_H, far_island, 1, (FAR_W // 2, FAR_H // 2), m)
    register("sprite_222", BIG_W, BIG_H, big_rock, 1, (BIG_OX, BIG_OY), m)
    register("sprite_223", 44, 26, small_rock(223, 44, 26), 1, (22, 22), m)
    register("sprite_224", 60, 32, small_rock(224, 60, 32), 1, (30, 28), m)
    register("sprite_225", 50, 36, grass(225, 50, 36, 7, 28), 1, (25, 33), m)
    register("sprite_226", 64, 44, grass(226, 64, 44, 9, 36), 1, (32, 41), m)
    register("sprite_308", 16, 64, streak, 1, (8, 64), m)
    register("spr_snow_flake", FLAKE, FLAKE, flake, 3, "centre", m)


_register()
