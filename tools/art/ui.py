"""Screen art: HUD, tray, boosters, dialogs, marks, buttons, hand, loading screen, app icon.

Each maker returns a picture; PICTURES maps the resource path to its maker, and build() writes
them all. Sizes are design-canvas pixels (one layout unit each).
"""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

import artlib as A
import backgrounds
import shapes2d as S
import tiles
from themes import THEMES

# ---------------------------------------------------------------- tray

TRAY_SLOTS = 7
TRAY_PITCH = 116      # the play screen's slot spacing: one tile width, tiles sit edge to edge
TRAY_GAP = 4          # rim between neighbouring wells
TRAY_WELL = TRAY_PITCH - TRAY_GAP                                                   # 112
TRAY_MARGIN = 22
TRAY_W = 2 * TRAY_MARGIN + TRAY_SLOTS * TRAY_PITCH - TRAY_GAP                       # 852
TRAY_H = 170
TRAY_WELL_TOP = 80 - TRAY_WELL // 2   # well centres 80 px below the top, 5 above the centre


def tray():
    w, h = TRAY_W, TRAY_H
    img = A.new(w, h)
    outer = A.mask_round_rect(w, h, 40)
    A.fill_mask(img, outer, (92, 60, 40))
    A.fill_mask(img, A.mask_round_rect(w, h, 38, (3, 3, w - 3, h - 3)),
                A.vgradient(w, h, (250, 214, 160), (214, 150, 92)))
    A.fill_mask(img, A.mask_round_rect(w, h, 34, (10, 8, w - 10, h - 14)),
                A.vgradient(w, h, (255, 236, 200), (242, 196, 136)))
    for i in range(TRAY_SLOTS):
        x0 = TRAY_MARGIN + i * TRAY_PITCH
        y0 = TRAY_WELL_TOP
        well = A.mask_round_rect(w, h, 22, (x0, y0, x0 + TRAY_WELL, y0 + TRAY_WELL))
        A.fill_mask(img, well, (150, 96, 56, 255))
        inner = A.mask_round_rect(w, h, 20, (x0 + 3, y0 + 5, x0 + TRAY_WELL - 3, y0 + TRAY_WELL - 2))
        A.fill_mask(img, inner, A.vgradient(w, h, (196, 136, 84), (226, 176, 120)))
    return img


def tray_slot_x(i):
    """Centre of slot i relative to the tray's centre, in layout units."""
    return TRAY_MARGIN + i * TRAY_PITCH + TRAY_WELL / 2 - TRAY_W / 2


# ---------------------------------------------------------------- HUD

def level_plate():
    w, h = 440, 110
    img = S.candy_rect(w, h, 50, (92, 80, 210), lip=10, gloss=0.35)
    return S.with_shadow(img, pad=10)


def progress_frame():
    w, h = 620, 60
    img = A.new(w, h)
    m = A.mask_round_rect(w, h, 30)
    A.fill_mask(img, m, (40, 36, 90, 255))
    A.fill_mask(img, A.mask_grow(m, -4), A.vgradient(w, h, (70, 64, 140), (110, 104, 190)))
    A.fill_mask(img, A.mask_sub(A.mask_grow(m, -4), A.mask_grow(m, -6)), (255, 255, 255, 40))
    return img


def progress_fill():
    w, h = 604, 44
    img = A.new(w, h)
    m = A.mask_round_rect(w, h, 22)
    A.fill_mask(img, m, A.vgradient(w, h, (190, 255, 120), (70, 190, 50)))
    band = A.mask_round_rect(w, h, 10, (10, 4, w - 10, 18))
    A.fill_mask(img, band, (255, 255, 255, 110))
    # diagonal stripes, faint
    stripes = A.mask_draw(w, h, lambda d, s: [d.polygon([((x) * s, h * s), ((x + 18) * s, h * s), ((x + 38) * s, 0), ((x + 20) * s, 0)], fill=70) for x in range(-40, w, 44)])
    A.fill_mask(img, A.mask_mul(stripes, m), (255, 255, 255))
    return img


def star(filled):
    w = h = 80
    pts = S.star_points(40, 42, 36, 16)
    body = A.mask_draw(w, h, lambda d, s: S.rounded_polygon(d, [(x, y) for x, y in pts], s, 6))
    img = A.new(w, h)
    if filled:
        A.fill_mask(img, A.mask_grow(body, 2), (176, 96, 10))
        A.fill_mask(img, body, A.vgradient(w, h, (255, 240, 120), (255, 170, 20)))
        inner = A.mask_draw(w, h, lambda d, s: S.rounded_polygon(d, S.star_points(40, 40, 22, 10), s, 4))
        A.fill_mask(img, inner, (255, 255, 200, 120))
    else:
        A.fill_mask(img, A.mask_grow(body, 2), (70, 66, 120))
        A.fill_mask(img, body, A.vgradient(w, h, (236, 236, 246), (180, 184, 206)))
    return img


def round_button(colour, glyph_img, d=124):
    img = S.candy_circle(d, colour, lip=9)
    A.paste_center(img, glyph_img, d / 2, (d - 9) / 2)
    return S.with_shadow(img, pad=8)


def pause_button():
    return round_button(S.BLUE, S.glyph(124, 124, S.pause_bars(124, 124), drop=2))


def gift_button():
    return round_button(S.PINK, A.emoji("🎁", 76))


# ---------------------------------------------------------------- boosters

def undo_glyph(size, colour=S.WHITE):
    # a half circle on the left from bottom to top, its head moving right at the top, plus a
    # short tail along the bottom; mirrored, it turns back to the left: undo
    c = size / 2
    r = size * 0.27
    w = size * 0.13
    arc = S.arc_arrow(c - size * 0.06, c, r, 90, 272, w, size * 0.2)

    def tail(d, s):
        y = c + r - w / 2
        d.rounded_rectangle(((c - size * 0.08) * s, (y - w / 2) * s, (c + size * 0.22) * s, (y + w / 2) * s),
                            radius=w / 2 * s, fill=255)
    img = S.glyph(size, size, S.combine(arc, tail), colour=colour, drop=3)
    return img.transpose(Image.FLIP_LEFT_RIGHT)


def refresh_glyph(size, colour=S.WHITE):
    c = size / 2
    r = size * 0.3
    w = size * 0.12
    fn = S.combine(S.arc_arrow(c, c, r, 200, 340, w, size * 0.17), S.arc_arrow(c, c, r, 20, 160, w, size * 0.17))
    return S.glyph(size, size, fn, colour=colour, drop=3)


def booster(colour, glyph_img):
    w = h = 168
    img = S.candy_rect(w, h, 44, colour, lip=12, gloss=0.4)
    A.paste_center(img, glyph_img, w / 2, (h - 12) / 2)
    return S.with_shadow(img, pad=8)


def booster_undo():
    return booster(S.BLUE, undo_glyph(112))


def booster_help():
    return booster(S.PURPLE, A.emoji("🪄", 96))


def booster_refresh():
    return booster(S.GREEN, refresh_glyph(112))


def badge():
    d = 64
    img = A.new(d, d)
    m = A.mask_ellipse(d, d)
    A.fill_mask(img, m, S.WHITE)
    A.fill_mask(img, A.mask_grow(m, -4), A.vgradient(d, d, (255, 110, 100), (220, 40, 50)))
    A.fill_mask(img, A.mask_ellipse(d, d, (14, 7, 50, 28)), (255, 255, 255, 70))
    return img


# ---------------------------------------------------------------- buttons

def pill(colour):
    return S.with_shadow(S.candy_rect(380, 132, 60, colour, lip=12), pad=10)


def close_button():
    return round_button(S.RED, S.glyph(116, 116, S.cross_mark(116, 116, 17), drop=2), d=116)


def arrow_button(left):
    return round_button(S.BLUE, S.glyph(124, 124, S.chevron(124, 124, 18, left=left), drop=2), d=124)


def icon_glyph(fn, size=96, colour=S.WHITE):
    return S.glyph(size, size, fn(size, size), colour=colour, drop=2)


# ---------------------------------------------------------------- panels

def panel(w=900, h=1100, header=None):
    """A dialog panel: thick rounded border, cream body, optional coloured header band."""
    img = A.new(w, h)
    outer = A.mask_round_rect(w, h, 64)
    A.fill_mask(img, outer, (86, 70, 160))
    A.fill_mask(img, A.mask_round_rect(w, h, 58, (6, 6, w - 6, h - 6)),
                A.vgradient(w, h, (160, 140, 250), (110, 90, 210)))
    body = A.mask_round_rect(w, h, 46, (22, 22, w - 22, h - 26))
    A.fill_mask(img, body, A.vgradient(w, h, (255, 253, 246), (246, 236, 220)))
    if header:
        hb = A.mask_mul(A.mask_round_rect(w, h, 46, (22, 22, w - 22, 190)), body)
        A.fill_mask(img, hb, A.vgradient(w, h, A.lighten(header, 0.3), header))
        A.fill_mask(img, A.mask_round_rect(w, h, 30, (40, 30, w - 40, 90)), (255, 255, 255, 60))
    return S.with_shadow(img, blur=14, offset=(0, 12), alpha=0.35, pad=24)


def ribbon(colour, w=700, h=150):
    img = A.new(w, h)
    dark = A.darken(colour, 0.35)
    # folded tails
    tails = A.mask_polygon(w, h, [(0, 40), (110, 40), (110, 140), (0, 140), (36, 90)])
    tails = S_mirror_add(tails)
    A.fill_mask(img, tails, dark)
    folds = A.mask_polygon(w, h, [(80, 110), (120, 110), (120, 140)])
    A.fill_mask(img, S_mirror_add(folds), A.darken(colour, 0.55))
    band = A.mask_round_rect(w, h, 18, (80, 10, w - 80, 112))
    A.fill_mask(img, band, A.darken(colour, 0.4))
    A.fill_mask(img, A.mask_round_rect(w, h, 16, (84, 13, w - 84, 108)), A.vgradient(w, h, A.lighten(colour, 0.3), colour))
    A.fill_mask(img, A.mask_round_rect(w, h, 12, (100, 18, w - 100, 52)), (255, 255, 255, 70))
    return img


def S_mirror_add(m):
    return A.mask_add(m, m.transpose(Image.FLIP_LEFT_RIGHT))


def rim_distance(size):
    """Distance from the centre, 0 there and 255 on the inscribed circle (more beyond it).
    PIL's radial gradient reaches 255 only in the corners, so it is rescaled."""
    radial = Image.radial_gradient("L").resize((size, size))
    return radial.point(lambda v: min(255, int(v * math.sqrt(2))))


def rays(size=640, colour=(255, 236, 150), n=16):
    img = A.new(size, size)
    c = size / 2

    def fn(d, s):
        for i in range(n):
            a0 = math.radians(i * 360 / n)
            a1 = math.radians(i * 360 / n + 360 / n / 2)
            d.polygon([(c * s, c * s), ((c + c * math.cos(a0)) * s, (c + c * math.sin(a0)) * s),
                       ((c + c * math.cos(a1)) * s, (c + c * math.sin(a1)) * s)], fill=255)
    m = A.mask_draw(size, size, fn)
    # fade out to nothing just inside the rim, so no ray ends in a hard edge
    fade = rim_distance(size).point(lambda t: max(0, 255 - int(t * 1.05)))
    m = A.mask_mul(m, fade)
    A.fill_mask(img, m, colour)
    return img


def glow(size=256, colour=(255, 255, 255)):
    img = A.new(size, size)
    m = rim_distance(size).point(lambda t: int(255 * max(0.0, 1 - t / 255.0) ** 2))
    A.fill_mask(img, m, colour)
    return img


def emblem(ch, size, ray_colour=(255, 236, 150)):
    """A big emoji on a soft glow with rays behind it."""
    img = A.new(size, size)
    img.alpha_composite(rays(size, ray_colour).rotate(8))
    img.alpha_composite(glow(size, (255, 255, 230)))
    A.paste_center(img, A.emoji(ch, int(size * 0.55)), size / 2, size / 2)
    return img


# ---------------------------------------------------------------- switches and marks

def switch_button(on, kind):
    colour = S.GREEN if on else S.GREY
    size = 132
    if kind == "sound":
        g = S.glyph(size, size, S.speaker(size, size, waves=on), drop=2)
    elif kind == "music":
        g = S.glyph(size, size, music_note(size), drop=2)
    else:
        body = A.mask_draw(size, size, S.phone(size, size, buzz=on))
        screen = A.mask_draw(size, size, S.phone_screen_cut(size, size))
        g = A.new(size, size)
        g.alpha_composite(A.shadow(body, 1.5, alpha=0.35, offset=(0, 2)))
        A.fill_mask(g, A.mask_sub(body, screen), S.WHITE)
    if not on:
        sl = A.mask_draw(size, size, S.slash(size, size, 13))
        A.fill_mask(g, A.mask_grow(sl, 4), A.darken(S.GREY, 0.3))
        A.fill_mask(g, sl, (240, 80, 80))
    return round_button(colour, g, d=size)


def music_note(size):
    """Two eighth notes joined by a beam, as a drawing function for S.glyph."""
    def draw(d, ss):
        s = size * ss
        r = s * 0.1
        heads = [(s * 0.36, s * 0.68), (s * 0.66, s * 0.6)]
        for x, y in heads:
            d.ellipse((x - r * 1.25, y - r, x + r * 1.25, y + r), fill=255)
        stem = s * 0.05
        for x, y in heads:
            d.rectangle((x + r * 1.25 - stem, y - s * 0.4, x + r * 1.25, y), fill=255)
        x0, y0 = heads[0][0] + r * 1.25, heads[0][1] - s * 0.4
        x1, y1 = heads[1][0] + r * 1.25, heads[1][1] - s * 0.4
        d.polygon([(x0 - stem, y0), (x1, y1), (x1, y1 + s * 0.1), (x0 - stem, y0 + s * 0.1)], fill=255)
    return draw


def check_badge(d=84):
    img = A.new(d, d)
    m = A.mask_ellipse(d, d)
    A.fill_mask(img, m, S.WHITE)
    A.fill_mask(img, A.mask_grow(m, -5), A.vgradient(d, d, (130, 230, 100), (50, 170, 50)))
    A.fill_mask(img, A.mask_draw(d, d, S.check_mark(d, d, d * 0.14)), S.WHITE)
    return S.with_shadow(img, blur=3, offset=(0, 3), pad=6)


CARD = 280


def theme_preview(theme):
    """A theme's card: its background, four of its tiles, its name."""
    w, h = CARD, CARD
    img = A.new(w, h)
    m = A.mask_round_rect(w, h, 36)
    bg = backgrounds.make_background(theme, 540, 960).crop((0, 240, 540, 780)).resize((w, h), Image.LANCZOS)
    A.fill_mask(img, m, (255, 255, 255))
    A.fill_mask(img, A.mask_grow(m, -5), bg)
    t = 0.72
    ts = int(116 * t)
    for k, (dx, dy) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        tile = tiles.tile_preview(theme, k).resize((ts, ts), Image.LANCZOS)
        A.paste_center(img, tile, w / 2 + dx * (ts / 2 + 2), h / 2 - 18 + dy * (ts / 2 + 2))
    name = A.text_image(THEMES[theme]["name"], 34, fill=S.WHITE, outline=(40, 40, 80), outline_width=4)
    A.paste_center(img, name, w / 2, h - 34)
    return img


def lock_overlay():
    w = h = CARD
    img = A.new(w, h)
    A.fill_mask(img, A.mask_round_rect(w, h, 36), (20, 20, 40, 150))
    A.paste_center(img, A.emoji("🔒", 110), w / 2, h / 2 - 10)
    return img


def select_frame():
    w = h = CARD + 24
    img = A.new(w, h)
    outer = A.mask_round_rect(w, h, 46)
    ring = A.mask_sub(outer, A.mask_round_rect(w, h, 38, (12, 12, w - 12, h - 12)))
    A.fill_mask(img, A.mask_grow(ring, 2), (200, 120, 0))
    A.fill_mask(img, ring, A.vgradient(w, h, (255, 240, 110), (255, 170, 20)))
    cb = check_badge(76)
    img.alpha_composite(cb, (w - cb.width + 4, -4))
    return img


def tile_highlight():
    """The keyboard's highlight: a golden ring with a soft glow around one 116 tile."""
    w = h = 140
    img = A.new(w, h)
    outer = A.mask_round_rect(w, h, 30, (6, 6, w - 6, h - 6))
    ring = A.mask_sub(outer, A.mask_round_rect(w, h, 24, (14, 14, w - 14, h - 14)))
    img.alpha_composite(A.shadow(ring, 4, alpha=0.8, colour=(255, 230, 90)))
    A.fill_mask(img, A.mask_grow(ring, 1), (170, 100, 0))
    A.fill_mask(img, ring, A.vgradient(w, h, (255, 246, 150), (255, 180, 30)))
    return img


def slot_warning():
    """A red glow over the tray's last free well: the tray is one tile from full."""
    w = h = 132
    img = A.new(w, h)
    well = A.mask_round_rect(w, h, 24, (10, 10, w - 10, h - 10))
    img.alpha_composite(A.shadow(well, 6, alpha=0.9, colour=(255, 40, 40)))
    A.fill_mask(img, well, (235, 40, 40, 150))
    return img


# ---------------------------------------------------------------- level list

def level_cell(colour, mark=None):
    w = h = 150
    img = S.candy_rect(w, h, 36, colour, lip=12, gloss=0.35)
    if mark == "lock":
        A.paste_center(img, A.emoji("🔒", 52), w - 34, h - 40)
    elif mark == "done":
        cb = check_badge(52)
        img.alpha_composite(cb, (w - cb.width + 2, h - cb.height - 4))
    return S.with_shadow(img, pad=8)


def level_current():
    base = level_cell(S.ORANGE)
    w, h = base.size
    out = A.new(w + 40, h + 40)
    g = glow(w + 40, (255, 240, 140))
    out.alpha_composite(g)
    out.alpha_composite(base, (20, 20))
    return out


# ---------------------------------------------------------------- hand

HAND_TIP = (56, 22)    # where the fingertip is in both hand pictures


def _fingertip(img):
    """The top of the hand's skin-coloured area."""
    px = img.load()
    for y in range(img.height):
        xs = [x for x in range(img.width) if px[x, y][3] > 200 and px[x, y][0] > 200 and px[x, y][2] < 120]
        if xs:
            return (min(xs) + max(xs)) / 2, y
    return img.width / 2, 0


def hand(pressed):
    size = 180
    img = A.new(size, size)
    h = A.emoji("👆", 120 if pressed else 132)
    tx, ty = _fingertip(h)
    if pressed:
        # a ring where the fingertip touches; the hand a little smaller, as if pushed in
        cx, cy = HAND_TIP
        ring = A.mask_sub(A.mask_ellipse(size, size, (cx - 40, cy - 20, cx + 40, cy + 20)),
                          A.mask_ellipse(size, size, (cx - 31, cy - 13, cx + 31, cy + 13)))
        A.fill_mask(img, ring, (255, 255, 255, 210))
    shadowed = S.with_shadow(h, blur=4 if pressed else 5, offset=(3, 5) if pressed else (5, 9), pad=8)
    img.alpha_composite(shadowed, (int(HAND_TIP[0] - tx - 8), int(HAND_TIP[1] - ty - 8 + (4 if pressed else 0))))
    return img


def tut_bubble():
    w, h = 760, 150
    img = A.new(w, h)
    m = A.mask_add(A.mask_round_rect(w, h, 50, (0, 0, w, 120)),
                   A.mask_polygon(w, h, [(w / 2 - 26, 116), (w / 2 + 26, 116), (w / 2, 148)]))
    A.fill_mask(img, A.mask_grow(m, 0), (70, 60, 150))
    A.fill_mask(img, A.mask_grow(m, -5), A.vgradient(w, h, (255, 255, 255), (236, 232, 255)))
    return img


# ---------------------------------------------------------------- loading, logo, icon

def logo():
    w, h = 860, 330
    img = A.new(w, h)
    colours = [S.RED, S.ORANGE, S.GOLD, S.GREEN, S.BLUE, S.PURPLE, S.PINK]
    letters = "TESSARO"
    step = 118
    x0 = (w - step * len(letters)) / 2 + step / 2
    rng = random.Random(3)
    for i, ch in enumerate(letters):
        t = S.candy_rect(112, 120, 26, colours[i], lip=12, gloss=0.4)
        letter = A.text_image(ch, 78, fill=S.WHITE, outline=A.darken(colours[i], 0.45), outline_width=5)
        A.paste_center(t, letter, 56, 54)
        t = t.rotate(rng.uniform(-7, 7), Image.BICUBIC, expand=True)
        A.paste_center(img, S.with_shadow(t, pad=10), x0 + i * step, 110 + (10 if i % 2 else -6))
    sub = A.text_image("match three, clear the board", 40, fill=S.WHITE, outline=(60, 40, 120), outline_width=5)
    A.paste_center(img, sub, w / 2, 270)
    return img


def loading_background():
    w, h = 1080, 1920
    img = A.vgradient(w, h, (120, 100, 240), (250, 120, 170))
    rng = random.Random(11)
    m = Image.new("L", (w // 4, h // 4), 0)
    d = ImageDraw.Draw(m)
    for _ in range(10):
        r = rng.uniform(20, 50)
        cx, cy = rng.uniform(0, w / 4), rng.uniform(0, h / 4)
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=int(rng.uniform(40, 90)))
    m = m.filter(ImageFilter.GaussianBlur(10)).resize((w, h), Image.BICUBIC)
    A.fill_mask(img, m, (255, 255, 255))
    # a scatter of tiles from every theme, turned a little, faint
    picks = rng.sample(range(40), 14)
    for k in range(14):
        theme = k % 6
        tile = tiles.tile_preview(theme, picks[k]).rotate(rng.uniform(-30, 30), Image.BICUBIC, expand=True)
        a = tile.getchannel("A").point(lambda v: int(v * 0.45))
        tile.putalpha(a)
        x = int(rng.uniform(-40, w - 80))
        # the middle band is the logo's: tiles go above or below it
        y = int(rng.uniform(-40, 480)) if k % 2 == 0 else int(rng.uniform(1220, h - 100))
        img.alpha_composite(tile, (int(x), y))
    return img.convert("RGB")


def spinner():
    size = 128
    img = A.new(size, size)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        r = 46
        x, y = size / 2 + r * math.cos(a), size / 2 + r * math.sin(a)
        dot = 7 + 5 * i / 11
        alpha = int(60 + 195 * i / 11)
        A.fill_mask(img, A.mask_ellipse(size, size, (x - dot, y - dot, x + dot, y + dot)), (255, 255, 255, alpha))
    return img


def app_icon(full_bleed=False):
    """Three tiles on the Load stage's colours. full_bleed: the colours fill the square and the
    tiles keep inside the central circle a launcher's mask always leaves (a maskable icon)."""
    size = 512
    img = A.new(size, size)
    m = Image.new("L", (size, size), 255) if full_bleed else A.mask_round_rect(size, size, 110)
    A.fill_mask(img, m, A.vgradient(size, size, (130, 110, 250), (240, 110, 180)))
    if not full_bleed:
        A.fill_mask(img, A.mask_round_rect(size, size, 90, (30, 24, size - 30, 200)), (255, 255, 255, 40))
    k = 1.1 if full_bleed else 1.55
    ts = int(116 * k)
    picks = [(0, 0, -1, -0.62), (1, 1, 1, -0.62), (2, 2, 0, 0.55)]
    for theme, pic, dx, dy in picks:
        t = tiles.tile_preview(theme, pic).resize((ts, ts), Image.LANCZOS)
        t = S.with_shadow(t, blur=8, offset=(0, 8), alpha=0.35, pad=14)
        A.paste_center(img, t, size / 2 + dx * ts * 0.55, size / 2 + dy * ts * 0.6)
    return img


# ---------------------------------------------------------------- the catalogue

PICTURES = {
    "Sprites/UI/Tray": tray,
    "Sprites/UI/LevelPlate": level_plate,
    "Sprites/UI/ProgressFrame": progress_frame,
    "Sprites/UI/ProgressFill": progress_fill,
    "Sprites/UI/StarWhite": lambda: star(False),
    "Sprites/UI/StarYellow": lambda: star(True),
    "Sprites/UI/ButtonPause": pause_button,
    "Sprites/UI/ButtonGift": gift_button,
    "Sprites/UI/BoosterUndo": booster_undo,
    "Sprites/UI/BoosterHelp": booster_help,
    "Sprites/UI/BoosterRefresh": booster_refresh,
    "Sprites/UI/Badge": badge,
    "Sprites/UI/ButtonGreen": lambda: pill(S.GREEN),
    "Sprites/UI/ButtonBlue": lambda: pill(S.BLUE),
    "Sprites/UI/ButtonOrange": lambda: pill(S.ORANGE),
    "Sprites/UI/ButtonPurple": lambda: pill(S.PURPLE),
    "Sprites/UI/ButtonClose": close_button,
    "Sprites/UI/ArrowBack": lambda: arrow_button(True),
    "Sprites/UI/ArrowNext": lambda: arrow_button(False),
    "Sprites/UI/IconReplay": lambda: undo_glyph(96),
    "Sprites/UI/IconLevels": lambda: icon_glyph(S.grid3),
    "Sprites/UI/IconPlay": lambda: icon_glyph(S.play_triangle),
    "Sprites/UI/IconVideo": lambda: A.emoji("🎬", 88),
    "Sprites/UI/IconRate": lambda: A.emoji("⭐", 88),
    "Sprites/UI/IconTheme": lambda: A.emoji("🎨", 88),
    "Sprites/UI/IconUndo": lambda: undo_glyph(96, colour=S.BLUE),
    "Sprites/UI/IconHelp": lambda: A.emoji("🪄", 88),
    "Sprites/UI/IconRefresh": lambda: refresh_glyph(96, colour=S.GREEN),
    "Sprites/UI/Panel": lambda: panel(900, 1100),
    "Sprites/UI/PanelSmall": lambda: panel(860, 760),
    "Sprites/UI/PanelTall": lambda: panel(960, 1480),
    "Sprites/UI/PanelWin": lambda: panel(900, 1000, header=(255, 186, 40)),
    "Sprites/UI/PanelLose": lambda: panel(900, 1000, header=(110, 130, 170)),
    "Sprites/UI/RibbonGold": lambda: ribbon((255, 178, 30)),
    "Sprites/UI/RibbonBlue": lambda: ribbon((70, 140, 235)),
    "Sprites/UI/RibbonGrey": lambda: ribbon((120, 132, 160)),
    "Sprites/UI/Rays": lambda: rays(640),
    "Sprites/UI/Glow": lambda: glow(256),
    "Sprites/UI/WinTrophy": lambda: emblem("🏆", 380),
    "Sprites/UI/LoseFace": lambda: emblem("😵", 300, ray_colour=(210, 220, 255)),
    "Sprites/UI/GiftBig": lambda: emblem("🎁", 380),
    "Sprites/UI/SoundOn": lambda: switch_button(True, "sound"),
    "Sprites/UI/SoundOff": lambda: switch_button(False, "sound"),
    "Sprites/UI/MusicOn": lambda: switch_button(True, "music"),
    "Sprites/UI/MusicOff": lambda: switch_button(False, "music"),
    "Sprites/UI/VibrateOn": lambda: switch_button(True, "vibrate"),
    "Sprites/UI/VibrateOff": lambda: switch_button(False, "vibrate"),
    "Sprites/UI/Check": check_badge,
    "Sprites/UI/ThemeLock": lock_overlay,
    "Sprites/UI/ThemeSelect": select_frame,
    "Sprites/UI/TileHighlight": tile_highlight,
    "Sprites/UI/SlotWarning": slot_warning,
    "Sprites/UI/Lock": lambda: A.emoji("🔒", 96),
    "Sprites/UI/LevelCell": lambda: level_cell(S.BLUE),
    "Sprites/UI/LevelDone": lambda: level_cell(S.GREEN, "done"),
    "Sprites/UI/LevelCurrent": level_current,
    "Sprites/UI/LevelLocked": lambda: level_cell(S.GREY, "lock"),
    "Sprites/UI/HandNormal": lambda: hand(False),
    "Sprites/UI/HandClick": lambda: hand(True),
    "Sprites/UI/TutBubble": tut_bubble,
    "Sprites/UI/Logo": logo,
    "Sprites/UI/LoadingBackground": loading_background,
    "Sprites/UI/Spinner": spinner,
    "Sprites/UI/White": lambda: Image.new("RGBA", (16, 16), (255, 255, 255, 255)),
    "Sprites/Icon/AppIcon": app_icon,
    # the window's own icon: a window manager shows it at most this big, and keeps what it is given
    "Sprites/Icon/AppIcon64": lambda: app_icon().resize((64, 64), Image.LANCZOS),
}
for _t in range(len(THEMES)):
    PICTURES["Sprites/UI/ThemePreview%d" % _t] = (lambda t=_t: theme_preview(t))


QUANTIZED = ("Logo", "ThemePreview", "AppIcon", "Hand")


def build():
    out = []
    for path, maker in PICTURES.items():
        img = maker()
        # emoji-rich pictures take a palette well; soft gradients would band, so they stay RGBA
        out.append(A.save(img, path, quantize=any(k in path for k in QUANTIZED)))
    return out


def catalogue_groups():
    keys = list(PICTURES)
    hud = [k for k in keys if any(w in k for w in ("Tray", "Level", "Progress", "Star", "Button", "Booster", "Badge", "Arrow", "Icon"))]
    dialogs = [k for k in keys if k not in hud]
    return {"hud": [k for k in hud if "Background" not in k], "dialogs": [k for k in dialogs if "Background" not in k]}
