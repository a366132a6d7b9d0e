"""The hero: bodies 10 and 11, details 12 and 13, suit layers 15 to 70, the three helmet layers, the
jetpack, its exhaust puff, the shield, the dying face and the low-air sign.

Every layer shares one canvas of 66 x 118 and one origin, the point under the soles (33, 102), so
the layers line up pixel for pixel at any scale. The figure faces left (the way of travel), is
about 92 px tall standing (the helmet's dome 8 px under the canvas top, so that at the ceiling it
stays in view) and keeps its head, torso and jetpack still in every frame (the helmet layers and
the jetpack have no pose frames): 0 standing, 1 thrusting, 2 drifting, 3 dead. The 16 px under
the soles stay free. The jetpack's nozzle is 16 px behind the origin and 36 px over it, where the
exhaust puffs start.

The body, the suits, the helmets and the dying face are drawn in design units, a canvas of
100 x 146 with the origin at (50, 140), scaled by K into the sprite (`figure`); their outlines are
widened by 1 / K so that they keep the house's 3 px. The jetpack and the shield are drawn in the
sprite's own pixels.

Tinted layers (suits, helmet shells and accents) are drawn in light greys, so the blend colour gives
the final colour; their outline is a mid grey that the tint turns into a dark tone of that colour.
A layer that lies behind nearer parts of the figure is masked by them, so a far glove never shows
through the torso of the layer under it.
"""
import math

from artlib import register, shapes as S
from artlib.colour import shade, lighten

W, H = 66, 118                # the sprite
ORIGIN = (33, 102)            # the soles' lowest pixels: the point that stands on the floor
K = 0.74                      # design units to sprite pixels
LINE = 1 / K                  # outline widths in design units, so that they stay 3 px wide
DW, DH = 100, 146             # the design canvas
OX, OY = 50, 136              # design coordinates: joints are given from (OX, OY)
D_ORIGIN = (OX, OY + 4)       # the origin in design units

# Tint greys: base, shadow, highlight, outline.
G_BASE, G_SHADOW, G_HI, G_LINE = "#e9e9e9", "#b9b9b9", "#ffffff", "#5a5a5a"
UNDER, UNDER_LINE = "#3b4150", "#1f232d"        # the undersuit of the body
SKIN, SKIN_SHADE, SKIN_LINE = "#f2c6a0", "#d9a27c", "#7a4a30"
HAIR = ("#5b3a29", "#8c3a26")                    # gender 0, gender 1
HEAD = (-4, -100)                                # head centre, from the origin
HEAD_R = 14
HELMET_R = 19.5

ARM_T, LEG_T = 10.0, 12.5

# The jetpack's nozzle in sprite pixels, from the origin (facing forward).
NOZZLE = (16, -36)


def figure(draw):
    """A drawing in design units, placed into the sprite."""
    def placed(d, f):
        d.open("g", transform="translate(%g %g) scale(%g) translate(%g %g)"
               % (ORIGIN[0], ORIGIN[1], K, -D_ORIGIN[0], -D_ORIGIN[1]))
        draw(d, f)
        d.close("g")
    return placed


def P(dx, dy):
    return (OX + dx, OY + dy)


def poly(points):
    return "M" + " L".join("%.2f %.2f" % P(x, y) for x, y in points)


# ---- poses: joints as (dx, dy) from the origin ----
# Each limb is [root, joint, end]. The figure faces left, so "near" limbs are the viewer's side.
POSES = {
    0: dict(near_arm=[(-4, -74), (-9, -59), (-8, -45)], far_arm=[(7, -74), (10, -59), (9, -46)],
            near_leg=[(-3, -44), (-4, -24), (-5, -6)], far_leg=[(5, -44), (6, -24), (6, -6)]),
    1: dict(near_arm=[(-4, -74), (-16, -68), (-26, -67)], far_arm=[(7, -74), (-4, -65), (-15, -61)],
            near_leg=[(-2, -44), (-7, -26), (2, -9)], far_leg=[(5, -44), (1, -27), (10, -10)]),
    2: dict(near_arm=[(-4, -74), (-16, -62), (-24, -52)], far_arm=[(7, -74), (17, -64), (25, -57)],
            near_leg=[(-3, -44), (-12, -28), (-15, -9)], far_leg=[(5, -44), (13, -29), (17, -11)]),
    3: dict(near_arm=[(-4, -74), (-12, -57), (-15, -41)], far_arm=[(7, -74), (14, -58), (18, -44)],
            near_leg=[(-3, -44), (-11, -27), (-3, -8)], far_leg=[(5, -44), (13, -28), (7, -8)]),
}
# Levels from back to front; a level is hidden by every level after it.
LEVELS = ["far_leg", "far_arm", "torso", "near_leg", "near_arm"]


def torso_path(gender):
    if gender == 0:
        pts = [(-13, -82), (11, -82), (13, -70), (11, -54), (10, -40), (-12, -40), (-13, -54), (-15, -70)]
    else:
        pts = [(-12, -82), (10, -82), (12, -71), (8, -58), (11, -40), (-13, -40), (-10, -58), (-14, -71)]
    return S.rounded_polygon([P(x, y) for x, y in pts], 6)


def limb_path(pts):
    return poly(pts)


def tube(d, pts, t, base, shadow, hi, line, line_w=3.0):
    """A limb: outline, shadow tone, base tone shifted to the light, a highlight streak."""
    line_w *= LINE
    p = limb_path(pts)
    rnd = dict(stroke_linecap="round", stroke_linejoin="round")
    d.path(p, stroke=line, stroke_width=t + 2 * line_w, **rnd)
    d.path(p, stroke=shadow, stroke_width=t, **rnd)
    with d.group(transform="translate(-1.2 -1.2)"):
        d.path(p, stroke=base, stroke_width=t * 0.62, **rnd)
        d.path(p, stroke=hi, stroke_width=t * 0.22, opacity=0.8, transform="translate(-0.8 -0.6)", **rnd)


def shaded(d, path_d, base, shadow, hi, line, line_w, hi_off, shadow_off):
    """Base, a shadow tone at the lower right, a highlight at the upper left, an outline."""
    cp = d.clip(path_d)
    big = "M-999 -999H999V999H-999Z"
    d.open("g", clip_path=cp)
    d.path(big, fill=shadow)
    d.open("g", clip_path=d.clip(path_d, "translate(%g %g)" % (-hi_off, -hi_off)))
    d.path(big, fill=hi)
    d.open("g", clip_path=d.clip(path_d, "translate(%g %g)" % (shadow_off, shadow_off)))
    d.path(big, fill=base)
    d.close("g")
    d.close("g")
    d.close("g")
    if line:
        d.path(path_d, fill="none", stroke=line, stroke_width=line_w, stroke_linejoin="round")


def shape(d, path_d, base, shadow=None, hi=None, line=None, line_w=3.0):
    """The house look in design units."""
    shaded(d, path_d, base, shadow or shade(base, 0.8), hi or lighten(base, 0.35), line, line_w * LINE, 3, 2)


def grey(d, path_d, line=True, line_w=3.0):
    shape(d, path_d, G_BASE, G_SHADOW, G_HI, G_LINE if line else None, line_w)


def grey_tube(d, pts, t):
    tube(d, pts, t, G_BASE, G_SHADOW, G_HI, G_LINE)


# ---- occlusion ----

def silhouette(level, pose, gender):
    """Path data and stroke width of a level's outline silhouette (what it hides)."""
    if level == "torso":
        return torso_path(gender), 6.0 * LINE
    t = ARM_T if level.endswith("arm") else LEG_T
    return limb_path(pose[level]), t + 6.0 * LINE


def mask_behind(d, level, pose, gender):
    """A mask that hides everything that the levels in front of `level` cover."""
    front = LEVELS[LEVELS.index(level) + 1:]
    if not front:
        return None
    i = d.uid("mk")
    parts = ['<rect x="-10" y="-10" width="%d" height="%d" fill="#ffffff"/>' % (DW + 20, DH + 20)]
    for lv in front:
        p, sw = silhouette(lv, pose, gender)
        fill = "#000000" if lv == "torso" else "none"
        parts.append('<path d="%s" fill="%s" stroke="#000000" stroke-width="%.1f" '
                     'stroke-linecap="round" stroke-linejoin="round"/>' % (p, fill, sw))
    d.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="-10" y="-10" width="%d" height="%d">%s</mask>'
                  % (i, DW + 20, DH + 20, "".join(parts)))
    return "url(#%s)" % i


def by_levels(d, frame, gender, draw_level):
    """Calls draw_level(level, pose) for each level, back to front, masked by what is in front."""
    pose = POSES[frame]
    for lv in LEVELS:
        m = mask_behind(d, lv, pose, gender)
        if m:
            d.open("g", mask=m)
        draw_level(lv, pose)
        if m:
            d.close("g")


# ---- limb geometry helpers ----

def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def segment_part(pts, t0, t1):
    """The part of a 3-point limb between fractions t0 and t1 of its length."""
    (a, b, c) = pts
    l1 = math.dist(a, b)
    l2 = math.dist(b, c)
    L = l1 + l2

    def at(t):
        s = t * L
        return lerp(a, b, s / l1) if s <= l1 else lerp(b, c, (s - l1) / l2)
    out = [at(t0)]
    if t0 * L < l1 < t1 * L:
        out.append(b)
    out.append(at(t1))
    return out


def foot_path(pts, big=1.0):
    """A boot at the end of a leg, toes pointing forward (left)."""
    x, y = pts[2]
    return S.rrect(OX + x - 9 * big, OY + y - 5, 15 * big, 10, 4.5)


def hand_path(pts, r=5.2):
    x, y = pts[2]
    return S.circle(OX + x, OY + y, r)


# ---- the body ----

def draw_head(d, gender):
    hx, hy = HEAD
    cx, cy = P(hx, hy)
    hair = HAIR[gender]
    hair_line = shade(hair, 0.55)
    if gender == 1:
        # ponytail behind the head
        d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx + 8, cy - 6, cx + 22, cy + 2, cx + 16, cy + 16),
               stroke=hair_line, stroke_width=11, stroke_linecap="round")
        d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx + 8, cy - 6, cx + 22, cy + 2, cx + 16, cy + 16),
               stroke=hair, stroke_width=6, stroke_linecap="round")
    # neck
    shape(d, S.rrect(cx - 2, cy + 8, 10, 12, 3), SKIN, SKIN_SHADE, lighten(SKIN, 0.3), SKIN_LINE, 2.5)
    shape(d, S.circle(cx, cy, HEAD_R), SKIN, SKIN_SHADE, lighten(SKIN, 0.3), SKIN_LINE, 3)
    # hair: a cap over the top and back of the head
    if gender == 0:
        hp = ("M%.1f %.1f A14 14 0 0 1 %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1fZ"
              % (cx - 13, cy - 4, cx + 14, cy + 1, cx + 13, cy + 6, cx + 6, cy - 2, cx + 2, cy - 7,
                 cx - 5, cy - 9, cx - 13, cy - 4))
    else:
        hp = ("M%.1f %.1f A14 14 0 0 1 %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1fZ"
              % (cx - 14, cy - 1, cx + 14, cy + 4, cx + 12, cy + 12, cx + 5, cy - 1, cx + 1, cy - 8,
                 cx - 6, cy - 8, cx - 14, cy - 1))
    shape(d, hp, hair, shade(hair, 0.78), lighten(hair, 0.3), hair_line, 2.2)
    # face, looking left
    d.ellipse(cx - 8, cy - 1, 2.1, 2.6, "#2a1d18")
    d.circle(cx - 8.6, cy - 1.8, 0.8, "#ffffff")
    d.path("M%.1f %.1f q2 -2.2 4.5 -0.8" % (cx - 11, cy - 5.5), stroke=shade(hair, 0.7), stroke_width=1.5,
           stroke_linecap="round")
    d.path("M%.1f %.1f q2.5 1.6 4.5 0" % (cx - 12.5, cy + 6), stroke="#8a4636", stroke_width=1.6,
           stroke_linecap="round")
    d.ellipse(cx - 3, cy + 2.5, 2.6, 1.6, "#e89a86", opacity=0.55)
    if gender == 1:
        d.path("M%.1f %.1f l-1.6 -1.6" % (cx - 9.5, cy - 3.3), stroke="#2a1d18", stroke_width=1.1)


def body(gender):
    def draw(d, f):
        def level(lv, pose):
            if lv == "torso":
                shape(d, torso_path(gender), UNDER, shade(UNDER, 0.8), lighten(UNDER, 0.2), UNDER_LINE)
                return
            t = ARM_T if lv.endswith("arm") else LEG_T
            tube(d, pose[lv], t, UNDER, shade(UNDER, 0.8), lighten(UNDER, 0.25), UNDER_LINE)
            if lv.endswith("arm"):
                shape(d, hand_path(pose[lv]), UNDER, shade(UNDER, 0.8), lighten(UNDER, 0.2), UNDER_LINE, 2.5)
            else:
                shape(d, foot_path(pose[lv]), UNDER, shade(UNDER, 0.8), lighten(UNDER, 0.2), UNDER_LINE, 2.5)
        by_levels(d, f, gender, level)
        draw_head(d, gender)
    return figure(draw)


# ---- suits: layer 1 is the suit itself, layer 2 its accents ----

def seam(d, points, w=1.6):
    d.path(poly(points), stroke=G_SHADOW, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")


def suit_layer1(n, gender):
    """Layer 1 of suit n: the suit itself, with the cut of its family of seams."""
    cut = (n - 1) % 5

    def draw(d, f):
        def level(lv, pose):
            if lv == "torso":
                grey(d, torso_path(gender))
                cp = torso_clip(d, gender)
                d.open("g", clip_path=cp)
                if cut == 0:
                    seam(d, [(-2, -81), (-1, -42)])
                elif cut == 1:
                    for y in (-74, -64, -54):
                        seam(d, [(-16, y), (14, y + 1)], 1.4)
                elif cut == 2:
                    d.path(R(-12, -76, 9, 8, 2), fill="none", stroke=G_SHADOW, stroke_width=1.5)
                    seam(d, [(-2, -81), (-1, -42)], 1.2)
                elif cut == 3:
                    seam(d, [(-12, -82), (10, -44)], 1.8)
                else:
                    seam(d, [(-16, -62), (14, -62)], 2.4)
                    seam(d, [(-16, -50), (14, -50)], 2.4)
                d.close("g")
                d.path(torso_path(gender), fill="none", stroke=G_LINE, stroke_width=3 * LINE, stroke_linejoin="round")
                return
            t = ARM_T if lv.endswith("arm") else LEG_T
            grey_tube(d, pose[lv], t)
            if cut == 1 or cut == 4:
                for at in ((0.25, 0.5, 0.75) if cut == 1 else (0.45,)):
                    seg = segment_part(pose[lv], at, at + 0.03)
                    seam(d, [seg[0], seg[-1]], t * (0.9 if cut == 4 else 0.5))
            if cut == 2 and lv.endswith("leg"):
                seg = segment_part(pose[lv], 0.2, 0.38)
                d.path(poly([seg[0], seg[-1]]), stroke=G_SHADOW, stroke_width=5, stroke_linecap="round", opacity=0.8)
        by_levels(d, f, gender, level)
    return figure(draw)


def gloves(d, lv, pose, long=False):
    if lv.endswith("arm"):
        if long:
            grey_tube(d, segment_part(pose[lv], 0.55, 1.0), ARM_T + 1)
        else:
            grey_tube(d, segment_part(pose[lv], 0.82, 1.0), ARM_T + 1.5)
        grey(d, hand_path(pose[lv], 5.8), line_w=2.5)


def boots(d, lv, pose, long=False):
    if lv.endswith("leg"):
        grey_tube(d, segment_part(pose[lv], 0.6 if long else 0.78, 1.0), LEG_T + 1.5)
        grey(d, foot_path(pose[lv], 1.1), line_w=2.5)


def band(d, pts, t, at, width=0.1):
    grey_tube(d, segment_part(pts, at, at + width), t + 1.5)


def torso_clip(d, gender):
    return d.clip(torso_path(gender))


def on_torso(d, gender, path_d, line=True):
    """Draws a grey shape clipped to the torso, then the torso's outline again over its edge."""
    cp = torso_clip(d, gender)
    d.open("g", clip_path=cp)
    grey(d, path_d, line)
    d.close("g")
    d.path(torso_path(gender), fill="none", stroke=G_LINE, stroke_width=3 * LINE, stroke_linejoin="round")


def stripe_along(d, pts, t, side=1):
    """A thin stripe along a limb, offset to one side."""
    (a, b, c) = pts
    out = []
    for (p, q) in ((a, b), (b, c)):
        dx, dy = q[0] - p[0], q[1] - p[1]
        L = math.hypot(dx, dy) or 1
        nx, ny = -dy / L * side * t * 0.28, dx / L * side * t * 0.28
        out.append((p[0] + nx, p[1] + ny))
    out.append((c[0] + nx, c[1] + ny))
    d.path(poly(out), stroke=G_LINE, stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
    d.path(poly(out), stroke=G_BASE, stroke_width=3, stroke_linecap="round", stroke_linejoin="round")


def R(x, y, w, h, r=3):
    X, Y = P(x, y)
    return S.rrect(X, Y, w, h, r)


def suit_accents(n, gender):
    """Layer 2 of suit n: the parts in the second colour."""
    def draw(d, f):
        def level(lv, pose):
            arm, leg = lv.endswith("arm"), lv.endswith("leg")
            if n == 1:
                gloves(d, lv, pose); boots(d, lv, pose)
                if lv == "torso":
                    on_torso(d, gender, R(-16, -49, 30, 7, 2))
            elif n == 2:
                gloves(d, lv, pose); boots(d, lv, pose)
                if arm or leg:
                    stripe_along(d, pose[lv], ARM_T if arm else LEG_T)
                if lv == "torso":
                    on_torso(d, gender, R(-16, -85, 30, 8, 3))
            elif n == 3:
                gloves(d, lv, pose); boots(d, lv, pose)
                if lv == "torso":
                    on_torso(d, gender, R(-11, -76, 14, 16, 4))
            elif n == 4:
                gloves(d, lv, pose)
                if leg:
                    grey_tube(d, pose[lv], LEG_T + 0.5)
                    grey(d, foot_path(pose[lv], 1.1), line_w=2.5)
                if lv == "torso":
                    on_torso(d, gender, R(-16, -52, 30, 14, 2))
            elif n == 5:
                boots(d, lv, pose)
                if arm:
                    grey(d, S.ellipse(*P(*pose[lv][0]), 8, 6.5), line_w=2.5)
                    grey(d, hand_path(pose[lv], 5.8), line_w=2.5)
                if leg:
                    grey(d, S.circle(*P(*pose[lv][1]), 5.5), line_w=2.5)
            elif n == 6:
                boots(d, lv, pose)
                if arm:
                    band(d, pose[lv], ARM_T, 0.78, 0.12)
                    grey(d, hand_path(pose[lv], 5.8), line_w=2.5)
                if lv == "torso":
                    on_torso(d, gender, poly([(-16, -84), (-6, -84), (14, -50), (14, -40), (4, -40)]) + "Z")
            elif n == 7:
                gloves(d, lv, pose)
                if leg:
                    stripe_along(d, pose[lv], LEG_T, -1)
                    grey(d, foot_path(pose[lv], 1.1), line_w=2.5)
                if lv == "torso":
                    on_torso(d, gender, R(-7, -86, 9, 50, 2))
            elif n == 8:
                if arm:
                    grey_tube(d, segment_part(pose[lv], 0.5, 0.85), ARM_T + 2)
                    grey(d, hand_path(pose[lv], 5.8), line_w=2.5)
                if leg:
                    grey_tube(d, segment_part(pose[lv], 0.5, 0.88), LEG_T + 2)
                    grey(d, foot_path(pose[lv], 1.15), line_w=2.5)
                if lv == "torso":
                    on_torso(d, gender, R(-14, -80, 24, 22, 7))
            elif n == 9:
                boots(d, lv, pose); gloves(d, lv, pose)
                if lv == "torso":
                    cp = torso_clip(d, gender)
                    d.open("g", clip_path=cp)
                    for a, b in (((-12, -82), (9, -44)), ((9, -82), (-12, -44))):
                        d.path(poly([a, b]), stroke=G_LINE, stroke_width=7)
                        d.path(poly([a, b]), stroke=G_BASE, stroke_width=4)
                    d.close("g")
                    on_torso(d, gender, R(-16, -48, 30, 6, 2))
            elif n == 10:
                boots(d, lv, pose)
                if arm:
                    grey_tube(d, segment_part(pose[lv], 0.0, 0.5), ARM_T + 1)
                if lv == "torso":
                    on_torso(d, gender, R(-16, -86, 30, 40, 5))
            elif n == 11:
                gloves(d, lv, pose)
                if arm:
                    band(d, pose[lv], ARM_T, 0.3, 0.1)
                if leg:
                    band(d, pose[lv], LEG_T, 0.3, 0.09)
                    band(d, pose[lv], LEG_T, 0.62, 0.09)
                    grey(d, foot_path(pose[lv], 1.1), line_w=2.5)
            elif n == 12:
                boots(d, lv, pose)
                if arm:
                    band(d, pose[lv], ARM_T, 0.8, 0.12)
                    grey(d, hand_path(pose[lv], 5.8), line_w=2.5)
                if leg:
                    band(d, pose[lv], LEG_T, 0.42, 0.1)
                if lv == "torso":
                    on_torso(d, gender, poly([(-14, -74), (-2, -62), (12, -74), (12, -66), (-2, -54), (-14, -66)]) + "Z")
            elif n == 13:
                gloves(d, lv, pose)
                if leg:
                    grey_tube(d, pose[lv], LEG_T + 0.5)
                    grey(d, foot_path(pose[lv], 1.1), line_w=2.5)
                if lv == "torso":
                    on_torso(d, gender, R(-11, -70, 18, 30, 3))
                    cp = torso_clip(d, gender)
                    d.open("g", clip_path=cp)
                    for x in (-9, 5):
                        d.path(poly([(x, -84), (x, -68)]), stroke=G_LINE, stroke_width=6)
                        d.path(poly([(x, -84), (x, -68)]), stroke=G_BASE, stroke_width=3.5)
                    d.close("g")
            elif n == 14:
                gloves(d, lv, pose, long=True); boots(d, lv, pose, long=True)
                if lv == "torso":
                    X, Y = P(-2, -66)
                    on_torso(d, gender, S.star(X, Y, 9, 4))
        by_levels(d, f, gender, level)
    return figure(draw)


def details(gender):
    """Untinted details over the suit: neck ring, chest light, buckle, soles, seams."""
    def draw(d, f):
        def level(lv, pose):
            if lv == "torso":
                # the helmet's neck ring
                X, Y = P(-2, -83)
                d.path(S.rrect(X - 11, Y - 3, 22, 6, 3), fill="#9aa3b5", stroke="#3d4454", stroke_width=2)
                d.path(S.rrect(X - 9, Y - 2.4, 18, 2, 1), fill="#d9dee8")
                # chest light and buckle
                cx, cy = P(6, -72)
                d.circle(cx, cy, 4.2, "#1e2a36")
                d.circle(cx, cy, 2.6, "#49e0b0")
                d.circle(cx - 0.8, cy - 0.9, 0.9, "#e6fff6")
                bx, by = P(-5, -48)
                d.path(S.rrect(bx - 4, by - 3.5, 8, 7, 1.8), fill="#d0d5de", stroke="#4a5162", stroke_width=1.6)
            elif lv.endswith("leg"):
                x, y = pose[lv][2]
                X, Y = P(x, y)
                d.path(S.rrect(X - 10, Y + 3, 17, 3.5, 1.6), fill="#2b2f39")
            else:
                x, y = pose[lv][2]
                X, Y = P(x, y)
                d.path("M%.1f %.1f a3.5 3.5 0 0 1 5 1" % (X - 3, Y - 1.5), stroke="#4a4f5c", stroke_width=1.1,
                       opacity=0.45)
        by_levels(d, f, gender, level)
    return figure(draw)


# ---- helmets: each design gives its parts for the roles 'shell', 'accent' and 'white' ----
# Which layer carries which role (the helmet table): first colour, second colour, white.
def roles_of(helmet):
    if helmet == 3:
        return {1: "shell", 3: "accent", 2: "white"}
    if helmet == 18:
        return {2: "shell", 3: "accent", 1: "white"}
    return {1: "shell", 2: "accent", 3: "white"}


HX, HY = P(*HEAD)            # helmet centre in canvas pixels
VISOR_GLASS = "#6fc6f0"


def visor_path(kind):
    if kind == "round":
        return S.ellipse(HX - 6.5, HY + 0.5, 12.5, 11)
    if kind == "wide":
        return S.rrect(HX - 19, HY - 8, 27, 16, 7)
    if kind == "slit":
        return S.rrect(HX - 19, HY - 4, 25, 7, 3.5)
    if kind == "big":
        return S.ellipse(HX - 4, HY + 1, 15, 14)
    if kind == "port":
        return S.circle(HX - 7, HY, 9.5)
    raise ValueError(kind)


# The visor of each helmet: the coloured layers leave it open, so the face shows through the glass.
VISORS = {1: "round", 2: "round", 3: "wide", 4: "round", 5: "slit", 6: "wide", 7: "round", 8: "big", 10: "port",
          12: "round", 13: "big", 14: "wide", 15: "round", 16: "round", 17: "slit", 19: "wide", 20: "round"}


def visor(d, kind="round", dark=False):
    """The glass over the face: tinted, see-through, with a reflection."""
    glass = "#1d3550" if dark else VISOR_GLASS
    op = 0.85 if dark else 0.42
    p = visor_path(kind)
    d.path(p, fill=glass, opacity=op)
    d.path(p, fill="none", stroke="#1f3347", stroke_width=2.2)
    cp = d.clip(p)
    d.open("g", clip_path=cp)
    d.path("M%.1f %.1f l9 -9 l4 0 l-12 12Z" % (HX - 17, HY + 2), fill="#ffffff", opacity=0.7)
    d.path("M%.1f %.1f l9 -9 l2 0 l-10 10Z" % (HX - 11, HY + 5), fill="#ffffff", opacity=0.5)
    d.close("g")


def dome(d, r=HELMET_R, cx=None, cy=None, squash=1.0):
    cx = HX if cx is None else cx
    cy = HY if cy is None else cy
    grey(d, S.ellipse(cx, cy, r, r * squash))


def ear(d, r=6.5):
    grey(d, S.circle(HX + 11, HY + 3, r), line_w=2.5)


def lamp(d, x=None, y=None):
    x = HX - 2 if x is None else x
    y = HY - 17 if y is None else y
    d.path(S.rrect(x - 4, y - 3, 8, 6, 2.5), fill="#d8dde6", stroke="#414857", stroke_width=1.8)
    d.circle(x - 1.5, y, 1.8, "#fff6b8")


def antenna(d, x, y, top, ball=3.5):
    d.path("M%.1f %.1f L%.1f %.1f" % (x, y, x + 2, top), stroke=G_LINE, stroke_width=4.5, stroke_linecap="round")
    d.path("M%.1f %.1f L%.1f %.1f" % (x, y, x + 2, top), stroke=G_BASE, stroke_width=2, stroke_linecap="round")
    grey(d, S.circle(x + 2, top, ball), line_w=2.2)


def polyc(points):
    return S.polygon([(HX + x, HY + y) for x, y in points])


def rpolyc(points, r=2.5):
    return S.rounded_polygon([(HX + x, HY + y) for x, y in points], r)


def helmet_parts(n, role, d):
    """Draws helmet n's parts of one role."""
    if n == 1:
        if role == "shell": dome(d)
        elif role == "accent":
            d.open("g", clip_path=d.clip(S.circle(HX, HY, HELMET_R)))
            grey(d, S.rrect(HX - 4, HY - 22, 8, 20, 3), line_w=2.5)
            d.close("g"); ear(d)
        else: visor(d); lamp(d)
    elif n == 2:
        if role == "shell": dome(d)
        elif role == "accent": antenna(d, HX + 9, HY - 14, HY - 25, 3); ear(d)
        else: visor(d)
    elif n == 3:
        if role == "shell": dome(d)
        elif role == "white": visor(d, "wide")
        else: grey(d, rpolyc([(-10, -17), (-2, -27), (10, -25), (17, -12), (8, -15), (0, -19)], 3))
    elif n == 4:
        if role == "shell": dome(d, squash=1.12)
        elif role == "accent":
            d.open("g", clip_path=d.clip(S.ellipse(HX, HY, HELMET_R, HELMET_R * 1.12)))
            grey(d, S.rrect(HX - 24, HY + 9, 48, 6, 2), line_w=2.5)
            d.close("g")
        else: visor(d); lamp(d, HX + 4, HY - 19)
    elif n == 5:
        if role == "shell": grey(d, S.rrect(HX - 19, HY - 20, 38, 38, 10))
        elif role == "accent": grey(d, S.rrect(HX - 21, HY - 10, 28, 20, 6), line_w=2.5)
        else: visor(d, "slit", dark=True)
    elif n == 6:
        if role == "shell": dome(d, r=20)
        elif role == "accent":
            # breathing hoses from the chin round to the back
            for off in (0, 5):
                pth = "M%.1f %.1f q6 12 22 4" % (HX - 12 + off, HY + 13)
                d.path(pth, stroke=G_LINE, stroke_width=6, fill="none", stroke_linecap="round")
                d.path(pth, stroke=G_BASE, stroke_width=3.4, fill="none", stroke_linecap="round")
            ear(d, 5.5)
        else: visor(d, "wide"); lamp(d, HX + 6, HY - 18)
    elif n == 7:
        if role == "shell": dome(d)
        elif role == "accent":
            grey(d, "M%.1f %.1f q-12 -5 -10 -19 q3 10 12 11Z" % (HX - 12, HY - 8), line_w=2.5)
            grey(d, "M%.1f %.1f q12 -5 10 -19 q-3 10 -12 11Z" % (HX + 12, HY - 8), line_w=2.5)
        else: visor(d)
    elif n == 8:
        if role == "shell": dome(d)
        elif role == "accent":
            grey(d, rpolyc([(-15, -10), (-13, -28), (-2, -18)], 2), line_w=2.5)
            grey(d, rpolyc([(4, -18), (13, -28), (16, -9)], 2), line_w=2.5)
        else: visor(d, "big")
    elif n == 9:
        if role == "shell":
            grey(d, "M%.1f %.1f a19 19 0 0 1 38 0 v6 h-38Z" % (HX - 19, HY - 2))
        elif role == "accent":
            grey(d, S.rrect(HX - 21, HY - 8, 42, 7, 3), line_w=2.5)
        else:
            for gx in (-12, -1):
                d.circle(HX + gx, HY - 4.5, 6.5, "#b88a3a", stroke="#4c3713", stroke_width=2)
                d.circle(HX + gx, HY - 4.5, 4.2, VISOR_GLASS, opacity=0.8)
                d.circle(HX + gx - 1.5, HY - 6, 1.3, "#ffffff")
    elif n == 10:
        if role == "shell":
            dome(d, r=21)
            for a in range(0, 360, 45):
                x = HX + 17 * math.cos(math.radians(a))
                y = HY + 17 * math.sin(math.radians(a))
                d.circle(x, y, 1.4, G_LINE)
        elif role == "accent": grey(d, S.circle(HX - 7, HY, 12.5), line_w=2.5)
        else: visor(d, "port")
    elif n == 11:
        if role == "shell": grey(d, "M%.1f %.1f a19 19 0 0 1 38 0 v14 q-19 8 -38 0Z" % (HX - 19, HY - 2))
        elif role == "accent":
            grey(d, "M%.1f %.1f q10 -16 26 -4 q-10 -2 -14 8 q-6 -6 -12 -4Z" % (HX - 2, HY - 19), line_w=2.5)
        else:
            for yy in (-5, 1):
                d.path(S.rrect(HX - 19, HY + yy, 18, 3, 1.5), fill="#161b26")
    elif n == 12:
        if role == "shell": dome(d)
        elif role == "accent":
            grey(d, polyc([(-16, -10), (-14, -24), (-8, -17), (-3, -27), (3, -19), (9, -26), (11, -16),
                           (17, -19), (17, -6), (0, -13)]), line_w=2.5)
        else: visor(d)
    elif n == 13:
        if role == "shell": dome(d)
        elif role == "accent":
            for x0, x1 in ((-6, -14), (2, 8)):
                d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (HX + x0, HY - 17, HX + x0, HY - 23, HX + x1, HY - 25),
                       stroke=G_LINE, stroke_width=4.5, stroke_linecap="round")
                d.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (HX + x0, HY - 17, HX + x0, HY - 23, HX + x1, HY - 25),
                       stroke=G_BASE, stroke_width=2, stroke_linecap="round")
                grey(d, S.circle(HX + x1, HY - 25, 2.8), line_w=2)
        else: visor(d, "big")
    elif n == 14:
        if role == "shell": dome(d)
        elif role == "accent":
            grey(d, "M%.1f %.1f q10 -12 22 -6 q-8 4 -10 16Z" % (HX + 2, HY - 18), line_w=2.5)
        else: visor(d, "wide")
    elif n == 15:
        if role == "shell": dome(d)
        elif role == "accent":
            grey(d, S.ellipse(HX - 4, HY - 20, 4.5, 8), line_w=2.5)
            grey(d, S.ellipse(HX + 7, HY - 19, 4.5, 7.5), line_w=2.5)
        else: visor(d)
    elif n == 16:
        if role == "shell": grey(d, "M%.1f %.1f a19 19 0 0 1 38 0 v6 h-38Z" % (HX - 19, HY - 2))
        elif role == "accent":
            d.path("M%.1f %.1f v-5" % (HX, HY - 19), stroke=G_LINE, stroke_width=4)
            grey(d, S.ellipse(HX - 9, HY - 25, 9, 3), line_w=2)
            grey(d, S.ellipse(HX + 9, HY - 25, 9, 3), line_w=2)
            grey(d, S.rrect(HX - 22, HY + 1, 24, 5, 2.5), line_w=2)
        else:
            d.circle(HX, HY - 25, 2.4, "#f2c230", stroke="#6b5210", stroke_width=1.5)
            visor(d, "round")
    elif n == 17:
        if role == "shell": dome(d)
        elif role == "accent":
            grey(d, "M%.1f %.1f q-6 -10 -16 -11 q14 -2 16 6 q2 -8 16 -6 q-10 2 -16 11Z" % (HX - 2, HY - 17),
                 line_w=2.5)
        else: visor(d, "slit", dark=True)
    elif n == 18:
        if role == "white":
            p = S.circle(HX, HY - 1, 20.5)
            d.path(p, fill=VISOR_GLASS, opacity=0.28)
            d.path(p, fill="none", stroke="#2b4660", stroke_width=2.5)
            d.path("M%.1f %.1f a17 17 0 0 1 13 -12" % (HX - 14, HY - 7), stroke="#ffffff", stroke_width=3,
                   opacity=0.75, stroke_linecap="round")
        elif role == "shell":
            grey(d, S.rrect(HX - 19, HY + 11, 38, 9, 4))
            grey(d, S.rrect(HX - 6, HY - 24, 12, 5, 2.5), line_w=2.2)
        else:
            antenna(d, HX - 1, HY - 23, HY - 27, 2)
    elif n == 19:
        if role == "shell": dome(d)
        elif role == "accent":
            d.open("g", clip_path=d.clip(S.circle(HX, HY, HELMET_R)))
            for x in (-3, 5):
                grey(d, S.rrect(HX + x, HY - 22, 5, 40, 2), line_w=2)
            d.close("g")
            grey(d, S.rrect(HX + 10, HY - 12, 14, 5, 2.5), line_w=2.2)
        else: visor(d, "wide", dark=True)
    elif n == 20:
        if role == "shell": dome(d)
        elif role == "accent":
            grey(d, polyc([(-13, -12), (-15, -25), (-8, -20), (-1, -28), (6, -20), (13, -25), (12, -12)]),
                 line_w=2.5)
        else:
            visor(d)
            d.circle(HX - 1, HY - 18, 2.2, "#e23a6b", stroke="#6d1230", stroke_width=1.2)
    else:
        raise ValueError(n)


def helmet_layer(layer):
    def draw(d, f):
        n = f if f >= 1 else 1       # frame 0 is never worn; it repeats helmet 1
        role = roles_of(n)[layer]
        hole = VISORS.get(n) if role != "white" else None
        if hole:
            i = d.uid("vm")
            d.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                          '<rect width="%d" height="%d" fill="#ffffff"/><path d="%s" fill="#000000"/></mask>'
                          % (i, DW, DH, DW, DH, visor_path(hole)))
            d.open("g", mask="url(#%s)" % i)
        helmet_parts(n, role, d)
        if hole:
            d.close("g")
    return figure(draw)


# ---- the rest of the figure ----

def jetpack(d, f):
    """Two tanks on a back plate, in sprite pixels; the nozzle under them at NOZZLE."""
    nx, ny = ORIGIN[0] + NOZZLE[0], ORIGIN[1] + NOZZLE[1]
    x0, y0 = nx - 7.5, ny - 27
    shape_px(d, S.rrect(x0, y0, 15, 26, 6), "#c9ced8", "#9aa1ae", "#eef1f6", "#3b404c", 2.6)
    shape_px(d, S.rrect(x0 + 2.5, y0 + 3, 4.5, 18, 2.2), "#e2563f", "#b23e2d", "#f28a77", "#5a1c14", 1.5)
    shape_px(d, "M%.1f %.1f h8 l1.6 4.5 h-11.2Z" % (nx - 4, ny - 3), "#7b8291", "#5b616d", "#a7adb8",
             "#2e323b", 1.6)
    d.circle(x0 + 10.5, y0 + 6, 1.8, "#49e0b0")


def shape_px(d, path_d, base, shadow, hi, line, line_w):
    """The house look in sprite pixels."""
    shaded(d, path_d, base, shadow, hi, line, line_w, 2, 1.5)


def jetpack_silhouette(d, fill):
    """The tanks' shape, for the body silhouette."""
    nx, ny = ORIGIN[0] + NOZZLE[0], ORIGIN[1] + NOZZLE[1]
    d.path(S.rrect(nx - 8.5, ny - 28, 17, 32, 7), fill=fill)


def puff(d, f):
    """One exhaust puff, drawn white so the colour tint shows; its centre is 5 px right of the
    origin, its top 20 px over it (the game draws it 16 px over the hero's origin, so it starts at
    the nozzle)."""
    cx, top = PUFF_ORIGIN[0] + 5, PUFF_ORIGIN[1] - 20
    if f == 1:       # thrusting: a long flame into smoke
        p = "M%.1f %.1f q6.5 8 5 16 q-1.6 5.5 -5 5.5 q-3.4 0 -5 -5.5 q-1.5 -8 5 -16Z" % (cx, top)
        d.path(p, fill="#ffffff", opacity=0.95)
        d.path("M%.1f %.1f q3.2 5.6 2.4 10.4 q-0.8 3.2 -2.4 3.2 q-1.6 0 -2.4 -3.2 q-0.8 -4.8 2.4 -10.4Z"
               % (cx, top + 2.4), fill="#ffffff")
        d.circle(cx, top + 19, 4, "#e6e6e6", opacity=0.9)
    elif f == 0:     # standing: a small soft cloud
        for dx, dy, r in ((-2.4, 14.5, 4), (2.4, 16, 4.4), (0, 11, 3.6)):
            d.circle(cx + dx, top + dy, r, "#f0f0f0", opacity=0.9)
    elif f == 2:     # drifting: a medium cloud
        for dx, dy, r in ((-3.2, 11, 4.8), (3.2, 13.5, 5.2), (0, 17.5, 4.8), (0, 7, 3.6)):
            d.circle(cx + dx, top + dy, r, "#f4f4f4", opacity=0.9)
    else:            # dead: a thin wisp
        d.path("M%.1f %.1f q-4 6.5 0 11 q4 5 0 9.5" % (cx, top + 1.5), stroke="#e0e0e0", stroke_width=2.8,
               stroke_linecap="round", opacity=0.8)


PUFF_W, PUFF_H = 22, 26
PUFF_ORIGIN = (6, 22)


def shield(d, f):
    """The energy shield: a glassy bubble round the whole figure, in sprite pixels, see-through
    (kept under the mask threshold)."""
    stretch = {0: (0, 0), 1: (-2, 1), 2: (0, -2), 3: (0, 0)}[f]
    cx, cy = ORIGIN[0] + stretch[0] * 0.5, 57
    rx, ry = 31 - abs(stretch[0]), 54 + stretch[1]
    p = S.ellipse(cx, cy, rx, ry)
    fill = d.radial([(0, "#8ff3ff", 0.05), (0.75, "#6fdcff", 0.18), (1, "#c9f7ff", 0.45)])
    d.path(p, fill=fill)
    d.path(p, fill="none", stroke="#b9f4ff", stroke_width=2, opacity=0.45)
    d.path("M%.1f %.1f a%.1f %.1f 0 0 1 %.1f %.1f" % (cx - rx * 0.78, cy - ry * 0.25, rx, ry, rx * 0.6,
                                                        -ry * 0.62),
           stroke="#ffffff", stroke_width=3, opacity=0.45, stroke_linecap="round")
    d.circle(cx + rx * 0.55, cy + ry * 0.58, 2.4, "#ffffff", opacity=0.4)


@figure
def dying(d, f):
    """The face going blue for want of air, drawn over the face of body 10 or 11."""
    cx, cy = P(*HEAD)
    cp = d.clip(S.circle(cx, cy, HEAD_R - 1.2))
    d.open("g", clip_path=cp)
    d.ellipse(cx - 6, cy + 2, 10, 11, d.radial([(0, "#9fd0e6", 0.85), (0.7, "#9fd0e6", 0.7), (1, "#9fd0e6", 0)]))
    d.close("g")
    # screwed-up eyes, an open gasping mouth, a bead of sweat
    d.path("M%.1f %.1f l3 1.5 l-3 1.5" % (cx - 10, cy - 2.5), stroke="#1d2a38", stroke_width=1.5, fill="none",
           stroke_linecap="round", stroke_linejoin="round")
    d.ellipse(cx - 10.5, cy + 6.5, 2.4, 2.9, "#3a1420", stroke="#1d2a38", stroke_width=1)
    d.path("M%.1f %.1f q-2.5 3.5 0 5 q2.5 -1.5 0 -5Z" % (cx + 1, cy - 9), fill="#d8f4ff", stroke="#4f8fb2",
           stroke_width=0.9)


LOW_AIR_W, LOW_AIR_H = 36, 30
LOW_AIR_ORIGIN = (18, 24)     # drawn 112 px over the origin: its triangle ends 12 px over the helmet


def low_air(d, f):
    """The low-air sign: a warning triangle with an air bottle, floating over the head."""
    w = LOW_AIR_W
    p = S.rounded_polygon([(w / 2, 2), (w - 2, 28), (2, 28)], 4)
    shape_px(d, p, "#ffb020", "#e07d10", "#ffe08a", "#6b3206", 2.6)
    # the bottle, emptying
    d.path(S.rrect(w / 2 - 3.5, 11, 7, 13.5, 2.4), fill="#ffffff", stroke="#6b3206", stroke_width=1.6)
    d.path(S.rrect(w / 2 - 2, 8.2, 4, 3.2, 0.8), fill="#6b3206")
    d.path(S.rrect(w / 2 - 2.4, 20.5, 4.8, 2.8, 0.8), fill="#e2403a")


# ---- registration ----

def _register():
    for g in (0, 1):
        register("sprite_%d" % (10 + g), W, H, body(g), frames=4, origin=ORIGIN, module=__name__)
        register("sprite_%d" % (12 + g), W, H, details(g), frames=4, origin=ORIGIN, module=__name__)
        for n in range(1, 15):
            base = 15 + 4 * (n - 1) + 2 * g
            register("sprite_%d" % base, W, H, suit_layer1(n, g), frames=4, origin=ORIGIN, module=__name__)
            register("sprite_%d" % (base + 1), W, H, suit_accents(n, g), frames=4, origin=ORIGIN,
                     module=__name__)
    for layer in (1, 2, 3):
        register("spr_helmet_lay_%d" % layer, W, H, helmet_layer(layer), frames=21, origin=ORIGIN,
                 module=__name__)
    register("spr_astro_jetpack", W, H, jetpack, frames=1, origin=ORIGIN, module=__name__)
    register("spr_astro_shield", W, H, shield, frames=4, origin=ORIGIN, module=__name__)
    register("spr_astronaut_dying", W, H, dying, frames=2, origin=ORIGIN, module=__name__)
    register("spr_jetpack", PUFF_W, PUFF_H, puff, frames=4, origin=PUFF_ORIGIN, module=__name__)
    register("spr_low_air", LOW_AIR_W, LOW_AIR_H, low_air, frames=1, origin=LOW_AIR_ORIGIN, module=__name__)


_register()
