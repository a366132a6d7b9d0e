"""Game frame: the studio logo, the game logo, the wallet coin, the pad glyphs and the buttons of
the pause menu and the pop-up windows. Buttons with words: frame 0 English, frame 1 Spanish."""
import math

from artlib import sprite, register, shapes, shade
from artlib import ui

S = shapes


# ---------------------------------------------------------------------------------------------
# The studio logo, shown centred on black for four seconds at start-up.
@sprite("spr_ombrix_intro", 440, 200, origin="centre")
def ombrix_intro(d, f):
    cx, cy, r = 78, 100, 56
    # a soft halo: the light behind the eclipse (alpha well under the mask threshold)
    d.circle(cx, cy, r + 26, d.radial([(0.55, "#7fd6ff", 0.35), (1, "#7fd6ff", 0)]))
    # the lit disc and the shadow that eclipses it (the studio is named after that shadow)
    d.circle(cx, cy, r, d.linear([(0, "#d8f4ff"), (0.6, "#7ec8f0"), (1, "#4a7fd0")], 0, 0, 1, 1))
    disc = d.clip(S.circle(cx, cy, r - 1))
    d.circle(cx + 17, cy - 11, r - 4, d.linear([(0, "#2a1d4a"), (1, "#120c24")], 0, 0, 1, 1),
             clip_path=disc)
    d.circle(cx, cy, r, "none", stroke="#a9e3ff", stroke_width=2.5, opacity=0.9)
    # a small star in the shadow
    d.path(S.star(cx + 22, cy - 14, 9, 3.2, 4, -90), fill="#ffffff", opacity=0.9)
    # the word mark
    d.text(152, 96, "OMBRIX", 66, fill=d.linear([(0, "#ffffff"), (1, "#a9c8f5")]), anchor="start",
           max_width=270)
    d.text(156, 148, "G A M E S", 18, fill="#7ec8f0", anchor="start", family="Roboto", weight="bold",
           letter_spacing=6)
    d.rect(152, 128, 270, 3, "#7ec8f0", rx=1.5, opacity=0.85)


# The game's own logo: the title screen draws it centred, the pause menu near the lower right.
@sprite("spr_logo", 360, 190, origin="centre")
def game_logo(d, f):
    # a planet arc and its ring behind the words
    d.circle(180, 212, 150, d.linear([(0, "#f3b37a"), (0.5, "#d36b4a"), (1, "#7a2f3f")]), opacity=1)
    d.ellipse(180, 150, 172, 26, "none", stroke="#ffd37a", stroke_width=5, opacity=0.9)
    d.ellipse(180, 150, 172, 26, "none", stroke="#7a2f3f", stroke_width=1.5, opacity=0.6)
    # a jetpack trail arching over the title
    trail = "M36 64 C 90 8, 250 -6, 318 40"
    d.path(trail, stroke="#ffffff", stroke_width=6, stroke_linecap="round", opacity=0.35)
    d.path(trail, stroke="#ffe2a0", stroke_width=2.5, stroke_linecap="round")
    d.path(S.star(318, 40, 11, 4, 4, -90), fill="#ffffff")
    gold = d.linear([(0, "#fff3b0"), (0.5, "#ffc640"), (1, "#e07a18")])
    d.text(180, 86, "KELMAR'S", 50, fill=gold, stroke="#3a1626", stroke_width=8, letter_spacing=1)
    d.text(180, 142, "CONTRACT", 44, fill="#ffffff", stroke="#3a1626", stroke_width=8, letter_spacing=3)


# The wallet's coin, to the right of the wallet's 12 px figures (the wallet block leaves 38 px).
@sprite("spr_upgrades_coin_2", 30, 30, origin=(0, 9))
def upgrades_coin(d, f):
    gold = "#f2b630"
    d.shaded(S.circle(15, 15, 12.5), gold, stroke=3, depth=3)
    d.circle(15, 15, 7.5, "none", stroke=shade(gold, 0.62), stroke_width=2)
    d.path(S.star(15, 15, 5.5, 2.3, 4, -90), fill="#fff6cf")


# ---------------------------------------------------------------------------------------------
# Gamepad glyphs, one per gamepad button number (1 to 14), drawn centred on the hint's point.
GLYPH = 32
ACCENT = "#ffc640"
KEY_DARK = "#23283a"
LINE = "#eef2ff"


def _badge(d):
    d.circle(16, 17, 14.5, "#000000", opacity=0.3)
    d.circle(16, 16, 14.5, KEY_DARK)
    d.circle(16, 16, 13, "none", stroke="#6b7391", stroke_width=1.6)


def _glyph_select(d):
    _badge(d)
    d.rect(8.5, 9.5, 10, 8, "none", rx=1.5, stroke=LINE, stroke_width=2)
    d.rect(13.5, 14.5, 10, 8, KEY_DARK, rx=1.5, stroke=ACCENT, stroke_width=2)


def _glyph_start(d):
    _badge(d)
    for y in (10.5, 16, 21.5):
        d.path("M9 %s H23" % y, stroke=ACCENT, stroke_width=2.6, stroke_linecap="round")


def _glyph_tab(label, outline, text_y):
    """Shoulder buttons and triggers: a tab of the pad's top edge with its short name."""
    def draw(d):
        d.path(outline, fill="#000000", opacity=0.3, transform="translate(0 2)")
        d.path(outline, fill=KEY_DARK, stroke="#6b7391", stroke_width=1.6)
        d.text(16, text_y, label, 11, fill=ACCENT, family="Roboto")
    return draw


SHOULDER = "M3 24 C3 12, 9 7, 16 7 C23 7, 29 12, 29 24 Z"
TRIGGER = "M7 29 V12 C7 5, 11 2, 16 2 C21 2, 25 5, 25 12 V29 Z"


def _glyph_dpad(direction):
    arms = {"up": (16, 8.5), "down": (16, 23.5), "left": (8.5, 16), "right": (23.5, 16)}

    def draw(d):
        cross = S.polygon([(12, 3), (20, 3), (20, 12), (29, 12), (29, 20), (20, 20), (20, 29),
                           (12, 29), (12, 20), (3, 20), (3, 12), (12, 12)])
        d.path(cross, fill="#000000", opacity=0.3, transform="translate(0 1.5)")
        d.path(cross, fill=KEY_DARK, stroke="#6b7391", stroke_width=1.6, stroke_linejoin="round")
        ax, ay = arms[direction]
        # the arm that is meant, lit, with an arrow head pointing outward
        if direction in ("up", "down"):
            d.rect(13, ay - 5, 6, 10, ACCENT, rx=1.5)
            s = -1 if direction == "up" else 1
            d.path(S.polygon([(16, ay + s * 6.5), (12.5, ay + s * 2), (19.5, ay + s * 2)]), fill="#ffffff")
        else:
            d.rect(ax - 5, 13, 10, 6, ACCENT, rx=1.5)
            s = -1 if direction == "left" else 1
            d.path(S.polygon([(ax + s * 6.5, 16), (ax + s * 2, 12.5), (ax + s * 2, 19.5)]), fill="#ffffff")
    return draw


def _glyph_face(which):
    spots = {"bottom": (16, 23.5), "right": (23.5, 16), "left": (8.5, 16), "top": (16, 8.5)}

    def draw(d):
        _badge(d)
        for k, (x, y) in spots.items():
            if k == which:
                d.circle(x, y, 5.2, ACCENT, stroke="#ffffff", stroke_width=1.4)
            else:
                d.circle(x, y, 3.6, "none", stroke="#9aa3c0", stroke_width=1.5)
    return draw


GAMEPAD = {
    1: _glyph_select, 2: _glyph_start,
    3: _glyph_tab("LB", SHOULDER, 17.5), 4: _glyph_tab("RB", SHOULDER, 17.5),
    5: _glyph_tab("RT", TRIGGER, 18), 6: _glyph_tab("LT", TRIGGER, 18),
    7: _glyph_dpad("down"), 8: _glyph_dpad("left"), 9: _glyph_dpad("right"), 10: _glyph_dpad("up"),
    11: _glyph_face("bottom"), 12: _glyph_face("right"), 13: _glyph_face("left"), 14: _glyph_face("top"),
}

for _n, _fn in GAMEPAD.items():
    register("spr_gamepad_%d" % _n, GLYPH, GLYPH, (lambda fn: lambda d, f: fn(d))(_fn), 1, "centre",
             __name__)


# ---------------------------------------------------------------------------------------------
# Buttons. Each word pair is (English, Spanish).
def _icon_button(name, w, h, base, words, icon, size=14, r=14):
    def draw(d, f):
        fx, fy, fw, fh = ui.panel(d, 0, 0, w, h, base, r=r)
        icon(d, w / 2, fy + fh * 0.42)
        ui.label(d, w / 2, fy + fh - 12, words[f], size, max_width=fw - 10)
    register(name, w, h, draw, 2, (0, 0), __name__)


def _home(d, cx, cy):
    ui.icon_fill(d, S.rounded_polygon([(cx - 15, cy - 1), (cx, cy - 15), (cx + 15, cy - 1), (cx + 11, cy - 1),
                                       (cx + 11, cy + 14), (cx + 4, cy + 14), (cx + 4, cy + 5),
                                       (cx - 4, cy + 5), (cx - 4, cy + 14), (cx - 11, cy + 14),
                                       (cx - 11, cy - 1)], 1.5))


def _arc_points(cx, cy, r, a_from, a_to):
    p0 = (cx + r * math.cos(math.radians(a_from)), cy + r * math.sin(math.radians(a_from)))
    p1 = (cx + r * math.cos(math.radians(a_to)), cy + r * math.sin(math.radians(a_to)))
    large = 1 if (a_to - a_from) % 360 > 180 else 0
    return p0, p1, "M%.1f %.1f A%d %d 0 %d 1 %.1f %.1f" % (p0[0], p0[1], r, r, large, p1[0], p1[1])


def _restart(d, cx, cy):
    r = 11
    p0, p1, arc = _arc_points(cx, cy, r, -40, 230)
    ui.icon_stroke(d, arc, 4.5)
    a = math.radians(230)
    t = (-math.sin(a), math.cos(a))   # direction of travel at the arrow's end (clockwise)
    n = (math.cos(a), math.sin(a))
    tip = (p1[0] + 8 * t[0], p1[1] + 8 * t[1])
    ui.icon_fill(d, S.polygon([tip, (p1[0] + 7 * n[0] - 1 * t[0], p1[1] + 7 * n[1] - 1 * t[1]),
                               (p1[0] - 7 * n[0] - 1 * t[0], p1[1] - 7 * n[1] - 1 * t[1])]))


def _play(d, cx, cy):
    ui.icon_fill(d, S.rounded_polygon([(cx - 9, cy - 13), (cx + 13, cy), (cx - 9, cy + 13)], 3))


def _power(d, cx, cy):
    p0, p1, arc = _arc_points(cx, cy + 1, 11, -50, 230)
    ui.icon_stroke(d, arc, 4)
    ui.icon_stroke(d, "M%s %s V%s" % (cx, cy - 12, cy - 1), 4)


# The pause menu: home (35, 110), restart (221, 143) with the pad hint at its top right, resume
# (35, 195) with the Start hint at its lower right.
_icon_button("btn_home", 96, 80, ui.UI_BLUE, ("HOME", "INICIO"), _home)
_icon_button("spr_btn_restart", 96, 80, ui.UI_BLUE, ("RESTART", "REINICIAR"), _restart)
_icon_button("spr_btn_resume", 96, 80, ui.UI_ORANGE, ("RESUME", "SEGUIR"), _play)


# The pause menu's quit button (at GUI width - 200, 25).
@sprite("spr_button_quit", 176, 56, 2)
def button_quit(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 176, 56, ui.UI_RED, r=14)
    _power(d, 34, fy + fh / 2)
    ui.label(d, 104, fy + fh / 2 + 1, ("QUIT", "SALIR")[f], 22, max_width=110)


# The close button of the pop-up windows: 88 px wide; its key hint stands 45 px below its top.
@sprite("spr_button_11", 88, 42, 2)
def button_close(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 88, 42, ui.UI_RED, r=11)
    cx, cy = 17, fy + fh / 2
    ui.icon_stroke(d, "M%s %s L%s %s M%s %s L%s %s" % (cx - 6, cy - 6, cx + 6, cy + 6, cx + 6, cy - 6,
                                                       cx - 6, cy + 6), 3.5)
    ui.label(d, 55, cy + 1, ("CLOSE", "CERRAR")[f], 14, max_width=54)


# The OK button of the player-name window, placed by the middle of its top edge.
@sprite("spr_button_16", 120, 50, 2, origin=(60, 0))
def button_ok(d, f):
    ui.text_button(d, 120, 50, ui.UI_TEAL, ("OK", "ACEPTAR")[f], 22)


# The touch pause button (20, 55), on touch builds only.
@sprite("spr_button_pause", 64, 64, 2)
def button_pause(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 64, 64, ui.UI_BLUE, r=16)
    for x in (24, 40):
        ui.icon_fill(d, S.rrect(x - 4.5, fy + 9, 9, 24, 3))
    ui.label(d, 32, fy + fh - 10, ("PAUSE", "PAUSA")[f], 11, max_width=fw - 6)
