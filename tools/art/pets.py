"""The five pets, the flower and the bombs: the things that stand on the board.

Each pet differs by colour and also by silhouette and face (cat ears, round bear ears, a bird's
crest, long bunny ears, a sheep's wool), so the board stays playable without telling colours apart.
"""
from svgkit import (Defs, cheeks, circle, darker, doc, ellipse, eye, gloss, lighter, outlined, path, rect,
                    poly, reset_ids, rgb, smile, star_points, uid)

SIZE = 90
PET_COLOURS = {1: (45, 159, 255), 2: (255, 128, 0), 3: (233, 60, 46), 4: (255, 248, 0), 5: (255, 255, 255)}
INK = (35, 32, 48)


def _face(cx, cy, selected, spacing=12, eye_r=5.2, mouth_dy=11, blush=True):
    parts = eye(cx - spacing, cy, eye_r, happy=selected, ink=INK) + eye(cx + spacing, cy, eye_r, happy=selected, ink=INK)
    if blush:
        parts += cheeks(cx - spacing - 6, cx + spacing + 6, cy + 8, 5)
    parts += smile(cx, cy + mouth_dy, 5 if selected else 4.5, open_mouth=selected, ink=INK)
    return parts


def _halo(d, colour):
    """The glow behind a selected pet."""
    fill = d.radial([(0, (255, 255, 255, 255)), (0.7, lighter(colour, 0.6) + (235,)),
                     (1, lighter(colour, 0.6) + (0,))])
    return circle(45, 47, 45, 'fill="%s"' % fill)


def cat(selected):
    base = PET_COLOURS[1]
    d = Defs()
    line = darker(base, 0.5)
    shapes = [path(poly([(12, 40), (17, 7), (40, 27)])), path(poly([(78, 40), (73, 7), (50, 27)])),
              ellipse(45, 53, 35, 31)]
    inner_ear = lighter((255, 150, 180), 0.2)
    ears = (path(poly([(19, 31), (21, 15), (33, 26)]), 'fill="%s"' % rgb(inner_ear)) +
            path(poly([(71, 31), (69, 15), (57, 26)]), 'fill="%s"' % rgb(inner_ear)))
    face = _face(45, 52, selected, spacing=13)
    nose = path(poly([(41.5, 58), (48.5, 58), (45, 62)]), 'fill="%s"' % rgb((255, 120, 150)))
    whisk = "".join(path("M%g %g L%g %g" % (x1, y1, x2, y2), 'stroke="%s" stroke-width="1.8" stroke-linecap="round"' % rgb(line))
                    for x1, y1, x2, y2 in [(8, 57, 22, 59), (9, 65, 22, 63), (82, 57, 68, 59), (81, 65, 68, 63)])
    body = outlined(shapes, d.body(base), line, 6)
    extra = _halo(d, base) if selected else ""
    return doc(SIZE, SIZE, extra + body + ears + gloss(30, 36, 12, 6) + face + nose + whisk, d.text())


def bear(selected):
    base = PET_COLOURS[2]
    d = Defs()
    line = darker(base, 0.55)
    shapes = [circle(20, 26, 13), circle(70, 26, 13), ellipse(45, 53, 36, 31)]
    inner = circle(20, 26, 6.5, 'fill="%s"' % rgb(lighter(base, 0.55))) + circle(70, 26, 6.5, 'fill="%s"' % rgb(lighter(base, 0.55)))
    snout = ellipse(45, 64, 14, 10, 'fill="%s"' % rgb(lighter(base, 0.65)))
    nose = ellipse(45, 59.5, 5.5, 4, 'fill="%s"' % rgb(INK))
    face = _face(45, 48, selected, spacing=14, mouth_dy=18, blush=True)
    body = outlined(shapes, d.body(base), line, 6)
    extra = _halo(d, base) if selected else ""
    return doc(SIZE, SIZE, extra + body + inner + gloss(30, 36, 12, 6) + snout + nose + face, d.text())


def bird(selected):
    base = PET_COLOURS[3]
    d = Defs()
    line = darker(base, 0.55)
    crest = [ellipse(45, 17, 6, 13), ellipse(35, 20, 5, 11, rot=-30), ellipse(55, 20, 5, 11, rot=30)]
    wings = [ellipse(13, 58, 9, 15, rot=25), ellipse(77, 58, 9, 15, rot=-25)]
    shapes = crest + wings + [ellipse(45, 54, 33, 31)]
    belly = ellipse(45, 66, 19, 15, 'fill="%s"' % rgb(lighter(base, 0.6)))
    beak_c = (255, 196, 40)
    beak = path(poly([(38, 57), (52, 57), (45, 67)]), 'fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"'
                % (rgb(beak_c), rgb(darker(beak_c, 0.45))))
    if selected:
        beak = (path(poly([(38, 56), (52, 56), (45, 61)]), 'fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"'
                     % (rgb(beak_c), rgb(darker(beak_c, 0.45)))) +
                path(poly([(39.5, 63), (50.5, 63), (45, 69)]), 'fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"'
                     % (rgb(beak_c), rgb(darker(beak_c, 0.45)))))
    eyes = eye(32, 47, 5.5, happy=selected, ink=INK) + eye(58, 47, 5.5, happy=selected, ink=INK)
    brows = (path("M26 39 Q31 36 37 38", 'fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"' % rgb(line)) +
             path("M64 39 Q59 36 53 38", 'fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"' % rgb(line)))
    body = outlined(shapes, d.body(base), line, 6)
    extra = _halo(d, base) if selected else ""
    return doc(SIZE, SIZE, extra + body + belly + gloss(31, 37, 11, 6) + eyes + brows + beak +
               cheeks(22, 68, 57, 4.5), d.text())


def bunny(selected):
    base = PET_COLOURS[4]
    d = Defs()
    line = (150, 112, 0)
    shapes = [ellipse(31, 22, 9, 21, rot=-12), ellipse(59, 22, 9, 21, rot=12), ellipse(45, 59, 34, 27)]
    inner_c = (255, 170, 190)
    inner = (ellipse(31, 23, 4, 14, 'fill="%s"' % rgb(inner_c), rot=-12) +
             ellipse(59, 23, 4, 14, 'fill="%s"' % rgb(inner_c), rot=12))
    face = eye(33, 56, 5, happy=selected, ink=INK) + eye(57, 56, 5, happy=selected, ink=INK)
    nose = ellipse(45, 62, 3.6, 2.6, 'fill="%s"' % rgb((240, 100, 130)))
    mouth = path("M39 65 Q42 69 45 65 Q48 69 51 65", 'fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round"' % rgb(INK))
    teeth = (path("M41.5 66.5 h7 v6 q-3.5 1.5 -7 0 Z", 'fill="#ffffff" stroke="%s" stroke-width="1.5"' % rgb(INK)) +
             path("M45 66.5 v6", 'stroke="%s" stroke-width="1.2"' % rgb(INK)))
    if selected:
        mouth = smile(45, 65, 6, open_mouth=True, ink=INK)
        teeth = path("M42 65.5 h6 v4 h-6 Z", 'fill="#ffffff"')
    body = outlined(shapes, d.body(base), line, 6)
    extra = _halo(d, base) if selected else ""
    return doc(SIZE, SIZE, extra + body + inner + gloss(31, 45, 11, 5.5) + face + cheeks(24, 66, 64, 5) +
               nose + mouth + teeth, d.text())


def sheep(selected):
    base = PET_COLOURS[5]
    d = Defs()
    line = (110, 120, 150)
    wool = []
    import math
    for i in range(14):
        a = math.radians(i * 360 / 14 - 90)
        wool.append(circle(45 + 30 * math.cos(a), 50 + 28 * math.sin(a), 11))
    wool.append(ellipse(45, 50, 32, 30))
    body = outlined(wool, d.linear([(0, (255, 255, 255)), (0.7, (244, 246, 252)), (1, (214, 220, 236))]), line, 5)
    face_c = (92, 84, 104)
    ears = (ellipse(22, 50, 10, 5, 'fill="%s"' % rgb(face_c), rot=25) + ellipse(68, 50, 10, 5, 'fill="%s"' % rgb(face_c), rot=-25))
    face = ellipse(45, 56, 19, 21, 'fill="%s" stroke="%s" stroke-width="2"' % (rgb(face_c), rgb(darker(face_c, 0.4))))
    tuft = circle(38, 35, 7, 'fill="#ffffff"') + circle(47, 33, 8, 'fill="#ffffff"') + circle(55, 37, 6, 'fill="#ffffff"')
    eyes = (eye(38, 53, 4.5, happy=selected, ink=(255, 255, 255)) if selected else
            circle(38, 53, 5, 'fill="#ffffff"') + circle(39, 54, 2.8, 'fill="%s"' % rgb(INK)))
    eyes += (eye(52, 53, 4.5, happy=selected, ink=(255, 255, 255)) if selected else
             circle(52, 53, 5, 'fill="#ffffff"') + circle(53, 54, 2.8, 'fill="%s"' % rgb(INK)))
    nose = ellipse(45, 63, 4, 2.5, 'fill="%s"' % rgb((240, 140, 160)))
    mouth = (smile(45, 66, 4.5, open_mouth=True, ink=(255, 255, 255)) if selected else
             path("M41 67 Q45 70 49 67", 'fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round"'))
    extra = _halo(d, (170, 220, 255)) if selected else ""
    return doc(SIZE, SIZE, extra + body + gloss(28, 30, 9, 5, 0.8) + ears + face + tuft + eyes + nose + mouth, d.text())


PET_MAKERS = {1: cat, 2: bear, 3: bird, 4: bunny, 5: sheep}
PET_KINDS = {1: "blue cat (pointed ears, whiskers)", 2: "orange bear (round ears, snout)",
             3: "red bird (crest, beak, wings)", 4: "yellow bunny (long ears, buck teeth)",
             5: "white sheep (wool outline, dark face)"}


def pet_svg(pid, selected):
    reset_ids()
    return PET_MAKERS[pid](selected)


def flower_svg():
    reset_ids()
    d = Defs()
    petal_c = (255, 110, 190)
    line = darker(petal_c, 0.5)
    import math
    petals = []
    for i in range(6):
        a = i * 60 - 90
        cx = 45 + 21 * math.cos(math.radians(a))
        cy = 42 + 21 * math.sin(math.radians(a))
        petals.append(ellipse(cx, cy, 14, 11, rot=a))
    leaf_c = (80, 190, 70)
    leaves = outlined([ellipse(27, 76, 14, 7, rot=-25), ellipse(63, 76, 14, 7, rot=25)], d.body(leaf_c), darker(leaf_c, 0.5), 4)
    stem = path("M45 60 L45 86", 'stroke="%s" stroke-width="6" stroke-linecap="round"' % rgb(darker(leaf_c, 0.2)))
    flower = outlined(petals, d.radial([(0, lighter(petal_c, 0.7)), (1, petal_c)], r=0.6), line, 5)
    centre_c = (255, 214, 40)
    centre = circle(45, 42, 15, 'fill="%s" stroke="%s" stroke-width="3"' % (d.body(centre_c), rgb(darker(centre_c, 0.45))))
    face = (eye(39.5, 40, 3, ink=INK) + eye(50.5, 40, 3, ink=INK) + smile(45, 46, 4, ink=INK) +
            cheeks(35, 55, 46, 3, opacity=0.6))
    return doc(SIZE, SIZE, stem + leaves + flower + centre + gloss(40, 34, 5, 3, 0.7) + face, d.text())


def plant_svg():
    """A sprout in a small pot: the plant the flower grows from."""
    reset_ids()
    d = Defs()
    leaf_c = (90, 200, 80)
    pot_c = (214, 120, 70)
    pot = outlined([path("M25 58 L65 58 L60 86 L30 86 Z"), path("M21 52 h48 v9 h-48 Z")], d.body(pot_c), darker(pot_c, 0.5), 4)
    leaves = outlined([path("M45 54 C30 50 22 34 26 22 C40 24 48 38 45 54 Z"),
                       path("M45 54 C58 48 68 36 66 24 C52 26 44 40 45 54 Z")], d.body(leaf_c), darker(leaf_c, 0.5), 4)
    stem = path("M45 54 L45 40", 'stroke="%s" stroke-width="4" stroke-linecap="round"' % rgb(darker(leaf_c, 0.3)))
    return doc(SIZE, SIZE, leaves + stem + pot + gloss(34, 62, 6, 3, 0.5, 0), d.text())


def _bomb_body(d, base, fuse=True):
    line = darker(base, 0.6)
    parts = ""
    if fuse:
        parts += path("M58 24 Q66 12 76 14", 'fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"' % rgb((120, 90, 60)))
        parts += path(poly(star_points(77, 13, 10, 4.5, 6)), 'fill="#ffe14a" stroke="#ff8a1c" stroke-width="2" stroke-linejoin="round"')
        parts += rect(50, 20, 16, 12, 3, 'fill="%s" stroke="%s" stroke-width="3" transform="rotate(35 58 26)"'
                      % (rgb((150, 160, 180)), rgb((60, 66, 84))))
    fill = d.radial([(0, lighter(base, 0.5)), (0.6, base), (1, darker(base, 0.35))], cx=0.38, cy=0.35, r=0.7)
    # A light rim keeps the dark body readable on the dark floor.
    parts += circle(44, 52, 33, 'fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="7"')
    parts += circle(44, 52, 32, 'fill="%s" stroke="%s" stroke-width="5"' % (fill, rgb(line)))
    parts += gloss(32, 38, 11, 6, 0.6, -35)
    return parts


def _arrow(horizontal, colour=(255, 226, 60)):
    """A double-headed arrow across the bomb."""
    pts = [(14, 52), (26, 40), (26, 47), (62, 47), (62, 40), (74, 52), (62, 64), (62, 57), (26, 57), (26, 64)]
    if not horizontal:
        pts = [(44 + (y - 52), 52 + (x - 44)) for x, y in pts]
    return path(poly(pts), 'fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"' % (rgb(colour), rgb(darker(colour, 0.6))))


BOMB_BASE = (58, 70, 120)


def bomb_svg(kind):
    """kind: 'r' row, 'c' column, 'a' surrounding, 'w' unset."""
    reset_ids()
    d = Defs()
    if kind == "w":
        base = (150, 110, 200)
        body = _bomb_body(d, base)
        mark = ('<text x="44" y="66" font-family="DejaVu Sans" font-weight="bold" font-size="40" text-anchor="middle" '
                'fill="#ffffff" stroke="%s" stroke-width="3" paint-order="stroke">?</text>' % rgb(darker(base, 0.6)))
        return doc(SIZE, SIZE, body + mark, d.text())
    if kind == "a":
        base = (220, 60, 70)
        burst = path(poly(star_points(44, 52, 22, 11, 8, -90)),
                     'fill="#ffe14a" stroke="%s" stroke-width="3" stroke-linejoin="round"' % rgb((150, 70, 0)))
        ring = circle(44, 52, 26, 'fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="2.5" stroke-dasharray="5 4"')
        return doc(SIZE, SIZE, _bomb_body(d, base) + ring + burst + circle(44, 52, 5, 'fill="#ffffff"'), d.text())
    body = _bomb_body(d, BOMB_BASE)
    return doc(SIZE, SIZE, body + _arrow(kind == "r"), d.text())
