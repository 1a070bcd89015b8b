#!/usr/bin/python3
"""Builds every picture, sprite sheet and bitmap font of the game from the sources in tools/art.

    tools/art/build.py --resources Resources --docs docs/content-art.md

Output is deterministic: the same sources give byte-identical files (tools/art/check.sh verifies it).
The names table of docs/content-art.md (between its markers) is regenerated from the manifest here.
"""
import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
import fonts  # noqa: E402
import loose  # noqa: E402
import mappage  # noqa: E402
import pets  # noqa: E402
import slot  # noqa: E402
import ui  # noqa: E402
from pack import write_sheet  # noqa: E402
from raster import save_png, svg_to_image  # noqa: E402
from text import compose, fit, text_image  # noqa: E402
from PIL import Image  # noqa: E402

PET = "res2/pet.plist"
UI = "res/objectui.plist"
SLOT = "res/slotmachine.plist"
SHEET_PNG = {PET: "res2/pet.png", UI: "res/objectui.png", SLOT: "res/slotmachine.png"}

SERIF_TTF = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
DEJAVU_LICENCE = "/usr/share/doc/fonts-dejavu-core/copyright"


class Manifest:
    """Every generated picture: its name, where it goes (a sheet or a file path) and what it shows."""

    def __init__(self):
        self.entries = []

    def add(self, name, where, shows, make):
        self.entries.append((name, where, shows, make))

    def svg(self, name, where, shows, svg, w=None, h=None):
        self.add(name, where, shows, lambda: svg_to_image(svg, w, h))


def banner(text, size=64, top=(255, 250, 150), bottom=(255, 160, 30), outline=(110, 40, 120)):
    return lambda: text_image(text, size, top, bottom, outline=outline, outline_w=7, shadow=5)


def labelled(pic_svg, caption, colour, size=96):
    """A booster picture: a coloured disc with the icon and a big caption (+5, +30)."""
    from svgkit import circle, darker, doc, reset_ids, rgb, Defs

    def make():
        reset_ids()
        d = Defs()
        disc = svg_to_image(doc(size, size, circle(size / 2, size / 2, size / 2 - 4, 'fill="%s" stroke="%s" stroke-width="5"'
                                                   % (d.body(colour), rgb(darker(colour, 0.5))))))
        art = svg_to_image(pic_svg, int(size * 0.55), int(size * 0.55))
        label = fit(text_image(caption, 40, (255, 255, 255), (255, 240, 150), outline=(40, 40, 80), outline_w=5, shadow=2), size - 8, 46)
        return compose((size, size), [(disc, (size / 2, size / 2)), (art, (size / 2, size * 0.33)),
                                      (label, (size / 2, size * 0.68))])
    return make


# The item steps of the daily sign-in ladder pay, in order, item ids 1, 6, 5 and 8 of the catalogue:
# the hammer, +30 seconds, +5 moves and the surrounding bomb.
DAILY_ITEMS = {1: ("item_breakpet.png", "hammer"), 2: ("item_30seconds.png", "+30 seconds"),
               3: ("item_5moves.png", "+5 moves"), 4: ("item_bomb_s.png", "surrounding bomb")}


def daily_tile(kind, pictures):
    """Daily sign-in tiles: coins (kind 0), or the item of an item step."""
    colours = {0: (120, 200, 255), 1: (255, 170, 70), 2: (170, 120, 240), 3: (90, 210, 150), 4: (255, 110, 150)}

    def make():
        tile = svg_to_image(slot._tile(colours[kind]), 120, 120)
        if kind == 0:
            art = svg_to_image(slot._coins(3), 96, 96)
        else:
            art = pictures[DAILY_ITEMS[kind][0]]().resize((84, 84), Image.LANCZOS)
        return compose((120, 120), [(tile, (60, 60)), (art, (60, 58))])
    return make


def build_manifest():
    m = Manifest()
    # Board: pets and their selected (also hinted) frames.
    for pid in range(1, 6):
        m.svg("pet%d.png" % pid, PET, "pet %d, %s" % (pid, pets.PET_KINDS[pid]), pets.pet_svg(pid, False))
        m.svg("pet%d_selected.png" % pid, PET, "pet %d selected or hinted: glow and a happy face" % pid, pets.pet_svg(pid, True))
    m.svg("flower.png", PET, "the flower (mission pet): pink petals, smiling centre", pets.flower_svg())
    m.svg("plant.png", PET, "a sprout in a pot", pets.plant_svg())
    for k, what in [("r", "row bomb: horizontal double arrow"), ("c", "column bomb: vertical double arrow"),
                    ("a", "surrounding bomb: red, with a burst"), ("w", "unset bomb: purple, with a question mark")]:
        m.svg("bomb_%s.png" % k, PET, what, pets.bomb_svg(k))
    for i in range(2):
        m.svg("tile%d.png" % i, PET, "floor, %s square of the chequerboard" % ("lighter" if i == 0 else "darker"), board.floor_svg(i))
    for mask, name in sorted(board.OUTLINE_FRAMES.items(), key=lambda x: x[1]):
        m.svg(name, PET, "board outline piece for corner mask %d" % mask, board.outline_svg(mask))
    m.svg("block.png", PET, "block: a stone wall filling the cell", board.block_svg())
    m.svg("chaingold.png", PET, "gold chain: diagonal cross of links and a padlock", board.chain_svg(True))
    m.svg("chainsilver.png", PET, "silver chain: straight cross of links and a padlock", board.chain_svg(False))
    m.svg("mud.png", PET, "mud puddle under the pet", board.mud_svg())
    m.svg("stumps.png", PET, "tree stump filling the cell", board.stumps_svg())
    m.svg("barrierlevel2.png", PET, "breakable barrier, strength 2: wooden bar with metal bands on the bottom edge (110 square, centred)", board.barrier_svg(2))
    m.svg("barrierlevel1.png", PET, "breakable barrier, strength 1: cracked wooden bar on the bottom edge", board.barrier_svg(1))
    m.svg("barrierBlock.png", PET, "unbreakable barrier: riveted stone bar on the bottom edge", board.barrier_svg("block"))
    m.svg("lineOut.png", PET, "chain line segment, white outer bar from the anchor over one cell", board.line_svg(False))
    m.svg("lineIn.png", PET, "chain line inner stripe (white, tinted with the pet's colour)", board.line_svg(True))
    m.svg("findBox.png", PET, "item preview box over an affected cell", board.findbox_svg())
    for name, fn, what in [("fx_star.png", board.fx_star_svg, "effect: small gold star"),
                           ("fx_spark.png", board.fx_spark_svg, "effect: white four-point sparkle"),
                           ("fx_ring.png", board.fx_ring_svg, "effect: white shock ring"),
                           ("fx_glow.png", board.fx_glow_svg, "effect: soft white glow"),
                           ("fx_beam.png", board.fx_beam_svg, "effect: white blast beam of row and column bombs"),
                           ("fx_puff.png", board.fx_puff_svg, "effect: white puff of smoke"),
                           ("fx_heart.png", board.fx_heart_svg, "effect: pink heart"),
                           ("fx_leaf.png", board.fx_leaf_svg, "effect: green leaf")]:
        m.svg(name, PET, what, fn())
    for i in range(1, board.BLAST_FRAMES + 1):
        m.svg("fx_blast%d.png" % i, PET, "effect: bomb blast flipbook, frame %d of %d" % (i, board.BLAST_FRAMES), board.fx_blast_svg(i))
    for i in range(1, board.SPARKLE_FRAMES + 1):
        m.svg("fx_sparkle%d.png" % i, PET, "effect: twinkle flipbook, frame %d of %d" % (i, board.SPARKLE_FRAMES), board.fx_sparkle_svg(i))
    m.svg("fx_chip_wood.png", PET, "effect: wood chip of a broken stump or barrier", board.fx_chip_svg((200, 140, 80)))
    m.svg("fx_chip_mud.png", PET, "effect: mud splash piece", board.fx_chip_svg((132, 88, 52)))
    for pid in range(1, 6):
        m.svg("fx_pet%d.png" % pid, PET, "effect: small piece of pet %d's colour" % pid, board.fx_chip_svg(pets.PET_COLOURS[pid]))

    # Target icons (64 square) of the briefing and the HUD.
    icon = 64
    for name, svg, what in [("eatMud.png", board.mud_svg(), "target: clear all mud"),
                            ("eatStumps.png", board.stumps_svg(), "target: clear all stumps"),
                            ("eatBombRow.png", pets.bomb_svg("r"), "target: row bombs"),
                            ("eatBombColumn.png", pets.bomb_svg("c"), "target: column bombs"),
                            ("eatBombSurrounding.png", pets.bomb_svg("a"), "target: surrounding bombs"),
                            ("eatFlower.png", pets.flower_svg(), "target: flowers")] + \
            [("eatPet%d.png" % p, pets.pet_svg(p, False), "target: pets of kind %d" % p) for p in range(1, 6)]:
        m.svg(name, UI, what, svg, icon, icon)

    # Tutorial pictures.
    m.svg("MaskTile.png", UI, "tutorial hole: opaque rounded square for the stencil", board.masktile_svg())
    m.svg("handTutItem.png", UI, "tutorial hand pointing down; fingertip at the bottom centre", board.hand_svg())
    m.svg("arrowTutBooster.png", UI, "tutorial arrow pointing down at a booster", board.arrow_svg())

    # Texts.
    m.add("text_5move.png", UI, "booster text \"+5 Moves\"", banner("+5 Moves"))
    m.add("text_30second.png", UI, "booster text \"+30 Seconds\"", banner("+30 Seconds"))
    for name, text in [("text_5moves_left.png", "5 Moves Left!"), ("text_timeup.png", "Time's Up!"),
                       ("text_target_complete.png", "Target Complete!"), ("text_bonus_time.png", "Bonus Time!"),
                       ("text_level_complete.png", "Level Complete!"), ("text_level_failed.png", "Level Failed"),
                       ("text_out_of_moves.png", "Out of Moves"), ("text_out_of_time.png", "Out of Time"),
                       ("text_shuffle.png", "Shuffle!"), ("text_great.png", "Great!"), ("text_excellent.png", "Excellent!")]:
        m.add(name, UI, "banner \"%s\"" % text, banner(text, 60))
    m.add("logo.png", UI, "the game's logo \"Hollowmere\"",
          lambda: text_image("Hollowmere", 96, (255, 255, 255), (255, 200, 60), outline=(120, 40, 140), outline_w=10, shadow=8))

    # Avatars.
    m.svg("heroAvatar.png", UI, "hero token on the map: an orange pin with a round window", ui.avatar_hero_svg())
    m.svg("heroAvatar_in.png", UI, "default face inside the hero", ui.avatar_face_svg())
    m.svg("friendAvatar.png", UI, "friend's frame on the map: blue window pointing left", ui.avatar_friend_svg())

    # Item pictures.
    items = ui.item_picture_svgs()
    for name, (svg, what) in sorted(items.items()):
        m.svg(name, UI, what, svg)
    clock = ui.icon_svgs()["icon_clock.png"][0]
    moves = ui.icon_svgs()["icon_moves.png"][0]
    m.add("item_5moves.png", UI, "booster \"+5 Moves\": footprints and +5", labelled(moves, "+5", ui.BLUE))
    m.add("item_30seconds.png", UI, "booster \"+30 Seconds\": clock and +30", labelled(clock, "+30", ui.ORANGE))

    # Daily sign-in tiles.
    pictures = dict((n, mk) for n, _, _, mk in m.entries)
    m.add("btnDaily.png", UI, "daily sign-in tile of a coin step", daily_tile(0, pictures))
    for k in range(1, 5):
        m.add("btnDailyItem%d.png" % k, UI, "daily sign-in tile of item step %d: %s" % (k, DAILY_ITEMS[k][1]), daily_tile(k, pictures))
    m.svg("daily_claimed.png", UI, "claimed overlay of a daily tile (dark, with a check)",
          svgk_claimed())

    # UI kit.
    for colour_name, colour in [("green", ui.GREEN), ("orange", ui.ORANGE), ("blue", ui.BLUE), ("red", ui.RED), ("purple", ui.PURPLE)]:
        for pressed in (False, True):
            suffix = "_pressed" if pressed else ""
            m.svg("btn_%s%s.png" % (colour_name, suffix), UI, "wide %s button%s (260 x 96)" % (colour_name, ", pressed" if pressed else ""),
                  ui.button_svg(260, 96, colour, pressed))
            m.svg("btn_round_%s%s.png" % (colour_name, suffix), UI, "round %s button%s (110)" % (colour_name, ", pressed" if pressed else ""),
                  ui.button_svg(110, 110, colour, pressed, r=51))
    for pressed in (False, True):
        suffix = "_pressed" if pressed else ""
        m.svg("btn_close%s.png" % suffix, UI, "close button%s: red, white cross" % (", pressed" if pressed else ""),
              ui.button_svg(80, 80, ui.RED, pressed, r=36, icon=ui.cross_icon(40, 36, 28)))
        m.svg("btn_back%s.png" % suffix, UI, "back button%s: blue, white arrow" % (", pressed" if pressed else ""),
              ui.button_svg(80, 80, ui.BLUE, pressed, r=36, icon=ui.back_icon(40, 36, 36)))
        m.svg("btn_small_green%s.png" % suffix, UI, "small green button%s (150 x 64), e.g. buy and claim" % (", pressed" if pressed else ""),
              ui.button_svg(150, 64, ui.GREEN, pressed))
    m.svg("panel.png", UI, "popup panel, nine-slice (128 square, 40-point insets): cream with a brown border",
          ui.panel_svg(128, 128, ui.CREAM, (160, 100, 70), 32))
    m.svg("panel_blue.png", UI, "popup panel, nine-slice (128 square, 40-point insets): light blue",
          ui.panel_svg(128, 128, (225, 240, 255), (60, 120, 200), 32))
    m.svg("panel_inner.png", UI, "inset box inside a panel, nine-slice (96 square, 30-point insets)",
          ui.panel_svg(96, 96, (245, 226, 196), (200, 160, 120), 18, inner=True))
    m.svg("panel_dark.png", UI, "dark translucent bar or toast, nine-slice (96 square, 30-point insets)",
          svgk_dark_panel())
    m.svg("ribbon.png", UI, "title ribbon (480 x 100)", ui.ribbon_svg())
    m.svg("bar_frame.png", UI, "progress bar frame (420 x 44)", ui.bar_frame_svg())
    m.svg("bar_fill_green.png", UI, "progress bar fill, green (408 x 32): score", ui.bar_fill_svg(ui.GREEN))
    m.svg("bar_fill_purple.png", UI, "progress bar fill, purple (408 x 32): power", ui.bar_fill_svg(ui.PURPLE))
    m.svg("bar_fill_orange.png", UI, "progress bar fill, orange (408 x 32)", ui.bar_fill_svg(ui.ORANGE))
    m.svg("star_on.png", UI, "big star, earned", ui.star_svg(96, True))
    m.svg("star_off.png", UI, "big star, not earned", ui.star_svg(96, False))
    m.svg("star_small_on.png", UI, "small star, earned (36)", ui.star_svg(36, True))
    m.svg("star_small_off.png", UI, "small star, not earned (36)", ui.star_svg(36, False))
    m.svg("star_mark.png", UI, "star mark on the score bar (48)", ui.star_svg(48, True))
    for n in range(1, 4):
        m.svg("stage_star%d.png" % n, UI, "stars under a level button: %d of 3" % n, ui.stage_stars_svg(n))
    m.svg("btn_stage.png", UI, "level button on the map", ui.stage_button_svg(False))
    m.svg("btn_stage_locked.png", UI, "locked level button on the map", ui.stage_button_svg(True))
    m.svg("badge.png", UI, "red notification badge", ui.badge_svg())
    m.svg("check.png", UI, "green check mark", ui.check_svg(True))
    m.svg("check_off.png", UI, "grey check mark (task not finished)", ui.check_svg(False))
    m.svg("lock.png", UI, "padlock", ui.lock_svg())
    m.svg("coin.png", UI, "coin", ui.coin_svg())
    m.svg("heart.png", UI, "heart (a life)", ui.heart_svg())
    m.svg("plus.png", UI, "green plus button (add coins or lives)", ui.plus_svg())
    for pressed in (False, True):
        suffix = "_pressed" if pressed else ""
        for direction, rot in (("up", -90), ("down", 90)):
            m.svg("btn_arrow_%s%s.png" % (direction, suffix), UI, "map page button %s%s" % (direction, ", pressed" if pressed else ""),
                  ui.button_svg(110, 110, ui.ORANGE, pressed, r=51, icon='<g transform="rotate(%d 55 51)">%s</g>' % (rot + 180, ui.back_icon(55, 51, 50))))
    m.svg("hud_top.png", UI, "in-level top bar background (720 x 160), rounded at the bottom", ui.hud_bar_svg(720, 160, True))
    m.svg("hud_bottom.png", UI, "bottom bar background (720 x 130), rounded at the top", ui.hud_bar_svg(720, 130, False))
    m.svg("item_slot.png", UI, "round holder of an item on the item board", ui.item_slot_svg())
    m.svg("checkbox_off.png", UI, "check box, empty", ui.checkbox_svg(False))
    m.svg("checkbox_on.png", UI, "check box, ticked", ui.checkbox_svg(True))
    m.svg("img_sent.png", UI, "green \"SENT\" stamp (a life already sent today)", ui.sent_stamp_svg())
    m.svg("heart_broken.png", UI, "grey cracked heart (out of lives)", ui.heart_broken_svg())
    for n in range(1, 7):
        m.svg("coin_pack%d.png" % n, UI, "coin store pack %d: a pile of coins growing with the pack" % n, ui.coin_pack_svg(n))
    m.svg("imageLoading.png", UI, "loading spinner: ring of dots", ui.spinner_svg())
    m.svg("glow.png", UI, "turning rays behind a prize or star (300)", ui.glow_svg())
    for name, (svg, what) in sorted(ui.icon_svgs().items()):
        m.svg(name, UI, "icon: " + what, svg)

    # Slot machine.
    for k in range(12):
        m.add("sm_item%d.png" % (k + 1), SLOT, "slot symbol: " + slot.SYMBOLS[k][3], (lambda k=k: slot.symbol_image(k)))
    m.svg("sm_cabinet.png", SLOT, "slot machine body with three reel windows (560 x 460)", slot.cabinet_svg())
    m.svg("sm_reel_shade.png", SLOT, "shade over a reel window (150 x 360)", slot.reel_shade_svg())
    m.svg("sm_payline.png", SLOT, "pay line across the reels", slot.payline_svg())
    m.svg("sm_glow.png", SLOT, "turning rays behind the winning symbol", ui.glow_svg())
    for pressed in (False, True):
        suffix = "_pressed" if pressed else ""
        m.add("sm_btnSpin%s.png" % suffix, SLOT, "spin button%s" % (", pressed" if pressed else ""), spin_button(pressed))
    m.add("sm_title.png", SLOT, "title \"Lucky Spin\"", banner("Lucky Spin", 56))

    # Loose files.
    m.svg("res2/bg_1.png", "file", "gameplay background (720 x 1280): sky, clouds, meadow", loose.background_svg("game"))
    m.svg("res2/bg_title.png", "file", "menu background (720 x 1280): warm sky with sun rays", loose.background_svg("title"))
    m.add("res2/black.png", "file", "one opaque black pixel, scaled into overlays, masks and stencils", loose.black_image)
    m.svg("res2/point_white.png", "file", "soft white dot, the power sweep's light trail", loose.point_white_svg())
    m.svg("torvena/9patch.png", "file", "exit dialog board, nine-slice (96 square, 32-point insets)", loose.ninepatch_svg())
    m.svg("torvena/intersBoard.png", "file", "frame round the promoted app's picture, nine-slice (72 square, 24-point insets)", loose.inters_board_svg())
    m.svg("torvena/img_more_border.png", "file", "border round the promoted app's icon (120)", loose.more_border_svg())
    m.add("torvena/img_more_new.png", "file", "\"NEW\" tag under the promoted app's icon", loose.more_new_image)
    m.add("torvena/installNow.png", "file", "\"INSTALL NOW\" button on the promoted app's picture", loose.install_now_image)
    return m


def svgk_claimed():
    from svgkit import doc, path, rect, reset_ids
    reset_ids()
    return doc(120, 120, rect(4, 4, 112, 112, 24, 'fill="#000000" fill-opacity="0.5"') +
               path("M34 62 L52 80 L88 40", 'fill="none" stroke="#7cf06a" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"'))


def svgk_dark_panel():
    from svgkit import doc, rect, reset_ids
    reset_ids()
    return doc(96, 96, rect(2, 2, 92, 92, 26, 'fill="#2a1e3c" fill-opacity="0.78" stroke="#ffffff" stroke-opacity="0.5" stroke-width="3"'))


def spin_button(pressed):
    def make():
        btn = svg_to_image(ui.button_svg(220, 90, ui.GREEN, pressed))
        label = fit(text_image("SPIN", 44, (255, 255, 255), (240, 255, 210), outline=(30, 90, 20), outline_w=4, shadow=2), 180, 60)
        return compose((220, 90), [(btn, (110, 45)), (label, (110, 42 + (4 if pressed else 0)))])
    return make


def write_docs_table(doc_path, rows, font_rows):
    begin, end = "<!-- names:begin -->", "<!-- names:end -->"
    with open(doc_path, encoding="utf-8") as f:
        text = f.read()
    if begin not in text or end not in text:
        raise SystemExit("%s has no names markers" % doc_path)
    lines = [begin, "", "| Name | Held in | Shows |", "|---|---|---|"]
    for name, where, shows in rows:
        lines.append('| "%s" | %s | %s |' % (name, where, shows.replace("|", "/")))
    lines += ["", "| Font | Size | Use |", "|---|---|---|"]
    for name, size, what in font_rows:
        lines.append('| "fonts/%s.fnt" | %d px | %s |' % (name, size, what))
    lines += ["", end]
    head, rest = text.split(begin, 1)
    tail = rest.split(end, 1)[1]
    with open(doc_path, "w", encoding="utf-8", newline="\n") as f:
        f.write(head + "\n".join(lines) + tail)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--resources", required=True)
    ap.add_argument("--docs", required=True, help="docs/content-art.md whose names table is rewritten")
    args = ap.parse_args()
    res = args.resources
    for sub in ("res", "res2", "torvena", "fonts"):
        os.makedirs(os.path.join(res, sub), exist_ok=True)
    m = build_manifest()
    sheets = {PET: [], UI: [], SLOT: []}
    rows = []
    for name, where, shows, make in m.entries:
        img = make()
        if where == "file":
            save_png(img, os.path.join(res, name))
            rows.append((name, "file", shows + " (%d x %d)" % img.size))
        else:
            sheets[where].append((name, img))
            rows.append((name, where, shows + " (%d x %d)" % img.size))
    for plist, frames in sheets.items():
        size, _ = write_sheet(frames, os.path.join(res, plist), os.path.join(res, SHEET_PNG[plist]))
        print("%s: %d frames, %d x %d" % (plist, len(frames), size[0], size[1]))
    # The share picture: the logo and the five pets over the menu's meadow.
    logo = dict((n, mk) for n, _, _, mk in m.entries)["logo.png"]()
    pet_imgs = [svg_to_image(pets.pet_svg(p, False), 150, 150) for p in range(1, 6)]
    share = loose.share_image(logo, pet_imgs)
    save_png(share, os.path.join(res, "FB_ShareImage.png"))
    rows.append(("FB_ShareImage.png", "file", "picture shared from the menu: logo and the five pets (1200 x 630)"))
    # The exit dialog's font: a free serif under the name the dialog asks for, with its licence.
    shutil.copyfile(SERIF_TTF, os.path.join(res, "torvena/cambria.ttf"))
    shutil.copyfile(DEJAVU_LICENCE, os.path.join(res, "torvena/cambria.LICENSE.txt"))
    rows.append(("torvena/cambria.ttf", "file", "exit dialog font: DejaVu Serif (free licence in torvena/cambria.LICENSE.txt)"))
    # The level map's pages: Tiled maps over their own tilesets, with the level path.
    for page in (1, 2):
        _, tiles, tmx = mappage.build_page(page)
        save_png(tiles, os.path.join(res, "res2/map_page%d.png" % page))
        with open(os.path.join(res, "res2/map_page%d.tmx" % page), "w", encoding="utf-8", newline="\n") as f:
            f.write(tmx)
        rows.append(("res2/map_page%d.tmx" % page, "file", "level map page %d (%s): %d x %d tiles of 90, object group \"button\" with "
                     "the 40-point path \"chart\"" % (page, "green meadow" if page == 1 else "blue dusk", mappage.COLS, mappage.ROWS)))
        rows.append(("res2/map_page%d.png" % page, "file", "tileset of map page %d (tiles of 90 with 2 px extruded edges)" % page))
    font_rows = fonts.build_fonts(os.path.join(res, "fonts"))
    rows.sort(key=lambda r: ({PET: 0, UI: 1, SLOT: 2}.get(r[1], 3), r[0].lower()))
    write_docs_table(args.docs, rows, font_rows)


if __name__ == "__main__":
    main()
