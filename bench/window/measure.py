#!/usr/bin/env python3
"""Window measurements of the game side by side with GNOME Mahjongg (the desktop peer) and with
the floor program (bench/window/floor_window.cpp), in alternating rounds under one X server.

Run through bench/window/run.sh (it installs what is missing and starts Xvfb):
    bench/window/run.sh [ROUNDS]

Per round:
  start-up   time from launch to the first playable frame (the game: the first frame drawn
             after the Play stage is built, from its frame log; the peer: its window mapped and
             its picture drawn and steady), the longest gap between frames on the way, and the
             resident memory 5 s after launch (game, peer, the floor's empty window, and the
             same-content floor: the pictures and texts of the game's first Play screen on the
             same pages, batched, see floor_screen.h);
  largest    level 281 (144 tiles): CPU per drawn frame while the board flies in, against the
             same-content floor drawing three quads a tile more from the theme's page; the
             slowest frame of the entrance, and its draw calls (from the frame log);
  idle       frames run (wake-ups) in 10 s at rest: on the board, with the pause dialog open;
and once at the end, the CPU of a cold headless process to its first playable frame, and
  playing  ten levels won in the window through the automation driver (window_player.py): the
             resident memory after them against the same process's 5 s after launch, and the
             CPU per drawn frame while tiles are tapped and fly, against the same-content floor
             drawing three quads more for each tile of the first level played.
"""
import json, os, re, shutil, statistics, subprocess, sys, tempfile, time

from window_player import WindowPlayer

BUILD = os.environ.get("TESSARO_BUILD", os.path.join(os.path.dirname(__file__), "../../build/default"))
GAME = os.path.join(BUILD, "app/tessaro")
FLOOR = os.path.join(BUILD, "bench/tessaro-floor")
ASSETS = os.path.join(os.path.dirname(__file__), "../../assets")
PEER = shutil.which("gnome-mahjongg") or "/usr/games/gnome-mahjongg"
TICK = os.sysconf("SC_CLK_TCK")


def rss_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return float("nan")


def cpu_seconds(pid, main_thread=False):
    """The process's CPU seconds (every thread: Mesa's rasteriser draws on threads of its own), or
    its main thread's alone."""
    with open(f"/proc/{pid}/task/{pid}/stat" if main_thread else f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime + stime


def read_log(path):
    frames, marks = [], []
    try:
        with open(path) as f:
            for line in f:
                p = line.split()
                if len(p) >= 4 and p[0] == "frame":
                    frames.append((float(p[1]), p[2] == "1", float(p[3]), int(p[4]) if len(p) > 4 else 0,
                                   int(p[5]) if len(p) > 5 else 0))
                elif len(p) >= 3 and p[0] == "mark":
                    marks.append((float(p[1]), " ".join(p[2:])))
    except OSError:
        pass
    return frames, marks


def stop(proc):
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def level_tiles(level):
    """The tiles of a level (0-based), from the shipped level list and map."""
    entry = json.load(open(os.path.join(ASSETS, "Levels/Level.json")))[level]
    board = json.load(open(os.path.join(ASSETS, f"Levels/MapData/{entry['Map']}.json")))
    return sum(len(layer["t"]) for layer in board["l"])


def player(level):
    """A data folder whose record starts on `level` (0-based), the tutorial done when past 0."""
    d = tempfile.mkdtemp(prefix="tessaro-bench-")
    if level > 0:
        subprocess.run([GAME, "--headless", "--seconds", "0.1", "--data-dir", d], capture_output=True, check=True)
        path = os.path.join(d, "prefs.xml")
        text = open(path).read()
        text = re.sub(r"CurrentLevel&gt;\d+", f"CurrentLevel&gt;{level}", text)
        text = re.sub(r"UnlockLevel&gt;\d+", f"UnlockLevel&gt;{level}", text)
        text = text.replace("TutDone&gt;false", "TutDone&gt;true")
        open(path, "w").write(text)
    return d


def launch_game(data_dir, log):
    env = dict(os.environ, TESSARO_FRAME_LOG=log)
    t0 = time.monotonic()
    proc = subprocess.Popen([GAME, "--data-dir", data_dir, "--screen", "540x960"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return proc, t0


def wait_until(t):
    d = t - time.monotonic()
    if d > 0:
        time.sleep(d)


def game_startup():
    d = player(0)
    log = os.path.join(d, "frames.log")
    proc, t0 = launch_game(d, log)
    playable = None
    while time.monotonic() - t0 < 10 and playable is None:
        time.sleep(0.005)
        frames, marks = read_log(log)
        play = [t for t, m in marks if m == "stage Play"]
        if play:
            after = [f for f in frames if f[0] >= play[0] - 1e-4 and f[1]]
            if after:
                playable = after[0]
    wait_until(t0 + 5)
    rss = rss_mb(proc.pid)
    stop(proc)
    frames, marks = read_log(log)
    shutil.rmtree(d, ignore_errors=True)
    if playable is None:
        return None
    end = playable[0] + playable[2] / 1000.0
    drawn = [f for f in frames if f[1] and f[0] <= playable[0]]
    # The longest time between two frames shown on the way (from the first picture on), and the
    # longest frame's own work.
    gaps = [b[0] + b[2] / 1000 - (a[0] + a[2] / 1000) for a, b in zip(drawn, drawn[1:] + [playable])]
    return {"playable": end - t0, "gap": max(gaps) if gaps else 0.0, "rss": rss,
            "textures": frames[-1][4] / 1048576.0 if frames else float("nan"),
            "first": (drawn[0][0] - t0) if drawn else float("nan")}


def window_id(name, timeout):
    t_end = time.monotonic() + timeout
    while time.monotonic() < t_end:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], capture_output=True, text=True)
        if r.stdout.strip():
            return r.stdout.split()[0]
        time.sleep(0.005)
    return None


def peer_startup():
    home = tempfile.mkdtemp(prefix="mahjongg-home-")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home, NO_AT_BRIDGE="1")
    t0 = time.monotonic()
    proc = subprocess.Popen([PEER], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    win = window_id("Mahjongg", 10)
    mapped = time.monotonic() - t0 if win else float("nan")
    playable = float("nan")
    if win:
        # Its board is drawn once the window's picture has many colours and holds still.
        previous = None
        while time.monotonic() - t0 < 10:
            t = time.monotonic()
            shot = subprocess.run(["xwd", "-silent", "-id", win], capture_output=True).stdout
            if len(set(shot[-200000::97])) > 24 and shot == previous:
                break
            if shot != previous:
                playable = t - t0
            previous = shot
    wait_until(t0 + 5)
    rss = rss_mb(proc.pid)
    stop(proc)
    shutil.rmtree(home, ignore_errors=True)
    return {"mapped": mapped, "playable": playable, "rss": rss}


def same_content():
    """The floor's arguments for the game's first Play screen in its 540 x 960 window (pictures at
    half detail): the Play stage's page (its layout's pictures but the backgrounds, and the two its
    code swaps in), the theme's page (face, base, dim, 40 pictures), the background, the texts."""
    layout = open(os.path.join(ASSETS, "Layouts/Stages/Play.json")).read()
    play = sorted(set(re.findall(r'"sprite": *"([^"]+)"', layout)))
    play = [p for p in play if not p.startswith("Sprites/Backgrounds/")] + ["Sprites/UI/HandClick", "Sprites/UI/StarYellow"]
    theme = ["Sprites/Tiles/Face0", "Sprites/Tiles/Depth", "Sprites/Tiles/Dim"] + [f"Sprites/Icons/0/{i}" for i in range(40)]
    files = lambda paths: ",".join(os.path.join(ASSETS, p + ".png") for p in paths)
    args = ["--detail", "0.5", "--font", os.path.join(ASSETS, "Fonts/Comfortaa-Bold.ttf"),
            "--page", files(["Sprites/Backgrounds/Bg0"]), "--page", files(play), "--page", files(theme)]
    for text in ("56:Level 1", "32:5", "40:Tap the tiles the hand points at!", "44:Advertisement"):
        args += ["--text", text]
    # What a frame of play shows besides the board: the background and the HUD at rest.
    hud = ["Sprites/Backgrounds/Bg0", "Sprites/UI/Tray", "Sprites/UI/LevelPlate", "Sprites/UI/ProgressFrame",
           "Sprites/UI/ProgressFill"] + ["Sprites/UI/StarWhite"] * 3 + ["Sprites/UI/ButtonPause", "Sprites/UI/ButtonGift",
           "Sprites/UI/BoosterUndo", "Sprites/UI/BoosterHelp", "Sprites/UI/BoosterRefresh"] + ["Sprites/UI/Badge"] * 3
    return args + ["--moving", files(hud)]


def floor_rss(content=False):
    t0 = time.monotonic()
    proc = subprocess.Popen([FLOOR, "--seconds", "6"] + (same_content() if content else []),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(t0 + 5)
    rss = rss_mb(proc.pid)
    stop(proc)
    return rss


def largest_board(dialog=False):
    """Level 281: CPU per drawn frame during the entrance, the slowest frame, then idle frames."""
    d = player(280)
    log = os.path.join(d, "frames.log")
    proc, t0 = launch_game(d, log)
    play = None
    while time.monotonic() - t0 < 10 and play is None:
        time.sleep(0.002)
        frames, marks = read_log(log)
        play = next((t for t, m in marks if m == "stage Play"), None)
    c0, m0 = cpu_seconds(proc.pid), cpu_seconds(proc.pid, main_thread=True)
    time.sleep(0.7)  # the entrance: 0.6 s of flying tiles
    c1, m1 = cpu_seconds(proc.pid), cpu_seconds(proc.pid, main_thread=True)
    frames, _ = read_log(log)
    entrance = [f for f in frames if play <= f[0] < play + 0.7 and f[1]]
    result = {"cpu_per_frame": (c1 - c0) / max(1, len(entrance)), "frames": len(entrance),
              "main_per_frame": (m1 - m0) / max(1, len(entrance)), "tiles": level_tiles(280),
              "slowest": max((f[2] for f in entrance), default=float("nan")),
              "draws": max((f[3] for f in entrance), default=0)}
    time.sleep(1.5)
    if dialog:
        win = window_id("Tessaro", 2)
        if win:  # the pause button, top left of the 540 x 960 window
            subprocess.run(["xdotool", "mousemove", "--window", win, "38", "46", "click", "1"])
        time.sleep(2.0)
    rest_start = time.monotonic()
    time.sleep(10.0)
    frames, _ = read_log(log)
    at_rest = [f for f in frames if rest_start <= f[0] < rest_start + 10]
    result["idle_frames"] = len(at_rest)
    result["idle_drawn"] = sum(1 for f in at_rest if f[1])
    stop(proc)
    shutil.rmtree(d, ignore_errors=True)
    return result


def process_cpu(args):
    """CPU seconds of a finished process (from the kernel's accounting of the child), and its output."""
    before = os.times()
    out = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    after = os.times()
    return (after.children_user - before.children_user) + (after.children_system - before.children_system), out


def floor_per_frame(sprites):
    """The same-content floor's CPU per drawn frame with `sprites` more quads: a long run less a
    short one, over the frames between."""
    runs = []
    for seconds in ("3", "0.5"):
        cpu, out = process_cpu([FLOOR, "--sprites", str(sprites), "--seconds", seconds] + same_content())
        runs.append((cpu, int(re.search(r"frames (\d+)", out).group(1))))
    return (runs[0][0] - runs[1][0]) / max(1, runs[0][1] - runs[1][1])


def cold_start(runs=7):
    """A fresh process, headless, to its first playable frame (0.5 s of virtual waiting and the
    Play stage's first frame) and out: CPU seconds, median of `runs`, each with a new player."""
    cpu = []
    for _ in range(runs):
        d = tempfile.mkdtemp(prefix="tessaro-cold-")
        cpu.append(process_cpu([GAME, "--headless", "--seconds", "0.55", "--data-dir", d])[0])
        shutil.rmtree(d, ignore_errors=True)
    return median(cpu)


def playing(levels=10):
    d = player(1)
    log = os.path.join(d, "frames.log")
    t0 = time.monotonic()
    game = WindowPlayer(GAME, d, dict(os.environ, TESSARO_FRAME_LOG=log))
    pid = game.proc.pid
    game.ask("advance 1.0")
    wait_until(t0 + 5)
    rss_start = rss_mb(pid)
    first = game.look()
    sprites = 3 * len(first["board"])
    spans = []  # (cpu, start, end) of each move of the first level played

    def measured(step):
        c0, s0 = cpu_seconds(pid), time.monotonic()
        step()
        spans.append((cpu_seconds(pid) - c0, s0, time.monotonic()))

    won = lost = 0
    rss_first_win = float("nan")
    while won < levels and lost < 10:
        if game.play_level(on_move=measured if won == 0 else None):
            won += 1
            if won == 1:
                game.ask("advance 2.0")
                rss_first_win = rss_mb(pid)
            game.next_level("ButtonNext")
        else:
            lost += 1
            game.next_level("ButtonReplay")
    game.ask("advance 2.0")
    rss_end = rss_mb(pid)
    game.quit()
    frames, _ = read_log(log)
    drawn = sum(1 for f in frames if f[1] and any(a <= f[0] < b for _, a, b in spans))
    shutil.rmtree(d, ignore_errors=True)
    return {"won": won, "lost": lost, "rss_start": rss_start, "rss_end": rss_end, "rss_first_win": rss_first_win,
            "sprites": sprites,
            "cpu_per_frame": sum(c for c, _, _ in spans) / max(1, drawn), "frames": drawn, "taps": game.taps}


def median(values):
    values = [v for v in values if v == v]
    return statistics.median(values) if values else float("nan")


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    rows = []
    for r in range(rounds):
        # Alternate which runs first, so that drift favours neither.
        order = [game_startup, peer_startup] if r % 2 == 0 else [peer_startup, game_startup]
        got = {f.__name__: f() for f in order}
        big = largest_board()
        row = {"game": got["game_startup"], "peer": got["peer_startup"], "floor_rss": floor_rss(),
               "content_rss": floor_rss(content=True), "largest": big, "dialog": largest_board(dialog=True),
               "floor_frame": floor_per_frame(big["tiles"] * 3)}
        rows.append(row)
        g, p, big = row["game"], row["peer"], row["largest"]
        print(f"round {r + 1}: game playable {g['playable'] * 1000:.0f} ms (gap {g['gap'] * 1000:.0f} ms), "
              f"peer {p['playable'] * 1000:.0f} ms (mapped {p['mapped'] * 1000:.0f}); "
              f"rss game {g['rss']:.1f} MB, peer {p['rss']:.1f}, floor {row['floor_rss']:.1f}, "
              f"same-content floor {row['content_rss']:.1f}; "
              f"textures {g['textures']:.1f} MB; "
              f"entrance {big['frames']} frames, {big['cpu_per_frame'] * 1000:.2f} ms CPU/frame "
              f"(main thread {big['main_per_frame'] * 1000:.2f}) "
              f"(floor {row['floor_frame'] * 1000:.2f}), slowest {big['slowest']:.1f} ms, "
              f"at most {big['draws']} draw calls; "
              f"idle frames {big['idle_frames']} (dialog {row['dialog']['idle_frames']})", flush=True)
    ok = [r for r in rows if r["game"]]
    ratio = median([r["game"]["playable"] / r["peer"]["playable"] for r in ok])
    print()
    print(f"first playable frame: game {median([r['game']['playable'] for r in ok]) * 1000:.0f} ms, "
          f"peer {median([r['peer']['playable'] for r in rows]) * 1000:.0f} ms, ratio {ratio:.2f} (goal <= 0.80)")
    print(f"longest gap between frames on the way: {max(r['game']['gap'] for r in ok) * 1000:.0f} ms (goal <= 33)")
    print(f"resident 5 s after launch: game {median([r['game']['rss'] for r in ok]):.1f} MB, same-content floor "
          f"{median([r['content_rss'] for r in rows]):.1f} MB, above it "
          f"{median([r['game']['rss'] - r['content_rss'] for r in ok]):.1f} MB (goal <= 5); empty floor "
          f"{median([r['floor_rss'] for r in rows]):.1f} MB; peer {median([r['peer']['rss'] for r in rows]):.1f} MB; "
          f"the game's textures {median([r['game']['textures'] for r in ok]):.1f} MB")
    print(f"level 281 entrance ({rows[0]['largest']['tiles']} tiles): {median([r['largest']['frames'] for r in rows]):.0f} "
          f"frames drawn in 0.7 s, at most {max(r['largest']['draws'] for r in rows)} draw calls a frame; main thread's "
          f"CPU per frame {median([r['largest']['main_per_frame'] for r in rows]) * 1000:.2f} ms (goal <= 8); the "
          f"process's {median([r['largest']['cpu_per_frame'] for r in rows]) * 1000:.2f} ms vs same-content floor "
          f"{median([r['floor_frame'] for r in rows]) * 1000:.2f} ms, ratio "
          f"{median([r['largest']['cpu_per_frame'] / r['floor_frame'] for r in rows]):.2f}; slowest frame "
          f"{max(r['largest']['slowest'] for r in rows):.1f} ms (goal <= 16.7)")
    print(f"cold process start to the first playable frame (headless): {cold_start() * 1000:.0f} ms of CPU")
    play = playing()
    floor = floor_per_frame(play["sprites"])
    print(f"playing: {play['won']} levels won ({play['lost']} lost, {play['taps']} taps); resident after them "
          f"{play['rss_end']:.1f} MB, after the first win {play['rss_first_win']:.1f} MB, growth "
          f"{play['rss_end'] - play['rss_first_win']:.1f} MB (goal <= 3); 5 s after launch {play['rss_start']:.1f} MB; "
          f"CPU per frame while playing the first {play['cpu_per_frame'] * 1000:.2f} ms over {play['frames']} frames vs "
          f"same-content floor (+{play['sprites']} quads) {floor * 1000:.2f} ms, ratio "
          f"{play['cpu_per_frame'] / floor:.2f} (goal <= 1.1)")
    print(f"idle 10 s: frames run on the board {max(r['largest']['idle_frames'] for r in rows)}, "
          f"with the pause dialog {max(r['dialog']['idle_frames'] for r in rows)} (goal 0)")


if __name__ == "__main__":
    main()
