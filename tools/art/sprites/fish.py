"""The lamp fish of planet 2 and its lure, in the planet's moody dark blues, one look per tier
(habitats reached 1, 2, 3): `spr_fish_lamp*` the lure, `spr_fish*` the leaping fish, which is
also its figure in the fight (128 x 78, frame 0 at rest, frame 1 hurt), and `spr_fish_bullet*`
its shots. `spr_fish_lamp_glow` is the lure's light on the water, white so that the lure's tier
colour tints it, drawn added to the picture.

The fish faces right (the game turns and mirrors it for its leap): a deep-sea body with a wide
jaw of pale teeth, a round eye, and the lamp on a stalk over its brow, glowing in the tier's
colour. The lure is that same lamp swimming alone on the water line; its three frames show its
turn from facing right (0) through facing the viewer (1) to facing left (2). The lamps' glows stay
under half opacity, out of the collision masks.
"""
import math

from artlib import register, shapes as S
from artlib.colour import mix, shade, lighten, outline_of

# body, belly, fin, lamp light, and extras per tier
TIERS = [
    ("", dict(body="#234a78", belly="#4f86ad", fin="#2f6a96", lamp="#8ff3ff", spines=0)),
    ("_b", dict(body="#3b2f74", belly="#6c5aa8", fin="#5341a0", lamp="#ff9bf0", spines=3)),
    ("_c", dict(body="#142339", belly="#2e4866", fin="#1f3a5c", lamp="#ffc94a", spines=5)),
]

FW, FH = 128, 78


def _lamp(d, cx, cy, r, colour):
    d.circle(cx, cy, r * 2.6, colour, opacity=0.18)
    d.circle(cx, cy, r * 1.7, colour, opacity=0.3)
    d.circle(cx, cy, r, d.radial([(0, "#ffffff"), (0.45, lighten(colour, 0.5)), (1, colour)], cx=0.4, cy=0.35))
    d.circle(cx, cy, r, "none", stroke=shade(colour, 0.55), stroke_width=1.6)
    d.circle(cx - r * 0.35, cy - r * 0.35, r * 0.3, "#ffffff", opacity=0.9)


def fish_figure(look, hurt):
    def draw(d, f):
        hurt_now = f == 1 if hurt is None else hurt
        body_c = mix(look["body"], "#e25a6a", 0.35) if hurt_now else look["body"]
        belly_c = mix(look["belly"], "#ffb0b8", 0.35) if hurt_now else look["belly"]
        line = outline_of(look["body"])
        # tail fin
        tail = S.rounded_polygon([(4, 18), (24, 34), (24, 46), (4, 62), (10, 40)], 3)
        d.shaded(tail, look["fin"], outline=line, stroke=2.6, depth=3)
        # dorsal spines (higher tiers)
        for k in range(look["spines"]):
            bx = 40 + k * 9
            d.path(S.polygon([(bx - 4, 24), (bx + 1, 10 + (k % 2) * 3), (bx + 4, 23)]), fill=look["fin"],
                   stroke=line, stroke_width=2, stroke_linejoin="round")
        # body: a big head tapering to the tail
        body = ("M22 40 C24 26 40 16 62 15 C86 14 104 20 114 30 L118 40 C112 56 96 70 70 71 "
                "C46 72 28 60 22 40 Z")
        d.shaded(body, body_c, outline=line, stroke=3, depth=5)
        cp = d.clip(body)
        d.open("g", clip_path=cp)
        d.path("M20 52 C40 70 90 76 120 50 L120 80 L20 80 Z", fill=belly_c)
        # faint spots glowing in the lamp's colour
        for sx, sy in ((42, 30), (52, 36), (60, 28), (48, 44), (36, 40)):
            d.circle(sx, sy, 1.8, look["lamp"], opacity=0.55)
        d.close("g")
        # the jaw: a wide mouth at the front with pale teeth
        mouth = "M92 44 C100 48 110 48 119 41 C116 54 104 60 92 52 Z"
        d.path(mouth, fill="#0c1020", stroke=line, stroke_width=2, stroke_linejoin="round")
        for k in range(5):
            tx = 96 + k * 4.6
            d.path(S.polygon([(tx, 45.5 + k * 0.2), (tx + 1.8, 50 + k * 0.3), (tx + 3.4, 45 + k * 0.1)]), fill="#eef3f6")
        for k in range(4):
            tx = 98 + k * 4.6
            d.path(S.polygon([(tx, 54 - k * 0.6), (tx + 1.8, 50 - k * 0.4), (tx + 3.4, 54 - k * 0.8)]), fill="#dfe6ea")
        # pectoral fin
        fin = S.rounded_polygon([(60, 46), (76, 50), (70, 62), (54, 60)], 3)
        d.shaded(fin, look["fin"], outline=line, stroke=2.2, depth=2)
        # the eye
        if hurt_now:
            d.path("M82 27 L90 32 L82 37 M92 27", stroke="#fbe6e6", stroke_width=2.6, stroke_linecap="round",
                   stroke_linejoin="round")
        else:
            d.circle(88, 31, 6.5, "#f4f1e6", stroke=line, stroke_width=2)
            d.circle(89.5, 31.5, 3.4, "#0b0f1c")
            d.circle(88, 29.6, 1.3, "#ffffff")
        # the lamp on its stalk over the brow
        d.path("M78 17 C82 4 98 0 108 8", stroke=line, stroke_width=4, stroke_linecap="round")
        d.path("M78 17 C82 4 98 0 108 8", stroke=look["fin"], stroke_width=2, stroke_linecap="round")
        _lamp(d, 110, 11, 5.5, "#ffffff" if hurt_now else look["lamp"])
    return draw


for suffix, look in TIERS:
    register("spr_fish" + suffix, FW, FH, fish_figure(look, None), 2, "centre", __name__)


# ---------------------------------------------------------------------------------------------
# The lure: the lamp swimming on the water line, with a little float of fin under it.
LW, LH = 56, 56


def lure(look):
    def draw(d, f):
        cx, cy = LW / 2, LH / 2 - 4
        line = outline_of(look["fin"])
        turn = (1 - f)  # 1 facing right, 0 facing the viewer, -1 facing left
        # the float: a small rounded fin body under the light, with a tail wisp behind
        if turn != 0:
            tail = "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f" % (
                cx - 6 * turn, cy + 9, cx - 16 * turn, cy + 10, cx - 22 * turn, cy + 4,
                cx - 18 * turn, cy + 14, cx - 6 * turn, cy + 14)
            d.path(tail, fill=look["fin"], stroke=line, stroke_width=2, stroke_linejoin="round")
        else:
            for side in (-1, 1):
                d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx + 4 * side, cy + 12, cx + 12 * side, cy + 18,
                                                            cx + 16 * side, cy + 12),
                       stroke=look["fin"], stroke_width=3, stroke_linecap="round")
        float_ = S.ellipse(cx + 2 * turn, cy + 12, 9 - 2 * abs(turn) * 0, 5)
        d.shaded(float_, look["fin"], outline=line, stroke=2.2, depth=2)
        d.path("M%.1f %.1f L%.1f %.1f" % (cx + 2 * turn, cy + 8, cx + 1 * turn, cy + 3), stroke=line, stroke_width=2.4,
               stroke_linecap="round")
        _lamp(d, cx, cy - 2, 8, look["lamp"])
    return draw


for suffix, look in TIERS:
    register("spr_fish_lamp" + suffix, LW, LH, lure(look), 3, "centre", __name__)


def lamp_glow(d, f):
    d.ellipse(70, 18, 70, 18, d.radial([(0, "#ffffff", 0.9), (0.3, "#ffffff", 0.4), (1, "#ffffff", 0)]))
    # ripples where the light meets the water
    for k, (rx, op) in enumerate(((22, 0.55), (40, 0.35), (58, 0.2))):
        d.ellipse(70, 18, rx, rx * 0.16, "none", stroke="#ffffff", stroke_width=1.4, opacity=op)


register("spr_fish_lamp_glow", 140, 36, lamp_glow, 1, "centre", __name__)


# ---------------------------------------------------------------------------------------------
# A shot: a drop of the lamp's light flying right at angle 0, white-hot in front.
BW, BH = 30, 16


def shot(look):
    def draw(d, f):
        c = look["lamp"]
        d.ellipse(16, 8, 14, 7, c, opacity=0.3)
        body = "M3 8 C8 4 14 3 19 3 A5 5 0 0 1 19 13 C14 13 8 12 3 8 Z"
        d.path(body, fill=d.linear([(0, shade(c, 0.6)), (0.6, c), (1, lighten(c, 0.6))], x1=0, y1=0, x2=1, y2=0))
        d.path(body, stroke=outline_of(c), stroke_width=1.8, stroke_linejoin="round")
        d.circle(20, 8, 3, "#ffffff")
    return draw


for suffix, look in TIERS:
    register("spr_fish_bullet" + suffix, BW, BH, shot(look), 1, "centre", __name__)
