"""Collectibles: the mineral and the gem tiers with their planet shines, the air canister, the heart,
the wheel-of-luck token, the artifact pieces of the three planets, the flying ball and the shared
particle picture.

Every piece is centred on its origin. Frame 0 is the piece as it floats; frame 1 is the piece in
the moment it is taken, bleached towards white, because it is drawn tinted with its colour while it
fades into the ball. Soft glows stay under half opacity, so the collision mask is the piece itself.
"""
import math

from artlib import register, shapes as S
from artlib.colour import mix, shade, lighten, outline_of


def bleach(c, f):
    """Frame 1 whitens every colour, keeping a trace of its shading."""
    return mix(c, "#ffffff", 0.72) if f == 1 else c


def glow(d, cx, cy, r, colour, alpha=0.35):
    d.circle(cx, cy, r, d.radial([(0, colour, alpha), (1, colour, 0)]))


def facets(d, points, cx, cy, colour, f):
    """Lines from the centre to the corners, light on the upper left and dark on the lower right."""
    for (x, y) in points:
        light = (x - cx) + (y - cy) < 0
        d.path("M%.1f %.1f L%.1f %.1f" % (cx, cy, x, y), stroke=lighten(bleach(colour, f), 0.55) if light
               else shade(bleach(colour, f), 0.7), stroke_width=1.4, opacity=0.8)


# ---- the mineral and the gems ----

def mineral(d, f):
    """Sprite 187: the mineral, which is also the first gem tier: a cluster of amber crystals."""
    base = "#e59a2e"
    glow(d, 20, 21, 19, "#ffd28a", 0.3)
    for pts, c in (([(8, 31), (11, 15), (17, 12), (19, 31)], shade(base, 0.9)),
                   ([(22, 33), (24, 13), (29, 9), (33, 14), (32, 33)], lighten(base, 0.1)),
                   ([(13, 34), (15, 8), (20, 3), (25, 8), (26, 34)], base)):
        p = S.rounded_polygon(pts, 1.5)
        d.shaded(p, bleach(c, f), outline=outline_of(base), stroke=3.0, depth=3.0)
    d.path(S.rrect(6, 31, 28, 6, 3), fill=bleach("#8b5a3c", f), stroke=outline_of("#8b5a3c"), stroke_width=2.5)
    d.path("M17 10 L19 6 L21 9", stroke="#ffffff", stroke_width=1.6, fill="none", opacity=0.9)


def gem_tier2(d, f):
    """Sprite 182: a cut emerald."""
    base = "#2fbf71"
    glow(d, 22, 22, 21, "#9dffc8", 0.3)
    pts = [(10, 8), (34, 8), (40, 18), (22, 40), (4, 18)]
    d.shaded(S.polygon(pts), bleach(base, f), outline=outline_of(base), stroke=3.0, depth=4.0)
    d.path("M4 18 H40 M10 8 L16 18 L22 40 L28 18 L34 8 M16 18 L22 8 L28 18", stroke=shade(bleach(base, f), 0.7),
           stroke_width=1.3, fill="none", opacity=0.8)
    d.path("M10 9 L15 17", stroke="#ffffff", stroke_width=2, opacity=0.85, stroke_linecap="round")


def gem_tier3(d, f):
    """Sprite 184: a large brilliant, violet."""
    base = "#9b4de0"
    glow(d, 25, 25, 24, "#e2b8ff", 0.35)
    pts = [(25, 3), (44, 16), (44, 34), (25, 47), (6, 34), (6, 16)]
    d.shaded(S.polygon(pts), bleach(base, f), outline=outline_of(base), stroke=3.0, depth=5.0)
    inner = [(25, 13), (35, 20), (35, 30), (25, 37), (15, 30), (15, 20)]
    d.path(S.polygon(inner), fill=lighten(bleach(base, f), 0.18), stroke=shade(bleach(base, f), 0.7),
           stroke_width=1.3)
    for a, b in zip(pts, inner):
        d.path("M%d %d L%d %d" % (a[0], a[1], b[0], b[1]), stroke=shade(bleach(base, f), 0.72), stroke_width=1.2)
    d.path("M17 21 L24 16", stroke="#ffffff", stroke_width=2.4, opacity=0.9, stroke_linecap="round")


def shine(colour):
    """Sprites 181, 183, 185: the sparkle that sweeps over a gem. Frame 0 is the rest between
    sweeps (nothing shows); frames 1 to 9 carry a four-point star from upper left to lower right."""
    def draw(d, f):
        if f == 0:
            return
        t = (f - 1) / 8.0
        x, y = 12 + 26 * t, 12 + 26 * t
        size = 3 + 9 * math.sin(math.pi * t)
        glow(d, x, y, size * 1.8, colour, 0.45)
        d.path(S.star(x, y, size, size * 0.22, n=4, rot=-90), fill="#ffffff", opacity=0.95)
        d.path(S.star(x, y, size * 0.6, size * 0.15, n=4, rot=-45), fill=colour, opacity=0.8)
        d.circle(x, y, 1.6, "#ffffff")
    return draw


# ---- air, heart, token ----

def air_canister(d, f):
    """Sprite 188: an oxygen bottle."""
    base = "#5aa6f0"
    glow(d, 17, 25, 17, "#bfe2ff", 0.3)
    d.shaded(S.rrect(6, 11, 22, 34, 9), bleach(base, f), outline=outline_of(base), stroke=3.0, depth=4.0)
    d.shaded(S.rrect(11, 4, 12, 9, 3), bleach("#c9ced8", f), outline="#3b404c", stroke=2.5, depth=2.0)
    d.path(S.rrect(6, 22, 22, 10, 0), fill=bleach("#ffffff", f), opacity=0.9)
    d.text(17, 27.5, "O2", 8.5, fill=bleach("#1f4f86", f), family="Roboto", weight="bold")
    d.path("M10 16 V38", stroke="#ffffff", stroke_width=2.5, opacity=0.6, stroke_linecap="round")


def heart_path(cx, cy, s):
    return ("M{x} {b} C{l1} {c1} {l2} {c2} {x} {t} C{r2} {c2} {r1} {c1} {x} {b}Z").format(
        x=cx, b=cy + 15 * s, l1=cx - 20 * s, c1=cy + 2 * s, l2=cx - 12 * s, c2=cy - 16 * s,
        t=cy - 6 * s, r1=cx + 20 * s, r2=cx + 12 * s)


def heart_pickup(d, f):
    """Sprite 189: a heart."""
    base = "#d5104a"
    glow(d, 20, 19, 19, "#ff9ab8", 0.3)
    d.shaded(heart_path(20, 18, 1.0), bleach(base, f), outline=outline_of(base), stroke=3.0, depth=4.0)
    d.path("M10 12 q3 -5 8 -3", stroke="#ffffff", stroke_width=2.6, fill="none", opacity=0.85,
           stroke_linecap="round")


def wheel_token(d, f):
    """Sprite 190: the wheel-of-luck token, turning (8 frames)."""
    c = abs(math.cos(math.pi * f / 8.0))
    w = max(0.18, c)
    base = "#f2c230"
    glow(d, 22, 22, 21, "#fff1a8", 0.35)
    with d.group(transform="translate(22 22) scale(%.3f 1) translate(-22 -22)" % w):
        d.shaded(S.circle(22, 22, 17), base, outline=outline_of(base), stroke=3.0 / max(w, 0.6), depth=3.5)
        if c > 0.35:
            # the wheel: six coloured wedges around a hub
            cols = ["#e2403a", "#2f8f8a", "#3c5a9a", "#e8792b", "#8e4bd0", "#2fbf71"]
            for i, col in enumerate(cols):
                a0, a1 = math.radians(i * 60 - 90), math.radians(i * 60 - 30)
                d.path("M22 22 L%.2f %.2f A11 11 0 0 1 %.2f %.2fZ"
                       % (22 + 11 * math.cos(a0), 22 + 11 * math.sin(a0), 22 + 11 * math.cos(a1),
                          22 + 11 * math.sin(a1)), fill=col)
            d.circle(22, 22, 11, "none", stroke="#6b4d0a", stroke_width=1.5)
            d.circle(22, 22, 3, "#fff4c4", stroke="#6b4d0a", stroke_width=1.2)
            d.path("M22 4 l-3 -0 l3 6 l3 -6Z", fill="#ffffff", stroke="#6b4d0a", stroke_width=1)
        else:
            d.path("M22 6 V38", stroke=shade(base, 0.7), stroke_width=3)


# ---- artifact pieces ----

def artifact(planet):
    """Sprites 178, 179, 180: a piece of an artifact of planet 1, 2 or 3."""
    def draw(d, f):
        if planet == 1:      # a shard of a red stone tablet with carved signs
            base = "#c1553a"
            glow(d, 22, 22, 21, "#ffc2a8", 0.3)
            pts = [(6, 10), (30, 4), (40, 16), (36, 38), (12, 40), (4, 26)]
            d.shaded(S.rounded_polygon(pts, 2.5), bleach(base, f), outline=outline_of(base), stroke=3.0, depth=4.0)
            ink = bleach("#5a1e12", f)
            d.path("M12 14 h8 M16 14 v10 M24 12 a4 4 0 1 0 0.1 0 M12 30 l5 -5 l5 5 l5 -5 M29 24 h5 v8",
                   stroke=ink, stroke_width=2, fill="none", stroke_linecap="round")
            d.path("M31 6 L22 20 L34 28", stroke=shade(bleach(base, f), 0.6), stroke_width=1.2, fill="none")
        elif planet == 2:    # a quarter of an old brass cog with a teal gem
            base = "#c08a3e"
            glow(d, 22, 22, 21, "#9ffff0", 0.3)
            pts = [(40, 40)]
            for i in range(13):
                a = math.radians(180 + i * 7.5)
                r = 34 if (i // 1) % 2 == 0 else 28
                pts.append((40 + r * math.cos(a), 40 + r * math.sin(a)))
            d.shaded(S.polygon(pts), bleach(base, f), outline=outline_of(base), stroke=3.0, depth=4.0)
            d.circle(26, 26, 7, bleach("#2dd4c0", f), stroke=outline_of("#2dd4c0"), stroke_width=2.2)
            d.circle(24, 24, 2, "#ffffff", opacity=0.85)
            d.path("M40 18 A22 22 0 0 0 18 40", stroke=shade(bleach(base, f), 0.65), stroke_width=1.5, fill="none")
        else:                # an ice relic: a crystal shard with a blue rune
            base = "#9fd8ff"
            glow(d, 22, 22, 21, "#e6f6ff", 0.4)
            pts = [(22, 2), (34, 14), (30, 42), (14, 42), (9, 16)]
            d.shaded(S.polygon(pts), bleach(base, f), outline=outline_of(base), stroke=3.0, depth=4.0)
            d.path("M22 2 L22 42 M9 16 L22 24 L34 14", stroke="#ffffff", stroke_width=1.3, fill="none", opacity=0.8)
            d.path("M17 28 l5 -8 l5 8 m-5 -8 v14", stroke=bleach("#1d5fa8", f), stroke_width=2.2, fill="none",
                   stroke_linecap="round", stroke_linejoin="round")
    return draw


# ---- the ball and the particles ----

def hoverball(d, f):
    """spr_hoverball: the glowing ball a piece becomes, drawn white for its tint."""
    glow(d, 14, 14, 14, "#ffffff", 0.45 if f == 0 else 0.3)
    d.circle(14, 14, 7.5, "#f4f4f4", stroke="#bdbdbd", stroke_width=1.5)
    d.circle(12, 12, 3, "#ffffff")


def particle(d, f):
    """Sprite 305: the shared particle, white for its tint: a soft dot, a star, a diamond, a ring."""
    c = 8
    if f == 0:
        d.circle(c, c, 6, d.radial([(0, "#ffffff", 1), (0.55, "#ffffff", 0.85), (1, "#ffffff", 0)]))
    elif f == 1:
        d.path(S.star(c, c, 7, 2.2, n=4), fill="#ffffff")
    elif f == 2:
        d.path(S.polygon([(c, 2), (c + 4, c), (c, 14), (c - 4, c)]), fill="#ffffff")
    else:
        d.circle(c, c, 4.5, "none", stroke="#ffffff", stroke_width=2.2)


def _register():
    m = __name__
    register("sprite_187", 40, 40, mineral, frames=2, origin="centre", module=m)
    register("sprite_182", 44, 44, gem_tier2, frames=2, origin="centre", module=m)
    register("sprite_184", 50, 50, gem_tier3, frames=2, origin="centre", module=m)
    for n, col in ((181, "#fff1c9"), (183, "#a8fff0"), (185, "#dff1ff")):
        register("sprite_%d" % n, 50, 50, shine(col), frames=10, origin="centre", module=m)
    register("sprite_188", 34, 48, air_canister, frames=2, origin="centre", module=m)
    register("sprite_189", 40, 38, heart_pickup, frames=2, origin="centre", module=m)
    register("sprite_190", 44, 44, wheel_token, frames=8, origin="centre", module=m)
    for p in (1, 2, 3):
        register("sprite_%d" % (177 + p), 44, 44, artifact(p), frames=2, origin="centre", module=m)
    register("spr_hoverball", 28, 28, hoverball, frames=2, origin="centre", module=m)
    register("sprite_305", 16, 16, particle, frames=4, origin="centre", module=m)


_register()
