"""The online windows: the leaderboards window (its window with the two columns of the board,
the row marker, the loading spinner and the submit button) and the rate-us window (its window
and the picture of its three answers).

The windows hang from the middle of their top edge, in the family of the shop's windows: a dark
blue body with a 3 px rim and a pale banner under the black title. Buttons that carry words have
frame 0 English and frame 1 Spanish and hang from their top-left corner.
"""
import math

from artlib import sprite, shapes as S, ui
from artlib.colour import shade, lighten, outline_of

from sprites.campaign_windows import WINDOW_BODY, BANNER, GOLD
from sprites.campaign_screens import icon_trophy

BOARD_GREY = "#515151"   # the board's panel: the game fills its right half in this grey


def banner(d, cx, w, h=46, top=4):
    """The pale title banner at the top of a window, centred on cx."""
    d.path(S.rrect(cx - w / 2, top + 2, w, h, 18), fill="#000000", opacity=0.3)
    d.shaded(S.rrect(cx - w / 2, top, w, h, 18), BANNER, outline=shade(BANNER, 0.45), stroke=2.5, depth=3.0)
    d.path("M%s %s H%s" % (cx - w / 2 + 25, top + 7, cx + w / 2 - 25), stroke="#ffffff", stroke_width=2,
           opacity=0.7, stroke_linecap="round")


# ---- the leaderboards window ----

LB_W, LB_H = 840, 470
LB_CX = LB_W / 2


@sprite("spr_window_leaderboards", LB_W, LB_H, origin=(LB_CX, 0))
def window_leaderboards(d, f):
    ui.panel(d, 0, 0, LB_W, LB_H, WINDOW_BODY, r=24, rim=3.0)
    banner(d, LB_CX, 380)
    # two trophies either side of the title
    for cx in (LB_CX - 230, LB_CX + 230):
        icon_trophy(d, cx, 28)
    # the board: one grey panel under both columns of five rows and the footer, set in a dark rim
    # (the game paints the right half again in the same grey)
    x0, x1, y0, y1 = LB_CX - 393, LB_CX + 393, 110, 430
    d.path(S.rrect(x0 - 7, y0 - 7, x1 - x0 + 14, y1 - y0 + 14, 12), fill=shade(WINDOW_BODY, 0.55))
    d.path(S.rrect(x0 - 4, y0 - 4, x1 - x0 + 8, y1 - y0 + 8, 9), fill="none", stroke=lighten(WINDOW_BODY, 0.3),
           stroke_width=2)
    # (the game's filled rectangle takes its last row and column too, so the grey does)
    d.rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, BOARD_GREY)
    # the line between the two columns
    d.path("M%s %s V%s" % (LB_CX, y0 + 16, y0 + 236), stroke="#3b3b3b", stroke_width=3, stroke_linecap="round")
    # a band of faint stars over the board
    rnd = __import__("random").Random(12)
    for _ in range(46):
        sx, sy = rnd.uniform(30, LB_W - 30), rnd.uniform(58, 96)
        if abs(sx - LB_CX) < 200 and sy < 60:
            continue
        r = rnd.uniform(1.0, 2.6)
        d.path(S.star(sx, sy, r * 2, r * 0.6, 4, -90), fill="#fff6cf", opacity=rnd.uniform(0.25, 0.7))


# The row marker, centred on the row's start: a rounded badge the row number is written on.
@sprite("spr_leader_square", 36, 36, origin="centre")
def leader_square(d, f):
    d.shaded(S.rrect(3, 3, 30, 30, 8), ui.UI_TEAL, outline=outline_of(ui.UI_TEAL), stroke=2.6, depth=3)
    d.path("M10 7.5 H26", stroke="#ffffff", stroke_width=1.6, opacity=0.5, stroke_linecap="round")


# The loading spinner, turned about its centre: a ring of two arrows chasing each other.
@sprite("spr_refresh", 76, 76, origin="centre")
def refresh(d, f):
    c, r = 38, 25
    d.circle(c, c, 35, d.radial([(0.55, "#7fd6d0", 0.35), (1, "#7fd6d0", 0)]))
    for start in (20, 200):
        a0, a1 = math.radians(start), math.radians(start + 130)
        p0 = (c + r * math.cos(a0), c + r * math.sin(a0))
        p1 = (c + r * math.cos(a1), c + r * math.sin(a1))
        arc = "M%.1f %.1f A%s %s 0 0 1 %.1f %.1f" % (p0[0], p0[1], r, r, p1[0], p1[1])
        ui.icon_stroke(d, arc, 7)
        # the head points along the travel (clockwise on the screen)
        t = (-math.sin(a1), math.cos(a1))
        n = (math.cos(a1), math.sin(a1))
        tip = (p1[0] + 12 * t[0], p1[1] + 12 * t[1])
        ui.icon_fill(d, S.polygon([tip, (p1[0] + 10 * n[0], p1[1] + 10 * n[1]),
                                   (p1[0] - 10 * n[0], p1[1] - 10 * n[1])]))


def icon_upload(d, cx, cy):
    ui.icon_stroke(d, "M%s %s V%s M%s %s L%s %s L%s %s" % (cx, cy + 10, cx - 6, cx - 9, cy - 3, cx, cy - 12,
                                                            cx + 9, cy - 3), 4.5)
    ui.icon_stroke(d, "M%s %s H%s" % (cx - 11, cy + 14, cx + 11), 3.5)


# Submit: a face 52 high on a button 180 x 55.
@sprite("spr_button_subscore", 180, 55, frames=2)
def button_subscore(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 180, 55, ui.UI_ORANGE, r=14)
    icon_upload(d, 32, fy + fh / 2)
    ui.label(d, 108, fy + fh / 2 + 1, ("SUBMIT", "ENVIAR")[f], 21, max_width=112)


# ---- the rate-us window ----

RU_W, RU_H = 560, 300
RU_CX = RU_W / 2


@sprite("spr_window_rateus", RU_W, RU_H, origin=(RU_CX, 0))
def window_rateus(d, f):
    ui.panel(d, 0, 0, RU_W, RU_H, WINDOW_BODY, r=24, rim=3.0)
    banner(d, RU_CX, 300, h=40, top=0)
    # five stars along the banner's ends, and a soft recess under the two lines
    for k, cx in enumerate((RU_CX - 200, RU_CX - 168, RU_CX + 168, RU_CX + 200)):
        d.shaded(S.star(cx, 22, 11, 5, 5, -90), GOLD, outline=outline_of(GOLD), stroke=1.8, depth=1.5)
    d.path(S.rrect(18, 54, RU_W - 36, 94, 16), fill=shade(WINDOW_BODY, 0.7))


# The three answers in one picture, drawn at the remind-me-later button's top-left corner with
# its own top-left 1 px lower (rate now stands 1 px higher). Each face fills its hit box.
ANSWERS = {  # name: (left, top, width, height) in the picture, colour, (English, Spanish)
    "later": ((0, 1, 215, 55), ui.UI_BLUE, ("REMIND ME LATER", "RECORDAR LUEGO")),
    "rate": ((224, 0, 118, 55), ui.UI_ORANGE, ("RATE NOW", "CALIFICAR")),
    "never": ((97, 66, 146, 55), ui.UI_RED, ("NO THANKS", "NO, GRACIAS")),
}


def icon_star(d, cx, cy, r):
    d.shaded(S.star(cx, cy, r, r * 0.45, 5, -90), GOLD, outline=outline_of(GOLD), stroke=2, depth=1.5)


def icon_clock(d, cx, cy):
    d.circle(cx, cy, 10, "none", stroke="#141826", stroke_width=7)
    d.circle(cx, cy, 10, "none", stroke="#ffffff", stroke_width=3.5)
    ui.icon_stroke(d, "M%s %s V%s H%s" % (cx, cy - 5, cy, cx + 5), 2.5)


def icon_cross(d, cx, cy):
    ui.icon_stroke(d, "M%s %s L%s %s M%s %s L%s %s" % (cx - 6, cy - 6, cx + 6, cy + 6, cx + 6, cy - 6,
                                                       cx - 6, cy + 6), 3.5)


@sprite("spr_btn_rateus", 342, 122, frames=2, origin=(0, 1))
def btn_rateus(d, f):
    icons = {"later": icon_clock, "rate": lambda d, x, y: icon_star(d, x, y, 12), "never": icon_cross}
    for key, ((x, y, w, h), base, words) in ANSWERS.items():
        fx, fy, fw, fh = ui.panel(d, x, y, w, h, base, r=14)
        cy = fy + fh / 2
        ix = x + 22
        icons[key](d, ix, cy)
        ui.label(d, (ix + 14 + x + w - 6) / 2, cy + 1, words[f], 15, max_width=x + w - ix - 26)
