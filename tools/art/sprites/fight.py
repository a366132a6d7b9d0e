"""The fight screen's announcer `spr_fight_words`: frame 0 the word before the fight ("READY?"),
frame 1 the word that opens it ("FIGHT!"), big outlined letters on a slanted banner, centred.
"""
from artlib import register, shapes as S
from artlib.colour import lighten, outline_of

W, H = 420, 130
WORDS = ("READY?", "FIGHT!")
COLOURS = ("#f0b429", "#e8402c")


def words(d, f):
    col = COLOURS[f]
    banner = S.polygon([(22, 34), (W - 8, 20), (W - 22, H - 34), (8, H - 20)])
    d.shaded(banner, "#262a3a", outline="#10131d", stroke=3, depth=5)
    d.path(S.polygon([(30, 40), (W - 18, 27), (W - 20, 33), (28, 46)]), fill=lighten(col, 0.2), opacity=0.8)
    d.text(W / 2 + 3, H / 2 + 4, WORDS[f], 64, fill=outline_of(col), max_width=W - 70)
    d.text(W / 2, H / 2, WORDS[f], 64, fill=col, stroke=outline_of(col), stroke_width=7, max_width=W - 70)
    d.text(W / 2 - 1, H / 2 - 2, WORDS[f], 64, fill=lighten(col, 0.25), max_width=W - 70, opacity=0.5)


register("spr_fight_words", W, H, words, frames=2, origin="centre", module=__name__)
