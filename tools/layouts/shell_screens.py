#!/usr/bin/env python3
"""Writes the layouts of the screens around the levels (title logo, menu, settings, coin store)
into Resources/cos/. Re-run after editing; the output is committed."""
from layoutkit import BROWN, CREAM, dim, frame, node, text, track, write


def popup_tracks(open_end, close_start, close_end):
    """A board that pops in over the opening frames and shrinks away over the closing ones."""
    return [track("scale", (0, 0.3, "backOut"), (open_end, 1, None), (close_start, 1, "backIn"), (close_end, 0.3, None)),
            track("opacity", (0, 0, None), (8, 255, None), (close_start, 255, None), (close_end, 0, None))]


def button(name, image, pos, label=None, icon=None, scale=1.0, font="fonts/button30.fnt", icon_at=None, children=None,
           **members):
    kids = []
    if icon:
        kids.append(node("Sprite", "icon", image=frame(icon), position=list(icon_at or (55, 57))))
    kids += children or []
    out = node("Button", name, image=frame(image + ".png"), pressed=frame(image + "_pressed.png"), position=list(pos),
               scale=scale, zoomOnPress=True, children=kids, **members)
    if label:
        out.update(text=label, font=font)
    return out


def ribbon(title, width, height):
    return [node("Sprite", "ribbon", image=frame("ribbon.png"), position=[width // 2, height]),
            text("text_ribbon", title, font="fonts/title48.fnt", pos=(width // 2, height + 8))]


def welcome_logo():
    # Frame 0 to 1 is the still logo; 0 to 150 plays once on the way to the menu: the pets hop in
    # turn under the logo, and everything fades over the last half second.
    fade = track("opacity", (0, 255, None), (120, 255, None), (150, 0, None))
    pets = []
    for i in range(5):
        x = -240 + 120 * i
        start = 10 + 12 * i
        pets.append(node("Sprite", "pet%d" % (i + 1), image=frame("pet%d.png" % (i + 1)), position=[x, -130], tracks=[
            track("position", (0, [x, -130], None), (start, [x, -130], "quadOut"), (start + 10, [x, -90], "quadIn"),
                  (start + 20, [x, -130], None)),
            fade]))
    logo = node("Sprite", "logo", image=frame("logo.png"), position=[0, 60], tracks=[
        track("scale", (0, 1, None), (20, 1.08, "sineInOut"), (40, 1, None)), fade])
    write("mainUI/layer_welcome_logo.json", node("Node", "layer_welcome_logo", children=[logo] + pets), 150,
          [{"name": "still", "start": 0, "end": 1}, {"name": "leave", "start": 0, "end": 150}])


def menu():
    # Placed from the bottom centre of the screen, laid out for the tallest screens; the game moves
    # it (and the title and play button) for shorter ones.
    def enter(delay):
        return [track("scale", (0, 0, None), (delay, 0, "backOut"), (delay + 20, 1, None)),
                track("opacity", (0, 0, None), (delay, 0, None), (delay + 10, 255, None))]

    def round_btn(name, colour, icon, pos, delay, cross=None):
        kids = [node("Sprite", cross, image=frame("icon_cross.png"), position=[55, 57], visible=False)] if cross else []
        return button(name, "btn_round_" + colour, pos, icon=icon, children=kids, tracks=enter(delay))

    fb = button("fbBtn", "btn_blue", (60, 230), icon="icon_social.png", icon_at=(50, 48), tracks=enter(55),
                children=[text("fbText", "Log in", font="fonts/button30.fnt", pos=(150, 48)),
                          text("logoutText", "Log out", font="fonts/button30.fnt", pos=(150, 48), visible=False)])
    children = [
        # No position track on the title or the play button: the game moves them for the screen.
        node("Sprite", "title", image=frame("logo.png"), position=[0, 1000], tracks=enter(0)),
        button("playBtn", "btn_green", (0, 620), label="PLAY", font="fonts/title48.fnt", scale=1.2, tracks=enter(30)),
        round_btn("rateBtn", "orange", "icon_rate.png", (-200, 400), 40),
        round_btn("leaderBtn", "purple", "icon_leaderboard.png", (0, 400), 44),
        round_btn("shareBtn", "green", "icon_share.png", (200, 400), 48),
        round_btn("soundBtn", "blue", "icon_sound.png", (-280, 230), 52, cross="iconCross"),
        round_btn("musicBtn", "blue", "icon_music.png", (-150, 230), 54, cross="cross"),
        fb,
        button("btnQ", "btn_round_orange", (275, 230), icon="icon_info.png", tracks=enter(58)),
    ]
    write("mainUI/layer_menu.json", node("Node", "layer_menu", children=children), 75,
          [{"name": "enter", "start": 0, "end": 75}])


def setting(folder, panel):
    w, h = 520, 600

    def switch(name, icon, pos):
        return button(name, "btn_round_blue", pos, icon=icon, children=[
            node("Sprite", "icon_cross", image=frame("icon_cross.png"), position=[55, 57], visible=False)])

    main = node("Panel", "mainNode", size=[w, h], anchor=[0.5, 0.5], image=frame(panel), slice=[40, 40, 40, 40],
                tracks=popup_tracks(30, 30, 60), children=ribbon("Settings", w, h) + [
                    button("btnClose", "btn_close", (w - 30, h - 30)),
                    switch("btnSound", "icon_sound.png", (w // 2 - 90, 440)),
                    switch("btnMusic", "icon_music.png", (w // 2 + 90, 440)),
                    text("soundCaption", "Sound", pos=(w // 2 - 90, 365), color=BROWN),
                    text("musicCaption", "Music", pos=(w // 2 + 90, 365), color=BROWN),
                    button("btnLeaderBoard", "btn_purple", (w // 2, 270), label="Leaderboard", scale=0.85),
                    button("btnRate", "btn_orange", (w // 2, 170), label="Rate us", scale=0.85),
                    button("btnMainMenu", "btn_green", (w // 2, 70), label="Main menu", scale=0.85)])
    write(folder + "/layer_setting.json", node("Node", "layer_setting", children=[dim(60), main]), 60,
          [{"name": "open", "start": 0, "end": 30}, {"name": "close", "start": 30, "end": 60}])


def store_coin(packs=(100, 300, 500, 1200, 2500)):
    w, h, row = 600, 660, 104
    items = []
    for i, coins in enumerate(packs):
        items.append(node("Panel", "pack%d" % (i + 1), size=[540, row], image=frame("panel_inner.png"),
                          slice=[24, 24, 24, 24], children=[
                              node("Sprite", "picture", image=frame("coin_pack%d.png" % (i + 1)), position=[62, row // 2],
                                   scale=0.75),
                              text("itemCoin", str(coins), font="fonts/number40.fnt", pos=(190, row // 2 + 4)),
                              text("coinCaption", "coins", pos=(325, row // 2), color=BROWN),
                              button("buyBtn", "btn_green", (452, row // 2), label="Buy", scale=0.6)]))
    board = node("Panel", "board", size=[w, h], anchor=[0.5, 0.5], position=[0, 80], image=frame("panel.png"),
                 slice=[40, 40, 40, 40], tracks=popup_tracks(35, 39, 70), children=ribbon("Coins", w, h) + [
                     button("backBtn", "btn_close", (w - 30, h - 30)),
                     node("ListView", "mylish", direction="vertical", size=[540, 560], position=[30, 40], itemMargin=8,
                          bounce=False, clip=True, children=items)])
    video = button("btnVideo", "btn_purple", (0, -330), icon="icon_video.png", icon_at=(46, 48),
                   tracks=[track("opacity", (0, 0, None), (20, 0, None), (35, 255, None), (39, 255, None), (50, 0, None))],
                   children=[text("videoText", "Free coins", font="fonts/button30.fnt", pos=(155, 50))])
    write("mainUI/layer_storecoin.json", node("Node", "layer_storecoin", children=[dim(70), board, video]), 70,
          [{"name": "open", "start": 0, "end": 35}, {"name": "close", "start": 39, "end": 70}])


if __name__ == "__main__":
    welcome_logo()
    menu()
    setting("mainUI", "panel.png")
    setting("gameserverUI", "panel_blue.png")
    store_coin()
