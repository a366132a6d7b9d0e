"""The run's HUD: the bar frame, the hearts, the upgrade icons and their tooltip arrow, the hit
warning, and the pictures of the controls help (key cap, mouse, touch thumbs).

Positions come from the HUD's drawing: the bar frame is drawn at (0, 0) over the black boxes of
the air bar (x 127..197) and the boost bar (x 237..307), both y 4..32, and keeps windows open over
them; the distance is written in black at x 30 on its light face, and a gem just right of the
frame labels the gem points written from x 350. Hearts hang from their top right corner (they are
placed from the right edge). Upgrade icons are 42 x 38 from their top left and are drawn tinted,
so their tiles are near white.
"""
import math

from artlib import register, shapes as S
from artlib.colour import lighten, outline_of

RIM = "#262e44"
FACE = "#eef2f8"


# ---- the bar frame ----

def bars_frame(d, f):
    windows = [(127, 4, 70, 28), (237, 4, 70, 28)]
    frame = S.rrect(2, 1, 316, 36, 14)
    hole = "".join(S.rrect(x, y, w, h, 5) for x, y, w, h in windows)
    # the face with the windows cut out (even-odd), then its rim
    d.path(frame + hole, fill=d.linear([(0, "#ffffff"), (0.5, FACE), (1, "#cdd5e3")]), fill_rule="evenodd")
    d.path(frame, fill="none", stroke=RIM, stroke_width=3)
    for x, y, w, h in windows:
        d.path(S.rrect(x - 1.5, y - 1.5, w + 3, h + 3, 6), fill="none", stroke=RIM, stroke_width=3)
        # a glassy sheen over the top of each bar
        d.path(S.rrect(x + 3, y + 2, w - 6, 5, 2.5), fill="#ffffff", opacity=0.35)
    # icons: the distance flag, the air bottle, the boost bolt
    d.path("M10 29 V9", stroke=RIM, stroke_width=2.5, stroke_linecap="round")
    d.shaded("M11 9 H24 L20 13.5 L24 18 H11Z", "#2fbf71", outline=outline_of("#2fbf71"), stroke=2, depth=2)
    d.shaded(S.rrect(108, 10, 13, 21, 5), "#61a6f4", outline=outline_of("#61a6f4"), stroke=2.2, depth=2.5)
    d.path(S.rrect(111, 6, 7, 5, 1.5), fill="#9aa2b2", stroke=RIM, stroke_width=1.5)
    d.text(114.5, 21, "O2", 6, fill="#ffffff", family="Roboto", weight="bold")
    d.shaded(S.polygon([(225, 5), (216, 20), (222, 20), (218, 33), (231, 15), (224, 15), (229, 5)]), "#f2c230",
             outline=outline_of("#f2c230"), stroke=2.2, depth=2)
    # the gem points' icon, outside the frame just left of the number (written from x 350)
    gem_icon(d, 322, 7)


GEM = "#3fc7e8"  # the run's gems, as on the points screen


def gem_icon(d, x, y):
    """A cut gem 24 x 24 from its top-left corner (x, y)."""
    def at(pts):
        return [(x + px, y + py) for px, py in pts]
    outer = at([(6, 2), (18, 2), (23, 8), (12, 23), (1, 8)])
    d.shaded(S.polygon(outer), GEM, outline=outline_of(GEM), stroke=2.2, depth=2.5)
    d.path(S.polygon(at([(6, 2), (9, 8), (1, 8)])), fill=lighten(GEM, 0.45), opacity=0.9)
    d.path(S.polygon(at([(9, 8), (15, 8), (12, 2)])), fill=lighten(GEM, 0.65), opacity=0.9)
    d.path("M%g %g H%g M%g %g L%g %g L%g %g" % (x + 1, y + 8, x + 23, x + 9, y + 8, x + 12, y + 23, x + 15, y + 8),
           fill="none", stroke=outline_of(GEM), stroke_width=1, opacity=0.7)


# ---- hearts ----

def heart_path(cx, cy, s):
    return ("M{x} {b} C{l1} {c1} {l2} {c2} {x} {t} C{r2} {c2} {r1} {c1} {x} {b}Z").format(
        x=cx, b=cy + 15 * s, l1=cx - 20 * s, c1=cy + 2 * s, l2=cx - 12 * s, c2=cy - 16 * s,
        t=cy - 6 * s, r1=cx + 20 * s, r2=cx + 12 * s)


def heart(d, f):
    p = heart_path(22, 19, 1.05)
    if f == 0:
        d.shaded(p, "#e0164f", outline=outline_of("#e0164f"), stroke=3.0, depth=4.5)
        d.path("M11 13 q3 -5 8 -3", stroke="#ffffff", stroke_width=3, fill="none", opacity=0.85,
               stroke_linecap="round")
    else:
        d.path(p, fill="#1d2238", opacity=0.45)
        d.path(p, fill="none", stroke="#5c2233", stroke_width=3, stroke_linejoin="round")
        d.path(p, fill="none", stroke="#e0164f", stroke_width=1.2, opacity=0.6, stroke_linejoin="round")


# ---- upgrade icons (frame = upgrade id - 1; 6..11 the permanent twins) ----

INK = "#2a3146"


def tile(d):
    d.path(S.rrect(2, 2, 38, 34, 9), fill=d.linear([(0, "#ffffff"), (1, "#d9dde6")]), stroke=INK,
           stroke_width=3)


def icon_air(d):
    d.shaded(S.rrect(14, 10, 14, 22, 5), "#61a6f4", outline=INK, stroke=2.2, depth=2.5)
    d.path(S.rrect(17, 6, 8, 5, 1.5), fill="#9aa2b2", stroke=INK, stroke_width=1.5)
    d.path("M24 18 h6 m-3 -3 v6", stroke=INK, stroke_width=2.4, stroke_linecap="round")


def icon_heart(d):
    d.shaded(heart_path(19, 19, 0.62), "#e0164f", outline=INK, stroke=2.2, depth=2.5)
    d.path("M27 12 h6 m-3 -3 v6", stroke=INK, stroke_width=2.4, stroke_linecap="round")


def icon_boost(d):
    d.shaded(S.polygon([(22, 5), (12, 21), (19, 21), (15, 33), (29, 15), (22, 15), (27, 5)]), "#f2c230",
             outline=INK, stroke=2.2, depth=2)


def icon_radiation(d):
    d.shaded("M21 5 L32 10 V19 Q32 28 21 33 Q10 28 10 19 V10Z", "#8e4bd0", outline=INK, stroke=2.2, depth=2.5)
    for k in range(3):
        a = math.radians(-90 + k * 120)
        b = math.radians(-90 + k * 120 + 60)
        d.path("M%.1f %.1f L%.1f %.1f A8 8 0 0 1 %.1f %.1fZ" % (
            21 + 2.6 * math.cos(a + 0.5), 19 + 2.6 * math.sin(a + 0.5), 21 + 8 * math.cos(a), 19 + 8 * math.sin(a),
            21 + 8 * math.cos(b), 19 + 8 * math.sin(b)), fill="#ffe14d")
    d.circle(21, 19, 1.8, "#ffe14d")


def icon_shield(d):
    d.circle(21, 19, 12, d.radial([(0, "#8ff3ff", 0.2), (1, "#47c6ef", 0.9)]), stroke=INK, stroke_width=2.2)
    d.path("M13 16 a9 9 0 0 1 8 -6", stroke="#ffffff", stroke_width=2.5, fill="none", stroke_linecap="round")
    d.circle(21, 21, 3.2, INK)


def icon_storm(d):
    d.shaded("M11 22 a5 5 0 0 1 3 -9 a7 7 0 0 1 13 -1 a5 5 0 0 1 3 10Z", "#9aa6bb", outline=INK, stroke=2.2,
             depth=2)
    d.path("M13 27 q5 -3 9 0 t9 0 M16 32 q4 -2.5 8 0", stroke="#3c5a9a", stroke_width=2.4, fill="none",
           stroke_linecap="round")


ICONS = [icon_air, icon_heart, icon_boost, icon_radiation, icon_shield, icon_storm]


def upgrade_icon(d, f):
    tile(d)
    ICONS[f % 6](d)
    if f >= 6:
        # the permanent twin: a small gold star in the corner
        d.path(S.star(34, 8, 6.5, 2.8), fill="#f2c230", stroke=INK, stroke_width=1.6, stroke_linejoin="round")


def upgrade_arrow(d, f):
    """Points left at the icon; drawn tinted with the planet's title colour, so it is white."""
    d.path(S.rounded_polygon([(1, 12), (16, 2), (16, 22)], 2.5), fill="#ffffff", stroke="#9aa0ad", stroke_width=1.5)


# ---- the hit warning ----

def warning_hit(d, f):
    """A red glow along the left edge of the screen (mirrored for the right)."""
    d.rect(0, 0, 150, 540, d.linear([(0, "#ff1a3a", 0.85), (0.35, "#e0103a", 0.45), (1, "#b00020", 0)],
                                     x1=0, y1=0, x2=1, y2=0))
    d.rect(0, 0, 10, 540, "#ff5a70", opacity=0.25)


# ---- the controls help ----

def keyb_key(d, f):
    d.path(S.rrect(3, 5, 42, 41, 9), fill="#1d2238", opacity=0.5)
    d.path(S.rrect(3, 3, 42, 40, 9), fill="#b9c0cf", stroke=RIM, stroke_width=3)
    d.path(S.rrect(8, 5, 32, 30, 7), fill=d.linear([(0, "#ffffff"), (1, "#e4e8f0")]))


def mouse(d, f):
    body = S.rrect(6, 4, 32, 48, 16)
    d.path(body, fill="#ffffff", stroke=RIM, stroke_width=3)
    cp = d.clip(body)
    d.open("g", clip_path=cp)
    x = 6 if f == 0 else 22
    d.rect(x, 4, 16, 20, "#e8792b")
    d.close("g")
    d.path("M22 4 V24 M6 24 H38", stroke=RIM, stroke_width=2.2)
    d.path(body, fill="none", stroke=RIM, stroke_width=3)


def thumb_keys(d, f):
    """A touch corner: a round pad with an arrow, frame 0 pointing right, frame 1 left."""
    d.circle(50, 50, 44, "#1d2238", opacity=0.45)
    d.circle(50, 50, 44, "none", stroke="#ffffff", stroke_width=3, opacity=0.8)
    s = 1 if f == 0 else -1
    pts = [(50 - 16 * s, 40), (50 + 2 * s, 40), (50 + 2 * s, 28), (50 + 24 * s, 50), (50 + 2 * s, 72),
           (50 + 2 * s, 60), (50 - 16 * s, 60)]
    d.path(S.rounded_polygon(pts, 2.5), fill="#ffffff", stroke=RIM, stroke_width=2.5)
    # a fingertip pressing
    d.circle(50 - 22 * s, 66, 9, "#f2c6a0", stroke="#7a4a30", stroke_width=2, opacity=0.95)


def _register():
    m = __name__
    register("spr_bars_sml", 348, 40, bars_frame, frames=1, origin=(0, 0), module=m)
    register("spr_heart", 44, 40, heart, frames=2, origin=(44, 0), module=m)
    register("spr_upgrades_gui", 42, 38, upgrade_icon, frames=12, origin=(0, 0), module=m)
    register("spr_upgrade_arrow", 18, 24, upgrade_arrow, frames=1, origin=(0, 12), module=m)
    register("spr_warning_hit", 150, 540, warning_hit, frames=1, origin=(0, 0), module=m)
    register("spr_keyb_key", 48, 48, keyb_key, frames=1, origin="centre", module=m)
    register("spr_mouse_icon_white", 44, 56, mouse, frames=2, origin="centre", module=m)
    register("spr_thumb_keys", 100, 100, thumb_keys, frames=2, origin="centre", module=m)


_register()
