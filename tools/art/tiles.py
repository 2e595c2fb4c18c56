"""Tile pictures: the six picture sets, the six tile faces, the dimming overlay and the base."""
from PIL import Image

import artlib as A
from themes import THEMES

ICON = 96          # picture size in pixels
TILE = 116         # one board cell
DEPTH = 10         # height of the tile's side below its top face
RADIUS = 20


def icon_path(theme, index):
    return "Sprites/Icons/%d/%d" % (theme, index)


def face_path(theme):
    return "Sprites/Tiles/Face%d" % theme


def make_icon(ch):
    return A.emoji(ch, ICON)


def make_face(theme):
    t = THEMES[theme]
    img = A.new(TILE, TILE)
    full = A.mask_round_rect(TILE, TILE, RADIUS)
    top = A.mask_round_rect(TILE, TILE, RADIUS, (0, 0, TILE, TILE - DEPTH))
    # side: the theme colour, darker towards the bottom
    A.fill_mask(img, full, A.vgradient(TILE, TILE, t["edge"], A.darken(t["edge"], 0.25)))
    # a thin dark line where the top face meets the side
    A.fill_mask(img, A.mask_shift(top, 0, 2), A.darken(t["edge"], 0.15))
    # the top face: light, a faint tint of the theme colour at the bottom
    A.fill_mask(img, top, A.vgradient(TILE, TILE, A.lighten(t["face"], 0.5), A.mix(t["face"], t["edge"], 0.18)))
    # inner rim: a light line just inside the top face
    inner = A.mask_sub(top, A.mask_grow(top, -3))
    A.fill_mask(img, A.mask_mul(inner, A.vgradient(TILE, TILE, (255, 255, 255), (0, 0, 0)).convert("L")),
                (255, 255, 255, 200))
    return img


def make_dim():
    """Overlay of a covered tile: the tile's whole silhouette, dark and half transparent."""
    img = A.new(TILE, TILE)
    A.fill_mask(img, A.mask_round_rect(TILE, TILE, RADIUS), (30, 30, 50, 125))
    return img


def make_depth():
    """The base under a tile that rests on layers: plain white, tinted and stretched by the tile.
    It lives with the tiles (not the screen's plain White) so that it shares the theme's page."""
    return Image.new("RGBA", (16, 16), (255, 255, 255, 255))


def build():
    out = []
    for ti, t in enumerate(THEMES):
        for i, ch in enumerate(t["emoji"]):
            out.append(A.save(make_icon(ch), icon_path(ti, i), quantize=True))
        out.append(A.save(make_face(ti), face_path(ti)))
    out.append(A.save(make_dim(), "Sprites/Tiles/Dim"))
    out.append(A.save(make_depth(), "Sprites/Tiles/Depth"))
    return out


def tile_preview(theme, index, dim=False):
    """A tile as the board shows it: face, picture centred on the top face, overlay."""
    img = make_face(theme)
    icon = make_icon(THEMES[theme]["emoji"][index]).resize((84, 84), Image.LANCZOS)
    A.paste_center(img, icon, TILE / 2, (TILE - DEPTH) / 2)
    if dim:
        img.alpha_composite(make_dim())
    return img
