#!/usr/bin/python3
"""Makes everything of the nature elements from drawings.py: the models, their pictures and the printable sheets.

The printed lines run 3 mm outside each model's outline, so that a sheet which is photographed a little askew still
puts only the child's colours on the model's edge.
"""

import os
import pathlib
import subprocess
import tempfile

import numpy as np
import yaml

from drawings import ELEMENTS
from figures import curve, kept_within

ROOT = pathlib.Path(__file__).resolve().parents[2]
PALETTE = yaml.safe_load((ROOT / "content/models/palette.yaml").read_text())
INK = "#3a2415"
MARGIN, OUTLINE, LINE = 3, 1.5, 1.1

PAGE, SQUARE = (297, 210), 180
MARKER_SIDE = 36
MARKER_PLACES = [(-120, 77), (120, 77), (120, -77), (-120, -77)]  # Clockwise, for the ids from the largest down.
# The first markers of the dictionary DICT_4X4_50: the white bits, row by row.
MARKERS = [
    0xB532, 0x0F9A, 0x332D, 0x9946, 0x549E, 0x79CD, 0x9E2E, 0xC4F2, 0xFEDA, 0xCF56, 0xF991, 0x11A7,
    0x0EB7, 0x2A0F, 0x24B1, 0x263E, 0x4665, 0x6600, 0x6C5E, 0x76AF, 0x868B, 0xB02B, 0xCCD5, 0xDD82,
    0xFE47, 0x9471, 0xACE4, 0xA554, 0x2123, 0x346F, 0x4415, 0x57B2, 0x9ECF, 0xF0CB, 0x08AE, 0x0929,
    0x1875, 0x04FF, 0x0DF6, 0x1C5A, 0x1718, 0x2A28, 0x328C, 0x38B2, 0x24E8, 0x2EEB, 0x2D3F, 0x4B64,
]


def number(value):
    return f"{round(float(value), 1) + 0:g}"


def path(points, closed, fill="none", stroke="none", width=0):
    steps = np.diff(np.round(points * (1, -1), 1), axis=0, prepend=[[0, 0]])
    data = "m" + " ".join(f"{number(x)},{number(y)}" for x, y in steps) + ("z" if closed else "")
    pen = f' stroke="{stroke}" stroke-width="{number(width)}"' if width else ""
    return f'<path d="{data}" fill="{fill}"{pen}/>'


def draw_mark(mark, outline, paint):
    closed = mark.kind != "line"
    points = curve(mark.points, closed, 5)
    if not np.array_equal(points, kept_within(points, outline, MARGIN)):
        points = kept_within(curve(mark.points, closed, 14), outline, MARGIN + LINE / 2)
    if mark.kind in ("patch", "line"):
        return path(points, closed, paint(mark.colour) if closed else "none", INK, LINE)
    return path(points, closed, {"ink": INK, "white": "#fff"}.get(mark.kind) or paint(mark.colour))


def draw(parts, paint, outline_width=OUTLINE):
    shapes = []
    for part in parts:
        outline, colour = curve(part.outline, True), paint(part.colour)
        shapes.append(path(outline, True, "none", INK, 2 * (MARGIN + outline_width)))
        shapes.append(path(outline, True, colour, colour, 2 * MARGIN))
        shapes += [draw_mark(mark, outline, paint) for mark in part.marks]
    return shapes


def uncoloured(_name):
    return "#fff"


def rectangle(x, y, width, height, style):
    return f'<rect x="{x - width / 2:g}" y="{-y - height / 2:g}" width="{width:g}" height="{height:g}" {style}/>'


def markers(index):
    cell, shapes = MARKER_SIDE / 6, []
    for corner, (x, y) in enumerate(MARKER_PLACES):
        bits = MARKERS[4 * index + 3 - corner]
        cells = "".join(f"M{x + (i % 4 - 2) * cell:g},{(i // 4 - 2) * cell - y:g}h{cell:g}v{cell:g}h-{cell:g}z"
                        for i in range(16) if bits >> (15 - i) & 1)
        shapes += [rectangle(x, y, MARKER_SIDE, MARKER_SIDE, 'fill="#000"'), f'<path d="{cells}" fill="#fff"/>']
    return shapes


def svg(shapes, size, width, unit=""):
    """`size` is in millimetres, around the middle, and `width` in pixels unless a unit is given."""
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}{unit}" height="{round(width * size[1] / size[0])}{unit}" '
            f'viewBox="{-size[0] / 2:g} {-size[1] / 2:g} {size[0]} {size[1]}">')
    return "\n".join([head, '<g stroke-linejoin="round" stroke-linecap="round">', *shapes, "</g></svg>\n"])


def sheet(index, parts, paint):
    return [rectangle(0, 0, *PAGE, 'fill="#fff"'), *markers(index), *draw(parts, paint)]


def mask(parts):
    """Where to hold the sheet: its edge, its markers, and a ghost of the drawing."""
    pen = 'fill="none" stroke="#ffe04d" stroke-width="1.6" rx="5"'
    frames = [rectangle(x, y, MARKER_SIDE + 9, MARKER_SIDE + 9, pen) for x, y in MARKER_PLACES]
    ghost = [path(curve(part.outline, True), True, "#fff", "#fff", 2 * MARGIN) for part in parts]
    edge = rectangle(0, 0, PAGE[0] - 2, PAGE[1] - 2, 'fill="none" stroke="#fff" stroke-width="1.2" rx="6" stroke-dasharray="6 5"')
    return [edge, *frames, '<g opacity="0.06">', *ghost, "</g>"]


def lettering(index, names):
    def text(x, y, size, words):
        return (f'<text x="{x}" y="{y}" font-family="Quicksand" font-weight="bold" font-size="{size}" '
                f'text-anchor="middle" fill="{INK}">{words}</text>')

    names = list(dict.fromkeys(names.split(", ")))
    ring = f'<circle cx="-120" cy="0" r="14" fill="none" stroke="{INK}" stroke-width="1.2"/>'
    return [ring, text(-120, 5.6, 16, index + 1), text(-120, 27, 8, "Nubo"),
            *(text(120, 9 * (i - len(names) / 2) + 6, 5.2, name) for i, name in enumerate(names))]


def model(parts):
    lines = ["# Made by tools/elements/make.py. Millimetres on the sheet, whose middle square is the texture.",
             "scale: 0.01", "group:"]
    for part in parts:
        points = ", ".join(f"[{number(x)}, {number(y)}]" for x, y in part.outline)
        cushion = f"pillow: [{points}], smooth: 1, depth: {part.depth}, uv: {{rect: [-90, -90, {SQUARE}, {SQUARE}]}}"
        if part.sway:
            cushion += f", sway: [0, {part.sway}], along: out"
        if part.lift:
            cushion += f", at: [0, 0, {part.lift}], mirror: z"
        lines.append(f"  - {{group: [{{{cushion}}}], turn: {part.turn}}}" if part.turn else f"  - {{{cushion}}}")
    return "\n".join(lines) + "\n"


def write(file, text):
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_text(text)
    return file


def main():
    art, square = ROOT / "content/art/elements", (SQUARE, SQUARE)
    with tempfile.TemporaryDirectory() as scratch:
        pages = []
        for index, (drawing, names) in enumerate(ELEMENTS.items()):
            name, parts = drawing.__name__, drawing()
            write(ROOT / f"content/models/elements/{name}.yaml", model(parts))
            write(art / f"{name}.svg", svg(draw(parts, PALETTE.get, 2.2), (184, 184), 320))
            paper = rectangle(0, 0, *square, 'fill="#fff"')
            write(art / f"outlines/{name}.svg", svg([paper, *draw(parts, uncoloured)], square, 384))
            write(art / f"masks/{name}.svg", svg(mask(parts), PAGE, 891))
            write(art / f"coloured_sheets/{name}.svg", svg(sheet(index, parts, PALETTE.get), PAGE, 891))
            page = svg(sheet(index, parts, uncoloured) + lettering(index, names), PAGE, PAGE[0], "mm")
            pages.append(write(pathlib.Path(scratch) / f"{name}.svg", page))
        subprocess.run(["rsvg-convert", "--format=pdf", "--output", ROOT / "docs/colouring-sheets.pdf", *pages],
                       check=True, env={**os.environ, "SOURCE_DATE_EPOCH": "0"})


if __name__ == "__main__":
    main()
