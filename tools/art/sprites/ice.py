"""The ice cave of planet 3: its body, its back wall, the icicles and their shards.

- `spr_ice_cave` (616 x 435, origin top-left): the vault that hangs from the top of the screen. The
  solid part (the collision mask) is a thick ceiling of snow-capped rock under a glassy ice crust,
  with a heavy ice horn at each end. Below the horns hang translucent frost curtains and along the
  underside a cold glow, all under the mask threshold, so the cave hits only where it looks solid.
- `spr_ice_cave_back` (216 x 540, origin top-left): the far wall inside the cave. The backdrop draws
  it mirrored with its left edge at 216 and plainly at 400, so the left edge of the art is the
  inner side (it melts into the backdrop's band colour RGB(17, 57, 78)) and the right edge the
  cave's outer wall.
- `spr_ice_cave_pick` (30 x 78, two frames, origin top centre): one icicle; it hangs at y 11 with
  its root under the ceiling and lands with its top at y 408, so its tip meets the floor line.
- `spr_ice_cave_pick_shard` (24 x 24, six frames, origin centre): the splinters of a shattered icicle.
"""
import math
import random

from artlib import register, shapes as S
from artlib.colour import mix, shade, lighten

ICE = "#a8ecff"
ICE_DEEP = "#5cc4e6"
ICE_LINE = "#1f5f7a"
ROCK = "#4d6683"
ROCK_DARK = "#33475f"
SNOW = "#f4fbff"
BAND = "#11394e"  # RGB(17, 57, 78), the backdrop's band

CAVE_W, CAVE_H = 616, 435


def _ceiling_underside(rng):
    """The lower edge of the solid body, left to right: a horn at each end, a lumpy crust between."""
    pts = [(0, 0), (0, 246), (8, 262), (20, 250), (30, 206), (38, 150), (44, 100), (50, 62)]
    x = 58
    while x < 560:
        pts.append((x, 44 + rng.uniform(-4, 6)))
        x += rng.uniform(14, 24)
    pts += [(566, 62), (572, 100), (578, 150), (586, 206), (596, 250), (608, 262), (616, 246), (616, 0)]
    return pts


def cave(d, f):
    rng = random.Random(31)
    under = _ceiling_underside(rng)
    body = S.rounded_polygon(under, 6)

    # cold light spilling below the ceiling and the horns (outside the mask: alpha < 0.5)
    glow = d.linear([(0, "#bff4ff", 0.45), (1, "#bff4ff", 0)], 0, 0, 0, 1)
    d.path("M0 40H616V170H0Z", fill=glow)
    # frost curtains below the horns, down to the bottom of the art
    for cx, flip in ((22, 1), (594, -1)):
        curtain = d.linear([(0, "#dff8ff", 0.42), (0.7, "#aee8fa", 0.22), (1, "#aee8fa", 0)], 0, 0, 0, 1)
        pts = [(cx - 22 * flip, 220), (cx + 26 * flip, 220), (cx + 12 * flip, 330), (cx + 18 * flip, 435),
               (cx - 4 * flip, 380), (cx - 14 * flip, 435), (cx - 22 * flip, 320)]
        d.path(S.rounded_polygon(pts, 8), fill=curtain)

    # the ice crust: the whole solid shape in ice, shaded
    d.shaded(body, ICE, outline=ICE_LINE, stroke=3.0, depth=7)
    # the rock core above the crust, with a snow cap on top
    core_pts = [(0, 0), (616, 0), (616, 120), (590, 150), (570, 60), (540, 34)]
    x = 530
    while x > 80:
        core_pts.append((x, 26 + rng.uniform(-5, 4)))
        x -= rng.uniform(26, 40)
    core_pts += [(70, 34), (44, 60), (24, 150), (0, 120)]
    core = S.rounded_polygon(core_pts, 10)
    cp = d.clip(body)
    with d.group(clip_path=cp):
        d.shaded(core, ROCK, outline=ROCK_DARK, stroke=2.0, depth=5, highlight=True, hi_amount=0.2)
        # strata in the rock
        for k, yy in enumerate((8, 17)):
            d.path("M0 %d Q160 %d 308 %d T616 %d" % (yy, yy + 6, yy - 2, yy + 3), stroke=ROCK_DARK,
                   stroke_width=2, opacity=0.5)
        d.path("M0 0H616V7Q460 12 308 6T0 9Z", fill=SNOW)
        # glints on the crust, lit from the upper left
        for i in range(22):
            gx = 60 + i * 23 + rng.uniform(-6, 6)
            gy = 36 + rng.uniform(0, 8)
            d.path("M%.1f %.1f l6 -3" % (gx, gy), stroke="#ffffff", stroke_width=2.2,
                   stroke_linecap="round", opacity=0.8)
        # the horns' facets: lighter on their left faces
        for hx, s in ((20, 1), (596, -1)):
            d.path(S.polygon([(hx - 8 * s, 90), (hx + 8 * s, 96), (hx + 2 * s, 240), (hx - 12 * s, 226)]),
                   fill="#ffffff" if s > 0 else ICE_DEEP, opacity=0.45)
            d.path("M%d 110 L%d 228" % (hx + 6 * s, hx - 2 * s), stroke="#ffffff", stroke_width=2,
                   opacity=0.7, stroke_linecap="round")
    # small stalactites of the crust between the icicle roots (part of the solid body)
    for i in range(11):
        sx = 64 + 43 * i + 21.5
        d.shaded(S.polygon([(sx - 7, 44), (sx + 7, 44), (sx + 1, 62 + (i % 3) * 5)]), ICE, outline=ICE_LINE,
                 stroke=2.0, depth=2)


def back(d, f):
    w, h = 216, 540
    rng = random.Random(7)
    # the outer edge: a craggy vertical wall at the right of the art
    edge = [(0, 0), (208, 0)]
    y = 0
    while y < h:
        y += rng.uniform(40, 70)
        edge.append((196 + rng.uniform(-10, 14), min(y, h)))
    edge += [(216, h), (0, h)]
    wall = S.polygon(edge)
    fill = d.linear([(0, BAND), (0.35, BAND), (1, "#1f5877")], 0, 0, 1, 0)
    d.path(wall, fill=fill)
    cp = d.clip(wall)
    with d.group(clip_path=cp):
        # ice facets, fainter towards the inner side
        for i in range(9):
            fx = 70 + rng.uniform(0, 130)
            fy = rng.uniform(30, 460)
            pts = [(fx, fy), (fx + rng.uniform(14, 30), fy + rng.uniform(20, 50)),
                   (fx + rng.uniform(-6, 10), fy + rng.uniform(60, 110)), (fx - rng.uniform(10, 24), fy + 40)]
            d.path(S.polygon(pts), fill="#3f8fb3", opacity=0.18 + 0.22 * (fx / 216))
        # veins of frost
        for i in range(5):
            vx = 110 + i * 20
            d.path("M%d 0 C%d 140 %d 280 %d 540" % (vx, vx - 20, vx + 24, vx - 6), stroke="#7fd0ec",
                   stroke_width=1.6, opacity=0.25)
    # a lit rim where the wall meets the open air
    d.path("M" + "L".join("%.1f %.1f" % p for p in edge[1:-2]), stroke="#a8ecff", stroke_width=4,
           opacity=0.8, stroke_linejoin="round")


ICICLE_W, ICICLE_H = 30, 78


def icicle(d, f):
    cx = ICICLE_W / 2
    if f == 0:
        pts = [(cx - 11, 0), (cx + 11, 0), (cx + 9, 14), (cx + 4, 48), (cx + 1, 74), (cx - 1, 74),
               (cx - 5, 44), (cx - 10, 16)]
    else:  # a crooked one with a side spike
        pts = [(cx - 10, 0), (cx + 12, 0), (cx + 10, 18), (cx + 6, 34), (cx + 11, 40), (cx + 4, 44),
               (cx + 2, 74), (cx, 74), (cx - 5, 40), (cx - 9, 14)]
    path = S.rounded_polygon(pts, 2.5)
    d.shaded(path, ICE, outline=ICE_LINE, stroke=2.4, depth=3.5, hi_amount=0.55)
    # an inner glint and a cold core line
    d.path("M%.1f 8 L%.1f 46" % (cx - 5, cx - 1.5), stroke="#ffffff", stroke_width=2.4,
           stroke_linecap="round", opacity=0.9)
    d.path("M%.1f 10 L%.1f 58" % (cx + 3, cx + 1), stroke=ICE_DEEP, stroke_width=1.6,
           stroke_linecap="round", opacity=0.7)


SHARDS = [
    [(-8, -6), (7, -8), (2, 9)],
    [(-5, -9), (8, 2), (-2, 8), (-8, 0)],
    [(-9, 2), (0, -8), (9, -1), (1, 6)],
    [(-6, -7), (9, -4), (-3, 9)],
    [(-4, -9), (5, -6), (7, 7), (-6, 5)],
    [(-9, -3), (8, -7), (3, 8)],
]


def shard(d, f):
    c = 12
    pts = [(c + x, c + y) for x, y in SHARDS[f]]
    d.shaded(S.rounded_polygon(pts, 1.5), ICE if f % 2 == 0 else lighten(ICE, 0.4), outline=ICE_LINE,
             stroke=2.0, depth=2.5, hi_amount=0.6)
    d.path("M%.1f %.1f L%.1f %.1f" % (pts[0][0] + 2, pts[0][1] + 2, pts[1][0] - 3, pts[1][1] + 1),
           stroke="#ffffff", stroke_width=1.4, opacity=0.9, stroke_linecap="round")


register("spr_ice_cave", CAVE_W, CAVE_H, cave, 1, (0, 0))
register("spr_ice_cave_back", 216, 540, back, 1, (0, 0))
register("spr_ice_cave_pick", ICICLE_W, ICICLE_H, icicle, 2, (ICICLE_W // 2, 0))
register("spr_ice_cave_pick_shard", 24, 24, shard, 6, "centre")
