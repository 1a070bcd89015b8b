"""Board pieces other than pets: floors, the outline, obstacles, the chain line, boxes and effects."""
import math

from svgkit import (Defs, circle, darker, doc, ellipse, gloss, lighter, outlined, path, poly, rect, reset_ids, rgb,
                    star_points)

CELL = 90
FLOOR = [(92, 84, 150), (80, 72, 134)]
BAND_IN = (255, 246, 226)
BAND_OUT = (120, 86, 140)
BAND = 12


def floor_svg(index):
    """tile0/tile1: the two floor shades of the chequerboard, with a faint inner bevel."""
    reset_ids()
    c = FLOOR[index]
    body = rect(0, 0, CELL, CELL, 0, 'fill="%s" fill-opacity="0.88"' % rgb(c))
    body += rect(1.5, 1.5, CELL - 3, CELL - 3, 6, 'fill="none" stroke="%s" stroke-opacity="0.35" stroke-width="3"'
                 % rgb(lighter(c, 0.35)))
    return doc(CELL, CELL, body)


# Quadrants of a corner frame, in image space (y down): bit -> (x, y) of the quadrant's outer corner sign.
_QUADS = {0: (-1, -1), 1: (1, -1), 2: (-1, 1), 3: (1, 1)}
OUTLINE_FRAMES = {1: "tile2_4_1.png", 2: "tile2_3_1.png", 3: "tile2_5.png", 4: "tile2_2.png", 5: "tile2_7.png",
                  7: "tile2_1_1.png", 8: "tile2_1.png", 10: "tile2_8.png", 11: "tile2_2_1.png", 12: "tile2_6.png",
                  13: "tile2_3.png", 14: "tile2_4.png"}


def _bit_at(sx, sy):
    for b, q in _QUADS.items():
        if q == (sx, sy):
            return b


def _band_shapes(mask, t):
    """The parts of the band (thickness t) that lie in the board's missing quadrants around one corner.

    A missing quadrant gets a strip along each edge it shares with a present quadrant, or, when it
    touches the board only at the corner point, a quarter disc: together the pieces of all corners
    form an even, rounded frame around any board shape.
    """
    c = CELL / 2
    out = []
    for b, (sx, sy) in _QUADS.items():
        if mask & (1 << b):
            continue
        horiz = mask & (1 << _bit_at(-sx, sy))
        vert = mask & (1 << _bit_at(sx, -sy))
        diag = mask & (1 << _bit_at(-sx, -sy))
        x0 = c if sx > 0 else 0
        y0 = c if sy > 0 else 0
        if horiz:
            x = c if sx > 0 else c - t
            out.append(rect(x, y0, t, c))
        if vert:
            y = c if sy > 0 else c - t
            out.append(rect(x0, y, c, t))
        if not horiz and not vert and diag:
            ex, ey = c + sx * t, c + sy * t
            sweep = 1 if sx * sy > 0 else 0
            out.append(path("M%g %g L%g %g A%g %g 0 0 %d %g %g Z" % (c, c, ex, c, t, t, sweep, c, ey)))
    return out


def outline_svg(mask):
    reset_ids()
    outer = "".join(s.replace("/>", ' fill="%s"/>' % rgb(BAND_OUT)) for s in _band_shapes(mask, BAND))
    inner = "".join(s.replace("/>", ' fill="%s"/>' % rgb(BAND_IN)) for s in _band_shapes(mask, BAND - 4))
    return doc(CELL, CELL, outer + inner)


def block_svg():
    reset_ids()
    d = Defs()
    c = (150, 150, 165)
    body = rect(4, 4, 82, 82, 12, 'fill="%s" stroke="%s" stroke-width="4"' % (d.body(c), rgb(darker(c, 0.5))))
    bricks = "".join(path(p, 'fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"' % rgb(darker(c, 0.35)))
                     for p in ["M8 32 H82", "M8 58 H82", "M34 6 V32", "M60 32 V58", "M30 58 V84", "M64 58 V84"])
    return doc(CELL, CELL, body + bricks + gloss(22, 16, 12, 5, 0.5, 0))


def _link(cx, cy, angle, colour, d):
    """One oval chain link."""
    return ellipse(cx, cy, 10, 6, 'fill="none" stroke="%s" stroke-width="9"' % rgb(darker(colour, 0.5)), angle) + \
        ellipse(cx, cy, 10, 6, 'fill="none" stroke="%s" stroke-width="5"' % d, angle)


def chain_svg(gold):
    """Gold chains cross the cell diagonally and silver ones straight, so a cell holding both shows both."""
    reset_ids()
    d = Defs()
    colour = (255, 196, 40) if gold else (200, 210, 225)
    fill = d.linear([(0, lighter(colour, 0.6)), (0.5, colour), (1, darker(colour, 0.25))])
    parts = ""
    for sign in (1, -1):
        for k in range(-3, 4):
            s = k * 13
            if gold:
                cx, cy, ang = 45 + s * 0.707, 45 + sign * s * 0.707, 45 * sign + (90 if k % 2 else 0)
            else:
                cx, cy, ang = (45 + s, 45, 0 if k % 2 == 0 else 90) if sign > 0 else (45, 45 + s, 90 if k % 2 == 0 else 0)
            parts += _link(cx, cy, ang, colour, fill)
    lock_c = (255, 170, 30) if gold else (170, 180, 200)
    lock = (path("M37 44 V38 A8 8 0 0 1 53 38 V44", 'fill="none" stroke="%s" stroke-width="4"' % rgb(darker(lock_c, 0.55))) +
            rect(33, 43, 24, 19, 4, 'fill="%s" stroke="%s" stroke-width="3"' % (d.body(lock_c), rgb(darker(lock_c, 0.55)))) +
            circle(45, 51, 3, 'fill="%s"' % rgb(darker(lock_c, 0.6))))
    return doc(CELL, CELL, parts + lock)


def mud_svg():
    # The puddle fills the cell to its rounded corners: a pet covers the middle, so the mud has to
    # read in the corners and along the edges around it.
    reset_ids()
    d = Defs()
    c = (132, 88, 52)
    blob = path("M20 4 C34 7 56 2 70 4 Q86 4 86 20 C83 34 88 56 86 70 Q86 86 70 86 "
                "C56 83 34 88 20 86 Q4 86 4 70 C7 56 2 34 4 20 Q4 4 20 4 Z",
                'fill="%s" stroke="%s" stroke-width="4"' % (d.body(c), rgb(darker(c, 0.45))))
    light, dark = 'fill="%s"' % rgb(lighter(c, 0.25)), 'fill="%s"' % rgb(darker(c, 0.2))
    spots = (ellipse(17, 15, 7, 4, light) + ellipse(74, 17, 6, 3.5, dark) + circle(16, 74, 5, dark) +
             ellipse(73, 74, 8, 4.5, light) + ellipse(45, 10, 6, 2.5, dark) + ellipse(45, 81, 7, 2.5, light) +
             circle(10, 45, 3, light) + circle(80, 45, 3.5, dark))
    return doc(CELL, CELL, blob + spots + gloss(24, 11, 7, 2.5, 0.45, -10) + gloss(78, 62, 2.5, 5, 0.45, 0))


def stumps_svg():
    reset_ids()
    d = Defs()
    bark = (140, 92, 50)
    top = (232, 196, 140)
    body = outlined([path("M14 34 L14 72 Q14 84 45 84 Q76 84 76 72 L76 34 Z"),
                     path("M8 80 Q14 70 22 76 Z"), path("M82 80 Q76 70 68 76 Z")],
                    d.linear([(0, darker(bark, 0.1)), (0.5, lighter(bark, 0.15)), (1, darker(bark, 0.25))], 0, 0, 1, 0),
                    darker(bark, 0.5), 5)
    grooves = "".join(path("M%g 44 V%g" % (x, y), 'stroke="%s" stroke-width="3" stroke-linecap="round"' % rgb(darker(bark, 0.35)))
                      for x, y in [(26, 74), (40, 80), (54, 78), (66, 72)])
    face = ellipse(45, 34, 31, 13, 'fill="%s" stroke="%s" stroke-width="4"' % (rgb(top), rgb(darker(bark, 0.4))))
    rings = (ellipse(45, 34, 20, 8, 'fill="none" stroke="%s" stroke-width="2"' % rgb(darker(top, 0.25))) +
             ellipse(45, 34, 10, 4, 'fill="none" stroke="%s" stroke-width="2"' % rgb(darker(top, 0.25))))
    sprout = path("M62 30 C64 18 74 14 80 16 C78 24 70 30 62 30 Z", 'fill="#6ccf50" stroke="#2f7a26" stroke-width="2.5"')
    return doc(CELL, CELL, body + grooves + face + rings + sprout)


BARRIER = 110


def barrier_svg(kind):
    """A bar on the cell's bottom edge; the frame is square and centred on the cell so a -90 degree
    turn puts the same bar on the right edge. kind: 2 or 1 (breakable wood) or 'block' (stone)."""
    reset_ids()
    d = Defs()
    y = BARRIER / 2 + CELL / 2
    if kind == "block":
        c = (120, 128, 150)
        bar = rect(4, y - 9, 102, 18, 6, 'fill="%s" stroke="%s" stroke-width="3.5"' % (d.body(c), rgb(darker(c, 0.55))))
        bolts = "".join(circle(x, y, 3.2, 'fill="%s" stroke="%s" stroke-width="1.5"' % (rgb(lighter(c, 0.5)), rgb(darker(c, 0.55))))
                        for x in (14, 38, 62, 86, 96))
        return doc(BARRIER, BARRIER, bar + bolts)
    c = (214, 140, 70)
    bar = rect(5, y - 8, 100, 16, 5, 'fill="%s" stroke="%s" stroke-width="3.5"' % (d.body(c), rgb(darker(c, 0.55))))
    grain = path("M14 %g H50 M60 %g H92" % (y - 1, y + 2), 'stroke="%s" stroke-width="1.8" stroke-linecap="round"' % rgb(darker(c, 0.3)))
    if kind == 2:
        bands = "".join(rect(x, y - 10, 8, 20, 2, 'fill="%s" stroke="%s" stroke-width="2"' % (rgb((180, 186, 200)), rgb((70, 74, 90))))
                        for x in (22, 80))
        return doc(BARRIER, BARRIER, bar + grain + bands)
    crack = path("M50 %g L56 %g L52 %g L58 %g" % (y - 8, y - 2, y + 2, y + 8),
                 'fill="none" stroke="%s" stroke-width="2.5" stroke-linejoin="round"' % rgb(darker(c, 0.6)))
    return doc(BARRIER, BARRIER, bar + grain + crack)


LINE_W, LINE_H = 104, 28


def line_svg(inner):
    """The chain link: the outer bar runs from the anchor at the left over one cell; the inner stripe is
    white so the game can tint it with the pet's colour."""
    reset_ids()
    if inner:
        return doc(LINE_W, LINE_H, path("M0 8 H90 A6 6 0 0 1 90 20 H0 Z", 'fill="#ffffff"'))
    return doc(LINE_W, LINE_H, path("M0 2 H90 A12 12 0 0 1 90 26 H0 Z",
                                    'fill="#ffffff" stroke="%s" stroke-opacity="0.5" stroke-width="2"' % rgb((60, 50, 90))))


def findbox_svg():
    reset_ids()
    d = Defs()
    glow = rect(4, 4, 82, 82, 16, 'fill="none" stroke="#fff27a" stroke-opacity="0.55" stroke-width="8"')
    edge = rect(6, 6, 78, 78, 14, 'fill="#fff8c0" fill-opacity="0.22" stroke="#ffffff" stroke-width="4"')
    return doc(CELL, CELL, glow + edge)


def masktile_svg():
    reset_ids()
    return doc(CELL, CELL, rect(2, 2, 86, 86, 18, 'fill="#ffffff"'))


def hand_svg():
    """A hand pointing down; its fingertip is the middle of the bottom edge (the anchor the tutorials use)."""
    reset_ids()
    d = Defs()
    skin = (255, 222, 190)
    line = (150, 90, 60)
    shapes = [rect(28, 12, 50, 50, 16), rect(38, 40, 17, 68, 8.5), rect(54, 46, 14, 22, 7), rect(66, 42, 13, 20, 6.5),
              path("M30 30 Q16 34 18 50 Q22 58 32 52 Z")]
    hand = outlined(shapes, d.body(skin), line, 6)
    knuckles = path("M55 50 V60 M67 46 V56", 'stroke="%s" stroke-width="2" stroke-linecap="round"' % rgb(darker(skin, 0.3)))
    cuff = rect(24, 2, 58, 14, 4, 'fill="#4aa0ff" stroke="%s" stroke-width="3"' % rgb((30, 70, 140)))
    nail = rect(41.5, 94, 11, 10, 4, 'fill="%s"' % rgb(lighter(skin, 0.6)))
    return doc(92, 112, hand + knuckles + cuff + nail + gloss(42, 24, 9, 4, 0.5, 0))


def arrow_svg():
    reset_ids()
    d = Defs()
    c = (255, 200, 40)
    arrow = path(poly([(22, 4), (48, 4), (48, 44), (66, 44), (35, 86), (4, 44), (22, 44)]),
                 'fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"' % (d.body(c), rgb(darker(c, 0.55))))
    return doc(70, 90, arrow + gloss(30, 18, 4, 9, 0.5, 0))


# Effect pieces for the effect layouts and particles.
def fx_star_svg():
    reset_ids()
    return doc(48, 48, path(poly(star_points(24, 24, 22, 9, 5)), 'fill="#fff6a0" stroke="#ffb020" stroke-width="2.5" stroke-linejoin="round"'))


def fx_spark_svg():
    reset_ids()
    d = Defs()
    g = d.radial([(0, (255, 255, 255, 255)), (0.35, (255, 255, 255, 200)), (1, (255, 255, 255, 0))])
    ray = path(poly([(32, 0), (35, 29), (64, 32), (35, 35), (32, 64), (29, 35), (0, 32), (29, 29)]), 'fill="#ffffff" fill-opacity="0.9"')
    return doc(64, 64, circle(32, 32, 30, 'fill="%s"' % g) + ray, d.text())


def fx_ring_svg():
    reset_ids()
    d = Defs()
    return doc(128, 128, circle(64, 64, 56, 'fill="none" stroke="#ffffff" stroke-width="10" stroke-opacity="0.9"') +
               circle(64, 64, 48, 'fill="none" stroke="#ffffff" stroke-width="4" stroke-opacity="0.4"'))


def fx_glow_svg():
    reset_ids()
    d = Defs()
    g = d.radial([(0, (255, 255, 255, 255)), (0.4, (255, 255, 255, 140)), (1, (255, 255, 255, 0))])
    return doc(128, 128, circle(64, 64, 64, 'fill="%s"' % g), d.text())


def fx_beam_svg():
    """The blast of a row or column bomb (turned for columns), white so it can be tinted."""
    reset_ids()
    d = Defs()
    g = d.linear([(0, (255, 255, 255, 0)), (0.5, (255, 255, 255, 255)), (1, (255, 255, 255, 0))], 0, 0, 0, 1)
    core = d.linear([(0, (255, 255, 255, 0)), (0.15, (255, 255, 255, 255)), (0.85, (255, 255, 255, 255)), (1, (255, 255, 255, 0))], 0, 0, 1, 0)
    return doc(256, 48, rect(0, 0, 256, 48, 0, 'fill="%s"' % g) + rect(0, 20, 256, 8, 4, 'fill="%s"' % core), d.text())


def fx_puff_svg():
    reset_ids()
    d = Defs()
    parts = "".join(circle(x, y, r, 'fill="#ffffff" fill-opacity="0.85"') for x, y, r in
                    [(22, 36, 14), (38, 26, 16), (44, 42, 14), (30, 46, 12)])
    return doc(64, 64, parts)


def fx_chip_svg(colour):
    """A small flying piece: wood chips for stumps, drops for mud."""
    reset_ids()
    d = Defs()
    return doc(32, 32, path("M6 14 L18 4 L28 12 L22 26 L8 24 Z", 'fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"'
                            % (d.body(colour), rgb(darker(colour, 0.5)))), d.text())


def fx_heart_svg():
    reset_ids()
    d = Defs()
    c = (255, 90, 140)
    return doc(48, 48, path("M24 42 C6 30 2 20 6 12 C10 4 20 4 24 12 C28 4 38 4 42 12 C46 20 42 30 24 42 Z",
                            'fill="%s" stroke="%s" stroke-width="3"' % (d.body(c), rgb(darker(c, 0.5)))), d.text())


def fx_leaf_svg():
    reset_ids()
    d = Defs()
    c = (110, 210, 90)
    return doc(40, 40, path("M6 34 C4 18 16 6 34 6 C36 22 24 34 6 34 Z", 'fill="%s" stroke="%s" stroke-width="2.5"'
                            % (d.body(c), rgb(darker(c, 0.5)))) + path("M8 32 L28 12", 'stroke="%s" stroke-width="2"' % rgb(darker(c, 0.45))), d.text())


BLAST_FRAMES = 6


def fx_blast_svg(i):
    """Frame i (1..6) of a bomb blast flipbook: a burst that grows, then a ring that fades."""
    reset_ids()
    d = Defs()
    t = (i - 1) / float(BLAST_FRAMES - 1)
    r_burst = 20 + 50 * t
    fade = 1.0 - t * 0.85
    g = d.radial([(0, (255, 255, 230, 255)), (0.45, (255, 210, 80, 230)), (1, (255, 120, 30, 0))])
    parts = circle(64, 64, r_burst, 'fill="%s" fill-opacity="%.3f"' % (g, fade))
    parts += path(poly(star_points(64, 64, r_burst * 0.9, r_burst * 0.4, 8, -90 + i * 7)),
                  'fill="#fff6c0" fill-opacity="%.3f"' % (fade * 0.9))
    parts += circle(64, 64, 24 + 36 * t, 'fill="none" stroke="#ffffff" stroke-opacity="%.3f" stroke-width="%.2f"' % (fade, 10 - 7 * t))
    return doc(128, 128, parts)


SPARKLE_FRAMES = 4


def fx_sparkle_svg(i):
    """Frame i (1..4) of a twinkle: a four-point star that opens and closes."""
    reset_ids()
    s = [0.4, 1.0, 0.7, 0.25][i - 1]
    r = 28 * s
    star = path(poly([(32, 32 - r), (32 + r * 0.22, 32 - r * 0.22), (32 + r, 32), (32 + r * 0.22, 32 + r * 0.22), (32, 32 + r),
                      (32 - r * 0.22, 32 + r * 0.22), (32 - r, 32), (32 - r * 0.22, 32 - r * 0.22)]), 'fill="#ffffff"')
    return doc(64, 64, star + circle(32, 32, 4 + 4 * s, 'fill="#fffbe0"'))
