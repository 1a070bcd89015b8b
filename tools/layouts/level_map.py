#!/usr/bin/env python3
"""Writes the level map's layouts into Resources/cos/mainUI/: the two pages (a scroll view over the
page's tiled map, free-coin buttons and page arrows), the level button template, the top and bottom
bars, the bonus item panel and the rating prompt. The pages follow their maps: sizes and the places
of the buttons around the path are read from Resources/res2/map_page%d.tmx. Re-run after editing
the maps or this file; the output is committed."""
import os
import xml.etree.ElementTree as ET

from layoutkit import BROWN, CREAM, dim, frame, node, popup_tracks, round_button, text, track, write

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources")
VIEW = (720, 1280)
OPEN_CLOSE = [{"name": "open", "start": 0, "end": 30}, {"name": "close", "start": 30, "end": 60}]


def read_map(page):
    """(pixel width, pixel height, level spots in y-up map coordinates) of a page's map."""
    root = ET.parse(os.path.join(RES, "res2", "map_page%d.tmx" % page)).getroot()
    w = int(root.get("width")) * int(root.get("tilewidth"))
    h = int(root.get("height")) * int(root.get("tileheight"))
    for group in root.iter("objectgroup"):
        for obj in group.iter("object"):
            if group.get("name") == "button" and obj.get("name") == "chart":
                ox, oy = float(obj.get("x")), float(obj.get("y"))
                pts = [tuple(map(float, p.split(","))) for p in obj.find("polyline").get("points").split()]
                return w, h, [(ox + x, h - (oy + y)) for x, y in pts]
    raise SystemExit("map_page%d.tmx has no button/chart path" % page)


def beside_path(spots, k):
    """A free place on the far side of the path from level spot k (0-based)."""
    x, y = spots[k]
    return (130 if x > 360 else 590, y)


def page(n):
    w, h, spots = read_map(n)
    free = [round_button("btnFreeCoin%d" % i, "btn_round_green", "icon_video.png", beside_path(spots, k), 0.7, children=[
                node("Sprite", "coin", image=frame("coin.png"), position=[88, 22], scale=0.7)])
            for i, k in ((1, 7), (2, 27))]
    top_x, top_y = spots[-1]
    low_x, low_y = spots[0]
    arrow_up_x = 540 if top_x < 360 else 180
    arrow_down_x = 560 if low_x <= 360 else 160
    up_caption = "Levels %d-%d" % (n * 40 + 1, n * 40 + 40)
    down_caption = "Levels %d-%d" % (n * 40 - 79, n * 40 - 40)
    children = [
        node("TiledMap", "map", file="res2/map_page%d.tmx" % n),
        node("Node", "freecoin", z=20, children=free),
        node("Button", "btnArrowUp", z=20, image=frame("btn_arrow_up.png"), pressed=frame("btn_arrow_up_pressed.png"),
             position=[arrow_up_x, top_y + 150], zoomOnPress=True),
        text("arrow_up", up_caption, pos=(arrow_up_x, top_y + 78), color=CREAM, z=20, scale=0.8),
        node("Button", "btnArrowDown", z=20, image=frame("btn_arrow_down.png"), pressed=frame("btn_arrow_down_pressed.png"),
             position=[arrow_down_x, low_y - 40], zoomOnPress=True),
        text("arrow_down", down_caption, pos=(arrow_down_x, low_y + 36), color=CREAM, z=20, scale=0.8),
    ]
    view = node("ScrollView", "scrollView", size=list(VIEW), innerSize=[w, h], direction="vertical", bounce=True,
                clip=True, children=children)
    write("mainUI/layer_selectlevel_map_%d.json" % n, node("Node", "layer_selectlevel_map_%d" % n, children=[view]))


def button_template():
    # The stars sit on the button's lower rim: hanging below it, the next button down would cover them.
    stars = [node("Sprite", "star%d" % i, image=frame("stage_star%d.png" % i), position=[48, 14], scale=0.82,
                  visible=False) for i in (1, 2, 3)]
    button = node("Button", "button", image=frame("btn_stage.png"), pressed=frame("btn_stage.png"),
                  disabled=frame("btn_stage_locked.png"), zoomOnPress=True,
                  children=[text("level", "1", font="fonts/number40.fnt", pos=(48, 58), scale=0.85)] + stars)
    write("mainUI/layer_selectlevel_btnstage.json", node("Node", "layer_selectlevel_btnstage", children=[button]))


def pill(name, x, y, width):
    return node("ImageView", name, image=frame("panel_dark.png"), slice=[30, 30, 30, 30], size=[width, 62],
                position=[x, y], opacity=200)


def daily_button(name, icon, x, caption, badge_children=()):
    """A daily entry: the icon is the button's own picture, so the button's children are only its
    badge (the map shows or hides all of them)."""
    return [
        node("Sprite", name + "Bg", image=frame("btn_round_purple.png"), position=[x, -58], scale=0.7),
        node("Button", name, image=frame(icon), pressed=frame(icon), position=[x, -56], zoomOnPress=True, children=[
            node("Sprite", "badge", image=frame("badge.png"), position=[58, 56], scale=0.9, children=list(badge_children))]),
        text(name + "Caption", caption, pos=(x, -118), color=CREAM, scale=0.62),
    ]


def top_bar():
    children = [
        # The bar's picture is translucent: two layers of it keep the map from showing through.
        node("Sprite", "bgShade", image=frame("hud_top.png"), position=[0, -80]),
        node("Sprite", "bg", image=frame("hud_top.png"), position=[0, -80]),
        pill("lifeBox", -250, -56, 200),
        node("Sprite", "heart", image=frame("heart.png"), position=[-322, -54], scale=1.1),
        text("lbLifeTotal", "5", font="fonts/number40.fnt", pos=(-322, -52), scale=0.6),
        text("lbLifeTime", "Full", font="fonts/body28.fnt", pos=(-252, -56)),
        node("Button", "btnLifeAdd", image=frame("plus.png"), pressed=frame("plus.png"), position=[-172, -56],
             zoomOnPress=True),
        text("lifeCaption", "LIVES", pos=(-250, -112), color=CREAM, scale=0.62),
        pill("coinBox", -30, -56, 196),
        node("Sprite", "coin", image=frame("coin.png"), position=[-108, -56]),
        text("lbCoin", "0", font="fonts/body28.fnt", pos=(-30, -56)),
        node("Button", "btnCoinAdd", image=frame("plus.png"), pressed=frame("plus.png"), position=[46, -56],
             zoomOnPress=True),
        text("coinCaption", "COINS", pos=(-30, -112), color=CREAM, scale=0.62),
        # Found by the map but never written: kept, out of sight.
        text("lbStar", "", pos=(0, -140), visible=False),
    ]
    children += daily_button("btnSignIn", "icon_calendar.png", 125, "DAILY")
    children += daily_button("btnSlot", "icon_slot.png", 207, "SPIN")
    children += daily_button("btnDailyEvents", "icon_missions.png", 289, "TASKS",
                             [text("lbNumberEvents", "7", font="fonts/body28.fnt", pos=(22, 24), scale=0.8)])
    write("mainUI/layer_selectlevel_topbar.json", node("Node", "layer_selectlevel_topbar", children=[
        node("Node", "mainNode", children=children)]))


def bottom_bar():
    # Placed at the bottom-left corner of the visible area: x from 0 to 720, y up from the edge.
    gift_x = 640
    children = [
        node("Sprite", "bgShade", image=frame("hud_bottom.png"), position=[360, 55], scale=[1, 0.85]),
        node("Sprite", "bg", image=frame("hud_bottom.png"), position=[360, 55], scale=[1, 0.85]),
        round_button("btnSetting", "btn_round_blue", "icon_settings.png", (80, 52), 0.72),
        node("Button", "btnFacebook", image=frame("btn_blue.png"), pressed=frame("btn_blue_pressed.png"),
             position=[360, 52], scale=0.9, zoomOnPress=True, children=[
                 node("Sprite", "icon", image=frame("icon_social.png"), position=[52, 50]),
                 text("caption", "Connect", font="fonts/button30.fnt", pos=(160, 50))]),
        node("Sprite", "gift_anim", image=frame("glow.png"), position=[gift_x, 52], scale=0.36, opacity=170,
             color="#FFE08A"),
        node("Button", "btnGift", image=frame("icon_gift.png"), pressed=frame("icon_gift.png"), position=[gift_x, 52],
             scale=1.1, zoomOnPress=True),
        text("giftCaption", "MORE", pos=(gift_x, 12), color=CREAM, scale=0.6),
    ]
    write("mainUI/layer_selectlevel_bottombar.json", node("Node", "layer_selectlevel_bottombar", children=[
        node("Node", "mainNode", children=children)]))


def bonus_item():
    # Frames 0 to 31 bring the panel in, 31 to 60 take it away.
    appear = [track("scale", (0, 0.2, "backOut"), (20, 1, None), (31, 1, None), (50, 1, "backIn"), (60, 0.2, None)),
              track("opacity", (0, 0, None), (8, 255, None), (50, 255, None), (60, 0, None))]
    main = node("Node", "mainNode", tracks=appear, children=[
        node("Sprite", "glow", image=frame("glow.png"), scale=1.1, opacity=180, color="#FFE08A"),
        node("Sprite", "ribbon", image=frame("ribbon.png"), position=[0, 150], scale=0.8),
        text("title", "Bonus item!", font="fonts/title48.fnt", pos=(0, 158), scale=0.8),
        node("Sprite", "slot", image=frame("item_slot.png"), scale=1.5),
        node("ImageView", "item", image=frame("item_breakpet.png"), scale=1.3),
    ])
    write("mainUI/layer_selectlevel_bonusitem.json", node("Node", "layer_selectlevel_bonusitem", children=[main]), 60,
          [{"name": "in", "start": 0, "end": 31}, {"name": "out", "start": 31, "end": 60}])


def rate_game():
    stars = [node("Sprite", "star%d" % i, image=frame("star_on.png"), position=[290 + 120 * (i - 2), 300 + (16 if i == 2 else 0)],
                  scale=0.9) for i in (1, 2, 3)]
    main = node("Panel", "mainNode", size=[560, 520], anchor=[0.5, 0.5], image=frame("panel.png"), slice=[40, 40, 40, 40],
                tracks=popup_tracks(60), children=[
                    node("Sprite", "ribbon", image=frame("ribbon.png"), position=[280, 520]),
                    text("title", "Enjoying it?", font="fonts/title48.fnt", pos=(280, 528)),
                    node("Button", "btnClose", image=frame("btn_close.png"), pressed=frame("btn_close_pressed.png"),
                         position=[530, 490], zoomOnPress=True),
                    node("Text", "message", text="You have won lots of levels! Would you give the game a rating?",
                         font="fonts/body28.fnt", size=[480, 110], position=[280, 190], hAlign="center",
                         vAlign="center", color=BROWN),
                    node("Button", "btnYes", image=frame("btn_green.png"), pressed=frame("btn_green_pressed.png"),
                         position=[280, 72], scale=0.85, text="Rate now", font="fonts/button30.fnt", zoomOnPress=True),
                ] + stars)
    write("mainUI/node_rategame.json", node("Node", "node_rategame", children=[dim(60), main]), 60, OPEN_CLOSE)


if __name__ == "__main__":
    page(1)
    page(2)
    button_template()
    top_bar()
    bottom_bar()
    bonus_item()
    rate_game()
