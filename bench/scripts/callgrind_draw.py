#!/usr/bin/env python3
"""Instructions per frame of bench_draw_sprites, from the callgrind parts it dumps:

    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=cg.%p \\
        build/release/bench/bench_draw_sprites --benchmark_filter=/2000 --benchmark_min_time=0.01
    python3 bench/scripts/callgrind_draw.py cg.*.[0-9]*

For each part: all of its instructions, those of SDL running the renderer's queued commands (the
pixels; with the software renderer this happens inside each copy call, so it is found as the
costliest function SDL_RenderCopyF calls), the rest ("outside the present"), and of the rest the
engine's RenderSystem::Draw. Needs callgrind_annotate.
"""
import re
import subprocess
import sys


def annotate(path, tree=False):
    args = ["callgrind_annotate", "--inclusive=yes", "--threshold=100"] + (["--tree=calling"] if tree else []) + [path]
    return subprocess.run(args, capture_output=True, text=True, check=True).stdout


def number(text):
    return int(text.replace(",", ""))


def main(paths):
    run_function = None
    print("%-34s %12s %12s %12s %14s" % ("part", "all/frame", "SDL run", "outside", "Draw outside"))
    for path in paths:
        with open(path) as f:
            desc = re.search(r"^desc: Trigger: Client Request: (.*)$", f.read(), re.M)
        if not desc:
            continue
        name, frames = desc.group(1).rsplit(" iterations ", 1)
        frames = int(frames)
        out = annotate(path)
        if run_function is None:
            found = re.search(r"\*\s+\S*SDL_RenderCopyF \[.*\]\n\s*[\d,]+ .*>\s+(\S+?) \(", annotate(path, True))
            if not found:
                sys.exit("no SDL_RenderCopyF in " + path)
            run_function = found.group(1)

        def inclusive(function):
            m = re.search(r"^\s*([\d,]+) \([^)]*\)\s+" + re.escape(function) + r"[ (]", out, re.M)
            return number(m.group(1)) if m else 0

        total = number(re.search(r"^\s*([\d,]+) .*PROGRAM TOTALS", out, re.M).group(1))
        run = inclusive(run_function)
        draw = inclusive("???:platform::RenderSystem::Draw")
        draw_outside = draw - run if draw else 0
        print("%-34s %12.0f %12.0f %12.0f %14.0f" % (name, total / frames, run / frames, (total - run) / frames,
                                                      draw_outside / frames))


if __name__ == "__main__":
    main(sys.argv[1:])
