"""The wandering enemies: their small animated world figures and their large fight figures.

Each creature is drawn once, in the pixel box of its fight figure (the fight box divided by the
fight scale), and the world figure is the same drawing shrunk into a smaller box. Fight figures
have two frames: 0 at rest, 1 hurt (eyes squeezed shut, a pale flash over the body); the defeated
enemy shows frame 1 of its fight figure in the world, unscaled. Kinds by tier differ in colour and
in their horns and spikes. Origins are the centre of each picture.

  kind 1 planet 1 swooping flier   118 x 94   three tiers (01, 01b, 01c)
  kind 2 planet 2 slow drifter     131 x 48
  kind 3 planet 3 runner, jumper   154 x 140  (+ the jump figure)
  kind 4 planet 1 fast flier        90 x 90   (+ the spark of its trail)
  kind 5 planet 3 ghost flier       85 x 83   three tiers (05, 05b, 05c), a still figure
"""
import math

from artlib import register, shapes as S
from artlib.colour import mix, shade, lighten, outline_of

M = __name__


def eye(d, x, y, r, hurt, iris="#ffd23a", look=(0.25, 0.2)):
    """A round eye with a slit pupil; hurt squeezes it to a dark crease."""
    if hurt:
        d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (x - r, y - r * 0.2, x, y + r * 0.6, x + r, y - r * 0.2),
               stroke="#2a1020", stroke_width=max(1.5, r * 0.45), stroke_linecap="round")
        return
    d.circle(x, y, r, "#fffaf0", stroke=outline_of(iris), stroke_width=max(1.2, r * 0.18))
    d.circle(x + look[0] * r, y + look[1] * r, r * 0.62, iris)
    d.ellipse(x + look[0] * r, y + look[1] * r, r * 0.18, r * 0.5, "#1b1020")
    d.circle(x - r * 0.35, y - r * 0.4, r * 0.22, "#ffffff")


def flash(d, path_d, hurt):
    """The hurt frame's pale flash over a body shape (kept under half opacity)."""
    if hurt:
        d.path(path_d, fill="#ffe6e6", opacity=0.45)


def scaled(d, sx, sy, fn):
    d.open("g", transform="scale(%.4f %.4f)" % (sx, sy))
    fn()
    d.close("g")


# ---- kind 1: the swooping flier, bat-like with wide membrane wings --------------------------
FLIER_TIERS = [
    dict(body="#c0527a", wing="#7d3a8c", belly="#f1b6a8", horns=0),
    dict(body="#8f3fa6", wing="#4e2a7a", belly="#d9a8e8", horns=2),
    dict(body="#c2361f", wing="#6e1d2a", belly="#f4b06a", horns=4),
]


def flier(d, f, hurt, pal, flap):
    W, H = 118, 94
    cx, cy = W / 2, H / 2 + 6
    lift = math.sin(flap) * 22
    for side in (-1, 1):
        tip = (cx + side * 57, cy - 12 - lift)
        pts = [(cx + side * 12, cy - 10), (cx + side * 30, cy - 28 - lift * 0.6), tip,
               (cx + side * 48, cy + 6 - lift * 0.4), (cx + side * 38, cy + 2 - lift * 0.2),
               (cx + side * 30, cy + 12 - lift * 0.2), (cx + side * 14, cy + 10)]
        wing = S.rounded_polygon(pts, 3)
        d.shaded(wing, pal["wing"], stroke=2.6, depth=3)
        for k in (1, 2):
            d.path("M%.1f %.1f L%.1f %.1f" % (cx + side * 14, cy - 4, pts[2 + k][0], pts[2 + k][1]),
                   stroke=lighten(pal["wing"], 0.3), stroke_width=1.4, opacity=0.8)
        flash(d, wing, hurt)
    body = S.ellipse(cx, cy, 22, 24)
    d.shaded(body, pal["body"], stroke=3, depth=4)
    belly = S.ellipse(cx + 1, cy + 8, 13, 13)
    d.path(belly, fill=pal["belly"], opacity=0.9)
    for k in range(pal["horns"]):
        side = -1 if k % 2 == 0 else 1
        off = 6 + 7 * (k // 2)
        horn = S.polygon([(cx + side * off, cy - 20), (cx + side * (off + 9), cy - 36 + 4 * (k // 2)),
                          (cx + side * (off + 6), cy - 18)])
        d.shaded(horn, "#f3e7c9", stroke=2, depth=1.5)
    # ears
    for side in (-1, 1):
        ear = S.polygon([(cx + side * 8, cy - 18), (cx + side * 16, cy - 34), (cx + side * 19, cy - 14)])
        d.shaded(ear, pal["body"], stroke=2.4, depth=2)
    eye(d, cx - 8, cy - 5, 6.5, hurt)
    eye(d, cx + 8, cy - 5, 6.5, hurt)
    # fangs and mouth
    d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - 8, cy + 8, cx, cy + (16 if hurt else 12), cx + 8, cy + 8),
           stroke=outline_of(pal["body"]), stroke_width=2.2, stroke_linecap="round")
    for side in (-1, 1):
        d.path(S.polygon([(cx + side * 5, cy + 9), (cx + side * 3, cy + 15), (cx + side * 1, cy + 10)]),
               fill="#ffffff", stroke=outline_of(pal["body"]), stroke_width=1)
    flash(d, body, hurt)


# ---- kind 2: the slow drifter, a glowing manta of the dark water planet ---------------------
DRIFT = dict(body="#2f8f9d", rim="#1d5d72", spots="#b9fff0")


def drifter(d, f, hurt, phase):
    W, H = 131, 48
    cx, cy = W / 2, 22
    wave = [math.sin(phase + k * 0.9) * 3 for k in range(9)]
    pts = [(4, cy + 4 + wave[0])]
    for k in range(1, 8):
        pts.append((4 + k * (W - 8) / 8, cy + 14 + wave[k] + (3 if k % 2 else 0)))
    pts.append((W - 4, cy + 4 + wave[8]))
    skirt = "M%.1f %.1f " % (pts[0][0], pts[0][1]) + " ".join("L%.1f %.1f" % p for p in pts[1:]) + \
        " Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (W - 20, 2, cx, 3, 20, 2, pts[0][0], pts[0][1])
    d.shaded(skirt, DRIFT["body"], stroke=2.6, depth=3)
    dome = S.ellipse(cx, cy - 2, 30, 15)
    d.shaded(dome, lighten(DRIFT["body"], 0.15), stroke=2.2, depth=3)
    for k, (sx, sy) in enumerate([(-44, 6), (-30, 10), (30, 10), (44, 6), (-14, 12), (14, 12)]):
        d.circle(cx + sx, cy + sy, 2.2 + (k % 2), DRIFT["spots"], opacity=0.9)
    eye(d, cx - 11, cy - 3, 5.5, hurt, iris="#9cf7ff")
    eye(d, cx + 11, cy - 3, 5.5, hurt, iris="#9cf7ff")
    flash(d, skirt, hurt)


# ---- kind 3: the runner and jumper, a horned ice beetle -------------------------------------
RUN = dict(shell="#3e6fb8", belly="#cfe6ff", leg="#27406b", horn="#f2f7ff")


def runner(d, f, hurt, step, jump=False):
    W, H = 154, 140
    cx, cy = W / 2, 70
    for k, side in enumerate((-1, 1, -1, 1)):
        base_x = cx + (k - 1.5) * 24
        if jump:
            kx, ky, fx, fy = base_x + side * 6, cy + 34, base_x + side * 14, cy + 40
        else:
            swing = math.sin(step + k * math.pi / 2) * 12
            kx, ky, fx, fy = base_x + swing * 0.5, cy + 38, base_x + swing, cy + 62
        d.path("M%.1f %.1f L%.1f %.1f L%.1f %.1f" % (base_x, cy + 16, kx, ky, fx, fy), stroke=outline_of(RUN["leg"]),
               stroke_width=9, stroke_linecap="round", stroke_linejoin="round")
        d.path("M%.1f %.1f L%.1f %.1f L%.1f %.1f" % (base_x, cy + 16, kx, ky, fx, fy), stroke=RUN["leg"],
               stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
    shell = "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        cx - 62, cy + 22, cx - 56, cy - 46, cx + 10, cy - 44, cx + 66, cy - 36, cx + 62, cy + 24)
    d.shaded(shell, RUN["shell"], stroke=3, depth=6)
    d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - 50, cy - 6, cx, cy - 40, cx + 50, cy - 10),
           stroke=lighten(RUN["shell"], 0.4), stroke_width=3, opacity=0.7)
    belly = S.rrect(cx - 54, cy + 10, 108, 18, 9)
    d.shaded(belly, RUN["belly"], stroke=2.4, depth=2)
    horn = "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        cx + 44, cy - 18, cx + 70, cy - 40, cx + 74, cy - 66, cx + 62, cy - 36, cx + 34, cy - 26)
    d.shaded(horn, RUN["horn"], stroke=2.4, depth=2)
    eye(d, cx + 30, cy - 6, 9, hurt, iris="#ff7a3c")
    eye(d, cx + 50, cy - 2, 7, hurt, iris="#ff7a3c")
    flash(d, shell, hurt)


# ---- kind 4: the fast flier, a spiked ember with a short flame tail -------------------------
EMBER = dict(core="#ff9c1a", spike="#c7361c", hot="#fff0a0")


def ember(d, f, hurt, turn):
    W, H = 90, 90
    cx, cy = W / 2, H / 2
    spikes = []
    for k in range(16):
        a = turn + k * math.pi / 8
        r = 42 if k % 2 == 0 else 26
        spikes.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    star = S.rounded_polygon(spikes, 2)
    d.shaded(star, EMBER["spike"], stroke=2.6, depth=3)
    core = S.circle(cx, cy, 24)
    d.shaded(core, EMBER["core"], stroke=2.6, depth=4)
    d.circle(cx - 7, cy - 8, 8, EMBER["hot"], opacity=0.45)
    eye(d, cx - 9, cy - 2, 6.5, hurt, iris="#ff3b2f")
    eye(d, cx + 9, cy - 2, 6.5, hurt, iris="#ff3b2f")
    d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - 8, cy + 11, cx, cy + (7 if hurt else 15), cx + 8, cy + 11),
           stroke=outline_of(EMBER["core"]), stroke_width=2.4, stroke_linecap="round")
    flash(d, star, hurt)


# ---- kind 5: the ghost flier, a pale moth spirit --------------------------------------------
GHOST_TIERS = [
    dict(body="#dfe9ff", wing="#9fb8ef", glow="#7fd0ff"),
    dict(body="#e9dcff", wing="#b497f0", glow="#d39bff"),
    dict(body="#dff7ef", wing="#7fd6bf", glow="#54f0c0"),
]


def ghost(d, f, hurt, pal):
    W, H = 85, 83
    cx, cy = W / 2, H / 2
    for side in (-1, 1):
        upper = S.rounded_polygon([(cx + side * 6, cy - 6), (cx + side * 40, cy - 34), (cx + side * 38, cy + 2)], 6)
        lower = S.rounded_polygon([(cx + side * 6, cy + 4), (cx + side * 32, cy + 30), (cx + side * 14, cy + 34)], 5)
        d.shaded(upper, pal["wing"], stroke=2.4, depth=3)
        d.shaded(lower, shade(pal["wing"], 0.9), stroke=2.4, depth=2)
        d.circle(cx + side * 26, cy - 14, 4.5, pal["glow"], opacity=0.45)
        flash(d, upper, hurt)
    body = "M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        cx - 12, cy - 10, cx, cy - 36, cx + 12, cy - 10, cx + 10, cy + 30, cx, cy + 38, cx - 10, cy + 30, cx - 12, cy - 10)
    d.shaded(body, pal["body"], stroke=2.6, depth=3)
    for side in (-1, 1):
        d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx + side * 3, cy - 26, cx + side * 10, cy - 40, cx + side * 16, cy - 38),
               stroke=outline_of(pal["wing"]), stroke_width=2, stroke_linecap="round")
    eye(d, cx - 5, cy - 12, 4.5, hurt, iris=pal["glow"], look=(0, 0.1))
    eye(d, cx + 5, cy - 12, 4.5, hurt, iris=pal["glow"], look=(0, 0.1))
    flash(d, body, hurt)


# ---- registration ---------------------------------------------------------------------------
def both(name_world, name_fight, box, world, world_frames, draw):
    """The fight figure (2 frames, at the box) and the world figure (frames of motion, shrunk)."""
    bw, bh = box
    ww, wh = world
    register(name_fight, bw, bh, lambda d, f: draw(d, f, f == 1, 0.0), frames=2, origin="centre", module=M)
    if name_world:
        def world_fn(d, f):
            scaled(d, ww / bw, wh / bh, lambda: draw(d, f, False, 2 * math.pi * f / world_frames))
        register(name_world, ww, wh, world_fn, frames=world_frames, origin="centre", module=M)


for i, suffix in enumerate(["", "b", "c"]):
    pal = FLIER_TIERS[i]
    both("spr_enemy_01%s_sml" % suffix, "spr_enemy_01%s_fight" % suffix, (118, 94), (74, 59), 6,
         lambda d, f, hurt, ph, pal=pal: flier(d, f, hurt, pal, ph if ph else 0.6))
    gpal = GHOST_TIERS[i]
    both("spr_enemy_05%s_sml" % suffix, "spr_enemy_05%s_fight" % suffix, (85, 83), (60, 58), 1,
         lambda d, f, hurt, ph, gpal=gpal: ghost(d, f, hurt, gpal))

both("spr_enemy_02_sml", "spr_enemy_02_fight", (131, 48), (92, 34), 8, lambda d, f, hurt, ph: drifter(d, f, hurt, ph))
both("spr_enemy_03_sml", "spr_enemy_03_fight", (154, 140), (77, 70), 6, lambda d, f, hurt, ph: runner(d, f, hurt, ph))
both("spr_enemy_04_sml", "spr_enemy_04_fight", (90, 90), (50, 50), 6,
     lambda d, f, hurt, ph: ember(d, f, hurt, ph / 8))


def runner_jump(d, f):
    scaled(d, 77 / 154, 70 / 140, lambda: runner(d, f, False, 0, jump=True))


register("spr_enemy_03_sml_jump", 77, 70, runner_jump, frames=1, origin="centre", module=M)


def spark(d, f):
    """A soft round spark, white so that the trail's blend colour gives its colour."""
    d.circle(4, 4, 3.6, "#ffffff", opacity=0.55)
    d.circle(4, 4, 2.4, "#ffffff")


register("spr_enemy_spark", 8, 8, spark, frames=1, origin="centre", module=M)
