#!/usr/bin/env python3
"""Peak memory of the game's window beside a bare SDL window drawing as many quads.

Run under a virtual display with software OpenGL, from the project folder, on a release build:

    xvfb-run -a -s '-screen 0 1920x1080x24' python3 bench/scripts/peak_memory.py build/release
        [--size WxH] [--runs N] [--game-seconds S]

Three programs, each started afresh for every run and the runs taken in turn (so that a machine
whose load drifts weighs on all alike):
  home   the game's home screen, fully drawn (the line it logs), then two seconds more;
  game   Normal play entered from the home screen, measured --game-seconds after the start (the
         first wave entering and queueing at the default 20 s);
  bare   bench_bare_sdl_window idle, drawing as many quads as the home screen has pictures.
For each the peak resident set (VmHWM) and, at that moment, what is resident of the heap and other
anonymous memory (RssAnon) and of mapped files (RssFile), in MB; the median and range of the runs,
and the game's figures over the bare window's.
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

import game_run

ARGS = argparse.ArgumentParser(description="Peak memory of the game beside a bare SDL window.")
ARGS.add_argument("build", nargs="?", default="build/release")
ARGS.add_argument("--size", default="1280x720", help="the window's size, WxH")
ARGS.add_argument("--runs", type=int, default=5, help="runs of each program")
ARGS.add_argument("--game-seconds", type=float, default=20.0, help="when a game in progress is measured")
ARGS.add_argument("--assets", help="the game's asset folder (default: the one beside the program)")
OPTIONS = ARGS.parse_args()
GAME = os.path.join(OPTIONS.build, "app", "eatery")
BARE = os.path.join(OPTIONS.build, "bench", "bench_bare_sdl_window")
FULL = game_run.FULL
NORMAL = "0.5 press @Canvas/NormalModeButton\n0.6 release @Canvas/NormalModeButton\n"


class Run(game_run.Run):
    """A run whose memory can be read."""

    def memory(self):
        """Peak resident, resident anonymous and resident file-backed memory, in MB."""
        fields = {}
        with open("/proc/%d/status" % self.process.pid) as f:
            for line in f:
                name, _, value = line.partition(":")
                if value.strip().endswith("kB"):
                    fields[name] = int(value.split()[0]) / 1024.0
        return fields["VmHWM"], fields["RssAnon"], fields["RssFile"]


def game_argv(data, extra=()):
    folder = game_run.data_folder(data, "eatery-memory-")
    assets = ("--assets", OPTIONS.assets) if OPTIONS.assets else ()
    return [GAME, "--size", OPTIONS.size, "--data-dir", folder, *assets, *extra]


def measure(argv, env, wait):
    run = Run(argv, env)
    try:
        _, match = run.wait_for(FULL, timeout=60.0)
        wait(run)
        return run.memory(), int(match.group(2))
    finally:
        run.stop()


def settle(seconds):
    return lambda run: time.sleep(seconds)


def until(seconds):
    return lambda run: time.sleep(max(0.0, run.started + seconds - time.monotonic()))


def summary(values):
    return "%6.1f (%5.1f-%5.1f)" % (statistics.median(values), min(values), max(values))


def main():
    if not os.environ.get("DISPLAY"):
        sys.exit("no display: run under xvfb-run (see the top of this file)")
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", SDL_VIDEODRIVER="x11")
    data = tempfile.mkdtemp(prefix="eatery-bench-")
    try:
        normal = os.path.join(data, "normal.txt")
        with open(normal, "w") as f:
            f.write(NORMAL)
        _, quads = measure(game_argv(data), env, settle(0.0))
        programs = {
            "home": lambda: measure(game_argv(data), env, settle(2.0))[0],
            "game": lambda: measure(game_argv(data, ("--input", normal)), env, until(OPTIONS.game_seconds))[0],
            "bare": lambda: measure([BARE, "idle", str(quads), OPTIONS.size, "600"], env, settle(2.0))[0],
        }
        figures = {name: [] for name in programs}
        for _ in range(OPTIONS.runs):
            for name, program in programs.items():
                figures[name].append(program())
        print("peak memory at %s, software OpenGL, MB: median (range) of %d runs; the bare window draws %d quads"
              % (OPTIONS.size, OPTIONS.runs, quads))
        print("%-6s %22s %22s %22s %8s" % ("", "peak resident", "anonymous", "mapped files", "peak/bare"))
        bare_peak = statistics.median(run[0] for run in figures["bare"])
        for name, runs in figures.items():
            peaks = [run[0] for run in runs]
            ratios = [peak / bare for peak, bare in zip(peaks, (run[0] for run in figures["bare"]))]
            print("%-6s %22s %22s %22s %8.3f  (%.3f-%.3f)" % (
                name, summary(peaks), summary([run[1] for run in runs]), summary([run[2] for run in runs]),
                statistics.median(peaks) / bare_peak, min(ratios), max(ratios)))
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
