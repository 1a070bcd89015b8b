"""Pieces every layout generator shares: nodes, texts, tracks, the popup's opening and closing
tracks, the dimming panel, round icon buttons, and writing a layout file into Resources/cos/."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "cos")
BROWN = "#5A3A1A"
CREAM = "#FFF4D6"


def frame(name):
    return {"frame": name}


def node(kind="Node", name="", **members):
    out = {"kind": kind, "name": name}
    out.update(members)
    return out


def text(name, value, font="fonts/body28.fnt", pos=(0, 0), color=None, **members):
    out = node("Text", name, text=value, font=font, position=list(pos), **members)
    if color:
        out["color"] = color
    return out


def track(prop, *keys):
    return {"property": prop, "keyframes": [dict(frame=f, value=v, **({"ease": e} if e else {})) for f, v, e in keys]}


def write(rel, root, duration=0, ranges=None):
    data = {"format": "layout", "version": 1, "designSize": [720, 1280],
            "timeline": {"duration": duration, "speed": 1.0, "ranges": ranges or []}, "root": root}
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def popup_tracks(duration):
    half = duration // 2
    return [track("scale", (0, 0.3, "backOut"), (half, 1, None), (duration - 10, 1, "backIn"), (duration, 0.3, None)),
            track("opacity", (0, 0, None), (8, 255, None), (duration - 8, 255, None), (duration, 0, None))]


def dim(duration):
    return node("Panel", "dim", size=[720, 1280], position=[-360, -640], backgroundColor="#000000",
                backgroundOpacity=150, touchEnabled=True,
                tracks=[track("opacity", (0, 0, None), (10, 255, None), (duration - 10, 255, None), (duration, 0, None))])


def round_button(name, image, icon, pos, scale, children=()):
    return node("Button", name, image=frame(image + ".png"), pressed=frame(image + "_pressed.png"), position=list(pos),
                scale=scale, zoomOnPress=True,
                children=[node("Sprite", "icon", image=frame(icon), position=[55, 57])] + list(children))
