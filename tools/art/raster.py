"""Rasterises SVG text with rsvg-convert and writes PNGs that are byte-identical on every rebuild."""
import io
import subprocess

from PIL import Image

RSVG = "/usr/bin/rsvg-convert"


def svg_to_image(svg, width=None, height=None):
    """SVG text to an RGBA PIL image (at the document's own size unless width/height are given)."""
    cmd = [RSVG, "--format=png"]
    if width:
        cmd += ["--width=%d" % width]
    if height:
        cmd += ["--height=%d" % height]
    out = subprocess.run(cmd, input=svg.encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout
    img = Image.open(io.BytesIO(out))
    img.load()
    return img.convert("RGBA")


def save_png(img, path):
    """Writes RGBA pixels with no text, time or gamma chunks, so identical pixels give identical bytes."""
    img = img.convert("RGBA")
    # Fully transparent pixels carry no colour: zero them so stray rasteriser values cannot differ.
    keep = img.getchannel("A").point(lambda a: 255 if a else 0)
    img = Image.composite(img, Image.new("RGBA", img.size, (0, 0, 0, 0)), keep)
    img.save(path, format="PNG", optimize=False, compress_level=9)
