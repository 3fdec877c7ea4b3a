"""Moves the X keyboard focus away from the game's window AWAY seconds after it is launched, and
back at BACK seconds, as another window taking the focus would. Used by the window test.

    ui_controller_window_focus.py AWAY BACK
"""
import ctypes
import subprocess
import sys
import time

start = time.monotonic()
away, back = float(sys.argv[1]), float(sys.argv[2])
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


def focus(window):
    x11.XSetInputFocus(display, window, 1, 0)  # RevertToPointerRoot, CurrentTime
    x11.XFlush(display)


window = 0
while not window and time.monotonic() - start < away:
    window = game_window()
    time.sleep(0.2)
if not window:
    sys.exit("no game window")
time.sleep(max(0.0, away - (time.monotonic() - start)))
focus(0)  # no window has the keyboard
time.sleep(max(0.0, back - (time.monotonic() - start)))
focus(window)
