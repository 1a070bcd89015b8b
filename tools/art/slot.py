"""The slot machine's symbols and cabinet."""
from PIL import Image

from raster import svg_to_image
from svgkit import Defs, circle, darker, doc, lighter, path, poly, rect, reset_ids, rgb, star_points
from text import compose, fit, text_image
from ui import GOLD, coin_shape, item_picture_svgs

SYM = 150


def _tile(colour):
    reset_ids()
    d = Defs()
    return doc(SYM, SYM, rect(4, 4, SYM - 8, SYM - 8, 24, 'fill="%s" stroke="%s" stroke-width="5"'
                              % (d.radial([(0, lighter(colour, 0.55)), (1, colour)], cy=0.35, r=0.75), rgb(darker(colour, 0.45)))) +
               rect(14, 12, SYM - 28, 30, 14, 'fill="#ffffff" fill-opacity="0.25"'))


def _coins(n):
    """A pile of n coins (1 to 6)."""
    reset_ids()
    spots = [(75, 70), (52, 82), (98, 82), (75, 90), (40, 96), (110, 96)][:n]
    body = "".join(coin_shape(x, y, 24) for x, y in sorted(spots, key=lambda p: p[1]))
    return doc(SYM, SYM, body)


def _chest():
    reset_ids()
    d = Defs()
    wood = (170, 100, 50)
    parts = rect(26, 64, 98, 56, 8, 'fill="%s" stroke="%s" stroke-width="5"' % (d.body(wood), rgb(darker(wood, 0.5))))
    parts += path("M26 66 Q26 30 75 30 Q124 30 124 66 Z", 'fill="%s" stroke="%s" stroke-width="5"' % (d.body(lighter(wood, 0.1)), rgb(darker(wood, 0.5))))
    parts += rect(66, 56, 18, 24, 4, 'fill="%s" stroke="%s" stroke-width="3"' % (rgb(GOLD), rgb(darker(GOLD, 0.5))))
    parts += "".join(coin_shape(x, y, 12) for x, y in [(50, 58), (98, 56), (75, 40)])
    parts += path(poly(star_points(118, 34, 14, 6)), 'fill="#fff6a0" stroke="#ffb020" stroke-width="2"')
    return doc(SYM, SYM, parts)


def _sad():
    reset_ids()
    c = (170, 170, 190)
    return doc(SYM, SYM, circle(75, 68, 36, 'fill="%s" stroke="%s" stroke-width="5"' % (rgb(c), rgb(darker(c, 0.5)))) +
               circle(62, 62, 5, 'fill="#30304a"') + circle(88, 62, 5, 'fill="#30304a"') +
               path("M60 86 Q75 76 90 86", 'fill="none" stroke="#30304a" stroke-width="5" stroke-linecap="round"'))


# index k shows "sm_item(k+1).png": tile colour, picture, caption, what it pays.
SYMBOLS = [
    ((120, 200, 255), "hammer", "x1", "1 hammer (item id 1)"),
    ((120, 220, 120), "coins2", "20", "20 coins"),
    ((180, 140, 240), "bomb_c", "x1", "1 column bomb (item id 3)"),
    ((255, 190, 90), "coins3", "40", "40 coins"),
    ((255, 140, 160), "bomb_r", "x1", "1 row bomb (item id 4)"),
    ((90, 210, 200), "hammer", "x1", "1 hammer (item id 1), on a teal tile"),
    ((200, 230, 100), "coins2", "20", "20 coins, on a lime tile"),
    ((255, 120, 90), "coins5", "80", "80 coins"),
    ((250, 220, 80), "coins3", "40", "40 coins, on a yellow tile"),
    ((200, 200, 215), "coins1", "10", "10 coins"),
    ((255, 90, 200), "chest", "150", "treasure chest: 150 coins (jackpot)"),
    ((150, 150, 170), "sad", "+10", "no match: 10 coins"),
]


def symbol_image(k):
    colour, pic, caption, _ = SYMBOLS[k]
    items = item_picture_svgs()
    if pic == "hammer":
        art = svg_to_image(items["item_breakpet.png"][0], 100, 100)
    elif pic in ("bomb_c", "bomb_r"):
        art = svg_to_image(items["item_%s.png" % pic][0], 100, 100)
    elif pic.startswith("coins"):
        art = svg_to_image(_coins(int(pic[5:])))
    elif pic == "chest":
        art = svg_to_image(_chest())
    else:
        art = svg_to_image(_sad())
    tile = svg_to_image(_tile(colour))
    label = fit(text_image(caption, 34, (255, 255, 255), (255, 230, 120), outline_w=5, shadow=2), 120, 48)
    if art.width < SYM:
        layers = [(tile, (75, 75)), (art, (75, 64)), (label, (75, 118))]
    else:
        layers = [(tile, (75, 75)), (art, (75, 68)), (label, (75, 118))]
    return compose((SYM, SYM), layers)


def cabinet_svg():
    """The machine's body: three reel windows of 150 x 360 sit in the cut-outs."""
    reset_ids()
    d = Defs()
    c = (200, 50, 90)
    parts = rect(4, 4, 552, 452, 40, 'fill="%s" stroke="%s" stroke-width="8"' % (d.body(c), rgb(darker(c, 0.5))))
    for i in range(3):
        x = 28 + i * 170
        parts += rect(x - 6, 40, 162, 372, 14, 'fill="%s" stroke="%s" stroke-width="5"' % (rgb(darker(c, 0.55)), rgb((255, 214, 60))))
    parts += "".join(circle(30 + i * 50, 24, 7, 'fill="%s"' % rgb((255, 240, 150) if i % 2 else (255, 255, 255))) for i in range(11))
    parts += "".join(circle(30 + i * 50, 434, 7, 'fill="%s"' % rgb((255, 240, 150) if i % 2 == 0 else (255, 255, 255))) for i in range(11))
    return doc(560, 460, parts)


def reel_shade_svg():
    """Darkens the top and bottom of a reel window so the middle row reads as the result."""
    reset_ids()
    d = Defs()
    g = d.linear([(0, (0, 0, 0, 150)), (0.3, (0, 0, 0, 0)), (0.7, (0, 0, 0, 0)), (1, (0, 0, 0, 150))])
    return doc(150, 360, rect(0, 0, 150, 360, 0, 'fill="%s"' % g))


def payline_svg():
    reset_ids()
    return doc(540, 24, path(poly([(0, 0), (22, 12), (0, 24)]), 'fill="#ffe14a" stroke="#a05a00" stroke-width="2"') +
               path(poly([(540, 0), (518, 12), (540, 24)]), 'fill="#ffe14a" stroke="#a05a00" stroke-width="2"') +
               rect(24, 10, 492, 4, 2, 'fill="#ffe14a" fill-opacity="0.7"'))
