#!/usr/bin/env python3
"""Writes the layouts of the daily popups (sign-in ladder, daily missions, slot machine and its win
panel) and of the lives popups (out of lives, buy lives) into Resources/cos/. Re-run after editing;
the output is committed. Same UI kit and helpers as the in-level layouts."""
from layoutkit import BROWN, CREAM, dim, frame, node, popup_tracks, text, track, write

OPEN_CLOSE = [{"name": "open", "start": 0, "end": 30}, {"name": "close", "start": 30, "end": 60}]
GREEN = "#2E7D32"


def panel(name, size, children, image="panel.png"):
    return node("Panel", name, size=list(size), anchor=[0.5, 0.5], image=frame(image), slice=[40, 40, 40, 40],
                tracks=popup_tracks(60), children=children)


def ribbon(title, width, height):
    return [node("Sprite", "ribbon", image=frame("ribbon.png"), position=[width / 2, height]),
            text("text_ribbon", title, font="fonts/title48.fnt", pos=(width / 2, height + 8))]


def close_button(width, height):
    return node("Button", "btnClose", image=frame("btn_close.png"), pressed=frame("btn_close_pressed.png"),
                position=[width - 36, height - 36], scale=0.8, zoomOnPress=True)


def wide_button(name, colour, title, pos, scale=0.8, children=None):
    return node("Button", name, image=frame("btn_%s.png" % colour), pressed=frame("btn_%s_pressed.png" % colour),
                position=list(pos), scale=scale, text=title, font="fonts/button30.fnt", zoomOnPress=True,
                children=children or [])


def left_text(name, value, pos, width, color=BROWN, font="fonts/body28.fnt", scale=1.0):
    return node("Text", name, text=value, font=font, size=[width, 40], anchor=[0, 0.5], position=list(pos),
                hAlign="left", vAlign="center", color=color, scale=scale)


def daily_bonus():
    # A tile is 120 square with its origin at the bottom-left corner, so the grid of five rows of
    # five at (120c, 480 - 120r) fills a 600 x 600 view exactly.
    tile = node("Panel", "dailyNode", size=[120, 120], anchor=[0, 0], visible=False, children=[
        node("Button", "btn", image=frame("btnDaily.png"), position=[60, 60], scale=0.94, zoomOnPress=True),
        text("lbDay", "1", font="fonts/score22.fnt", pos=(24, 98), scale=0.75),
        node("Sprite", "pn", image=frame("icon_gift.png"), position=[96, 96], scale=0.55, visible=False),
        text("lbValue", "x 20", font="fonts/score22.fnt", pos=(60, 20), scale=0.85),
        node("ImageView", "blackPanel", image=frame("daily_claimed.png"), position=[60, 60], scale=0.94,
             visible=False),
    ])
    w, h = 660, 860
    main = panel("mainNode", (w, h), ribbon("Daily Bonus", w, h) + [
        close_button(w, h),
        left_text("lbSignInCaption", "Days claimed this month:", (40, 770), 420),
        text("lbSignInNumber", "0", font="fonts/number40.fnt", pos=(470, 772)),
        node("ScrollView", "scrollView", size=[600, 600], innerSize=[600, 600], position=[30, 140], direction="vertical",
             bounce=False, clip=False),
        wide_button("btnClaim", "green", "Claim", (190, 72)),
        text("lbTodaySignIn", "Claimed today!", pos=(470, 72), color=GREEN, visible=False),
    ])
    write("mainUI/layer_dailybonus.json", node("Node", "layer_dailybonus", children=[dim(60), main, tile]), 60,
          OPEN_CLOSE)


def daily_mission():
    row = node("Panel", "itemMission", size=[600, 92], anchor=[0, 0], image=frame("panel_inner.png"),
               slice=[30, 30, 30, 30], children=[
                   left_text("lbMission", "", (20, 62), 480, scale=0.75),
                   left_text("lbRemainCaption", "Left:", (20, 26), 80, color="#7A5A3A", scale=0.8),
                   left_text("lbRemain", "0", (86, 26), 160, color="#7A5A3A", scale=0.8),
                   node("Sprite", "coin", image=frame("coin.png"), position=[400, 46], scale=0.6),
                   left_text("lbReward", "0", (424, 46), 70),
                   node("Button", "btnOk", image=frame("btn_small_green.png"),
                        pressed=frame("btn_small_green_pressed.png"), position=[530, 46], scale=0.7, text="Claim",
                        font="fonts/button30.fnt", zoomOnPress=True),
                   node("ImageView", "btnNotOk", image=frame("check_off.png"), position=[530, 46], scale=0.8),
               ])
    w, h = 660, 860
    main = panel("mainNode", (w, h), ribbon("Daily Missions", w, h) + [
        close_button(w, h),
        node("ListView", "listView", direction="vertical", size=[600, 730], position=[30, 40], itemMargin=12,
             gravity="centerHorizontal", bounce=False, clip=True),
    ])
    write("mainUI/layer_dailymission.json", node("Node", "layer_dailymission", children=[
        dim(60), main, dict(row, visible=False)]), 60, OPEN_CLOSE)


# The reel windows' centres in the cabinet picture, from its centre (tools/art/slot.py: windows of
# 150 x 360 at x = 28 + 170 i, y = 46 from the top of the 560 x 460 picture).
REEL_CENTRES = [(-177, 4), (-7, 4), (163, 4)]
CABINET_Y = 70


def slot_machine():
    machine = [node("Sprite", "cabinet", image=frame("sm_cabinet.png"), z=-1),
               node("Node", "layer")]
    for k, (x, y) in enumerate(REEL_CENTRES, 1):
        machine.append(node("Node", "slot%d" % k, position=[x, y]))
        machine.append(node("Sprite", "shade%d" % k, image=frame("sm_reel_shade.png"), position=[x, y], z=2))
    machine.append(node("Sprite", "payline", image=frame("sm_payline.png"), position=[-7, 4], z=3))
    spin = node("Button", "btnSpin", image=frame("sm_btnSpin.png"), pressed=frame("sm_btnSpin_pressed.png"),
                position=[0, -270], zoomOnPress=True, children=[
                    node("Sprite", "coin", image=frame("coin.png"), position=[70, -28], scale=0.6),
                    node("Text", "spinValue", text="FREE", font="fonts/number40.fnt", size=[160, 50], anchor=[0, 0.5],
                         position=[94, -26], hAlign="left", vAlign="center", scale=0.75)])
    children = [
        dim(60),
        node("Panel", "bg", size=[690, 930], anchor=[0.5, 0.5], image=frame("panel_blue.png"), slice=[40, 40, 40, 40],
             tracks=popup_tracks(60)),
        node("Sprite", "title", image=frame("sm_title.png"), position=[0, 350]),
        node("ImageView", "coinBar", image=frame("panel_dark.png"), slice=[30, 30, 30, 30], size=[210, 64],
             position=[-210, 430]),
        node("Sprite", "coinIcon", image=frame("coin.png"), position=[-285, 430], scale=0.8),
        text("labelCoin", "0", font="fonts/number40.fnt", pos=(-190, 430), scale=0.8),
        node("Button", "btnBack", image=frame("btn_round_blue.png"), pressed=frame("btn_round_blue_pressed.png"),
             position=[280, 430], scale=0.6, zoomOnPress=True, children=[
                 node("Sprite", "icon", image=frame("icon_back.png"), position=[55, 57])]),
        node("Node", "machineNode", position=[0, CABINET_Y], children=machine),
        spin,
        text("lbHint", "Three alike win their prize; anything else pays 10 coins.", pos=(0, -400), scale=0.7,
             color=BROWN),
    ]
    write("addonUI/layer_slotmachine.json", node("Node", "layer_slotmachine", children=children), 60, OPEN_CLOSE)


def slot_win():
    pop = [track("scale", (0, 0.2, "backOut"), (20, 1, None), (30, 1, None), (50, 1, "backIn"), (60, 0.2, None)),
           track("opacity", (0, 0, None), (8, 255, None), (52, 255, None), (60, 0, None))]
    children = [
        node("Node", "Node_1", tracks=pop, children=[
            node("ImageView", "backing", image=frame("panel_dark.png"), slice=[30, 30, 30, 30], size=[440, 420],
                 position=[0, 10]),
            node("Sprite", "glow", image=frame("sm_glow.png"), scale=1.3),
            node("ImageView", "item", image=frame("sm_item12.png"), scale=1.1),
            text("lbWin", "You win!", font="fonts/title48.fnt", pos=(0, 150)),
            text("lbPrize", "", font="fonts/number40.fnt", pos=(0, -130)),
        ]),
    ]
    write("addonUI/slotmachine_win.json", node("Node", "slotmachine_win", children=children), 60, OPEN_CLOSE)


def out_of_live():
    w, h = 600, 760
    buttons = [
        wide_button("btnBuyLive", "green", "Buy Lives", (w / 2, 330)),
        wide_button("btnAskFriend", "blue", "Ask Friends", (w / 2, 225)),
        wide_button("btnWatch", "orange", "Watch Video", (w / 2, 120), children=[
            node("Sprite", "icon", image=frame("icon_video.png"), position=[-40, 48])]),
    ]
    main = panel("mainNode", (w, h), ribbon("Out of Lives", w, h) + [
        close_button(w, h),
        node("Sprite", "glow", image=frame("glow.png"), position=[w / 2, 580], scale=0.6, opacity=140),
        node("Sprite", "heart", image=frame("heart_broken.png"), position=[w / 2, 580], scale=2.2),
        text("lbLifeCaption", "Next life in", pos=(w / 2, 470), color=BROWN),
        text("lbLifeTime", "30:00", font="fonts/number40.fnt", pos=(w / 2, 420)),
    ] + buttons)
    write("mainUI/layer_outof_live.json", node("Node", "layer_outof_live", children=[dim(60), main]), 60, OPEN_CLOSE)


def buy_live():
    w, h = 620, 540

    def offer(k, y, caption):
        price = [node("Sprite", "coin", image=frame("coin.png"), position=[80, 48], scale=0.7),
                 text("text", "0", font="fonts/number40.fnt", pos=(160, 48), scale=0.9)]
        return [
            node("Panel", "offer%d" % k, size=[560, 170], position=[30, y], image=frame("panel_inner.png"),
                 slice=[30, 30, 30, 30]),
            left_text("lbCaption_%d" % k, caption, (54, y + 128), 500),
            node("Sprite", "heartFrom_%d" % k, image=frame("heart.png"), position=[80, y + 60]),
            left_text("lbFrom_%d" % k, "5/5", (112, y + 60), 110),
            node("Sprite", "arrow_%d" % k, image=frame("icon_next.png"), position=[232, y + 60], scale=0.6),
            node("Sprite", "heartTo_%d" % k, image=frame("heart.png"), position=[282, y + 60]),
            left_text("lbTo_%d" % k, "5/6", (314, y + 60), 110),
            wide_button("btnBuy_%d" % k, "green", "", (470, y + 60), scale=0.6, children=price),
        ]

    main = panel("mainNode", (w, h), ribbon("Lives", w, h) + [close_button(w, h)] +
                 offer(1, 270, "One more life at most (up to 10)") + offer(2, 60, "Refill every life"))
    write("mainUI/layer_selectlevel_buylive.json", node("Node", "layer_selectlevel_buylive", children=[dim(60), main]),
          60, OPEN_CLOSE)


if __name__ == "__main__":
    daily_bonus()
    daily_mission()
    slot_machine()
    slot_win()
    out_of_live()
    buy_live()
