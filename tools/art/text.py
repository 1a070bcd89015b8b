"""Text pictures (banners, button captions, the logo) rendered with FreeType through PIL."""
from PIL import Image, ImageDraw, ImageFont

BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SERIF = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"


def font(size, path=BOLD):
    return ImageFont.truetype(path, size)


def text_image(text, size, top, bottom, outline=(70, 30, 90), outline_w=6, shadow=4, path=BOLD, pad=4):
    """Text with a vertical two-colour fill, a thick outline and a soft drop shadow."""
    f = font(size, path)
    box = f.getbbox(text, stroke_width=outline_w)
    w = box[2] - box[0] + 2 * pad
    h = box[3] - box[1] + 2 * pad + shadow
    origin = (pad - box[0], pad - box[1])
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if shadow:
        sh = Image.new("L", (w, h), 0)
        ImageDraw.Draw(sh).text((origin[0], origin[1] + shadow), text, font=f, fill=255, stroke_width=outline_w, stroke_fill=255)
        img.paste(Image.new("RGBA", (w, h), (30, 10, 40, 110)), (0, 0), sh)
    edge = Image.new("L", (w, h), 0)
    ImageDraw.Draw(edge).text(origin, text, font=f, fill=255, stroke_width=outline_w, stroke_fill=255)
    img.paste(Image.new("RGBA", (w, h), outline + (255,)), (0, 0), edge)
    core = Image.new("L", (w, h), 0)
    ImageDraw.Draw(core).text(origin, text, font=f, fill=255)
    grad = Image.new("RGBA", (w, h))
    gd = ImageDraw.Draw(grad)
    top_y, bot_y = origin[1] + f.getbbox(text)[1], origin[1] + f.getbbox(text)[3]
    for y in range(h):
        t = min(1.0, max(0.0, (y - top_y) / max(1, bot_y - top_y)))
        gd.line([(0, y), (w, y)], fill=tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(3)) + (255,))
    img.paste(grad, (0, 0), core)
    return img


def fit(img, max_w, max_h):
    """Scales a picture down (never up) to fit a box."""
    s = min(1.0, max_w / img.width, max_h / img.height)
    if s >= 1.0:
        return img
    return img.resize((max(1, int(round(img.width * s))), max(1, int(round(img.height * s)))), Image.LANCZOS)


def compose(size, layers):
    """layers: (image, (x, y) centre) pasted in order onto a transparent canvas."""
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    for im, (cx, cy) in layers:
        out.alpha_composite(im, (int(round(cx - im.width / 2)), int(round(cy - im.height / 2))))
    return out
