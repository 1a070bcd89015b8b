#!/usr/bin/env python3
"""Writes the layouts of the level flows (briefing, booster button, win, lose, the two offers,
pause, quit confirmation, friend scores panel) into Resources/cos/. Re-run after editing; the
output is committed. Uses the UI kit's helpers (layoutkit.py)."""
from layoutkit import BROWN, dim, frame, node, text, track, write

RUST = "#B4461E"  # numbers on the cream panels
NAVY = "#1E3A5F"  # texts on the blue panels
RANGES_30 = [{"name": "open", "start": 0, "end": 30}, {"name": "close", "start": 30, "end": 60}]


def pop_tracks(open_end, close_end):
    """Scale and fade in over the opening frames, out over the closing ones."""
    return [track("scale", (0, 0.3, "backOut"), (open_end, 1, None), (close_end - 10, 1, "backIn"), (close_end, 0.3, None)),
            track("opacity", (0, 0, None), (8, 255, None), (close_end - 8, 255, None), (close_end, 0, None))]


def dim_to(close_end):
    return dim(close_end)


def board(name, size, children, open_end, close_end):
    return node("Panel", name, size=list(size), anchor=[0.5, 0.5], image=frame("panel.png"), slice=[40, 40, 40, 40],
                tracks=pop_tracks(open_end, close_end), children=children)


def ribbon(width, top, label_name, label):
    return [node("Sprite", "ribbon", image=frame("ribbon.png"), position=[width / 2, top]),
            text(label_name, label, font="fonts/title48.fnt", pos=(width / 2, top + 8))]


def button(name, colour, pos, title="", icon=None, scale=0.8, icon_at=(130, 50)):
    children = [node("Sprite", "icon", image=frame(icon), position=list(icon_at))] if icon else []
    members = dict(text=title, font="fonts/button30.fnt") if title else {}
    return node("Button", name, image=frame("btn_%s.png" % colour), pressed=frame("btn_%s_pressed.png" % colour),
                disabled=frame("btn_%s_pressed.png" % colour), position=list(pos), scale=scale, zoomOnPress=True,
                children=children, **members)


def round_button(name, colour, icon, pos, scale=0.8, cross=None):
    children = [node("Sprite", "icon", image=frame(icon), position=[55, 57])]
    if cross:
        children.append(node("Sprite", cross, image=frame("icon_cross.png"), position=[55, 57], visible=False))
    return node("Button", name, image=frame("btn_round_%s.png" % colour),
                pressed=frame("btn_round_%s_pressed.png" % colour), position=list(pos), scale=scale, zoomOnPress=True,
                children=children)


def close_button(name, pos):
    return node("Button", name, image=frame("btn_close.png"), pressed=frame("btn_close_pressed.png"), position=list(pos),
                zoomOnPress=True)


def stars(names, centre_x, y, spacing=130, lift=22, on=True):
    """Three star places, left, middle (raised), right: the empty star under the earned one."""
    out = []
    for i, name in enumerate(names):
        x = centre_x + (i - 1) * spacing
        at = [x, y + (lift if i == 1 else 0)]
        out.append(node("Sprite", name + "_off", image=frame("star_off.png"), position=at))
        out.append(node("Sprite", name, image=frame("star_on.png"), position=at, visible=not on))
    return out


def mission_info():
    w, h = 600, 580
    # The icons' order and places come from the code; the holder sits on the inner box's left.
    children = ribbon(w, h, "levelLabel", "LEVEL 1") + [
        close_button("backBtn", (w - 30, h - 30)),
        # Left, middle, right as the briefing names them.
        node("Sprite", "s1_off", image=frame("star_off.png"), position=[w / 2 - 120, h - 100], scale=0.8),
        node("Sprite", "end_StarOn_12", image=frame("star_on.png"), position=[w / 2 - 120, h - 100], scale=0.8),
        node("Sprite", "s2_off", image=frame("star_off.png"), position=[w / 2, h - 82], scale=0.8),
        node("Sprite", "end_StarOn_11", image=frame("star_on.png"), position=[w / 2, h - 82], scale=0.8),
        node("Sprite", "s3_off", image=frame("star_off.png"), position=[w / 2 + 120, h - 100], scale=0.8),
        node("Sprite", "end_StarOn_13", image=frame("star_on.png"), position=[w / 2 + 120, h - 100], scale=0.8),
        text("missionLabel_0", "in 20 move, get", pos=(200, 410), color=BROWN),
        text("missionLabel", "1000", font="fonts/score22.fnt", pos=(350, 410), anchor=[0, 0.5], color=RUST),
        text("missionLabel_0_1", "points", pos=(520, 410), color=BROWN),
        node("Panel", "missionBox", size=[520, 100], position=[40, 300], image=frame("panel_inner.png"),
             slice=[24, 24, 24, 24]),
        node("Node", "mission_board", position=[60, 318]),
        text("bestCaption", "BEST", pos=(240, 270), color=BROWN, scale=0.8),
        text("missionLabel_0_0", "0", font="fonts/score22.fnt", pos=(340, 270), color=RUST),
        node("Node", "nodeBooster", position=[w / 2, 185]),
        button("playBtn", "green", (w / 2, 40), "PLAY", scale=0.8),
    ]
    main = board("board", (w, h), children, 30, 60)
    write("mainUI/layer_missioninfo.json", node("Node", "layer_missioninfo", children=[dim_to(60), main]), 60, RANGES_30)


def item_button():
    # 96 wide on screen, so three fit in a row 150 apart and two rows 90 apart.
    template = node("Button", "Button_1", image=frame("btn_round_purple.png"),
                    pressed=frame("btn_round_purple_pressed.png"), scale=0.78, zoomOnPress=True, children=[
                        node("ImageView", "image", image=frame("item_5moves.png"), position=[55, 57], scale=0.85),
                        node("ImageView", "img_lock", image=frame("lock.png"), position=[55, 55], visible=False),
                        node("ImageView", "buy", image=frame("plus.png"), position=[92, 20]),
                        node("ImageView", "use", image=frame("badge.png"), position=[92, 20], scale=1.1, visible=False),
                        text("itemAmount", "0", font="fonts/score22.fnt", pos=(92, 20)),
                        text("itemValue", "", font="fonts/score22.fnt", pos=(55, -12), visible=False),
                        node("ImageView", "CheckBox_2", image=frame("check.png"), position=[92, 20], visible=False),
                    ])
    write("objectUI/itemButton.json", node("Node", "itemButton", children=[template]))


def end_game():
    w, h = 580, 560
    children = ribbon(w, h, "titleLabel", "WELL DONE") + [
        node("Sprite", "glow", image=frame("glow.png"), position=[w / 2, h - 110], scale=1.3, opacity=0,
             color="#FFE08A"),
    ] + stars(["end_StarOn_1", "end_StarOn_2", "end_StarOn_3"], w / 2, h - 120, on=True) + [
        text("scoreCaption", "SCORE", pos=(w / 2, 330), color=BROWN),
        text("scoreLabel", "0", font="fonts/number40.fnt", pos=(w / 2, 285)),
        text("bestCaption", "BEST", pos=(150, 215), color=BROWN, scale=0.8),
        text("bestLabel", "0", font="fonts/score22.fnt", pos=(150, 180), color=RUST),
        node("Sprite", "coin", image=frame("coin.png"), position=[400, 215], scale=0.7),
        text("bestLabel_0_0", "0", font="fonts/score22.fnt", pos=(445, 213), color=RUST),
        text("coinCaption", "COINS", pos=(420, 180), color=BROWN, scale=0.8),
        round_button("menuBtn", "blue", "icon_home.png", (110, 70), 0.75),
        round_button("replayBtn", "orange", "icon_replay.png", (w / 2, 70), 0.75),
        button("nextBtn", "green", (w - 140, 70), "NEXT", scale=0.7),
    ]
    main = board("board", (w, h), children, 60, 80)
    ranges = [{"name": "open", "start": 0, "end": 60}, {"name": "close", "start": 60, "end": 80}]
    write("mainUI/layer_endgame.json", node("Node", "layer_endgame", children=[dim_to(80), main]), 80, ranges)


def game_over():
    w, h = 560, 470
    children = ribbon(w, h, "titleLabel", "LEVEL FAILED") + [
        node("Sprite", "heart", image=frame("heart_broken.png"), position=[w / 2, h - 110], scale=1.4),
        text("scoreCaption", "SCORE", pos=(w / 2, 290), color=BROWN),
        text("Text_4", "0", font="fonts/number40.fnt", pos=(w / 2, 245)),
        text("bestCaption", "BEST", pos=(w / 2 - 60, 185), color=BROWN, scale=0.8),
        text("Text_5", "0", font="fonts/score22.fnt", pos=(w / 2 + 40, 185), color=RUST),
        button("Button_1", "blue", (150, 70), "MAP", scale=0.7),
        button("Button_2", "orange", (w - 150, 70), "RETRY", scale=0.7),
    ]
    main = board("board", (w, h), children, 30, 60)
    write("mainUI/layer_gameover.json", node("Node", "layer_gameover", children=[dim_to(60), main]), 60, RANGES_30)


def offer(rel, amount_label, amount, price, title, icon, caption):
    w, h = 560, 500
    children = ribbon(w, h, "titleLabel", title) + [
        close_button("btnNo", (w - 30, h - 30)),
        node("Sprite", "icon", image=frame(icon), position=[w / 2 - 70, h - 120], scale=1.4),
        text(amount_label, amount, font="fonts/number40.fnt", pos=(w / 2 + 20, h - 120)),
        text("amountCaption", caption, pos=(w / 2 + 130, h - 120), color=BROWN),
        node("Sprite", "coinIcon", image=frame("coin.png"), position=[w / 2 - 60, 250], scale=0.8),
        text("lbCoin", "0", font="fonts/score22.fnt", pos=(w / 2 + 10, 250), color=RUST),
        text("coinCaption", "your coins", pos=(w / 2, 215), color=BROWN, scale=0.7),
        node("Button", "btnYes", image=frame("btn_green.png"), pressed=frame("btn_green_pressed.png"),
             position=[150, 90], scale=0.75, zoomOnPress=True, children=[
                 node("Sprite", "coin", image=frame("coin.png"), position=[80, 50]),
                 text("lbValue", price, font="fonts/number40.fnt", pos=(160, 50))]),
        node("Button", "btnWatch", image=frame("btn_purple.png"), pressed=frame("btn_purple_pressed.png"),
             position=[w - 150, 90], scale=0.75, zoomOnPress=True, children=[
                 node("Sprite", "video", image=frame("icon_video.png"), position=[70, 50]),
                 text("watchCaption", "FREE", font="fonts/button30.fnt", pos=(160, 50))]),
    ]
    main = board("mainNode", (w, h), children, 30, 60)
    name = rel.split("/")[-1].split(".")[0]
    write(rel, node("Node", name, children=[dim_to(60), main]), 60, RANGES_30)


def pause():
    w, h = 520, 560
    children = ribbon(w, h, "titleLabel", "PAUSED") + [
        button("continueBtn", "green", (w / 2, h - 130), "CONTINUE", scale=0.85),
        button("replayBtn", "orange", (w / 2, h - 250), "RETRY", scale=0.85),
        button("menuBtn", "blue", (w / 2, h - 370), "MAP", scale=0.85),
        round_button("soundBtn", "purple", "icon_sound.png", (w / 2 - 80, 70), 0.7, cross="iconCross"),
        round_button("musicBtn", "purple", "icon_music.png", (w / 2 + 80, 70), 0.7, cross="cross"),
    ]
    main = board("board", (w, h), children, 35, 70)
    ranges = [{"name": "open", "start": 0, "end": 35}, {"name": "close", "start": 35, "end": 70}]
    write("mainUI/layer_pause.json", node("Node", "layer_pause", children=[dim_to(70), main]), 70, ranges)


def quit_level():
    w, h = 520, 360
    children = ribbon(w, h, "titleLabel", "QUIT?") + [
        node("Sprite", "heart", image=frame("heart_broken.png"), position=[110, 215]),
        node("Text", "lbText", text="Leave the level? You will lose a life.", font="fonts/body28.fnt", size=[300, 120],
             position=[310, 215], hAlign="center", vAlign="center", color=BROWN),
        button("btnNo", "green", (140, 75), "NO", scale=0.65),
        button("btnYes", "red", (w - 140, 75), "YES", scale=0.65),
    ]
    main = board("mainNode", (w, h), children, 30, 60)
    write("mainUI/layer_gameplay_quit.json", node("Node", "layer_gameplay_quit", children=[dim_to(60), main]), 60,
          RANGES_30)


def friend_score():
    w, h = 700, 150
    row = node("Panel", "avatar", size=[150, 140], children=[
        node("ImageView", "bg", image=frame("panel_inner.png"), slice=[24, 24, 24, 24], size=[144, 136],
             position=[75, 70]),
        text("number", "1", font="fonts/score22.fnt", pos=(22, 118), color=RUST),
        node("Node", "fbAvatar", position=[75, 82], scale=0.62, children=[
            node("Sprite", "frame", image=frame("friendAvatar.png"), z=-1)]),
        text("name", "Friend", pos=(75, 34), color=BROWN, scale=0.62),
        text("score", "0", font="fonts/score22.fnt", pos=(75, 12), scale=0.8, color=RUST),
        node("Button", "btn", image=frame("btn_round_red.png"), pressed=frame("btn_round_red_pressed.png"),
             position=[126, 118], scale=0.4, zoomOnPress=True, children=[
                 node("Sprite", "image_2", image=frame("heart.png"), position=[55, 57]),
                 node("Sprite", "image_3", image=frame("check.png"), position=[55, 57], visible=False)]),
    ])
    login = node("Panel", "fbLogin", size=[w, h], anchor=[0.5, 0], children=[
        node("ImageView", "bg", image=frame("panel_blue.png"), slice=[40, 40, 40, 40], size=[w, h],
             position=[w / 2, h / 2]),
        node("ListView", "listView", direction="horizontal", size=[560, 140], position=[10, 5], itemMargin=4,
             clip=True, bounce=False, children=[row]),
        node("Button", "fbShare", image=frame("btn_round_green.png"), pressed=frame("btn_round_green_pressed.png"),
             position=[630, 70], scale=0.8, zoomOnPress=True, visible=False,
             children=[node("Sprite", "icon", image=frame("icon_share.png"), position=[55, 57])]),
        node("Node", "shareInfo", position=[630, 130], visible=False, children=[
            node("Sprite", "coin", image=frame("coin.png"), position=[-14, 0], scale=0.5),
            text("bonus", "+", font="fonts/score22.fnt", pos=(16, 0), scale=0.8, color=RUST)]),
    ])
    logout = node("Panel", "fbLogout", size=[w, h], anchor=[0.5, 0], children=[
        node("ImageView", "bg", image=frame("panel_blue.png"), slice=[40, 40, 40, 40], size=[w, h],
             position=[w / 2, h / 2]),
        node("Text", "lbText", text="Log in to see your friends' scores", font="fonts/body28.fnt", size=[380, 110],
             position=[220, 75], hAlign="center", vAlign="center", color=NAVY),
        node("Button", "fbBtn", image=frame("btn_blue.png"), pressed=frame("btn_blue_pressed.png"),
             position=[540, 75], scale=0.75, zoomOnPress=True, text="LOG IN", font="fonts/button30.fnt"),
    ])
    slide = [track("position", (0, [0, -170], "quadOut"), (30, [0, 0], None), (31, [0, 0], "quadIn"), (60, [0, -170], None))]
    panel = node("Node", "panel", tracks=slide, children=[login, logout])
    write("gameserverUI/layer_gameplay_friend_score.json", node("Node", "layer_gameplay_friend_score", children=[panel]),
          60, RANGES_30)


if __name__ == "__main__":
    mission_info()
    item_button()
    end_game()
    game_over()
    offer("mainUI/layer_gameplay_outof_move.json", "lbMove", "5", "90", "OUT OF MOVES", "icon_moves.png", "moves")
    offer("mainUI/layer_gameplay_outof_time.json", "lbTime", "15", "90", "OUT OF TIME", "icon_clock.png", "seconds")
    pause()
    quit_level()
    friend_score()
