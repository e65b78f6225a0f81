"""Shapes for the art generators, limited to what the game's SVG reader draws: no text, clipping or filters."""

import math
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "content" / "art"


def element(tag, **attributes):
    def spell(value):
        return f"{round(value, 2):g}" if isinstance(value, float) else value

    pairs = (f'{name.replace("_", "-")}="{spell(value)}"' for name, value in attributes.items() if value is not None)
    return f"<{tag} {' '.join(pairs)}/>"


def outlined(colour, width):
    return dict(stroke=colour, stroke_width=width, stroke_linejoin="round", stroke_linecap="round")


def path(d, fill, **style):
    return element("path", d=d, fill=fill, **style)


def line(d, colour, width, **style):
    return path(d, "none", **outlined(colour, width), **style)


def circle(x, y, r, fill, **style):
    return element("circle", cx=x, cy=y, r=r, fill=fill, **style)


def ellipse(x, y, rx, ry, fill, **style):
    return element("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, **style)


def rect(x, y, width, height, fill, radius=None, **style):
    return element("rect", x=x, y=y, width=width, height=height, rx=radius, fill=fill, **style)


def star(x, y, outer, inner, fill, points=5, **style):
    corners = []
    for i in range(2 * points):
        radius, angle = (inner if i % 2 else outer), math.pi * i / points
        corners.append(f"{x + radius * math.sin(angle):.1f} {y - radius * math.cos(angle):.1f}")
    return path("M" + " L".join(corners) + "Z", fill, **style)


def gradient(name, top, bottom, *colours):
    """A vertical gradient between two heights, used as the fill "url(#name)"."""
    stops = "".join(element("stop", offset=i / (len(colours) - 1), stop_color=c) for i, c in enumerate(colours))
    return (
        f'<defs><linearGradient id="{name}" gradientUnits="userSpaceOnUse" x1="0" y1="{top}" x2="0" y2="{bottom}">'
        f"{stops}</linearGradient></defs>"
    )


def flatten(shapes):
    return shapes if isinstance(shapes, str) else "\n".join(flatten(shape) for shape in shapes if shape)


def place(x, y, shapes, scale=1, turn=0, mirror=False):
    transform = f"translate({x:.1f} {y:.1f}) rotate({turn:.1f}) scale({-scale if mirror else scale:.3g} {scale:.3g})"
    return f'<g transform="{transform}">\n{flatten(shapes)}\n</g>'


def save(name, width, height, shapes):
    file = ART / f"{name}.svg"
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
        f"{flatten(shapes)}\n</svg>\n"
    )
