#!/usr/bin/python3
"""Plays the game for the README's three pictures, in docs/pictures. It needs ffmpeg and a built nubo-play."""

import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PICTURES = ROOT / "docs/pictures"
SCRIPTS = ROOT / "tests/play"
GIF_RATE = 15

BEGIN = f"include {SCRIPTS}/game/common/begin_level.play"


def toy(aim, load):
    return f"toy 0 0 1 {-90 - aim} {45 + 45 * load}"


def aiming(picture, aim, load):
    return [BEGIN, toy(aim, load), "wait 2", f"screenshot {picture}.png"]


def winning_shot(aim, load):
    """One line for each frame of the film: the toy turns, is pulled, swings and rests."""
    poses = [toy(aim * i / 6, 0) for i in range(7)] + [toy(aim, load * i / 10) for i in range(11)]
    poses += [toy(aim, load)] * 12 + [toy(aim, load / 2)] * 3 + [toy(aim, 0)] * 66
    lines = [BEGIN, "wait 1"]
    for number, pose in enumerate(poses):
        lines += [pose, f"wait {1 / GIF_RATE:.4f}", f"screenshot shot{number:03}.png"]
    return lines + ["expect GameManager.activeState == END_LEVEL", "wait 2.6", "screenshot screen4.png"]


RUNS = {
    "--level entrance/10 --size 2560x1440": aiming("gateway", -27, 0.6),
    "--level entrance/5": winning_shot(11.1, 0.614),
    "": [f"include {SCRIPTS}/shell/common/first_run.play", "wait 2", "screenshot screen0.png"],
    "--level core/10": aiming("screen2", 24, 0.5),
    "--level tree/10": aiming("screen3", -22, 0.5),
    "--level tree/1": [BEGIN, "press home", 'tap "Map"', f"include {SCRIPTS}/game/common/await_menu.play", "wait 2",
                       "screenshot screen1.png"],
    "--level core/2": [f"include {SCRIPTS}/colouring/common/choose_frog.play", 'tap "Scan"',
                       "until Shutter:Button.interactable == true", "wait 2", "screenshot screen5.png"],
}


def main(folder):
    def play(options, lines):
        script = Path(tempfile.mkdtemp(dir=folder)) / "pictures.play"
        script.write_text("\n".join(lines) + "\n")
        run = subprocess.run([ROOT / "build/release/bin/nubo-play", *options.split(), script], cwd=folder, text=True,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if run.returncode:
            raise SystemExit(run.stdout[-1000:])

    def convert(arguments, picture):
        subprocess.run(["ffmpeg", "-v", "error", "-y", *arguments.split(), PICTURES / picture], cwd=folder, check=True)
        print(f"{picture}: {(PICTURES / picture).stat().st_size // 1024} KiB")

    with ThreadPoolExecutor(4) as pool:
        list(pool.map(play, RUNS.keys(), RUNS.values()))
    convert("-i gateway.png -vf scale=1280:720:flags=lanczos -q:v 2", "gateway.jpg")
    convert("-i screen%d.png -vf scale=720:405:flags=lanczos,tile=2x3:padding=8:color=white -frames:v 1 -q:v 3",
            "screens.jpg")
    convert(f"-framerate {GIF_RATE} -i shot%03d.png -vf scale=640:360:flags=area,split[a][b];[a]palettegen[p];"
            "[b][p]paletteuse=dither=none:diff_mode=rectangle", "shot.gif")


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as scratch:
        main(scratch)
