"""Level blocks: the radiation ("infrared") blocks that the block-room templates lay out.

A block's art hangs from its anchor, half a cell left of and above its first cell; the block is
created at the centre of its art and turns about it, so the origin is the centre. Every sprite
has a 40 px margin (40.5 vertically) around the cells it covers: the glow lives there, at
an alpha under 128, so the collision mask is the solid body alone and covers the cells exactly
(inset a few pixels). The grid cell is 80 x 81 px. Frames are variants of the inner pattern; the
grown shapes (D, J, U2) have two frames, because a shape change shows the grown art at frame 1.
"""
import math
import random

from artlib import register, shapes

CW, CH = 80, 81
MX, MY = 40, 40.5
INSET = 4

# Cells of each letter's art, as (column, row) from the anchor's cell.
def _rect(w, h, minus=()):
    return [(c, r) for r in range(h) for c in range(w) if (c, r) not in minus]


LETTERS = {
    "A": (6, 4, [(c, r) for r in range(2) for c in range(2)] + [(c, r) for r in (2, 3) for c in range(6)], 1),
    "C": (4, 2, _rect(4, 2), 1),
    "D": (2, 4, _rect(2, 4), 2),
    "F": (1, 1, _rect(1, 1), 1),
    "G": (6, 2, _rect(6, 2), 1),
    "H": (4, 4, _rect(4, 2) + [(c, r) for r in (2, 3) for c in range(2)], 1),
    "J": (2, 2, _rect(2, 2), 2),
    "K": (2, 6, _rect(2, 6, minus={(0, 3)}), 1),   # a column around one mineral
    "Q": (6, 4, _rect(6, 2) + [(c, r) for r in (2, 3) for c in range(2)], 1),
    "U": (2, 2, _rect(2, 2, minus={(1, 1)}), 1),   # open at its lower right, where a mineral may lie
    "U2": (2, 3, _rect(2, 3, minus={(1, 1)}), 2),  # grown: the opening becomes a bay
    "X": (2, 2, _rect(2, 2), 3),
}

GLOW = "#ff3cae"       # warm outer glow
RIM = "#ff5fa2"        # hot rim
RIM_DEEP = "#b5178a"
BODY = "#7a2bd0"       # violet body
CORE = "#bdf3ff"       # cool core
OUTLINE = "#3d0b4f"


def outline_loop(cells):
    """The boundary of a union of grid cells as one closed loop of grid points (no holes)."""
    cs = set(cells)
    edges = {}
    for c, r in cs:
        if (c, r - 1) not in cs:
            edges[(c, r)] = (c + 1, r)
        if (c + 1, r) not in cs:
            edges[(c + 1, r)] = (c + 1, r + 1)
        if (c, r + 1) not in cs:
            edges[(c + 1, r + 1)] = (c, r + 1)
        if (c - 1, r) not in cs:
            edges[(c, r + 1)] = (c, r)
    start = min(edges)
    loop, p = [start], edges[start]
    while p != start:
        loop.append(p)
        p = edges[p]
    # drop points in the middle of straight runs
    out = []
    n = len(loop)
    for i in range(n):
        a, b, c = loop[i - 1], loop[i], loop[(i + 1) % n]
        if (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) != 0:
            out.append(b)
    return out


def _inset_loop(loop, d):
    """Moves every corner of the loop (clockwise on screen) inward by d, in pixels."""
    out = []
    n = len(loop)
    for i in range(n):
        a, b, c = loop[i - 1], loop[i], loop[(i + 1) % n]
        din = (_sign(b[0] - a[0]), _sign(b[1] - a[1]))
        dout = (_sign(c[0] - b[0]), _sign(c[1] - b[1]))
        # the inside lies to the right of the way round: normal (-dy, dx)
        nx, ny = -din[1] - dout[1], din[0] + dout[0]
        out.append((MX + b[0] * CW + nx * d, MY + b[1] * CH + ny * d))
    return out


def _sign(v):
    return (v > 0) - (v < 0)


def block_path(cells, inset, radius):
    return shapes.rounded_polygon(_inset_loop(outline_loop(cells), inset), radius)


def make_block(letter, cols, rows, cells, frames):
    w, h = cols * CW + 2 * MX, int(rows * CH + 2 * MY)

    def draw(d, f):
        rnd = random.Random("%s-%d" % (letter, f))
        body = block_path(cells, INSET, 22)
        # 1. the glow around the block: faint (alpha under 128 everywhere outside the body)
        d.path(block_path(cells, INSET, 22), fill=GLOW, stroke=GLOW, stroke_width=26, opacity=0.46,
               filter=d.blur(11))
        # 2. the body: cool core, warm rim that bleeds inward
        cp = d.clip(body)
        d.open("g", clip_path=cp)
        d.path(body, fill=BODY)
        core = d.radial([(0, "#ffffff"), (0.25, CORE), (0.7, "#8c7bff", 0.9), (1, BODY, 0)])
        d.path(block_path(cells, INSET + 22, 18), fill=core, filter=d.blur(12))
        d.path(body, fill="none", stroke=RIM, stroke_width=40, opacity=0.85, filter=d.blur(9))
        d.path(body, fill="none", stroke=RIM_DEEP, stroke_width=9)
        # plasma: soft wavy bands drifting through each row of cells, a different phase in every
        # frame, and sparks
        rows_used = sorted({r for c, r in cells})
        for r in rows_used:
            xs = [c for c, rr in cells if rr == r]
            x0, x1 = MX + min(xs) * CW - 10, MX + (max(xs) + 1) * CW + 10
            for k in range(2):
                yb = MY + (r + 0.3 + 0.4 * k) * CH + rnd.uniform(-8, 8)
                amp, ph = rnd.uniform(6, 12), rnd.uniform(0, 2 * math.pi)
                wl = rnd.uniform(90, 150)
                pts = []
                x = x0
                while x <= x1 + 1:
                    pts.append((x, yb + amp * math.sin(2 * math.pi * x / wl + ph)))
                    x += 8
                dpath = "M" + " L".join("%.1f %.1f" % p for p in pts)
                d.path(dpath, stroke="#ffd2f2", stroke_width=7, opacity=0.28, filter=d.blur(2.5))
                d.path(dpath, stroke="#fff0fb", stroke_width=1.6, opacity=0.55)
        for _ in range(len(cells) * 3):
            c, r = rnd.choice(cells)
            d.circle(MX + (c + rnd.uniform(0.15, 0.85)) * CW, MY + (r + rnd.uniform(0.15, 0.85)) * CH,
                     rnd.uniform(1.2, 2.8), "#ffffff", opacity=rnd.uniform(0.5, 0.9))
        # highlight on the upper left
        d.path(body, fill="none", stroke="#ffc4ec", stroke_width=5, opacity=0.7,
               transform="translate(3 3)")
        d.close("g")
        d.path(body, fill="none", stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round")

    register("spr_infrared_" + letter, w, h, draw, frames, "centre", __name__)  # created and turned about its centre


for _l, (_c, _r, _cells, _fr) in LETTERS.items():
    make_block(_l, _c, _r, _cells, _fr)
