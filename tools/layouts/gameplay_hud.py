#!/usr/bin/env python3
"""Writes the in-level HUD's layouts (bars, banners, target widgets, item store, tutorial text)
into Resources/cos/. Re-run after editing; the output is committed."""
import os

from layoutkit import BROWN, CREAM, dim, frame, node, popup_tracks, round_button, text, track, write


def top_bar():
    # 160 high, so on a 720 x 960 screen the top row of a nine-row board stays clear of it. Three
    # rows between the pause button (left) and the moves ball (right): the score bar with its stars
    # (grey marks until earned, when the gold star lands on them),
    # the score and target numbers, then the power bar and the target widgets beside it. Nothing
    # overlaps for up to four targets (tests/src/session/HudLayoutTest.cpp checks every level).
    bar_x = -209  # the score bar's left edge: the star marks are placed from it
    score_y, numbers_y, power_y = -28, -70, -112
    children = [
        node("Sprite", "bg", image=frame("hud_top.png"), position=[0, -80]),
        round_button("menuBtn", "btn_round_blue", "icon_pause.png", (-310, -44), 0.5),
        text("levelCaption", "LEVEL", pos=(-310, -96), color=CREAM, scale=0.7),
        text("levelLabel", "2", font="fonts/number40.fnt", pos=(-310, -130), scale=0.85),
        node("ImageView", "scoreFrame", image=frame("bar_frame.png"), anchor=[0, 0.5], position=[bar_x - 6, score_y]),
        node("LoadingBar", "scoreBar", image=frame("bar_fill_green.png"), anchor=[0, 0.5], position=[bar_x, score_y],
             percent=0),
        node("Sprite", "star1", image=frame("star_small_off.png"), position=[bar_x + 200, score_y]),
        node("Sprite", "star1_0", image=frame("star_small_off.png"), position=[bar_x + 300, score_y]),
        node("Sprite", "star1_1", image=frame("star_small_off.png"), position=[bar_x + 408, score_y]),
        node("Sprite", "starOn_1", image=frame("star_small_on.png"), position=[bar_x + 200, score_y], visible=False),
        node("Sprite", "starOn_2", image=frame("star_small_on.png"), position=[bar_x + 300, score_y], visible=False),
        node("Sprite", "starOn_3", image=frame("star_small_on.png"), position=[bar_x + 408, score_y], visible=False),
        text("scoreCaption", "SCORE", pos=(-170, numbers_y), color=CREAM, scale=0.65),
        text("scoreLabel", "0", font="fonts/score22.fnt", pos=(-85, numbers_y)),
        text("targetCaption", "TARGET", pos=(60, numbers_y), color=CREAM, scale=0.65),
        text("targetLabel", "200", font="fonts/score22.fnt", pos=(145, numbers_y), children=[
            node("Sprite", "complete_sprite", image=frame("check.png"), position=[92, 20], scale=0.45, visible=False)]),
        # The bolt says what the bar is; a child of the frame so it hides with it (levels 1 to 3).
        # Its scale undoes the frame's, left of the frame's start.
        node("ImageView", "powerBar_out", image=frame("bar_frame.png"), anchor=[0, 0.5], position=[bar_x - 6, power_y],
             scale=[0.5, 0.6], children=[
                 node("Sprite", "powerIcon", image=frame("icon_power.png"), position=[-46, 22], scale=[1.1, 0.55 / 0.6])]),
        node("LoadingBar", "powerBar", image=frame("bar_fill_purple.png"), anchor=[0, 0.5], position=[bar_x, power_y],
             scale=[0.5, 0.6], percent=0),
        # Target widgets stand at x = 30, 105, 180 ... inside it: the first icon starts right of the
        # power bar, and the icons and numbers stay below the target number.
        node("Node", "Image_1", position=[4, -143.5], scale=0.8),
        node("ImageView", "moveText", image=frame("btn_round_orange.png"), position=[292, -80], scale=0.88),
        # Under the ball, not on its highlight: cream on the bar reads at a glance.
        text("text_move", "MOVES", pos=(292, -142), color=CREAM, scale=0.6),
        text("text_time", "TIME", pos=(292, -142), color=CREAM, scale=0.6, visible=False),
        text("moveLabel", "20", font="fonts/number40.fnt", pos=(292, -82)),
    ]
    write("mainUI/layer_gameplay_topbar.json", node("Node", "layer_gameplay_topbar", children=[
        node("Node", "topBar", children=children)]))


def bottom_bar():
    template = node("Panel", "itemButton", size=[100, 100], anchor=[0.5, 0.5], position=[0, 62], children=[
        node("ImageView", "bg", image=frame("btn_round_green.png"), position=[50, 50], scale=0.92),
        node("ImageView", "image", image=frame("item_breakpet.png"), position=[50, 52], scale=0.85),
        node("ImageView", "img_lock", image=frame("lock.png"), position=[50, 50], visible=False),
        node("ImageView", "buy", image=frame("plus.png"), position=[84, 18], scale=0.8),
        node("ImageView", "use", image=frame("badge.png"), position=[84, 18], visible=False),
        text("itemAmount", "0", font="fonts/score22.fnt", pos=(84, 18), scale=0.8),
        text("itemValue", "", font="fonts/score22.fnt", pos=(50, -10), visible=False),
    ])
    children = [
        node("Sprite", "bg", image=frame("hud_bottom.png"), position=[0, 65]),
        node("Node", "coinNode", position=[-300, 62], children=[
            node("Sprite", "coin", image=frame("coin.png"), position=[0, 14]),
            text("coinLabel", "0", font="fonts/score22.fnt", pos=(0, -30))]),
        node("ListView", "listView", direction="horizontal", size=[440, 120], position=[-50, 5], clip=False,
             bounce=False, children=[template]),
        # In front of the list view, whose touch area reaches under it: the front-most widget is
        # asked first, so the button gets its touches instead of the list swallowing them.
        dict(round_button("btnPause", "btn_round_blue", "icon_pause.png", (302, 62), 0.8), z=1),
    ]
    write("mainUI/layer_gameplay_bottombar.json", node("Node", "layer_gameplay_bottombar", children=children))


def banner(rel, picture, duration, slide):
    if slide:
        tracks = [track("position", (0, [420, 0], "backOut"), (24, [-360, 0], None), (duration - 24, [-360, 0], "backIn"),
                        (duration, [-1140, 0], None)),
                  track("opacity", (0, 0, None), (10, 255, None), (duration - 10, 255, None), (duration, 0, None))]
        img = node("Sprite", "img", image=frame(picture), tracks=tracks)
    else:
        tracks = [track("scale", (0, 0.2, "backOut"), (18, 1.1, None), (26, 1, None), (duration - 14, 1, None),
                        (duration, 1.4, None)),
                  track("opacity", (0, 0, None), (8, 255, None), (duration - 14, 255, None), (duration, 0, None))]
        img = node("ImageView", "img_text", image=frame(picture), tracks=tracks)
    glow = node("Sprite", "glow", image=frame("glow.png"), scale=[2.2, 0.6], opacity=120, color="#FFE08A",
                tracks=[track("opacity", (0, 0, None), (12, 130, None), (duration - 12, 130, None), (duration, 0, None))])
    name = os.path.splitext(os.path.basename(rel))[0]
    if slide:
        root = node("Node", name, children=[img])
    else:
        root = node("Node", name, children=[node("Node", "mainNode", children=[glow, img])])
    write(rel, root, duration)


def target_widgets():
    for kind in ["eatPet1", "eatPet2", "eatPet3", "eatPet4", "eatPet5", "eatBombColumn", "eatBombRow",
                 "eatBombSurrounding", "eatFlower", "eatMud", "eatStumps"]:
        mission = node("Node", "mission", children=[
            node("Sprite", "icon", image=frame(kind + ".png"), position=[0, 12], scale=0.7),
            text("number_label", "0", font="fonts/score22.fnt", pos=(0, -28), scale=0.9, children=[
                node("Sprite", "complete_sprite", image=frame("check.png"), position=[12, 18], scale=0.5,
                     visible=False)])])
        write("objectUI/%s.json" % kind, node("Node", kind, children=[mission]))


def store_item():
    buys = []
    for k, x in ((1, -175), (2, 0), (3, 175)):
        buys.append(node("Button", "btnBuy%d" % k, image=frame("btn_green.png"), pressed=frame("btn_green_pressed.png"),
                         position=[280 + x, 115], scale=[0.62, 1.4], slice=[30, 30, 30, 30], zoomOnPress=True, children=[
                             text("lbItemValue", "x3", font="fonts/body28.fnt", pos=(130, 66), scale=[1.3, 0.62]),
                             node("Sprite", "coin", image=frame("coin.png"), position=[70, 30], scale=[0.7, 0.32]),
                             text("lbCoinValue", "180", font="fonts/score22.fnt", pos=(150, 30), scale=[1.3, 0.62])]))
    main = node("Panel", "mainNode", size=[580, 600], anchor=[0.5, 0.5], image=frame("panel.png"), slice=[40, 40, 40, 40],
                tracks=popup_tracks(60), children=[
                    node("Sprite", "ribbon", image=frame("ribbon.png"), position=[290, 600]),
                    text("text_ribbon", "Item", font="fonts/title48.fnt", pos=(290, 608)),
                    node("Button", "btnClose", image=frame("btn_close.png"), pressed=frame("btn_close_pressed.png"),
                         position=[550, 570], zoomOnPress=True),
                    node("ImageView", "glow", image=frame("glow.png"), position=[290, 410], scale=0.8, opacity=150),
                    node("ImageView", "imgItem", image=frame("item_breakpet.png"), position=[290, 410], scale=1.6),
                    node("Panel", "descBox", size=[500, 110], position=[40, 215], image=frame("panel_inner.png"),
                         slice=[24, 24, 24, 24]),
                    node("Text", "lbDesciption", text="", font="fonts/body28.fnt", size=[470, 100], position=[290, 270],
                         hAlign="center", vAlign="center", color=BROWN)] + buys)
    write("mainUI/layer_storeitem.json", node("Node", "layer_storeitem", children=[dim(60), main]), 60,
          [{"name": "open", "start": 0, "end": 30}, {"name": "close", "start": 30, "end": 60}])


def tutorial_text():
    # "cue" is shown under the text of a box that a tap closes (a step without cells to link).
    panel = node("Panel", "level1", size=[600, 170], anchor=[0.5, 0.5], image=frame("panel.png"),
                 slice=[40, 40, 40, 40], children=[
                     node("Text", "text_1", text="", font="fonts/body28.fnt", size=[560, 110], position=[300, 102],
                          hAlign="center", vAlign="center", color=BROWN),
                     text("cue", "Tap to continue", pos=(300, 30), color="#7A4E22", scale=0.75, visible=False)])
    write("mainUI/layer_tutorial_tut.json", node("Node", "layer_tutorial_tut", children=[panel]))


if __name__ == "__main__":
    top_bar()
    bottom_bar()
    banner("mainUI/layer_gameplay_5move_left.json", "text_5moves_left.png", 130, True)
    banner("mainUI/layer_gameplay_timeup.json", "text_timeup.png", 110, False)
    banner("mainUI/layer_gameplay_targetcomplete.json", "text_target_complete.png", 110, False)
    banner("mainUI/layer_gameplay_text_effect.json", "text_5move.png", 60, False)
    target_widgets()
    store_item()
    tutorial_text()
