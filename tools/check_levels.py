#!/usr/bin/env python3
"""Plays each level's solution with all its shots a little off, in aim or in power, or begun late; and each shot
alone as far off as a child's hand will be, 2 degrees of aim or 0.05 of power either way.

    tools/check_levels.py                      every level
    tools/check_levels.py entrance-3 arcade    those with these names, or whose names begin so
    tools/check_levels.py --windows            in place of that, how far each shot alone can be off and still win
    tools/check_levels.py --windows --write    and write that into docs/levels.md
    tools/check_levels.py --sweep core-2       in place of that, a map of what one shot alone does
    tools/check_levels.py --direct             in place of that, whether one shot straight at the key wins

The solutions are the files of tests/play/levels/common. Build nubo-play first.
"""

import argparse
import itertools
import math
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from aim import RIG_Z, power_for

ROOT = Path(__file__).resolve().parent.parent
PLAYER = ROOT / "build/release/bin/nubo-play"
SCRIPTS = ROOT / "tests/play/levels"
BEGINNING = f'include "{ROOT}/tests/play/game/common/begin_level.play"\n'
ENVIRONMENT_NAMES = ["entrance", "core", "tree"]
ORDER = ["tutorial", *ENVIRONMENT_NAMES, "arcade"]

# Degrees of aim, power, and seconds before the first shot, for every shot at once. A child's own slip is larger, and
# of one shot at a time: see WINDOW.
SLIPS = {"exact": (0, 0), "left": (-1, 0), "right": (1, 0), "short": (0, -0.02), "long": (0, 0.02), "late": (0, 0, 2.9)}
STRONGEST = 0.999
SWEEP_AIMS = range(-36, 37, 4)
SWEEP_POWERS = [percent / 100 for percent in range(95, 29, -5)]


def levels(wanted):
    """The names of the levels' scripts, in the order of play."""
    names = [path.stem for path in SCRIPTS.glob("*.play") if (SCRIPTS / "common" / path.name).exists()]
    names.sort(key=lambda name: (ORDER.index(name.split("-")[0]), [int(n) for n in re.findall(r"\d+", name)]))
    return [name for name in names if not wanted or any(f"{name}-".startswith(f"{start}-") for start in wanted)]


def run_player(name, script, *options):
    """Whether every line of the script held, once the level has begun, and what it printed."""
    with tempfile.TemporaryDirectory() as scratch:
        command = [PLAYER, "--level", name.replace("-", "/"), *options, "-"]
        run = subprocess.run(command, input=BEGINNING + script, text=True, capture_output=True, timeout=600,
                             env={**os.environ, "TMPDIR": scratch})
    return run.returncode == 0, run.stdout


def play(name, script, *options):
    """What the script printed, by path, once the level has begun. None if a line of it failed."""
    held, printed = run_player(name, script, *options)
    return dict(re.findall(r"^(\S+) = (.*)$", printed, re.MULTILINE)) if held else None


SHOT = re.compile(r"^shoot +(\S+) +(\S+)", re.MULTILINE)


def solution(name, aim=0, power=0, delay=0, only=None):
    """The level's solution with its shots moved, or only its shot of that number (from 0)."""
    numbers = itertools.count()

    def slipped(shot):
        if only is not None and next(numbers) != only:
            return shot[0]
        return f"shoot {float(shot[1]) + aim:.2f} {min(float(shot[2]) + power, STRONGEST):.3f}"

    text = (SCRIPTS / "common" / f"{name}.play").read_text()
    return f"wait {delay}\n" + SHOT.sub(slipped, text) + "\n"


def shots(name):
    """The aim and power of each shot of the level's solution."""
    text = (SCRIPTS / "common" / f"{name}.play").read_text()
    return [(float(aim), float(power)) for aim, power in SHOT.findall(text)]


def attempt(name, slip, only=None):
    """The seconds that the win took, or None."""
    won = "LevelManager.arcade_gauge >= 1" if name.startswith("arcade") else "Level.levelCompleted == true"
    printed = play(name, f"{solution(name, *slip, only=only)}until {won} 20\nprint LevelManager.CurrentLevelTime\n")
    return printed and float(printed["LevelManager.CurrentLevelTime"])


def check(names, pool):
    attempts = {name: [pool.submit(attempt, name, slip) for slip in SLIPS.values()] for name in names}
    print(f"{'level':15}" + "".join(f"{heading:>8}" for heading in SLIPS))
    failures = 0
    for name, row in attempts.items():
        times = [future.result() for future in row]
        failures += times.count(None)
        print(f"{name:15}" + "".join("  FAILED" if time is None else f"{time:6.1f} s" for time in times), flush=True)
    return failures


# How far each shot alone is moved, in degrees of aim and in power, either way, with the rest of the solution as it is:
# finely within WINDOW, so that a narrow miss inside it shows, and coarsely beyond. A child errs one shot at a time,
# and by more than the slips above: each shot must still win across WINDOW.
AIM_STEPS = [0.5, 1, 1.5, 2, 3, 4, 6]
POWER_STEPS = [round(0.005 * step, 3) for step in range(1, 11)] + [0.07, 0.1]
WINDOW = {"left": 2, "right": 2, "short": 0.05, "long": 0.05}
WAYS = {"left": (AIM_STEPS, -1, 0), "right": (AIM_STEPS, 1, 0),
        "short": (POWER_STEPS, 0, -1), "long": (POWER_STEPS, 0, 1)}
DOC = ROOT / "docs/levels.md"


def reach(name, only, way, pool):
    """Futures of whether the level is won with that shot moved so far that way, step by step."""
    steps, aim, power = WAYS[way]
    return [(step, pool.submit(attempt, name, (aim * step, power * step), only)) for step in steps]


def extent(attempts):
    """The furthest step that won with every nearer one, 0 if the first lost, and whether the last step won too."""
    furthest = 0
    for step, future in attempts:
        if future.result() is None:
            return furthest, False
        furthest = step
    return furthest, True


def windows(names, pool):
    """Measures each shot's window. Returns the rows of its table and the number of ways that fall short."""
    measured = {name: [{way: reach(name, only, way, pool) for way in WAYS} for only in range(len(shots(name)))]
                for name in names}
    rows, short = [], 0
    print(f"{'level':15}{'shot':>5}{'aim':>7}{'power':>7}" + "".join(f"{way:>8}" for way in WAYS))
    for name, row in measured.items():
        for number, ((aim, power), ways) in enumerate(zip(shots(name), row), 1):
            cells = []
            for way, attempts in ways.items():
                furthest, beyond = extent(attempts)
                cell = f"{furthest:g}{'+' if beyond else ''}"
                if furthest < WINDOW[way]:
                    short += 1
                    cell = f"{cell} !"
                cells.append(cell)
            print(f"{name:15}{number:5}{aim:7.1f}{power:7.3f}" + "".join(f"{cell:>8}" for cell in cells), flush=True)
            rows.append([name, str(number), f"{aim:.1f}", f"{power:.3f}", *cells])
    return rows, short


def write_table(block, heading, rows, command):
    """Puts the rows in the table of docs/levels.md between the two lines that name its block, in place of the rows of
    the same levels, and keeps those of the others."""
    start, end = f"<!-- {block}: written by {command} -->", f"<!-- end of {block} -->"
    text = DOC.read_text()
    before, found, rest = text.partition(start + "\n")
    if not found or end not in rest:
        sys.exit(f"{DOC} has no lines {start} and {end}")
    written, after = rest.split(end, 1)
    earlier = [[cell.strip() for cell in line.strip("|").split("|")] for line in written.splitlines()[2:]]
    measured = {row[0] for row in rows}
    order = {name: place for place, name in enumerate(levels([]))}
    # A level's rows are all old or all new, so a stable sort by level keeps each level's own order.
    table = sorted([row for row in earlier if row[0] not in measured] + rows,
                   key=lambda row: order.get(row[0], len(order)))
    lines = [heading, ["---"] * len(heading), *table]
    DOC.write_text(before + start + "\n" + "".join(f"| {' | '.join(line)} |\n" for line in lines) + end + after)


def lone_shot(name, aim, power):
    printed = play(name, f"shoot {aim} {power}\nwait 7\nprint GameManager.activeState\n")
    return {"END_LEVEL": "W", "GAME_OVER": "L", "IN_GAME": "."}[printed["GameManager.activeState"]] if printed else "?"


def sweep(name, pool):
    rows = {power: [pool.submit(lone_shot, name, aim, power) for aim in SWEEP_AIMS] for power in SWEEP_POWERS}
    print(f"{name}: W wins, L loses\n    " + "".join(f"{aim:4}" for aim in SWEEP_AIMS))
    for power, row in rows.items():
        print(f"{power:.2f}" + "".join(f"{future.result():>4}" for future in row), flush=True)


# Where a lone rock meets the key: its middle, its top, its front face. Then the same slips as above, and from either
# side of the board.
FACES = {"middle": (0, 0, 0), "top": (0, 1.2, 0), "front": (0, 0, -1.2)}
STANCES = [0, -6, 6]
# The key's name, where the key is not called "Key".
KEYS = {"core-8": "Nest/Piece"}
GADGETS = re.compile(r"use: kit/(switch|locked_switch|two_way_switch|drum|hoop|plate|basket|timer|piston|gate|lift|"
                     r"shuttle|arm|turntable|cogwheel|engine|pulley|bumper|jumper|seesaw|tube|respawner|pit)\b")


def has_gadgets(name):
    environment, number = name.split("-")
    return bool(GADGETS.search((ROOT / f"content/templates/levels/{environment}/Level {number}.yaml").read_text()))


def key_place(name):
    path = f"{KEYS.get(name, 'Key')}:Object.world_position"
    printed = play(name, f"print {path}\n")
    return printed and [float(n) for n in printed[path].strip("[]").split(",")]


def direct_shots(place):
    """The play script's lines that send a rock through each face of the key, from each stance."""
    slips = [(slip, shift) for slip, shift in SLIPS.items() if slip != "late"]
    # And as far off as a child's hand will be.
    slips += [(f"{way} {WINDOW[way]:g}", (aim * WINDOW[way], power * WINDOW[way]))
              for way, (_, aim, power) in WAYS.items()]
    for toy in STANCES:
        for face, (dx, dy, dz) in FACES.items():
            x, y, z = place[0] + dx - toy, place[1] + dy, place[2] + dz - RIG_Z
            power = power_for(math.hypot(x, z), y)
            if power is None:
                continue
            aim = math.degrees(math.atan2(x, z))
            for slip, (aim_slip, power_slip, *_) in slips if toy == 0 else slips[:1]:
                where = f" {toy} 0" if toy else ""
                power_slipped = min(power + power_slip, STRONGEST)
                yield f"{face} {slip} from {toy}", f"shoot {aim + aim_slip:.2f} {power_slipped:.3f}{where}"


def direct(names, pool):
    """Counts the levels that a single shot at the key wins."""
    failures = 0
    for name in names:
        if not has_gadgets(name):
            print(f"{name:15} has no gadgets")
            continue
        place = key_place(name)
        if place is None:
            print(f"{name:15} has no key of that name: see KEYS")
            failures += 1
            continue
        shots = {label: pool.submit(play, name, f"{shot}\nwait 8\nprint GameManager.activeState\n")
                 for label, shot in direct_shots(place)}
        states = {label: (run.result() or {}).get("GameManager.activeState") for label, run in shots.items()}
        wins = [label for label, state in states.items() if state == "END_LEVEL"]
        unplayed = [label for label, state in states.items() if state is None]
        failures += bool(wins or unplayed)
        if not shots:
            print(f"{name:15} the key is out of a rock's reach", flush=True)
        else:
            verdict = f"won by: {', '.join(wins)}" if wins else "none wins"
            verdict += f"; could not play: {', '.join(unplayed)}" if unplayed else ""
            print(f"{name:15} {len(shots):3} shots at the key, {verdict}", flush=True)
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("names", nargs="*", metavar="NAME")
    parser.add_argument("--sweep", action="store_true")
    parser.add_argument("--direct", action="store_true")
    parser.add_argument("--windows", action="store_true")
    parser.add_argument("--write", action="store_true", help=f"with --windows, write its rows into {DOC.name}")
    parser.add_argument("-j", "--jobs", type=int, default=3)
    options = parser.parse_args()
    names = levels(options.names)
    if not names:
        parser.error("no level has such a name")
    if options.write and not options.windows:
        parser.error("--write goes with --windows")
    with ThreadPoolExecutor(options.jobs) as pool:
        if options.sweep:
            for name in names:
                sweep(name, pool)
        elif options.direct:
            if direct([name for name in names if name.split("-")[0] in ENVIRONMENT_NAMES], pool):
                sys.exit("Some levels are won without their gadgets.")
        elif options.windows:
            rows, short = windows([name for name in names if name.split("-")[0] in ENVIRONMENT_NAMES], pool)
            if options.write:
                write_table("windows", ["level", "shot", "aim", "power", *WAYS], rows,
                            "tools/check_levels.py --windows --write")
            if short:
                sys.exit(f"{short} ways of a shot win across less than {WINDOW['left']}° of aim or "
                         f"{WINDOW['short']} of power.")
        elif check(names, pool):
            sys.exit("Some levels are too exacting.")


if __name__ == "__main__":
    main()
