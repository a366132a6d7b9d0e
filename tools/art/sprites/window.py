"""The in-run pop-up window: the habitat services window and its six service buttons, the wheel of
luck (window, disc, pointer, reward chips, spin and stop buttons), the reward burst behind a chip,
the small wallet coin and the pointing glove of the gamepad focus.

Windows hang from the middle of their top edge (the code places them by their centre line).
The disc and the pointer are centred on the wheel's axis; the pointer points straight up at
rotation 0. Sector k of the disc covers the directions 45k to 45k + 45 degrees, counter-clockwise
from the right, as the code reads the pointer. Buttons with words: frame 0 English, 1 Spanish.
"""
import math

from artlib import register, sprite, shapes as S
from artlib import ui
from artlib.colour import mix, shade, lighten, outline_of

from sprites.collectibles import heart_path

WINDOW_BODY = "#243057"
BANNER = "#f6dc8c"
GOLD = "#f2b630"


def _window(d, w, h):
    """A window: the house panel, a cream title banner along the top, the body's inner recess."""
    fx, fy, fw, fh = ui.panel(d, 0, 0, w, h, WINDOW_BODY, r=22, rim=3.0)
    cx = w / 2
    banner = S.rrect(cx - 128, 2, 256, 42, 16)
    d.path(S.rrect(cx - 128, 4, 256, 42, 16), fill="#000000", opacity=0.3)
    d.shaded(banner, BANNER, outline=shade(BANNER, 0.45), stroke=2.5, depth=3.0)
    d.path("M%s 9 H%s" % (cx - 110, cx + 110), stroke="#ffffff", stroke_width=2, opacity=0.7,
           stroke_linecap="round")
    return fx, fy, fw, fh


def _recess(d, x, y, w, h, r=14):
    """A darker well in the window's body (under buttons or the disc)."""
    d.path(S.rrect(x, y, w, h, r), fill=shade(WINDOW_BODY, 0.62))
    d.path(S.rrect(x + 1, y + 1.5, w - 2, h - 2, r - 1), fill="none", stroke="#000000",
           stroke_width=2, opacity=0.3)
    d.path("M%s %s H%s" % (x + r, y + h - 0.5, x + w - r), stroke=lighten(WINDOW_BODY, 0.3),
           stroke_width=1.2, opacity=0.8)


# ---------------------------------------------------------------------------------------------
# The habitat services window: at (gui_w / 2, 50); its service grid from 214 px left of its
# centre line to 214 px right, rows 106 and 254 px below its top.
@sprite("spr_window_2", 540, 404, origin=(270, 0))
def window_services(d, f):
    _window(d, 540, 404)
    _recess(d, 270 - 226, 96, 452, 296, 16)


# The wheel window: the disc's axis 240 px below its top, the spin button 400 px below.
@sprite("spr_window_3", 480, 484, origin=(240, 0))
def window_wheel(d, f):
    _window(d, 480, 484)
    d.circle(240, 240, 126, shade(WINDOW_BODY, 0.6))
    d.circle(240, 241.5, 124, "none", stroke="#000000", stroke_width=3, opacity=0.3)
    _recess(d, 240 - 80, 372, 160, 56, 18)


# ---------------------------------------------------------------------------------------------
# The wheel's disc: eight sectors, each a reward's place, with a gold rim and studs.
SECTOR_COLOURS = ["#e8792b", "#3c7fd0", "#2f9f7a", "#c0413b", "#8a56c8", "#e0b22c", "#2c8fb0",
                  "#d45d8c"]


def _pt(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy - r * math.sin(a)


@sprite("spr_window_3_prop1", 236, 236, origin="centre")
def wheel_disc(d, f):
    c, r = 118, 112
    d.circle(c, c + 3, r + 4, "#000000", opacity=0.35)
    d.circle(c, c, r + 4, shade(GOLD, 0.5))
    for k in range(8):
        a0, a1 = 45 * k, 45 * k + 45
        x0, y0 = _pt(c, c, r - 6, a0)
        x1, y1 = _pt(c, c, r - 6, a1)
        wedge = "M%s %s L%s %s A%s %s 0 0 0 %s %s Z" % (c, c, S.f(x0), S.f(y0), r - 6, r - 6,
                                                         S.f(x1), S.f(y1))
        col = SECTOR_COLOURS[k]
        d.path(wedge, fill=col)
        # a lighter inner band, so the chips stand on a calm ground
        xi0, yi0 = _pt(c, c, 100, a0 + 2)
        xi1, yi1 = _pt(c, c, 100, a1 - 2)
        xj1, yj1 = _pt(c, c, 56, a1 - 3)
        xj0, yj0 = _pt(c, c, 56, a0 + 3)
        band = "M%s %s A100 100 0 0 0 %s %s L%s %s A56 56 0 0 1 %s %s Z" % (
            S.f(xi0), S.f(yi0), S.f(xi1), S.f(yi1), S.f(xj1), S.f(yj1), S.f(xj0), S.f(yj0))
        d.path(band, fill=lighten(col, 0.28), opacity=0.9)
    # sector borders
    for k in range(8):
        x0, y0 = _pt(c, c, r - 6, 45 * k)
        d.path("M%s %s L%s %s" % (c, c, S.f(x0), S.f(y0)), stroke="#fff3cf", stroke_width=2.5)
    # the gold rim with a stud at every border
    d.circle(c, c, r - 3, "none", stroke=GOLD, stroke_width=7)
    d.circle(c, c, r - 3, "none", stroke=lighten(GOLD, 0.45), stroke_width=1.5, opacity=0.9,
             stroke_dasharray="90 400")
    d.circle(c, c, r + 2, "none", stroke=shade(GOLD, 0.45), stroke_width=2)
    for k in range(8):
        x, y = _pt(c, c, r - 3, 45 * k)
        d.circle(x, y, 4.2, "#fff3cf", stroke=shade(GOLD, 0.5), stroke_width=1.2)
    # the hub under the pointer
    d.circle(c, c, 24, shade(GOLD, 0.55))
    d.shaded(S.circle(c, c, 20), GOLD, stroke=2.5, depth=3.0)


# The pointer: a red needle from the axis straight up to the rim.
@sprite("spr_window_3_prop2", 40, 140, origin=(20, 112))
def wheel_pointer(d, f):
    cx, cy = 20, 112
    needle = S.polygon([(cx, 4), (cx + 8, 30), (cx + 5, cy), (cx - 5, cy), (cx - 8, 30)])
    d.path(needle, fill="#000000", opacity=0.3, transform="translate(2 3)")
    d.shaded(needle, "#d8383a", outline="#5a1116", stroke=2.5, depth=2.5)
    d.path("M%s 12 L%s 60" % (cx - 2, cx - 2), stroke="#ffffff", stroke_width=2, opacity=0.7,
           stroke_linecap="round")
    tail = S.rrect(cx - 6, cy, 12, 24, 6)
    d.shaded(tail, "#d8383a", outline="#5a1116", stroke=2.5, depth=2.0)
    d.shaded(S.circle(cx, cy, 13), "#3b3f52", outline="#14161f", stroke=2.5, depth=3.0)
    d.circle(cx, cy, 5, GOLD, stroke=shade(GOLD, 0.5), stroke_width=1.5)


# ---------------------------------------------------------------------------------------------
# Reward chips, by reward_number - 1: air x2, air x4, a heart, three hearts, gems x2, gems x4,
# the skull, the jackpot.
def _canister(d, cx, cy, s):
    base = "#5aa6f0"
    d.shaded(S.rrect(cx - 6 * s, cy - 8 * s, 12 * s, 19 * s, 5 * s), base, outline=outline_of(base),
             stroke=1.8, depth=2.0)
    d.shaded(S.rrect(cx - 3.2 * s, cy - 12 * s, 6.4 * s, 5 * s, 1.5 * s), "#c9ced8", outline="#3b404c",
             stroke=1.4, depth=1.0)
    d.path(S.rrect(cx - 6 * s, cy - 2 * s, 12 * s, 5 * s, 0), fill="#ffffff", opacity=0.85)


def _heart(d, cx, cy, s):
    d.shaded(heart_path(cx, cy, s), "#d5104a", outline="#5e0620", stroke=1.8, depth=2.0)


def _gem(d, cx, cy, s):
    base = "#35c2a0"
    pts = [(cx, cy - 10 * s), (cx + 9 * s, cy - 3 * s), (cx, cy + 11 * s), (cx - 9 * s, cy - 3 * s)]
    d.shaded(S.polygon(pts), base, outline=outline_of(base), stroke=1.8, depth=2.0)
    d.path("M%s %s L%s %s L%s %s" % (S.f(cx - 9 * s), S.f(cy - 3 * s), S.f(cx), S.f(cy + 1 * s),
                                      S.f(cx + 9 * s), S.f(cy - 3 * s)),
           stroke="#ffffff", stroke_width=1.1, opacity=0.7)


def _badge_count(d, text):
    d.circle(33, 33, 9, "#1d2238", stroke="#ffffff", stroke_width=1.6)
    d.text(33, 33, text, 10, fill="#ffffff", family="Roboto", weight="bold")


def _chip_ground(d, colour):
    d.circle(22, 23.5, 19.5, "#000000", opacity=0.3)
    d.shaded(S.circle(22, 22, 19), colour, stroke=2.5, depth=3.0)
    d.circle(22, 22, 15, "none", stroke="#ffffff", stroke_width=1.2, opacity=0.55)


def _skull(d, cx, cy):
    bone = "#f1ecdf"
    head = ("M{a} {b} C{a} {c}, {d} {c}, {d} {b} C{d} {e}, {f} {g}, {f} {h} H{i} C{i} {g}, {a} {e}, {a} {b}Z"
            ).format(a=S.f(cx - 11), b=S.f(cy - 2), c=S.f(cy - 17), d=S.f(cx + 11), e=S.f(cy + 5),
                     f=S.f(cx + 6), g=S.f(cy + 7), h=S.f(cy + 12), i=S.f(cx - 6))
    d.shaded(head, bone, outline="#2a2433", stroke=2.0, depth=2.0)
    for ex in (cx - 5, cx + 5):
        d.ellipse(ex, cy - 1, 3.6, 4.2, "#2a2433")
    d.path(S.polygon([(cx, cy + 3), (cx + 2, cy + 6.5), (cx - 2, cy + 6.5)]), fill="#2a2433")
    for tx in (cx - 3, cx, cx + 3):
        d.path("M%s %s V%s" % (S.f(tx), S.f(cy + 8.5), S.f(cy + 12)), stroke="#2a2433", stroke_width=1.2)


def chip(d, f):
    if f in (0, 1):
        _chip_ground(d, "#bfe2ff")
        _canister(d, 20, 23, 1.15)
        _badge_count(d, "x2" if f == 0 else "x4")
    elif f in (2, 3):
        _chip_ground(d, "#ffd0dc")
        if f == 2:
            _heart(d, 22, 21, 0.78)
        else:
            _heart(d, 15, 18, 0.5)
            _heart(d, 29, 18, 0.5)
            _heart(d, 22, 28, 0.5)
    elif f in (4, 5):
        _chip_ground(d, "#c8f2e4")
        _gem(d, 20, 22, 1.1)
        _badge_count(d, "x2" if f == 4 else "x4")
    elif f == 6:
        _chip_ground(d, "#6c4c8e")
        _skull(d, 22, 23)
    else:
        _chip_ground(d, "#ffcc3a")
        d.path(S.star(22, 22, 14, 6, 5, -90), fill="#ffffff", stroke="#b8661a", stroke_width=2,
               stroke_linejoin="round")
        d.path(S.star(22, 22, 8, 3.5, 5, -90), fill="#ffe27a")
        for (sx, sy) in ((9, 10), (35, 12), (34, 34)):
            d.path(S.star(sx, sy, 4, 1.2, 4, -90), fill="#ffffff")


register("spr_wheel_chip_icons", 44, 44, chip, frames=8, origin="centre", module=__name__)


# The burst behind a chip while its prize is paid: soft golden rays.
@sprite("spr_reward_burst", 110, 110, origin="centre")
def reward_burst(d, f):
    c = 55
    d.circle(c, c, 52, d.radial([(0, "#fff3c0", 0.7), (0.5, "#ffd35a", 0.35), (1, "#ffb020", 0)]))
    for k in range(12):
        a = math.radians(k * 30)
        b = math.radians(k * 30 + 7)
        p = [(c, c), (c + 52 * math.cos(a), c + 52 * math.sin(a)), (c + 52 * math.cos(b), c + 52 * math.sin(b))]
        d.path(S.polygon(p), fill="#fff2b0", opacity=0.35)
    d.circle(c, c, 26, "#fff7d8", opacity=0.45)


# ---------------------------------------------------------------------------------------------
# The spin and stop buttons of the wheel, centred on their point; the key hint stands right
# below (21 px under the centre).
@sprite("spr_btn_spin", 130, 40, frames=2, origin="centre")
def btn_spin(d, f):
    ui.text_button(d, 130, 40, ui.UI_ORANGE, ("SPIN", "GIRAR")[f], 20, r=14)


@sprite("spr_btn_stop", 130, 40, frames=2, origin="centre")
def btn_stop(d, f):
    ui.text_button(d, 130, 40, ui.UI_RED, ("STOP", "PARAR")[f], 20, r=14)


# ---------------------------------------------------------------------------------------------
# A habitat service button, 132 x 114 from its top-left corner. Frame 0 is its ground, drawn in
# light greys for the service's tint: the tinted frame around a dark well that carries the
# texts. Frames 1 and 2 are its content, drawn untinted on top: an air bottle, or hearts.
def service_button(d, f):
    if f == 0:
        fx, fy, fw, fh = ui.panel(d, 0, 0, 132, 114, "#e6e6e6", r=14, rim=2.5)
        d.path(S.rrect(7, 8, 118, 96, 10), fill="#1a1e2e", opacity=0.92)
        d.path(S.rrect(7, 8, 118, 96, 10), fill="none", stroke="#000000", stroke_width=1.5,
               opacity=0.4)
        d.path("M16 103.5 H116", stroke="#ffffff", stroke_width=1.2, opacity=0.35)
        return
    if f == 1:
        d.circle(36, 70, 26, d.radial([(0, "#bfe2ff", 0.35), (1, "#bfe2ff", 0)]))
        base = "#5aa6f0"
        d.shaded(S.rrect(22, 52, 28, 42, 11), base, outline=outline_of(base), stroke=2.5, depth=3.5)
        d.shaded(S.rrect(29, 43, 14, 11, 3), "#c9ced8", outline="#3b404c", stroke=2.2, depth=2.0)
        d.path(S.rrect(22, 66, 28, 12, 0), fill="#ffffff", opacity=0.9)
        d.text(36, 72, "O2", 10, fill="#1f4f86", family="Roboto", weight="bold")
        d.path("M27 58 V88", stroke="#ffffff", stroke_width=2.6, opacity=0.55, stroke_linecap="round")
    else:
        d.circle(36, 70, 26, d.radial([(0, "#ff9ab8", 0.35), (1, "#ff9ab8", 0)]))
        d.shaded(heart_path(28, 58, 0.62), "#d5104a", outline="#5e0620", stroke=2.2, depth=2.5)
        d.shaded(heart_path(38, 74, 0.95), "#e02456", outline="#5e0620", stroke=2.6, depth=3.0)
        d.path("M27 67 q3 -5 8 -3", stroke="#ffffff", stroke_width=2.4, fill="none", opacity=0.85,
               stroke_linecap="round")


register("spr_button_6", 132, 114, service_button, frames=3, module=__name__)


# The small coin beside prices and the services window's wallet.
@sprite("spr_coin_sml_2", 20, 20)
def coin_small(d, f):
    d.shaded(S.circle(10, 10, 8.2), GOLD, stroke=2.2, depth=2.0)
    d.circle(10, 10, 4.8, "none", stroke=shade(GOLD, 0.62), stroke_width=1.4)
    d.path(S.star(10, 10, 3.6, 1.5, 4, -90), fill="#fff6cf")


# The pointing glove of the gamepad focus: its fingertip at the top-left corner, pointing up-left.
@sprite("spr_pointer_glove", 48, 48)
def pointer_glove(d, f):
    white = "#f7f7fb"
    ink = "#3a3f55"
    with d.group(transform="translate(3 3) rotate(-45 0 0) translate(-7 0)"):
        finger = S.rrect(0, 0, 13, 26, 6.5)
        palm = S.rrect(-4, 18, 24, 22, 9)
        cuff = S.rrect(-3, 38, 22, 9, 3)
        d.shaded(palm, white, outline=ink, stroke=2.4, depth=2.5)
        d.shaded(finger, white, outline=ink, stroke=2.4, depth=2.0)
        d.shaded(cuff, "#c9d3f0", outline=ink, stroke=2.4, depth=2.0)
        d.path("M4 26 H9", stroke=ink, stroke_width=1.4, stroke_linecap="round")
