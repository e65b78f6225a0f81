#!/usr/bin/python3
"""Makes everything under content/sounds: tools/sounds/make.py [NAME...]"""

import subprocess
import sys
from pathlib import Path

import numpy as np

import effects
import music
from synth import RATE

HERE = Path(__file__).resolve().parent
SOUNDS = HERE.parent.parent / "content/sounds"
HIGHEST_PEAK = 0.7  # Leaves room for the encoder, and for the mix.


def level(samples, loudness):
    """Scales the loudest tenth of a second to that RMS, as far as the peak allows."""
    power = (samples**2).reshape(len(samples), -1).mean(axis=1)
    window = min(RATE // 10, len(power))
    sums = np.concatenate([[0], np.cumsum(power)])
    loudest = np.sqrt((sums[window:] - sums[:-window]).max() / window)
    return samples * min(loudness / loudest, HIGHEST_PEAK / np.abs(samples).max())


def save(path, samples):
    path.parent.mkdir(parents=True, exist_ok=True)
    raw = f"-f f32le -ar {RATE} -ac {samples.ndim} -i -".split()
    encoding = "-c:a libvorbis -q:a 3 -fflags +bitexact -flags +bitexact".split()
    subprocess.run(["ffmpeg", "-v", "error", "-y", *raw, *encoding, path], input=samples.astype("<f4").tobytes(), check=True)
    print(f"{path.relative_to(SOUNDS)}: {len(samples) / RATE:.2f} s, peak {np.abs(samples).max():.2f}")


def main(wanted):
    for name, (recipe, loudness) in effects.CATALOGUE.items():
        if not wanted or name in wanted:
            np.random.seed(sum(name.encode()))
            save(SOUNDS / f"effects/{name}.ogg", level(recipe(), loudness))
    for score in sorted((HERE / "scores").glob("*.yaml")):
        if not wanted or score.stem in wanted:
            save(SOUNDS / f"music/{score.stem}.ogg", level(music.render(score), 0.2))


if __name__ == "__main__":
    main(sys.argv[1:])
