"""Plays the shipped levels with a simple greedy player to see how the difficulty ramps.

  /usr/bin/python3 tools/levelgen/simulate.py [games per level] [level ...]

The player sees every free tile and the tray, never uses a booster, and picks: a tile that
completes a triple; else one whose picture is already in the tray and has another free copy;
else the picture with the most free copies, preferring the tile that uncovers the most.
The win rate is a rough measure: real players also undo, hint and reshuffle.
"""
import json
import os
import random
import sys

ASSETS = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets"))


def board_tiles(m):
    """(layer, x, y) of every tile of a map in layout units, in board order."""
    tiles = []
    for li, l in enumerate(m["l"]):
        for t in sorted(l["t"], key=lambda t: (t[0], -t[1])):
            tiles.append((li, (t[0] + l["p"][0]) * 1.16, (t[1] + l["p"][1]) * 1.16))
    return tiles


def load(level):
    entries = json.load(open(os.path.join(ASSETS, "Levels", "Level.json")))
    e = entries[level]
    m = json.load(open(os.path.join(ASSETS, "Levels", "MapData", "%d.json" % int(e["Map"]))))
    return int(e["Difficulty"]), board_tiles(m)


def win_rate(tiles, d, games, rng, cov=None):
    cov = cov if cov is not None else covers(tiles)
    return sum(play(tiles, cov, deal(len(tiles), d, rng), rng) for _ in range(games)) / games


def covers(tiles):
    """For each tile, the tiles of higher layers that overlap it."""
    out = [[] for _ in tiles]
    for i, (li, x, y) in enumerate(tiles):
        for j, (lj, u, v) in enumerate(tiles):
            if lj > li and abs(x - u) < 100 and abs(y - v) < 100:
                out[i].append(j)
    return out


def deal(n, d, rng):
    d = min(d, 40, n // 3)
    kinds = rng.sample(range(40), d)
    pics = [kinds[(i // 3) % d] for i in range(n)]
    rng.shuffle(pics)
    return pics


def play(tiles, cov, pics, rng):
    n = len(tiles)
    above = [len(c) for c in cov]
    under = [[] for _ in range(n)]
    for i, c in enumerate(cov):
        for j in c:
            under[j].append(i)
    alive = [True] * n
    tray = {}
    size = 0
    left = n
    while left:
        free = [i for i in range(n) if alive[i] and above[i] == 0]
        by_pic = {}
        for i in free:
            by_pic.setdefault(pics[i], []).append(i)

        def gain(i):
            return sum(1 for k in under[i] if above[k] == 1)
        choice = None
        for p, c in tray.items():
            if c == 2 and p in by_pic:
                choice = by_pic[p][0]
                break
        if choice is None:
            opts = [(p, ts) for p, ts in by_pic.items() if tray.get(p, 0) == 1 and len(ts) >= 2]
            if opts and size <= 5:
                choice = opts[0][1][0]
        if choice is None:
            best = max(by_pic.items(), key=lambda kv: (len(kv[1]) + tray.get(kv[0], 0), max(gain(i) for i in kv[1]), rng.random()))
            choice = max(best[1], key=gain)
        alive[choice] = False
        left -= 1
        for k in under[choice]:
            above[k] -= 1
        p = pics[choice]
        tray[p] = tray.get(p, 0) + 1
        size += 1
        if tray[p] == 3:
            del tray[p]
            size -= 3
        elif size >= 7:
            return False
    return True


def main():
    games = int(sys.argv[1]) if len(sys.argv) > 1 else 30
    levels = [int(a) for a in sys.argv[2:]] or list(range(1, 300, 10)) + [9, 19, 49, 99, 199, 299]
    rng = random.Random(1)
    for level in sorted(set(levels)):
        d, tiles = load(level)
        rate = win_rate(tiles, d, games, rng)
        print("level %3d  %3d tiles  %2d pictures  greedy win rate %3d%%" % (level, len(tiles), d, round(100 * rate)))


if __name__ == "__main__":
    main()
