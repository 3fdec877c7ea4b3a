#!/usr/bin/env python3
"""Launch time and idle cost of the game's window beside a bare SDL window drawing as many quads.

Run under a virtual display with software OpenGL, from the project folder, on a release build:

    xvfb-run -a -s '-screen 0 1920x1080x24' python3 bench/scripts/launch_idle.py build/release
        [--size WxH] [--runs N] [--launch-only]

Launch: from starting the process to the line it logs when the first frame with every picture
sharp is shown (the home screen fully drawn), the median of several runs (1280x720, the game's
first window, unless --size says otherwise). The game's runs and the bare window's are taken in
turn, so that a machine whose speed drifts weighs on both alike. Idle: the process's CPU time
(user and system) over ten seconds of a still screen, as a share of one core.
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

import game_run

ARGS = argparse.ArgumentParser(description="Launch time and idle cost beside a bare SDL window.")
ARGS.add_argument("build", nargs="?", default="build/release")
ARGS.add_argument("--size", default="1280x720", help="the window's size, WxH")
ARGS.add_argument("--runs", type=int, default=7, help="launches of each program")
ARGS.add_argument("--launch-only", action="store_true", help="measure the launch, not the idle cost")
OPTIONS = ARGS.parse_args()
GAME = os.path.join(OPTIONS.build, "app", "eatery")
BARE = os.path.join(OPTIONS.build, "bench", "bench_bare_sdl_window")
SIZE = OPTIONS.size
RUNS = OPTIONS.runs
IDLE_SECONDS = 10.0
FULL = game_run.FULL


class Run(game_run.Run):
    """A run whose CPU time can be read."""

    def cpu_seconds(self):
        with open("/proc/%d/stat" % self.process.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def game_argv(data, extra=()):
    folder = game_run.data_folder(data, "eatery-launch-")
    return [GAME, "--size", SIZE, "--data-dir", folder, *extra]


class Launches:
    """The launches of one program: the time seen from here and the one it logged, each run."""

    def __init__(self, argv, env):
        self.argv, self.env = argv, env
        self.seen, self.logged, self.pictures = [], [], 0

    def run_once(self):
        run = Run(self.argv() if callable(self.argv) else self.argv, self.env)
        try:
            at, match = run.wait_for(FULL)
            self.seen.append(at * 1000.0)
            self.logged.append(int(match.group(1)))
            self.pictures = int(match.group(2))
        finally:
            run.stop()

    def medians(self):
        return statistics.median(self.seen), statistics.median(self.logged)


def launch_in_turn(programs):
    for _ in range(RUNS):
        for program in programs:
            program.run_once()


def idle(argv, env, settle=2.0):
    run = Run(argv, env)
    try:
        run.wait_for(FULL)
        time.sleep(settle)
        cpu0, t0 = run.cpu_seconds(), time.monotonic()
        time.sleep(IDLE_SECONDS)
        return (run.cpu_seconds() - cpu0) / (time.monotonic() - t0)
    finally:
        run.stop()


def main():
    if not os.environ.get("DISPLAY"):
        sys.exit("no display: run under xvfb-run (see the top of this file)")
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", SDL_VIDEODRIVER="x11")
    data = tempfile.mkdtemp(prefix="eatery-bench-")
    try:
        games = {}
        for name, audio in (("no sound card, the driver probed", None), ("dummy sound driver", "dummy")):
            e = dict(env)
            e.pop("SDL_AUDIODRIVER", None)
            if audio:
                e["SDL_AUDIODRIVER"] = audio
            games[name] = Launches(lambda: game_argv(data), e)
        # The bare window draws as many quads as the game's home screen has pictures.
        first = next(iter(games.values()))
        first.run_once()
        quads = first.pictures
        first.seen.clear()
        first.logged.clear()
        bare = Launches([BARE, "launch", str(quads), SIZE], env)
        launch_in_turn([*games.values(), bare])
        bare_seen, bare_logged = bare.medians()
        print("launch to a fully drawn home screen, %s, software OpenGL, median of %d:" % (SIZE, RUNS))
        for name, program in games.items():
            seen, logged = program.medians()
            print("  game (%s): %6.1f ms  (%.2fx the bare window; %d ms by SDL's clock)" %
                  (name, seen, seen / bare_seen, logged))
        print("  bare SDL window, %d quads: %6.1f ms  (%d ms by SDL's clock)" % (quads, bare_seen, bare_logged))
        if OPTIONS.launch_only:
            return

        print("idle, share of one core over %.0f s:" % IDLE_SECONDS)
        print("  game, home screen:            %5.1f %%" % (100 * idle(game_argv(data), env)))
        normal = os.path.join(data, "normal.txt")
        with open(normal, "w") as f:
            f.write("0.5 press @Canvas/NormalModeButton\n0.6 release @Canvas/NormalModeButton\n")
        print("  game, a game being played:   %5.1f %%" % (100 * idle(game_argv(data, ("--input", normal)), env)))
        paused = os.path.join(data, "paused.txt")
        with open(paused, "w") as f:
            f.write("0.5 press @Canvas/NormalModeButton\n0.6 release @Canvas/NormalModeButton\n"
                    "23.0 press @Canvas/TopRightHUD/PauseButton\n23.1 release @Canvas/TopRightHUD/PauseButton\n")
        # The pause button shows once the first wave has entered (about 21 s in); measured from
        # after the pause and its window's opening.
        print("  game, paused:                 %5.1f %%" %
              (100 * idle(game_argv(data, ("--input", paused)), env, settle=26.0)))
        print("  bare window, still:           %5.1f %%" %
              (100 * idle([BARE, "idle", str(quads), SIZE, str(IDLE_SECONDS + 5)], env)))
        print("  bare window, drawn each frame: %4.1f %%" %
              (100 * idle([BARE, "paced", str(quads), SIZE, str(IDLE_SECONDS + 5)], env)))
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
