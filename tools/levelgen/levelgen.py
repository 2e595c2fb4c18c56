"""Writes the level list and the board maps: assets/Levels/Level.json and MapData/N.json.

A board is a shape mask (shapes.py) stacked into layers by a recipe of steps, each step
making the next layer from the one below it:

  P  pyramid: a tile over every 2x2 block, shifted half a cell right and down
  S  stack: the inner cells (all four neighbours present) straight above
  H  half a cell right over every horizontal pair; h the same shifted back left
  V  half a cell down over every vertical pair
  K  checker: every other cell straight above
  B  border: the outline cells straight above
  D  the whole layer again, half a cell lower (a cascade); U half a cell higher
  R  the whole layer again, half a cell to the right; L half a cell to the left

Tile positions are hundredths of a cell, y up; each layer's tiles sit on whole cells and the
layer's offset carries the half-cell shifts. A layer of which a group of side-by-side tiles
would rest exactly on tiles of the layer below (S, K, B and some caps) is moved half a cell,
since each such stack of two looks like one tile: the rule is the level checker's
(game/levels/hidden_stacks). Every map is centred so that its tiles' bounding box is centred on
the board origin, and holds a multiple of three tiles (a cap of one or two tiles on top fixes
the count where needed).

Run with Debian's python: /usr/bin/python3 tools/levelgen/levelgen.py
"""
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from shapes import SHAPES, cells  # noqa: E402
import simulate  # noqa: E402

ASSETS = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
LEVEL_COUNT = 300
MAX_SPAN_X = 700   # tile centres at most 7 cells apart: 8 columns of tiles
MAX_SPAN_Y = 800   # 9 rows of tiles

# The guided first level: its fixed pictures (in board order) must put exactly three
# tiles of picture 0 on layer 1, and those three must be uncovered.
TUTORIAL_PICTURES = [2, 1, 2, 1, 0, 2, 0, 1, 0, 0, 0, 0, 2, 1, 2, 2, 1, 2, 0, 2, 1, 1, 1, 1, 0, 0, 2]


# ---------------------------------------------------------------- layers

class Layer:
    def __init__(self, ox, oy, grid):
        self.ox, self.oy = ox, oy      # offset in hundredths (y up)
        self.grid = set(grid)          # (column, row) cells, rows downwards

    def tiles(self):
        return sorted((100 * c, -100 * r) for c, r in self.grid)

    def centres(self):
        return [(x + self.ox, y + self.oy) for x, y in self.tiles()]


def step(layer, op):
    g = layer.grid
    if op == "P":
        new = {(c, r) for c, r in g if {(c + 1, r), (c, r + 1), (c + 1, r + 1)} <= g}
        return Layer(layer.ox + 50, layer.oy - 50, new)
    if op == "S":
        new = {(c, r) for c, r in g if {(c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)} <= g}
        return Layer(layer.ox, layer.oy, new)
    if op == "H":
        return Layer(layer.ox + 50, layer.oy, {(c, r) for c, r in g if (c + 1, r) in g})
    if op == "h":
        return Layer(layer.ox - 50, layer.oy, {(c, r) for c, r in g if (c - 1, r) in g})
    if op == "V":
        return Layer(layer.ox, layer.oy - 50, {(c, r) for c, r in g if (c, r + 1) in g})
    if op == "K":
        return Layer(layer.ox, layer.oy, {(c, r) for c, r in g if (c + r) % 2 == 0})
    if op == "B":
        new = {(c, r) for c, r in g
               if not {(c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)} <= g}
        return Layer(layer.ox, layer.oy, new)
    if op == "D":
        return Layer(layer.ox, layer.oy - 50, g)
    if op == "U":
        return Layer(layer.ox, layer.oy + 50, g)
    if op == "R":
        return Layer(layer.ox + 50, layer.oy, g)
    if op == "L":
        return Layer(layer.ox - 50, layer.oy, g)
    raise ValueError(op)


def hidden_stacks(below, upper):
    """The groups of the upper layer's tiles (side by side: centres at most a cell apart on
    both axes) of which every tile rests exactly on a tile of the layer below."""
    under = set(below.centres())
    places = upper.centres()
    seen, found = [False] * len(places), []
    for start in range(len(places)):
        if seen[start]:
            continue
        group, seen[start] = [start], True
        for i in group:
            for j in range(len(places)):
                if not seen[j] and abs(places[i][0] - places[j][0]) <= 100 \
                        and abs(places[i][1] - places[j][1]) <= 100:
                    seen[j] = True
                    group.append(j)
        if all(places[i] in under for i in group):
            found.append(group)
    return found


# Half-cell moves tried for a layer that rests exactly on the one below: downwards first (a
# cascade keeps a shape's left-right symmetry, and the board has a row more than columns).
UNSTACK_SHIFTS = [(0, -50), (0, 50), (50, 0), (-50, 0), (50, -50), (-50, -50), (50, 50), (-50, 50)]


def span(layers):
    x0, x1, y0, y1 = bounds(layers)
    return x1 - x0, y1 - y0


def unstacked(layers, new):
    """The new top layer as it is, or moved half a cell so that no group of it rests exactly on
    the layer below: the move that grows the board least, within the screen if any does."""
    if not hidden_stacks(layers[-1], new):
        return new
    moves = []
    for order, (dx, dy) in enumerate(UNSTACK_SHIFTS):
        moved = Layer(new.ox + dx, new.oy + dy, new.grid)
        if hidden_stacks(layers[-1], moved):
            continue
        w, h = span(layers + [moved])
        outside = w > MAX_SPAN_X or h > MAX_SPAN_Y
        moves.append((outside, w + h, order, moved))
    return min(moves, key=lambda m: m[:3])[3]


def build_layers(mask, recipe):
    layers = [Layer(0, 0, cells(mask))]
    for op in recipe:
        nxt = step(layers[-1], op)
        if not nxt.grid:
            break
        layers.append(unstacked(layers, nxt))
    return layers


def total(layers):
    return sum(len(l.grid) for l in layers)


def all_centres(layers):
    return [p for l in layers for p in l.centres()]


def add_cap(layers, count):
    """One tile (or a pair, side by side) on a new top layer over the middle of the board."""
    pts = all_centres(layers[-1:])
    xs = sorted(x for x, _ in all_centres(layers))
    cx = (xs[0] + xs[-1]) / 2
    ys = sorted(y for _, y in pts)
    cy = ys[len(ys) // 2]
    top = layers[-1]
    if count == 1:
        grid, ox = {(0, 0)}, cx
    else:
        grid, ox = {(0, 0), (1, 0)}, cx - 50
    cap = Layer(int(round(ox / 50.0)) * 50, int(round(cy / 50.0)) * 50, grid)
    layers.append(unstacked(layers, cap))
    del top


def fix_multiple_of_three(layers):
    rem = total(layers) % 3
    if rem == 0:
        return layers
    top = layers[-1]
    xs = [x for x, _ in all_centres(layers)]
    axis = (min(xs) + max(xs)) / 2
    if rem == 1:
        on_axis = [(c, r) for c, r in top.grid if 100 * c + top.ox == axis]
        if on_axis:
            # drop the axis tile nearest the layer's middle row
            rows = sorted(r for _, r in top.grid)
            mid = rows[len(rows) // 2]
            on_axis.sort(key=lambda cr: abs(cr[1] - mid))
            top.grid.discard(on_axis[0])
            if not top.grid:
                layers.pop()
            return layers
        add_cap(layers, 2)
    else:
        add_cap(layers, 1)
    return layers


def bounds(layers):
    pts = all_centres(layers)
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), max(xs), min(ys), max(ys)


def to_json(layers):
    x0, x1, y0, y1 = bounds(layers)
    # centre the board: tile (x, y) sits at layout (1.16 x, 1.16 y - 116), so y is lifted by 100
    px, py = -int((x0 + x1) // 2), 100 - int((y0 + y1) // 2)
    return {
        "p": [px, py, 0],
        "l": [{"p": [l.ox, l.oy, 0], "t": [[x, y, 0] for x, y in l.tiles()]} for l in layers],
    }


# ---------------------------------------------------------------- the tutorial board

class PlacedLayer(Layer):
    """A layer given by explicit tile positions (hundredths), not by grid cells."""

    def __init__(self, ox, oy, points):
        super().__init__(ox, oy, [(i, 0) for i in range(len(points))])
        self.points = sorted(points)

    def tiles(self):
        return list(self.points)


def tutorial_layers():
    """27 tiles in three layers of nine, a rounded 5 x 4 block. Top: a 3 x 3 block. Middle:
    three columns at x = -2, 0 and 2, the outer two beside the top block, the middle one
    under it. Bottom: rows at the block's top edge, middle and bottom edge, half hidden.
    Sorted by columns, the middle layer's first column (x = -2) takes pictures 9-11 of the
    fixed list, the three zeros, and nothing covers it."""
    bottom = PlacedLayer(0, 0, [(x, y) for x in (-100, 0, 100) for y in (150, 0, -150)])
    middle = PlacedLayer(0, 0, [(x, y) for x in (-200, 0, 200) for y in (100, 0, -100)])
    top = PlacedLayer(0, 0, [(x, y) for x in (-100, 0, 100) for y in (100, 0, -100)])
    return [bottom, middle, top]


def board_order(map_json):
    """Each layer's tile triples as the level reader orders them: x up, then y down."""
    out = []
    for layer in map_json["l"]:
        out.append(sorted(layer["t"], key=lambda t: (t[0], -t[1])))
    return out


def check_tutorial(map_json):
    layers = board_order(map_json)
    assert sum(len(l) for l in layers) == 27
    pics, i = [], 0
    for l in layers:
        pics.append(TUTORIAL_PICTURES[i:i + len(l)])
        i += len(l)
    assert pics[1].count(0) == 3, pics
    # the layer-1 zeros must be uncovered by any higher tile
    def world(li, t):
        lp = map_json["l"][li]["p"]
        return (1.16 * (t[0] + lp[0]), 1.16 * (t[1] + lp[1]))
    for t, pic in zip(layers[1], pics[1]):
        if pic != 0:
            continue
        x, y = world(1, t)
        for hi in range(2, len(layers)):
            for u in layers[hi]:
                ux, uy = world(hi, u)
                assert not (abs(x - ux) < 100 and abs(y - uy) < 100), "tutorial tile covered"


# ---------------------------------------------------------------- the catalogue of boards

RECIPES = ["P", "PP", "PPP", "PPPP", "S", "SS", "SP", "PS", "H", "Hh", "HhH", "V", "VP",
           "K", "KP", "B", "BP", "PK", "D", "DP", "HP", "PH", "SPS", "BPB", "HhHh", "PPK",
           "DU", "DUD", "DUDU", "RL", "RLR", "RLRL", "DUP", "RLP", "DUDP", "HhP", "DUK", "RLB"]


def candidates():
    """Every shape with every recipe that keeps at least two layers and fits the screen."""
    out = []
    for name, mask in SHAPES.items():
        for recipe in RECIPES:
            layers = build_layers(mask, recipe)
            if len(layers) < 2 or len(layers) - 1 < len(recipe) - 1:
                continue
            layers = fix_multiple_of_three(layers)
            if len(layers) < 2:
                continue    # the count fix took the only upper layer: a flat board
            x0, x1, y0, y1 = bounds(layers)
            if x1 - x0 > MAX_SPAN_X or y1 - y0 > MAX_SPAN_Y:
                continue
            n = total(layers)
            if n < 24 or n > 240:
                continue
            out.append({"shape": name, "recipe": recipe, "layers": layers, "tiles": n})
    return out


# ---------------------------------------------------------------- the level curve

def target_tiles(level):
    t = 30 + 160 * (level / (LEVEL_COUNT - 1)) ** 0.85
    if level % 10 == 9:
        t *= 1.2      # a bigger board to end each ten
    elif level % 10 == 0:
        t *= 0.8      # and a breather after it
    return t


def max_layers(level):
    return min(6, 2 + level // 20)


def difficulty(level, tiles):
    d = 3 + round(12 * (level / (LEVEL_COUNT - 1)) ** 0.75)
    if level % 10 == 9:
        d += 1
    # at least two triples of every picture on average
    return max(3, min(d, tiles // 6, 40))


def target_win_rate(level):
    """How often the plain greedy player of simulate.py should win: always at first, then
    gently less, to about one game in two at the end (players also have boosters)."""
    w = 1.0 if level < 30 else 1.0 - 0.5 * (level - 30) / (LEVEL_COUNT - 31)
    if level % 10 == 9:
        w -= 0.1
    elif level % 10 == 0:
        w += 0.1
    return min(1.0, w)


SHORTLIST = 6
GAMES = 40


def choose_boards(cands, rng):
    """One board per level after the first: near the level's target size, within its layer
    cap, not a board or a shape that the last levels used; of the best few, the one whose
    simulated win rate is nearest the level's target."""
    chosen = []
    last_board, last_shape = {}, {}
    sim_rng = random.Random(99)
    covers = {}
    for level in range(1, LEVEL_COUNT):
        want, cap = target_tiles(level), max_layers(level)
        scored = []
        for i, c in enumerate(cands):
            cost = abs(c["tiles"] - want) / max(10.0, want * 0.1) * 10
            cost += 15 * max(0, len(c["layers"]) - cap)
            since = level - last_board.get(i, -1000)
            if since < 60:
                cost += (60 - since) * 2
            since = level - last_shape.get(c["shape"], -1000)
            if since < 12:
                cost += (12 - since) * 4
            cost += rng.random() * 3
            scored.append((cost, i))
        scored.sort()
        goal = target_win_rate(level)
        best, best_miss = None, None
        for cost, i in scored[:SHORTLIST]:
            c = cands[i]
            if i not in covers:
                c["board"] = simulate.board_tiles(to_json(c["layers"]))
                covers[i] = simulate.covers(c["board"])
            d = difficulty(level, c["tiles"])
            rate = simulate.win_rate(c["board"], d, GAMES, sim_rng, covers[i])
            miss = abs(rate - goal) + cost / 100.0
            if best_miss is None or miss < best_miss:
                best, best_miss = i, miss
        last_board[best] = level
        last_shape[cands[best]["shape"]] = level
        chosen.append(best)
    return chosen


def main():
    rng = random.Random(20261223)
    cands = candidates()
    picks = choose_boards(cands, rng)
    # maps are numbered by first use; map 0 is the guided first level's
    numbers, maps = {}, [(0, {"shape": "tutorial", "recipe": "", "layers": tutorial_layers(), "tiles": 27})]
    for p in picks:
        if p not in numbers:
            numbers[p] = len(maps)
            maps.append((numbers[p], cands[p]))
    levels = [{"Map": 0, "Difficulty": 3, "MapID": 0}]
    for level, p in enumerate(picks, start=1):
        n = numbers[p]
        levels.append({"Map": n, "Difficulty": difficulty(level, cands[p]["tiles"]), "MapID": n})

    out_dir = os.path.join(ASSETS, "Levels", "MapData")
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.endswith(".json"):
            os.remove(os.path.join(out_dir, old))
    for number, m in maps:
        data = to_json(m["layers"])
        n = sum(len(l["t"]) for l in data["l"])
        assert n % 3 == 0, (number, n)
        if number == 0:
            check_tutorial(data)
        with open(os.path.join(out_dir, "%d.json" % number), "w") as f:
            json.dump(data, f, separators=(",", ":"))
            f.write("\n")

    with open(os.path.join(ASSETS, "Levels", "Level.json"), "w") as f:
        f.write("[\n" + ",\n".join(json.dumps(l, separators=(",", ":")) for l in levels) + "\n]\n")

    with open(os.path.join(os.path.dirname(__file__), "maps.txt"), "w") as f:
        f.write("# map tiles layers shape recipe (written by levelgen.py)\n")
        for number, m in maps:
            f.write("%d %d %d %s %s\n" % (number, m["tiles"], len(m["layers"]), m["shape"], m["recipe"] or "-"))
    shapes = {m["shape"] for _, m in maps}
    print("%d candidates, %d maps of %d shapes, %d levels" % (len(cands), len(maps), len(shapes), len(levels)))


if __name__ == "__main__":
    main()
