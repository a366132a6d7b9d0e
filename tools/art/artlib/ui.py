"""The GUI family: panels, buttons, lettering and icons, shared by every screen's art.

Panels are rounded, with a 3 px rim, a slightly lighter top edge and a soft shadow whose alpha
stays under 128, so a button's collision mask is its panel alone."""
from .colour import shade, lighten, mix
from . import shapes

# The GUI palette.
UI_BLUE = "#3c5a9a"      # ordinary buttons
UI_TEAL = "#2f8f8a"      # confirm / go on
UI_ORANGE = "#e8792b"    # the one main action of a screen
UI_RED = "#c0413b"       # leave / close
UI_DARK = "#1d2238"      # glyph badges, window bodies
UI_TEXT = "#ffffff"
UI_GOLD = "#f2c230"

TEXT_SHADOW = 0.45


def panel(d, x, y, w, h, base, r=12, rim=3.0, shadow=True):
    """A rounded panel of the house style; returns the inner face's box (x, y, w, h)."""
    if shadow:
        d.path(shapes.rrect(x + 1, y + 3, w - 2, h - 3, r), fill="#000000", opacity=0.35,
               filter=d.blur(1.6))
        h -= 3
    rim_col = mix(shade(base, 0.45), "#101020", 0.2)
    d.path(shapes.rrect(x, y, w, h, r), fill=rim_col)
    fx, fy, fw, fh = x + rim, y + rim, w - 2 * rim, h - 2 * rim
    face = d.linear([(0, lighten(base, 0.18)), (0.55, base), (1, shade(base, 0.82))])
    d.path(shapes.rrect(fx, fy, fw, fh, r - rim * 0.7), fill=face)
    # the lighter top edge
    cp = d.clip(shapes.rrect(fx, fy, fw, fh * 0.4, 0))
    d.path(shapes.rrect(fx + 1, fy + 1, fw - 2, fh - 2, r - rim), fill="none",
           stroke=lighten(base, 0.55), stroke_width=2, opacity=0.85, clip_path=cp)
    return fx, fy, fw, fh


def label(d, cx, cy, text, size, max_width=None, fill=UI_TEXT, outline="#141826", family="Comfortaa",
          weight="bold"):
    """Lettering on a button: white with a dark 2 px rim, shrunk to fit max_width."""
    return d.text(cx, cy, text, size, fill=fill, family=family, weight=weight, stroke=outline,
                  stroke_width=4, max_width=max_width)


def icon_stroke(d, path_d, width=4.0, colour=UI_TEXT, outline="#141826"):
    """A line icon: a dark rim under a white stroke."""
    d.path(path_d, stroke=outline, stroke_width=width + 3, stroke_linecap="round", stroke_linejoin="round")
    d.path(path_d, stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def icon_fill(d, path_d, colour=UI_TEXT, outline="#141826", rim=3.0):
    d.path(path_d, fill=colour, stroke=outline, stroke_width=rim, stroke_linejoin="round",
           paint_order="stroke")


def text_button(d, w, h, base, text, size=20, r=12):
    fx, fy, fw, fh = panel(d, 0, 0, w, h, base, r=r)
    label(d, w / 2, fy + fh / 2 + 1, text, size, max_width=fw - 12)
