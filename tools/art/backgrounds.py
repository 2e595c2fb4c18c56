"""Play backgrounds: one portrait picture per theme, a vertical gradient in the theme's colours
with soft light circles and faint outlines of the theme's pictures."""
import random

from PIL import Image, ImageDraw, ImageFilter

import artlib as A
from themes import THEMES

W, H = 1080, 1920
# Drawn at the screen's size, shipped at half of it: nothing in them is sharper than the blur of
# a 2x linear upscale (the game draws them stretched), and a quarter of the pixels is a third
# of the bytes.
SHIPPED = (W // 2, H // 2)


def background_path(theme):
    return "Sprites/Backgrounds/Bg%d" % theme


def _blocky(ch):
    """True for pictures that fill their square (framed scenes), which make poor outlines."""
    a = A.emoji(ch, 64).getchannel("A")
    return sum(1 for v in a.getdata() if v > 128) > 0.72 * 64 * 64


def make_background(theme, w=W, h=H, seed=None):
    t = THEMES[theme]
    rng = random.Random(seed if seed is not None else 100 + theme)
    top, bottom = t["bg"]
    img = A.vgradient(w, h, top, bottom)
    k = w / W
    # soft light circles, drawn small and blurred up
    glow = Image.new("L", (w // 4, h // 4), 0)
    d = ImageDraw.Draw(glow)
    for _ in range(9):
        r = rng.uniform(15, 42) * k
        cx, cy = rng.uniform(0, w / 4), rng.uniform(0, h / 4)
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=int(rng.uniform(40, 80)))
    glow = glow.filter(ImageFilter.GaussianBlur(18 * k)).resize((w, h), Image.BICUBIC)
    A.fill_mask(img, glow, (255, 255, 255))
    # small specks of light; the night sky of the space theme gets many more
    specks = Image.new("L", (w, h), 0)
    sd = ImageDraw.Draw(specks)
    for _ in range(160 if theme == 5 else 40):
        r = rng.uniform(1.5, 4.5) * k
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        sd.ellipse((x - r, y - r, x + r, y + r), fill=int(rng.uniform(50, 150 if theme == 5 else 90)))
    A.fill_mask(img, specks.filter(ImageFilter.GaussianBlur(0.8 * k)), (255, 255, 255))
    # faint white silhouettes of a few of the theme's pictures, turned a little
    picks = [ch for ch in rng.sample(t["emoji"], 40) if not _blocky(ch)][:7]
    for i, ch in enumerate(picks):
        size = int(rng.uniform(150, 230) * k)
        g = A.emoji(ch, size).rotate(rng.uniform(-25, 25), Image.BICUBIC, expand=True)
        a = g.getchannel("A").point(lambda v: int(v * 0.10))
        sil = Image.new("RGBA", g.size, (255, 255, 255, 255))
        sil.putalpha(a)
        col, row = i % 2, i // 2
        x = int((0.08 + 0.62 * col + rng.uniform(-0.05, 0.12)) * w)
        y = int((0.04 + 0.25 * row + rng.uniform(-0.03, 0.05)) * h) + (int(0.12 * h) if col else 0)
        img.alpha_composite(sil, (min(max(x, -40), w - 60), min(max(y, -40), h - 60)))
    return img


def shipped_background(theme):
    return make_background(theme).convert("RGB").resize(SHIPPED, Image.LANCZOS)


def build():
    return [A.save(shipped_background(t), background_path(t)) for t in range(len(THEMES))]
