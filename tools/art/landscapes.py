#!/usr/bin/env python3
"""Draws the level menu's backdrops and the cards of the three environments into content/art/game/."""

import math
import random

from svg import circle, ellipse, gradient, line, path, place, rect, save

# Scenes are laid out for 1920 across, and reach further to each side for wider screens.
LEFT, WIDTH, HEIGHT = -240, 2400, 1080


def hills(y, rise, bumps, fill, seed):
    dice, step = random.Random(seed), WIDTH / bumps
    d = f"M{LEFT} {HEIGHT} V{y}"
    for i in range(bumps):
        crest, foot = y - rise * dice.uniform(0.9, 2), y + rise * dice.uniform(-0.2, 0.2)
        x = LEFT + i * step
        d += f" C{x + 0.25 * step:.0f} {crest:.0f} {x + 0.7 * step:.0f} {crest:.0f} {x + step:.0f} {foot:.0f}"
    return path(d + f" V{HEIGHT}Z", fill)


def treeline(y, size, fill, seed):
    dice = random.Random(seed)
    places = range(LEFT, LEFT + WIDTH + size, size)
    crowns = [circle(x, y + dice.randint(-30, 30), size + dice.randint(-18, 22), fill) for x in places]
    return crowns + [rect(LEFT, y, WIDTH, HEIGHT - y, fill)]


def cloud(fill):
    return path("M-130 30 A36 36 0 0 1 -95 -28 A58 58 0 0 1 10 -52 A48 48 0 0 1 88 -26 A32 32 0 0 1 125 30Z", fill)


def glow(x, y, radius, fill):
    return [circle(x, y, radius * k, fill, opacity=alpha) for k, alpha in ((2.4, 0.12), (1.6, 0.22), (1, 1))]


def leaf(fill, vein):
    return [path("M0 0 C40 -62 150 -70 230 10 C150 -4 70 44 0 0Z", fill), line("M8 -2 Q110 -36 205 0", vein, 4)]


def fern(fill, vein):
    return [place(0, 0, leaf(fill, vein), 1 - abs(t + 90) / 300, t) for t in (-170, -10, -140, -40, -112, -72)]


def palm(fill, vein):
    trunk = path("M-24 0 C-20 -150 10 -290 50 -400 L76 -392 C44 -280 26 -150 26 0Z", "#b5733f")
    rings = [line(f"M{x} {y} q20 10 36 4", "#935a30", 5) for x, y in ((-17, -70), (-9, -150), (6, -230), (25, -310))]
    fronds = [place(62, -398, leaf(fill, vein), 0.95, t * side, side < 0) for side in (1, -1) for t in (28, -12, -52)]
    return [trunk, rings, fronds, circle(48, -380, 17, "#6d4224"), circle(80, -376, 16, "#7d4d2a")]


def mushroom(cap, spots):
    return [
        path("M-34 0 C-20 -70 -24 -130 -20 -190 H24 C26 -130 24 -70 40 0 Q0 14 -34 0Z", "#efe6f4"),
        ellipse(0, -186, 128, 24, "#c9b4dd"),
        path("M-140 -190 C-130 -340 130 -340 140 -190 Q0 -222 -140 -190Z", cap),
        [ellipse(x, y, r, r * 0.7, spots) for x, y, r in ((-76, -234, 20), (-8, -270, 24), (68, -238, 18), (12, -226, 9))],
    ]


def flower(petal):
    petals = [circle(15 * math.sin(i * 1.257), -15 * math.cos(i * 1.257), 11, petal) for i in range(5)]
    return petals + [circle(0, 0, 8, "#ffd94f")]


def arch():
    stones, tones = [], ("#e39a63", "#d9844f", "#eaa873")
    for side in (-1, 1):
        stones += [rect(side * 150 - 52, -84 * (i + 1), 104, 80, tones[(i + side) % 3], 14) for i in range(3)]
    wedge = "M-46 -196 Q-48 -204 -38 -205 Q0 -211 38 -205 Q48 -204 46 -196 L25 -108 Q0 -100 -25 -108Z"
    stones += [place(0, -254, path(wedge, tones[i % 3]), 1, -75 + 30 * i) for i in range(6)]
    vine = line("M-170 -370 C-110 -470 -20 -440 -30 -330", "#4f9d3a", 9)
    ivy = [place(x, y, leaf("#6dbb45", "#6dbb45"), 0.24, t) for x, y, t in ((-150, -400, 190), (-95, -432, -80), (-42, -400, 0), (-30, -345, 70))]
    return [stones, vine, ivy]


def scatter(seed, count, top, bottom, draw):
    dice = random.Random(seed)
    return [place(LEFT + dice.uniform(0, WIDTH), dice.uniform(top, bottom), draw, dice.uniform(0.5, 1)) for _ in range(count)]


def corners(fill, vein):
    return [place(x, 1110, fern(fill, vein), s) for x, s in ((-210, 1.1), (40, 1.5), (330, 0.9), (1590, 0.85), (1880, 1.55), (2130, 1))]


def gateway():
    return [
        gradient("sky", 0, 720, "#6cc7ee", "#bfe9f2", "#ffeec2"),
        rect(LEFT, 0, WIDTH, HEIGHT, "url(#sky)"),
        glow(1190, 250, 70, "#fff6c9"),
        [place(x, y, cloud("#ffffff"), s) for x, y, s in ((250, 190, 1.2), (740, 250, 0.7), (1600, 150, 1))],
        hills(600, 130, 4, "#b4dcc0", 2),
        treeline(680, 76, "#86c577", 3),
        hills(790, 40, 3, "#69b64c", 5),
        hills(870, 36, 2, "#f1d391", 8),
        path("M930 820 C860 900 1060 930 800 1080 H1130 C1230 930 980 900 1000 820Z", "#62c6dd"),
        line("M960 880 q30 14 60 22 M1010 975 q-14 24 -50 50", "#c9f1f7", 8),
        place(960, 830, arch(), 0.95),
        [place(x, y, palm("#3f9f45", "#74c95a"), s, 0, m) for x, y, s, m in ((90, 940, 1.45, False), (640, 860, 0.8, False), (1290, 870, 0.9, True), (1820, 950, 1.5, True))],
        scatter(4, 14, 900, 1040, flower("#f26d5b")),
        corners("#2f8a3d", "#5db650"),
    ]


def glade():
    return [
        gradient("sky", 0, 760, "#2c5f86", "#46a3ab", "#b5ead6"),
        gradient("fall", 280, 850, "#e9fdff", "#7fdbe8"),
        rect(LEFT, 0, WIDTH, HEIGHT, "url(#sky)"),
        [place(x, y, cloud("#7cc4c9"), s) for x, y, s in ((330, 200, 1.3), (1500, 170, 1.1))],
        treeline(520, 96, "#4c9fa0", 1),
        path("M620 860 L660 440 Q680 320 800 310 H1120 Q1240 320 1260 450 L1310 860Z", "#58699b"),
        path("M650 450 Q660 300 800 290 H1120 Q1260 300 1270 460 Q1200 390 1130 400 H790 Q720 390 650 450Z", "#57ad6c"),
        treeline(760, 70, "#2f8478", 6),
        hills(850, 34, 3, "#4aa366", 2),
        ellipse(960, 900, 400, 84, "#63d0de"),
        rect(880, 288, 160, 580, "url(#fall)", 34),
        line("M920 360 v120 M965 470 v170 M1005 380 v90 M925 640 v110 M1003 690 v90", "#ffffff", 8),
        [circle(865 + 38 * i, 858 + i % 2 * 10, 32, "#f2feff") for i in range(6)],
        [place(x, y, mushroom(c, "#fbeaff"), s, t) for x, y, s, t, c in ((170, 980, 1.8, 5, "#8f5bd0"), (720, 960, 0.85, -6, "#c566cf"), (1215, 975, 1.05, 7, "#8f5bd0"), (1740, 990, 1.6, -6, "#c566cf"))],
        scatter(9, 34, 200, 980, glow(0, 0, 7, "#f6ffa8")),
        corners("#1d6659", "#3f9a77"),
    ]


def tree_of_life():
    dice = random.Random(7)
    crown = [(960 + 430 * math.cos(a) * r, 290 + 170 * math.sin(a) * r) for r in (1, 0.5) for a in (i * 0.52 for i in range(12))]
    platform = [line("M-60 0 L0 -190 L60 0", "#f3d6a0", 5), rect(-78, -6, 156, 24, "#c9853f", 10), glow(0, -30, 13, "#ffe58a")]
    return [
        gradient("sky", 0, 800, "#2d3a7d", "#b75f92", "#ffb65e"),
        rect(LEFT, 0, WIDTH, HEIGHT, "url(#sky)"),
        scatter(3, 40, 0, 300, circle(0, 0, 4, "#fff3d0")),
        glow(1260, 700, 90, "#ffe9a6"),
        [place(x, y, cloud("#f4a08f"), s) for x, y, s in ((240, 470, 1.3), (1680, 400, 1.1))],
        hills(780, 70, 4, "#b0608a", 4),
        treeline(840, 64, "#6b4583", 2),
        hills(930, 44, 1, "#c88a45", 3),
        [place(x, y, platform, s) for x, y, s in ((740, 620, 1), (1185, 570, 0.9))],
        path("M740 940 C880 860 890 620 800 380 H1120 C1030 620 1040 860 1190 940 Q1080 950 1030 915 Q960 970 890 915 Q830 950 740 940Z", "#74422f"),
        line("M925 500 q22 150 -6 330 M1005 560 q-12 130 22 270", "#935a3c", 11),
        [circle(x, y + 18, 118, "#cf5f86") for x, y in crown],
        [circle(x, y - 8, dice.randint(88, 104), dice.choice(("#f08aa4", "#f59db0"))) for x, y in crown],
        [place(x + dice.randint(-60, 60), y + dice.randint(-60, 50), flower("#fff0f0"), 0.8) for x, y in crown],
        scatter(5, 26, 480, 1020, ellipse(0, 0, 11, 6, "#ffc9d4")),
        corners("#33306b", "#5a4b94"),
    ]


for name, draw in (("entrance", gateway), ("core", glade), ("tree", tree_of_life)):
    save(f"game/backdrop_{name}", WIDTH, HEIGHT, place(-LEFT, 0, draw()))
    save(f"game/card_{name}", 400, 440, place(200 - 960 * 0.52, -92, draw(), 0.52))
