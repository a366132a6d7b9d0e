"""The buildings of a course: the habitat (inside, front, roof with its hatch, door pad, the hero
seen inside) and the launch building (front, sliding roof, launch-pad bezel), the tutorial arrow
around the pad, the zone splash words and the planet splash (titles, planet pictures, glow).

The building sprites share one frame of reference, the building's origin (x, y) with y 480, six
pixels above the floor line. Offsets below are (dx, dy) from it:
- the body stands from dy -200 to +6 and dx -128 to +128 (the launch building's towers rise to
  -226); spr_habitat_mask is that body, the click shape of both fronts;
- the habitat's window is cut out at dx -46..+42, dy -136..-46 (the room draws the inside, the hero
  and a cyan pane behind the front); its number plate is left of it (the number's bottom at
  dx -75, dy -60); the door pad (54 x 78) is drawn over the front at dx +45, dy -124;
- the roof hangs from the rest line dy -219; the hatch (frame 2 of spr_habitat_ceiling_1) sits in
  the middle of it and drops 52 px behind the front while the hero comes out;
- the launch pad's light is a rectangle at dx -34..+32, dy -122..-54 behind a bezel cut out of the
  front; the launch roof slides 50 px down behind the front to let the shuttle out.
"""
from artlib import register, shapes as S
from artlib.colour import lighten, mix, outline_of, shade
from sprites import hero

HULL = "#eef1f5"
PANEL = "#c9d2de"
TEAL = "#2aa7a0"
ORANGE = "#e8792b"
DARK = "#2c3445"
LINE = outline_of("#7a8294")
GLASS = "#173c4c"

# One canvas for the fronts and the mask: 300 x 240, the building's origin at (150, 226).
FW, FH, FX, FY = 300, 240, 150, 226


def hole(x, y, w, h, r):
    """A rounded rectangle drawn the other way round, so that added to a shape it cuts a hole
    (also where the shape is used as a clip)."""
    r = max(0.0, min(r, w / 2, h / 2))
    F = S.f
    return ("M{a} {b}A{r} {r} 0 0 0 {x} {e}V{g}A{r} {r} 0 0 0 {a} {i}H{c}A{r} {r} 0 0 0 {d} {g}"
            "V{e}A{r} {r} 0 0 0 {c} {b}Z").format(
        a=F(x + r), b=F(y), c=F(x + w - r), d=F(x + w), e=F(y + r), g=F(y + h - r), i=F(y + h),
        x=F(x), r=F(r))


def at(dx, dy, ox=FX, oy=FY):
    return ox + dx, oy + dy


def body_path(top=-200):
    x0, y0 = at(-128, top)
    return S.rrect(x0, y0, 256, 6 - top, 22)


def window_rect():
    x, y = at(-46, -136)
    return S.rrect(x, y, 88, 90, 10)


def window_hole():
    x, y = at(-46, -136)
    return hole(x, y, 88, 90, 10)


def lamp(d, cx, cy, colour="#ffd36b"):
    d.circle(cx, cy, 6, colour, opacity=0.35)
    d.shaded(S.circle(cx, cy, 3.6), colour, outline=outline_of(colour), stroke=1.6, depth=1.2)


def plinth(d):
    x0, y0 = at(-136, -14)
    d.shaded(S.rrect(x0, y0, 272, 22, 6), "#8d96a6", outline=outline_of("#8d96a6"), stroke=2.5, depth=3)
    for i in range(7):
        cx, cy = at(-108 + i * 36, -3)
        d.path(S.rrect(cx - 9, cy - 3, 18, 6, 3), fill="#5e6677")


def habitat_front(d, f):
    outer = body_path()
    # the body with the window cut out
    d.shaded(outer + window_hole(), HULL, outline=False, depth=6.0)
    hull_trim(d, outer + window_hole(), -176, TEAL, seams=True)
    # the window frame
    x, y = at(-54, -144)
    d.path(S.rrect(x, y, 100, 106, 14) + window_rect(), fill=PANEL, fill_rule="evenodd",
           stroke=LINE, stroke_width=2.5)
    d.path(window_rect(), fill="none", stroke=DARK, stroke_width=2.5)
    # the number plate
    x, y = at(-108, -102)
    d.shaded(S.rrect(x, y, 64, 50, 10), "#3b4658", outline=outline_of("#3b4658"), stroke=2.5, depth=3)
    # the recess of the door pad
    x, y = at(43, -128)
    d.path(S.rrect(x, y, 58, 86, 10), fill=shade(PANEL, 0.85), stroke=LINE, stroke_width=2.5)
    # lamps over the window and the pad
    lamp(d, *at(-4, -158))
    lamp(d, *at(72, -146), "#8ff7f0")
    plinth(d)


def hull_trim(d, shape_d, band_dy, band, seams=False):
    """The coloured band (and the panel seams) inside the body, then its outline."""
    cp = d.clip(shape_d)
    d.open("g", clip_path=cp)
    bx, by = at(-140, band_dy)
    d.path(S.rrect(bx, by, 280, 10, 0), fill=band)
    d.path(S.rrect(bx, by, 280, 3, 0), fill=lighten(band, 0.35))
    for dx in ((-96, 96) if seams else ()):
        sx, sy = at(dx, band_dy + 10)
        d.path("M%d %d V%d" % (sx, sy, sy + 150), stroke=PANEL, stroke_width=2)
    d.close("g")
    d.path(shape_d, fill="none", stroke=LINE, stroke_width=3, stroke_linejoin="round")


def bezel_hole():
    x, y = at(-43, -132)
    return hole(x, y, 86, 86, 12)


def launch_front(d, f):
    outer = body_path(-196)
    d.shaded(outer + bezel_hole(), HULL, outline=False, depth=6.0)
    hull_trim(d, outer + bezel_hole(), -182, ORANGE)
    # the towers at both sides of the shaft, with their beacons
    for side in (-1, 1):
        x0, y0 = at(side * 114 - 14, -226)
        tower = S.rrect(x0, y0, 28, 220, 8)
        d.shaded(tower, "#d9dee7", outline=LINE, stroke=2.5, depth=3)
        for k in range(5):
            sx, sy = at(side * 114, -214 + k * 40)
            d.path("M%d %d h%d" % (sx - 8, sy, 16), stroke=PANEL, stroke_width=2)
        lamp(d, *at(side * 114, -226), "#ff5a4a")
    # the chevron over the pad: up and away
    for k in range(3):
        cx, cy = at(0, -150 - k * 12)
        d.path("M%d %d L%d %d L%d %d" % (cx - 16, cy + 7, cx, cy - 5, cx + 16, cy + 7), stroke=ORANGE,
               stroke_width=5, stroke_linecap="round", stroke_linejoin="round", opacity=1 - 0.25 * k)
    # hazard stripes along the foot of the shaft
    x, y = at(-96, -36)
    cp = d.clip(S.rrect(x, y, 192, 14, 4))
    d.open("g", clip_path=cp)
    d.path(S.rrect(x, y, 192, 14, 0), fill="#f2c230")
    for i in range(-1, 14):
        d.path("M%d %d l10 0 l-14 14 l-10 0Z" % (x + i * 16 + 8, y), fill=DARK)
    d.close("g")
    d.path(S.rrect(x, y, 192, 14, 4), fill="none", stroke=DARK, stroke_width=2)
    plinth(d)


def mask(d, f):
    d.path(body_path(), fill="#000000")


# ---- the inside, seen through the window and the open roof ----
BW, BH, BX, BY = 260, 200, 130, 100   # drawn at (x, y - 140)


def inside_outline():
    """The inside's shape: under the roof's arc (apex dy -224, eaves dy -198), above the floor."""
    # bg pixels: x = 130 + dx, y = 240 + dy
    return "M2 44 Q22 14 130 14 Q238 14 258 44 V200 H2Z"


def inside(d, f):
    cp = d.clip(inside_outline())
    d.open("g", clip_path=cp)
    d.path(S.rrect(0, 0, BW, BH, 0), fill=d.linear([(0, "#1f4a5c"), (1, "#0f2731")]))
    # the back wall's ribs and a lamp strip
    for i in range(7):
        d.path(S.rrect(16 + i * 36, 20, 6, 160, 3), fill="#2a5d70")
    d.path(S.rrect(20, 30, 220, 6, 3), fill="#8ff7f0", opacity=0.8)
    # lockers and a console
    d.shaded(S.rrect(30, 112, 56, 80, 6), "#3c6f82", outline=outline_of("#3c6f82"), stroke=2, depth=2)
    d.shaded(S.rrect(176, 124, 56, 68, 6), "#3c6f82", outline=outline_of("#3c6f82"), stroke=2, depth=2)
    for cx in (190, 204, 218):
        d.circle(cx, 140, 3, "#ffd36b")
    d.path(S.rrect(182, 152, 44, 16, 3), fill="#8ff7f0", opacity=0.6)
    # the floor
    d.path(S.rrect(0, 178, BW, 22, 0), fill="#0b1c23")
    d.close("g")


# ---- the roofs: hung from the rest line dy -219 at (150, 20) of a 300 x 70 canvas ----
RW, RH, RX, RY = 300, 70, 150, 20


def rat(dx, dy):
    return RX + dx, RY + dy + 219   # dy as building offsets (rest line at dy -219)


def roof_path():
    x0, y0 = rat(-132, -196)
    x1, _ = rat(132, -196)
    _, top = rat(0, -224)
    return "M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x0, y0, x0 + 20, top, RX, top, x1 - 20, top, x1, y0)


def hatch_path():
    x, y = rat(-34, -232)
    return S.rrect(x, y, 68, 16, 7)


def habitat_roof(d, f):
    if f == 2:  # the hatch alone
        d.shaded(hatch_path(), "#d9dee7", outline=LINE, stroke=2.5, depth=2.5)
        cx, cy = rat(0, -224)
        d.path("M%d %d h%d" % (cx - 18, cy, 36), stroke=TEAL, stroke_width=3, stroke_linecap="round")
        return
    roof = roof_path()
    if f == 0:
        d.shaded(roof, HULL, outline=LINE, stroke=3.0, depth=4.0)
        d.shaded(hatch_path(), "#d9dee7", outline=LINE, stroke=2.5, depth=2.5)
        cx, cy = rat(0, -224)
        d.path("M%d %d h%d" % (cx - 18, cy, 36), stroke=TEAL, stroke_width=3, stroke_linecap="round")
    else:  # the hatch is open: its hole shows whatever lies behind
        x, y = rat(-30, -221)
        d.shaded(roof + hole(x, y, 60, 13, 6), HULL, outline=False, depth=4.0)
        d.path(roof, fill="none", stroke=LINE, stroke_width=3, stroke_linejoin="round")
        d.path(S.rrect(x, y, 60, 13, 6), fill="none", stroke=LINE, stroke_width=2.5)
    # antennas and a beacon on the roof
    bx, by = rat(-96, -206)
    d.path("M%d %d V%d" % (bx, by, by - 22), stroke=DARK, stroke_width=2.5, stroke_linecap="round")
    d.circle(bx, by - 24, 3.5, TEAL)
    lamp(d, *rat(98, -205), "#ff5a4a")


def launch_roof(d, f):
    x, y = rat(-110, -224)
    panel = S.rrect(x, y, 220, 28, 8)
    d.shaded(panel, "#d9dee7", outline=LINE, stroke=2.5, depth=3)
    cp = d.clip(panel)
    d.open("g", clip_path=cp)
    for i in range(-1, 16):
        d.path("M%d %d l10 0 l-12 28 l-10 0Z" % (x + i * 16, y), fill="#f2c230", opacity=0.85)
    d.close("g")
    d.path("M%d %d V%d" % (RX, y + 2, y + 26), stroke=DARK, stroke_width=2.5)   # the seam it parts along


# ---- the pads ----

def door_pad(d, f):
    lit = f == 1
    base = "#2fd3c8" if lit else "#55606f"
    if lit:
        d.path(S.rrect(0, 0, 54, 78, 12), fill=base, opacity=0.3)
    d.shaded(S.rrect(4, 4, 46, 70, 10), base, outline=outline_of(base), stroke=3, depth=3)
    # the hand print
    hand = "#eafffd" if lit else "#9aa4b2"
    d.shaded(S.rrect(17, 34, 20, 22, 8), hand, outline=False, depth=1.5)
    for i, h in enumerate((16, 20, 19, 15)):
        d.path(S.rrect(17 + i * 5.2, 34 - h + 6, 4.2, h, 2.1), fill=hand)
    d.path(S.rrect(34, 44, 10, 4.2, 2.1), fill=hand)
    # the status light
    d.circle(27, 14, 4, "#b6ff6a" if lit else "#8a2b2b")


def launch_pad(d, f):
    """The bezel around the launch light (drawn at (x, y - 114), the light shows through)."""
    outer = S.rrect(0, 0, 86, 86, 12)
    hole = S.rrect(13, 17, 60, 58, 6)
    d.path(outer + hole, fill=d.linear([(0, "#aab3c2"), (1, "#6d7686")]), fill_rule="evenodd")
    d.path(outer, fill="none", stroke=DARK, stroke_width=3)
    d.path(hole, fill="none", stroke=DARK, stroke_width=2.5)
    for cx, cy in ((7, 8), (79, 8), (7, 80), (79, 80)):
        d.circle(cx, cy, 2.2, "#e8ecf2")
    d.path(S.rrect(13, 17, 60, 8, 4), fill="#ffffff", opacity=0.25)


def triangle(d, f):
    # points left (towards the pad when it stands right of it); tinted, so near white
    d.shaded(S.rounded_polygon([(3, 12), (21, 2), (21, 22)], 2.5), "#f2f2f2", outline="#6a6a6a",
             stroke=2.5, depth=2)


# ---- the hero seen inside: the hero's own body and suit layers, suit in its default colours ----

def tint_filter(d, colour):
    r, g, b = (int(colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    i = d.uid("tint")
    d.defs.append('<filter id="%s" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                  'values="%.3f 0 0 0 0 0 %.3f 0 0 0 0 0 %.3f 0 0 0 0 0 1 0"/></filter>' % (i, r, g, b))
    return "url(#%s)" % i


def inside_figure(gender):
    def draw(d, f):
        pose = f if f < 4 else 0
        hero.body(gender)(d, pose)
        d.open("g", filter=tint_filter(d, "#d3d2d2"))
        hero.suit_layer1(1, gender)(d, pose)
        d.close("g")
        d.open("g", filter=tint_filter(d, "#fe4400"))
        hero.suit_accents(1, gender)(d, pose)
        d.close("g")
        hero.details(gender)(d, pose)
    return draw


# ---- the splashes ----

def words(text, w, h, size, fill, rim):
    def draw(d, f):
        d.text(w / 2 + 2, h / 2 + 3, text[f], size, fill=rim, max_width=w - 16, opacity=0.35)
        d.text(w / 2, h / 2, text[f], size, fill=fill, stroke=rim, stroke_width=7, max_width=w - 16)
    return draw


PLANET_DISCS = {
    1: ("#e9a27c", "#b5533c", "#f6d2b5", "#c06a4e"),   # warm peach and rust
    2: ("#4f7592", "#1e3a52", "#8fb3c9", "#27506a"),   # slate and deep navy
    3: ("#bfe0f5", "#7fb2d9", "#ffffff", "#9cc8e8"),   # frost and ice
}


def planet_img(d, f):
    p = f if f in PLANET_DISCS else 1
    base, dark, light, band = PLANET_DISCS[p]
    cx = cy = 100
    disc = S.circle(cx, cy, 82)
    d.circle(cx, cy, 96, lighten(base, 0.5), opacity=0.25)
    d.shaded(disc, base, outline=outline_of(dark), stroke=3.5, depth=14, hi_amount=0.25)
    cp = d.clip(disc)
    d.open("g", clip_path=cp)
    for i, (dy, t) in enumerate(((-38, 9), (-8, 14), (26, 8), (52, 11))):
        d.path("M0 %d Q100 %d 200 %d V%d Q100 %d 0 %dZ" % (cy + dy, cy + dy - 14, cy + dy, cy + dy + t,
                                                         cy + dy + t - 14, cy + dy + t),
               fill=band if i % 2 == 0 else mix(base, light, 0.4), opacity=0.7)
    d.circle(cx + 30, cy + 28, 78, dark, opacity=0.28)
    d.close("g")
    d.ellipse(cx - 30, cy - 34, 22, 12, "#ffffff", opacity=0.35)


def star_glow(d, f):
    c = 220
    d.circle(c, c, 200, d.radial([(0, "#ffffff", 0.9), (0.35, "#ffffff", 0.45), (1, "#ffffff", 0)]))
    for i in range(16):
        long = i % 2 == 0
        d.path(S.polygon([(c, c), (c - 12, c - (200 if long else 150)), (c + 12, c - (200 if long else 150))]),
               fill="#ffffff", opacity=0.45 if long else 0.3,
               transform="rotate(%d %d %d)" % (i * 22.5, c, c))


def _register():
    m = __name__
    register("spr_habitat", FW, FH, habitat_front, frames=1, origin=(FX, FY), module=m)
    register("spr_habitat_launch", FW, FH, launch_front, frames=1, origin=(FX, FY), module=m)
    register("spr_habitat_mask", FW, FH, mask, frames=1, origin=(FX, FY), module=m)
    register("spr_habitat_bg", BW, BH, inside, frames=1, origin=(BX, BY), module=m)
    register("spr_habitat_ceiling_1", RW, RH, habitat_roof, frames=3, origin=(RX, RY), module=m)
    register("spr_habitat_ceiling_2", RW, RH, launch_roof, frames=1, origin=(RX, RY), module=m)
    register("spr_habitat_pad", 54, 78, door_pad, frames=2, origin=(0, 0), module=m)
    register("spr_habitat_pad_launch", 86, 86, launch_pad, frames=1, origin=(43, 18), module=m)
    register("spr_triangle_planet", 24, 24, triangle, frames=1, origin="centre", module=m)
    for g in (0, 1):
        register("sprite_%d" % g, hero.W, hero.H, inside_figure(g), frames=5, origin=hero.ORIGIN, module=m)
    register("spr_splash_habitat", 360, 64, words(("HABITAT", "HÁBITAT"), 360, 64, 46, "#ffffff", "#1d6f6a"),
             frames=2, origin="centre", module=m)
    register("spr_splash_unlocked_2", 420, 52,
             words(("UNLOCKED", "DESBLOQUEADO"), 420, 52, 34, "#ffd36b", "#6a3c12"),
             frames=2, origin="centre", module=m)
    register("sprite_250", 520, 72, words(("NEW PLANET", "NUEVO PLANETA"), 520, 72, 50, "#ffffff", "#5a1a1a"),
             frames=2, origin="centre", module=m)
    register("sprite_253", 460, 56, words(("UNLOCKED", "DESBLOQUEADO"), 460, 56, 38, "#ffd36b", "#5a1a1a"),
             frames=2, origin="centre", module=m)
    register("spr_splash_planet_img", 200, 200, planet_img, frames=4, origin="centre", module=m)
    register("spr_star_glow", 440, 440, star_glow, frames=1, origin="centre", module=m)


_register()
