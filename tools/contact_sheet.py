#!/usr/bin/env python3
"""Draws every level as the game shows it at its start, into docs/pictures/levels.jpg.

Build nubo-play first. It needs ImageMagick.
"""

import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

from check_levels import ROOT, play

SHEET = ROOT / "docs/pictures/levels.jpg"
STAGE = "880x460+200+40"  # Of a screen 1280 by 720.
ENVIRONMENTS = ["entrance", "core", "tree"]
# Two rows for each environment, then the rest.
NAMES = [f"{environment}-{number}" for environment in ENVIRONMENTS for number in range(1, 11)]
NAMES += ["tutorial"] + [f"arcade-env{environment}-{number}" for environment in (1, 2, 3) for number in (1, 2, 3)]


def tile(name, folder):
    """Takes the level's picture, and gives montage's arguments for it."""
    path = f"{folder}/{name}.png"
    if play(name, f"wait 1.5\nscreenshot {path}\n") is None:
        raise RuntimeError(f"{name} did not start")
    return ["-label", name.replace("-", "/"), f"{path}[{STAGE}]"]


def main():
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(3) as pool:
        tiles = [argument for arguments in pool.map(lambda name: tile(name, folder), NAMES) for argument in arguments]
        subprocess.run(["montage", "-background", "#fff4dc", "-fill", "#4a2c17", "-font", "Quicksand-Bold",
                        "-pointsize", "20", *tiles, "-tile", "5x", "-geometry", "440x230+4+4", "-quality", "84", SHEET],
                       check=True)


if __name__ == "__main__":
    main()
