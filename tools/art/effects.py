"""Effect pictures: sparkles, confetti, a glow, a ring and an 8-frame burst for the win."""
import math
import random

from PIL import Image, ImageFilter

import artlib as A
import shapes2d as S

CONFETTI_COLOURS = [S.RED, S.ORANGE, S.GOLD, S.GREEN, S.BLUE, S.PINK]
BURST_FRAMES = 8
BURST = 360


def sparkle(size=96, colour=(255, 244, 170)):
    img = A.new(size, size)
    c = size / 2
    glow = Image.radial_gradient("L").resize((size, size)).point(lambda v: int(180 * max(0.0, 1 - v / 200.0) ** 2))
    A.fill_mask(img, glow, colour)
    pts = []
    for i in range(8):
        r = c * (0.95 if i % 2 == 0 else 0.16)
        a = math.radians(-90 + i * 45)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    A.fill_mask(img, A.mask_polygon(size, size, pts), colour)
    core = [(x * 0.55 + c * 0.45, y * 0.55 + c * 0.45) for x, y in pts]
    A.fill_mask(img, A.mask_polygon(size, size, core), (255, 255, 255))
    return img


def confetti(colour):
    w, h = 40, 22
    img = A.new(w, h)
    m = A.mask_round_rect(w, h, 5, (1, 1, w - 1, h - 1))
    A.fill_mask(img, m, A.vgradient(w, h, A.lighten(colour, 0.3), A.darken(colour, 0.1)))
    A.fill_mask(img, A.mask_round_rect(w, h, 3, (5, 3, w - 5, 8)), (255, 255, 255, 110))
    return img


def ring(size=256):
    img = A.new(size, size)
    m = A.mask_sub(A.mask_ellipse(size, size, (8, 8, size - 8, size - 8)),
                   A.mask_ellipse(size, size, (22, 22, size - 22, size - 22)))
    A.fill_mask(img, m.filter(ImageFilter.GaussianBlur(5)), (255, 250, 200))
    A.fill_mask(img, m, (255, 255, 255, 220))
    return img


def burst_frame(k):
    """Frame k of a burst: sparkles and confetti flying out from the centre, fading at the end."""
    size = BURST
    img = A.new(size, size)
    t = (k + 1) / BURST_FRAMES
    ease = 1 - (1 - t) ** 3
    fade = 1.0 if t < 0.6 else max(0.0, 1 - (t - 0.6) / 0.4)
    c = size / 2
    if t < 0.5:
        g = Image.radial_gradient("L").resize((size, size)).point(
            lambda v: int(255 * (1 - t * 2) * max(0.0, 1 - v / 160.0) ** 2))
        A.fill_mask(img, g, (255, 250, 210))
    rng = random.Random(42)
    sp = sparkle(40)
    for i in range(14):
        a = math.radians(i * 360 / 14 + rng.uniform(-8, 8))
        dist = c * 0.85 * ease * rng.uniform(0.75, 1.0)
        x, y = c + dist * math.cos(a), c + dist * math.sin(a) + 30 * t * t
        piece = confetti(CONFETTI_COLOURS[i % 6]).rotate(rng.uniform(0, 360) + 200 * t, Image.BICUBIC, expand=True)
        piece = piece.resize((max(1, int(piece.width * 0.8)), max(1, int(piece.height * 0.8))), Image.LANCZOS)
        piece.putalpha(piece.getchannel("A").point(lambda v: int(v * fade)))
        A.paste_center(img, piece, x, y)
        if i % 2 == 0:
            d2 = dist * 0.6
            s = sp.resize((int(40 * (1.2 - t * 0.6)),) * 2, Image.LANCZOS)
            s.putalpha(s.getchannel("A").point(lambda v: int(v * fade)))
            A.paste_center(img, s, c + d2 * math.cos(a + 0.3), c + d2 * math.sin(a + 0.3))
    return img


def glint(w=90, h=180):
    """A slanted soft white streak for a glint sweeping across a button."""
    img = A.new(w, h)
    m = A.mask_polygon(w, h, [(w * 0.45, 0), (w, 0), (w * 0.55, h), (0, h)])
    # brightest along the middle of the band, fading to its edges
    across = Image.linear_gradient("L").rotate(90).resize((w, h))
    ridge = across.point(lambda v: int(255 * max(0.0, 1 - abs(v - 127.5) / 127.5) ** 1.5))
    m = A.mask_mul(m.filter(ImageFilter.GaussianBlur(4)), ridge)
    thin = A.mask_polygon(w, h, [(w * 0.62, 0), (w * 0.76, 0), (w * 0.31, h), (w * 0.17, h)])
    m = A.mask_add(m.point(lambda v: int(v * 0.55)), thin.filter(ImageFilter.GaussianBlur(2)).point(lambda v: int(v * 0.7)))
    A.fill_mask(img, m, (255, 255, 255))
    return img


def build():
    out = [A.save(sparkle(), "Sprites/Effects/Sparkle"), A.save(ring(), "Sprites/Effects/Ring"),
           A.save(glint(), "Sprites/Effects/Glint")]
    for i, col in enumerate(CONFETTI_COLOURS):
        out.append(A.save(confetti(col), "Sprites/Effects/Confetti%d" % i))
    for k in range(BURST_FRAMES):
        out.append(A.save(burst_frame(k), "Sprites/Effects/Burst%d" % k))
    return out


def paths():
    return (["Sprites/Effects/Sparkle", "Sprites/Effects/Ring", "Sprites/Effects/Glint"]
            + ["Sprites/Effects/Confetti%d" % i for i in range(6)]
            + ["Sprites/Effects/Burst%d" % k for k in range(BURST_FRAMES)])
