#!/usr/bin/python3
"""Films the scenes of content/scenes/films into content/video.

    tools/make_videos.py [NAME...]

A film lasts for the `length` of the state "Film" of its object "Film". It needs ffmpeg and a built nubo-look.
"""

import subprocess
import sys
import tempfile
from pathlib import Path

import yaml

ROOT = Path(__file__).resolve().parent.parent
FRAME_RATE = 30


def film(scene):
    seconds = yaml.safe_load(scene.read_text())["children"]["Film"]["Animator"]["states"]["Film"]["length"]
    video = ROOT / "content/video" / f"{scene.stem}.mp4"
    video.parent.mkdir(exist_ok=True)
    with tempfile.TemporaryDirectory() as frames:
        # Drawn at a larger size, so that scaling down smooths the edges on any graphics device.
        subprocess.run(
            [ROOT / "build/release/bin/nubo-look", "--scene", scene.stem, "--size", "1920x1080",
             "--fps", str(FRAME_RATE), "--frames", str(round(seconds * FRAME_RATE)), "-o", frames],
            check=True)
        subprocess.run(
            ["ffmpeg", "-y", "-loglevel", "error", "-framerate", str(FRAME_RATE), "-i", f"{frames}/%04d.png",
             "-vf", "scale=1280:720:flags=lanczos", "-c:v", "libx264", "-crf", "22", "-pix_fmt", "yuv420p", video],
            check=True)
    print(f"{video.relative_to(ROOT)}: {video.stat().st_size // 1024} KiB")


if __name__ == "__main__":
    folder = ROOT / "content/scenes/films"
    for scene in [folder / f"{name}.yaml" for name in sys.argv[1:]] or sorted(folder.glob("*.yaml")):
        film(scene)
