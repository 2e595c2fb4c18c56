"""Renders boards the way the play screen stacks them, for looking at the level data.

  /usr/bin/python3 tools/levelgen/preview.py OUT_DIR [level ...]

Each picture is a phone-shaped frame (1080 x 1920 layout units at half size) with the board
centred where the play screen puts it, tiles dimmed by the same overlap rule the game uses,
and the tray's place marked at the bottom.
"""
import json
import os
import random
import sys

HERE = os.path.dirname(__file__)
sys.path.insert(0, os.path.join(HERE, "..", "art"))
import artlib as A  # noqa: E402
import tiles  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

LEVELS = os.path.join(A.ASSETS, "Levels")
BOARD_CENTRE_Y = 880   # the board origin, pixels from the top edge (layout y +80)
SCALE = 0.5


def load(level):
    entries = json.load(open(os.path.join(LEVELS, "Level.json")))
    e = entries[level]
    m = json.load(open(os.path.join(LEVELS, "MapData", "%d.json" % int(e["Map"]))))
    mp = m["p"]
    layers = []
    for li, l in enumerate(m["l"]):
        ts = sorted(l["t"], key=lambda t: (t[0], -t[1]))
        layers.append([((t[0] + l["p"][0] + mp[0]) / 100.0 * 116,
                        (t[1] + l["p"][1] + mp[1]) / 100.0 * 116 - 116) for t in ts])
    return e, layers


def render(level, theme, rng):
    e, layers = load(level)
    d = max(1, min(40, int(e["Difficulty"])))
    n = sum(len(l) for l in layers)
    kinds = rng.sample(range(40), d)
    pics = [kinds[(i // 3) % d] for i in range(n)]
    rng.shuffle(pics)
    if level == 0:
        pics = [2, 1, 2, 1, 0, 2, 0, 1, 0, 0, 0, 0, 2, 1, 2, 2, 1, 2, 0, 2, 1, 1, 1, 1, 0, 0, 2]
    bg_path = os.path.join(A.ASSETS, "Sprites", "Backgrounds", "Bg%d.png" % theme)
    if os.path.exists(bg_path):
        frame = Image.open(bg_path).convert("RGBA")
    else:
        frame = A.vgradient(1080, 1920, *__import__("themes").THEMES[theme]["bg"])
    cache = {}
    i = 0
    for li, layer in enumerate(layers):
        for (x, y) in layer:
            covered = any(abs(x - ux) < 100 and abs(y - uy) < 100
                          for hl in layers[li + 1:] for (ux, uy) in hl)
            if level == 0:
                covered = not (li == 1 and pics[i] == 0)
            key = (pics[i], covered)
            if key not in cache:
                cache[key] = tiles.tile_preview(theme, pics[i], dim=covered)
            t = cache[key]
            frame.alpha_composite(t, (int(540 + x - 58), int(BOARD_CENTRE_Y - y - 58)))
            i += 1
    dr = ImageDraw.Draw(frame)
    dr.rounded_rectangle((82, 1620, 998, 1776), radius=30, outline=(255, 255, 255), width=6)
    dr.text((40, 40), "level %d  map %s  %d tiles  %d layers  %d pictures" % (
        level, e["Map"], n, len(layers), d), font=A.font(40), fill=(255, 255, 255))
    return frame.resize((int(1080 * SCALE), int(1920 * SCALE)), Image.LANCZOS)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/tessaro-boards"
    os.makedirs(out, exist_ok=True)
    levels = [int(a) for a in sys.argv[2:]] or [0, 1, 5, 20, 50, 100, 150, 200, 250, 299]
    rng = random.Random(7)
    shots = [render(lv, lv % 6, rng) for lv in levels]
    for k in range(0, len(shots), 5):
        row = shots[k:k + 5]
        sheet = Image.new("RGB", (sum(s.width for s in row) + 10 * (len(row) - 1), row[0].height), (20, 20, 20))
        x = 0
        for s in row:
            sheet.paste(s.convert("RGB"), (x, 0))
            x += s.width + 10
        sheet.save(os.path.join(out, "boards_%02d.png" % (k // 5)))
    print("boards in", out)


if __name__ == "__main__":
    main()
