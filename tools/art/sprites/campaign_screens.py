"""The planet hub menu and the points screen: their buttons (drawn from their top-left corner, the
hit box's corner), the new-items tag, the separator ornament, the big gem and coin of the score,
the light specks of the points screen's backdrop and the hero's body silhouette that backs the
dead hero's figure.

Buttons that carry words have frame 0 English and frame 1 Spanish. The workshop button keeps a
dark well at its foot (from 58 px down) where the wallet is drawn. The Play and launch buttons
keep 16 px or more below their face for the key hint, which the game draws there.
"""
import math

from artlib import register, sprite, shapes as S, ui
from artlib.colour import shade, lighten, outline_of

import sprites.hero as hero

GOLD = "#f2c230"
GEM = "#3fc7e8"
INK = "#141826"


# ---- icons ----

def icon_gear(d, cx, cy, r):
    teeth = []
    n = 8
    for i in range(n * 2):
        a = math.pi * 2 * i / (n * 2)
        rr = r if i % 2 == 0 else r * 0.74
        for da in (-0.16, 0.16):
            teeth.append((cx + rr * math.cos(a + da), cy + rr * math.sin(a + da)))
    d.shaded(S.polygon(teeth), "#d9dee8", outline=INK, stroke=2.6, depth=2.5)
    d.shaded(S.circle(cx, cy, r * 0.34), "#5b6478", outline=INK, stroke=2.2, depth=1.5)


def icon_trophy(d, cx, cy):
    cup = "M{a} {t} H{b} C{b} {m} {c} {n} {cx} {n} C{e} {n} {a} {m} {a} {t}Z".format(
        a=cx - 15, b=cx + 15, t=cy - 16, m=cy + 2, c=cx + 9, n=cy + 6, e=cx - 9, cx=cx)
    d.path("M{0} {1} c-10 0 -10 12 1 13 M{2} {1} c10 0 10 12 -1 13".format(cx - 14, cy - 12, cx + 14),
           stroke=INK, stroke_width=6, fill="none", stroke_linecap="round")
    d.path("M{0} {1} c-10 0 -10 12 1 13 M{2} {1} c10 0 10 12 -1 13".format(cx - 14, cy - 12, cx + 14),
           stroke=GOLD, stroke_width=3, fill="none", stroke_linecap="round")
    d.shaded(cup, GOLD, outline=outline_of(GOLD), stroke=2.6, depth=3)
    d.shaded(S.rrect(cx - 4, cy + 5, 8, 8, 1), shade(GOLD, 0.8), outline=outline_of(GOLD), stroke=2, depth=1)
    d.shaded(S.rrect(cx - 11, cy + 12, 22, 7, 2.5), "#8a5a2b", outline="#3a220e", stroke=2.2, depth=1.5)
    d.path(S.star(cx, cy - 7, 5.5, 2.4, 5, -90), fill="#fff6cf")


def icon_planet(d, cx, cy, r):
    d.shaded(S.circle(cx, cy, r), "#e8875c", outline=outline_of("#e8875c"), stroke=2.6, depth=4)
    d.path("M{0} {1} q{2} -6 {3} 0".format(cx - r + 3, cy + 2, r, 2 * r - 6), stroke="#b55a3a",
           stroke_width=2.5, fill="none", opacity=0.7)
    d.path("M{0} {1} q{2} -4 {3} 0".format(cx - r + 6, cy + 9, r - 3, 2 * r - 12), stroke="#b55a3a",
           stroke_width=2, fill="none", opacity=0.55)
    d.ellipse(cx, cy + 1, r * 1.75, r * 0.45, "none", stroke=INK, stroke_width=5.5,
              transform="rotate(-18 %g %g)" % (cx, cy))
    d.ellipse(cx, cy + 1, r * 1.75, r * 0.45, "none", stroke="#f6e2b3", stroke_width=2.6,
              transform="rotate(-18 %g %g)" % (cx, cy))
    # the ring passes behind the planet's upper half: paint the upper half again over it
    cp = d.clip("M{0} {1} H{2} V{3} H{0}Z".format(cx - r - 4, cy - r - 4, cx + r + 4, cy - 2))
    with d.group(clip_path=cp):
        d.shaded(S.circle(cx, cy, r), "#e8875c", outline=outline_of("#e8875c"), stroke=2.6, depth=4)


def icon_alien(d, cx, cy):
    base = "#7fd36a"
    head = "M{0} {1} C{2} {3} {4} {3} {5} {1} C{6} {7} {8} {9} {10} {9} C{11} {9} {12} {7} {0} {1}Z".format(
        cx - 17, cy - 4, cx - 15, cy - 24, cx + 15, cx + 17, cx + 17, cy + 8, cx + 5, cy + 20, cx,
        cx - 5, cx - 17)
    d.path("M{0} {1} l-6 -10 M{2} {1} l6 -10".format(cx - 7, cy - 17, cx + 7), stroke=INK,
           stroke_width=5, stroke_linecap="round")
    d.path("M{0} {1} l-6 -10 M{2} {1} l6 -10".format(cx - 7, cy - 17, cx + 7), stroke=base,
           stroke_width=2.4, stroke_linecap="round")
    d.circle(cx - 13, cy - 27, 3.2, base, stroke=INK, stroke_width=2)
    d.circle(cx + 13, cy - 27, 3.2, base, stroke=INK, stroke_width=2)
    d.shaded(head, base, outline=outline_of(base), stroke=2.6, depth=3.5)
    for s in (-1, 1):
        d.ellipse(cx + 7 * s, cy + 1, 5.2, 7.5, "#15202a", transform="rotate(%d %g %g)" % (-25 * s, cx + 7 * s, cy + 1))
        d.circle(cx + 7 * s - 1.5, cy - 2, 1.6, "#ffffff", opacity=0.85)


def icon_rocket(d, cx, cy, s=1.0):
    body = "M{0} {1} C{2} {3} {4} {3} {5} {1} L{6} {7} H{8}Z".format(
        cx - 8 * s, cy + 10 * s, cx - 9 * s, cy - 12 * s, cx + 9 * s, cx + 8 * s, cx + 5 * s,
        cy + 14 * s, cx - 5 * s)
    d.path("M{0} {1} l-7 9 h6Z M{2} {1} l7 9 h-6Z".format(cx - 7 * s, cy + 4 * s, cx + 7 * s),
           fill="#c0413b", stroke=INK, stroke_width=2, stroke_linejoin="round")
    d.path("M{0} {1} q{2} {3} 0 {4} q{5} {6} 0 {7}".format(cx - 3 * s, cy + 15 * s, 3 * s, 10 * s, 0, 3 * s,
                                                              -10 * s, 0), fill="#ffb23e")
    d.path(S.polygon([(cx - 4 * s, cy + 15 * s), (cx, cy + 26 * s), (cx + 4 * s, cy + 15 * s)]),
           fill="#ffb23e", stroke="#c0641b", stroke_width=1.5)
    d.shaded(body, "#e9edf5", outline=INK, stroke=2.4, depth=2.5)
    d.circle(cx, cy - 1 * s, 3.6 * s, "#3fa3e8", stroke=INK, stroke_width=1.8)


def well(d, x, y, w, h):
    """The dark inset where the game draws the wallet."""
    d.path(S.rrect(x, y, w, h, 9), fill="#12162a", opacity=0.82)
    d.path(S.rrect(x, y, w, h, 9), fill="none", stroke="#000000", stroke_width=1.4, opacity=0.45)
    d.path("M{0} {1} H{2}".format(x + 8, y + h - 0.8, x + w - 8), stroke="#ffffff", stroke_width=1.1,
           opacity=0.3)


# ---- the hub menu ----

@sprite("spr_btn_orbit", 175, 72, frames=2)
def btn_orbit(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 175, 72, ui.UI_BLUE, r=14)
    icon_rocket(d, 30, fy + fh / 2 - 4, 1.15)
    ui.label(d, 104, fy + fh / 2 + 1, ("ORBIT", "ORBITA")[f], 22, max_width=110)


# The four small square buttons: a panel and an icon on its centre (cy the face's middle).
SMALL_BUTTONS = [
    ("spr_btn_options_2", ui.UI_BLUE, lambda d, cy: icon_gear(d, 42, cy, 20)),
    ("spr_btn_leaderboards_3", ui.UI_BLUE, lambda d, cy: icon_trophy(d, 42, cy - 1)),
    ("spr_btn_planets_2", ui.UI_BLUE, lambda d, cy: icon_planet(d, 42, cy, 15)),
    ("spr_btn_alien", ui.UI_TEAL, lambda d, cy: icon_alien(d, 42, cy + 4)),
]


def small_button(base, icon):
    def draw(d, f):
        fx, fy, fw, fh = ui.panel(d, 0, 0, 84, 72, base, r=14)
        icon(d, fy + fh / 2)
    return draw


for _name, _base, _icon in SMALL_BUTTONS:
    register(_name, 84, 72, small_button(_base, _icon), module=__name__)


def workshop_face(d, f, w, h):
    fx, fy, fw, fh = ui.panel(d, 0, 0, w, h, ui.UI_TEAL, r=14)
    # a wrench and a spanner crossed over the title
    for ang in (-35, 35):
        with d.group(transform="rotate(%d %g %g)" % (ang, 30, 30)):
            d.path("M30 12 V48", stroke=INK, stroke_width=8, stroke_linecap="round")
            d.path("M30 12 V48", stroke="#d9dee8", stroke_width=4.5, stroke_linecap="round")
            d.circle(30, 12, 6.5, "#d9dee8", stroke=INK, stroke_width=2.4)
            d.path(S.rrect(27.5, 3, 5, 7, 1.5), fill=ui.UI_TEAL)
    ui.label(d, 112, 30, ("WORKSHOP", "TALLER")[f], 20, max_width=100)
    well(d, 10, 58, w - 20, h - 3 - 58 - 8)


@sprite("spr_btn_the_shop", 175, 109, frames=2)
def btn_the_shop(d, f):
    workshop_face(d, f, 175, 109)


@sprite("spr_btn_play_med", 175, 87, frames=2)
def btn_play(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 175, 68, ui.UI_ORANGE, r=16)
    d.shaded(S.rounded_polygon([(22, 18), (22, 48), (46, 33)], 3), "#ffffff", outline=INK, stroke=2.6,
             depth=2, highlight=False)
    ui.label(d, 106, fy + fh / 2 + 1, ("PLAY", "JUGAR")[f], 26, max_width=110)


# ---- the points screen ----

@sprite("spr_btn_points_planets", 185, 76, frames=2)
def btn_points_planets(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 185, 76, ui.UI_BLUE, r=14)
    icon_planet(d, 33, fy + fh / 2, 13)
    ui.label(d, 119, fy + fh / 2 + 1, ("PLANETS", "PLANETAS")[f], 20, max_width=104)


@sprite("spr_btn_points_launch", 175, 90, frames=2)
def btn_points_launch(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 175, 66, ui.UI_ORANGE, r=16)
    icon_rocket(d, 28, fy + fh / 2 - 4, 1.1)
    ui.label(d, 104, fy + fh / 2 + 1, ("LAUNCH", "LANZAR")[f], 22, max_width=112)


# The new-items tag: a red burst with an exclamation mark, hung on a button's top-right corner.
# Its origin is its centre, so it straddles the corner it is hung on.
@sprite("spr_new_tag", 26, 26, origin="centre")
def new_tag(d, f):
    d.circle(13, 14, 11, "#000000", opacity=0.3, filter=d.blur(1.2))
    d.shaded(S.star(13, 13, 11.5, 9, 12, -90), "#e0303a", outline="#5e0a10", stroke=2.2, depth=2.2)
    d.path("M13 7.5 V14", stroke="#ffffff", stroke_width=3.2, stroke_linecap="round")
    d.circle(13, 18.5, 1.9, "#ffffff")


# The ornament between the gems and the credits: a thin line that thickens towards a diamond in
# the middle; drawn once as it is and once flipped, so its lower edge carries the glow.
@sprite("spr_separator", 330, 14, origin="centre")
def separator(d, f):
    d.path("M6 7 Q165 11 324 7 Q165 9 6 7Z", fill="#ffffff", opacity=0.35)
    d.path("M20 7 H150 M180 7 H310", stroke=d.linear([(0, "#ffffff", 0), (0.5, "#ffffff", 0.85),
                                                        (1, "#ffffff", 0)], x2=1, y2=0),
           stroke_width=2)
    d.path(S.polygon([(165, 1.5), (172, 7), (165, 12.5), (158, 7)]), fill=GOLD, stroke="#6b4e0a",
           stroke_width=1.4)


# The big gem beside the gem count (top-left corner 10 px above its upper edge).
@sprite("spr_quota_jewel_big", 50, 50, origin=(0, 10))
def jewel_big(d, f):
    d.circle(25, 26, 22, d.radial([(0, "#9ff0ff", 0.45), (1, "#9ff0ff", 0)]))
    outer = [(12, 12), (38, 12), (47, 22), (25, 46), (3, 22)]
    d.shaded(S.polygon(outer), GEM, outline=outline_of(GEM), stroke=3, depth=4)
    d.path(S.polygon([(12, 12), (18, 22), (3, 22)]), fill=lighten(GEM, 0.45), opacity=0.9)
    d.path(S.polygon([(18, 22), (32, 22), (25, 12)]), fill=lighten(GEM, 0.65), opacity=0.9)
    d.path(S.polygon([(18, 22), (25, 46), (32, 22)]), fill=shade(GEM, 0.85), opacity=0.8)
    d.path("M3 22 H47 M12 12 L18 22 L25 12 L32 22 L38 12 M18 22 L25 46 L32 22", fill="none",
           stroke=outline_of(GEM), stroke_width=1.3, opacity=0.7)
    d.path(S.star(14, 15, 4, 1.3, 4, -90), fill="#ffffff")


# The big coin beside the credits total (origin at its left, half way down).
@sprite("spr_coin_big", 38, 38, origin=(0, 19))
def coin_big(d, f):
    d.shaded(S.circle(19, 19, 16.5), GOLD, stroke=3, depth=3.5)
    d.circle(19, 19, 10.5, "none", stroke=shade(GOLD, 0.62), stroke_width=2.2)
    d.path(S.star(19, 19, 7, 2.8, 4, -90), fill="#fff6cf")
    d.path("M9 13 q4 -6 10 -6", stroke="#ffffff", stroke_width=2.2, fill="none", opacity=0.8,
           stroke_linecap="round")


# A speck of light, 128 px at scale 1: frame 0 a crisp four-point glint, frame 1 the same blurred.
@sprite("spr_speckle", 128, 128, frames=2, origin="centre")
def speck(d, f):
    blur = {} if f == 0 else {"filter": d.blur(7)}
    d.circle(64, 64, 30 if f == 0 else 40, d.radial([(0, "#ffd9f0", 0.8), (1, "#ffd9f0", 0)]))
    d.path(S.star(64, 64, 56, 7, 4, -90), fill="#ffffff", **blur)
    d.path(S.star(64, 64, 26, 5, 4, -45), fill="#ffe6f4", opacity=0.8, **blur)
    d.circle(64, 64, 9, "#ffffff", **blur)


# The hero's body silhouette in the dead pose, by gender (frames 0 and 1), on the hero's canvas and
# origin: torso, limbs, the helmet's dome and the jetpack, solid white. The game draws it in black
# under the dead hero's figure.
def body_silhouette(d, f):
    @hero.figure
    def body(d, f):
        pose = hero.POSES[3]
        d.path(hero.torso_path(f), fill="#ffffff", stroke="#ffffff", stroke_width=4, stroke_linejoin="round")
        for level in ("far_leg", "far_arm", "near_leg", "near_arm"):
            path_d, t = hero.silhouette(level, pose, f)
            d.path(path_d, fill="none", stroke="#ffffff", stroke_width=t - 2, stroke_linecap="round",
                   stroke_linejoin="round")
        hx, hy = hero.P(*hero.HEAD)
        d.circle(hx, hy, hero.HELMET_R + 1, "#ffffff")
    body(d, f)
    hero.jetpack_silhouette(d, "#ffffff")


register("spr_astro_body_silhoute", hero.W, hero.H, body_silhouette, frames=2, origin=hero.ORIGIN,
         module=__name__)
