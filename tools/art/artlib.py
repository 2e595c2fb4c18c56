"""Drawing helpers shared by the art generators.

Shapes are drawn at SS times their size and scaled down, which gives smooth anti-aliased
edges with plain PIL. Colours are (r, g, b) or (r, g, b, a) tuples.
"""
import os
import subprocess

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
UI_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
SS = 4  # supersampling factor for shapes

ASSETS = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets"))

_emoji_font = None


def rgba(c, a=255):
    return tuple(c[:3]) + ((c[3],) if len(c) > 3 else (a,))


def mix(a, b, t):
    """Linear blend of two colours, t = 0 gives a."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(rgba(a), rgba(b)))


def lighten(c, t):
    return mix(c, (255, 255, 255), t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


def new(w, h, fill=(0, 0, 0, 0)):
    return Image.new("RGBA", (w, h), fill)


# ---------------------------------------------------------------- masks

def mask_round_rect(w, h, radius, box=None):
    """An anti-aliased L mask of a rounded rectangle (box in final pixels, default: all)."""
    x0, y0, x1, y1 = box if box else (0, 0, w, h)
    big = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(big).rounded_rectangle(
        (x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1), radius=radius * SS, fill=255)
    return big.resize((w, h), Image.LANCZOS)


def mask_ellipse(w, h, box=None):
    x0, y0, x1, y1 = box if box else (0, 0, w, h)
    big = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(big).ellipse((x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1), fill=255)
    return big.resize((w, h), Image.LANCZOS)


def mask_polygon(w, h, points):
    big = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(big).polygon([(x * SS, y * SS) for x, y in points], fill=255)
    return big.resize((w, h), Image.LANCZOS)


def mask_draw(w, h, draw_fn):
    """A mask drawn by draw_fn(draw, s) on the supersampled canvas; s is the scale."""
    big = Image.new("L", (w * SS, h * SS), 0)
    draw_fn(ImageDraw.Draw(big), SS)
    return big.resize((w, h), Image.LANCZOS)


def mask_mul(a, b):
    return ImageChops.multiply(a, b)


def mask_sub(a, b):
    return ImageChops.subtract(a, b)


def mask_add(a, b):
    return ImageChops.lighter(a, b)


def mask_shift(m, dx, dy):
    out = Image.new("L", m.size, 0)
    out.paste(m, (dx, dy))
    return out


def mask_grow(m, r):
    """Dilate (r > 0) or erode (r < 0) a mask by about |r| pixels."""
    if r == 0:
        return m
    size = 2 * abs(r) + 1
    return m.filter(ImageFilter.MaxFilter(size) if r > 0 else ImageFilter.MinFilter(size))


# ---------------------------------------------------------------- fills

def vgradient(w, h, top, bottom):
    """A vertical gradient image from top colour to bottom colour."""
    col = Image.new("RGBA", (1, h))
    px = col.load()
    for y in range(h):
        px[0, y] = mix(top, bottom, y / max(1, h - 1))
    return col.resize((w, h), Image.NEAREST)


def fill_mask(img, mask, fill, offset=(0, 0)):
    """Composite a colour or an image through a mask onto img (in place)."""
    if isinstance(fill, Image.Image):
        layer = fill
    else:
        layer = Image.new("RGBA", mask.size, rgba(fill))
    src = new(*img.size)
    piece = layer.copy()
    a = ImageChops.multiply(piece.getchannel("A"), mask)
    piece.putalpha(a)
    src.paste(piece, offset)
    img.alpha_composite(src)
    return img


def shadow(mask, radius, colour=(0, 0, 0), alpha=0.35, offset=(0, 0)):
    """A soft shadow image from a mask."""
    m = mask.point(lambda v: int(v * alpha))
    m = mask_shift(m, *offset).filter(ImageFilter.GaussianBlur(radius))
    img = Image.new("RGBA", mask.size, rgba(colour))
    img.putalpha(m)
    return img


def glossy(img, mask, top, bottom, rim=None, gloss=0.35, rim_width=4, inner_light=True):
    """A glossy candy shape: gradient body, dark rim, upper highlight band."""
    w, h = mask.size
    if rim is not None:
        fill_mask(img, mask, rim)
        body = mask_grow(mask, -rim_width)
    else:
        body = mask
    fill_mask(img, body, vgradient(w, h, top, bottom))
    if inner_light:
        bb = body.getbbox()
        if bb:
            x0, y0, x1, y1 = bb
            hh = y1 - y0
            band = mask_round_rect(w, h, max(2, int(hh * 0.25)),
                                   (x0 + rim_width, y0 + 2, x1 - rim_width, y0 + int(hh * 0.48)))
            band = mask_mul(band, body)
            fill_mask(img, band, vgradient(w, h, (255, 255, 255, int(255 * gloss)), (255, 255, 255, 0)))
    return img


# ---------------------------------------------------------------- emoji and text

def emoji(ch, size):
    """The colour emoji glyph for ch, trimmed and fitted into a size x size square."""
    global _emoji_font
    if _emoji_font is None:
        _emoji_font = ImageFont.truetype(EMOJI_FONT, 109)
    canvas = new(180, 180)
    ImageDraw.Draw(canvas).text((10, 10), ch, font=_emoji_font, embedded_color=True)
    bb = canvas.getbbox()
    if not bb:
        raise ValueError("no glyph for %r" % ch)
    glyph = canvas.crop(bb)
    gw, gh = glyph.size
    k = size / max(gw, gh)
    glyph = glyph.resize((max(1, round(gw * k)), max(1, round(gh * k))), Image.LANCZOS)
    out = new(size, size)
    out.alpha_composite(glyph, ((size - glyph.width) // 2, (size - glyph.height) // 2))
    return out


def font(size):
    return ImageFont.truetype(UI_FONT, size)


def text_image(text, size, fill=(255, 255, 255), outline=None, outline_width=0, shadow_px=0):
    """Rendered text, cropped, with optional outline and drop shadow."""
    f = font(size)
    pad = outline_width + shadow_px + 8
    l, t, r, b = f.getbbox(text)
    w, h = r - l + 2 * pad, b - t + 2 * pad
    img = new(w, h)
    d = ImageDraw.Draw(img)
    if shadow_px:
        d.text((pad - l, pad - t + shadow_px), text, font=f, fill=(0, 0, 0, 90),
               stroke_width=outline_width, stroke_fill=(0, 0, 0, 90))
    d.text((pad - l, pad - t), text, font=f, fill=rgba(fill), stroke_width=outline_width,
           stroke_fill=rgba(outline) if outline else None)
    return img.crop(img.getbbox())


def paste_center(img, piece, cx, cy):
    img.alpha_composite(piece, (int(round(cx - piece.width / 2)), int(round(cy - piece.height / 2))))
    return img


# ---------------------------------------------------------------- output

def save(img, rel, quantize=False, folder=ASSETS):
    """Save under assets/ (rel is the resource path without extension), optimised."""
    path = os.path.join(folder, rel + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if quantize:
        q = img.quantize(colors=256, method=Image.FASTOCTREE, dither=Image.FLOYDSTEINBERG)
        if q.palette.mode == "RGBA":
            # the quantizer leaves opaque colours at alpha 253-254 and clear ones at 1-3: snap them
            pal = q.getpalette("RGBA")
            for i in range(3, len(pal), 4):
                pal[i] = 255 if pal[i] >= 248 else (0 if pal[i] <= 4 else pal[i])
            q.putpalette(pal, "RGBA")
        q.save(path, optimize=True)
    else:
        img.save(path, optimize=True)
    return path


def optimise_all(paths):
    """Lossless recompression: optipng, then zopflipng where it does better (a tenth to a fifth
    off the gradients), each when it is installed."""
    if not paths:
        return
    try:
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all"] + list(paths), check=True)
    except FileNotFoundError:
        pass
    for path in paths:
        trial = path + ".zopfli"
        try:
            subprocess.run(["zopflipng", "-y", "--iterations=15", "--filters=01234mepb", path, trial],
                           check=True, stdout=subprocess.DEVNULL)
        except FileNotFoundError:
            return
        if os.path.getsize(trial) < os.path.getsize(path):
            os.replace(trial, path)
        else:
            os.remove(trial)
