#!/usr/bin/python3
"""Contact sheet of every sprite-sheet frame and loose picture, plus a board-like preview of the pets
at 90 x 90. Writes build/art/contact.png and build/art/board.png (not committed):

    tools/art/contact_sheet.py [Resources] [out-folder]
"""
import os
import plistlib
import random
import re
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SHEETS = ["res2/pet.plist", "res/objectui.plist", "res/slotmachine.plist"]
LOOSE = ["res2/bg_1.png", "res2/bg_title.png", "res2/black.png", "res2/point_white.png", "torvena/9patch.png",
         "torvena/intersBoard.png", "torvena/img_more_border.png", "torvena/img_more_new.png", "torvena/installNow.png",
         "FB_ShareImage.png", "fonts/score22.png", "fonts/score22_bg.png", "fonts/title48.png", "fonts/number40.png", "fonts/body28.png"]
CELL = 150
LABEL = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11)


def frames(res, plist):
    with open(os.path.join(res, plist), "rb") as f:
        data = plistlib.load(f)
    tex = Image.open(os.path.join(res, os.path.dirname(plist), data["metadata"]["textureFileName"])).convert("RGBA")
    out = {}
    for name, fr in sorted(data["frames"].items()):
        x, y, w, h = map(int, re.findall(r"-?\d+", fr["frame"]))
        out[name] = tex.crop((x, y, x + w, y + h))
    return out


def checker(w, h):
    img = Image.new("RGBA", (w, h), (70, 62, 110, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, 10):
        for x in range(0, w, 10):
            if (x // 10 + y // 10) % 2:
                d.rectangle([x, y, x + 9, y + 9], fill=(82, 74, 124, 255))
    return img


def contact(res, out):
    items = []
    for plist in SHEETS:
        for name, img in frames(res, plist).items():
            items.append(("%s  %s" % (os.path.basename(plist).split(".")[0], name), img))
    for path in LOOSE:
        img = Image.open(os.path.join(res, path)).convert("RGBA")
        items.append((path, img))
    cols = 10
    rows = (len(items) + cols - 1) // cols
    sheet = checker(cols * CELL, rows * CELL)
    d = ImageDraw.Draw(sheet)
    for i, (label, img) in enumerate(items):
        x, y = (i % cols) * CELL, (i // cols) * CELL
        s = min(1.0, (CELL - 8) / img.width, (CELL - 22) / img.height)
        if s < 1.0:
            img = img.resize((max(1, int(img.width * s)), max(1, int(img.height * s))), Image.LANCZOS)
        sheet.alpha_composite(img, (x + (CELL - img.width) // 2, y + 4 + (CELL - 22 - img.height) // 2))
        d.rectangle([x, y + CELL - 16, x + CELL - 1, y + CELL - 1], fill=(20, 16, 30, 255))
        d.text((x + 3, y + CELL - 15), label[:26], font=LABEL, fill=(255, 255, 255, 255))
        d.rectangle([x, y, x + CELL - 1, y + CELL - 1], outline=(30, 26, 50, 255))
    sheet.save(os.path.join(out, "contact.png"))
    return len(items)


def board_preview(res, out):
    """An 8 x 9 board with a notch, holes and obstacles, drawn the way the game draws it."""
    f = frames(res, "res2/pet.plist")
    bg = Image.open(os.path.join(res, "res2/bg_1.png")).convert("RGBA").resize((720, 1280))
    W, H = 8, 9
    null = {(0, 8), (7, 8), (3, 4), (4, 4), (0, 0)}
    ox, oy = 0, 200
    img = bg.crop((0, 100, 720, 100 + 1000))
    def at(im, cx, cy):
        img.alpha_composite(im, (int(cx - im.width / 2), int(cy - im.height / 2)))
    def centre(c, r):
        return ox + c * 90 + 45, oy + (H - 1 - r) * 90 + 45
    def board(c, r):
        return 0 <= c < W and 0 <= r < H and (c, r) not in null
    for r in range(H):
        for c in range(W):
            if board(c, r):
                at(f["tile%d.png" % ((c + r) % 2)], *centre(c, r))
    names = {1: ["tile2_4_1.png"], 2: ["tile2_3_1.png"], 3: ["tile2_5.png"], 4: ["tile2_2.png"], 5: ["tile2_7.png"],
             6: ["tile2_1_1.png", "tile2_4.png"], 7: ["tile2_1_1.png"], 8: ["tile2_1.png"], 9: ["tile2_2_1.png", "tile2_3.png"],
             10: ["tile2_8.png"], 11: ["tile2_2_1.png"], 12: ["tile2_6.png"], 13: ["tile2_3.png"], 14: ["tile2_4.png"]}
    for i in range(H + 1):
        for j in range(W + 1):
            m = (board(j - 1, i) << 0) | (board(j, i) << 1) | (board(j - 1, i - 1) << 2) | (board(j, i - 1) << 3)
            for n in names.get(m, []):
                at(f[n], ox + j * 90, oy + (H - i) * 90)
    rnd = random.Random(7)
    special = {(1, 1): "mud.png", (2, 1): "mud.png", (5, 2): "stumps.png", (6, 2): "block.png"}
    for (c, r), n in special.items():
        at(f[n], *centre(c, r))
    for r in range(H):
        for c in range(W):
            if not board(c, r) or (c, r) in special and special[(c, r)] != "mud.png":
                continue
            if (c, r) == (3, 6):
                name = "flower.png"
            elif (c, r) in [(5, 5), (6, 5), (2, 3), (1, 6)]:
                name = "bomb_%s.png" % "rcaw"[[(5, 5), (6, 5), (2, 3), (1, 6)].index((c, r))]
            else:
                pid = rnd.randint(1, 5)
                name = "pet%d%s.png" % (pid, "_selected" if (c, r) in [(4, 7), (5, 7)] else "")
            x, y = centre(c, r)
            pim = f[name]
            img.alpha_composite(pim, (int(x - pim.width / 2), int(y + 45 - pim.height)))
    for (c, r) in [(0, 3), (7, 3)]:
        at(f["chainsilver.png"], *centre(c, r))
    at(f["chaingold.png"], *centre(7, 3))
    at(f["chaingold.png"], *centre(1, 4))
    at(f["barrierlevel2.png"], *centre(2, 6))
    at(f["barrierlevel1.png"], *centre(5, 6))
    at(f["barrierBlock.png"], *centre(6, 7))
    at(f["barrierlevel2.png"].rotate(90), *centre(1, 5))
    at(f["barrierBlock.png"].rotate(90), *centre(4, 1))
    at(f["findBox.png"], *centre(6, 1))
    at(f["findBox.png"], *centre(7, 1))
    # A three-pet chain line from (2,7) to (3,7) to (4,8).
    for (a, b) in [((2, 7), (3, 7)), ((3, 7), (4, 8))]:
        seg = f["lineOut.png"].copy()
        inner = f["lineIn.png"].copy()
        tint = Image.new("RGBA", inner.size, (45, 159, 255, 255))
        inner = Image.composite(tint, inner, inner.getchannel("A").point(lambda v: 0)) if False else Image.merge(
            "RGBA", (*[ch.point(lambda v, k=k: v * (45, 159, 255)[k] // 255) for k, ch in enumerate(inner.split()[:3])], inner.getchannel("A")))
        seg.alpha_composite(inner)
        import math
        ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        big = Image.new("RGBA", (seg.width * 2, seg.width * 2), (0, 0, 0, 0))
        big.alpha_composite(seg, (seg.width, seg.width - seg.height // 2))
        big = big.rotate(ang, resample=Image.BICUBIC)
        x, y = centre(*a)
        img.alpha_composite(big, (int(x - big.width / 2), int(y - big.height / 2)))
    img.save(os.path.join(out, "board.png"))
    # The same board as players with deuteranopia (approximate, in sRGB) and in grey see it: the
    # pets must stay apart by shape.
    deut = (0.367322, 0.860646, -0.227968, 0, 0.280085, 0.672501, 0.047413, 0, -0.011820, 0.042940, 0.968881, 0)
    rgb = img.convert("RGB")
    both = Image.new("RGB", (img.width * 2, img.height))
    both.paste(rgb.convert("RGB", deut), (0, 0))
    both.paste(rgb.convert("L").convert("RGB"), (img.width, 0))
    both.save(os.path.join(out, "board_colourblind.png"))


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "Resources")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build", "art")
    os.makedirs(out, exist_ok=True)
    n = contact(res, out)
    board_preview(res, out)
    print("%d pictures: %s, %s" % (n, os.path.join(out, "contact.png"), os.path.join(out, "board.png")))


if __name__ == "__main__":
    main()
