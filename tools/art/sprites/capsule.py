"""The landing capsule: `spr_capsule_big` (0 falling, 1 landed and shut, 2 to 9 the door opening,
10 the inside that `capsule_bg` shows behind the door), the trail and launch copy
`spr_capsule_2_big`, the re-entry glow, the shadow on the floor, and the small capsule of the
drop from orbit with its glow.

The big sprites share one canvas and one origin, 10 px above the floor the capsule stands on. The
hero stands in the door 25 px above the origin, so the door opening is a little taller than his
118 px. The engine bells are at the top: mirrored on both axes for the launch, they are at the
bottom, 162 to 186 px under the origin, where the exhaust comes out.
"""
from artlib import register, shapes as S
from artlib.colour import mix, shade, lighten, outline_of

W, H = 200, 212
OX, OY = 100, 196            # the floor is at OY + 10
HULL = "#e3e7ee"
TRIM = "#e8792b"
SHIELD = "#5b4a4a"
LINE = outline_of("#7a8294")

DOOR = (62, 46, 76, 126)     # x, y, w, h of the door opening (hero: feet at y 171, head at 53)


def hull_path():
    # a bell: narrow top with the engine ring, wide bottom above the heat shield
    return ("M58 30 Q50 34 46 50 C38 90 28 130 26 168 Q26 178 40 180 H160 Q174 178 174 168 C172 130 162 90 154 50 Q150 34 142 30Z")


def engines(d):
    for x in (76, 100, 124):
        d.shaded("M%d 28 l-8 -18 h16 l-8 18Z" % x, "#8b93a3", outline="#2e333d", stroke=2.5, depth=2)
    d.shaded(S.rrect(60, 22, 80, 12, 5), "#a9b0bd", outline="#2e333d", stroke=2.5, depth=2.5)


def hull(d, landed):
    d.shaded(hull_path(), HULL, outline=LINE, stroke=3.0, depth=6.0)
    # the orange band and the heat shield
    cp = d.clip(hull_path())
    d.open("g", clip_path=cp)
    d.path(S.rrect(0, 150, W, 12, 0), fill=TRIM)
    d.path(S.rrect(0, 150, W, 3, 0), fill=lighten(TRIM, 0.35))
    d.close("g")
    d.shaded("M30 172 Q100 192 170 172 L166 182 Q100 200 34 182Z", SHIELD, outline=outline_of(SHIELD),
             stroke=3.0, depth=3)
    # rivets along the seams
    for i in range(9):
        y = 50 + i * 12
        d.circle(52 - (y - 50) * 0.18, y, 1.3, "#9aa2b2")
        d.circle(148 + (y - 50) * 0.18, y, 1.3, "#9aa2b2")
    engines(d)


def legs(d, out):
    for side in (-1, 1):
        if out:
            hip = (OX + side * 58, 160)
            foot = (OX + side * 80, OY + 6)
            d.path("M%d %d L%d %d" % (hip[0], hip[1], foot[0], foot[1]), stroke="#2e333d", stroke_width=9,
                   stroke_linecap="round")
            d.path("M%d %d L%d %d" % (hip[0], hip[1], foot[0], foot[1]), stroke="#9aa2b2", stroke_width=5,
                   stroke_linecap="round")
            d.shaded(S.rrect(foot[0] - 11, foot[1] - 3, 22, 7, 3), "#7b8291", outline="#2e333d", stroke=2.5,
                     depth=2)
        else:
            d.path("M%d %d L%d %d" % (OX + side * 60, 150, OX + side * 70, 176), stroke="#2e333d",
                   stroke_width=9, stroke_linecap="round")
            d.path("M%d %d L%d %d" % (OX + side * 60, 150, OX + side * 70, 176), stroke="#9aa2b2",
                   stroke_width=5, stroke_linecap="round")


def door_frame(d):
    x, y, w, h = DOOR
    d.path(S.rrect(x - 5, y - 5, w + 10, h + 10, 16), fill="none", stroke=shade(HULL, 0.6), stroke_width=6)
    d.path(S.rrect(x - 5, y - 5, w + 10, h + 10, 16), fill="none", stroke=LINE, stroke_width=2)


def door_panel(d, lift, leak=False):
    """The hatch, slid up by `lift` px into the hull (clipped to the opening)."""
    x, y, w, h = DOOR
    cp = d.clip(S.rrect(x, y, w, h, 12))
    d.open("g", clip_path=cp)
    p = S.rrect(x, y - lift, w, h, 12)
    d.shaded(p, mix(HULL, "#b9c2d0", 0.4), outline=LINE, stroke=2.5, depth=4)
    # a porthole and the handle on the hatch
    d.circle(x + w / 2, y - lift + 34, 13, "#2b5e8a", stroke=LINE, stroke_width=3)
    d.path("M%.1f %.1f a11 11 0 0 1 12 -8" % (x + w / 2 - 9, y - lift + 32), stroke="#9fdcff", stroke_width=2.5,
           opacity=0.8, fill="none")
    d.path(S.rrect(x + w - 16, y - lift + 72, 6, 20, 3), fill=TRIM, stroke=outline_of(TRIM), stroke_width=1.5)
    d.close("g")
    if leak:
        # unlatched: a line of light around the hatch
        d.path(S.rrect(x + 1, y + 1, w - 2, h - 2, 11), fill="none", stroke="#fff2b0", stroke_width=2.2, opacity=0.9)


def opening_cut(d, lift):
    """The part of the opening that the hatch has left: transparent, so the hero and the inside show."""
    x, y, w, h = DOOR
    open_h = min(h, lift)
    if open_h <= 0:
        return None
    return S.rrect(x, y + h - open_h, w, open_h, 12 if open_h > 24 else open_h / 2)


def capsule_big(d, f):
    if f == 10:
        inside(d)
        return
    x, y, w, h = DOOR
    lift = 0 if f <= 2 else h * (f - 2) / 7.0
    if f == 0:
        # falling: the heat shield glows, the legs are folded
        d.ellipse(OX, 186, 74, 14, d.radial([(0, "#ffd36b", 0.9), (1, "#ff5a1f", 0)]))
    cut = opening_cut(d, lift) if f >= 2 else None
    if cut:
        i = d.uid("cut")
        d.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                      '<rect width="%d" height="%d" fill="#ffffff"/><path d="%s" fill="#000000"/></mask>'
                      % (i, W, H, W, H, cut))
        d.open("g", mask="url(#%s)" % i)
    legs(d, out=f >= 1)
    hull(d, f >= 1)
    if f == 0:
        d.path("M34 182 Q100 200 166 182", stroke="#ffb347", stroke_width=3, fill="none", opacity=0.9)
    door_frame(d)
    door_panel(d, lift, leak=(f == 2))
    if cut:
        d.close("g")
    # the lamp over the door: red while shut, green once open
    d.circle(OX, 40, 4, "#49e0b0" if f >= 9 else "#e2403a", stroke="#2e333d", stroke_width=1.5)


def inside(d):
    """Frame 10: the inside of the capsule behind the door: padded wall, a seat, a light strip."""
    x, y, w, h = DOOR
    d.path(S.rrect(x - 4, y - 4, w + 8, h + 8, 14), fill="#3a4256")
    for i in range(4):
        d.path(S.rrect(x + 2, y + 6 + i * 30, w - 4, 26, 8), fill="#4a5470", stroke="#2a3040", stroke_width=1.5)
    d.path(S.rrect(x + 6, y + 2, w - 12, 4, 2), fill="#bff2ff", opacity=0.9)
    d.path(S.rrect(x + 8, y + h - 30, w - 16, 14, 5), fill="#5b6684", stroke="#2a3040", stroke_width=2)
    d.path(S.rrect(x - 4, y + h - 6, w + 8, 10, 3), fill="#2a3040")


def capsule_2_big(d, f):
    """The capsule as a whole, closed and without legs: the falling trail and the launch shuttle."""
    hull(d, False)
    door_frame(d)
    door_panel(d, 0)


def glow_big(d, f):
    """Re-entry glow, drawn 30 px under the capsule's origin while it falls (kept see-through)."""
    d.ellipse(120, 38, 110, 36, d.radial([(0, "#fff2b0", 0.5), (0.45, "#ffa640", 0.35), (1, "#ff5a1f", 0)]))
    d.path("M20 30 Q120 -10 220 30", stroke="#ffd36b", stroke_width=6, fill="none", opacity=0.4,
           stroke_linecap="round")


def shadow_big(d, f):
    d.ellipse(100, 12, 92, 10, d.radial([(0, "#000000", 0.45), (1, "#000000", 0)]))


def capsule_sml(d, f):
    """The small capsule of the drop from orbit (about a third of the big one)."""
    with d.group(transform="translate(32 36) scale(0.34) translate(-100 -110)"):
        hull(d, False)
        door_frame(d)
        door_panel(d, 0)


def glow_sml(d, f):
    d.ellipse(45, 22, 42, 18, d.radial([(0, "#fff2b0", 0.5), (0.5, "#ffa640", 0.3), (1, "#ff5a1f", 0)]))


def _register():
    m = __name__
    register("spr_capsule_big", W, H, capsule_big, frames=11, origin=(OX, OY), module=m)
    register("spr_capsule_2_big", W, H, capsule_2_big, frames=1, origin=(OX, OY), module=m)
    register("spr_capsule_big_glow", 240, 80, glow_big, frames=1, origin=(120, 30), module=m)
    register("spr_capsule_big_shadow", 200, 24, shadow_big, frames=1, origin=(100, 2), module=m)
    register("spr_capsule_2_sml", 64, 72, capsule_sml, frames=1, origin="centre", module=m)
    register("spr_capsule_sml_glow", 90, 44, glow_sml, frames=1, origin=(45, 10), module=m)


_register()
