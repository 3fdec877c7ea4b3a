"""Moves the X keyboard focus away from the game's window once the game's trace shows its first
queue ready, as another window taking the focus would, and gives it back BACK seconds later.
Driven by the trace, not by a clock, so a slow machine only makes the run longer. Used by the
window test.

    ui_controller_window_focus.py TRACE BACK GAME_PID
"""
import ctypes
import os
import subprocess
import sys
import time

trace, back, game = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
LIMIT_SECONDS = 240  # a game that never gets there has failed; the test reports it
start = time.monotonic()
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")


def game_window():
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for line in tree.splitlines():
        if '"Eatery"' in line:
            return int(line.split()[0], 16)
    return 0


def queue_ready():
    try:
        with open(trace) as f:
            return '"OnQueueReady"' in f.read()
    except OSError:
        return False


def game_running():
    try:
        os.kill(game, 0)
        return True
    except OSError:
        return False


def focus(window):
    x11.XSetInputFocus(display, window, 1, 0)  # RevertToPointerRoot, CurrentTime
    x11.XFlush(display)


# The window is looked up when it is needed: SDL may replace the first one it makes while it sets
# up the renderer.
while not (queue_ready() and game_window()):
    if time.monotonic() - start > LIMIT_SECONDS or not game_running():
        sys.exit("the game window never showed a ready queue")
    time.sleep(0.1)
focus(0)  # no window has the keyboard
time.sleep(back)
focus(game_window())
