"""The bug storm and the fairies.

- `spr_swarm_storm` (542 x 176, origin centre): the storm cloud's own haze, a whirl of dust the
  size of the storm's box; drawn faintly behind its 70 bugs, and nowhere solid.
- `spr_swarm_eater` (34 x 29, four frames, origin centre): a storm bug of planet 1, a rust-red
  beetle with beating wings (the frames are the wing beat; the game plays them at half speed).
- `spr_swarm_bug_2` (34 x 29, four frames, origin centre): the bug of the cold planets 2 and 3, a
  dark teal midge with pale wings.
- `spr_swarm_speckle` (34 x 34, three frames, origin centre): the dust that whirls round a bug,
  drawn over it at a third of its strength.
- `spr_fairy` (28 x 28, four frames, origin centre) and `spr_fairy_glow` (64 x 64, origin centre):
  a fairy of planet 2, a glowing seed with two flickering wings, and its soft halo.
"""
import math
import random

from artlib import register, shapes as S
from artlib.colour import mix, shade, lighten, outline_of


def haze(d, f):
    w, h = 542, 176
    rng = random.Random(5)
    g = d.radial([(0, "#6f6256", 0.7), (0.55, "#7d7064", 0.45), (1, "#8c7f72", 0)])
    d.ellipse(w / 2, h / 2, w / 2, h / 2, fill=g)
    # darker knots where the bugs crowd
    for i in range(7):
        kx, ky = rng.uniform(90, w - 90), rng.uniform(50, h - 50)
        k = d.radial([(0, "#4f443b", 0.45), (1, "#4f443b", 0)])
        d.ellipse(kx, ky, rng.uniform(50, 90), rng.uniform(26, 40), fill=k)
    # streaks of wind that curl through the cloud
    for i in range(9):
        y0 = 24 + i * 16 + rng.uniform(-5, 5)
        x0 = rng.uniform(20, 120)
        x1 = w - rng.uniform(20, 120)
        d.path("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f" % (
            x0, y0, x0 + 120, y0 - 26, x1 - 140, y0 + 26, x1, y0 + rng.uniform(-8, 8)),
            stroke="#e6d8c4", stroke_width=rng.uniform(1.5, 3.5), opacity=0.45, stroke_linecap="round")


def bug(body, wing, eye):
    def draw(d, f):
        d.open("g", transform="scale(1.3)")
        cx, cy = 13, 12
        beat = (0, 1, 2, 1)[f]
        # wings: up, level, down
        lift = (-7, -2, 3)[beat]
        for s in (-1, 1):
            d.path(S.ellipse(cx + 4 * s, cy - 4 + lift * 0.4, 6, 4 + (2 - beat)), fill=wing, opacity=0.75,
                   transform="rotate(%d %d %d)" % (s * (28 - beat * 14), cx + 4 * s, cy - 3))
        # the body: a rounded shell and a head
        d.shaded(S.ellipse(cx, cy + 2, 7, 6), body, stroke=2.0, depth=2.0)
        d.shaded(S.circle(cx + 6, cy + 1, 3.6), shade(body, 0.8), stroke=1.6, depth=1.2)
        d.circle(cx + 7, cy, 1.2, fill=eye)
        # legs
        for k in range(3):
            lx = cx - 3 + k * 3
            d.path("M%d %d l%d 4" % (lx, cy + 7, -1 + k), stroke=outline_of(body), stroke_width=1.2,
                   stroke_linecap="round")
        d.close("g")
    return draw


def speckle(d, f):
    rng = random.Random(11 + f)
    for i in range(7):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(6, 15)
        d.circle(17 + math.cos(a) * r, 17 + math.sin(a) * r, rng.uniform(1.2, 2.4), fill="#f1e4cf")


def fairy(d, f):
    cx, cy = 14, 14
    flick = (0, 1, 2, 1)[f]
    for s in (-1, 1):
        d.path(S.ellipse(cx + 6 * s, cy - 3, 6, 3.5 + flick), fill="#bff8ff", opacity=0.7,
               transform="rotate(%d %d %d)" % (s * (-30 + flick * 12), cx + 6 * s, cy - 3))
    d.circle(cx, cy + 1, 7, fill=d.radial([(0, "#ffffff"), (0.5, "#f3ffc2"), (1, "#b7f28e")]))
    d.path(S.circle(cx, cy + 1, 7), stroke="#3d7a3f", stroke_width=1.6)
    d.circle(cx - 2, cy - 1, 2.2, fill="#ffffff")


def fairy_glow(d, f):
    d.circle(32, 32, 32, fill=d.radial([(0, "#e9ffb4", 0.45), (0.5, "#b7f28e", 0.18), (1, "#b7f28e", 0)]))


register("spr_swarm_storm", 542, 176, haze, 1, "centre")
register("spr_swarm_eater", 34, 29, bug("#a8432c", "#f6d9c2", "#ffe36e"), 4, "centre")
register("spr_swarm_bug_2", 34, 29, bug("#2f6b6a", "#d7f2ff", "#c8ff7a"), 4, "centre")
register("spr_swarm_speckle", 34, 34, speckle, 3, "centre")
register("spr_fairy", 28, 28, fairy, 4, "centre")
register("spr_fairy_glow", 64, 64, fairy_glow, 1, "centre")
