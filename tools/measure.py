#!/usr/bin/python3
"""Measures what nubo-bench cannot: the start, the memory, the idle load and the quit of the whole program.

It draws on the software rasteriser: off screen, but for the idle load, which is measured in a real window on a virtual
X server of its own (package xvfb), so that what it costs to show each frame is counted. Run it on an otherwise idle
machine, after ./test has built everything.

    tools/measure.py                      all of it
    tools/measure.py idle                 only some: first_frame, menu, levels, idle, pacing, paced_load, reloads, quitting
    tools/measure.py --programs DIR idle  with another build's programs, to compare
"""

import argparse
import os
import statistics
import struct
import subprocess
import tempfile
import time
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PROGRAMS = ROOT / "build/release/bin"
HEADLESS = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "ALSOFT_DRIVERS": "null", "LIBGL_ALWAYS_SOFTWARE": "1"}


def process_seconds(pid):
    """All threads' processor time."""
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Display:
    """A virtual X server of 1920 x 1080, for as long as the object lives."""

    def __init__(self):
        read, write = os.pipe()
        command = ["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"]
        try:
            self.server = subprocess.Popen(command, pass_fds=[write], stderr=subprocess.DEVNULL)
        except FileNotFoundError:
            raise SystemExit("The idle load is measured in a window on a virtual X server: install xvfb")
        os.close(write)
        with os.fdopen(read) as told:
            number = told.readline().strip()
        if not number:
            raise SystemExit("Xvfb did not start")
        self.environment = {**HEADLESS, "SDL_VIDEODRIVER": "x11", "DISPLAY": f":{number}"}

    def seconds(self):
        return process_seconds(self.server.pid)

    def __del__(self):
        self.server.terminate()
        self.server.wait()


class App:
    def __init__(self, program, *options, on_its_own=True, environment=HEADLESS):
        self.folder = tempfile.TemporaryDirectory()
        own = ["--data", "data", "--camera", "sim"] if on_its_own else []
        command = [PROGRAMS / program, *own, *options]
        pipes = {"stdin": subprocess.PIPE, "stdout": subprocess.PIPE, "stderr": subprocess.STDOUT}
        self.process = subprocess.Popen(command, cwd=self.folder.name, env=environment, text=True, **pipes)

    def wait_for(self, text):
        if not any(text in line for line in self.process.stdout):
            raise SystemExit(f"The app ended without saying '{text}'")

    def megabytes(self, name):
        status = Path(f"/proc/{self.process.pid}/status").read_text()
        return int(status.split(name + ":")[1].split()[0]) / 1024

    def process_seconds(self):
        return process_seconds(self.process.pid)

    def writes(self):
        """System calls that wrote, each frame shown among them."""
        return int(Path(f"/proc/{self.process.pid}/io").read_text().split("syscw:")[1].split()[0])

    def main_thread_seconds(self):
        fields = Path(f"/proc/{self.process.pid}/task/{self.process.pid}/stat").read_text().split()
        return (int(fields[13]) + int(fields[14])) / os.sysconf("SC_CLK_TCK")

    def quit(self):
        """Returns how long it took."""
        asked = time.monotonic()
        self.process.terminate()
        self.process.communicate()
        return time.monotonic() - asked


def first_frame():
    launched = time.monotonic()
    app = App("nubo")
    app.wait_for("first frame")
    taken = time.monotonic() - launched
    app.quit()
    return taken


def menu():
    app = App("nubo")
    app.wait_for("--> PREGAME")
    time.sleep(6)
    before = app.main_thread_seconds()
    time.sleep(5)
    print(f"main thread on the menu: {(app.main_thread_seconds() - before) / 5:.0%} of a core")
    print(f"peak memory up to the menu: {app.megabytes('VmHWM'):.0f} MB")
    app.quit()


def levels():
    for level in ["entrance/10", "core/10", "tree/10"]:
        app = App("nubo", "--level", level)
        time.sleep(12)
        print(f"peak memory in {level}: {app.megabytes('VmHWM'):.0f} MB")
        app.quit()


def idle():
    """The whole process's processor time while nothing happens, in a window of 1280 x 720: on the title menu, in a
    level waiting for a shot, and in that level paused, its menu over a still picture. The X server's own time is given
    beside it, and the system calls that wrote, which follow the frames shown."""
    display = Display()

    def start(*options):
        return App("nubo", *options, environment=display.environment)

    def measure(name, app):
        time.sleep(8)
        before, server, writes = app.process_seconds(), display.seconds(), app.writes()
        time.sleep(10)
        cores, server = (app.process_seconds() - before) / 10, (display.seconds() - server) / 10
        print(f"whole process on {name}, over 10 s: {cores:.2f} cores, and the X server {server:.2f} "
              f"({(app.writes() - writes) / 10:.0f} writes a second)")
        app.quit()

    for name, options, ready in [("the title menu", [], "--> PREGAME"), ("entrance/10 waiting for a shot", ["--level", "entrance/10"], "first frame")]:
        app = start(*options)
        app.wait_for(ready)
        measure(name, app)

    # The pause asks for the board's home button, so the app plays with a stand-in board on a pseudo-terminal.
    board = App("nubo-sim", "board", "--devices", ".", on_its_own=False)
    board.wait_for("A board is plugged in")
    app = start("--board", "usb", "--devices", board.folder.name, "--level", "entrance/10")
    app.wait_for("first frame")
    board.process.stdin.write("toy 0 0 1 -90 45\ntag 3\n")
    board.process.stdin.flush()
    app.wait_for("--> TRANSFORMATION")
    app.wait_for("--> IN_GAME")
    time.sleep(2)
    board.process.stdin.write("press home\n")
    board.process.stdin.flush()
    app.wait_for("--> PAUSE")
    measure("entrance/10 paused", app)
    board.quit()


def read_png(path):
    """The rows of an 8-bit PNG without interlacing, as bytes of RGB or RGBA."""
    data = Path(path).read_bytes()
    chunks, at = {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks[kind] = chunks.get(kind, b"") + data[at + 8:at + 8 + length]
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if depth != 8 or colour not in (2, 6):
        raise SystemExit(f"{path}: only 8-bit RGB and RGBA are read here")
    step = 3 if colour == 2 else 4
    raw, stride, rows, above = zlib.decompress(chunks[b"IDAT"]), width * step, [], bytearray(width * step)
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - step] if x >= step else 0
            corner = above[x - step] if x >= step else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + above[x]) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + above[x]) // 2) & 255
            elif kind == 4:
                guess = left + above[x] - corner
                near = min((abs(guess - left), left), (abs(guess - above[x]), above[x]), (abs(guess - corner), corner),
                           key=lambda pair: pair[0])
                row[x] = (row[x] + near[1]) & 255
        rows.append(bytes(row if step == 3 else bytes(b for i, b in enumerate(row) if i % 4 != 3)))
        above = row
    return rows


def apart(a, b):
    """The mean and the largest difference of two pictures per channel, out of 255."""
    total, largest, count = 0, 0, 0
    for row_a, row_b in zip(a, b):
        differences = [abs(x - y) for x, y in zip(row_a, row_b)]
        total, largest, count = total + sum(differences), max(largest, max(differences)), count + len(differences)
    return total / count, largest


def pacing():
    """Whether a screen at rest looks the same at 30 frames a second as at 60, but for the rate: the title menu and
    entrance/10 waiting for a shot, played at 60 and then paced, pictured at the same moments of game time. A paced
    run's moment lies on the 60 a second's, up to two frames later, so each of its pictures is set beside the nearest of
    those of the run at 60; a second run at 60 shows how far two runs differ anyway."""
    places = [("the title menu", [], "until GameManager.activeState == PREGAME 60\nwait 3\n"),
              ("entrance/10 waiting for a shot", ["--level", "entrance/10"],
               f"include {ROOT}/tests/play/game/common/begin_level.play\n")]
    for name, options, ready in places:
        with tempfile.TemporaryDirectory() as folder:
            for run, rate in [("quick", "fps 60"), ("again", "fps 60"), ("paced", "fps 60 30")]:
                script = ready + rate + "\n"
                for moment in range(4):
                    script += "wait 1.5\n"
                    # Both runs go on by four frames of 60 a second after the pictures.
                    if run == "quick":
                        shots = [f"screenshot {folder}/quick-{moment}-{shot}.png" for shot in range(3)]
                        script += "\nwait 0.016\n".join(shots) + "\nwait 0.032\n"
                    else:
                        script += f"screenshot {folder}/{run}-{moment}.png\nwait 0.064\n"
                command = [PROGRAMS / "nubo-play", "--size", "640x360", *options, "-"]
                subprocess.run(command, input=script, text=True, env=HEADLESS, cwd=folder, check=True,
                               stdout=subprocess.DEVNULL)
            for moment in range(4):
                quick = [read_png(f"{folder}/quick-{moment}-{shot}.png") for shot in range(3)]
                found = [min(apart(read_png(f"{folder}/{run}-{moment}.png"), shot) for shot in quick)
                         for run in ["paced", "again"]]
                print(f"{name}, {1.5 * (moment + 1):.1f} s on, mean and largest: paced against 60 a second "
                      f"{found[0][0]:.4f}, {found[0][1]}; 60 against 60 again {found[1][0]:.4f}, {found[1][1]}")


def paced_load():
    """What pacing saves, whatever the machine's load: the processor time that 10 s of game time takes, frames drawn and
    shown in a window by nubo-play on the virtual clock, at 60 frames a second and paced as the app is. A machine that
    cannot keep up with the rate still draws every frame of it there."""
    display = Display()
    places = [("the title menu", [], "until GameManager.activeState == PREGAME 60\n"),
              ("entrance/10 waiting for a shot", ["--level", "entrance/10"],
               f"include {ROOT}/tests/play/game/common/begin_level.play\n")]
    for name, options, ready in places:
        spent = {}
        for rate in ["fps 60", "fps 60 30"]:
            app = App("nubo-play", "--window", *options, "-", environment=display.environment)
            app.process.stdin.write(f"{ready}{rate}\nwait 3\nprint Run.scene\nwait 10\nprint Run.scene\n")
            app.process.stdin.close()
            app.wait_for("Run.scene")
            before = app.process_seconds()
            app.wait_for("Run.scene")
            spent[rate] = (app.process_seconds() - before) / 10
            app.process.kill()
            app.process.wait()
        print(f"processor time a second of game time on {name}, in a window: {spent['fps 60']:.2f} cores at 60 frames "
              f"a second, {spent['fps 60 30']:.2f} paced")


def reloads():
    app = App("nubo-play", "--level", "tree/10", "--size", "640x360", "-")
    reload = 'shoot 5 0.6\npress home\ntap "Again"\nwait 3\n'
    twenty = reload * 20 + "screenshot level.png\nprint Run.scene\n"
    app.process.stdin.write(f"include {ROOT}/tests/play/game/common/begin_level.play\n" + twenty * 11 + "wait 1000000\n")
    app.process.stdin.close()
    sizes = []
    for _ in range(11):
        app.wait_for("Run.scene")
        sizes.append(app.megabytes("VmRSS"))
    app.process.kill()
    print(f"memory after 20 level loads, and after 200 more: {sizes[0]:.1f} MB, {sizes[-1]:.1f} MB")


def quitting():
    slowest = 0
    for moment in range(1, 25):
        app = App("nubo", "--level", "entrance/1", "--server", "local")
        time.sleep(moment / 8)
        slowest = max(slowest, app.quit())
        if app.process.returncode != 0:
            raise SystemExit(f"Stopped after {moment / 8} s, the app ended with {app.process.returncode}")
    print(f"slowest quit, of 24 at different moments: {slowest:.2f} s")


def first_frames():
    print(f"first frame, median of 7 starts: {statistics.median(first_frame() for _ in range(7)):.2f} s")


if __name__ == "__main__":
    parts = {"first_frame": first_frames, "menu": menu, "levels": levels, "idle": idle, "pacing": pacing, "paced_load": paced_load,
             "reloads": reloads, "quitting": quitting}
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--programs", type=Path, default=PROGRAMS, help="the folder of nubo and nubo-play")
    arguments.add_argument("parts", nargs="*", choices=list(parts), default=[])
    chosen = arguments.parse_args()
    PROGRAMS = chosen.programs.resolve()
    for part in chosen.parts or parts:
        parts[part]()
