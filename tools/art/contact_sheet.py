"""Contact sheets for looking at the art: each theme's 40 pictures on its tile face, and
every screen picture on a checkered backdrop. Written to a folder outside assets/."""
import os
import sys

from PIL import Image, ImageDraw

import artlib as A
import tiles
from themes import THEMES


def checker(w, h, a=(210, 210, 215), b=(240, 240, 244), cell=16):
    img = Image.new("RGBA", (w, h), A.rgba(b))
    d = ImageDraw.Draw(img)
    for y in range(0, h, cell):
        for x in range((y // cell) % 2 * cell, w, 2 * cell):
            d.rectangle((x, y, x + cell - 1, y + cell - 1), fill=A.rgba(a))
    return img


def tile_from_files(theme, index, dim=False):
    """A tile composed from the committed pictures, the way the tile template stacks them."""
    face = Image.open(os.path.join(A.ASSETS, tiles.face_path(theme) + ".png")).convert("RGBA")
    icon = Image.open(os.path.join(A.ASSETS, tiles.icon_path(theme, index) + ".png")).convert("RGBA")
    icon = icon.resize((84, 84), Image.LANCZOS)
    A.paste_center(face, icon, tiles.TILE / 2, (tiles.TILE - tiles.DEPTH) / 2)
    if dim:
        face.alpha_composite(Image.open(os.path.join(A.ASSETS, "Sprites/Tiles/Dim.png")).convert("RGBA"))
    return face


def theme_sheet(theme):
    cols, rows, step = 8, 5, 124
    bg = A.vgradient(cols * step + 40, rows * step + 110, *THEMES[theme]["bg"])
    d = ImageDraw.Draw(bg)
    d.text((20, 18), "%d  %s" % (theme, THEMES[theme]["name"]), font=A.font(40), fill=(255, 255, 255))
    for i in range(40):
        x, y = 20 + (i % cols) * step, 80 + (i // cols) * step
        bg.alpha_composite(tile_from_files(theme, i, dim=(i == 39)), (x, y))
        d.text((x + 4, y + 2), str(i), font=A.font(16), fill=(60, 60, 60))
    return bg


def pictures_sheet(paths, width=1600, pad=16, label=True):
    """Every picture in paths (resource paths) laid out in rows, scaled down if huge."""
    items = []
    for rel in paths:
        im = Image.open(os.path.join(A.ASSETS, rel + ".png")).convert("RGBA")
        k = min(1.0, 420 / max(im.size))
        if k < 1:
            im = im.resize((int(im.width * k), int(im.height * k)), Image.LANCZOS)
        items.append((rel, im))
    x = y = pad
    row_h = 0
    places = []
    for rel, im in items:
        if x + im.width + pad > width:
            x, y, row_h = pad, y + row_h + pad + 24, 0
        places.append((rel, im, x, y))
        x += im.width + pad
        row_h = max(row_h, im.height)
    sheet = checker(width, y + row_h + pad + 24)
    d = ImageDraw.Draw(sheet)
    for rel, im, px, py in places:
        sheet.alpha_composite(im, (px, py))
        if label:
            d.text((px, py + im.height + 2), rel.split("/", 1)[-1], font=A.font(14), fill=(40, 40, 40))
    return sheet


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for t in range(len(THEMES)):
        theme_sheet(t).convert("RGB").save(os.path.join(out_dir, "theme%d.png" % t))
    try:
        import ui
        groups = ui.catalogue_groups()
    except (ImportError, AttributeError):
        groups = {}
    for name, paths in groups.items():
        pictures_sheet(paths).convert("RGB").save(os.path.join(out_dir, "ui_%s.png" % name))
    mockups(out_dir)
    print("contact sheets in", out_dir)




def _pic(rel):
    return Image.open(os.path.join(A.ASSETS, rel + ".png")).convert("RGBA")


def _label(img, text, size, cx, cy, fill=(255, 255, 255), outline=(40, 30, 90)):
    A.paste_center(img, A.text_image(text, size, fill=fill, outline=outline, outline_width=max(2, size // 12)), cx, cy)


def play_mockup(level=12, theme=1):
    """The play screen as the art intends it: HUD, a board, the tray with a few tiles, the
    boosters. Placement here is a suggestion for the layouts, not their source."""
    sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "levelgen"))
    import random as _r
    import preview
    frame = preview.render(level, theme, _r.Random(3)).resize((1080, 1920), Image.LANCZOS)
    frame = frame.convert("RGBA")
    # cover the preview's caption and tray outline with the real background
    bg = _pic("Sprites/Backgrounds/Bg%d" % theme).resize((1080, 1920), Image.BILINEAR)
    frame.paste(bg.crop((0, 0, 1080, 200)), (0, 0))
    frame.paste(bg.crop((0, 1560, 1080, 1920)), (0, 1560))
    A.paste_center(frame, _pic("Sprites/UI/ButtonPause"), 100, 120)
    A.paste_center(frame, _pic("Sprites/UI/ButtonGift"), 980, 120)
    A.paste_center(frame, _pic("Sprites/UI/LevelPlate"), 540, 110)
    _label(frame, "Level %d" % (level + 1), 56, 540, 104)
    A.paste_center(frame, _pic("Sprites/UI/ProgressFrame"), 540, 230)
    fill = _pic("Sprites/UI/ProgressFill")
    frame.alpha_composite(fill.crop((0, 0, int(fill.width * 0.55), fill.height)), (540 - fill.width // 2, 230 - fill.height // 2))
    for i, (x, on) in enumerate([(600, True), (790, True), (836, False)]):
        A.paste_center(frame, _pic("Sprites/UI/StarYellow" if on else "Sprites/UI/StarWhite"), [300, 540, 800][i], 230)
    A.paste_center(frame, _pic("Sprites/UI/Tray"), 540, 1560)
    import tiles as T
    for i, pic in enumerate([3, 3, 7]):
        t = T.tile_preview(theme, pic)
        A.paste_center(frame, t, 540 + (i - 3) * 116, 1555)
    for i, name in enumerate(["BoosterUndo", "BoosterHelp", "BoosterRefresh"]):
        x = 300 + i * 240
        A.paste_center(frame, _pic("Sprites/UI/" + name), x, 1760)
        A.paste_center(frame, _pic("Sprites/UI/Badge"), x + 66, 1696)
        _label(frame, str([2, 1, 3][i]), 34, x + 66, 1693, outline=(120, 20, 30))
    return frame


def win_mockup(theme=1):
    frame = _pic("Sprites/Backgrounds/Bg%d" % theme).resize((1080, 1920), Image.BILINEAR)
    veil = Image.new("RGBA", frame.size, (0, 0, 0, 150))
    frame.alpha_composite(veil)
    A.paste_center(frame, _pic("Sprites/UI/PanelWin"), 540, 960)
    A.paste_center(frame, _pic("Sprites/UI/RibbonGold"), 540, 500)
    _label(frame, "Level Complete!", 58, 540, 484, outline=(150, 80, 0))
    A.paste_center(frame, _pic("Sprites/UI/WinTrophy"), 540, 840)
    for i, x in enumerate([390, 540, 690]):
        A.paste_center(frame, _pic("Sprites/UI/StarYellow").resize((120, 120), Image.LANCZOS), x, 640 if i != 1 else 610)
    A.paste_center(frame, _pic("Sprites/UI/ButtonGreen"), 540, 1250)
    _label(frame, "Next", 64, 540, 1240, outline=(30, 100, 20))
    A.paste_center(frame, _pic("Sprites/Effects/Burst3"), 540, 700)
    return frame


def mockups(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    a, b = play_mockup(), win_mockup()
    sheet = Image.new("RGB", (2170, 1920), (20, 20, 20))
    sheet.paste(a.convert("RGB"), (0, 0))
    sheet.paste(b.convert("RGB"), (1090, 0))
    sheet.resize((1085, 960), Image.LANCZOS).save(os.path.join(out_dir, "mockup.png"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/tmp/tessaro-art")
