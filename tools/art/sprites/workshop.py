"""The workshop: the hub's window and its three tiles, the upgrades window's bars, icons, level
steps, buy button, check mark and scroll handle, the gear window's tabs, bracket and colour picker
with its marker, the avatar window with its brackets, and the gear-unlock splash's shade and words
(the small coin and the OK button the windows use are the story's, story.py).

Every workshop window stands at one origin, 5 px under the middle of the top edge of its 824 x 457
picture (the big window spr_window_5, campaign_windows.py): the hub and the avatar window have
pictures of their own of that size and origin. Things placed by their top-left corner hang from
it; the bracket, the handle and the splash's pieces hang from their centre.
Tinted pieces (the tiles' squares) are light grey so the tint gives their colour.
"""
import math

from artlib import register, sprite, shapes as S, ui
from artlib.colour import mix, shade, lighten, outline_of, rgb

import sprites.hud as hud
from sprites.buildings import words
from sprites.campaign_windows import (BANNER, WINDOW_BODY, WINDOW_5_H, WINDOW_5_W, check, padlock,
                                      window_5_face)
from sprites.collectibles import artifact as artifact_piece

INK = "#141826"
GOLD = "#f2c230"
SLATE = "#2e3a5e"      # the bars
BUY = "#2f9f5a"        # the buy button

# The picker's colour table (rows 1..7, columns 1..11), as the game holds it.
COLOR_TABLE = [
    [(112, 128, 144), (135, 205, 250), (0, 139, 139), (25, 25, 112), (217, 111, 214), (205, 92, 92),
     (255, 127, 80), (255, 140, 0), (60, 179, 113), (173, 254, 47), (255, 255, 0)],
    [(69, 130, 179), (176, 196, 222), (72, 61, 139), (0, 0, 254), (218, 112, 147), (240, 128, 128),
     (220, 20, 60), (255, 165, 0), (0, 250, 154), (0, 255, 0), (255, 224, 53)],
    [(0, 128, 128), (118, 95, 138), (0, 191, 254), (128, 0, 128), (250, 128, 114), (255, 182, 193),
     (233, 149, 121), (236, 41, 57), (128, 128, 0), (127, 255, 0), (255, 255, 102)],
    [(64, 224, 208), (122, 104, 237), (29, 143, 255), (138, 43, 226), (244, 164, 96), (255, 159, 122),
     (255, 20, 147), (128, 0, 0), (46, 139, 87), (50, 205, 50), (247, 222, 126)],
    [(169, 169, 169), (65, 105, 225), (173, 215, 230), (100, 149, 237), (0, 0, 128), (255, 0, 255),
     (178, 34, 34), (165, 41, 41), (255, 0, 0), (0, 254, 126), (0, 128, 0)],
    [(211, 211, 211), (106, 90, 204), (32, 178, 170), (0, 254, 254), (75, 0, 130), (199, 21, 133),
     (255, 105, 180), (210, 105, 30), (254, 68, 0), (144, 238, 144), (0, 138, 0)],
    [(255, 255, 255), (232, 232, 232), (211, 210, 210), (185, 185, 185), (157, 157, 157), (127, 127, 127),
     (99, 99, 99), (70, 70, 70), (44, 45, 45), (23, 23, 23), (0, 0, 0)],
]

# Window coordinates (from the window's origin) to picture pixels.
OX, OY = WINDOW_5_W // 2, 5


def wx(dx):
    return OX + dx


def wy(dy):
    return OY + dy


# ---- the windows ----

@sprite("spr_workshop_window", WINDOW_5_W, WINDOW_5_H, origin=(OX, OY))
def workshop_window(d, f):
    """The hub: the big window with a pegboard behind the three tiles."""
    window_5_face(d)
    board = S.rrect(wx(-296), wy(150), 592, 222, 20)
    d.path(board, fill=shade(WINDOW_BODY, 0.55))
    d.path(board, fill="none", stroke=lighten(WINDOW_BODY, 0.25), stroke_width=2, opacity=0.6)
    for row in range(6):
        for col in range(17):
            d.circle(wx(-272 + 34 * col), wy(166 + 38 * row), 2.6, "#0d1226", opacity=0.8)


@sprite("spr_avatar_window", WINDOW_5_W, WINDOW_5_H, origin=(OX, OY))
def avatar_window(d, f):
    """The avatar window: the big window with a lit stage under each of the two bodies."""
    window_5_face(d)
    for gx in (-100, 100):
        cx = wx(gx)
        d.path("M%s %s L%s %s L%s %s L%s %s Z" % (cx - 30, wy(170), cx + 30, wy(170), cx + 80, wy(392),
                                                  cx - 80, wy(392)),
               fill=d.linear([(0, "#fff6dc", 0.0), (1, "#fff6dc", 0.16)]))
        d.ellipse(cx, wy(386), 78, 16, "#0c1022", opacity=0.85)
        d.ellipse(cx, wy(383), 70, 12, d.radial([(0, "#fff6dc", 0.45), (1, "#fff6dc", 0)]))


# ---- the hub's tiles ----

TILE = 123
SQUARE = 115


@sprite("spr_btn_habitat_serv", TILE, TILE)
def tile_frame(d, f):
    """The tile under the tinted square: a dark rounded well with a rim."""
    d.path(S.rrect(1, 3, TILE - 2, TILE - 3, 18), fill="#000000", opacity=0.35, filter=d.blur(1.6))
    d.path(S.rrect(0, 0, TILE, TILE - 2, 18), fill="#0d1226")
    d.path(S.rrect(1.5, 1.5, TILE - 3, TILE - 5, 17), fill="none", stroke=lighten(WINDOW_BODY, 0.35),
           stroke_width=2)


@sprite("spr_btn_square", SQUARE, SQUARE, frames=2)
def tile_square(d, f):
    """The tile's face in light grey (the game tints it); frame 1 carries diagonal stripes."""
    face = S.rrect(0, 0, SQUARE, SQUARE - 2, 15)
    d.path(face, fill=d.linear([(0, "#ffffff"), (0.55, "#e6e6e6"), (1, "#b9b9b9")]))
    if f == 1:
        cp = d.clip(face)
        with d.group(clip_path=cp, opacity=0.16):
            for k in range(-6, 8):
                d.path("M%s 0 l-60 120" % (k * 20), stroke="#ffffff", stroke_width=7)
    d.path(S.rrect(3, 3, SQUARE - 6, 40, 12), fill="#ffffff", opacity=0.25)
    d.path(face, fill="none", stroke="#5a5a5a", stroke_width=3)


def icon_helmet_suit(d, cx, cy):
    """APPEARANCE: a helmet over a suit on its hanger."""
    d.path("M%s %s q0 -8 8 -8 q8 0 8 8" % (cx - 8, cy - 30), stroke=INK, stroke_width=5, fill="none",
           stroke_linecap="round")
    d.path("M%s %s q0 -8 8 -8 q8 0 8 8" % (cx - 8, cy - 30), stroke="#d9dee8", stroke_width=2.4,
           fill="none", stroke_linecap="round")
    suit = S.rounded_polygon([(cx - 34, cy - 14), (cx - 14, cy - 26), (cx + 14, cy - 26), (cx + 34, cy - 14),
                              (cx + 26, cy + 2), (cx + 16, cy - 4), (cx + 16, cy + 34), (cx - 16, cy + 34),
                              (cx - 16, cy - 4), (cx - 26, cy + 2)], 5)
    d.shaded(suit, "#ffffff", outline=INK, stroke=3, depth=3)
    d.path("M%s %s V%s" % (cx, cy - 20, cy + 30), stroke="#9aa3b5", stroke_width=2)
    d.shaded(S.rrect(cx - 16, cy + 10, 32, 7, 2), "#e8792b", outline=INK, stroke=2, depth=1.5)
    # the helmet, resting on the shoulders
    d.shaded(S.circle(cx + 18, cy - 30, 13), "#ffffff", outline=INK, stroke=3, depth=2.5)
    d.path("M%s %s a9 9 0 0 1 14 -2 v7 h-14Z" % (cx + 6, cy - 28), fill="#3fa3e8", stroke=INK, stroke_width=2)


def icon_upgrade(d, cx, cy):
    """UPGRADES: a thick arrow rising out of a gear wheel."""
    teeth = []
    for i in range(16):
        a = math.pi * 2 * i / 16
        r = 30 if i % 2 == 0 else 23
        for da in (-0.14, 0.14):
            teeth.append((cx + r * math.cos(a + da), cy + 8 + r * math.sin(a + da)))
    d.shaded(S.polygon(teeth), "#ffffff", outline=INK, stroke=3, depth=3)
    d.circle(cx, cy + 8, 10, "#5b6478", stroke=INK, stroke_width=2.4)
    arrow = S.rounded_polygon([(cx, cy - 40), (cx + 22, cy - 14), (cx + 9, cy - 14), (cx + 9, cy + 14),
                               (cx - 9, cy + 14), (cx - 9, cy - 14), (cx - 22, cy - 14)], 3)
    d.shaded(arrow, GOLD, outline=INK, stroke=3, depth=3)


def icon_avatar(d, cx, cy):
    """AVATAR: a head and shoulders with a name tag."""
    d.shaded("M%s %s q0 -26 34 -26 q34 0 34 26Z" % (cx - 34, cy + 36), "#ffffff", outline=INK, stroke=3, depth=3)
    d.shaded(S.circle(cx, cy - 14, 18), "#ffffff", outline=INK, stroke=3, depth=3)
    d.path("M%s %s a18 18 0 0 1 34 -6 q-10 -4 -18 2 q-8 -6 -16 4Z" % (cx - 17, cy - 18), fill="#5b3a29",
           stroke=INK, stroke_width=2)
    d.shaded(S.rrect(cx - 16, cy + 18, 32, 12, 3), "#e8792b", outline=INK, stroke=2, depth=1.5)
    d.path("M%s %s h18" % (cx - 9, cy + 24), stroke="#ffffff", stroke_width=2.2, stroke_linecap="round")


WORKSHOP_ICONS = [icon_helmet_suit, icon_upgrade, icon_avatar]


@sprite("spr_workshop_icon", SQUARE, SQUARE, frames=3)
def workshop_icon(d, f):
    WORKSHOP_ICONS[f](d, SQUARE / 2, SQUARE / 2 + 2)


# ---- the upgrades window ----

BAR_W, BAR_CLOSED, BAR_OPEN = 682, 81, 125


@sprite("spr_upgrade_bars", BAR_W, BAR_OPEN, frames=2, origin=(BAR_W // 2, 0))
def upgrade_bar(d, f):
    """A bar of the list: frame 0 closed (81 high), frame 1 open (125 high) with a darker lower
    half for the description and the buy button; the icon's well on the left."""
    h = BAR_CLOSED if f == 0 else BAR_OPEN
    body = S.rrect(1, 1, BAR_W - 2, h - 2, 14)
    d.path(body, fill=d.linear([(0, lighten(SLATE, 0.12)), (1, shade(SLATE, 0.85))]))
    if f == 1:
        cp = d.clip(body)
        with d.group(clip_path=cp):
            d.rect(0, 64, BAR_W, h, shade(SLATE, 0.7))
            d.path("M100 64 H%s" % (BAR_W - 14), stroke="#000000", stroke_width=1.5, opacity=0.35)
    d.path(S.rrect(8, 5, 86, 71, 12), fill="#10162c", opacity=0.75)
    d.path("M16 3 H%s" % (BAR_W - 16), stroke="#ffffff", stroke_width=1.6, opacity=0.35, stroke_linecap="round")
    d.path(body, fill="none", stroke="#0c1020", stroke_width=3)


def icon_gem_discovery(d):
    base = "#3fc7e8"
    pts = [(13, 10), (27, 10), (33, 17), (20, 32), (7, 17)]
    d.shaded(S.polygon(pts), base, outline=hud.INK, stroke=2.2, depth=2)
    d.path("M7 17 H33 M13 10 L16 17 L20 10 L24 17 L27 10", stroke=hud.INK, stroke_width=1, fill="none", opacity=0.6)
    d.circle(29, 25, 6.5, "#ffffff", stroke=hud.INK, stroke_width=2.2, opacity=0.9)
    d.path("M33.5 29.5 L38 34", stroke=hud.INK, stroke_width=3, stroke_linecap="round")


def icon_artifact_discovery(d):
    with d.group(transform="translate(3 3) scale(0.62)"):
        artifact_piece(1)(d, 0)
    d.circle(29, 25, 6.5, "#ffffff", stroke=hud.INK, stroke_width=2.2, opacity=0.9)
    d.path("M33.5 29.5 L38 34", stroke=hud.INK, stroke_width=3, stroke_linecap="round")


def upgrade_icon_big(d, f):
    """Frames 0..5 the single-use upgrades (a one-run badge), 6 Gem Discovery, 7 Artifact Discovery,
    8..13 the permanent twins (a gold star); each the HUD's icon enlarged on a tile."""
    with d.group(transform="translate(14 1) scale(1.65)"):
        hud.tile(d)
        if f <= 5:
            hud.ICONS[f](d)
        elif f == 6:
            icon_gem_discovery(d)
        elif f == 7:
            icon_artifact_discovery(d)
        else:
            hud.ICONS[f - 8](d)
    if f <= 5:
        d.circle(78, 14, 9, "#3c7fd0", stroke=INK, stroke_width=2)
        d.text(78, 14, "1", 11, fill="#ffffff", family="Roboto", weight="bold")
    elif f >= 8:
        d.path(S.star(78, 13, 11, 4.6), fill=GOLD, stroke=INK, stroke_width=2, stroke_linejoin="round")
    else:
        for k in range(3):
            d.path(S.star(66 + 8 * k, 12, 5, 2), fill=GOLD, stroke=INK, stroke_width=1.2)


register("spr_btn_upgrades_sml", 96, 69, upgrade_icon_big, frames=14, module=__name__)




@sprite("spr_upgrades_steps", 50, 16, frames=2)
def level_step(d, f):
    """A level of a levelled upgrade: frame 0 still to buy, frame 1 owned."""
    pill = S.rrect(1, 1, 48, 14, 7)
    if f == 0:
        d.path(pill, fill="#10162c", stroke="#4a5578", stroke_width=2)
    else:
        d.shaded(pill, GOLD, outline=outline_of(GOLD), stroke=2, depth=2)
        d.path("M8 4.5 H38", stroke="#ffffff", stroke_width=2, opacity=0.7, stroke_linecap="round")


# The buy button: its face is the hit box (111 x 47) from 25 px right of the drawing point, whose
# y is the face's bottom edge.
@sprite("spr_upgrades_buy", 136, 48, origin=(0, 46))
def buy_button(d, f):
    fx, fy, fw, fh = ui.panel(d, 25, 0, 111, 48, BUY, r=14)
    cx, cy = fx + fw / 2 - 8, fy + fh / 2
    # a shopping cart with a plus
    ui.icon_stroke(d, "M%s %s h6 l6 16 h16 l4 -11 h-24" % (cx - 22, cy - 9), 3.2)
    d.circle(cx - 3, cy + 12, 2.8, "#ffffff", stroke=INK, stroke_width=1.6)
    d.circle(cx + 12, cy + 12, 2.8, "#ffffff", stroke=INK, stroke_width=1.6)
    ui.icon_stroke(d, "M%s %s h12 M%s %s v12" % (cx + 22, cy, cx + 28, cy - 6), 3.4)


@sprite("spr_upgrades_check_2", 40, 40, frames=2)
def bought_check(d, f):
    """Frame 1: bought to the last level; frame 0: some levels bought."""
    base = "#2fbf71" if f == 1 else "#7a8194"
    d.shaded(S.circle(20, 20, 16), base, outline=outline_of(base), stroke=2.6, depth=2.5)
    check(d, 20, 20)


# The list's handle: a grip over the handle's line, from its centre.
@sprite("spr_scroll_handle", 22, 56, origin="centre")
def scroll_handle(d, f):
    d.shaded(S.rrect(2, 2, 18, 52, 8), "#c9ced8", outline="#2e323b", stroke=2.4, depth=2)
    for k in (-8, 0, 8):
        d.path("M7 %s H15" % (28 + k), stroke="#5b616d", stroke_width=2, stroke_linecap="round")


# ---- the gear window ----

@sprite("spr_btn_gear_menu", 181, 57, frames=2)
def gear_tab(d, f):
    """A tab (the game writes its label from 18, 12): frame 0 at rest, frame 1 the active one."""
    base = ui.UI_ORANGE if f == 1 else "#3a4566"
    ui.panel(d, 0, 0, 181, 57, base, r=14)
    if f == 1:
        d.path(S.rrect(150, 22, 18, 10, 4), fill="#ffffff", opacity=0.8)


def corner_brackets(d, x, y, w, h, arm, width, colour):
    p = []
    for (cx, cy, sx, sy) in ((x, y, 1, 1), (x + w, y, -1, 1), (x, y + h, 1, -1), (x + w, y + h, -1, -1)):
        p.append("M%s %s V%s H%s" % (cx, cy + sy * arm, cy, cx + sx * arm))
    path = " ".join(p)
    d.path(path, stroke=INK, stroke_width=width + 3, fill="none", stroke_linecap="round", stroke_linejoin="round")
    d.path(path, stroke=colour, stroke_width=width, fill="none", stroke_linecap="round", stroke_linejoin="round")


# The bracket over the double-size hero of the preview: frame 0 round his body from the neck down
# (SUITS), frame 1 round his helmet (HELMETS). The game draws it 40 px over the body's drawing
# point or 130 px over it; the corners stand round what the hero's art shows there.
@sprite("spr_gear_bracket", 124, 150, frames=2, origin=(62, 92))
def gear_bracket(d, f):
    if f == 0:
        corner_brackets(d, 14, 6, 96, 136, 18, 4, GOLD)
    else:
        corner_brackets(d, 22, 30, 80, 78, 16, 4, GOLD)


PICKER_W, PICKER_H, CELL = 419, 269, 38


@sprite("spr_gear_color_picker", PICKER_W, PICKER_H)
def color_picker(d, f):
    """The 77 colours, each swatch on the 32-px part of its 38-px cell that takes a press."""
    d.path(S.rrect(0, 0, PICKER_W, PICKER_H, 12), fill="#10162c")
    d.path(S.rrect(1.5, 1.5, PICKER_W - 3, PICKER_H - 3, 11), fill="none", stroke=lighten(WINDOW_BODY, 0.35),
           stroke_width=2.5)
    for r, row in enumerate(COLOR_TABLE):
        for c, (R, G, B) in enumerate(row):
            x, y = CELL * c + 6, CELL * r + 6
            col = rgb(R, G, B)
            d.path(S.rrect(x + 1, y + 1, 30, 30, 6), fill=col, stroke=mix(shade(col, 0.4), "#000000", 0.3),
                   stroke_width=2)
            d.path("M%s %s h16" % (x + 6, y + 6), stroke="#ffffff", stroke_width=2, opacity=0.35,
                   stroke_linecap="round")


# The marker round the chosen cell, from the cell's top-left corner.
@sprite("spr_gear_color_picker_marker", 42, 42)
def picker_marker(d, f):
    d.path(S.rrect(4, 4, 34, 34, 8), fill="none", stroke=INK, stroke_width=6)
    d.path(S.rrect(4, 4, 34, 34, 8), fill="none", stroke="#ffffff", stroke_width=3)


# ---- the gear-unlock splash ----

@sprite("spr_unlock_shade", 160, 160, origin="centre")
def unlock_shade(d, f):
    """A soft dark pool behind the unlocked item (see-through, under the mask threshold)."""
    d.circle(80, 80, 78, d.radial([(0, "#0a1030", 0.45), (0.6, "#0a1030", 0.3), (1, "#0a1030", 0)]))


def _register():
    m = __name__
    register("spr_splash_helmet", 420, 52, words(("NEW HELMET", "NUEVO CASCO"), 420, 52, 34, "#ffffff", "#1d3a5a"),
             frames=2, origin="centre", module=m)
    register("spr_splash_suit", 420, 52, words(("NEW SUIT", "NUEVO TRAJE"), 420, 52, 34, "#ffffff", "#1d3a5a"),
             frames=2, origin="centre", module=m)


_register()
