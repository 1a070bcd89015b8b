"""Pictures the game opens by file path: backgrounds, the 1 x 1 black, the trail dot, the exit dialog's
pieces and the share picture."""
import math

from PIL import Image

from raster import svg_to_image
from svgkit import Defs, circle, darker, doc, ellipse, lighter, path, rect, reset_ids, rgb, star_points, poly
from text import compose, fit, text_image

W, H = 720, 1280


def _hills(d, y, colour, amp, phase, n=3):
    pts = []
    for i in range(0, 37):
        x = i * 20
        pts.append((x, y - amp * (0.6 + 0.4 * math.sin(i / 36.0 * math.pi * n + phase))))
    body = "M0 %g " % H + " ".join("L%g %.2f" % p for p in pts) + " L720 %g Z" % H
    return path(body, 'fill="%s"' % d.linear([(0, lighter(colour, 0.15)), (1, darker(colour, 0.2))]))


def _cloud(x, y, s, opacity=0.9):
    return "".join(circle(x + dx * s, y + dy * s, r * s, 'fill="#ffffff" fill-opacity="%g"' % opacity)
                   for dx, dy, r in [(0, 0, 30), (34, -12, 36), (72, 0, 30), (36, 12, 28)])


def background_svg(kind):
    """kind 'game': calm sky and meadow behind the board; 'title': brighter, with sun rays."""
    reset_ids()
    d = Defs()
    if kind == "game":
        sky = d.linear([(0, (110, 190, 255)), (0.55, (190, 230, 255)), (1, (210, 240, 220))])
    else:
        sky = d.linear([(0, (255, 170, 210)), (0.45, (255, 220, 170)), (1, (255, 240, 200))])
    parts = rect(0, 0, W, H, 0, 'fill="%s"' % sky)
    if kind == "title":
        rays = ""
        for i in range(16):
            a0 = math.radians(i * 22.5)
            a1 = math.radians(i * 22.5 + 11)
            rays += path("M360 420 L%g %g L%g %g Z" % (360 + 1400 * math.cos(a0), 420 + 1400 * math.sin(a0),
                                                        360 + 1400 * math.cos(a1), 420 + 1400 * math.sin(a1)),
                         'fill="#ffffff" fill-opacity="0.14"')
        parts += rays + circle(360, 420, 120, 'fill="%s"' % d.radial([(0, (255, 255, 220, 255)), (1, (255, 240, 160, 0))]))
    parts += _cloud(60, 160, 1.2) + _cloud(470, 260, 1.0) + _cloud(250, 90, 0.7, 0.7) + _cloud(560, 560, 0.8, 0.6)
    parts += _hills(d, 930, (150, 210, 120), 120, 0.5, 2) + _hills(d, 1040, (110, 190, 90), 90, 2.2, 3) + _hills(d, 1150, (80, 170, 80), 60, 1.0, 4)
    # Flowers dotted over the near meadow.
    for i, (x, y) in enumerate([(60, 1190), (170, 1230), (300, 1200), (430, 1240), (560, 1195), (660, 1235), (120, 1120), (610, 1110)]):
        c = [(255, 120, 180), (255, 220, 60), (255, 255, 255), (180, 140, 255)][i % 4]
        parts += "".join(circle(x + 9 * math.cos(math.radians(a)), y + 9 * math.sin(math.radians(a)), 6, 'fill="%s"' % rgb(c)) for a in range(0, 360, 72))
        parts += circle(x, y, 5, 'fill="#ffd23c"')
    return doc(W, H, parts)


def black_image():
    """One opaque black pixel: the game scales it into overlays, masks and stencils."""
    return Image.new("RGBA", (1, 1), (0, 0, 0, 255))


def point_white_svg():
    reset_ids()
    d = Defs()
    return doc(32, 32, circle(16, 16, 16, 'fill="%s"' % d.radial([(0, (255, 255, 255, 255)), (0.5, (255, 255, 255, 220)), (1, (255, 255, 255, 0))])))


def ninepatch_svg():
    """The exit dialog's board: 96 square, stretched between 32-point corners."""
    reset_ids()
    return doc(96, 96, rect(3, 3, 90, 90, 26, 'fill="#fffaf0" stroke="%s" stroke-width="5"' % rgb((48, 180, 228))) +
               rect(10, 10, 76, 76, 20, 'fill="none" stroke="%s" stroke-opacity="0.35" stroke-width="2"' % rgb((48, 180, 228))))


def inters_board_svg():
    """The frame around the promoted app's picture in the exit dialog (nine-slice, 24-point corners)."""
    reset_ids()
    return doc(72, 72, rect(3, 3, 66, 66, 14, 'fill="#ffffff" fill-opacity="0.0" stroke="%s" stroke-width="6"' % rgb((230, 140, 40))) +
               rect(8, 8, 56, 56, 10, 'fill="none" stroke="#ffffff" stroke-width="2"'))


def more_border_svg():
    reset_ids()
    return doc(120, 120, rect(4, 4, 112, 112, 26, 'fill="none" stroke="#ffffff" stroke-width="8"') +
               rect(4, 4, 112, 112, 26, 'fill="none" stroke="%s" stroke-width="3"' % rgb((230, 120, 40))))


def more_new_image():
    reset_ids()
    tag = svg_to_image(doc(76, 34, rect(2, 2, 72, 30, 15, 'fill="%s" stroke="#ffffff" stroke-width="3"' % rgb((235, 60, 70)))))
    return compose((76, 34), [(tag, (38, 17)), (fit(text_image("NEW", 20, (255, 255, 255), (255, 235, 160), outline=(140, 20, 30), outline_w=2, shadow=0), 64, 26), (38, 17))])


def install_now_image():
    from ui import button_svg, GREEN
    btn = svg_to_image(button_svg(220, 64, GREEN, False))
    label = fit(text_image("INSTALL NOW", 26, (255, 255, 255), (240, 255, 220), outline=(30, 90, 20), outline_w=3, shadow=2), 196, 44)
    return compose((220, 64), [(btn, (110, 32)), (label, (110, 28))])


def share_image(logo, pets):
    """The picture shared with the menu's share button: the logo over the meadow with the five pets."""
    bg = svg_to_image(background_svg("title"), 720, 1280).crop((0, 380, 720, 758)).resize((1200, 630), Image.LANCZOS)
    layers = [(bg, (600, 315)), (fit(logo, 900, 260), (600, 190))]
    for i, p in enumerate(pets):
        layers.append((p, (240 + i * 180, 470 + (i % 2) * 20)))
    return compose((1200, 630), layers)
