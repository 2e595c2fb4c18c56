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


def theme_sheet(theme):
    cols, rows, step = 8, 5, 124
    bg = A.vgradient(cols * step + 40, rows * step + 110, *THEMES[theme]["bg"])
    d = ImageDraw.Draw(bg)
    d.text((20, 18), "%d  %s" % (theme, THEMES[theme]["name"]), font=A.font(40), fill=(255, 255, 255))
    for i in range(40):
        x, y = 20 + (i % cols) * step, 80 + (i // cols) * step
        bg.alpha_composite(tiles.tile_preview(theme, i, dim=(i == 39)), (x, y))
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
    print("contact sheets in", out_dir)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/tmp/tessaro-art")
