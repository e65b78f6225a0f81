#!/usr/bin/env python3
"""Draws the portraits of the twelve nature elements into content/art/elements/."""

from svg import circle, ellipse, line, outlined, path, place, save

INK = "#4a2c17"
EDGE = outlined(INK, 6)
RED, ORANGE, YELLOW, GREEN, LIME, BLUE, VIOLET, PINK, CREAM = (
    "#e8503c", "#f7962e", "#ffd04a", "#3fa548", "#9bd650", "#3ba7e0", "#9a6bd6", "#f58cb0", "#fff6e0",
)


def both(shapes):
    return [place(0, 0, shapes, mirror=mirror) for mirror in (False, True)]


def eye(x, y, r=14):
    return [circle(x, y, r, "#ffffff", **outlined(INK, 4)), circle(x + 1, y, r / 2, INK)]


def shape(d, fill):
    return path(d, fill, **EDGE)


def cord(d, fill, width):
    return [line(d, INK, width + 12), line(d, fill, width)]


LEAF = shape("M0 0 C30 -50 90 -50 125 5 C80 -5 50 30 0 0Z", GREEN)
WING = [shape("M8 -10 C40 -110 120 -130 165 -125 Q160 -90 128 -78 L150 -62 Q130 -28 98 -34 L112 -10 Q60 30 8 20Z", ORANGE), path("M24 -6 C44 -62 84 -86 112 -90 Q90 -30 24 -6Z", YELLOW)]

ELEMENTS = {
    "butterfly": [
        both([
            shape("M0 10 C110 -10 140 70 100 110 C60 140 10 90 0 10Z", PINK),
            shape("M0 10 C10 -130 160 -150 150 -60 C145 0 70 20 0 10Z", ORANGE),
            circle(92, -58, 26, YELLOW), circle(72, 68, 18, CREAM), line("M6 -76 Q14 -124 40 -130", INK, 6),
        ]),
        ellipse(0, 20, 17, 66, VIOLET, **EDGE), circle(0, -56, 27, VIOLET, **EDGE), both(eye(11, -58, 9)),
    ],
    "flower": [
        cord("M0 0 V150", GREEN, 12), both(place(4, 130, LEAF, 0.8, -20)),
        [place(0, -48, ellipse(0, -62, 33, 44, PINK, **EDGE), 1, 360 / 7 * i) for i in range(7)],
        circle(0, -48, 40, YELLOW, **EDGE), both(circle(14, -54, 5, INK)), line("M-14 -36 Q0 -24 14 -36", INK, 5),
    ],
    "parrot": [
        shape("M-40 50 L-92 155 Q-50 160 -4 70Z", BLUE), cord("M-70 104 H100", "#b5733f", 12),
        shape("M20 -145 C90 -145 80 -60 72 -10 C66 70 10 110 -52 86 C-60 -10 -50 -145 20 -145Z", RED),
        shape("M-20 -50 C50 -30 20 70 -66 100 C-70 40 -66 -30 -20 -50Z", YELLOW), shape("M-66 30 Q-30 44 10 24 Q-10 80 -66 100Z", BLUE),
        shape("M64 -116 C120 -120 126 -60 100 -40 Q96 -68 68 -66Z", CREAM), eye(34, -100, 17),
    ],
    "palm": [
        ellipse(0, 138, 96, 20, "#f1d391", **EDGE), shape("M-28 138 Q-30 30 -12 -60 H14 Q6 40 26 138Z", "#b5733f"),
        both([place(0, -62, LEAF, 1.15, turn) for turn in (30, -10, -52)]), both(circle(15, -46, 17, "#7d4d2a", **EDGE)),
    ],
    "frog": [
        both([ellipse(96, 66, 42, 50, GREEN, **EDGE), ellipse(104, 116, 44, 15, GREEN, **EDGE)]),
        ellipse(0, 50, 84, 74, LIME, **EDGE), ellipse(0, 70, 50, 46, CREAM), both(circle(56, -84, 38, LIME, **EDGE)),
        ellipse(0, -30, 108, 60, LIME, **EDGE), both([eye(56, -86, 24), circle(76, -22, 12, PINK)]), line("M-50 -24 Q0 18 50 -24", INK, 6),
    ],
    "mushroom": [
        shape("M-38 0 Q-40 80 -56 128 Q0 150 56 128 Q40 80 38 0Z", CREAM), shape("M-146 0 C-140 -180 140 -180 146 0 Q0 44 -146 0Z", VIOLET),
        [circle(x, y, r, CREAM) for x, y, r in ((-80, -42, 24), (-4, -88, 26), (78, -46, 22), (4, -16, 14))],
        both(circle(17, 66, 6, INK)), line("M-14 88 Q0 100 14 88", INK, 5),
    ],
    "fish": [
        shape("M-70 0 L-150 -66 Q-124 0 -150 66Z", YELLOW), shape("M-30 -60 Q0 -130 64 -72Z", YELLOW), ellipse(26, 0, 116, 82, ORANGE, **EDGE),
        line("M-34 -58 Q-14 0 -34 58 M22 -68 Q46 0 22 68", CREAM, 18), eye(88, -20, 19), line("M100 32 Q116 38 130 26", INK, 6),
    ],
    "dragonfly": [
        both([place(0, -34, ellipse(80, 0, 74, 24, "#c9f1f7", **EDGE), 1, turn) for turn in (18, -18)]),
        cord("M0 0 V140", BLUE, 18), line("M-8 50 h16 M-8 80 h16 M-8 110 h16", INK, 4), ellipse(0, -30, 23, 38, GREEN, **EDGE),
        circle(0, -88, 30, BLUE, **EDGE), both(eye(19, -100, 17)),
    ],
    "toucan": [
        cord("M-110 112 H60", "#b5733f", 12), shape("M-80 60 L-112 156 H-66 L-30 90Z", "#3a3550"),
        shape("M-30 -130 C40 -130 40 -50 30 10 C20 90 -30 112 -86 90 C-110 0 -100 -130 -30 -130Z", "#3a3550"),
        path("M-40 -108 C30 -130 34 -50 24 14 C-40 20 -70 -80 -40 -108Z", YELLOW),
        shape("M12 -118 C90 -144 160 -100 156 -48 Q90 -66 26 -54Z", ORANGE), line("M24 -80 Q96 -92 152 -56", INK, 4), eye(-16, -86, 16),
    ],
    "chameleon": [
        cord("M-60 76 H150", "#b5733f", 10), cord("M-60 0 C-150 0 -150 120 -90 116 C-56 110 -70 66 -98 80", GREEN, 20),
        cord("M-24 30 L-12 68 M48 30 L60 68", GREEN, 14), shape("M-84 14 C-70 -110 70 -110 84 10 Q0 60 -84 14Z", LIME),
        line("M-36 -44 V6 M0 -58 V12", GREEN, 12), shape("M50 -96 C120 -84 160 -30 150 0 Q100 30 56 0 Q36 -40 50 -96Z", LIME),
        eye(96, -38, 20), line("M104 -2 Q126 6 146 -6", INK, 5),
    ],
    "fruit": [
        line("M0 -70 Q-4 -110 -22 -130", INK, 12), place(-4, -100, LEAF, 0.9, -14),
        shape("M0 -70 C130 -130 170 60 50 132 Q0 150 -50 132 C-170 60 -130 -130 0 -70Z", ORANGE),
        path("M88 -36 C122 20 92 92 40 120 Q96 50 88 -36Z", RED), line("M-78 0 Q-74 -42 -44 -46", CREAM, 13),
    ],
    "firebird": [
        [place(0, 40, shape("M0 0 C-34 50 -20 90 0 118 C20 90 34 50 0 0Z", fill), 1, turn) for turn, fill in ((32, RED), (-32, RED), (0, YELLOW))],
        both(WING), ellipse(0, 4, 33, 54, RED, **EDGE), shape("M-16 -90 Q-24 -126 0 -150 Q24 -126 16 -90Z", YELLOW),
        circle(0, -66, 34, RED, **EDGE), both(eye(15, -72, 10)), path("M-10 -58 H10 L0 -38Z", YELLOW, **outlined(INK, 4)),
    ],
}

for name, picture in ELEMENTS.items():
    save(f"elements/{name}", 360, 360, place(180, 180, picture))
