"""The story's scenes: the dialog bar's talking portraits (the hero, male and female, and the
ship's AI, two frames each: the mouth or the voice lights change), the next-line button, the
briefing's pointing glove, the hyperspace tunnel (22 strips of one tile that repeats every 297 px
across), the ship, the language choice's OK button, the spotlight's cone of light, the contract
bar (frame 0 its frame, frame 1 its back) and the credits' Continue button and small coin.

Portraits and buttons are drawn from their top-left corner; the ship, the OK button and the coin
from their centre; the cone from its top centre; the contract bar from its top-right corner (the
bar's anchor)."""
import math

from artlib import register, sprite, shapes as S, ui
from artlib.colour import shade, lighten, mix, outline_of

INK = "#141826"
GOLD = "#f2c230"


# ---------------------------------------------------------------------------------------------
# Portraits, 72 x 84, in a rounded frame. Frame 1 has the mouth open (the hero) or the voice
# bars up (the AI).

PW, PH = 72, 84


def portrait_frame(d, back):
    d.path(S.rrect(2, 2, PW - 4, PH - 4, 12), fill=back)
    d.path(S.rrect(2, 2, PW - 4, PH - 4, 12), fill="none", stroke="#ffffff", stroke_width=3,
           opacity=0.9)


def hero_portrait(female):
    skin = "#e9b48f" if not female else "#f0c2a0"
    hair = "#5a3a24" if not female else "#7a3b22"
    suit = "#d3d2d2"

    def draw(d, f):
        portrait_frame(d, "#24344f")
        clip = d.clip(S.rrect(3.5, 3.5, PW - 7, PH - 7, 11))
        with d.group(clip_path=clip):
            # shoulders in the suit, with the orange collar
            d.shaded(S.rrect(6, 62, 60, 34, 16), suit, depth=3)
            d.shaded(S.rrect(24, 58, 24, 10, 4), "#fe4400", depth=1.5)
            # neck and head
            d.shaded(S.rrect(29, 48, 14, 14, 4), shade(skin, 0.9), depth=1.5)
            if female:  # hair falling behind the head
                d.shaded(S.rrect(16, 16, 40, 44, 18), hair, depth=3)
            d.shaded(S.ellipse(36, 36, 17, 20), skin, depth=3)
            if female:
                d.path("M19 32 C 20 12, 52 10, 53 32 C 46 22, 30 20, 19 32 Z", fill=hair,
                       stroke=outline_of(hair), stroke_width=2)
            else:  # short grey-streaked soldier's cut and a scar
                d.path("M19 30 C 19 13, 53 13, 53 30 C 47 22, 26 21, 19 30 Z", fill=hair,
                       stroke=outline_of(hair), stroke_width=2)
                d.path("M27 22 L31 20", stroke="#b9b9b9", stroke_width=2, stroke_linecap="round")
                d.path("M46 40 L50 47", stroke=shade(skin, 0.7), stroke_width=1.6,
                       stroke_linecap="round")
            # brows, eyes (a tired half-lid), mouth
            d.path("M26 31 L32 30 M40 30 L46 31", stroke=outline_of(hair), stroke_width=2.4,
                   stroke_linecap="round")
            for ex in (29, 43):
                d.ellipse(ex, 36, 3.2, 2.4, "#ffffff")
                d.circle(ex, 36.4, 1.7, "#2b3a55")
                d.path("M%g 34.2 H%g" % (ex - 3.4, ex + 3.4), stroke=shade(skin, 0.75),
                       stroke_width=1.6)
            d.path("M36 38 L34 44 H37", stroke=shade(skin, 0.7), stroke_width=1.5, fill="none",
                   stroke_linecap="round")
            if f == 0:
                d.path("M30 49 Q36 51 42 49", stroke="#7a3a34", stroke_width=2.2, fill="none",
                       stroke_linecap="round")
            else:
                d.ellipse(36, 49.5, 5, 3.2, "#5a2424", stroke="#7a3a34", stroke_width=1.2)
    return draw


def ai_portrait(d, f):
    portrait_frame(d, "#10202a")
    teal = "#39d5c8"
    # the AI's face: a rounded console eye with a scanning ring
    d.shaded(S.rrect(12, 12, 48, 46, 14), "#2a3b4a", outline="#0a141c", stroke=2.6, depth=3)
    d.circle(36, 33, 15, d.radial([(0, "#e9fffc"), (0.35, teal), (1, "#0d4a52")]))
    d.circle(36, 33, 15, "none", stroke="#0a141c", stroke_width=2.4)
    d.circle(36, 33, 20 if f else 18, "none", stroke=teal, stroke_width=1.5, opacity=0.55,
             stroke_dasharray="4 3")
    d.circle(31, 28, 3.2, "#ffffff", opacity=0.85)
    # the voice bars under the eye
    heights = (4, 8, 12, 8, 4) if f else (2, 3, 5, 3, 2)
    for i, hgt in enumerate(heights):
        x = 22 + i * 6.5
        d.path(S.rrect(x, 70 - hgt, 4, hgt * 2, 2), fill=teal)
    d.text(36, 61, "DODER.ID", 6.5, fill="#8fe8de", family="Roboto", weight="bold")


register("spr_portrait_hero_male", PW, PH, hero_portrait(False), frames=2, module=__name__)
register("spr_portrait_hero_female", PW, PH, hero_portrait(True), frames=2, module=__name__)
register("spr_portrait_ai", PW, PH, ai_portrait, frames=2, module=__name__)


# The next-line button: a round key with a chevron pointing down-right.
@sprite("spr_btn_dialog_next", 44, 44)
def btn_dialog_next(d, f):
    d.circle(23, 24, 19, "#000000", opacity=0.3, filter=d.blur(1.5))
    d.shaded(S.circle(22, 22, 18), ui.UI_TEAL, outline=INK, stroke=2.6, depth=3)
    d.shaded(S.rounded_polygon([(15, 14), (31, 22), (15, 30)], 2.5), "#ffffff", outline=INK,
             stroke=2.2, depth=1.5, highlight=False)


# The briefing's glove, pointing straight up at the contract bar (fingertip at the top centre).
@sprite("spr_glove_pointer", 40, 56, origin=(20, 0))
def glove_pointer(d, f):
    white = "#f7f7fb"
    ink = "#3a3f55"
    d.shaded(S.rrect(5, 22, 30, 26, 11), white, outline=ink, stroke=2.4, depth=2.5)
    d.shaded(S.rrect(13.5, 2, 13, 30, 6.5), white, outline=ink, stroke=2.4, depth=2)
    for x in (9, 17, 25):
        d.path("M%g 26 V32" % (x + 4), stroke=ink, stroke_width=1.3, stroke_linecap="round",
               opacity=0.5)
    d.shaded(S.rrect(7, 46, 26, 9, 3), "#c9d3f0", outline=ink, stroke=2.4, depth=2)


# ---------------------------------------------------------------------------------------------
# The hyperspace tunnel: one tile 297 x 594 (22 rows of 27 px), repeating across. A bright band
# at the ship's height fades into violet walls; light lines run along the tunnel and wrap at the
# tile's edges so that the pieces join.

TW, TR, TROWS = 297, 27, 22
TH = TR * TROWS


def tunnel_strip(d, r):
    y0 = r * TR
    centre = TH / 2 - 27  # the ship's height, gui_h / 2
    for k in range(TR):
        y = y0 + k
        t = min(1.0, abs(y - centre) / (TH / 2))
        col = mix(mix("#eaf6ff", "#6f8cff", min(1, t * 2.2)), "#1b0b3a", max(0, t * 1.4 - 0.4))
        d.rect(0, k, TW, 1.05, col)
    # streams of light running along the tunnel, each a smooth wave periodic in the tile width
    streams = [(0.18, "#ffffff", 1.6), (0.33, "#ff7adf", 1.4), (0.47, "#8fe9ff", 2.2),
               (0.62, "#ffffff", 1.2), (0.79, "#b58cff", 1.8), (0.92, "#8fe9ff", 1.3)]
    for i, (frac, colour, width) in enumerate(streams):
        base = frac * TH
        amp = 9 + 5 * (i % 3)
        pts = []
        for x in range(0, TW + 1, 9):
            yy = base + amp * math.sin(2 * math.pi * (x / TW) * (1 + i % 2) + i)
            pts.append((x, yy - y0))
        path = "M" + " L".join("%.1f %.1f" % p for p in pts)
        d.path(path, stroke=colour, stroke_width=width, opacity=0.55, fill="none")


register("spr_space_warp", TW, TR, tunnel_strip, frames=TROWS, module=__name__)


# The ship, seen side-on, nose to the right: hull, cockpit, engine glow.
@sprite("spr_ship", 230, 96, origin="centre")
def ship(d, f):
    hull = "#c9d2de"
    d.path("M34 70 L70 86 L112 86 L96 70 Z", fill=shade(hull, 0.7), stroke=INK, stroke_width=2.5)
    d.shaded("M18 44 C 40 24, 120 18, 180 28 C 206 32, 222 42, 224 50 C 210 60, 170 66, 100 66 "
             "C 60 66, 30 60, 18 56 Z", hull, outline="#2c3446", stroke=3, depth=5)
    d.path("M40 40 L140 34", stroke="#ffffff", stroke_width=2, opacity=0.6)
    d.shaded("M150 32 C 170 30, 196 36, 204 46 C 186 48, 164 46, 150 42 Z", "#4fb0e0",
             outline="#1c3a5a", stroke=2.2, depth=2)
    d.shaded(S.rrect(70, 44, 60, 10, 4), ui.UI_ORANGE, outline="#5a2a0a", stroke=2, depth=2)
    d.path("M34 22 L70 36 L100 36 L84 22 Z", fill=shade(hull, 0.8), stroke=INK, stroke_width=2.5)
    # the engines, with their glow under the alpha threshold
    d.ellipse(14, 50, 16, 10, "#8fe9ff", opacity=0.4, filter=d.blur(3))
    d.shaded(S.rrect(8, 40, 16, 20, 5), "#5b6478", outline=INK, stroke=2.4, depth=2)
    d.ellipse(10, 50, 4, 7, "#e9fffc")


# The language choice's OK button, 150 x 70, from its centre.
@sprite("spr_btn_ok", 150, 70, origin="centre")
def btn_ok(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 150, 70, ui.UI_TEAL, r=16)
    ui.label(d, 75, fy + fh / 2 + 1, "OK", 28)


# The spotlight's cone from the top of the screen to the pool of light where the hero stands
# (y 324), from its top centre; soft, so it stays under the mask threshold.
@sprite("spr_spotlight_astronaut", 420, 420, origin=(210, 0))
def spotlight_cone(d, f):
    light = d.linear([(0, "#fff6dc", 0.05), (0.7, "#fff6dc", 0.28), (1, "#fff6dc", 0.4)])
    d.path("M186 0 H234 L326 326 H94 Z", fill=light, filter=d.blur(4))
    d.ellipse(210, 326, 120, 24, d.radial([(0, "#fff6dc", 0.45), (1, "#fff6dc", 0)]))


# ---------------------------------------------------------------------------------------------
# The contract bar, 240 x 116 from its top-right corner: frame 0 the frame (with the window for
# the fill), frame 1 the back under the fill.

QW, QH = 240, 116


def quota_bar(d, f):
    if f == 1:
        d.path(S.rrect(6, 2, QW - 10, QH - 6, 14), fill="#1d2238", opacity=0.85)
        d.path(S.rrect(19, 43, 205, 30, 6), fill="#0c1020")
        return
    outer = S.rrect(6, 2, QW - 10, QH - 6, 14)
    window = S.rrect(19, 43, 205, 30, 6)
    # the rim: the panel's outline and the window's, with the gem on the left
    d.path(outer, fill="none", stroke="#8ea0c8", stroke_width=3)
    d.path(window, fill="none", stroke="#ffffff", stroke_width=3)
    d.path("M22 46 H221", stroke="#ffffff", stroke_width=1.5, opacity=0.35)
    gem = S.polygon([(14, 58), (22, 48), (30, 58), (22, 70)])
    d.shaded(gem, "#3fc7e8", outline="#0b3a4a", stroke=2, depth=1.5)


register("spr_quota_bar", QW, QH, quota_bar, frames=2, origin=(QW, 0), module=__name__)


# The credits' Continue button (frame 0 English, 1 Spanish).
@sprite("spr_btn_continue", 175, 85, frames=2)
def btn_continue(d, f):
    fx, fy, fw, fh = ui.panel(d, 0, 0, 175, 70, ui.UI_ORANGE, r=16)
    ui.label(d, 87, fy + fh / 2 + 1, ("CONTINUE", "CONTINUAR")[f], 22, max_width=140)


# The small coin beside the NEW GAME+ bonus and the prices of the upgrades, from the middle of its
# left edge (so that a number can end just before it).
@sprite("spr_coin_sml", 26, 26, origin=(0, 13))
def coin_small(d, f):
    d.shaded(S.circle(13, 13, 10.5), GOLD, stroke=2.4, depth=2.2)
    d.circle(13, 13, 6, "none", stroke=shade(GOLD, 0.62), stroke_width=1.6)
    d.path(S.star(13, 13, 4.5, 1.9, 4, -90), fill="#fff6cf")
