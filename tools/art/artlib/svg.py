"""A small SVG builder for one frame of a sprite.

Coordinates are the frame's own pixels (0..w, 0..h). Gradients, clips and filters get ids that
are unique in the whole strip, so frames never share or clash. The driver wraps each frame in a
nested <svg> viewport, which clips everything a frame draws to its own cell.
"""
from xml.sax.saxutils import escape

from .colour import shade, lighten, outline_of
from . import fontmetrics

FAMILIES = {
    # family name for fontconfig, file in assets/fonts for text measuring
    ("Comfortaa", "bold"): "Comfortaa-Bold.ttf",
    ("Comfortaa", "normal"): "Comfortaa-Regular.ttf",
    ("Liberation Sans", "bold"): "LiberationSans-Bold.ttf",
    ("Liberation Sans", "normal"): "LiberationSans-Regular.ttf",
    ("Roboto", "bold"): "Roboto-Bold.ttf",
    ("Roboto", "normal"): "Roboto-Regular.ttf",
}


def _f(v):
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, escape(_f(v), {'"': "&quot;"})))
    return " ".join(out)


class Draw:
    def __init__(self, w, h, frame, prefix):
        self.w, self.h, self.frame = w, h, frame
        self._prefix = prefix
        self._n = 0
        self.defs = []
        self.body = []

    # ---- raw output ----
    def uid(self, kind="d"):
        self._n += 1
        return "%s_%s%d" % (self._prefix, kind, self._n)

    def add(self, text):
        self.body.append(text)

    def el(self, tag, **kw):
        self.body.append("<%s %s/>" % (tag, _attrs(kw)))

    def open(self, tag, **kw):
        self.body.append("<%s %s>" % (tag, _attrs(kw)))

    def close(self, tag):
        self.body.append("</%s>" % tag)

    def group(self, **kw):
        """Context manager: with d.group(opacity=0.5, transform=...): ..."""
        d = self

        class _G:
            def __enter__(self_):
                d.open("g", **kw)

            def __exit__(self_, *a):
                d.close("g")
        return _G()

    # ---- paint servers and effects ----
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        """stops: [(offset, colour) or (offset, colour, opacity)]. Returns 'url(#id)'."""
        i = self.uid("lg")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                    % (_f(float(st[0])), st[1], _f(float(st[2]) if len(st) > 2 else 1.0)) for st in stops)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s" gradientUnits="%s">%s'
                         '</linearGradient>' % (i, _f(x1), _f(y1), _f(x2), _f(y2), units, s))
        return "url(#%s)" % i

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units="objectBoundingBox"):
        i = self.uid("rg")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                    % (_f(float(st[0])), st[1], _f(float(st[2]) if len(st) > 2 else 1.0)) for st in stops)
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (_f(fx), _f(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s gradientUnits="%s">%s'
                         '</radialGradient>' % (i, _f(cx), _f(cy), _f(r), f, units, s))
        return "url(#%s)" % i

    def blur(self, std):
        i = self.uid("bl")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (i, _f(float(std))))
        return "url(#%s)" % i

    def clip(self, path_d, transform=None):
        i = self.uid("cp")
        t = ' transform="%s"' % transform if transform else ""
        self.defs.append('<clipPath id="%s"><path d="%s"%s/></clipPath>' % (i, path_d, t))
        return "url(#%s)" % i

    # ---- shapes ----
    def path(self, d, fill="none", **kw):
        self.el("path", d=d, fill=fill, **kw)

    def rect(self, x, y, w, h, fill, rx=None, **kw):
        self.el("rect", x=x, y=y, width=w, height=h, rx=rx, fill=fill, **kw)

    def circle(self, cx, cy, r, fill, **kw):
        self.el("circle", cx=cx, cy=cy, r=r, fill=fill, **kw)

    def ellipse(self, cx, cy, rx, ry, fill, **kw):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)

    def shaded(self, path_d, base, outline=None, stroke=3.0, depth=5.0, highlight=True,
               shadow=0.8, hi_amount=0.35, light_dir=(-1, -1), hi_depth=None):
        """The house look: base colour, a shadow tone (about 20 % darker) on the lower right, a
        highlight on the upper left and, unless outline is False, a dark outline of the object's
        own hue. light_dir points towards the light."""
        lx, ly = light_dir
        h = depth * 0.6 if hi_depth is None else hi_depth
        big = "M-4000 -4000H4000V4000H-4000Z"
        cp0 = self.clip(path_d)
        cps = self.clip(path_d, "translate(%s %s)" % (_f(lx * depth), _f(ly * depth)))
        cph = self.clip(path_d, "translate(%s %s)" % (_f(-lx * h), _f(-ly * h)))
        self.open("g", clip_path=cp0)
        self.path(big, fill=shade(base, shadow))
        self.open("g", clip_path=cps)
        self.path(big, fill=lighten(base, hi_amount) if highlight else base)
        if highlight:
            self.open("g", clip_path=cph)
            self.path(big, fill=base)
            self.close("g")
        self.close("g")
        self.close("g")
        if outline is not False:
            col = outline or outline_of(base)
            self.path(path_d, fill="none", stroke=col, stroke_width=stroke, stroke_linejoin="round")

    def text(self, x, y, s, size, fill="#ffffff", family="Comfortaa", weight="bold", anchor="middle",
             stroke=None, stroke_width=0, max_width=None, **kw):
        """Text drawn with the game's own font files, its capitals centred on y. max_width
        shrinks the size to fit."""
        if max_width:
            w = self.text_width(s, size, family, weight)
            if w > max_width:
                size = size * max_width / w
        y = y + fontmetrics.cap_height(FAMILIES[(family, weight)]) * size / 2
        common = dict(x=x, y=y, font_family=family, font_weight=weight, font_size=float(size),
                      text_anchor=anchor, **kw)
        if stroke and stroke_width:
            self.body.append("<text %s>%s</text>" % (_attrs(dict(common, fill=stroke, stroke=stroke,
                                                                 stroke_width=stroke_width,
                                                                 stroke_linejoin="round")), escape(s)))
        self.body.append("<text %s>%s</text>" % (_attrs(dict(common, fill=fill)), escape(s)))
        return size

    @staticmethod
    def text_width(s, size, family="Comfortaa", weight="bold"):
        return fontmetrics.width(FAMILIES[(family, weight)], s, size)

    # ---- output ----
    def svg(self):
        return "<defs>%s</defs>%s" % ("".join(self.defs), "".join(self.body))
