"""The difficulty curve: the level bot's pass rate against the level number, one line per
strategy, with the level where each mechanic first appears marked. Drawn with Pillow's own
bitmap font, so the same figures give the same picture byte for byte."""
from PIL import Image, ImageDraw, ImageFont

W, H = 1200, 520
LEFT, RIGHT, TOP, BOTTOM = 60, 20, 30, 150
COLOURS = {"casual": (222, 120, 40), "greedy": (60, 120, 200), "lookahead": (40, 160, 80)}
GRID = (220, 220, 220)
INK = (40, 40, 40)


def draw_curve(path, rates, marks, levels=80):
    """rates: {strategy: {level: share won 0..1}}; marks: [(level, mechanic)] in level order."""
    img = Image.new("RGB", (W, H), (255, 255, 255))
    d = ImageDraw.Draw(img)
    font = ImageFont.load_default()
    pw, ph = W - LEFT - RIGHT, H - TOP - BOTTOM

    def x(level):
        return LEFT + (level - 1) * pw / max(1, levels - 1)

    def y(share):
        return TOP + (1.0 - share) * ph

    for pct in range(0, 101, 25):
        d.line([(LEFT, y(pct / 100)), (W - RIGHT, y(pct / 100))], fill=GRID)
        d.text((8, y(pct / 100) - 5), "%3d %%" % pct, fill=INK, font=font)
    for level in range(1, levels + 1, 1):
        if level == 1 or level % 5 == 0:
            d.line([(x(level), TOP + ph), (x(level), TOP + ph + 4)], fill=INK)
            d.text((x(level) - 6, TOP + ph + 6), str(level), fill=INK, font=font)
    d.text((LEFT + pw / 2 - 30, TOP + ph + 20), "level", fill=INK, font=font)
    # Mechanics: a dashed line at the level that brings each, its name below the axis.
    for i, (level, name) in enumerate(marks):
        for yy in range(TOP, TOP + ph, 8):
            d.line([(x(level), yy), (x(level), yy + 3)], fill=(170, 170, 170))
        d.text((x(level) + 2, TOP + ph + 36 + (i % 8) * 12), "%d %s" % (level, name), fill=(110, 110, 110), font=font)
    for k, (strategy, colour) in enumerate(COLOURS.items()):
        points = [(x(n), y(share)) for n, share in sorted(rates.get(strategy, {}).items())]
        if len(points) > 1:
            d.line(points, fill=colour, width=2)
        for px, py in points:
            d.ellipse([px - 2, py - 2, px + 2, py + 2], fill=colour)
        # The legend sits under the axis, right of the mechanics' names.
        ly = TOP + ph + 40 + k * 16
        d.rectangle([W - 190, ly, W - 176, ly + 10], fill=colour)
        d.text((W - 170, ly), strategy + " wins", fill=INK, font=font)
    d.text((LEFT, 8), "Share of games won by the level bot, per level and strategy", fill=INK, font=font)
    img.save(path, optimize=False)
