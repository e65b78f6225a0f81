#!/usr/bin/env python3
"""Fires rocks over every level and counts how often the first thing that each touches is the one under the aim ring.

    tools/check_aim.py                  every level
    tools/check_aim.py tree core-3      those with these names, or whose names begin so
    tools/check_aim.py --verbose tree   and lists every shot that grazed an edge, or that the first oracle believed
    tools/check_aim.py --slips tree-9   only about the shots of the level's solutions, as after a change of them

From the middle of the board, from 6 to either side and from every place where the level's solutions in tests/play
stand the toy, it shoots at every other degree from 40 left to 40 right, and at every 0.02 of power from 0.25 to 0.95,
each time from a fresh start of the level; about each shot of the level's solutions, by a child's slip of 2 degrees
and 0.05 of power either way, since some aim wider or pull harder than that; and more finely where players found the
ring to lie. It runs on the game's
own rig and physics, on the virtual clock, in the test program's sweep; build game_tests first. It fails when a shot
goes wrong, and says how long it took.
"""

import argparse
import os
import re
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TESTS = ROOT / "build/release/bin/game_tests"
SWEEP = "Levels/EveryShot.StrikesWhatTheRingShows/"
SOLUTIONS = ROOT / "tests/play/levels"
COLUMNS = ["shots", "ring", "hidden", "truthful", "grazing", "moved", "wrong", "demoted"]
NUMBER = r"(-?\d+(?:\.\d*)?)"
SHOOT_FROM = re.compile(rf"^[ \t]*shoot[ \t]+\S+[ \t]+\S+[ \t]+{NUMBER}[ \t]+{NUMBER}(?![^ \t\n#])", re.MULTILINE)
SHOT = re.compile(rf"^[ \t]*shoot[ \t]+{NUMBER}[ \t]+{NUMBER}", re.MULTILINE)
FIGURES = re.compile(r"^aim truth: (\S+) " + " ".join(rf"{column} (\d+)" for column in COLUMNS) + "$", re.MULTILINE)


def levels(wanted):
    """The sweep's levels, in the order of play."""
    listing = subprocess.run([TESTS, "--gtest_list_tests", f"--gtest_filter={SWEEP}*"], capture_output=True, text=True,
                             check=True, env=os.environ | {"NUBO_AIM_LEVELS": "all"}).stdout
    names = [line.split()[0].split("/")[-1].replace("_", "-") for line in listing.splitlines() if line.startswith("  ")]
    return [name for name in names if not wanted or any(f"{name}-".startswith(f"{start}-") for start in wanted)]


def solutions(name):
    """The level's scripts of play: its solutions, and what else its tests play."""
    return [*SOLUTIONS.glob(f"{name}.play"), *SOLUTIONS.glob(f"{name}-*.play"), *SOLUTIONS.glob(f"common/{name}.play")]


def stances(name):
    """Where the level's solutions stand the toy, as X:Z, besides the middle of the board."""
    places = {f"{float(x):g}:{float(z):g}" for script in solutions(name) for x, z in SHOOT_FROM.findall(script.read_text())}
    return sorted(places)


def solution_shots(name):
    """The aims and pulls of the level's solutions, as AIM:POWER."""
    return sorted({f"{float(aim):g}:{float(power):g}" for script in solutions(name)
                   for aim, power in SHOT.findall(script.read_text())})


def sweep(name, slips_only=False):
    """The level's figures, and the lines that tell of shots that grazed, were believed before or went wrong."""
    level = name.replace("-", "_")
    run = subprocess.run(["nice", "-n", "10", TESTS, f"--gtest_filter={SWEEP}{level}"], capture_output=True, text=True,
                         env=os.environ | {"NUBO_AIM_LEVELS": level, "NUBO_AIM_PLACES": ",".join(stances(name)),
                                           "NUBO_AIM_SHOTS": ",".join(solution_shots(name)),
                                           **({"NUBO_AIM_SLIPS_ONLY": "1"} if slips_only else {})})
    found = FIGURES.search(run.stdout)
    if not found:
        return None, [f"{name}: the sweep did not finish\n{run.stdout[-2000:]}{run.stderr[-2000:]}"]
    shots = [line.strip() for line in run.stdout.splitlines()
             if line.startswith(("  grazes:", "  demoted:", "  wrong:"))]
    return dict(zip(COLUMNS, map(int, found.groups()[1:]))), shots


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("names", nargs="*", metavar="NAME")
    parser.add_argument("-j", "--jobs", type=int, default=4)
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("--slips", action="store_true", help="only about the shots of the levels' solutions")
    options = parser.parse_args()
    names = levels(options.names)
    if not names:
        parser.error("no level has such a name")

    began = time.monotonic()
    print("| level | " + " | ".join(COLUMNS) + " |\n" + "|---" * (len(COLUMNS) + 1) + "|", flush=True)
    total = dict.fromkeys(COLUMNS, 0)
    notes = []
    with ThreadPoolExecutor(options.jobs) as pool:
        for name, (figures, shots) in zip(names, pool.map(lambda name: sweep(name, options.slips), names)):
            notes += [shot for shot in shots if options.verbose or shot.startswith(("wrong:", "the sweep"))]
            if figures is None:
                print(f"| {name} | " + " | ".join("?" for _ in COLUMNS) + " |", flush=True)
                continue
            for column in COLUMNS:
                total[column] += figures[column]
            print(f"| {name} | " + " | ".join(str(figures[column]) for column in COLUMNS) + " |", flush=True)
    print("| **all** | " + " | ".join(f"**{total[column]}**" for column in COLUMNS) + " |")
    for note in notes:
        print(note)
    print(f"{len(names)} levels in {(time.monotonic() - began) / 60:.1f} minutes, {options.jobs} at a time")
    if total["wrong"] or any(note.startswith(("wrong:", "the sweep")) or "did not finish" in note for note in notes):
        sys.exit("Some rings told wrong.")


if __name__ == "__main__":
    main()
