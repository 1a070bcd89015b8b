"""Draws the editor's tileset image: one labelled 90 x 90 picture per gid 1 to 24, so a designer
editing a level in the map editor sees what each code means. The game never draws this image."""
from PIL import Image, ImageDraw, ImageFont

TILE = 90
COLUMNS = 6
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

PET_COLOURS = {1: (45, 159, 255), 2: (255, 128, 0), 3: (233, 60, 46), 4: (255, 248, 0),
               5: (255, 255, 255)}
PET_LETTERS = {1: "B", 2: "O", 3: "R", 4: "Y", 5: "W"}

# What each gid means, as the tileset's tile properties show it in the editor.
MEANINGS = {
    1: "pet 1 (blue)", 2: "pet 2 (orange)", 3: "pet 3 (red)", 4: "pet 4 (yellow)",
    5: "pet 5 (white)", 6: "not part of the board", 7: "stone block: board, never a pet",
    8: "gold chain", 9: "silver chain", 10: "mud",
    11: "fence on the bottom edge, strength 2", 12: "fence on the bottom edge, strength 1",
    13: "fence on the right edge, strength 2", 14: "fence on the right edge, strength 1",
    15: "unbreakable fence on the bottom edge", 16: "unbreakable fence on the right edge",
    17: "stumps", 18: "flower", 19: "starts empty", 20: "unused",
    21: "row bomb", 22: "column bomb", 23: "surrounding bomb", 24: "unset bomb",
}


def _font(size):
    return ImageFont.truetype(FONT, size)


def _text(draw, xy, text, colour, size, anchor="mm"):
    draw.text(xy, text, fill=colour, font=_font(size), anchor=anchor)


# Each kind of code keeps to its own part of the cell, so codes stacked on one cell in several
# layers stay readable together: chains along the top, pets and bombs in the middle, mud along
# the bottom, fences on the bottom and right edges.

def _pet(draw, gid):
    draw.ellipse((23, 20, 67, 64), fill=PET_COLOURS[gid], outline=(40, 40, 40), width=3)
    _text(draw, (45, 42), PET_LETTERS[gid], (30, 30, 30), 24)


def _chain(draw, colour, x0, letter):
    for i in range(2):
        x = x0 + i * 14
        draw.ellipse((x, 3, x + 20, 17), outline=colour, width=4)
    _text(draw, (x0 + 54, 10), letter, colour, 12)


def _fence(draw, edge, colour, strength):
    if edge == "bottom":
        draw.rectangle((2, 83, 87, 89), fill=colour, outline=(30, 30, 30))
        _text(draw, (45, 76), strength, colour, 13)
    else:
        draw.rectangle((83, 2, 89, 87), fill=colour, outline=(30, 30, 30))
        _text(draw, (76, 45), strength, colour, 13)


def _bomb(draw, kind):
    draw.ellipse((24, 22, 66, 64), fill=(50, 50, 60), outline=(0, 0, 0), width=2)
    draw.line((58, 26, 66, 18), fill=(140, 90, 40), width=3)
    draw.ellipse((63, 14, 70, 21), fill=(255, 200, 0))
    white = (255, 255, 255)
    if kind == "row":
        draw.line((31, 43, 59, 43), fill=white, width=4)
        draw.polygon([(28, 43), (36, 36), (36, 50)], fill=white)
        draw.polygon([(62, 43), (54, 36), (54, 50)], fill=white)
    elif kind == "column":
        draw.line((45, 29, 45, 57), fill=white, width=4)
        draw.polygon([(45, 26), (38, 34), (52, 34)], fill=white)
        draw.polygon([(45, 60), (38, 52), (52, 52)], fill=white)
    elif kind == "around":
        draw.rectangle((35, 33, 55, 53), outline=white, width=4)
    else:
        _text(draw, (45, 43), "?", white, 24)


def _draw(gid):
    img = Image.new("RGBA", (TILE, TILE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    dark = (40, 40, 50)
    if gid in PET_COLOURS:
        _pet(draw, gid)
    elif gid == 6:
        draw.rectangle((0, 0, TILE - 1, TILE - 1), fill=(70, 70, 70))
        draw.line((14, 14, 76, 76), fill=(200, 60, 60), width=6)
        draw.line((76, 14, 14, 76), fill=(200, 60, 60), width=6)
        _text(draw, (45, 82), "no board", (255, 255, 255), 12)
    elif gid == 7:
        draw.rectangle((4, 4, 85, 85), fill=(120, 116, 110), outline=(60, 60, 60), width=3)
        draw.line((4, 45, 85, 45), fill=(60, 60, 60), width=2)
        draw.line((45, 4, 45, 45), fill=(60, 60, 60), width=2)
        draw.line((25, 45, 25, 85), fill=(60, 60, 60), width=2)
        draw.line((65, 45, 65, 85), fill=(60, 60, 60), width=2)
        _text(draw, (45, 66), "block", (255, 255, 255), 13)
    elif gid == 8:
        _chain(draw, (200, 150, 10), 3, "gold")
    elif gid == 9:
        _chain(draw, (130, 135, 150), 46, "")
        _text(draw, (60, 26), "silver", (130, 135, 150), 11)
    elif gid == 10:
        draw.rounded_rectangle((3, 64, 86, 82), radius=8, fill=(120, 80, 40))
        _text(draw, (45, 73), "mud", (255, 235, 200), 12)
    elif gid in (11, 12):
        _fence(draw, "bottom", (170, 100, 40), "fence " + ("2" if gid == 11 else "1"))
    elif gid in (13, 14):
        _fence(draw, "right", (170, 100, 40), "2" if gid == 13 else "1")
    elif gid == 15:
        _fence(draw, "bottom", dark, "fixed")
    elif gid == 16:
        _fence(draw, "right", dark, "X")
    elif gid == 17:
        draw.rectangle((22, 34, 68, 74), fill=(130, 84, 44), outline=(70, 44, 20), width=3)
        draw.ellipse((20, 22, 70, 46), fill=(214, 170, 110), outline=(70, 44, 20), width=3)
        draw.ellipse((36, 28, 54, 40), outline=(150, 110, 60), width=2)
        _text(draw, (45, 62), "stumps", (255, 235, 200), 11)
    elif gid == 18:
        for dx, dy in ((0, -12), (12, 0), (0, 12), (-12, 0)):
            draw.ellipse((35 + dx, 33 + dy, 55 + dx, 53 + dy), fill=(255, 120, 190))
        draw.ellipse((37, 35, 53, 51), fill=(255, 220, 0))
    elif gid == 19:
        for x in range(6, 84, 12):
            draw.line((x, 6, x + 6, 6), fill=dark, width=2)
            draw.line((x, 83, x + 6, 83), fill=dark, width=2)
        for y in range(6, 83, 12):
            draw.line((6, y, 6, y + 6), fill=dark, width=2)
            draw.line((83, y, 83, y + 6), fill=dark, width=2)
        _text(draw, (45, 38), "empty", dark, 14)
        _text(draw, (45, 54), "at start", dark, 12)
    elif gid == 20:
        _text(draw, (45, 45), "unused", (120, 120, 120), 13)
    elif gid == 21:
        _bomb(draw, "row")
    elif gid == 22:
        _bomb(draw, "column")
    elif gid == 23:
        _bomb(draw, "around")
    elif gid == 24:
        _bomb(draw, "unset")
    return img


def draw_tileset(path):
    rows = (24 + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGBA", (COLUMNS * TILE, rows * TILE), (0, 0, 0, 0))
    for gid in range(1, 25):
        i = gid - 1
        sheet.paste(_draw(gid), ((i % COLUMNS) * TILE, (i // COLUMNS) * TILE))
    sheet.save(path, optimize=False)
    return sheet.size
