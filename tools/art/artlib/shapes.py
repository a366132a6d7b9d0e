"""Path data for common shapes (strings for the d attribute), so shapes can be shaded and clipped."""
import math


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def rrect(x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    return ("M{a} {b}H{c}A{r} {r} 0 0 1 {d} {e}V{g}A{r} {r} 0 0 1 {c} {i}H{a}A{r} {r} 0 0 1 {x} {g}"
            "V{e}A{r} {r} 0 0 1 {a} {b}Z").format(
        a=f(x + r), b=f(y), c=f(x + w - r), d=f(x + w), e=f(y + r), g=f(y + h - r), i=f(y + h),
        x=f(x), r=f(r))


def circle(cx, cy, r):
    return "M{a} {b}A{r} {r} 0 1 0 {c} {b}A{r} {r} 0 1 0 {a} {b}Z".format(
        a=f(cx - r), b=f(cy), c=f(cx + r), r=f(r))


def ellipse(cx, cy, rx, ry):
    return "M{a} {b}A{rx} {ry} 0 1 0 {c} {b}A{rx} {ry} 0 1 0 {a} {b}Z".format(
        a=f(cx - rx), b=f(cy), c=f(cx + rx), rx=f(rx), ry=f(ry))


def polygon(points):
    return "M" + "L".join("%s %s" % (f(x), f(y)) for x, y in points) + "Z"


def rounded_polygon(points, r):
    """A closed polygon whose corners are rounded with radius r (quadratic corners)."""
    n = len(points)
    out = []
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        d1 = math.hypot(p1[0] - p0[0], p1[1] - p0[1])
        d2 = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        rr = min(r, d1 / 2, d2 / 2)
        a = (p1[0] + (p0[0] - p1[0]) * rr / d1, p1[1] + (p0[1] - p1[1]) * rr / d1)
        b = (p1[0] + (p2[0] - p1[0]) * rr / d2, p1[1] + (p2[1] - p1[1]) * rr / d2)
        out.append(("L" if out else "M") + "%s %s" % (f(a[0]), f(a[1])))
        out.append("Q%s %s %s %s" % (f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    return "".join(out) + "Z"


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def ridge(width, base_y, bottom, points, period=None, closed=True):
    """A horizon line through (x, y) points, closed down to `bottom`. When period is given the line
    is periodic: its last point must equal its first point's height at x = period, so that the
    shape tiles horizontally without a seam. Smoothed with Catmull-Rom curves."""
    pts = list(points)
    if period:
        # wrap neighbours so the curve's tangent at the seam matches on both sides
        ext = [(pts[-2][0] - period, pts[-2][1])] + pts + [(pts[1][0] + period, pts[1][1])]
    else:
        ext = [pts[0]] + pts + [pts[-1]]
    d = ["M%s %s" % (f(pts[0][0]), f(pts[0][1]))]
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    if closed:
        d.append("L%s %s L%s %s Z" % (f(pts[-1][0]), f(bottom), f(pts[0][0]), f(bottom)))
    return "".join(d)
