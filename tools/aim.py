#!/usr/bin/env python3
"""Prints the play script's line that sends the middle of a rock through a point of a level.

    tools/aim.py 0 6 20.5              shoot 0.0 0.61
    tools/aim.py 9 5 25 --toy -6 0     the same from elsewhere on the board
    tools/aim.py --path 0 0.6          where that shot flies
    tools/aim.py --table               the table in docs/levels.md
"""

import argparse
import math
import sys

# As in content/templates/kit/rig.yaml. The elevation is 45 degrees.
GRAVITY = 40
SLOWEST, SPEED_BY_LOAD = 15, 25
RIG_Z = 2
LAUNCH_HEIGHT, LAUNCH_BEHIND = 4.67, 2.44
# The physics changes the speed before it moves a body, in steps of this many seconds, so a rock runs below the ideal
# curve, as the aim line shows.
SUBSTEP = 0.02 / 4
# The first step of the swing already counts in the mean pull.
LOAD_BY_POWER = 0.98 + 0.02 * 5 / 9
WEAKEST, STRONGEST = 0.2, 0.98


def power_for(distance, height):
    """For a point this far from the toy. None when no shot reaches it."""
    reach = distance + LAUNCH_BEHIND
    drop = reach - (height - LAUNCH_HEIGHT)
    if drop <= 0:
        return None
    # drop = GRAVITY / 2 * (t * t + t * SUBSTEP), for the seconds t that it takes to get there
    seconds = (math.sqrt(SUBSTEP**2 + 8 * drop / GRAVITY) - SUBSTEP) / 2
    power = (reach / seconds * math.sqrt(2) - SLOWEST) / SPEED_BY_LOAD / LOAD_BY_POWER
    return power if WEAKEST <= power <= STRONGEST else None


def flight(distance, power):
    """The height, the seconds flown and the degrees of descent, this far from the toy."""
    level_speed = (SLOWEST + SPEED_BY_LOAD * LOAD_BY_POWER * power) / math.sqrt(2)
    seconds = (distance + LAUNCH_BEHIND) / level_speed
    height = LAUNCH_HEIGHT + level_speed * seconds - GRAVITY * seconds * (seconds + SUBSTEP) / 2
    return height, seconds, math.degrees(math.atan2(GRAVITY * seconds - level_speed, level_speed))


def print_shot(x, y, z, toy):
    right, ahead = x - toy[0], z - RIG_Z - toy[1]
    distance = math.hypot(right, ahead)
    power = power_for(distance, y)
    if power is None:
        sys.exit("No shot reaches that point.")
    _, seconds, descent = flight(distance, power)
    place = f" {toy[0]:g} {toy[1]:g}" if any(toy) else ""
    print(f"shoot {math.degrees(math.atan2(right, ahead)):.1f} {power:.3f}{place}"
          f"  # after {seconds:.2f} s, descending at {descent:.0f} degrees")


def print_path(aim, power, toy):
    print("    x     y     z  seconds")
    for distance in range(0, 50, 2):
        y, seconds, _ = flight(distance, power)
        if y < 0:
            break
        x = toy[0] + distance * math.sin(math.radians(aim))
        z = toy[1] + RIG_Z + distance * math.cos(math.radians(aim))
        print(f"{x:5.1f} {y:5.1f} {z:5.1f}  {seconds:.2f}")


def print_table():
    depths = range(14, 40, 3)
    print("| y \\ z | " + " | ".join(map(str, depths)) + " |\n" + "|---" * (len(depths) + 1) + "|")
    for y in (12, 10, 8, 6, 4, 2, 0.5):
        powers = (power_for(z - RIG_Z, y) for z in depths)
        print(f"| **{y}** | " + " | ".join(f"{power:.2f}" if power else "" for power in powers) + " |")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("point", type=float, nargs="*", metavar="X Y Z")
    parser.add_argument("--toy", type=float, nargs=2, default=(0, 0), metavar=("X", "Z"))
    parser.add_argument("--path", type=float, nargs=2, metavar=("AIM", "POWER"))
    parser.add_argument("--table", action="store_true")
    options = parser.parse_args()
    if options.table:
        print_table()
    elif options.path:
        print_path(*options.path, options.toy)
    elif len(options.point) == 3:
        print_shot(*options.point, options.toy)
    else:
        parser.error("give a point, --path or --table")


if __name__ == "__main__":
    main()
