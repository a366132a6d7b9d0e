"""Colour helpers: colours are '#rrggbb' strings."""


def rgb(r, g, b):
    return "#%02x%02x%02x" % (max(0, min(255, round(r))), max(0, min(255, round(g))),
                              max(0, min(255, round(b))))


def hexc(c):
    """'#rrggbb' -> (r, g, b)."""
    c = c.lstrip("#")
    return int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)


def mix(a, b, t):
    """Blends colour a towards colour b by t (0..1)."""
    ra, ga, ba = hexc(a)
    rb, gb, bb = hexc(b)
    return rgb(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def shade(c, factor=0.8):
    """The house shadow tone: the colour about 20 % darker (factor < 1 darkens)."""
    r, g, b = hexc(c)
    return rgb(r * factor, g * factor, b * factor)


def lighten(c, t=0.35):
    """The house highlight tone: the colour moved t of the way to white."""
    return mix(c, "#ffffff", t)


def outline_of(c):
    """The outline of an object: a dark tone of its own hue, never pure black."""
    return mix(shade(c, 0.35), "#10101a", 0.25)
