"""What the window benchmarks share: a program run with its log read as it comes, and a fresh
data folder for the game with the sound off and the tutorial done."""
import os
import re
import subprocess
import tempfile
import threading
import time

SAVE = '{"version": 1, "values": {"AudioMute": {"bool": true}, "TutDone3": {"bool": true}}}'
# The line the game logs once the home screen is fully drawn.
FULL = re.compile(r"first full frame shown (\d+) ms after start \((\d+) pictures")


class Run:
    """A program started with its stderr read line by line on a thread, with the time of each line."""

    def __init__(self, argv, env):
        self.lines = []
        self.started = time.monotonic()
        self.process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stderr:
            self.lines.append((time.monotonic() - self.started, line.rstrip("\n")))

    def wait_for(self, pattern, timeout=30.0):
        """The time after the start and the match of the first line matching `pattern`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for at, line in list(self.lines):
                match = pattern.search(line)
                if match:
                    return at, match
            if self.process.poll() is not None and not self.reader.is_alive():
                break
            time.sleep(0.002)
        raise RuntimeError("no line matching %r from %s:\n%s" % (pattern.pattern, self.process.args,
                                                                 "\n".join(l for _, l in self.lines)))

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def data_folder(parent, prefix):
    """A new data folder under `parent` holding the muted save with the tutorial done."""
    folder = tempfile.mkdtemp(prefix=prefix, dir=parent)
    with open(os.path.join(folder, "save.json"), "w") as f:
        f.write(SAVE)
    return folder
