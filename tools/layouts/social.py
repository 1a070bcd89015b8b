#!/usr/bin/env python3
"""Writes the social screens' layouts (the map's inbox bar, asking and sending lives, invitations,
the inbox, the social information popup) and the promotion popup into Resources/cos/. Re-run after
editing; the output is committed."""
from layoutkit import BROWN, CREAM, dim, frame, node, popup_tracks, round_button, text, write

OPEN_CLOSE = [{"name": "open", "start": 0, "end": 30}, {"name": "close", "start": 30, "end": 60}]


def panel(name, width, height, title, children):
    """The popup body in the UI kit's look: a panel with a ribbon title and a close button."""
    return node("Panel", name, size=[width, height], anchor=[0.5, 0.5], image=frame("panel.png"),
                slice=[40, 40, 40, 40], tracks=popup_tracks(60), children=[
                    node("Sprite", "ribbon", image=frame("ribbon.png"), position=[width // 2, height]),
                    node("BitmapText", "title", text=title, font="fonts/title48.fnt", position=[width // 2, height + 8]),
                    node("Button", "btnClose", image=frame("btn_close.png"), pressed=frame("btn_close_pressed.png"),
                         position=[width - 30, height - 30], zoomOnPress=True)] + children)


def wide_button(name, label, colour, pos, scale=0.8):
    return node("Button", name, image=frame("btn_%s.png" % colour), pressed=frame("btn_%s_pressed.png" % colour),
                position=list(pos), scale=scale, text=label, font="fonts/button30.fnt", zoomOnPress=True)


def message(name, value, pos, width, height=110, **members):
    return node("Text", name, text=value, font="fonts/body28.fnt", size=[width, height], position=list(pos),
                hAlign="center", vAlign="center", color=BROWN, **members)


def avatar(size):
    """A friend's picture slot: the picture replaces the spinner once it is loaded."""
    return node("Panel", "avatar", size=[size, size], anchor=[0.5, 0.5], position=[20 + size // 2, 55],
                image=frame("panel_dark.png"), slice=[30, 30, 30, 30], children=[
                    node("Sprite", "loading", image=frame("imageLoading.png"), position=[size // 2, size // 2],
                         scale=size / 90.0)])


def list_box(width, height, pos):
    return [node("Panel", "listBox", size=[width + 20, height + 20], position=[pos[0] - 10, pos[1] - 10],
                 image=frame("panel_inner.png"), slice=[24, 24, 24, 24]),
            node("ListView", "listView", direction="vertical", size=[width, height], position=list(pos),
                 itemMargin=8, gravity="centerHorizontal", bounce=True, clip=True)]


def row(children, width=520, height=110, visible=False):
    """A list row template: hidden in the layout, the screen shows its clones."""
    return node("Panel", "item", size=[width, height], position=[40, 0], visible=visible, children=[
        node("Panel", "bg", size=[width, height], image=frame("panel.png"), slice=[40, 40, 40, 40])] + children)


def ask_live():
    item = row([
        avatar(60),
        text("lbName", "Friend", pos=(110, 55), color=BROWN, anchor=[0, 0.5]),
        node("Sprite", "cb_box", image=frame("checkbox_off.png"), position=[460, 55]),
        node("Sprite", "cb_checked", image=frame("check.png"), position=[460, 58], visible=False)], height=100)
    item["children"][0]["touchEnabled"] = True
    main = panel("mainNode", 600, 780, "Lives Asked", [
        message("lbInfo", "Send these friends a life!", (300, 685), 520, 60),
        node("Button", "btnCheckAll", image=frame("checkbox_off.png"), position=[80, 95], zoomOnPress=True, children=[
            node("Sprite", "cb_checked_1", image=frame("check.png"), position=[30, 33], visible=False)]),
        text("lbCheckAll", "All", pos=(120, 95), color=BROWN, anchor=[0, 0.5]),
        wide_button("btnSend", "Send", "green", (400, 95))] + list_box(520, 480, (40, 170)) + [item])
    write("gameserverUI/server_ask_live.json", node("Node", "server_ask_live", children=[dim(60), main]), 60, OPEN_CLOSE)


def send_live():
    main = panel("mainNode", 560, 520, "Send Lives", [
        node("ImageView", "glow", image=frame("glow.png"), position=[280, 330], scale=0.7, opacity=150),
        node("ImageView", "heart", image=frame("heart.png"), position=[280, 330], scale=2.2),
        message("lbInfo", "Send your friends a life. They can send you one back!", (280, 190), 480),
        wide_button("btnSendLive", "Send", "green", (280, 70))])
    write("gameserverUI/server_send_live.json", node("Node", "server_send_live", children=[dim(60), main]), 60, OPEN_CLOSE)


def invite_friend():
    main = panel("mainNode", 560, 600, "Invite Friends", [
        node("ImageView", "icon", image=frame("icon_social.png"), position=[280, 470], scale=1.6),
        message("lbInfo", "Invite friends to play with you. Each friend who joins gives you 200 coins!",
                (280, 335), 480),
        text("lbInvitedCaption", "Friends invited:", pos=(250, 245), color=BROWN),
        node("BitmapText", "lbFriendInvited", text="0", font="fonts/number40.fnt", position=[410, 245]),
        text("lbAdsInfo", "5 friends switch the ads off", pos=(280, 190), color=BROWN, scale=0.8),
        text("lbAdsRemoved", "Ads removed!", pos=(280, 150), color="#2E8B2E", visible=False),
        wide_button("btnInvite", "Invite", "green", (280, 70))])
    write("gameserverUI/server_invite_friend.json", node("Node", "server_invite_friend", children=[dim(60), main]), 60,
          OPEN_CLOSE)


def receive_request():
    item = row([
        avatar(60),
        text("labelName", "Friend", pos=(110, 72), color=BROWN, anchor=[0, 0.5]),
        node("Text", "labelMessage", text="", font="fonts/body28.fnt", size=[360, 60], position=[110, 34],
             anchor=[0, 0.5], hAlign="left", vAlign="center", color="#7A5A3A", scale=0.72),
        node("Button", "btnRecieve", image=frame("btn_small_green.png"), pressed=frame("btn_small_green_pressed.png"),
             position=[440, 55], scale=0.85, text="Accept", font="fonts/button30.fnt", zoomOnPress=True)])
    main = panel("Node_1", 600, 780, "Inbox", [
        message("lbNoMessage", "No messages yet. Ask your friends for lives!", (300, 420), 480, visible=False),
        ] + list_box(520, 560, (40, 110)) + [item])
    write("gameserverUI/server_receive_request.json", node("Node", "server_receive_request", children=[dim(60), main]),
          60, OPEN_CLOSE)


def facebook_info():
    main = panel("mainNode", 560, 560, "Friends", [
        node("ImageView", "icon", image=frame("icon_social.png"), position=[280, 420], scale=1.6),
        message("lbInfo", "Log in to see your friends on the map, compare scores on every level and send "
                "each other lives.", (280, 260), 480, 160),
        wide_button("btnYes", "OK", "green", (280, 80))])
    write("mainUI/layer_facebook_info.json", node("Node", "layer_facebook_info", children=[dim(60), main]), 60,
          OPEN_CLOSE)


def more_game():
    item = row([
        node("Panel", "avatar", size=[80, 80], anchor=[0.5, 0.5], position=[65, 55], children=[
            node("Sprite", "loading", image=frame("imageLoading.png"), position=[40, 40], visible=False)]),
        text("lbName", "App", pos=(120, 72), color=BROWN, anchor=[0, 0.5]),
        node("Sprite", "coin", image=frame("coin.png"), position=[136, 36], scale=0.55),
        node("Text", "lbMessage", text="+200 coin", font="fonts/body28.fnt", position=[160, 36], anchor=[0, 0.5],
             color="#7A5A3A", scale=0.8),
        node("Button", "btnDownload", image=frame("btn_small_green.png"), pressed=frame("btn_small_green_pressed.png"),
             position=[440, 55], scale=0.85, zoomOnPress=True, children=[
                 node("Text", "text", text="Install", font="fonts/button30.fnt", position=[75, 34])])])
    main = panel("mainNode", 600, 780, "More Games", [
        message("lbInfo", "Install a game and get 200 coins!", (300, 685), 520, 60),
        ] + list_box(520, 560, (40, 90)) + [item])
    write("addonUI/moregame_node.json", node("Node", "moregame_node", children=[dim(60), main]), 60, OPEN_CLOSE)


def inbox_bar():
    # Placed at the bottom-left corner of the visible area, as the map's logged-out bar it replaces:
    # the same ground and button row, with the promotion's gift at the right end.
    gift_x = 640
    inbox = round_button("btnInbox", "btn_round_blue", "icon_mail.png", (455, 52), 0.72, children=[
        node("Sprite", "circle_red", image=frame("badge.png"), position=[92, 92], scale=1.2, visible=False),
        node("BitmapText", "lbInboxTotal", text="0", font="fonts/score22.fnt", position=[92, 94], scale=1.1,
             visible=False)])
    children = [
        node("Sprite", "bgShade", image=frame("hud_bottom.png"), position=[360, 55], scale=[1, 0.85]),
        node("Sprite", "bg", image=frame("hud_bottom.png"), position=[360, 55], scale=[1, 0.85]),
        round_button("btnSetting", "btn_round_blue", "icon_settings.png", (80, 52), 0.72),
        round_button("btnInvite", "btn_round_orange", "icon_social.png", (205, 52), 0.72),
        round_button("btnSendLive", "btn_round_red", "heart.png", (330, 52), 0.72),
        node("Node", "mainNode", children=[inbox]),
        node("Node", "giftNode", visible=False, children=[
            node("Sprite", "gift_anim", image=frame("glow.png"), position=[gift_x, 52], scale=0.36, opacity=170,
                 color="#FFE08A"),
            node("Button", "btnGift", image=frame("icon_gift.png"), pressed=frame("icon_gift.png"),
                 position=[gift_x, 52], scale=1.1, zoomOnPress=True),
            text("giftCaption", "MORE", pos=(gift_x, 12), color=CREAM, scale=0.6)]),
    ]
    write("gameserverUI/layer_selectlevel_bottombar.json", node("Node", "layer_selectlevel_bottombar", children=children))


if __name__ == "__main__":
    inbox_bar()
    ask_live()
    send_live()
    invite_friend()
    receive_request()
    facebook_info()
    more_game()
