"""Drawn glyphs and candy-style shapes for the screen art (buttons, marks, panels)."""
import math

from PIL import Image, ImageDraw, ImageFilter

import artlib as A

GREEN = (84, 196, 70)
BLUE = (60, 146, 240)
ORANGE = (255, 156, 36)
RED = (238, 78, 78)
PURPLE = (150, 96, 228)
PINK = (255, 106, 168)
GREY = (160, 168, 184)
GOLD = (255, 196, 36)
NAVY = (44, 58, 120)
CREAM = (255, 250, 238)
WHITE = (255, 255, 255)


def candy_rect(w, h, radius, colour, lip=8, outline=3, gloss=0.45, shadow=True):
    """A glossy 3D button body: dark outline, a darker lip below, light-topped face, gloss band.
    The picture is w x h; the face is the top h - lip pixels."""
    img = A.new(w, h)
    whole = A.mask_round_rect(w, h, radius, (0, 0, w, h))
    face = A.mask_round_rect(w, h, radius, (0, 0, w, h - lip))
    dark = A.darken(colour, 0.45)
    A.fill_mask(img, whole, dark)                                     # outline and lip
    lipm = A.mask_grow(whole, -outline)
    A.fill_mask(img, lipm, A.darken(colour, 0.25))
    facem = A.mask_grow(face, -outline)
    A.fill_mask(img, facem, A.vgradient(w, h, A.lighten(colour, 0.35), colour))
    # gloss: a soft white band across the upper part of the face
    bb = facem.getbbox()
    if bb and gloss:
        x0, y0, x1, y1 = bb
        fh = y1 - y0
        inset = max(4, int(min(w, fh) * 0.08))
        band = A.mask_round_rect(w, h, max(2, int(min(radius, fh * 0.3))),
                                 (x0 + inset, y0 + inset // 2, x1 - inset, y0 + int(fh * 0.5)))
        A.fill_mask(img, A.mask_mul(band, facem),
                    A.vgradient(w, h, (255, 255, 255, int(255 * gloss)), (255, 255, 255, 20)))
    return img


def candy_circle(d, colour, lip=8, outline=3, gloss=0.5):
    img = A.new(d, d)
    whole = A.mask_ellipse(d, d)
    face = A.mask_ellipse(d, d, (0, 0, d, d - lip))
    A.fill_mask(img, whole, A.darken(colour, 0.45))
    A.fill_mask(img, A.mask_grow(whole, -outline), A.darken(colour, 0.25))
    facem = A.mask_grow(face, -outline)
    A.fill_mask(img, facem, A.vgradient(d, d, A.lighten(colour, 0.35), colour))
    if gloss:
        band = A.mask_ellipse(d, d, (d * 0.2, d * 0.08, d * 0.8, d * 0.45))
        A.fill_mask(img, A.mask_mul(band, facem),
                    A.vgradient(d, d, (255, 255, 255, int(255 * gloss)), (255, 255, 255, 0)))
    return img


def with_shadow(img, blur=6, offset=(0, 5), alpha=0.3, pad=12):
    """The picture grown by pad pixels with a soft drop shadow under it."""
    w, h = img.size
    out = A.new(w + 2 * pad, h + 2 * pad)
    m = Image.new("L", out.size, 0)
    m.paste(img.getchannel("A"), (pad, pad))
    out.alpha_composite(A.shadow(m, blur, alpha=alpha, offset=offset))
    out.alpha_composite(img, (pad, pad))
    return out


def glyph(w, h, draw_fn, colour=WHITE, outline=None, outline_px=0, drop=0):
    """A glyph drawn as a mask by draw_fn(draw, s) (s: supersampling scale), filled with colour;
    optional dark outline and a small drop shadow to lift it off a button face."""
    m = A.mask_draw(w, h, draw_fn)
    img = A.new(w, h)
    if drop:
        img.alpha_composite(A.shadow(m, 1.5, alpha=0.35, offset=(0, drop)))
    if outline:
        A.fill_mask(img, A.mask_grow(m, outline_px), outline)
    A.fill_mask(img, m, colour)
    return img


# ---------------------------------------------------------------- glyph shapes (draw_fn makers)

def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_polygon(draw, pts, s, width):
    """A polygon with rounded corners: the polygon plus a thick rounded outline."""
    sp = [(x * s, y * s) for x, y in pts]
    draw.polygon(sp, fill=255)
    draw.line(sp + [sp[0]], fill=255, width=int(width * s), joint="curve")
    for x, y in sp:
        r = width * s / 2
        draw.ellipse((x - r, y - r, x + r, y + r), fill=255)


def arc_arrow(cx, cy, r, start, end, width, head):
    """draw_fn of an arc from angle start to end (degrees, clockwise on screen) with an
    arrowhead at the end."""
    def fn(d, s):
        box = ((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s)
        d.arc(box, start, end, fill=255, width=int(width * s))
        # round cap at the start
        a0 = math.radians(start)
        x0, y0 = cx + (r - width / 2) * math.cos(a0), cy + (r - width / 2) * math.sin(a0)
        d.ellipse(((x0 - width / 2) * s, (y0 - width / 2) * s, (x0 + width / 2) * s, (y0 + width / 2) * s), fill=255)
        a = math.radians(end)
        rm = r - width / 2
        px, py = cx + rm * math.cos(a), cy + rm * math.sin(a)
        tx, ty = -math.sin(a), math.cos(a)          # tangent, direction of travel
        nx, ny = math.cos(a), math.sin(a)           # outward normal
        tip = (px + tx * head, py + ty * head)
        b1 = (px + nx * head * 0.95, py + ny * head * 0.95)
        b2 = (px - nx * head * 0.95, py - ny * head * 0.95)
        d.polygon([(tip[0] * s, tip[1] * s), (b1[0] * s, b1[1] * s), (b2[0] * s, b2[1] * s)], fill=255)
    return fn


def combine(*fns):
    def fn(d, s):
        for f in fns:
            f(d, s)
    return fn


def check_mark(w, h, width):
    def fn(d, s):
        pts = [(w * 0.2, h * 0.52), (w * 0.42, h * 0.74), (w * 0.8, h * 0.3)]
        d.line([(x * s, y * s) for x, y in pts], fill=255, width=int(width * s), joint="curve")
        for x, y in (pts[0], pts[-1]):
            r = width / 2 * s
            d.ellipse((x * s - r, y * s - r, x * s + r, y * s + r), fill=255)
    return fn


def cross_mark(w, h, width, k=0.28):
    def fn(d, s):
        for (x0, y0, x1, y1) in [(k, k, 1 - k, 1 - k), (1 - k, k, k, 1 - k)]:
            d.line((x0 * w * s, y0 * h * s, x1 * w * s, y1 * h * s), fill=255, width=int(width * s))
            for x, y in ((x0, y0), (x1, y1)):
                r = width / 2 * s
                d.ellipse((x * w * s - r, y * h * s - r, x * w * s + r, y * h * s + r), fill=255)
    return fn


def chevron(w, h, width, left=False):
    def fn(d, s):
        if left:
            pts = [(w * 0.6, h * 0.25), (w * 0.36, h * 0.5), (w * 0.6, h * 0.75)]
        else:
            pts = [(w * 0.4, h * 0.25), (w * 0.64, h * 0.5), (w * 0.4, h * 0.75)]
        d.line([(x * s, y * s) for x, y in pts], fill=255, width=int(width * s), joint="curve")
        for x, y in (pts[0], pts[-1]):
            r = width / 2 * s
            d.ellipse((x * s - r, y * s - r, x * s + r, y * s + r), fill=255)
    return fn


def speaker(w, h, waves=True):
    def fn(d, s):
        S = lambda pts: [(x * w * s, y * h * s) for x, y in pts]
        d.rounded_rectangle((0.16 * w * s, 0.38 * h * s, 0.34 * w * s, 0.62 * h * s), radius=0.03 * w * s, fill=255)
        d.polygon(S([(0.3, 0.38), (0.52, 0.2), (0.52, 0.8), (0.3, 0.62)]), fill=255)
        if waves:
            for r in (0.16, 0.28):
                box = ((0.5 - r) * w * s, (0.5 - r) * h * s, (0.5 + r) * w * s, (0.5 + r) * h * s)
                d.arc((box[0] + 0.1 * w * s, box[1], box[2] + 0.1 * w * s, box[3]), -45, 45, fill=255, width=int(0.07 * w * s))
    return fn


def phone(w, h, buzz=True):
    def fn(d, s):
        d.rounded_rectangle((0.34 * w * s, 0.18 * h * s, 0.66 * w * s, 0.82 * h * s), radius=0.07 * w * s, fill=255)
        if buzz:
            for side in (-1, 1):
                x = 0.5 + side * 0.26
                pts = [(x, 0.3), (x + side * 0.06, 0.38), (x, 0.46), (x + side * 0.06, 0.54), (x, 0.62), (x + side * 0.06, 0.7)]
                d.line([(px * w * s, py * h * s) for px, py in pts], fill=255, width=int(0.045 * w * s), joint="curve")
    return fn


def phone_screen_cut(w, h):
    def fn(d, s):
        d.rounded_rectangle((0.39 * w * s, 0.26 * h * s, 0.61 * w * s, 0.68 * h * s), radius=0.02 * w * s, fill=255)
    return fn


def slash(w, h, width):
    def fn(d, s):
        d.line((0.22 * w * s, 0.2 * h * s, 0.78 * w * s, 0.8 * h * s), fill=255, width=int(width * s))
    return fn


def pause_bars(w, h):
    def fn(d, s):
        for x0 in (0.3, 0.56):
            d.rounded_rectangle((x0 * w * s, 0.26 * h * s, (x0 + 0.14) * w * s, 0.74 * h * s), radius=0.05 * w * s, fill=255)
    return fn


def grid3(w, h):
    def fn(d, s):
        k = 0.17
        for i in range(3):
            for j in range(3):
                x0, y0 = 0.22 + i * 0.2, 0.22 + j * 0.2
                d.rounded_rectangle((x0 * w * s, y0 * h * s, (x0 + k) * w * s, (y0 + k) * h * s), radius=0.04 * w * s, fill=255)
    return fn


def play_triangle(w, h):
    def fn(d, s):
        rounded_polygon(d, [(0.38 * w, 0.28 * h), (0.38 * w, 0.72 * h), (0.74 * w, 0.5 * h)], s, 0.06 * w)
    return fn
