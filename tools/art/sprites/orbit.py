"""The orbit view and the ship menu: the current planet seen from orbit (its cap along the bottom of
the screen, hung from its bottom centre, with the glow of its air that the game tints with the
planet's colour), the star band that scrolls behind it, the small logo, the two launch buttons
and the exit window with its own pair of buttons.

The ship itself and the capsule are drawn by story.py and capsule.py. Buttons hang from their
top-left corner and keep room under their face for the key hint the game draws there; words in
frame 0 English, frame 1 Spanish.
"""
import math
import random

from artlib import register, sprite, shapes as S, ui
from artlib.colour import mix, shade, lighten, outline_of

from sprites.campaign_screens import icon_rocket, INK
from sprites.campaign_windows import cross
import sprites.frame as frame_art

# The planet's cap: a ball of radius R whose top stands 10 px under the picture's top edge.
PW, PH = 1300, 200
R = (650 ** 2 + (PH - 10) ** 2) / (2.0 * (PH - 10))
CX, CY = PW / 2, 10 + R

CAPS = {
    1: dict(base="#e3956a", band="#b85a3c", light="#f8cfa6", deep="#8c3a2a"),
    2: dict(base="#4f7ea3", band="#22476a", light="#a9cde4", deep="#17324c"),
    3: dict(base="#a6d3f2", band="#74aedb", light="#f4fbff", deep="#4f86b8"),
}


def arc_band(d, r, width, colour, opacity, dash=None):
    """A band of the surface: a ring of the ball at radius r (only its top shows)."""
    kw = {"stroke_dasharray": dash} if dash else {}
    d.circle(CX, CY, r, "none", stroke=colour, stroke_width=width, opacity=opacity, **kw)


def bands(d, rnd, n, first, step, width, colour, opacity, dashed=False):
    """n rings of the surface from `first` px under the limb, `step` px apart."""
    for k in range(n):
        dash = "%d %d" % (rnd.randint(80, 200), rnd.randint(30, 90)) if dashed else None
        arc_band(d, R - first - k * step - rnd.uniform(0, 10), rnd.uniform(*width), colour,
                 rnd.uniform(*opacity), dash=dash)


def spots(rnd, n, depth):
    """n points of the visible cap, depth[0] to depth[1] px under the limb."""
    for _ in range(n):
        a = math.radians(rnd.uniform(-124, -56))
        rr = R - rnd.uniform(*depth)
        yield CX + rr * math.cos(a), CY + rr * math.sin(a)


def orbit_planet(d, f):
    p = f + 1
    c = CAPS[p]
    ball = S.circle(CX, CY, R)
    d.path(ball, fill=c["base"])
    cp = d.clip(ball)
    rnd = random.Random(40 + p)
    with d.group(clip_path=cp):
        if p == 1:  # warm dunes, rust bands and craters
            bands(d, rnd, 7, 18, 26, (6, 16), c["band"], (0.35, 0.7))
            for x, y in spots(rnd, 18, (30, 170)):
                cr = rnd.uniform(6, 20)
                d.ellipse(x, y, cr, cr * 0.45, shade(c["base"], 0.75), opacity=0.85)
                d.ellipse(x - cr * 0.2, y - cr * 0.12, cr * 0.6, cr * 0.25, lighten(c["base"], 0.25),
                          opacity=0.6)
        elif p == 2:  # dark seas under pale swirls of cloud
            for x, y in spots(rnd, 9, (40, 170)):
                d.ellipse(x, y, rnd.uniform(60, 140), rnd.uniform(16, 30), c["band"], opacity=0.8)
            bands(d, rnd, 6, 14, 30, (4, 9), c["light"], (0.3, 0.55), dashed=True)
        else:  # ice: frosted bands, a white glare of snowfields
            bands(d, rnd, 6, 20, 28, (8, 18), c["band"], (0.3, 0.55))
            for x, y in spots(rnd, 12, (20, 160)):
                d.ellipse(x, y, rnd.uniform(40, 110), rnd.uniform(8, 18), c["light"], opacity=0.75)
        # the light from the upper left, the night towards the lower right
        d.rect(0, 0, PW, PH, d.linear([(0, "#ffffff", 0.18), (0.45, "#ffffff", 0), (0.7, "#000000", 0),
                                       (1, "#000000", 0.45)], x1=0, y1=0, x2=1, y2=0.35))
        d.rect(0, 0, PW, PH, d.linear([(0, "#000000", 0), (1, "#000000", 0.35)], x2=0, y2=1))
    # the bright limb and the outline of its own hue
    d.circle(CX, CY, R - 3, "none", stroke=c["light"], stroke_width=3, opacity=0.7)
    d.path(ball, fill="none", stroke=outline_of(c["base"]), stroke_width=3)


register("spr_orbit_planet", PW, PH, orbit_planet, frames=3, origin=(PW / 2, PH), module=__name__)

# The air above the limb, drawn white: the game blends it with the planet's glow colour.
GW, GH = 1340, 260


def orbit_planet_glow(d, f):
    cx, cy = GW / 2, GH - PH + CY  # the ball's centre, in the glow's own pixels
    d.circle(cx, cy, R + 60, d.radial([(R / (R + 60), "#ffffff", 0.5), (1, "#ffffff", 0)], cx=0.5, cy=0.5,
                                      r=0.5))
    thin = (0.35, 0.45, 0.3)[f]  # the thickness of each planet's air
    d.circle(cx, cy, R + 6, "none", stroke="#ffffff", stroke_width=10, opacity=thin, filter=d.blur(4))


register("spr_orbit_planet_glow", GW, GH, orbit_planet_glow, frames=3, origin=(GW / 2, GH),
         module=__name__)


# The star band behind the orbit: one screen wide, tiling without a seam, with a faint nebula.
SW, SH = 960, 540


@sprite("spr_stars_orbit_1", SW, SH)
def stars_orbit(d, f):
    rnd = random.Random(11)
    for dx in (-SW, 0, SW):  # the nebula, wrapped
        d.ellipse(300 + dx, 150, 380, 90, d.radial([(0, "#7a4f9a", 0.22), (1, "#7a4f9a", 0)]),
                  transform="rotate(-12 %g 150)" % (300 + dx))
        d.ellipse(760 + dx, 330, 300, 70, d.radial([(0, "#3f6fa8", 0.18), (1, "#3f6fa8", 0)]),
                  transform="rotate(8 %g 330)" % (760 + dx))
    for _ in range(230):
        x, y = rnd.uniform(0, SW), rnd.uniform(0, SH)
        r = rnd.choice((0.7, 0.8, 1.0, 1.2, 1.5, 1.9))
        col = rnd.choice(("#ffffff", "#ffffff", "#dce8ff", "#ffe9d0"))
        op = rnd.uniform(0.45, 1.0)
        for dx in (-SW, 0, SW):
            if -4 < x + dx < SW + 4:
                d.circle(x + dx, y, r, col, opacity=op)
    for _ in range(14):  # a few bright ones with a glint
        x, y = rnd.uniform(10, SW - 10), rnd.uniform(10, SH - 10)
        d.circle(x, y, 5, d.radial([(0, "#ffffff", 0.45), (1, "#ffffff", 0)]))
        d.path(S.star(x, y, 6, 1.1, 4, -90), fill="#ffffff", opacity=0.9)


# The game's logo, small, over the ship menu (from its top centre).
@sprite("spr_logo_sml", 176, 93, origin=(88, 0))
def logo_sml(d, f):
    with d.group(transform="scale(%g)" % (176 / 360.0)):
        frame_art.game_logo(d, 0)


def launch_face(d, f, w, face_h, size):
    fx, fy, fw, fh = ui.panel(d, 0, 0, w, face_h, ui.UI_ORANGE, r=18)
    icon_rocket(d, 34, fy + fh / 2 - 5, 1.35)
    ui.label(d, 34 + (w - 34) / 2 + 8, fy + fh / 2 + 1, ("LAUNCH", "LANZAR")[f], size, max_width=w - 76)


# The ship menu's launch button (175 x 102; the key hint stands 80 px under its top).
@sprite("spr_btn_launch_big", 175, 102, frames=2)
def btn_launch_big(d, f):
    launch_face(d, f, 175, 76, 24)


# The briefing's launch button, in place of the ship menu (the key hint 80 px under its top).
@sprite("spr_btn_launch", 184, 104, frames=2)
def btn_launch(d, f):
    launch_face(d, f, 184, 76, 26)


# The exit window: a cream title banner over a dark body, the question in the middle and two
# buttons 192 px under its top (Back on the left, Exit on the right). From its top centre.
EW, EH = 540, 268


@sprite("spr_window_exit", EW, EH, origin=(EW / 2, 0))
def window_exit(d, f):
    body = "#243057"
    banner_col = "#f6dc8c"
    ui.panel(d, 0, 14, EW, EH - 14, body, r=22)
    banner = S.rrect(EW / 2 - 110, 0, 220, 44, 16)
    d.path(S.rrect(EW / 2 - 110, 2, 220, 44, 16), fill="#000000", opacity=0.3)
    d.shaded(banner, banner_col, outline=shade(banner_col, 0.45), stroke=2.5, depth=3)
    d.path("M%g 7 H%g" % (EW / 2 - 92, EW / 2 + 92), stroke="#ffffff", stroke_width=2, opacity=0.7,
           stroke_linecap="round")
    d.path(S.rrect(22, 184, EW - 44, 70, 16), fill=shade(body, 0.65))


# The exit window's pair, 88 x 55 each and face to face: the same panel, icon and lettering, blue
# to stay and red to leave. The face fills the whole button, which is its hit box (no key hint).
# Both icons 12 px across with the same stroke, so that the words keep room.
def exit_window_button(d, base, icon, word):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 88, 55, base, r=13)
    cy = fy + fh / 2
    icon(d, 16, cy)
    ui.label(d, 54, cy + 1, word, 16, max_width=54)


def small_arrow_back(d, cx, cy):
    ui.icon_stroke(d, "M%s %s H%s M%s %s L%s %s L%s %s" % (cx + 6, cy, cx - 6, cx - 0.5, cy - 6,
                                                            cx - 6.5, cy, cx - 0.5, cy + 6), 3.5)


def small_cross(d, cx, cy):
    cross(d, cx, cy, r=5.5)


@sprite("spr_exit_window_back", 88, 55, frames=2)
def exit_window_back(d, f):
    exit_window_button(d, ui.UI_BLUE, small_arrow_back, ("BACK", "VOLVER")[f])


@sprite("spr_exit_window_exit", 88, 55, frames=2)
def exit_window_exit(d, f):
    exit_window_button(d, ui.UI_RED, small_cross, ("EXIT", "SALIR")[f])
