"""Options and text entry: the player-name window with its figure brackets, the options window
with its tabs, panels, sliders and buttons, the reset confirmation, and the carousel keyboard's
action keys. Windows hang from the middle of their top edge, as the code places them; buttons
with words have frame 0 English, frame 1 Spanish."""
from artlib import sprite, shapes as S
from artlib import ui
from artlib.colour import shade, lighten, mix

from sprites.window import _window, _recess, WINDOW_BODY

GOLD = "#f2c230"


# ---------------------------------------------------------------------------------------------
# The player-name window at (gui_w / 2, 30): the name box 100 to 150 px below its top, the two
# bodies standing 282 px down at 66 px either side, OK 364 px down.
@sprite("spr_window_name", 440, 440, origin=(220, 0))
def window_name(d, f):
    _window(d, 440, 440)
    _recess(d, 220 - 190, 88, 380, 74, 14)     # under the name box
    # the two bodies' stage: a lit well, so the dark suits stand out
    stage = S.rrect(220 - 150, 166, 300, 156, 18)
    d.path(stage, fill=d.radial([(0, "#7d8fb8"), (0.7, "#4a5a86"), (1, shade(WINDOW_BODY, 0.8))]))
    d.path(S.rrect(220 - 149, 167.5, 298, 154, 17), fill="none", stroke="#000000", stroke_width=2,
           opacity=0.3)
    for cx in (220 - 66, 220 + 66):   # a soft shadow under each body's soles, on its point
        d.ellipse(cx, 283, 28, 5, "#000000", opacity=0.3)


# The brackets round the chosen body, drawn at the corner of its 62 x 108 hit box (from 32 px
# left of the body's point and 95 px above it): four gold corners that frame the whole body
# (its soles on its point, its head some 100 px above).
@sprite("spr_brackets", 80, 122, origin=(8, 17))
def brackets(d, f):
    w, h, a = 80, 122, 18
    corners = ["M3 %s V3 H%s" % (a, a), "M%s 3 H%s V%s" % (w - a, w - 3, a),
               "M3 %s V%s H%s" % (h - a, h - 3, a), "M%s %s H%s V%s" % (w - a, h - 3, w - 3, h - a)]
    for c in corners:
        d.path(c, stroke=shade(GOLD, 0.4), stroke_width=6, stroke_linecap="round",
               stroke_linejoin="round")
        d.path(c, stroke=GOLD, stroke_width=3, stroke_linecap="round", stroke_linejoin="round")


# ---------------------------------------------------------------------------------------------
# The options window at (gui_w / 2, gui_h / 2 - 241): the tab column from 373 px left of its
# centre line, the panel from 188 px left of it and 84 px below its top (546 x 335), the close
# button at 326 px right of the centre line.
OPT_W, OPT_H, OPT_X = 820, 440, 395    # OPT_X: the centre line from the picture's left edge
PANEL_X, PANEL_Y, PANEL_W, PANEL_H = OPT_X - 188, 84, 546, 335
TAB_BLUE = "#33508f"
TAB_ON = "#e8792b"
PANEL_FACE = shade(WINDOW_BODY, 0.62)
LINE = lighten(WINDOW_BODY, 0.45)


@sprite("spr_window_options", OPT_W, OPT_H, origin=(OPT_X, 0))
def window_options(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, OPT_W, OPT_H, WINDOW_BODY, r=24, rim=3.0)
    cx = OPT_X
    banner = S.rrect(cx - 140, 6, 280, 44, 16)
    d.path(S.rrect(cx - 140, 8, 280, 44, 16), fill="#000000", opacity=0.3)
    d.shaded(banner, "#f6dc8c", outline=shade("#f6dc8c", 0.45), stroke=2.5, depth=3.0)
    d.path("M%s 13 H%s" % (cx - 120, cx + 120), stroke="#ffffff", stroke_width=2, opacity=0.7,
           stroke_linecap="round")
    # the tabs' rail and the panel's well
    _recess(d, OPT_X - 381, PANEL_Y - 8, 197, 4 * 67 + 6, 16)
    _recess(d, PANEL_X - 6, PANEL_Y - 6, PANEL_W + 12, PANEL_H + 12, 18)


def _tab(d, w, h, base, selected):
    fx, fy, fw, fh = ui.panel(d, 0, 0, w, h, base, r=14)
    if selected:
        # a bright underline and a light on the panel's side
        d.rect(fx + 6, fy + fh - 6, fw - 12, 2.5, "#ffffff", rx=1.2, opacity=0.45)
        d.circle(fx + 9, fy + fh / 2, 3.5, "#ffffff", opacity=0.8)


# A tab of the column (and the Reverse buttons): frame 0 plain, frame 1 the tab shown.
@sprite("spr_btn_options", 181, 57, 2)
def btn_options(d, f):
    _tab(d, 181, 57, TAB_ON if f else TAB_BLUE, f == 1)


# The CONTROLS tab's view buttons: frame 0 plain, frame 1 the view shown.
@sprite("spr_btn_controls", 152, 57, 2)
def btn_controls(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 152, 57, "#2f8f8a" if f else TAB_BLUE, r=14)
    if f:
        d.rect(fx + 8, fy + fh - 6, fw - 16, 2.5, "#ffffff", rx=1.2, opacity=0.5)


# The PROFILE tab's Reset (130 x 56; the reset confirmation draws it 88 x 55).
@sprite("spr_btn_reset", 130, 56, 2)
def btn_reset(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 130, 56, ui.UI_RED, r=14)
    cx, cy = 25, fy + fh / 2   # the arrow, clear of the longer Spanish word
    ui.icon_stroke(d, "M%s %s A10 10 0 1 1 %s %s" % (cx - 9, cy - 3, cx - 6, cy + 7), 3.5)
    ui.icon_fill(d, S.polygon([(cx - 14, cy - 9), (cx - 3, cy - 7), (cx - 11, cy + 1)]), rim=2)
    ui.label(d, 83, cy + 1, ("RESET", "REINICIAR")[f], 17, max_width=72)


# The reset confirmation's Back.
@sprite("spr_btn_back", 88, 55, 2)
def btn_back(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 88, 55, ui.UI_BLUE, r=13)
    ui.label(d, 44, fy + fh / 2 + 1, ("BACK", "VOLVER")[f], 17, max_width=72)


# The tutorial's tick inside its 44 px check box.
@sprite("spr_tutorial_check", 42, 42)
def tutorial_check(d, f):
    tick = "M7 22 L17 32 L35 9"
    d.path(tick, stroke="#0d3b1e", stroke_width=10, stroke_linecap="round", stroke_linejoin="round")
    d.path(tick, stroke="#5fe08a", stroke_width=6, stroke_linecap="round", stroke_linejoin="round")


# The sliders' knob, centred on its value along the track.
@sprite("spr_volume_button", 34, 44, origin="centre")
def volume_button(d, f):
    d.shaded(S.rrect(4, 3, 26, 38, 10), GOLD, stroke=3, depth=4)
    for y in (16, 22, 28):
        d.path("M12 %s H22" % y, stroke=shade(GOLD, 0.55), stroke_width=2, stroke_linecap="round")


def _panel_face(d):
    d.path(S.rrect(0, 0, PANEL_W, PANEL_H, 14), fill=PANEL_FACE)


def _track(d, y):
    d.path(S.rrect(153 - 8, y - 7, 298 + 16, 14, 7), fill="#0d1226")
    d.path(S.rrect(153 - 6, y - 5, 298 + 12, 10, 5), fill="none", stroke=LINE, stroke_width=1.5,
           opacity=0.7)
    for k in range(11):
        x = 153 + 29.8 * k
        d.path("M%.1f %s V%s" % (x, y + 11, y + (17 if k % 5 == 0 else 14)), stroke=LINE, stroke_width=2)


def _note(d, x, y):
    ui.icon_fill(d, S.ellipse(x - 6, y + 8, 6, 4.5), rim=2)
    ui.icon_stroke(d, "M%s %s V%s L%s %s" % (x - 0.5, y + 8, y - 9, x + 9, y - 6), 3)


def _speaker(d, x, y):
    ui.icon_fill(d, S.polygon([(x - 10, y - 4), (x - 4, y - 4), (x + 3, y - 10), (x + 3, y + 10),
                               (x - 4, y + 4), (x - 10, y + 4)]), rim=2)
    ui.icon_stroke(d, "M%s %s Q%s %s %s %s" % (x + 8, y - 6, x + 13, y, x + 8, y + 6), 2.5)


# The SETTINGS panel: the music track 61 px down and the effects track 155 px down, both from
# 153 to 451 px; a line under the language row and the fullscreen hint.
@sprite("spr_options_settings", PANEL_W, PANEL_H)
def options_settings(d, f):
    _panel_face(d)
    for y, icon in ((61, _note), (155, _speaker)):
        _track(d, y)
        icon(d, 495, y)
    d.path("M40 212 H506", stroke=LINE, stroke_width=1.5, opacity=0.5)
    d.path("M40 280 H506", stroke=LINE, stroke_width=1.5, opacity=0.5)


def _keycap(d, x, y, w, h):
    d.path(S.rrect(x, y + 4, w, h, 10), fill="#05070f", opacity=0.6)
    d.path(S.rrect(x, y, w, h, 10), fill="#3b4363")
    d.path(S.rrect(x + 5, y + 4, w - 10, h - 12, 7), fill="#151a2e")
    d.path(S.rrect(x + 5, y + 4, w - 10, h - 12, 7), fill="none", stroke="#59628a", stroke_width=1.5)


def _mouse(d, cx, cy):
    body = S.rrect(cx - 52, cy - 78, 104, 156, 50)
    d.path(S.rrect(cx - 52, cy - 74, 104, 156, 50), fill="#000000", opacity=0.35)
    d.shaded(body, "#d9dde8", outline="#4a5068", stroke=3, depth=5)
    d.path("M%s %s V%s" % (cx, cy - 76, cy - 12), stroke="#4a5068", stroke_width=3)
    d.path("M%s %s H%s" % (cx - 50, cy - 12, cx + 50), stroke="#4a5068", stroke_width=3)
    d.path(S.rrect(cx - 6, cy - 60, 12, 26, 6), fill="#4a5068")
    # the two buttons lit in the steering colours
    d.path("M%s %s V%s Q%s %s %s %s Z" % (cx - 3, cy - 73, cy - 15, cx - 48, cy - 15, cx - 40, cy - 60),
           fill="#6cc3ff", opacity=0.55)
    d.path("M%s %s V%s Q%s %s %s %s Z" % (cx + 3, cy - 73, cy - 15, cx + 48, cy - 15, cx + 40, cy - 60),
           fill="#ffb35c", opacity=0.55)


def _pad_glyph(d, x, y, kind):
    d.circle(x, y + 1.5, 15, "#000000", opacity=0.3)
    d.circle(x, y, 15, "#23283a", stroke="#6b7391", stroke_width=1.6)
    if kind in ("A", "B", "S"):
        col = {"A": "#5fe08a", "B": "#ff6b5e", "S": GOLD}[kind]
        if kind == "S":
            for dy in (-5, 0, 5):
                d.path("M%s %s H%s" % (x - 7, y + dy, x + 7), stroke=col, stroke_width=2.4,
                       stroke_linecap="round")
        else:
            d.text(x, y + 1, kind, 15, fill=col, family="Roboto")
    elif kind in ("L", "R"):
        s = -1 if kind == "L" else 1
        d.path(S.polygon([(x + s * 8, y), (x - s * 3, y - 7), (x - s * 3, y + 7)]), fill=GOLD)
    else:  # shoulders and triggers
        d.text(x, y + 1, kind, 12, fill=GOLD, family="Roboto")


def _gamepad(d, cx, cy, k=1.0):
    shape = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z"
             % (cx - 60 * k, cy - 22 * k, cx - 30 * k, cy - 34 * k, cx + 30 * k, cy - 34 * k, cx + 60 * k,
                cy - 22 * k, cx + 84 * k, cy + 20 * k, cx + 74 * k, cy + 46 * k, cx + 46 * k, cy + 30 * k,
                cx + 20 * k, cy + 16 * k, cx - 20 * k, cy + 16 * k, cx - 46 * k, cy + 30 * k,
                cx - 74 * k, cy + 46 * k, cx - 84 * k, cy + 20 * k, cx - 60 * k, cy - 22 * k))
    d.shaded(shape, "#3b4363", outline="#12162a", stroke=3, depth=5)
    d.path(S.polygon([(cx - 52 * k, cy - 10 * k), (cx - 44 * k, cy - 10 * k), (cx - 44 * k, cy - 2 * k),
                      (cx - 36 * k, cy - 2 * k), (cx - 36 * k, cy + 6 * k), (cx - 44 * k, cy + 6 * k),
                      (cx - 44 * k, cy + 14 * k), (cx - 52 * k, cy + 14 * k), (cx - 52 * k, cy + 6 * k),
                      (cx - 60 * k, cy + 6 * k), (cx - 60 * k, cy - 2 * k), (cx - 52 * k, cy - 2 * k)]),
           fill="#151a2e")
    for (dx, dy, col) in ((48, -8, "#ffd35c"), (60, 4, "#ff6b5e"), (36, 4, "#6cc3ff"), (48, 16, "#5fe08a")):
        d.circle(cx + dx * k, cy + dy * k, 5.5 * k, col)


# The phone's screen holds both halves' labels (centred 65 and 484 px in, as wide as "Derecha").
def _phone(d):
    d.path(S.rrect(4, 78, 538, 246, 26), fill="#000000", opacity=0.35)
    d.shaded(S.rrect(4, 74, 538, 246, 26), "#3b4363", outline="#12162a", stroke=3, depth=5)
    d.path(S.rrect(16, 90, 514, 214, 14), fill="#0d1226")
    d.path(S.rrect(16, 90, 257, 214, 14), fill="#6cc3ff", opacity=0.14)
    d.path(S.rrect(273, 90, 257, 214, 14), fill="#ffb35c", opacity=0.14)
    d.path("M273 96 V298", stroke=LINE, stroke_width=2, stroke_dasharray="8 6")
    for x in (65, 484):  # a fingertip over each half
        d.circle(x, 186, 15, "#ffffff", opacity=0.2)
        d.circle(x, 186, 8, "#ffffff", opacity=0.35)


# The CONTROLS panel, by view: 0 the keyboard's three key boxes (94 x 53 at x 281, y 93, 164 and
# 235), 1 the mouse between its two side labels, 2 the gamepad's buttons beside their labels,
# 3 a touch screen in two halves.
@sprite("spr_options_controls", PANEL_W, PANEL_H, 4)
def options_controls(d, f):
    _panel_face(d)
    if f == 0:
        for y in (93, 164, 235):
            _keycap(d, 281, y, 94, 53)
    elif f == 1:
        _mouse(d, 279, 170)
        # a lead from each side's label (132 px in, right-aligned; 426 px in) to its button
        for x0, x1, col in ((140, 252, "#6cc3ff"), (418, 306, "#ffb35c")):
            d.path("M%s 129 H%s" % (x0, x1), stroke=LINE, stroke_width=2, opacity=0.6,
                   stroke_dasharray="4 4")
            d.circle(x1, 129, 4, col, stroke="#4a5068", stroke_width=1.5)
    elif f == 2:
        for y, kind in ((132, "A"), (180, "B"), (232, "L"), (287, "R")):
            _pad_glyph(d, 95, y, kind)
        for y, kind in ((132, "LB"), (180, "LT"), (232, "S")):
            _pad_glyph(d, 343, y, kind)
        _gamepad(d, 448, 290, 0.55)
    else:
        _phone(d)


# The CREDITS panel.
@sprite("spr_options_credits", PANEL_W, PANEL_H)
def options_credits(d, f):
    _panel_face(d)
    d.path("M30 236 H516", stroke=LINE, stroke_width=1.5, opacity=0.5)


# The credits at P + (30, 18): the lead's portrait (a link, 54 x 46), the credit lines and a
# "more" tag (a link, 268 to 314 px right and 195 to 215 px down).
@sprite("spr_credits", 486, 216)
def credits(d, f):
    d.path(S.rrect(0, 0, 54, 46, 10), fill="#3b4363")
    d.circle(27, 18, 9, "#d9a27a")
    d.path("M11 44 C13 30, 41 30, 43 44 Z", fill="#e8792b")
    d.path(S.rrect(0, 0, 54, 46, 10), fill="none", stroke=GOLD, stroke_width=2)
    d.text(70, 14, "KELMAR'S CONTRACT", 20, fill=GOLD, anchor="start")
    d.text(70, 36, "a game by Ombrix Games", 14, fill="#ffffff", anchor="start", family="Roboto",
           weight="normal")
    lines = [("Design and code", "the Ombrix team"),
             ("Art, sound and music", "made in-house, by code"),
             ("Fonts", "Comfortaa, Liberation Sans, Roboto"),
             ("Thanks", "to every player")]
    for k, (role, who) in enumerate(lines):
        y = 76 + 30 * k
        d.text(0, y, role, 14, fill="#9fb3e8", anchor="start", family="Roboto")
        d.text(170, y, who, 14, fill="#ffffff", anchor="start", family="Roboto", weight="normal")
    d.path(S.rrect(268, 195, 46, 20, 10), fill=TAB_ON)
    d.text(291, 205.5, "+", 16, fill="#ffffff")


def _social(d, x, y, kind):
    d.path(S.rrect(x, y, 54, 46, 12), fill="#000000", opacity=0.3, transform="translate(0 2)")
    d.shaded(S.rrect(x, y, 54, 46, 12), "#3c5a9a" if kind == 1 else "#c0413b", stroke=2.5, depth=3)
    cx, cy = x + 27, y + 23
    if kind == 1:   # a speech bubble
        ui.icon_fill(d, "M%s %s h20 a6 6 0 0 1 6 6 v8 a6 6 0 0 1 -6 6 h-10 l-7 6 v-6 h-3 "
                        "a6 6 0 0 1 -6 -6 v-8 a6 6 0 0 1 6 -6 Z" % (cx - 13, cy - 12), rim=2)
    else:           # a play sign
        ui.icon_fill(d, S.polygon([(cx - 7, cy - 10), (cx + 11, cy), (cx - 7, cy + 10)]), rim=2)


# The studio's logo at P + (98, 248): its word mark, then two social links (54 x 46, 33 px down)
# and the web site bar (from 143 px to the right end).
@sprite("spr_ombrix", 450, 80)
def ombrix(d, f):
    d.circle(12, 14, 10, "#7ec8f0")
    d.circle(17, 11, 9, "#1a1430")
    d.text(30, 15, "OMBRIX GAMES", 18, fill="#ffffff", anchor="start", letter_spacing=2)
    _social(d, 0, 33, 1)
    _social(d, 65, 33, 2)
    d.path(S.rrect(143, 33, 305, 46, 12), fill="#0d1226")
    d.path(S.rrect(143, 33, 305, 46, 12), fill="none", stroke=LINE, stroke_width=2)
    d.text(295, 56.5, "ombrix.example", 18, fill="#9fb3e8", family="Roboto")


# ---------------------------------------------------------------------------------------------
# The reset confirmation at (gui_w / 2, 80): its title 3 px down, the question 100 px down and
# the two buttons 192 px down (Back from 148 px left of the centre line, Reset from 60 px right).
@sprite("spr_window_reset", 540, 280, origin=(270, 0))
def window_reset(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 540, 280, WINDOW_BODY, r=22, rim=3.0)
    banner = S.rrect(270 - 100, 0, 200, 42, 16)
    d.shaded(banner, "#f6a08c", outline=shade("#f6a08c", 0.45), stroke=2.5, depth=3.0)
    _recess(d, 270 - 250, 64, 500, 72, 14)
    # a warning sign between the two buttons
    d.path(S.rounded_polygon([(270, 150), (290, 186), (250, 186)], 3), fill=GOLD,
           stroke=shade(GOLD, 0.4), stroke_width=2)
    d.rect(268.5, 160, 3, 14, "#1d2238", rx=1.5)
    d.circle(270, 180, 2.2, "#1d2238")


# ---------------------------------------------------------------------------------------------
# The carousel keyboard's action keys: white pictures (the board tints them) centred in their
# square keys. The set toggle shows "123" while letters show and "abc" while signs show.
KEY_ICON = 64


def _white_stroke(d, path_d, w=5):
    d.path(path_d, stroke="#ffffff", stroke_width=w, stroke_linecap="round", stroke_linejoin="round")


@sprite("spr_btn_space", KEY_ICON, KEY_ICON, origin="centre")
def btn_space(d, f):
    _white_stroke(d, "M12 30 V40 H52 V30")


@sprite("spr_btn_delete", KEY_ICON, KEY_ICON, origin="centre")
def btn_delete(d, f):
    d.path("M22 18 H52 V46 H22 L8 32 Z", fill="none", stroke="#ffffff", stroke_width=4.5,
           stroke_linejoin="round")
    _white_stroke(d, "M30 25 L44 39 M44 25 L30 39", 4.5)


@sprite("spr_btn_enter", KEY_ICON, KEY_ICON, origin="centre")
def btn_enter(d, f):
    _white_stroke(d, "M50 14 V36 H16")
    d.path(S.polygon([(8, 36), (20, 26), (20, 46)]), fill="#ffffff")


@sprite("spr_btn_shift", KEY_ICON, KEY_ICON, origin="centre")
def btn_shift(d, f):
    d.path(S.polygon([(32, 8), (56, 32), (43, 32), (43, 54), (21, 54), (21, 32), (8, 32)]),
           fill="none", stroke="#ffffff", stroke_width=4.5, stroke_linejoin="round")


@sprite("spr_btn_keyset", KEY_ICON, KEY_ICON, 2, origin="centre")
def btn_keyset(d, f):
    d.text(32, 33, ("123", "abc")[f], 22, fill="#ffffff")
