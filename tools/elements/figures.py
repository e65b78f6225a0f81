"""What a nature element is drawn from. Lengths are millimetres from the middle of the sheet, with y up.

An outline is a list of points through which a smooth closed curve runs, as in a model's `pillow`.
"""

import math
from dataclasses import dataclass, replace

import numpy as np


@dataclass(frozen=True)
class Mark:
    """Something drawn on a part: an area to colour, a line, or an area that is printed in ink or left white."""

    kind: str
    points: list
    colour: str = ""


@dataclass(frozen=True)
class Part:
    """One cushion of the model, and one outline on the sheet, where later parts cover earlier ones."""

    outline: list
    colour: str
    depth: float
    marks: tuple = ()
    lift: float = 0  # Makes it a pair, this far before and behind the middle: legs, or folded wings.
    turn: float = 0  # Degrees about the upright axis: spread wings.
    sway: float = 0  # How far the wind moves its outer end.


def part(outline, colour, depth, *marks, **placing):
    flat = [mark for entry in marks for mark in (entry if isinstance(entry, list) else [entry])]
    return Part(outline, colour, depth, tuple(flat), **placing)


def flipped(points):
    return [(-x, y) for x, y in points]


def pair(thing):
    """A part, a mark or a list of marks, and its reflection."""
    if isinstance(thing, list):
        return [each for mark in thing for each in pair(mark)]
    if isinstance(thing, Mark):
        return [thing, replace(thing, points=flipped(thing.points))]
    marks = tuple(pair(mark)[1] for mark in thing.marks)
    return [thing, replace(thing, outline=flipped(thing.outline), marks=marks, turn=-thing.turn)]


def symmetric(*half):
    """The first and last points lie on the middle line."""
    return list(half) + flipped(half[-2:0:-1])


def polar(centre, radius, degrees):
    return centre[0] + radius * math.cos(math.radians(degrees)), centre[1] + radius * math.sin(math.radians(degrees))


def oval(x, y, rx, ry=None, tilt=0):
    ry = ry or rx
    count = 6 if max(rx, ry) < 9 else 8 if max(rx, ry) < 30 else 12
    turns = [2 * math.pi * i / count for i in range(count)]
    return [polar(polar((x, y), rx * math.cos(turn), tilt), ry * math.sin(turn), tilt + 90) for turn in turns]


def limb(*joints):
    """A sausage through joints of (x, y, radius)."""
    path, radii = np.array(joints, float)[:, :2], np.array(joints, float)[:, 2:]
    ways = np.gradient(path, axis=0)
    ways /= np.linalg.norm(ways, axis=1, keepdims=True)
    sides = ways[:, ::-1] * (1, -1) * radii
    ends = path[-1] + ways[-1] * radii[-1] * 1.3, path[0] - ways[0] * radii[0] * 1.3
    return [tuple(point) for point in (*(path + sides), ends[0], *(path - sides)[::-1], ends[1])]


def rib(root, tip, bow, shares):
    root, tip = np.array(root, float), np.array(tip, float)
    left = (tip - root)[::-1] * (-1, 1) / np.linalg.norm(tip - root)
    return [root + (tip - root) * t + left * bow * 4 * t * (1 - t) for t in shares], left


def leaf(root, tip, width, bow=0):
    """Pointed at both ends. A positive bow bends its middle to the left of its direction."""
    middle, left = rib(root, tip, bow, (0.2, 0.48, 0.8))
    sides = [left * width / 2 * share for share in (0.7, 1, 0.62)]
    outline = [root, *(p + s for p, s in zip(middle, sides)), tip, *[p - s for p, s in zip(middle, sides)][::-1]]
    return [tuple(point) for point in outline]


def vein(root, tip, bow=0):
    return line(*map(tuple, rib(root, tip, bow, (0.1, 0.35, 0.6, 0.82))[0]))


def patch(outline, colour):
    return Mark("patch", outline, colour)


def line(*points):
    return Mark("line", list(points))


def dot(x, y, rx, ry=None):
    return [Mark("ink", oval(x, y, rx, ry)), Mark("white", oval(x + rx * 0.3, y + (ry or rx) * 0.38, rx * 0.36))]


def eye(x, y, radius, look=(0, 0)):
    return [patch(oval(x, y, radius), "white"), *dot(x + look[0], y + look[1], radius * 0.62)]


def smile(x, y, half_width, drop):
    return line((x - half_width, y), (x - half_width / 2, y - drop * 0.78), (x, y - drop),
                (x + half_width / 2, y - drop * 0.78), (x + half_width, y))


def face(y, size):
    """Seen from the front; `size` is the distance between the eyes."""
    eyes = dot(-size / 2, y, size * 0.18, size * 0.24) + dot(size / 2, y, size * 0.18, size * 0.24)
    cheeks = pair(Mark("blush", oval(size * 0.82, y - size * 0.46, size * 0.2, size * 0.14), "blush"))
    return cheeks + eyes + [smile(0, y - size * 0.46, size * 0.36, size * 0.26)]


def curve(points, closed, steps=6):
    """The Catmull-Rom spline through the points."""
    p = np.array(points, float)
    p = np.vstack([p[-1:], p, p[:2]] if closed else [p[:1], p, p[-1:]])
    before, start, end, after = (p[i:len(p) - 3 + i, None] for i in range(4))
    t = np.linspace(0, 1, steps, endpoint=False)[None, :, None]
    along = start + (end - start) * t * t * (3 - 2 * t) + (end - before) / 2 * t * (1 - t) ** 2 - (after - start) / 2 * t * t * (1 - t)
    along = along.reshape(-1, 2)
    return along if closed else np.vstack([along, p[-1:]])


def kept_within(points, polygon, margin):
    """Pulls the points that lie further than `margin` outside the polygon back to that distance."""
    start, edge = polygon[None], (np.roll(polygon, -1, axis=0) - polygon)[None]
    offset = points[:, None] - start
    share = np.clip((offset * edge).sum(2) / (edge * edge).sum(2), 0, 1)
    gaps = offset - edge * share[..., None]
    gap = gaps[np.arange(len(points)), np.linalg.norm(gaps, axis=2).argmin(1)]
    distance = np.linalg.norm(gap, axis=1, keepdims=True)

    ahead = offset - edge
    winding = np.arctan2(np.cross(offset, ahead), (offset * ahead).sum(2)).sum(1)
    stray = (np.abs(winding) < math.pi)[:, None] & (distance > margin)
    return np.where(stray, points - gap * (1 - margin / np.maximum(distance, 1e-6)), points)
