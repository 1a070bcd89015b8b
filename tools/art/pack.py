#!/usr/bin/python3
"""Sprite-sheet packer: frames into one PNG plus a sprite-sheet plist (format 2, no rotation).

Every frame is surrounded by 2 px of its own edge pixels (extrusion), so bilinear sampling at a
frame's border never picks up a neighbour. Frames are not trimmed: offset is {0,0} and the source
rectangle is the whole frame, so anchors are the same as in the source pictures.
"""
from xml.sax.saxutils import escape

from PIL import Image

from raster import save_png

EXTRUDE = 2
MAX_SIZE = 2048


def _extruded(img):
    w, h = img.size
    e = EXTRUDE
    out = Image.new("RGBA", (w + 2 * e, h + 2 * e), (0, 0, 0, 0))
    out.paste(img, (e, e))
    out.paste(img.crop((0, 0, w, 1)).resize((w, e)), (e, 0))
    out.paste(img.crop((0, h - 1, w, h)).resize((w, e)), (e, h + e))
    left = out.crop((e, 0, e + 1, h + 2 * e)).resize((e, h + 2 * e))
    right = out.crop((e + w - 1, 0, e + w, h + 2 * e)).resize((e, h + 2 * e))
    out.paste(left, (0, 0))
    out.paste(right, (w + e, 0))
    return out


def _shelf(sizes, width):
    """Places boxes (w, h) in rows, tallest first; returns positions and the used height."""
    x = y = row_h = 0
    pos = []
    for w, h in sizes:
        if w > width:
            return None, None
        if x + w > width:
            x, y, row_h = 0, y + row_h, 0
        pos.append((x, y))
        x += w
        row_h = max(row_h, h)
    return pos, y + row_h


def pack(frames):
    """frames: list of (name, image). Returns (sheet image, [(name, x, y, w, h)])."""
    names = [n for n, _ in frames]
    if len(set(names)) != len(names):
        raise ValueError("duplicate frame names")
    order = sorted(frames, key=lambda f: (-f[1].height, -f[1].width, f[0]))
    boxes = [_extruded(img) for _, img in order]
    sizes = [b.size for b in boxes]
    best = None
    for width in (256, 512, 1024, 2048):
        pos, height = _shelf(sizes, width)
        if pos is None or height > MAX_SIZE:
            continue
        height = (height + 3) // 4 * 4
        if best is None or width * height < best[0] * best[1]:
            best = (width, height, pos)
    if best is None:
        raise ValueError("frames do not fit a %d x %d sheet" % (MAX_SIZE, MAX_SIZE))
    width, height, pos = best
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    placed = []
    for (name, img), box, (x, y) in zip(order, boxes, pos):
        sheet.paste(box, (x, y))
        placed.append((name, x + EXTRUDE, y + EXTRUDE, img.width, img.height))
    placed.sort(key=lambda p: p[0])
    return sheet, placed


def plist_text(placed, texture_name, size):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>", "\t<key>frames</key>", "\t<dict>"]
    for name, x, y, w, h in placed:
        out += ["\t\t<key>%s</key>" % escape(name), "\t\t<dict>",
                "\t\t\t<key>frame</key>", "\t\t\t<string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
                "\t\t\t<key>offset</key>", "\t\t\t<string>{0,0}</string>",
                "\t\t\t<key>rotated</key>", "\t\t\t<false/>",
                "\t\t\t<key>sourceColorRect</key>", "\t\t\t<string>{{0,0},{%d,%d}}</string>" % (w, h),
                "\t\t\t<key>sourceSize</key>", "\t\t\t<string>{%d,%d}</string>" % (w, h), "\t\t</dict>"]
    out += ["\t</dict>", "\t<key>metadata</key>", "\t<dict>",
            "\t\t<key>format</key>", "\t\t<integer>2</integer>",
            "\t\t<key>realTextureFileName</key>", "\t\t<string>%s</string>" % escape(texture_name),
            "\t\t<key>size</key>", "\t\t<string>{%d,%d}</string>" % size,
            "\t\t<key>textureFileName</key>", "\t\t<string>%s</string>" % escape(texture_name),
            "\t</dict>", "</dict>", "</plist>", ""]
    return "\n".join(out)


def write_sheet(frames, plist_path, png_path):
    """Packs frames and writes the PNG and its plist (the texture named relative to the plist)."""
    import os
    sheet, placed = pack(frames)
    save_png(sheet, png_path)
    with open(plist_path, "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text(placed, os.path.basename(png_path), sheet.size))
    return sheet.size, placed
