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
    for cx in (220 - 66, 220 + 66):   # a soft shadow under each body's feet (282 px down)
        d.ellipse(cx, 283, 30, 6, "#000000", opacity=0.3)


# The brackets round the chosen body, drawn at the corner of its 62 x 108 hit box (66 px wide
# from 32 px left of the body, 95 px above its feet): four gold corners that frame the whole body.
@sprite("spr_brackets", 80, 140, origin=(9, 33))
def brackets(d, f):
    w, h, a = 80, 140, 18
    corners = ["M3 %s V3 H%s" % (a, a), "M%s 3 H%s V%s" % (w - a, w - 3, a),
               "M3 %s V%s H%s" % (h - a, h - 3, a), "M%s %s H%s V%s" % (w - a, h - 3, w - 3, h - a)]
    for c in corners:
        d.path(c, stroke=shade(GOLD, 0.4), stroke_width=6, stroke_linecap="round",
               stroke_linejoin="round")
        d.path(c, stroke=GOLD, stroke_width=3, stroke_linecap="round", stroke_linejoin="round")
