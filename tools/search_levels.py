#!/usr/bin/env python3
"""Looks for ways to win a level in fewer shots than its solution takes.

    tools/search_levels.py                     every level, one shot at a time
    tools/search_levels.py tree-10 core        those with these names, or whose names begin so
    tools/search_levels.py --two tree          then pairs of shots, on the levels whose solution takes three or more
    tools/search_levels.py --two --minutes 60  for at most an hour of pairs
    tools/search_levels.py --two --spread 3    following three first shots of each group, not one
    tools/search_levels.py -j 8                players at once
    tools/search_levels.py --write tree-10     and put what it found for those levels into docs/levels.md

From a fresh start, it shoots every aim a whole degree apart and every power 0.02 apart whose flight crosses the play
area, from the middle of the board and from each place where the level's solution stands the toy. One player shoots
many of them in turn, starting the level again with "Again" after each, which rebuilds it as a fresh load does; a
shot that wins is played once more in a player of its own before it counts. A level made for one shot is won so, but
each win that leaves a step of its hints undone is listed: it may have skipped the level's idea.

For pairs, the first shots are grouped by what they leave behind: where the key is, which steps of the level are
done, and how many blocks are broken (in an arcade level, how full the gauge is). One shot of each group that changed
something is followed by every single shot again, the groups that got furthest first. What each level's single shots
did, and what followed each first shot, is kept in build/release/level-search until the level's file changes, so that
a second run shoots only what is new.
Build nubo-play first.
"""

import argparse
import hashlib
import json
import math
import re
import sys
import time
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor
from itertools import islice

from aim import RIG_Z, flight
from check_levels import DOC, KEYS, ROOT, SCRIPTS, levels, run_player, write_table

AIMS = range(-70, 71)
POWERS = [round(0.2 + 0.02 * step, 2) for step in range(40)] + [0.99]
# The play area.
AREA_X, AREA_Z = (-15, 15), (14, 38)
SETTLING_SECONDS = 10
# Shots that one player takes; a line that fails costs the rest of its batch a new player.
BATCH = 120
# Wins of a level made for one shot that are played again on their own: the rest are of no consequence.
CONFIRMED_IF_EXPECTED = 5
RESULTS = ROOT / "build/release/level-search"

AGAIN = """press home
until Screen.texts contains "Again" 10
tap "Again"
until LevelManager.isReloading == true
until LevelManager.isReloading == false
until LevelManager.levelStarted == true
print LevelManager.levelStarted
"""


def crosses_area(aim, power, toy):
    """Whether a rock shot so passes over the play area before it reaches the ground."""
    for tenth in range(600):
        distance = tenth / 10
        height, _, _ = flight(distance, power)
        if height < 0:
            return False
        x = toy[0] + distance * math.sin(math.radians(aim))
        z = toy[1] + RIG_Z + distance * math.cos(math.radians(aim))
        if AREA_X[0] <= x <= AREA_X[1] and AREA_Z[0] <= z <= AREA_Z[1]:
            return True
    return False


def solution_shots(name):
    text = (SCRIPTS / "common" / f"{name}.play").read_text()
    return re.findall(r"^shoot +(\S+) +(\S+)(?: +(-?[\d.]+) +(-?[\d.]+))?", text, re.MULTILINE)


def stances(name):
    """The middle of the board, and every place where the solution stands the toy."""
    places = {(0.0, 0.0)}
    places.update((float(x), float(z)) for _, _, x, z in solution_shots(name) if x)
    return sorted(places, key=lambda place: (place != (0, 0), place))


def single_shots(name):
    return [(aim, power, *toy) for toy in stances(name) for aim in AIMS for power in POWERS
            if crosses_area(aim, power, toy)]


def shot_line(aim, power, x=0, z=0):
    return f"shoot {aim} {power}" + (f" {x:g} {z:g}" if x or z else "") + "\n"


def is_arcade(name):
    return name.startswith("arcade")


def outcome_lines(name):
    # An arcade level has no key: how full its gauge is stands in for where the key is.
    left = "LevelManager.arcade_gauge" if is_arcade(name) else f"{KEYS.get(name, 'Key')}:Object.world_position"
    return (f"wait {SETTLING_SECONDS}\nprint {left}\n"
            "print Level.hintSequence\nprint LevelManager.CurrentLevelDestroyed\nprint GameManager.activeState\n")


def outcomes(name, printed):
    """For each shot, in order: W if it won, L lost, . neither; and what it left behind."""
    values = defaultdict(list)
    for path, value in re.findall(r"^(\S+) = (.*)$", printed, re.MULTILINE):
        values[path.rsplit(":", 1)[-1]].append(value)
    found = []
    for i, state in enumerate(values["GameManager.activeState"]):
        if is_arcade(name):
            gauge = float(values["LevelManager.arcade_gauge"][i])
            won, key = gauge >= 1, [round(gauge, 1)]
        else:
            won = state == "END_LEVEL"
            key = [round(float(n)) for n in values["Object.world_position"][i].strip("[]").split(",")]
        steps_left = values["Level.hintSequence"][i].count("object")
        left = [*key, steps_left, int(values["LevelManager.CurrentLevelDestroyed"][i])]
        found.append(("W" if won else "L" if state == "GAME_OVER" else ".", left))
    return found


def run_batch(name, series, before=()):
    """Plays each series of shots from a fresh level in one player, after the shots `before`. What each did, or
    None where the player failed."""
    results = []
    while len(results) < len(series):
        rest = series[len(results):]
        lead = "".join(shot_line(*shot) + outcome_lines(name) for shot in before)
        script = "".join(lead + "".join(shot_line(*shot) + outcome_lines(name) for shot in shots) + AGAIN
                         for shots in rest)
        held, printed = run_player(name, script)
        found = outcomes(name, printed)
        length = len(before) + len(rest[0])
        finished = [found[i * length + length - 1] for i in range(len(found) // length)]
        results += finished[:len(rest)]
        restarted = printed.count("\nLevelManager.levelStarted = ")
        # A player that failed in a shot, and not in the restart after it, leaves that series unplayed.
        if not held and restarted >= len(finished) and len(results) < len(series):
            results.append(None)
    return results


def confirmed(name, shots):
    """Whether the shots win in a player of their own."""
    held, printed = run_player(name, "".join(shot_line(*shot) + outcome_lines(name) for shot in shots))
    return held and [verdict for verdict, _ in outcomes(name, printed)][-1:] == ["W"]


def batches(items, size):
    iterator = iter(items)
    while chunk := list(islice(iterator, size)):
        yield chunk


def shoot_all(name, series, pool, before=()):
    """What each series did, after the shots `before`, with its wins played again on their own."""
    futures = [pool.submit(run_batch, name, chunk, before) for chunk in batches(series, BATCH)]
    found = [result for future in futures for result in future.result()]
    wins = [i for i, result in enumerate(found) if result and result[0] == "W"]
    checks = pool.map(lambda i: confirmed(name, [*before, *series[i]]), wins)
    for i, held in zip(wins, checks):
        if not held:
            found[i] = ("?", found[i][1])
    return found


def skips_a_step(result):
    """Whether a shot won with steps of the level's hints still to do."""
    return result[0] == "W" and result[1][-2] > 0


def describe(shots):
    return " then ".join(shot_line(*shot).strip() for shot in shots)


def level_file(name):
    if name == "tutorial":
        return ROOT / "content/templates/levels/LevelTutorial.yaml"
    *place, number = name.split("-")
    return ROOT / "content/templates/levels" / "/".join(place) / f"Level {number}.yaml"


def single_search(name, pool):
    """Every single shot of the level, shot or read from the last search of the same shots."""
    shots = single_shots(name)
    path = RESULTS / f"{name}.json"
    layout = hashlib.sha1(level_file(name).read_bytes()).hexdigest()
    if path.exists():
        kept = json.loads(path.read_text())
        known = {tuple(shot): result for shot, result in zip(kept["shots"], kept["found"])}
        if kept.get("layout") == layout and all(shot in known for shot in shots):
            return shots, [tuple(known[shot]) if known[shot] else None for shot in shots], kept["untouched"]
    untouched = outcomes(name, run_player(name, outcome_lines(name))[1])[0][1]
    if len(solution_shots(name)) > 1:
        found = shoot_all(name, [[shot] for shot in shots], pool)
    else:
        futures = [pool.submit(run_batch, name, chunk) for chunk in batches([[shot] for shot in shots], BATCH)]
        found = [result for future in futures for result in future.result()]
        # It is won by one shot anyway: play only a few of its wins on their own, and every win that leaves a step of
        # the level undone.
        wins = [i for i, result in enumerate(found) if result and result[0] == "W"]
        checked = set(wins[:CONFIRMED_IF_EXPECTED]) | {i for i in wins if skips_a_step(found[i])}
        for i, held in zip(checked, pool.map(lambda i: confirmed(name, [shots[i]]), checked)):
            if not held:
                found[i] = ("?", found[i][1])
        for i in set(wins) - checked:
            found[i] = ("?", found[i][1])
    RESULTS.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps({"layout": layout, "shots": shots, "found": found, "untouched": untouched}))
    return shots, found, untouched


def groups(shots, found, untouched, spread=1):
    """The first shots that changed something and lost nothing, grouped, the groups that got furthest first: for each,
    `spread` of its shots from across the group, the middle one first."""
    members = defaultdict(list)
    for shot, result in zip(shots, found):
        if result and result[0] == "." and result[1] != untouched:
            members[tuple(result[1])].append(shot)
    order = sorted(members, key=lambda left: (left[-2], -left[-1], -len(members[left])))
    picked = []
    for left in order:
        count = len(members[left])
        places = {count * (2 * part + 1) // (2 * spread) for part in range(spread)}
        picked.append([members[left][i] for i in sorted(places, key=lambda i: abs(i - count // 2))])
    return picked


def pair_search(name, shots, found, untouched, pool, deadline, spread=1):
    """The pairs that win, and how many of the groups of first shots were followed up before the deadline. What
    followed each first shot is kept beside the level's single shots."""
    path = RESULTS / f"{name}.json"
    kept = json.loads(path.read_text())
    followed = kept.setdefault("pairs", {})
    firsts = groups(shots, found, untouched, spread)
    wins, done = [], 0
    for group in firsts:
        for first in group:
            if str(first) not in followed:
                if time.monotonic() > deadline:
                    return wins, done, len(firsts)
                seconds = shoot_all(name, [[shot] for shot in shots], pool, before=[first])
                followed[str(first)] = [shot for shot, result in zip(shots, seconds) if result and result[0] == "W"]
                path.write_text(json.dumps(kept))
            wins += [[first, tuple(shot)] for shot in followed[str(first)]]
        done += 1
    return wins, done, len(firsts)


HEADING = ["level", "design", "fewest", "shots", "unplayed", "groups followed", "found"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("names", nargs="*", metavar="NAME")
    parser.add_argument("--two", action="store_true")
    parser.add_argument("--minutes", type=float, default=math.inf)
    parser.add_argument("--spread", type=int, default=1)
    parser.add_argument("-j", "--jobs", type=int, default=3)
    parser.add_argument("--write", action="store_true", help=f"write a row for each level searched into {DOC.name}")
    options = parser.parse_args()
    names = levels(options.names)
    if not names:
        parser.error("no level has such a name")
    deadline = time.monotonic() + options.minutes * 60
    failures, rows = 0, []
    print(f"{'level':15} design  fewest  shots  unplayed  groups followed", flush=True)
    with ThreadPoolExecutor(options.jobs) as pool:
        for name in names:
            design = len(solution_shots(name))
            shots, found, untouched = single_search(name, pool)
            wins = [[shot] for shot, result in zip(shots, found) if result and result[0] == "W"]
            unplayed = sum(result is None for result in found)
            followed, fewest = "", ">1"
            if not wins and options.two and design >= 3:
                wins, done, total = pair_search(name, shots, found, untouched, pool, deadline, options.spread)
                followed = f"{done} of {total}"
                fewest = ">2" if done == total else fewest
            fewest = len(wins[0]) if wins else fewest
            failures += bool(wins) and len(wins[0]) < design
            print(f"{name:15} {design:6}  {fewest!s:>6}  {len(shots):5}  {unplayed:8}  {followed}", flush=True)
            notes = []
            if design > 1 and wins:
                notes.append(f"won by {describe(wins[0])}" + (f" and {len(wins) - 1} more" if len(wins) > 1 else ""))
            for shots_won in wins[:8] if design > 1 else []:
                print(f"    won by: {describe(shots_won)}", flush=True)
            if design == 1:
                # Only a few of them were played again on their own: "?" marks the rest.
                rounds = sum(bool(result) and result[0] in "W?" for result in found)
                notes.append(f"{rounds} won in the players' rounds")
            skipping = [shot for shot, result in zip(shots, found) if result and skips_a_step(result)]
            for shot in skipping[:8]:
                print(f"    won with a step undone by: {describe([shot])}", flush=True)
            if len(skipping) > 8:
                print(f"    and {len(skipping) - 8} more", flush=True)
            if skipping:
                notes.append(f"{len(skipping)} with a step undone")
            if is_arcade(name):
                fullest = max(result[1][0] for result in found if result)
                print(f"    the fullest gauge after one shot: {fullest:.1f}", flush=True)
                notes.append(f"the fullest gauge {fullest:.1f}")
            rows.append([name, str(design), str(fewest), str(len(shots)), str(unplayed), followed or "—",
                         "; ".join(notes) or "—"])
    if options.write:
        write_table("search", HEADING, rows, "tools/search_levels.py --write")
    if failures:
        sys.exit(f"{failures} levels are won in fewer shots than they were made for.")


if __name__ == "__main__":
    main()
