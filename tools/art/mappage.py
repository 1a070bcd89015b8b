"""The two level-map pages: a tall meadow picture with a winding path of 40 level spots, cut into
90 x 90 tiles and written as a Tiled map whose object group "button" holds the path ("chart").

Level k of a page (0-based) sits at path point k; map position = (origin x + point x, origin y -
point y), with the origin at the map's bottom-left corner.
"""
import math

from PIL import Image

from raster import svg_to_image
from svgkit import Defs, circle, darker, doc, ellipse, lighter, path, rect, reset_ids, rgb

TILE = 90
COLS, ROWS = 8, 48
W, H = COLS * TILE, ROWS * TILE
LEVELS = 40
EXTRUDE = 2
SHEET_COLS = 21

PALETTES = {
    1: {"sky": (150, 220, 120), "grass": (120, 200, 90), "dark": (80, 160, 70), "path": (250, 226, 170),
        "edge": (200, 160, 100), "tree": (60, 150, 70), "flower": [(255, 120, 180), (255, 220, 60), (255, 255, 255)]},
    2: {"sky": (150, 200, 235), "grass": (140, 180, 220), "dark": (100, 140, 200), "path": (240, 236, 250),
        "edge": (170, 160, 210), "tree": (90, 110, 190), "flower": [(255, 255, 255), (200, 180, 255), (255, 200, 230)]},
}


# The ends of the path stay clear of what covers the page at its ends on a 720 x 960 screen: the
# 160 units the screen cuts off the 1280-high view, the map's bars, and above the last spot the
# hero standing on it and the page arrow.
PATH_BOTTOM = 400
PATH_TOP = H - 560


def path_points():
    """Level spots in y-up map coordinates, bottom to top."""
    pts = []
    for k in range(LEVELS):
        y = PATH_BOTTOM + k * (PATH_TOP - PATH_BOTTOM) / (LEVELS - 1)
        x = 360 + 210 * math.sin(k * 0.62)
        pts.append((round(x), round(y)))
    return pts


def _smooth_path(pts):
    """A Catmull-Rom curve through the spots, as SVG path text (y down)."""
    p = [(x, H - y) for x, y in pts]
    p = [(p[0][0], p[0][1] + 200)] + p + [(p[-1][0], p[-1][1] - 200)]
    d = "M%g %g" % p[1]
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%.1f %.1f %.1f %.1f %.1f %.1f" % (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    return d


def _tree(x, y, s, pal):
    trunk = rect(x - 6 * s, y - 4 * s, 12 * s, 26 * s, 3 * s, 'fill="%s"' % rgb((130, 86, 50)))
    crown = "".join(circle(x + dx * s, y + dy * s, r * s, 'fill="%s" stroke="%s" stroke-width="%g"'
                           % (rgb(lighter(pal["tree"], t)), rgb(darker(pal["tree"], 0.4)), 2.5 * s))
                    for dx, dy, r, t in [(0, -26, 22, 0.0), (-16, -12, 18, 0.05), (16, -12, 18, 0.1), (0, -36, 14, 0.25)])
    return ellipse(x, y + 22 * s, 26 * s, 7 * s, 'fill="#000000" fill-opacity="0.15"') + trunk + crown


def page_svg(page):
    reset_ids()
    pal = PALETTES[page]
    d = Defs()
    parts = rect(0, 0, W, H, 0, 'fill="%s"' % d.linear([(0, pal["sky"]), (1, pal["grass"])]))
    # Soft patches of darker grass and a stream that crosses the page twice.
    rnd = _Lcg(page * 7919)
    for _ in range(60):
        parts += ellipse(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(40, 110), rnd.uniform(18, 40),
                         'fill="%s" fill-opacity="0.25"' % rgb(pal["dark"]))
    for y0 in (H * 0.3, H * 0.72):
        parts += path("M-20 %g C200 %g 500 %g 740 %g" % (y0, y0 - 120, y0 + 120, y0 - 20),
                      'fill="none" stroke="%s" stroke-width="70" stroke-linecap="round"' % rgb((90, 170, 235)))
        parts += path("M-20 %g C200 %g 500 %g 740 %g" % (y0, y0 - 120, y0 + 120, y0 - 20),
                      'fill="none" stroke="%s" stroke-width="46" stroke-linecap="round"' % rgb((140, 210, 255)))
    pts = path_points()
    curve = _smooth_path(pts)
    parts += path(curve, 'fill="none" stroke="%s" stroke-width="64" stroke-linecap="round" stroke-linejoin="round"' % rgb(pal["edge"]))
    parts += path(curve, 'fill="none" stroke="%s" stroke-width="52" stroke-linecap="round" stroke-linejoin="round"' % rgb(pal["path"]))
    parts += path(curve, 'fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="6" stroke-dasharray="14 18" stroke-linecap="round"')
    for x, y in pts:
        parts += ellipse(x, H - y + 8, 50, 22, 'fill="#000000" fill-opacity="0.12"')
        parts += ellipse(x, H - y, 50, 24, 'fill="%s" stroke="%s" stroke-width="4"' % (rgb(lighter(pal["path"], 0.3)), rgb(pal["edge"])))
    # Trees and flowers off the path.
    for i in range(90):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(40, H - 20)
        if min(math.hypot(x - px, y - (H - py)) for px, py in pts) < 120:
            continue
        if i % 3 == 0:
            parts += _tree(x, y, rnd.uniform(0.9, 1.4), pal)
        else:
            c = pal["flower"][i % 3]
            parts += "".join(circle(x + 7 * math.cos(math.radians(a)), y + 7 * math.sin(math.radians(a)), 5, 'fill="%s"' % rgb(c))
                             for a in range(0, 360, 72)) + circle(x, y, 4, 'fill="#ffd23c"')
    return doc(W, H, parts)


class _Lcg:
    """A tiny fixed random sequence, so the page looks the same on every rebuild."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def uniform(self, a, b):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return a + (b - a) * (self.s / float(0x7FFFFFFF))


def tileset_image(picture):
    """The page's tiles laid out 21 to a row, each with 2 px of extruded edge (margin 2, spacing 4)."""
    n = COLS * ROWS
    rows = (n + SHEET_COLS - 1) // SHEET_COLS
    stride = TILE + 2 * EXTRUDE
    out = Image.new("RGBA", (SHEET_COLS * stride, rows * stride), (0, 0, 0, 0))
    for i in range(n):
        tx, ty = (i % COLS) * TILE, (i // COLS) * TILE
        tile = picture.crop((tx, ty, tx + TILE, ty + TILE))
        big = tile.resize((TILE + 2 * EXTRUDE, TILE + 2 * EXTRUDE), Image.NEAREST)
        big.paste(tile, (EXTRUDE, EXTRUDE))
        # Edges copied outwards (the stretched copy above gives near-edge colours; make them exact).
        big.paste(tile.crop((0, 0, TILE, 1)).resize((TILE, EXTRUDE)), (EXTRUDE, 0))
        big.paste(tile.crop((0, TILE - 1, TILE, TILE)).resize((TILE, EXTRUDE)), (EXTRUDE, TILE + EXTRUDE))
        big.paste(big.crop((EXTRUDE, 0, EXTRUDE + 1, stride)).resize((EXTRUDE, stride)), (0, 0))
        big.paste(big.crop((EXTRUDE + TILE - 1, 0, EXTRUDE + TILE, stride)).resize((EXTRUDE, stride)), (TILE + EXTRUDE, 0))
        out.paste(big, ((i % SHEET_COLS) * stride, (i // SHEET_COLS) * stride))
    return out


def tmx_text(page, sheet_size):
    n = COLS * ROWS
    rows = (n + SHEET_COLS - 1) // SHEET_COLS
    data = ",\n".join(",".join(str(1 + r * COLS + c) for c in range(COLS)) for r in range(ROWS))
    points = " ".join("%d,%d" % (x, -y) for x, y in path_points())
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="%d" height="%d" '
        'tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="3" nextobjectid="2">' % (COLS, ROWS, TILE, TILE),
        ' <tileset firstgid="1" name="map_page%d" tilewidth="%d" tileheight="%d" spacing="%d" margin="%d" tilecount="%d" columns="%d">'
        % (page, TILE, TILE, 2 * EXTRUDE, EXTRUDE, SHEET_COLS * rows, SHEET_COLS),
        '  <image source="map_page%d.png" width="%d" height="%d"/>' % ((page,) + sheet_size),
        ' </tileset>',
        ' <layer id="1" name="ground" width="%d" height="%d">' % (COLS, ROWS),
        '  <data encoding="csv">', data, '</data>', ' </layer>',
        ' <objectgroup id="2" name="button">',
        '  <object id="1" name="chart" x="0" y="%d">' % H,
        '   <polyline points="%s"/>' % points,
        '  </object>', ' </objectgroup>', '</map>', ""])


def build_page(page):
    """(picture, tileset image, tmx text) of one page."""
    picture = svg_to_image(page_svg(page))
    sheet = tileset_image(picture)
    return picture, sheet, tmx_text(page, sheet.size)
