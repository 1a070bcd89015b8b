"""The UI kit every screen uses: buttons, panels, ribbons, bars, stars, badges, icons, avatars."""
import math

from svgkit import (Defs, circle, darker, doc, ellipse, gloss, lighter, outlined, path, poly, rect, reset_ids, rgb,
                    star_points)

GREEN = (92, 200, 60)
ORANGE = (255, 150, 30)
BLUE = (50, 160, 240)
RED = (235, 70, 70)
PURPLE = (150, 90, 210)
GOLD = (255, 200, 40)
CREAM = (255, 246, 226)
BROWN = (120, 70, 50)
WHITE = (255, 255, 255)


def _button_body(d, w, h, colour, pressed, r=None):
    """A candy button: dark base edge, a lit face, and a gloss; pressed sinks the face onto the base."""
    r = h / 2 - 4 if r is None else r
    edge = darker(colour, 0.45)
    drop = 0 if pressed else 6
    face_y = 6 if pressed else 2
    face_h = h - 10
    parts = rect(2, 2 + drop, w - 4, h - 8, r, 'fill="%s"' % rgb(darker(colour, 0.3)))
    parts += rect(2, face_y, w - 4, face_h, r, 'fill="%s" stroke="%s" stroke-width="3"'
                  % (d.linear([(0, lighter(colour, 0.35)), (0.6, colour), (1, darker(colour, 0.12))]), rgb(edge)))
    shine = 0.18 if pressed else 0.35
    if abs(w - h) < 2:
        # Round buttons get a round gloss.
        parts += ellipse(w / 2, face_y + face_h * 0.3, w * 0.32, face_h * 0.17, 'fill="#ffffff" fill-opacity="%g"' % shine)
    else:
        parts += rect(10, face_y + 5, w - 20, face_h * 0.38, min(r, face_h * 0.19), 'fill="#ffffff" fill-opacity="%g"' % shine)
    return parts


def button_svg(w, h, colour, pressed, r=None, icon=""):
    reset_ids()
    d = Defs()
    dy = 4 if pressed else 0
    return doc(w, h, _button_body(d, w, h, colour, pressed, r) + ('<g transform="translate(0 %d)">%s</g>' % (dy, icon) if icon else ""))


def cross_icon(cx, cy, s, colour=WHITE, w=None):
    w = s * 0.3 if w is None else w
    return path("M%g %g L%g %g M%g %g L%g %g" % (cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2, cx + s / 2, cy - s / 2, cx - s / 2, cy + s / 2),
                'stroke="%s" stroke-width="%g" stroke-linecap="round"' % (rgb(colour), w))


def back_icon(cx, cy, s):
    return path(poly([(cx - s / 2, cy), (cx, cy - s / 2), (cx, cy - s / 5), (cx + s / 2, cy - s / 5), (cx + s / 2, cy + s / 5),
                      (cx, cy + s / 5), (cx, cy + s / 2)]), 'fill="#ffffff" stroke="%s" stroke-width="2" stroke-linejoin="round"' % rgb((40, 60, 100)))


def panel_svg(w, h, fill, border, r, inner=False):
    """Nine-slice panels: corners of radius r stay crisp, edges and middle stretch."""
    reset_ids()
    d = Defs()
    if inner:
        return doc(w, h, rect(2, 2, w - 4, h - 4, r, 'fill="%s" stroke="%s" stroke-width="3"' % (rgb(fill), rgb(border))) +
                   rect(5, 5, w - 10, 8, 4, 'fill="%s" fill-opacity="0.35"' % rgb(darker(fill, 0.3))))
    parts = rect(3, 7, w - 6, h - 10, r, 'fill="%s"' % rgb(darker(border, 0.35)))
    parts += rect(3, 3, w - 6, h - 10, r, 'fill="%s" stroke="%s" stroke-width="5"' % (rgb(fill), rgb(border)))
    parts += rect(11, 11, w - 22, h - 26, r - 7, 'fill="none" stroke="%s" stroke-opacity="0.6" stroke-width="2"' % rgb(lighter(border, 0.55)))
    return doc(w, h, parts)


def ribbon_svg():
    reset_ids()
    d = Defs()
    c = (230, 60, 80)
    tail = darker(c, 0.3)
    parts = path(poly([(0, 34), (60, 34), (60, 96), (0, 96), (20, 65)]), 'fill="%s" stroke="%s" stroke-width="3"' % (rgb(tail), rgb(darker(c, 0.6))))
    parts += path(poly([(480, 34), (420, 34), (420, 96), (480, 96), (460, 65)]), 'fill="%s" stroke="%s" stroke-width="3"' % (rgb(tail), rgb(darker(c, 0.6))))
    parts += path(poly([(40, 84), (60, 96), (60, 84)]), 'fill="%s"' % rgb(darker(c, 0.55)))
    parts += path(poly([(440, 84), (420, 96), (420, 84)]), 'fill="%s"' % rgb(darker(c, 0.55)))
    parts += path("M40 14 Q240 -2 440 14 L440 84 Q240 68 40 84 Z", 'fill="%s" stroke="%s" stroke-width="4"'
                  % (d.linear([(0, lighter(c, 0.3)), (1, darker(c, 0.15))]), rgb(darker(c, 0.55))))
    parts += path("M52 24 Q240 10 428 24", 'fill="none" stroke="#ffffff" stroke-opacity="0.4" stroke-width="4" stroke-linecap="round"')
    return doc(480, 100, parts)


def bar_frame_svg(w=420, h=44):
    reset_ids()
    return doc(w, h, rect(2, 2, w - 4, h - 4, h / 2 - 2, 'fill="%s" stroke="%s" stroke-width="4"' % (rgb((60, 40, 80)), rgb((250, 240, 220)))))


def bar_fill_svg(colour, w=408, h=32):
    reset_ids()
    d = Defs()
    return doc(w, h, rect(0, 0, w, h, h / 2, 'fill="%s"' % d.linear([(0, lighter(colour, 0.45)), (0.5, colour), (1, darker(colour, 0.2))])) +
               rect(8, 4, w - 16, h * 0.28, h * 0.14, 'fill="#ffffff" fill-opacity="0.45"'))


def star_svg(size, on):
    reset_ids()
    d = Defs()
    c = GOLD if on else (120, 110, 140)
    fill = d.radial([(0, lighter(c, 0.6)), (1, c)], cy=0.4) if on else rgb(c)
    pts = star_points(size / 2, size / 2 + size * 0.04, size * 0.47, size * 0.22)
    parts = path(poly(pts), 'fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (fill, rgb(darker(c, 0.5)), size * 0.06))
    if on:
        parts += gloss(size * 0.4, size * 0.36, size * 0.1, size * 0.05, 0.7, -30)
    return doc(size, size, parts)


def stage_stars_svg(n):
    """Stars under a level button: n of three lit, in a little arc."""
    reset_ids()
    d = Defs()
    parts = ""
    for i, (x, y) in enumerate([(18, 26), (48, 18), (78, 26)]):
        c = GOLD if i < n else (110, 100, 130)
        parts += path(poly(star_points(x, y, 15, 7)), 'fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"' % (rgb(c), rgb(darker(c, 0.5))))
    return doc(96, 44, parts)


def stage_button_svg(locked):
    reset_ids()
    d = Defs()
    c = (150, 140, 170) if locked else (60, 180, 240)
    parts = circle(48, 52, 42, 'fill="%s"' % rgb(darker(c, 0.4)))
    parts += circle(48, 46, 42, 'fill="%s" stroke="%s" stroke-width="4"' % (d.body(c), rgb(darker(c, 0.5))))
    parts += circle(48, 46, 34, 'fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="3"')
    parts += gloss(36, 28, 14, 7, 0.45, -20)
    if locked:
        parts += lock_shape(48, 48, 0.8)
    return doc(96, 96, parts)


def lock_shape(cx, cy, s):
    c = (255, 196, 40)
    return ('<g transform="translate(%g %g) scale(%g)">' % (cx - 28 * s, cy - 30 * s, s) +
            path("M16 28 V20 A12 12 0 0 1 40 20 V28", 'fill="none" stroke="%s" stroke-width="7"' % rgb((110, 110, 130))) +
            rect(8, 26, 40, 30, 7, 'fill="%s" stroke="%s" stroke-width="4"' % (rgb(c), rgb(darker(c, 0.5)))) +
            circle(28, 38, 5, 'fill="%s"' % rgb(darker(c, 0.6))) + rect(26, 40, 4, 9, 2, 'fill="%s"' % rgb(darker(c, 0.6))) + "</g>")


def lock_svg():
    reset_ids()
    return doc(56, 60, lock_shape(28, 30, 1))


def coin_shape(cx, cy, r):
    c = GOLD
    return (circle(cx, cy + r * 0.08, r, 'fill="%s"' % rgb(darker(c, 0.4))) +
            circle(cx, cy, r, 'fill="%s" stroke="%s" stroke-width="%g"' % (rgb(c), rgb(darker(c, 0.45)), r * 0.1)) +
            circle(cx, cy, r * 0.7, 'fill="none" stroke="%s" stroke-width="%g"' % (rgb(darker(c, 0.2)), r * 0.08)) +
            path(poly(star_points(cx, cy, r * 0.45, r * 0.2)), 'fill="%s"' % rgb(lighter(c, 0.5))) +
            gloss(cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.14, 0.6, -30))


def coin_svg(size=56):
    reset_ids()
    return doc(size, size, coin_shape(size / 2, size / 2 - size * 0.04, size * 0.44))


def heart_shape(cx, cy, s, c=(240, 60, 90)):
    d = "M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        cx, cy + 20 * s, cx - 24 * s, cy + 4 * s, cx - 24 * s, cy - 10 * s, cx - 16 * s, cy - 16 * s,
        cx - 8 * s, cy - 22 * s, cx, cy - 16 * s, cx, cy - 8 * s,
        cx, cy - 16 * s, cx + 8 * s, cy - 22 * s, cx + 16 * s, cy - 16 * s,
        cx + 24 * s, cy - 10 * s, cx + 24 * s, cy + 4 * s, cx, cy + 20 * s)
    return (path(d, 'fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (rgb(c), rgb(darker(c, 0.5)), 3.5 * s)) +
            gloss(cx - 10 * s, cy - 9 * s, 5 * s, 3 * s, 0.65, -35))


def heart_svg(size=56):
    reset_ids()
    return doc(size, size, heart_shape(size / 2, size / 2 + 2, size / 52))


def badge_svg():
    reset_ids()
    return doc(44, 44, circle(22, 23, 19, 'fill="%s" stroke="#ffffff" stroke-width="4"' % rgb(RED)) + gloss(16, 15, 6, 3, 0.5, -30))


def check_svg(on=True):
    reset_ids()
    c = GREEN if on else (150, 145, 165)
    return doc(60, 60, circle(30, 30, 26, 'fill="%s" stroke="%s" stroke-width="4"' % (rgb(c), rgb(darker(c, 0.5)))) +
               path("M17 31 L27 41 L44 20", 'fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"'))


def plus_svg():
    reset_ids()
    d = Defs()
    return doc(48, 48, circle(24, 25, 21, 'fill="%s" stroke="%s" stroke-width="3"' % (d.body(GREEN), rgb(darker(GREEN, 0.5)))) +
               path("M24 14 V36 M13 25 H35", 'stroke="#ffffff" stroke-width="7" stroke-linecap="round"'))


def spinner_svg():
    """The loading spinner: a ring of dots fading round the circle."""
    reset_ids()
    parts = ""
    for i in range(12):
        a = math.radians(i * 30 - 90)
        parts += circle(32 + 24 * math.cos(a), 32 + 24 * math.sin(a), 3 + i * 0.25,
                        'fill="#ffffff" fill-opacity="%.3f" stroke="%s" stroke-opacity="%.3f" stroke-width="1.5"'
                        % (0.2 + 0.8 * i / 11, rgb((60, 50, 90)), 0.2 + 0.6 * i / 11))
    return doc(64, 64, parts)


def glow_svg():
    """Rays that turn behind a prize or a star."""
    reset_ids()
    d = Defs()
    g = d.radial([(0, (255, 250, 200, 255)), (0.5, (255, 230, 120, 160)), (1, (255, 220, 100, 0))])
    rays = ""
    for i in range(12):
        a = i * 30
        rays += path("M150 150 L%g %g L%g %g Z" % (150 + 150 * math.cos(math.radians(a - 6)), 150 + 150 * math.sin(math.radians(a - 6)),
                                                    150 + 150 * math.cos(math.radians(a + 6)), 150 + 150 * math.sin(math.radians(a + 6))),
                     'fill="%s"' % g)
    return doc(300, 300, rays + circle(150, 150, 70, 'fill="%s"' % g))


# Icons (white glyphs for round buttons, drawn on a 64 square).
def _icon(body):
    reset_ids()
    return doc(64, 64, body)


INK = (40, 50, 90)
_ICON_ATTR = 'fill="#ffffff" stroke="%s" stroke-width="3" stroke-linejoin="round"' % rgb(INK)


def icon_svgs():
    a = _ICON_ATTR
    speaker = path("M10 24 H22 L36 12 V52 L22 40 H10 Z", a)
    icons = {
        "icon_sound.png": (speaker + path("M42 22 Q50 32 42 42 M48 16 Q60 32 48 48", 'fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"'),
                           "speaker (sound effects)"),
        "icon_music.png": (path("M22 14 L50 8 V42", 'fill="none" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"') +
                           ellipse(18, 46, 9, 7, a, -20) + ellipse(46, 42, 9, 7, a, -20), "note (music)"),
        "icon_cross.png": (cross_icon(32, 32, 40, RED, 10), "red cross over a switched-off sound or music icon"),
        "icon_settings.png": (path(poly(star_points(32, 32, 28, 20, 8, -90)), a) + circle(32, 32, 9, 'fill="%s"' % rgb(INK)), "gear"),
        "icon_home.png": (path(poly([(8, 32), (32, 10), (56, 32), (50, 32), (50, 54), (14, 54), (14, 32)]), a), "house (menu)"),
        "icon_play.png": (path(poly([(20, 12), (52, 32), (20, 52)]), a), "play triangle"),
        "icon_pause.png": (rect(16, 12, 12, 40, 3, a) + rect(36, 12, 12, 40, 3, a), "pause bars"),
        "icon_replay.png": (path("M48 30 A16 16 0 1 1 40 18", 'fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"') +
                            path(poly([(34, 8), (50, 14), (38, 26)]), a), "circular arrow (replay)"),
        "icon_next.png": (path(poly([(10, 24), (32, 24), (32, 12), (54, 32), (32, 52), (32, 40), (10, 40)]), a), "arrow right (next)"),
        "icon_back.png": (path(poly([(54, 24), (32, 24), (32, 12), (10, 32), (32, 52), (32, 40), (54, 40)]), a), "arrow left (back)"),
        "icon_leaderboard.png": (rect(6, 30, 16, 26, 2, a) + rect(24, 14, 16, 42, 2, a) + rect(42, 24, 16, 32, 2, a), "podium (leaderboard)"),
        "icon_share.png": (circle(46, 16, 8, a) + circle(18, 32, 8, a) + circle(46, 48, 8, a) +
                           path("M24 28 L40 20 M24 36 L40 44", 'stroke="#ffffff" stroke-width="4"'), "share"),
        "icon_rate.png": (path(poly(star_points(32, 34, 28, 13)), a), "star (rate the game)"),
        "icon_social.png": (circle(24, 22, 9, a) + path("M8 52 Q8 34 24 34 Q40 34 40 52 Z", a) + circle(44, 20, 7, a) +
                            path("M36 34 Q52 28 58 48 H44", a), "two people (social login)"),
        "icon_gift.png": (rect(10, 26, 44, 30, 3, a) + rect(6, 18, 52, 12, 3, a) + rect(28, 18, 8, 38, 0, 'fill="%s"' % rgb(RED)) +
                          path("M32 18 Q18 2 16 14 Q18 20 32 18 Q46 2 48 14 Q46 20 32 18", 'fill="%s" stroke="%s" stroke-width="2"' % (rgb(RED), rgb(INK))), "gift box"),
        "icon_calendar.png": (rect(8, 12, 48, 44, 6, a) + rect(8, 12, 48, 12, 4, 'fill="%s" stroke="%s" stroke-width="3"' % (rgb(RED), rgb(INK))) +
                              path("M20 34 h6 M30 34 h6 M40 34 h6 M20 44 h6 M30 44 h6", 'stroke="%s" stroke-width="5"' % rgb(INK)), "calendar (daily sign-in)"),
        "icon_slot.png": (circle(22, 44, 10, 'fill="%s" stroke="%s" stroke-width="3"' % (rgb(RED), rgb(INK))) +
                          circle(42, 46, 10, 'fill="%s" stroke="%s" stroke-width="3"' % (rgb(RED), rgb(INK))) +
                          path("M22 34 Q28 14 44 8 M42 36 Q40 20 44 8", 'fill="none" stroke="#3a9a30" stroke-width="4"'), "cherries (slot machine)"),
        "icon_missions.png": (rect(12, 8, 40, 50, 5, a) + path("M20 24 h24 M20 34 h24 M20 44 h16", 'stroke="%s" stroke-width="4" stroke-linecap="round"' % rgb(INK)),
                              "clipboard (daily missions)"),
        "icon_clock.png": (circle(32, 34, 24, a) + path("M32 20 V34 L42 40", 'fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"' % rgb(INK)), "clock (time limit)"),
        "icon_moves.png": (path("M14 44 Q10 24 22 14 Q30 18 28 34 Q26 44 14 44 Z", a) + path("M38 56 Q34 36 46 26 Q54 30 52 46 Q50 56 38 56 Z", a), "footprints (move limit)"),
        "icon_video.png": (rect(6, 14, 52, 36, 6, a) + path(poly([(26, 22), (42, 32), (26, 42)]), 'fill="%s"' % rgb(INK)), "video (reward video)"),
        "icon_info.png": (circle(32, 32, 26, a) + '<text x="32" y="44" font-family="DejaVu Sans" font-weight="bold" font-size="34" '
                          'text-anchor="middle" fill="%s">?</text>' % rgb(INK), "question mark (help)"),
        "icon_power.png": (path(poly([(38, 4), (12, 36), (29, 36), (22, 60), (52, 24), (35, 24), (44, 4)]),
                                'fill="#FFD23A" stroke="%s" stroke-width="3" stroke-linejoin="round"' % rgb(INK)),
                           "lightning bolt (the power bar)"),
        "icon_mail.png": (rect(8, 16, 48, 34, 4, a) + path("M8 18 L32 36 L56 18", 'fill="none" stroke="%s" stroke-width="3"' % rgb(INK)), "envelope (inbox)"),
    }
    return {k: (_icon(v[0]), v[1]) for k, v in icons.items()}


def avatar_hero_svg():
    """The hero token: a pin whose round window sits where the game puts the face and the social
    picture (3 points above the middle)."""
    reset_ids()
    d = Defs()
    c = (255, 120, 60)
    pin = path("M40 102 L17 76.7 A36 36 0 1 1 63 76.7 Z", 'fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"' % (d.body(c), rgb(darker(c, 0.5))))
    window = circle(40, 49, 31, 'fill="%s" stroke="#ffffff" stroke-width="4"' % rgb(lighter(c, 0.75)))
    return doc(80, 104, pin + window + gloss(22, 25, 8, 4, 0.5, -35))


def avatar_face_svg():
    """The default face shown in the hero when no social picture is set."""
    reset_ids()
    d = Defs()
    skin = (255, 214, 170)
    hair = (110, 70, 40)
    return doc(60, 60, circle(30, 32, 25, 'fill="%s" stroke="%s" stroke-width="3"' % (d.body(skin), rgb(darker(skin, 0.45)))) +
               path("M6 30 Q8 6 30 6 Q52 6 54 30 Q46 16 30 18 Q14 16 6 30 Z", 'fill="%s" stroke="%s" stroke-width="2.5"' % (rgb(hair), rgb(darker(hair, 0.4)))) +
               circle(21, 34, 3.5, 'fill="%s"' % rgb((40, 30, 40))) + circle(39, 34, 3.5, 'fill="%s"' % rgb((40, 30, 40))) +
               path("M22 44 Q30 50 38 44", 'fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"' % rgb((40, 30, 40))) +
               ellipse(15, 42, 4, 2.5, 'fill="#ff8090" fill-opacity="0.6"') + ellipse(45, 42, 4, 2.5, 'fill="#ff8090" fill-opacity="0.6"'))


def avatar_friend_svg():
    """A friend's frame: a round window whose pointer on the left touches the level button."""
    reset_ids()
    d = Defs()
    c = (90, 150, 255)
    body = path("M0 35 L13 24 A33 33 0 1 1 13 46 Z", 'fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"' % (d.body(c), rgb(darker(c, 0.5))))
    return doc(82, 70, body + circle(44, 35, 28, 'fill="%s" stroke="#ffffff" stroke-width="3"' % rgb(lighter(c, 0.75))))


def item_picture_svgs():
    """Item and booster pictures for the store, the item board and the booster panel (96 square)."""
    from pets import BOMB_BASE, _arrow, _bomb_body
    out = {}

    def wrap(body, scale=1.0):
        return '<g transform="translate(48 48) scale(%g) translate(-45 -47)">%s</g>' % (scale, body)

    reset_ids()
    d = Defs()
    wood = (190, 120, 60)
    steel = (180, 190, 210)
    hammer = ('<g transform="rotate(-35 48 48)">' +
              rect(42, 34, 12, 58, 5, 'fill="%s" stroke="%s" stroke-width="3.5"' % (d.body(wood), rgb(darker(wood, 0.5)))) +
              rect(18, 12, 60, 28, 8, 'fill="%s" stroke="%s" stroke-width="4"' % (d.body(steel), rgb(darker(steel, 0.55)))) +
              rect(22, 16, 52, 7, 3, 'fill="#ffffff" fill-opacity="0.5"') + "</g>" +
              path(poly(star_points(22, 76, 13, 5, 5)), 'fill="#fff27a" stroke="#ff9a20" stroke-width="2"'))
    out["item_breakpet.png"] = (doc(96, 96, hammer), "hammer: breaks one pet (item \"breakpet\")")
    reset_ids()
    d = Defs()
    c = (70, 200, 120)
    arrows = ""
    for rot in (0, 180):
        arrows += ('<g transform="rotate(%d 48 48)">' % rot +
                   path("M18 48 A30 30 0 0 1 68 26", 'fill="none" stroke="%s" stroke-width="16" stroke-linecap="round"' % rgb(darker(c, 0.5))) +
                   path("M18 48 A30 30 0 0 1 68 26", 'fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"' % rgb(c)) +
                   path(poly([(58, 12), (84, 22), (64, 42)]), 'fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"' % (rgb(c), rgb(darker(c, 0.5)))) + "</g>")
    out["item_refresh.png"] = (doc(96, 96, arrows), "two turning arrows: shuffles the board (item \"refresh\")")
    for name, kind, what in [("item_bomb_c.png", "c", "column bomb (item \"bomb_c\")"), ("item_bomb_r.png", "r", "row bomb (item \"bomb_r\")")]:
        reset_ids()
        d = Defs()
        out[name] = (doc(96, 96, wrap(_bomb_body(d, BOMB_BASE) + _arrow(kind == "r"), 1.02)), what)
    reset_ids()
    d = Defs()
    base = (220, 60, 70)
    burst = path(poly(star_points(44, 52, 22, 11, 8, -90)), 'fill="#ffe14a" stroke="#963c00" stroke-width="3" stroke-linejoin="round"')
    out["item_bomb_s.png"] = (doc(96, 96, wrap(_bomb_body(d, base) + burst, 1.02)), "surrounding bomb (item and booster \"bomb_s\")")
    return out


def hud_bar_svg(w, h, top):
    """The in-level top bar (rounded at the bottom) or bottom bar (rounded at the top), full width."""
    reset_ids()
    d = Defs()
    fill = d.linear([(0, (92, 70, 150)), (1, (64, 46, 112))])
    r = 36
    if top:
        shape = "M0 0 H%g V%g Q%g %g %g %g H%g Q0 %g 0 %g Z" % (w, h - r, w, h, w - r, h, r, h, h - r)
    else:
        shape = "M0 %g Q0 0 %g 0 H%g Q%g 0 %g %g V%g H0 Z" % (r, r, w - r, w, w, r, h)
    # Opaque: the gameplay background's flowers showed through a see-through bar.
    return doc(w, h, path(shape, 'fill="%s" stroke="%s" stroke-width="5"' % (fill, rgb(CREAM))))


def checkbox_svg(on):
    reset_ids()
    d = Defs()
    parts = rect(4, 4, 52, 52, 12, 'fill="%s" stroke="%s" stroke-width="4"' % (rgb(CREAM), rgb((160, 100, 70))))
    if on:
        parts += path("M14 30 L26 42 L48 14", 'fill="none" stroke="%s" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"' % rgb(GREEN))
    return doc(60, 60, parts)


def sent_stamp_svg():
    reset_ids()
    c = (60, 170, 90)
    return doc(120, 56, '<g transform="rotate(-8 60 28)">' +
               rect(6, 8, 108, 40, 10, 'fill="none" stroke="%s" stroke-width="5"' % rgb(c)) +
               '<text x="60" y="39" font-family="DejaVu Sans" font-weight="bold" font-size="26" text-anchor="middle" fill="%s">SENT</text>' % rgb(c) +
               "</g>")


def coin_pack_svg(n):
    """Coin store packs: piles that grow with the pack (n = 1 to 6)."""
    reset_ids()
    spots = [(60, 70), (38, 80), (82, 80), (60, 86), (26, 92), (94, 92), (48, 96), (72, 96), (60, 54), (40, 62), (80, 62)]
    count = [1, 3, 5, 7, 3, 0][n - 1]
    body = ""
    if n == 5:
        sack = (210, 160, 100)
        body += path("M36 44 Q20 70 26 96 Q60 112 94 96 Q100 70 84 44 Z", 'fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"'
                     % (rgb(sack), rgb(darker(sack, 0.5))))
        body += path("M40 44 L48 26 L60 36 L72 26 L80 44 Z", 'fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"'
                     % (rgb(lighter(sack, 0.1)), rgb(darker(sack, 0.5))))
        body += rect(38, 40, 44, 8, 4, 'fill="%s"' % rgb(RED)) + coin_shape(60, 70, 16)
        spots = [(30, 100), (90, 100), (60, 104)]
    if n == 6:
        # The biggest pack: a treasure chest brimming with coins.
        wood = (170, 100, 50)
        body += rect(14, 58, 92, 50, 8, 'fill="%s" stroke="%s" stroke-width="4"' % (rgb(wood), rgb(darker(wood, 0.5))))
        body += "".join(coin_shape(x, y, 14) for x, y in [(30, 52), (50, 46), (70, 46), (90, 52), (40, 36), (60, 32), (80, 36)])
        body += rect(14, 58, 92, 14, 6, 'fill="%s" stroke="%s" stroke-width="4"' % (rgb(lighter(wood, 0.15)), rgb(darker(wood, 0.5))))
        body += rect(52, 64, 16, 20, 4, 'fill="%s" stroke="%s" stroke-width="3"' % (rgb(GOLD), rgb(darker(GOLD, 0.5))))
    body += "".join(coin_shape(x, y, 18) for x, y in sorted(spots[:count], key=lambda p: p[1]))
    return doc(120, 120, body)


def heart_broken_svg():
    reset_ids()
    s = 56 / 52
    crack = path("M28 12 L24 24 L31 30 L25 44", 'fill="none" stroke="#ffffff" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"')
    return doc(56, 56, heart_shape(28, 30, s, (170, 150, 170)) + crack)


def item_slot_svg():
    """The round holder behind an item on the in-level item board."""
    reset_ids()
    d = Defs()
    return doc(104, 104, circle(52, 54, 48, 'fill="%s"' % rgb((40, 28, 70))) +
               circle(52, 52, 48, 'fill="%s" stroke="%s" stroke-width="4"' % (d.radial([(0, (130, 110, 190)), (1, (80, 60, 140))]), rgb(CREAM))))
