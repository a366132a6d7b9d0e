"""The satellite `spr_satellite`: a small supply probe with two solar wings, a dish and a beacon,
centred on its origin. It animates at half the frame rate through 8 frames: the beacon blinks and
a glint runs along the solar cells, and the wings tilt a little, as if it turned slowly in the
light. The collision mask is the probe itself; the beacon's glow stays under half opacity.
"""
import math

from artlib import register, shapes as S
from artlib.colour import mix, shade, lighten, outline_of

W, H = 112, 72
CX, CY = W / 2, H / 2
FRAMES = 8
HULL = "#e9ecf2"
FOIL = "#e7b54a"
CELL = "#3d57b8"
FRAME_COL = "#9aa3b5"
LINE = outline_of("#5a6275")


def wing(d, side, f):
    """A solar wing on one side (-1 left, 1 right); its height breathes with the slow turn."""
    t = math.sin(2 * math.pi * f / FRAMES)
    hh = 22 + 2.5 * t * side
    x0 = CX + side * 22
    x1 = CX + side * 54
    left, right = min(x0, x1), max(x0, x1)
    # the strut
    d.path("M%.1f %.1f H%.1f" % (CX + side * 14, CY, x0), stroke=LINE, stroke_width=5, stroke_linecap="round")
    d.path("M%.1f %.1f H%.1f" % (CX + side * 14, CY, x0), stroke=FRAME_COL, stroke_width=2.2)
    panel = S.rrect(left, CY - hh / 2, right - left, hh, 3)
    d.shaded(panel, CELL, outline=outline_of(CELL), stroke=2.6, depth=3, hi_amount=0.25)
    cp = d.clip(panel)
    d.open("g", clip_path=cp)
    # the cell grid
    for k in range(1, 4):
        x = left + (right - left) * k / 4
        d.path("M%.1f %.1f V%.1f" % (x, CY - hh / 2, CY + hh / 2), stroke=lighten(CELL, 0.3), stroke_width=1.2,
               opacity=0.8)
    d.path("M%.1f %.1f H%.1f" % (left, CY, right), stroke=lighten(CELL, 0.3), stroke_width=1.2, opacity=0.8)
    # the glint: a bright diagonal band that crosses the wings in turn
    g = (f / FRAMES) * 2 - (0 if side < 0 else 1)   # left wing in the first half, right in the second
    if 0 <= g <= 1:
        gx = left - 12 + (right - left + 24) * g
        d.path(S.polygon([(gx - 4, CY + hh), (gx + 4, CY + hh), (gx + 14, CY - hh), (gx + 6, CY - hh)]),
               fill="#ffffff", opacity=0.55)
    d.close("g")


def body(d, f):
    # the bus: a rounded box wrapped in gold foil with a white top plate
    box = S.rrect(CX - 15, CY - 17, 30, 34, 7)
    d.shaded(box, FOIL, outline=outline_of(FOIL), stroke=3, depth=4)
    cp = d.clip(box)
    d.open("g", clip_path=cp)
    d.path(S.rrect(CX - 15, CY - 17, 30, 12, 0), fill=HULL)
    d.path(S.rrect(CX - 15, CY - 6, 30, 2.5, 0), fill=shade(FOIL, 0.75))
    for k in range(3):  # foil creases
        d.path("M%.1f %.1f l6 10" % (CX - 10 + k * 8, CY), stroke=lighten(FOIL, 0.45), stroke_width=1.2,
               opacity=0.7)
    d.close("g")
    d.path(box, fill="none", stroke=outline_of(FOIL), stroke_width=3, stroke_linejoin="round")
    # the supply mark: a small cross in a ring on the foil
    d.circle(CX, CY + 7, 5.2, "#ffffff", stroke=shade(FOIL, 0.6), stroke_width=1.4)
    d.path("M%.1f %.1f h6 M%.1f %.1f v6" % (CX - 3, CY + 7, CX, CY + 4), stroke="#d5453a", stroke_width=2,
           stroke_linecap="round")


def dish(d, f):
    # the antenna on top, tilted towards the upper left, and its feed
    d.path("M%.1f %.1f L%.1f %.1f" % (CX + 4, CY - 17, CX + 9, CY - 26), stroke=LINE, stroke_width=4,
           stroke_linecap="round")
    d.path("M%.1f %.1f L%.1f %.1f" % (CX + 4, CY - 17, CX + 9, CY - 26), stroke=FRAME_COL, stroke_width=1.8)
    cup = "M%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (CX - 3, CY - 26, CX + 9, CY - 18, CX + 21, CY - 30)
    d.shaded(cup, HULL, outline=LINE, stroke=2.4, depth=2)
    d.path("M%.1f %.1f L%.1f %.1f" % (CX + 9, CY - 26, CX + 6, CY - 34), stroke=LINE, stroke_width=1.6)
    d.circle(CX + 6, CY - 34, 1.8, "#f4f6fa", stroke=LINE, stroke_width=1.2)


def beacon(d, f):
    on = f % 4 < 2
    x, y = CX - 9, CY - 20
    d.path("M%.1f %.1f V%.1f" % (x, CY - 17, y + 2), stroke=LINE, stroke_width=3)
    if on:
        d.circle(x, y, 9, d.radial([(0, "#ff6b5e", 0.45), (1, "#ff6b5e", 0)]))
    d.circle(x, y, 3.4, "#ff5a4a" if on else shade("#c0413a", 0.7), stroke=outline_of("#c0413a"), stroke_width=1.6)
    if on:
        d.circle(x - 1, y - 1, 1.2, "#ffffff")


def satellite(d, f):
    wing(d, -1, f)
    wing(d, 1, f)
    dish(d, f)
    beacon(d, f)
    body(d, f)


register("spr_satellite", W, H, satellite, FRAMES, "centre", __name__)
