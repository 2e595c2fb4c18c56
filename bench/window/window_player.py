"""A player for the game's real window, through the automation driver (tessaro --driver without
--headless: frames pass in real time and are drawn as in play). It looks at the play screen
with `tree Play` and taps free tiles at their screen positions with `tap_at`, choosing them
greedily: the third of a pair in the tray, then a second, then the picture with most free tiles.
"""
import json, os, subprocess, time


def _named(node, name):
    if node.get("name") == name:
        return node
    for c in node.get("children", []):
        found = _named(c, name)
        if found:
            return found
    return None


def _component(node, kind):
    for c in (node or {}).get("components", []):
        if c.get("type") == kind:
            return c
    return None


def _tiles(node, out):
    tile = _component(node, "TileItem")
    if tile is not None:
        if node.get("activeInHierarchy") and node.get("rect"):
            r = node["rect"]
            out.append({"icon": tile["IconId"], "picked": tile["Picked"], "pickable": tile.get("pickable", False),
                        "x": r["x"] + r["width"] / 2, "y": r["y"] + r["height"] / 2})
        return
    for c in node.get("children", []):
        _tiles(c, out)


class WindowPlayer:
    def __init__(self, game, data_dir, env, screen="540x960"):
        self.proc = subprocess.Popen([game, "--driver", "--data-dir", data_dir, "--screen", screen], env=env,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True, bufsize=1)
        self.taps = 0

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError(f"the game ended during '{line}'")
        return json.loads(answer)

    def look(self):
        root = self.ask("tree Play").get("tree", {})
        view = {"board": [], "tray": [], "paths": {}}
        for name in ("Board", "PickedBoard", "Win", "Lose", "ButtonNext", "ButtonReplay"):
            node = _named(root, name)
            if node:
                view["paths"][name] = node["path"]
                view[name] = node
        if "Board" in view:
            _tiles(view["Board"], view["board"])
        if "PickedBoard" in view:
            _tiles(view["PickedBoard"], view["tray"])
        view["board"] = [t for t in view["board"] if not t["picked"]]
        view["tray"] = [t for t in view["tray"] if t["picked"]]
        view["won"] = bool(view.get("Win", {}).get("activeInHierarchy"))
        view["lost"] = bool(view.get("Lose", {}).get("activeInHierarchy"))
        return view

    @staticmethod
    def choose(view):
        free = [t for t in view["board"] if t["pickable"]]
        if not free:
            return None
        in_tray, on_board = {}, {}
        for t in view["tray"]:
            in_tray[t["icon"]] = in_tray.get(t["icon"], 0) + 1
        for t in free:
            on_board[t["icon"]] = on_board.get(t["icon"], 0) + 1
        # Complete a triple first; never open a new picture while the tray is nearly full if a
        # picture already in it can be added.
        return max(free, key=lambda t: (in_tray.get(t["icon"], 0) + on_board[t["icon"]] >= 3,
                                        in_tray.get(t["icon"], 0), on_board[t["icon"]]))

    def tap(self, x, y):
        self.taps += 1
        return self.ask(f"tap_at {x:.1f} {y:.1f}")

    def dismiss_ads(self):
        state = self.ask("ads state")
        if state.get("showing"):
            self.ask("ads close")
            self.ask("advance 0.3")

    def play_level(self, on_move=None, moves=2000):
        """Plays the level on screen to its win (True) or loss (False); `on_move(step)` wraps
        each tap and the time after it, so that a caller can measure the playing alone."""
        for _ in range(moves):
            view = self.look()
            if view["won"]:
                return True
            if view["lost"]:
                return False
            tile = self.choose(view)
            if tile is None:
                self.ask("advance 0.3")
                continue
            step = lambda: (self.tap(tile["x"], tile["y"]), self.ask("advance 0.35"))
            on_move(step) if on_move else step()
        return False

    def next_level(self, view_key):
        view = self.look()
        path = view["paths"].get(view_key)
        if path:
            self.ask("tap " + path)
        self.ask("advance 1.0")
        self.dismiss_ads()
        self.ask("advance 1.0")

    def quit(self):
        try:
            self.ask("quit")
        except (RuntimeError, OSError, ValueError):
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
