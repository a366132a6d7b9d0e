"""The campaign's windows between runs: the landing-zone choice (lock, OK and Back), planet
selection (the system map with its three planets, the turning sun, the lock and new marks, the
artifact pictures, Travel and Exit), the artifacts window (its window, display case, the three
complete artifacts, the small part icons and the lights of the pieces found, the exit button) and
the difficulty screen (the cards and the upgrades button).

Buttons hang from their top-left corner (the hit box's corner) unless said otherwise; buttons that
carry words have frame 0 English and frame 1 Spanish, and keep room under their face where the game
draws the key hint.
"""
import math

from artlib import register, sprite, shapes as S, ui
from artlib.colour import mix, shade, lighten, outline_of

from sprites.collectibles import artifact as artifact_piece
from sprites.campaign_screens import icon_rocket, INK

GOLD = "#f2c230"
SPACE = "#1f1521"

# The planets' globes: base, band, pole or cloud colour and the thin air around them.
GLOBES = {
    1: dict(base="#e3956a", band="#b85a3c", light="#f6c9a0", air="#d8c2dc"),
    2: dict(base="#4f7ea3", band="#22476a", light="#9cc3dc", air="#7fd6d0"),
    3: dict(base="#a6d3f2", band="#74aedb", light="#f4fbff", air="#dff3ff"),
}


# ---- shared pieces ----

def globe(d, planet, cx, cy, r, air=True):
    """A planet in the house look: its thin air, a shaded ball, bands and poles or clouds clipped
    to the ball, a soft terminator on the lower right and an outline of its own hue."""
    g = GLOBES[planet]
    if air:
        d.circle(cx, cy, r * 1.16, d.radial([(0.8, g["air"], 0.45), (1, g["air"], 0)]))
    ball = S.circle(cx, cy, r)
    d.shaded(ball, g["base"], outline=False, depth=r * 0.12, hi_amount=0.25)
    cp = d.clip(ball)
    with d.group(clip_path=cp):
        if planet == 1:  # warm dunes and rust bands
            for k, (dy, t, op) in enumerate(((-0.45, 0.16, 0.7), (-0.05, 0.22, 0.55), (0.4, 0.14, 0.7))):
                d.path("M{0} {1} Q{2} {3} {4} {1}".format(cx - r * 1.1, cy + r * dy, cx, cy + r * (dy - 0.18),
                                                            cx + r * 1.1),
                       stroke=g["band"], stroke_width=r * t, opacity=op, fill="none")
            for (ox, oy, cr) in ((-0.35, 0.15, 0.13), (0.3, -0.3, 0.09), (0.15, 0.5, 0.1)):
                d.circle(cx + r * ox, cy + r * oy, r * cr, shade(g["base"], 0.78), opacity=0.8)
                d.circle(cx + r * ox - r * cr * 0.25, cy + r * oy - r * cr * 0.25, r * cr * 0.6,
                         lighten(g["base"], 0.2), opacity=0.6)
        elif planet == 2:  # dark seas under pale cloud swirls
            for (ox, oy, rx, ry) in ((-0.3, -0.2, 0.45, 0.3), (0.35, 0.35, 0.4, 0.25)):
                d.ellipse(cx + r * ox, cy + r * oy, r * rx, r * ry, g["band"], opacity=0.75)
            for (dy, t) in ((-0.55, 0.07), (-0.1, 0.09), (0.25, 0.06), (0.6, 0.08)):
                d.path("M{0} {1} C{2} {3} {4} {5} {6} {1}".format(
                    cx - r * 1.1, cy + r * dy, cx - r * 0.3, cy + r * (dy - 0.2), cx + r * 0.3,
                    cy + r * (dy + 0.2), cx + r * 1.1),
                    stroke=g["light"], stroke_width=r * t, opacity=0.55, fill="none", stroke_linecap="round")
        else:  # ice: white poles and frosted bands
            d.ellipse(cx, cy - r * 0.95, r * 0.8, r * 0.35, g["light"])
            d.ellipse(cx, cy + r * 0.98, r * 0.7, r * 0.28, g["light"], opacity=0.9)
            for (dy, t) in ((-0.3, 0.1), (0.15, 0.14), (0.5, 0.08)):
                d.path("M{0} {1} Q{2} {3} {4} {1}".format(cx - r * 1.1, cy + r * dy, cx, cy + r * (dy + 0.12),
                                                          cx + r * 1.1),
                       stroke=g["band"], stroke_width=r * t, opacity=0.5, fill="none")
        # the night side
        d.circle(cx + r * 0.45, cy + r * 0.45, r * 1.05,
                 d.radial([(0.55, "#000000", 0), (1, "#000000", 0.45)], cx=0.2, cy=0.2, r=0.8))
    d.path(ball, fill="none", stroke=outline_of(g["base"]), stroke_width=max(2.0, r * 0.04))


def padlock(d, cx, cy, s, body="#f2c230"):
    """A padlock centred on (cx, cy), s its height."""
    w, h = s * 0.8, s * 0.55
    top = cy - s * 0.5
    shackle = "M{0} {1} V{2} A{3} {3} 0 0 1 {4} {2} V{1}".format(cx - w * 0.3, cy, top + w * 0.3, w * 0.3,
                                                              cx + w * 0.3)
    d.path(shackle, stroke=INK, stroke_width=s * 0.19, fill="none", stroke_linecap="round")
    d.path(shackle, stroke="#c9d0dc", stroke_width=s * 0.1, fill="none", stroke_linecap="round")
    d.shaded(S.rrect(cx - w / 2, cy - h * 0.2, w, h, s * 0.1), body, outline=outline_of(body),
             stroke=max(1.6, s * 0.06), depth=s * 0.08)
    d.circle(cx, cy + h * 0.2, s * 0.07, INK)
    d.path("M%s %s V%s" % (cx, cy + h * 0.22, cy + h * 0.5), stroke=INK, stroke_width=s * 0.06,
           stroke_linecap="round")


def word_button(d, w, h, face_h, base, word, size, icon=None, icon_x=None):
    """A button whose face is face_h high (the rest is left for the key hint)."""
    fx, fy, fw, fh = ui.panel(d, 0, 0, w, face_h, base, r=min(16, face_h / 3))
    cy = fy + fh / 2
    if icon:
        icon(d, icon_x, cy)
        ui.label(d, icon_x + (w - icon_x) / 2 + 4, cy + 1, word, size, max_width=w - icon_x - 38)
    else:
        ui.label(d, w / 2, cy + 1, word, size, max_width=fw - 14)
    return fx, fy, fw, fh


def arrow_back(d, cx, cy):
    ui.icon_stroke(d, "M%s %s H%s M%s %s L%s %s L%s %s" % (cx + 10, cy, cx - 9, cx - 2, cy - 9, cx - 11, cy,
                                                            cx - 2, cy + 9), 4.5)


def cross(d, cx, cy, r=6):
    ui.icon_stroke(d, "M%s %s L%s %s M%s %s L%s %s" % (cx - r, cy - r, cx + r, cy + r, cx + r, cy - r,
                                                       cx - r, cy + r), 3.5)


def check(d, cx, cy):
    ui.icon_stroke(d, "M%s %s L%s %s L%s %s" % (cx - 10, cy, cx - 3, cy + 8, cx + 11, cy - 8), 5)


# ---- the complete artifacts ----

def artifact_whole(d, planet, cx, cy, s, dim=False):
    """The whole relic of a planet, s its size; dim draws its empty outline (not found yet)."""
    if dim:
        col, line = "#3a3550", "#8a83a8"
    if planet == 1:  # the red stone tablet, whole, with its carved signs
        pts = [(-0.42, -0.46), (0.36, -0.5), (0.46, -0.1), (0.4, 0.48), (-0.38, 0.5), (-0.47, 0.0)]
        path = S.rounded_polygon([(cx + x * s, cy + y * s) for x, y in pts], s * 0.05)
        if dim:
            d.path(path, fill=col, stroke=line, stroke_width=2.2, stroke_dasharray="5 4", opacity=0.9)
            return
        d.circle(cx, cy, s * 0.62, d.radial([(0, "#ffc2a8", 0.45), (1, "#ffc2a8", 0)]))
        d.shaded(path, "#c1553a", outline=outline_of("#c1553a"), stroke=3, depth=s * 0.06)
        ink = "#5a1e12"
        u = s / 44.0
        with d.group(transform="translate(%g %g) scale(%g)" % (cx - 22 * u, cy - 22 * u, u)):
            d.path("M9 10 h8 M13 10 v10 M25 9 a4 4 0 1 0 0.1 0 M9 28 l5 -5 l5 5 l5 -5 M29 22 h6 v8 "
                   "M10 36 h24", stroke=ink, stroke_width=2.2, fill="none", stroke_linecap="round")
    elif planet == 2:  # the brass cog, whole, with its teal gem
        pts = []
        for i in range(32):
            a = math.radians(i * 360 / 32)
            rr = s * (0.5 if i % 2 == 0 else 0.42)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        path = S.polygon(pts)
        if dim:
            d.path(path, fill=col, stroke=line, stroke_width=2.2, stroke_dasharray="5 4", opacity=0.9)
            return
        d.circle(cx, cy, s * 0.62, d.radial([(0, "#9ffff0", 0.4), (1, "#9ffff0", 0)]))
        d.shaded(path, "#c08a3e", outline=outline_of("#c08a3e"), stroke=3, depth=s * 0.06)
        d.circle(cx, cy, s * 0.28, "none", stroke=shade("#c08a3e", 0.65), stroke_width=2)
        d.shaded(S.circle(cx, cy, s * 0.17), "#2dd4c0", outline=outline_of("#2dd4c0"), stroke=2.2,
                 depth=s * 0.04)
        d.circle(cx - s * 0.05, cy - s * 0.05, s * 0.05, "#ffffff", opacity=0.85)
    else:  # the ice relic, whole: a tall crystal with its blue rune
        pts = [(0, -0.52), (0.3, -0.22), (0.24, 0.5), (-0.24, 0.5), (-0.3, -0.22)]
        path = S.polygon([(cx + x * s, cy + y * s) for x, y in pts])
        if dim:
            d.path(path, fill=col, stroke=line, stroke_width=2.2, stroke_dasharray="5 4", opacity=0.9)
            return
        d.circle(cx, cy, s * 0.62, d.radial([(0, "#e6f6ff", 0.5), (1, "#e6f6ff", 0)]))
        d.shaded(path, "#9fd8ff", outline=outline_of("#9fd8ff"), stroke=3, depth=s * 0.06)
        d.path("M%g %g L%g %g M%g %g L%g %g L%g %g" % (cx, cy - s * 0.52, cx, cy + s * 0.5, cx - s * 0.3,
                                                   cy - s * 0.22, cx, cy - s * 0.05, cx + s * 0.3, cy - s * 0.22),
               stroke="#ffffff", stroke_width=1.4, fill="none", opacity=0.8)
        d.path("M%g %g l%g %g l%g %g m%g %g v%g" % (cx - s * 0.11, cy + s * 0.28, s * 0.11, -s * 0.18, s * 0.11,
                                                   s * 0.18, -s * 0.11, -s * 0.18, s * 0.3),
               stroke="#1d5fa8", stroke_width=2.6, fill="none", stroke_linecap="round", stroke_linejoin="round")


# The complete artifacts of planets 1 to 3 (frames 0 to 2), from their top-left corner.
@sprite("spr_alien_artifacts", 124, 112, frames=3)
def alien_artifacts(d, f):
    artifact_whole(d, f + 1, 62, 58, 96)


# Planet selection's artifact of each planet: frame 0 complete, frame 1 its outline to be found.
def _planet_artifact(planet):
    def draw(d, f):
        artifact_whole(d, planet, 32, 32, 52, dim=(f == 1))
    return draw


for _p in (1, 2, 3):
    register("spr_planet_artifact_%d" % _p, 64, 64, _planet_artifact(_p), frames=2, origin="centre",
             module=__name__)


# The small part icon of each planet's artifact (frames 0 to 2), from its top-left corner.
def _part_sml(d, f):
    with d.group(transform="scale(%g)" % (28 / 44.0)):
        artifact_piece(f + 1)(d, 0)


register("spr_alien_artifacts_parts_sml", 28, 28, _part_sml, frames=3, module=__name__)


# One piece found: a small round light, from its top-left corner.
@sprite("spr_alien_artifacts_light", 20, 20)
def artifact_light(d, f):
    d.circle(10, 10, 9.5, d.radial([(0, "#fff3b0", 0.45), (1, "#ffd24a", 0)]))
    d.shaded(S.circle(10, 10, 6), "#ffcf3a", outline="#7a5208", stroke=1.8, depth=1.6)
    d.circle(8.3, 8.3, 1.8, "#ffffff", opacity=0.9)


# ---- the artifacts window ----

WINDOW_BODY = "#243057"
BANNER = "#f6dc8c"


# The big window of the shop windows and of the artifacts: 824 x 457, its origin 5 px under the
# middle of its top edge (the shop windows draw it at (412, 5) on an 824 x 462 picture and cut the
# hole of their scrolled list out of that picture). The body is one dark recess, so a hole cut
# anywhere in it reads as a window into the list.
WINDOW_5_W, WINDOW_5_H = 824, 457


def window_5_face(d):
    """The big window's panel, its title banner and the recess of its body."""
    w, h = WINDOW_5_W, WINDOW_5_H
    ui.panel(d, 0, 0, w, h, WINDOW_BODY, r=24, rim=3.0)
    cx = w / 2
    banner = S.rrect(cx - 158, 9, 316, 46, 18)  # clear of the wallet's coin on its left
    d.path(S.rrect(cx - 158, 11, 316, 46, 18), fill="#000000", opacity=0.3)
    d.shaded(banner, BANNER, outline=shade(BANNER, 0.45), stroke=2.5, depth=3.0)
    d.path("M%s 16 H%s" % (cx - 136, cx + 136), stroke="#ffffff", stroke_width=2, opacity=0.7,
           stroke_linecap="round")
    d.path(S.rrect(18, 69, w - 36, h - 69 - 14, 18), fill=shade(WINDOW_BODY, 0.7))
    d.path(S.rrect(19, 70.5, w - 38, h - 69 - 16, 17), fill="none", stroke="#000000", stroke_width=2,
           opacity=0.3)


@sprite("spr_window_5", WINDOW_5_W, WINDOW_5_H, origin=(WINDOW_5_W // 2, 5))
def window_5(d, f):
    window_5_face(d)


# The display case of the three artifacts: three lit niches, each over its part line and lights.
# Hung from the middle of its top edge, which stands 108 px under the window's top.
@sprite("spr_alien_artifacts_display", 640, 250, origin=(320, 0))
def artifacts_display(d, f):
    for col, cx in enumerate((109, 325, 535)):
        planet = col + 1
        air = GLOBES[planet]["air"]
        # the niche: a dark glass case with a light from above
        d.path(S.rrect(cx - 80, 8, 160, 138, 16), fill="#000000", opacity=0.3, filter=d.blur(2))
        d.path(S.rrect(cx - 80, 6, 160, 136, 16), fill="#10162c")
        d.path(S.rrect(cx - 80, 6, 160, 136, 16), fill=d.linear([(0, air, 0.35), (0.7, air, 0.05)]))
        d.path(S.rrect(cx - 80, 6, 160, 136, 16), fill="none", stroke=lighten(WINDOW_BODY, 0.35),
               stroke_width=2.5)
        d.path("M%s 12 H%s" % (cx - 62, cx + 62), stroke="#ffffff", stroke_width=1.5, opacity=0.4,
               stroke_linecap="round")
        # the outline of the relic still to be found, and the pedestal
        with d.group(opacity=0.55):
            artifact_whole(d, planet, cx, 82, 96, dim=True)
        d.shaded(S.rrect(cx - 48, 124, 96, 16, 5), "#5a6280", outline="#1a1e30", stroke=2, depth=2)
        # the strip under the part line and the tray of the lights
        d.path(S.rrect(cx - 84, 150, 168, 30, 10), fill="#0c1022", opacity=0.8)
        d.path(S.rrect(cx - 84, 186, 168, 60, 12), fill="#0c1022", opacity=0.8)
        # the empty sockets of the ten lights (the game draws a light in each piece found)
        part_x = 320 + (-276, -60, 150)[col]
        for n in range(10):
            lx = part_x + 10 + 26 * (n % 5)
            ly = 192 + 10 + 26 * (n // 5)
            d.circle(lx, ly, 6.5, "none", stroke="#3c4466", stroke_width=1.6)


# The exit button of the windows (88 x 55): its face is 44 high, the key hint goes under it.
@sprite("spr_btn_exit", 88, 55, frames=2)
def btn_exit(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 88, 44, ui.UI_RED, r=12)
    cross(d, 17, fy + fh / 2)
    ui.label(d, 54, fy + fh / 2 + 1, ("EXIT", "SALIR")[f], 15, max_width=52)


# ---- the landing-zone choice ----

@sprite("spr_lock_sml", 18, 22, origin="centre")
def lock_sml(d, f):
    padlock(d, 9, 12, 20)


@sprite("spr_btn_back_2", 142, 87, frames=2)
def btn_back_2(d, f):
    word_button(d, 142, 68, 68, ui.UI_BLUE, ("BACK", "VOLVER")[f], 20, icon=arrow_back, icon_x=26)


@sprite("spr_btn_ok_2", 142, 87)
def btn_ok_2(d, f):
    word_button(d, 142, 68, 68, ui.UI_TEAL, "OK", 24, icon=check, icon_x=28)


# ---- planet selection ----

SYSTEM_W = 620   # the system picture hangs from its top-right corner, where the sun stands
SYS_PLANETS = {1: (165, 129, 38), 2: (172, 331, 74), 3: (479, 298, 88)}  # from the right, y, radius


@sprite("spr_planet_select_system", SYSTEM_W, 540, origin=(SYSTEM_W, 0))
def planet_select_system(d, f):
    sx, sy = SYSTEM_W, 0
    # the orbits around the sun in the corner, faint, with a brighter arc near each planet
    for p, (dx, y, r) in SYS_PLANETS.items():
        x = SYSTEM_W - dx
        rad = math.hypot(sx - x, sy - y)
        d.circle(sx, sy, rad, "none", stroke="#b9a6d8", stroke_width=1.5, opacity=0.35,
                 stroke_dasharray="2 7", stroke_linecap="round")
        d.circle(sx, sy, rad, "none", stroke="#e6dcff", stroke_width=2, opacity=0.22)
    # the belt of small rocks between the second and third orbits
    rnd = __import__("random").Random(17)
    for _ in range(70):
        a = math.radians(rnd.uniform(92, 178))
        rad = rnd.uniform(430, 470)
        x, y = sx + rad * math.cos(a), sy + rad * math.sin(a)
        if 0 < x < SYSTEM_W and 0 < y < 540:
            rr = rnd.uniform(1.2, 3.2)
            d.circle(x, y, rr, "#8d7b92", opacity=0.8)
    for p, (dx, y, r) in SYS_PLANETS.items():
        globe(d, p, SYSTEM_W - dx, y, r)
    # a small moon beside the ice planet
    d.shaded(S.circle(SYSTEM_W - 479 + 112, 298 - 70, 11), "#c9c2d8", outline="#5a526e", stroke=2, depth=2)


@sprite("spr_planet_select_sun", 330, 330, origin="centre")
def planet_select_sun(d, f):
    c = 165
    d.circle(c, c, 164, d.radial([(0.35, "#ffd36a", 0.5), (1, "#ff9a3c", 0)]))
    rays = []
    for i in range(24):
        a = math.radians(i * 15)
        a2 = math.radians(i * 15 + 5)
        a3 = math.radians(i * 15 - 5)
        rr = 150 if i % 2 == 0 else 128
        rays.append("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (c + 88 * math.cos(a2), c + 88 * math.sin(a2),
                                                        c + rr * math.cos(a), c + rr * math.sin(a),
                                                        c + 88 * math.cos(a3), c + 88 * math.sin(a3)))
    d.path(" ".join(rays), fill="#ffcf4a", opacity=0.8)
    d.shaded(S.circle(c, c, 96), "#ffc93c", outline="#c2701a", stroke=3, depth=8, hi_amount=0.4)
    d.circle(c, c, 80, d.radial([(0, "#fff6cf", 0.7), (1, "#fff6cf", 0)], cx=0.35, cy=0.35))


@sprite("spr_difficulty_lock", 44, 52, origin="centre")
def difficulty_lock(d, f):
    d.circle(22, 28, 20, "#000000", opacity=0.3, filter=d.blur(2))
    padlock(d, 22, 27, 46)


# The new-planet mark, over the planet's centre: a ring of sparkles around a red burst.
@sprite("spr_planet_select_new", 60, 60, origin="centre")
def planet_select_new(d, f):
    d.circle(30, 30, 28, "none", stroke="#ffe27a", stroke_width=2.5, opacity=0.45,
             stroke_dasharray="3 6", stroke_linecap="round")
    d.shaded(S.star(30, 30, 17, 13.5, 12, -90), "#e0303a", outline="#5e0a10", stroke=2.4, depth=2.4)
    d.path("M30 21 V31", stroke="#ffffff", stroke_width=4, stroke_linecap="round")
    d.circle(30, 37.5, 2.4, "#ffffff")
    for a in (30, 150, 270):
        x, y = 30 + 25 * math.cos(math.radians(a)), 30 + 25 * math.sin(math.radians(a))
        d.path(S.star(x, y, 5, 1.5, 4, -90), fill="#fff6cf")


def travel_face(d, f, word):
    base = ui.UI_ORANGE if f == 0 else "#6f7385"
    fx, fy, fw, fh = ui.panel(d, 0, 0, 175, 71, base, r=16)
    icon_rocket(d, 30, fy + fh / 2 - 3, 1.1)
    ui.label(d, 106, fy + fh / 2 + 1, word, 22, max_width=110,
             fill="#ffffff" if f == 0 else "#c9ccd6")
    if f == 1:
        d.path(S.rrect(fx, fy, fw, fh, 13), fill="#2a2d3a", opacity=0.35)


# Travel by language: frame 0 enabled, frame 1 disabled (the current or a locked planet).
@sprite("spr_btn_travel", 175, 71, frames=2)
def btn_travel(d, f):
    travel_face(d, f, "TRAVEL")


@sprite("spr_btn_travel_es", 175, 71, frames=2)
def btn_travel_es(d, f):
    travel_face(d, f, "VIAJAR")


@sprite("spr_btn_exit_2", 175, 71, frames=2)
def btn_exit_2(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 175, 71, ui.UI_RED, r=16)
    cross(d, 32, fy + fh / 2, 8)
    ui.label(d, 106, fy + fh / 2 + 1, ("EXIT", "SALIR")[f], 22, max_width=110)


# ---- the difficulty screen ----

# The cards: frames 0 to 2 difficulties 1 to 3 (the planet and one to three marks), frames 3 to 5
# the same cards locked. The origin lies so that the card covers its click area.
@sprite("spr_difficulty", 174, 150, frames=6, origin=(87, 59))
def difficulty_card(d, f):
    n = f % 3 + 1
    locked = f >= 3
    base = "#35406a" if not locked else "#3a3d4a"
    ui.panel(d, 0, 0, 174, 150, base, r=18)
    d.path(S.rrect(10, 10, 154, 92, 12), fill="#10162c")
    globe(d, n, 87, 56, 34)
    for k in range(n):
        x = 87 + (k - (n - 1) / 2) * 26
        d.shaded(S.star(x, 118, 11, 5, 5, -90), GOLD, outline=outline_of(GOLD), stroke=2, depth=1.5)
    if locked:
        d.path(S.rrect(3, 3, 168, 141, 15), fill="#1a1c24", opacity=0.55)


@sprite("spr_btn_upgrades_2", 191, 67, frames=2, origin="centre")
def btn_upgrades_2(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 191, 67, ui.UI_TEAL, r=16)
    cx, cy = 32, fy + fh / 2
    ui.icon_stroke(d, "M%s %s V%s M%s %s L%s %s L%s %s" % (cx, cy + 11, cy - 10, cx - 9, cy - 2, cx, cy - 11,
                                                            cx + 9, cy - 2), 5)
    ui.label(d, 112, cy + 1, ("UPGRADES", "MEJORAS")[f], 20, max_width=120)
