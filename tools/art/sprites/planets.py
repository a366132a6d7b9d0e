"""The three planets' scenery: floor tiles, suns and the two landscape layers, in the planet
palettes of the house style.

Background images are numbered as the planet tables number them: background_1 to background_9
(sun, far layer, near layer per planet; see PLANETS). The landscape layers tile horizontally
(period = their width) and are tall enough to stay closed down to the floor at every camera
height (the camera rises at most 50 px). Layer 2 of the room (planet_bg_02) scrolls slower and
is drawn first, so it holds the distant range; layer 3 (planet_bg_01) is the nearer range.

Floor tiles: spr_floor and the three planet tiles are 330 px wide and laid every 320 px, so
their last 10 px repeat their first 10 px; the walking line (y 486 in the room) lies 33 px below
the tile's top (tiles stand at y 453).
"""
import math
import random

from artlib import register, shapes, shade, lighten, mix

S = shapes
LAYER_W = 640
TILE_W, TILE_P, TILE_H = 330, 320, 88
TILE_FLOOR = 33           # the walking line inside the tile
MAX_RISE = 50             # how far the camera can rise above the room's top
GUI_H = 540

# per planet: sky, sun image and its placement, layer images and their y offsets
PLANETS = {
    1: dict(sky="#d8c2dc", sun=(1, 500, -61), near=(2, 276), far=(3, 60)),
    2: dict(sky="#6589a7", sun=(4, 750, 25), near=(5, 172), far=(6, 130)),
    3: dict(sky="#87badf", sun=(7, 570, -120), near=(8, 254), far=(9, 101)),
}


def periodic_line(seed, base, waves, step=16, jitter=0.0, period=LAYER_W):
    """Points of a horizon over one period; the sines have whole numbers of waves per period and
    the jitter is periodic, so the last point equals the first."""
    rnd = random.Random(seed)
    ph = [rnd.uniform(0, 2 * math.pi) for _ in waves]
    n = period // step
    jit = [rnd.uniform(-jitter, jitter) for _ in range(n)]
    pts = []
    for i in range(n + 1):
        x = i * step
        y = base + sum(a * math.sin(2 * math.pi * k * x / period + p) for (k, a), p in zip(waves, ph))
        y += jit[i % n]
        pts.append((x, y))
    return pts


def ridge_path(pts, bottom, period=LAYER_W):
    return S.ridge(period, 0, bottom, pts, period=period)


def tiled(d, period, fn):
    """Draws fn(dx) at -period, 0 and +period so that shapes crossing the seam wrap around."""
    for dx in (-period, 0, period):
        d.open("g", transform="translate(%d 0)" % dx)
        fn()
        d.close("g")


# ---------------------------------------------------------------------------------------------
# Suns (drawn by the room at alpha 0.6)
def sun(num, size, disc, core, halo, rays=0, cx=None, cy=None):
    cx = size / 2 if cx is None else cx
    cy = size / 2 if cy is None else cy

    def draw(d, f):
        d.circle(cx, cy, size / 2, d.radial([(disc / (size / 2) * 0.9, halo, 0.55), (1, halo, 0)]))
        if rays:
            for i in range(rays):
                a = 2 * math.pi * i / rays
                x, y = cx + math.cos(a) * disc * 1.7, cy + math.sin(a) * disc * 1.7
                d.path("M%.1f %.1f L%.1f %.1f" % (cx + math.cos(a) * disc * 1.15, cy + math.sin(a) * disc * 1.15, x, y),
                       stroke=halo, stroke_width=disc * 0.12, stroke_linecap="round", opacity=0.35)
        d.circle(cx, cy, disc, d.radial([(0, "#ffffff"), (0.55, core), (1, mix(core, halo, 0.5))],
                                        0.4, 0.4, 0.7))
        d.circle(cx, cy, disc, "none", stroke=lighten(core, 0.5), stroke_width=3, opacity=0.7)
    register("background_%d" % num, size, size, draw, 1, (0, 0), __name__)


sun(1, 300, 104, "#fff2d2", "#ffe4c2", rays=0)          # Zevudazi: a large pale sun
sun(4, 180, 46, "#a8ded4", "#6fb8b0")                   # Rozodud: a dim teal sun behind the rain
sun(7, 320, 62, "#ffffff", "#eaf6ff", rays=12)          # Zodevo: a small white sun with a cold halo


# ---------------------------------------------------------------------------------------------
# Landscape layers
def layer(num, h, draw):
    register("background_%d" % num, LAYER_W, h, lambda d, f: draw(d), 1, (0, 0), __name__)


def _layer_heights(planet, near_valley):
    """Heights so that both layers stay closed to the bottom of the screen."""
    p = PLANETS[planet]
    near_h = GUI_H + MAX_RISE - p["near"][1] + 10
    far_h = p["near"][1] + near_valley + 40 - p["far"][1]
    return near_h, far_h


# planet 1, Zevudazi: peach ranges far away, rust hills with dark red rocks and teal grass near
P1_NEAR_LINE = periodic_line(11, 62, [(2, 16), (3, 12), (7, 5)], jitter=1.5)
P1_NEAR_H, P1_FAR_H = _layer_heights(1, max(y for x, y in P1_NEAR_LINE))


def p1_far(d):
    h = P1_FAR_H
    sky = PLANETS[1]["sky"]
    back = periodic_line(12, 120, [(3, 40), (5, 20), (11, 6)], jitter=2)
    d.path(ridge_path(back, h), fill=d.linear([(0, mix("#efc2b0", sky, 0.45)), (1, mix("#e7b19c", sky, 0.2))]))
    front = periodic_line(13, 215, [(2, 26), (4, 14), (9, 6)], jitter=2)
    d.path(ridge_path(front, h), fill=d.linear([(0, mix("#e49c7f", sky, 0.25)), (1, "#d9876b")]))


def p1_near(d):
    h = P1_NEAR_H
    base = "#b65a3c"
    line = P1_NEAR_LINE
    d.path(ridge_path(line, h), fill=d.linear([(0, "#c96a45"), (0.35, base), (1, shade(base, 0.72))]))
    # the lit crest: a lighter band along the ridge (upper left light)
    crest = [(x, y + 2) for x, y in line]
    d.path(S.ridge(LAYER_W, 0, 0, crest, period=LAYER_W, closed=False), stroke="#e8956a", stroke_width=5,
           opacity=0.8)
    rnd = random.Random(14)

    def rocks():
        for i in range(6):
            x = 40 + i * 104 + rnd.uniform(-20, 20)
            ytop = min(yy for xx, yy in line if abs(xx - x) < 40) + rnd.uniform(30, 120)
            w, hh = rnd.uniform(26, 48), rnd.uniform(18, 30)
            pts = [(x - w / 2, ytop + hh), (x - w * 0.38, ytop + hh * 0.25), (x - w * 0.05, ytop),
                   (x + w * 0.4, ytop + hh * 0.2), (x + w / 2, ytop + hh)]
            d.path(S.rounded_polygon(pts, 5), fill="#6e2526")
            d.path(S.rounded_polygon([(x - w * 0.34, ytop + hh * 0.35), (x - w * 0.05, ytop + 3),
                                      (x + w * 0.1, ytop + hh * 0.5)], 3), fill="#8e3a34")

    def tufts():
        for i in range(9):
            x = 30 + i * 71 + rnd.uniform(-10, 10)
            y = min(yy for xx, yy in line if abs(xx - x) <= 8) + 4
            for k in range(4):
                a = math.radians(-90 + (k - 1.5) * 22 + rnd.uniform(-6, 6))
                L = rnd.uniform(9, 15)
                d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (x + (k - 1.5) * 3, y, x + math.cos(a) * L * 0.5,
                                                            y + math.sin(a) * L * 0.7, x + math.cos(a) * L,
                                                            y + math.sin(a) * L),
                       stroke="#3f9c8c", stroke_width=3, stroke_linecap="round")
    rocks_state = rnd.getstate()
    tiled(d, LAYER_W, lambda: (rnd.setstate(rocks_state), rocks(), tufts()))


layer(3, P1_FAR_H, p1_far)
layer(2, P1_NEAR_H, p1_near)


# planet 2, Rozodud: blue-grey cliffs with flat tops, dark and wet
def mesa_line(seed, base, count, height):
    """A periodic skyline of flat-topped cliffs with steep faces: plateau k is centred on
    x = k * period / count, so the seam at x = 0 falls in the middle of plateau 0."""
    rnd = random.Random(seed)
    w = LAYER_W / count
    tops = [base - rnd.uniform(0.25, 1.0) * height for _ in range(count)]
    pts = [(0, tops[0])]
    for k in range(count):
        a, b = tops[k], tops[(k + 1) % count]
        mid = (k + 0.5) * w + rnd.uniform(-0.12, 0.12) * w
        low = max(a, b) + rnd.uniform(0.35, 0.7) * height   # the cleft between two cliffs
        pts += [(mid - 22, a + 2), (mid - 12, low), (mid + 12, low), (mid + 22, b + 2)]
        if k + 1 < count:
            pts.append(((k + 1) * w, b + rnd.uniform(-3, 3)))
    pts.append((LAYER_W, tops[0]))
    return pts


def mesa_path(pts, bottom):
    # run on past both edges, so neither the rounding nor a stroke shows at the seam
    body = [(-30, pts[0][1])] + pts[1:-1] + [(LAYER_W + 30, pts[-1][1])]
    return S.rounded_polygon(body + [(LAYER_W + 30, bottom + 60), (-30, bottom + 60)], 5)


P2_NEAR_LINE = mesa_line(21, 120, 4, 90)
P2_NEAR_H, P2_FAR_H = _layer_heights(2, max(y for x, y in P2_NEAR_LINE))


def p2_far(d):
    h = P2_FAR_H
    sky = PLANETS[2]["sky"]
    back = mesa_line(22, 110, 6, 70)
    d.path(mesa_path(back, h), fill=d.linear([(0, mix("#7e98ad", sky, 0.35)), (1, mix("#5d7a92", sky, 0.2))]))
    front = mesa_line(23, 175, 5, 60)
    d.path(mesa_path(front, h), fill=d.linear([(0, "#587790"), (1, "#46647d")]))


def p2_near(d):
    h = P2_NEAR_H
    line = P2_NEAR_LINE
    d.path(mesa_path(line, h), fill=d.linear([(0, "#3c5d78"), (0.5, "#2c4961"), (1, "#1b3247")]))
    # wet, lit cliff edges
    cp = d.clip(mesa_path(line, h))
    d.path(mesa_path([(x, y) for x, y in line], h), fill="none", stroke="#7ea3bd", stroke_width=6,
           opacity=0.8, clip_path=cp)
    for k, yy in enumerate((150, 205, 262, 330)):
        d.path(S.ridge(LAYER_W, 0, 0, periodic_line(60 + k, yy, [(3, 4), (7, 2)]), period=LAYER_W, closed=False),
               stroke="#4f7593" if k % 2 else "#1c3550", stroke_width=2.5, opacity=0.6, clip_path=cp)
    rnd = random.Random(24)
    streaks = [(rnd.uniform(0, LAYER_W), rnd.uniform(30, 200), rnd.uniform(40, 120)) for _ in range(14)]

    def draw_streaks():
        # wet streaks running down the cliff faces
        for x, y, L in streaks:
            top = max(yy for xx, yy in line if abs(xx - x) <= 40) + 14
            d.path("M%.1f %.1f V%.1f" % (x, top + y * 0.2, top + y * 0.2 + L), stroke="#6f93ad",
                   stroke_width=3, stroke_linecap="round", opacity=0.35)
    tiled(d, LAYER_W, draw_streaks)


layer(6, P2_FAR_H, p2_far)
layer(5, P2_NEAR_H, p2_near)


# planet 3, Zodevo: sharp white-blue ridges far away, snowy rounded ridges near
def peak_line(seed, base, count, height, step=8):
    rnd = random.Random(seed)
    w = LAYER_W / count
    peaks = [(rnd.uniform(0.3, 0.7), base - rnd.uniform(0.5, 1.0) * height) for _ in range(count)]
    pts = []
    for i in range(LAYER_W // step + 1):
        x = i * step
        k = int(x // w) % count
        u = (x % w) / w
        px, py = peaks[k]
        valley = base + 10
        y = valley + (py - valley) * (u / px if u < px else (1 - u) / (1 - px)) ** 1.15
        pts.append((x, y))
    pts[-1] = (LAYER_W, pts[0][1])
    return pts


def snow_peaks(d, seed, count, base, height, bottom, rock, lit, shadow, cap=True):
    """A periodic range of sharp peaks, lit from the upper left: a lit face, a shaded face and,
    on the tall ones, a snow cap."""
    rnd = random.Random(seed)
    w = LAYER_W / count
    peaks = [((k + rnd.uniform(0.3, 0.7)) * w, base - rnd.uniform(0.45, 1.0) * height,
              rnd.uniform(0.75, 1.05) * w) for k in range(count)]

    def draw():
        for x, top, half in peaks:
            foot = base + 12
            body = S.rounded_polygon([(x - half, bottom), (x - half, foot), (x - 3, top + 2), (x, top),
                                      (x + 3, top + 2), (x + half, foot), (x + half, bottom)], 4)
            d.path(body, fill=lit)
            cp = d.clip(body)
            d.path(S.polygon([(x, top), (x + half + 2, foot), (x + half + 2, bottom), (x + half * 0.1, bottom)]),
                   fill=shadow, clip_path=cp)
            d.path(S.polygon([(x - half, bottom - (bottom - foot) * 0.4), (x + half, bottom - (bottom - foot) * 0.4),
                              (x + half, bottom), (x - half, bottom)]), fill=rock, opacity=0.5, clip_path=cp)
            if cap and base - top > height * 0.6:
                ch = (foot - top) * 0.32
                d.path(S.rounded_polygon([(x, top - 1), (x + half * 0.32 * ch / (foot - top) * 3, top + ch),
                                          (x + half * 0.12, top + ch * 0.7), (x - half * 0.05, top + ch * 1.05),
                                          (x - half * 0.2, top + ch * 0.75),
                                          (x - half * 0.32 * ch / (foot - top) * 3, top + ch)], 2),
                       fill="#ffffff", clip_path=cp)
    tiled(d, LAYER_W, draw)


def p3_far(d):
    h = P3_FAR_H
    sky = PLANETS[3]["sky"]
    snow_peaks(d, 32, 4, 190, 170, h, mix("#9cc0de", sky, 0.5), mix("#d7ebfa", sky, 0.45),
               mix("#a9c9e6", sky, 0.45))
    snow_peaks(d, 34, 6, 240, 120, h, "#8fb4d6", "#e7f3fd", "#b0cfea")


P3_NEAR_LINE = periodic_line(31, 70, [(2, 22), (3, 14), (7, 6)], jitter=1)
P3_NEAR_H, P3_FAR_H = _layer_heights(3, max(y for x, y in P3_NEAR_LINE))


def p3_near(d):
    h = P3_NEAR_H
    line = P3_NEAR_LINE
    body = ridge_path(line, h)
    d.path(body, fill=d.linear([(0, "#ffffff"), (0.25, "#eef7ff"), (1, "#b3d1ec")]))
    cp = d.clip(body)
    # drifts: soft blue shadows on the lower right of each rise (light from the upper left)
    d.path(ridge_path([(x + 26, y + 18) for x, y in line], h + 40), fill="#cfe2f4", opacity=0.9,
           clip_path=cp)
    d.path(ridge_path([(x - 10, y + 30) for x, y in line], h + 40), fill="#e6f2fc", clip_path=cp)
    d.path(ridge_path([(x, y + 120) for x, y in periodic_line(35, 0, [(3, 14), (5, 6)])], h + 40),
           fill="#c2dbf1", clip_path=cp)
    d.path(S.ridge(LAYER_W, 0, 0, [(x, y + 1.5) for x, y in line], period=LAYER_W, closed=False),
           stroke="#ffffff", stroke_width=3)
    rnd = random.Random(36)
    pines = sorted((rnd.uniform(0, LAYER_W), rnd.uniform(0.7, 1.25)) for _ in range(8))

    def draw_pines():
        for x, s in pines:
            y = min(yy for xx, yy in line if abs(xx - x) <= 8) + 22 * s
            d.rect(x - 2 * s, y - 4 * s, 4 * s, 8 * s, "#5a6f8a")
            for k in range(3):
                ww = 15 * s * (1 - k * 0.25)
                yb = y - k * 12 * s
                d.path(S.rounded_polygon([(x - ww, yb), (x, yb - 20 * s), (x + ww, yb)], 2), fill="#5f8fb8")
                d.path(S.rounded_polygon([(x - ww * 0.8, yb - 3 * s), (x, yb - 20 * s), (x + ww * 0.1, yb - 6 * s)], 2),
                       fill="#ffffff", opacity=0.9)
    tiled(d, LAYER_W, draw_pines)


layer(9, P3_FAR_H, p3_far)
layer(8, P3_NEAR_H, p3_near)


# The planet room's own picture (background layer 0, drawn at alpha 0.25 at the view's top - 100):
# a haze that brightens towards the horizon.
def room_haze(d, f):
    d.rect(0, 0, 8, 700, d.linear([(0, "#ffffff", 0), (0.55, "#ffffff", 0.15), (0.85, "#ffffff", 0.7),
                                   (1, "#ffffff", 0.9)]))


register("bg_room_planet", 8, 700, room_haze, 1, (0, 0), __name__)


# ---------------------------------------------------------------------------------------------
# Floor tiles
def floor_tile(name, draw):
    def full(d, f):
        draw(d)
    register(name, TILE_W, TILE_H, full, 1, (0, 0), __name__)


def _slabs(d, top, colours, gap_col, seed, slab_w=80, rows=((0, 22), (24, 31))):
    """Rounded slabs in courses (period TILE_P), the upper course offset from the lower one."""
    rnd = random.Random(seed)
    sizes = [[rnd.uniform(-4, 4) for _ in range(TILE_P // slab_w)] for _ in rows]

    def draw():
        for ri, (y0, hh) in enumerate(rows):
            off = (slab_w // 2) * ri
            for k in range(TILE_P // slab_w + 1):
                x = k * slab_w - off
                c = colours[(k + ri) % len(colours)]
                d.path(S.rrect(x + 1.5, top + y0 + 1.5, slab_w - 3, hh - 3, 6), fill=c)
                d.path(S.rrect(x + 4, top + y0 + 3, slab_w - 14 + sizes[ri][k % len(sizes[ri])], 3, 1.5),
                       fill=lighten(c, 0.35), opacity=0.8)
    tiled(d, TILE_P, draw)


def floor_generic(d):
    d.rect(0, TILE_FLOOR - 2, TILE_W, TILE_H - TILE_FLOOR + 2, "#9aa0aa")
    _slabs(d, TILE_FLOOR, ["#f2f2f4", "#e6e7ea", "#eeeef1"], "#9aa0aa", 40)
    d.rect(0, TILE_FLOOR + 57, TILE_W, TILE_H, d.linear([(0, "#b7bcc5"), (1, "#8d939e")]))


def floor_p1(d):
    # pale peach slabs on rust soil; teal grass tufts above the line, dark red rocks below
    d.rect(0, TILE_FLOOR - 1, TILE_W, TILE_H, "#8a3b2c")
    _slabs(d, TILE_FLOOR, ["#f4d3bb", "#efc6aa", "#f6dcc8"], "#8a3b2c", 41)
    d.rect(0, TILE_FLOOR + 56, TILE_W, TILE_H, d.linear([(0, "#a6482f"), (1, "#7a2f25")]))
    rnd = random.Random(42)
    tufts = [(rnd.uniform(0, TILE_P), rnd.uniform(0.7, 1.1)) for _ in range(5)]
    rocks = [(rnd.uniform(0, TILE_P), rnd.uniform(0, 1)) for _ in range(4)]

    def extras():
        for x, s in rocks:
            y = TILE_FLOOR + 62 + s * 16
            d.path(S.ellipse(x, y, 9 + 5 * s, 5 + 2 * s), fill="#5e1f22")
            d.path(S.ellipse(x - 2, y - 2, 5 + 2 * s, 2.2), fill="#84332f")
        for x, s in tufts:
            y = TILE_FLOOR + 1
            for k in range(5):
                a = math.radians(-90 + (k - 2) * 20)
                L = (10 + 4 * (2 - abs(k - 2))) * s
                d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (x + (k - 2) * 2.5, y, x + (k - 2) * 2.5 + math.cos(a) * L * 0.4,
                                                            y + math.sin(a) * L * 0.6, x + (k - 2) * 2 + math.cos(a) * L,
                                                            y + math.sin(a) * L),
                       stroke="#2f7f72" if k % 2 else "#46ab97", stroke_width=3.2, stroke_linecap="round")
    tiled(d, TILE_P, extras)


def floor_p2(d):
    # deep navy wet rock with glossy edges, puddles and glowing moss
    navy = "#022337"
    d.rect(0, TILE_FLOOR - 1, TILE_W, TILE_H, navy)
    _slabs(d, TILE_FLOOR, ["#0b3a55", "#083350", "#0e4160"], navy, 43)
    d.rect(0, TILE_FLOOR + 56, TILE_W, TILE_H, d.linear([(0, "#06304a"), (1, "#011a2a")]))
    rnd = random.Random(44)
    puddles = [(rnd.uniform(0, TILE_P), rnd.uniform(14, 26)) for _ in range(2)]
    moss = [(rnd.uniform(0, TILE_P), rnd.uniform(0.6, 1.0)) for _ in range(6)]

    def extras():
        for x, w in puddles:
            d.path(S.ellipse(x, TILE_FLOOR + 2, w, 3.5), fill="#3f8fb0", opacity=0.85)
            d.path(S.ellipse(x - w * 0.3, TILE_FLOOR + 1.2, w * 0.35, 1.2), fill="#bfe8f5", opacity=0.8)
        for x, s in moss:
            y = TILE_FLOOR + 26 + s * 26
            d.circle(x, y, 5 * s, "#3fd0c0", opacity=0.25)
            d.circle(x, y, 2.2 * s, "#8ff5e6")
    tiled(d, TILE_P, extras)


def floor_p3(d):
    # frost ice slabs under a snow cap with cracks
    frost = "#bbd9f6"
    d.rect(0, TILE_FLOOR - 1, TILE_W, TILE_H, "#8fb6df")
    _slabs(d, TILE_FLOOR + 4, [frost, "#c6e0f8", "#b1d2f2"], "#8fb6df", 45, rows=((0, 26), (28, 28)))
    d.rect(0, TILE_FLOOR + 60, TILE_W, TILE_H, d.linear([(0, "#9ec3ea"), (1, "#7fa9d6")]))
    snow = [(x, TILE_FLOOR - 3 + y) for x, y in periodic_line(46, 0, [(2, 2.5), (5, 1.5)], step=10,
                                                              period=TILE_P)]
    rnd = random.Random(47)
    cracks = [(rnd.uniform(0, TILE_P), rnd.uniform(0, 1)) for _ in range(3)]

    def extras():
        d.path(S.ridge(TILE_P, 0, TILE_FLOOR + 9, snow, period=TILE_P), fill="#ffffff")
        d.path(S.ridge(TILE_P, 0, 0, [(x, y + 1) for x, y in snow], period=TILE_P, closed=False),
               stroke="#d6e9fb", stroke_width=2.5)
        for x, s in cracks:
            y = TILE_FLOOR + 14 + s * 20
            d.path("M%.1f %.1f l8 5 l-3 7 l9 6" % (x, y), stroke="#ffffff", stroke_width=1.6, opacity=0.8,
                   stroke_linecap="round", stroke_linejoin="round")
    tiled(d, TILE_P, extras)


floor_tile("spr_floor", floor_generic)
floor_tile("spr_floor_planet_1", floor_p1)
floor_tile("spr_floor_planet_2", floor_p2)
floor_tile("spr_floor_planet_3", floor_p3)
