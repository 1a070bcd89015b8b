"""Bitmap fonts (BMFont text format, one PNG page) generated from TTF fonts with FreeType via PIL.

A font and its background twin (score22 / score22_bg) are generated from the same glyph boxes, so a
label in one laid over a label in the other with the same text lines up pixel for pixel.
"""
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from raster import save_png

CHARS = [chr(c) for c in range(32, 127)]
SPACING = 2


def _glyph_layer(f, ch, box, pad, style):
    """One glyph in its padded cell. style: fill (white), shadow (dark silhouette grown by pad), title."""
    w = box[2] - box[0] + 2 * pad
    h = box[3] - box[1] + 2 * pad
    org = (pad - box[0], pad - box[1])
    img = Image.new("RGBA", (max(1, w), max(1, h)), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    if style == "fill":
        draw.text(org, ch, font=f, fill=(255, 255, 255, 255))
    elif style == "shadow":
        draw.text(org, ch, font=f, fill=(40, 24, 56, 255), stroke_width=pad - 1, stroke_fill=(40, 24, 56, 255))
    elif style == "title":
        draw.text(org, ch, font=f, fill=(70, 34, 90, 255), stroke_width=pad - 1, stroke_fill=(70, 34, 90, 255))
        draw.text(org, ch, font=f, fill=(255, 255, 255, 255))
    return img


def make_font(ttf, size, styles, pad, out_dir, face):
    """Writes <name>.fnt/.png for each (name, style) in styles, all sharing one layout."""
    f = ImageFont.truetype(ttf, size)
    ascent, descent = f.getmetrics()
    glyphs = []
    for ch in CHARS:
        box = f.getbbox(ch)
        if box[2] <= box[0] or box[3] <= box[1]:
            box = (0, 0, 0, 0)
        glyphs.append((ch, box))
    # Shelf layout shared by every style.
    cells = []
    for ch, box in glyphs:
        if box == (0, 0, 0, 0):
            cells.append((0, 0))
        else:
            cells.append((box[2] - box[0] + 2 * pad, box[3] - box[1] + 2 * pad))
    page = 128
    while True:
        x = y = row = 0
        pos = []
        ok = True
        for w, h in cells:
            if w == 0:
                pos.append((0, 0))
                continue
            if x + w > page:
                x, y, row = 0, y + row + SPACING, 0
            pos.append((x, y))
            x += w + SPACING
            row = max(row, h)
            if y + row > page:
                ok = False
                break
        if ok:
            break
        page *= 2
    written = []
    for fname, style in styles:
        sheet = Image.new("RGBA", (page, page), (0, 0, 0, 0))
        lines = ['info face="%s" size=%d bold=%d italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=%d,%d outline=0'
                 % (face, size, 1 if "Bold" in face else 0, SPACING, SPACING),
                 "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0"
                 % (ascent + descent, ascent, page, page),
                 'page id=0 file="%s.png"' % fname,
                 "chars count=%d" % len(glyphs)]
        for (ch, box), (w, h), (x, y) in zip(glyphs, cells, pos):
            adv = int(round(f.getlength(ch)))
            if w == 0:
                lines.append("char id=%d x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15" % (ord(ch), adv))
                continue
            sheet.paste(_glyph_layer(f, ch, box, pad, style), (x, y))
            lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                         % (ord(ch), x, y, w, h, box[0] - pad, box[1] - pad, adv))
        save_png(sheet, os.path.join(out_dir, fname + ".png"))
        with open(os.path.join(out_dir, fname + ".fnt"), "w", encoding="utf-8", newline="\n") as fh:
            fh.write("\n".join(lines) + "\n")
        written.append(fname)
    return written


BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
BOOK = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# (files and styles, TTF, pixel size, padding, what it is for)
FONTS = [
    ([("score22", "fill"), ("score22_bg", "shadow")], BOLD, 30, 4,
     "score pop-ups on the board: white glyphs tinted with the pet's colour, over a dark silhouette twin"),
    ([("title48", "title")], BOLD, 48, 5, "titles, ribbons and banners: white with a baked dark outline"),
    ([("number40", "title")], BOLD, 40, 4, "counters on bars and buttons (moves, time, coins, lives): white, outlined"),
    ([("body28", "fill")], BOOK, 28, 1, "body text of popups and lists: plain white, tint as needed"),
    ([("button30", "title")], BOLD, 30, 4, "button titles: bold white with a baked dark outline, readable on any button colour"),
]


def build_fonts(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    made = []
    for styles, ttf, size, pad, what in FONTS:
        face = "DejaVu Sans Bold" if ttf == BOLD else "DejaVu Sans"
        for fname in make_font(ttf, size, styles, pad, out_dir, face):
            made.append((fname, size, what))
    return made
