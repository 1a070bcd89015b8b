"""Small helpers that write SVG text: colours, gradients, outlined shapes, faces, stars.

Every sprite of the game is an SVG document built from these pieces, so the whole set shares one
look: a thick darker outline, a soft top-lit gradient and a white gloss.
"""
import math

_uid = [0]
_defs = []


def reset_ids():
    """Starts a new document: gradient ids restart so the same sprite always yields the same text."""
    _uid[0] = 0
    del _defs[:]


def uid(prefix="g"):
    _uid[0] += 1
    return "%s%d" % (prefix, _uid[0])


def rgb(c):
    return "#%02x%02x%02x" % tuple(int(round(max(0, min(255, v)))) for v in c[:3])


def mix(a, b, t):
    """Colour a moved towards b by t (0..1)."""
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(c, t):
    return mix(c, (255, 255, 255), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


def doc(w, h, body, _unused=None):
    """The document with every definition made since reset_ids()."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>%s</svg>' % (w, h, w, h, "".join(_defs), body))


class Defs:
    """Collects gradient and filter definitions for one document."""

    def __init__(self):
        self.items = _defs

    def text(self):
        return ""

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = uid("lg")
        s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>'
                    % (o, rgb(c), (c[3] / 255.0 if len(c) > 3 else 1)) for o, c in stops)
        self.items.append('<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>'
                          % (gid, x1, y1, x2, y2, s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = uid("rg")
        s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>'
                    % (o, rgb(c), (c[3] / 255.0 if len(c) > 3 else 1)) for o, c in stops)
        self.items.append('<radialGradient id="%s" cx="%g" cy="%g" r="%g" fx="%g" fy="%g">%s</radialGradient>'
                          % (gid, cx, cy, r, cx if fx is None else fx, cy if fy is None else fy, s))
        return "url(#%s)" % gid

    def body(self, base):
        """The standard top-lit fill of a coloured shape."""
        return self.linear([(0, lighter(base, 0.45)), (0.55, base), (1, darker(base, 0.18))])

    def blur(self, sd):
        fid = uid("f")
        self.items.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                          '<feGaussianBlur stdDeviation="%g"/></filter>' % (fid, sd))
        return "url(#%s)" % fid


def outlined(shapes, fill, stroke, width, extra=""):
    """Draws shapes as one silhouette: all strokes first, then all fills, so inner seams vanish."""
    under = "".join(s.replace("/>", ' fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>'
                              % (rgb(stroke), rgb(stroke), width), 1) for s in shapes)
    over = "".join(s.replace("/>", ' fill="%s"/>' % fill, 1) for s in shapes)
    return "<g>%s</g><g>%s</g>%s" % (under, over, extra)


def circle(cx, cy, r, attrs=""):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, attrs)


def ellipse(cx, cy, rx, ry, attrs="", rot=0):
    t = ' transform="rotate(%g %g %g)"' % (rot, cx, cy) if rot else ""
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g"%s %s/>' % (cx, cy, rx, ry, t, attrs)


def rect(x, y, w, h, r=0, attrs=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" %s/>' % (x, y, w, h, r, r, attrs)


def path(d, attrs=""):
    return '<path d="%s" %s/>' % (d, attrs)


def poly(points):
    return "M" + " L".join("%g %g" % p for p in points) + " Z"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((round(cx + r * math.cos(a), 3), round(cy + r * math.sin(a), 3)))
    return pts


def gloss(cx, cy, rx, ry, opacity=0.55, rot=-20):
    """The white highlight near the top-left of a shape."""
    return ellipse(cx, cy, rx, ry, 'fill="#ffffff" fill-opacity="%g"' % opacity, rot)


def eye(cx, cy, r, look=(0.15, 0.1), happy=False, ink=(30, 30, 40)):
    """A cartoon eye; the happy form is a closed smiling arc."""
    if happy:
        return path("M%g %g Q%g %g %g %g" % (cx - r, cy + r * 0.3, cx, cy - r * 1.1, cx + r, cy + r * 0.3),
                    'fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"' % (rgb(ink), r * 0.55))
    return (circle(cx, cy, r, 'fill="%s"' % rgb(ink)) +
            circle(cx - r * 0.3 + look[0] * r, cy - r * 0.35 + look[1] * r, r * 0.38, 'fill="#ffffff"') +
            circle(cx + r * 0.35, cy + r * 0.35, r * 0.15, 'fill="#ffffff"'))


def smile(cx, cy, w, open_mouth=False, ink=(30, 30, 40), tongue=(240, 90, 110)):
    if open_mouth:
        d = "M%g %g Q%g %g %g %g Z" % (cx - w, cy, cx, cy + w * 1.5, cx + w, cy)
        return (path(d, 'fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"' % (rgb(darker(tongue, 0.55)), rgb(ink))) +
                ellipse(cx, cy + w * 0.8, w * 0.45, w * 0.3, 'fill="%s"' % rgb(tongue)))
    return path("M%g %g Q%g %g %g %g" % (cx - w, cy, cx, cy + w * 0.9, cx + w, cy),
                'fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round"' % rgb(ink))


def cheeks(x1, x2, y, r, colour=(255, 120, 140), opacity=0.55):
    a = 'fill="%s" fill-opacity="%g"' % (rgb(colour), opacity)
    return ellipse(x1, y, r, r * 0.65, a) + ellipse(x2, y, r, r * 0.65, a)
