#!/usr/bin/env python3
"""Draws the tutorial's cards into content/art/tutorial/. A card is a flip-book: each function draws one page of it."""

from figures import CROSS, EMBLEMS, INK, arrow, board, catapult, hand, monkey, pad_button, poacher, rock
from svg import circle, ellipse, line, outlined, path, place, rect, save, star

PAGES = 6
EDGE = outlined(INK, 5)
WOOD, BLUE, GOLD, RED, STONE = "#cf8f48", "#4a94e8", "#ffd04a", "#e8603c", "#68707c"

# The things of the game. Those that stand have their origin at their foot, the others at their centre.


def key():
    return [rect(-24, -24, 48, 48, GOLD, 9, **EDGE), circle(0, -7, 7, "none", **outlined(INK, 4)), line("M0 1 V15 M0 9 h7", INK, 4)]


def cage(opened=False):
    if opened:
        return [star(0, -62, 66, 44, "#ffe98a", 10), rect(-44, -12, 88, 12, "#8a5a2f", 5, **EDGE), place(0, -62, monkey(), 0.66)]
    bars = [line(f"M{x} -74 V-8", "#55627c", 6) for x in (-38, -17, 17, 38)]
    return [place(0, -38, monkey(), 0.5), bars, rect(-44, -12, 88, 12, "#8a5a2f", 5, **EDGE), rect(-46, -86, 92, 14, RED, 6, **EDGE)]


def crate():
    return place(0, 0, EMBLEMS["block"], 0.86)


def splinters():
    pieces = ((-44, -26, 30), (42, -30, -40), (-36, 26, -20), (44, 22, 60), (0, -48, 80))
    return [place(x, y, rect(-15, -6, 30, 12, "#f0d199", 3, **outlined(INK, 4)), 1, turn) for x, y, turn in pieces]


def bamboo():
    canes = [rect(x, -32, 20, 64, "#a5c93c", 8, **outlined(INK, 4)) for x in (-30, -10, 10)]
    return [canes, rect(-32, -5, 64, 10, WOOD, 4, **outlined(INK, 4))]


def stone(width=66, height=64):
    return [rect(-width / 2, -height / 2, width, height, STONE, 10, **EDGE), line(f"M{12 - width / 2} {13 - height / 2} h22", "#97a0ac", 6)]


def target(size=0.8):
    return place(0, 0, EMBLEMS["target"], size)


def switch(hit):
    return [rect(-6, -50, 12, 50, WOOD, 4, **EDGE), place(0, -76, [circle(0, 0, 46, "#ffe98a") if hit else None, target()])]


def cog(radius, turn):
    return place(0, 0, [star(0, 0, radius, radius * 0.76, GOLD, 9, **EDGE), line(f"M{-radius / 2} 0 H{radius / 2}", INK, 5), circle(0, 0, 9, STONE, **EDGE)], 1, turn)


def pointing():
    """A hand with the tip of its finger at the origin, reaching up."""
    return place(0, 8, [hand(), rect(-12, 98, 58, 20, BLUE, 7, **EDGE)])


def bang(x, y):
    return star(x, y, 40, 20, "#fff08a", 8, **outlined("#f29b2e", 4))


def flight(start, end, rise, share, thing=None):
    """A thing `share` of the way along an arc, with dots behind it."""

    def point(t):
        return start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t - 4 * rise * t * (1 - t)

    dots = [circle(*point(i / 12), 4.5, "#f29b2e") for i in range(1, round(share * 12))]
    return [dots, place(*point(share), thing or place(0, 0, rock(), 0.42))]


def throw(page, end, start=(-215, -200), rise=45):
    """A rock that comes in on the first page and strikes on the second."""
    return [bang(*end) if page == 1 else None, flight(start, end, rise, (0.55, 1)[page])] if page < 2 else None


def ground():
    return rect(-216, -4, 432, 26, "#f0c987", 13)


def toy(x, pull=0, loaded=False):
    return [place(0, -72, board(), 1.08), place(x, -66, catapult(pull, loaded), 0.85)]


def pulling(x, pull, size):
    """The finger on the cup of a catapult that stands at (x, 0)."""
    finger = place(4, -142, place(0, 0, pointing(), 0.8, 150 + 22 + 50 * pull))
    return place(x, 0, place(6, -24, finger, 1, -22 - 50 * pull), size)


# The cards


def move(page):
    x = (50, 50, 10, -30, -70, -70)[page]
    return [toy(x), place(x + 66, -78, pointing(), 0.8, -50), place(-140, -246, arrow(), 1, 90)]


def pull(page):
    amount = (0, 0, 0.35, 0.7, 1, 1)[page]
    return [toy(40, amount), place(0, -66, pulling(40, amount, 0.85)), place(-172, -190, arrow(), 0.9)]


def shoot(page):
    amount = (0.5, 1, 0, 0, 0, 0)[page]
    return [
        ground(),
        place(-90, -18, catapult(amount, page < 2), 0.7),
        place(0, -18, pulling(-90, amount, 0.7)) if page < 2 else place(-160, -170, pointing(), 0.56, 150),
        place(140, 0, cage(page == 5)),
        place(140, -120, crate() if page < 4 else splinters()) if page < 5 else None,
        place(140, -178 if page < 4 else -112, key()) if page < 5 else None,
        bang(108, -134) if page == 3 else None,
        flight((-100, -120), (104, -136), 100, (0.55, 1)[page - 2]) if page in (2, 3) else None,
    ]


def aim(page):
    """Seen from above: the rock flies where the toy points."""
    turn = (-34, -34, -12, 12, 34, 34)[page]
    wheels = [rect(x, y, 14, 30, RED, 6, **EDGE) for x in (-42, 28) for y in (-42, 10)]
    from_above = [
        [circle(0, -76 - 24 * i, 7, "#f29b2e") for i in range(5)],
        wheels,
        rect(-30, -52, 60, 100, WOOD, 10, **EDGE),
        rect(-7, -24, 14, 70, "#e3a75c", 6, **EDGE),
        circle(0, 46, 18, RED, **EDGE),
        place(46, -6, pointing(), 0.6, -100),
    ]
    return [
        rect(-170, -130, 340, 156, "#fbfdfd", 26, **outlined(INK, 6)),
        rect(-156, -117, 312, 130, "#2f9a8c", 16),
        bang(130, -246) if page > 3 else None,
        place(130, -246, crate(), 0.8 if page < 4 else 1),
        place(0, -56, from_above, 1, turn),
    ]


def power(page):
    """A little pull throws near, and a long one far."""
    far, moment = divmod(page, 3)
    amount = (0.3, 1)[far] if moment == 0 else 0
    end = ((10, -20), (160, -52))[far]
    return [
        ground(),
        place(-100, -18, catapult(amount, moment == 0), 0.62),
        place(0, -18, pulling(-100, amount, 0.62)) if moment == 0 else None,
        place(160, -34, splinters() if page == 5 else crate()),
        flight((-110, -110), end, (50, 170)[far], moment / 2) if moment else None,
    ]


def materials(page):
    """Planks break, bamboo flies, and stone stays."""
    rocks = [place(x, (-220, -150, -86)[page], rock(), 0.45) for x in (-140, 0, 140)] if page < 3 else None
    after = max(page - 2, 0)
    return [
        ground(),
        place(-140, -34 - 8 * after, splinters() if after else crate(), 0.8 + 0.1 * after if after else 1),
        place(6 * after, -34 - 62 * after, bamboo(), 1, 35 * after),
        place(140, -34, stone()),
        [bang(x, -70) for x in (-140, 0, 140)] if page == 2 else None,
        rocks,
        place(150 + 12 * after, (-120, -140, -110)[after - 1], rock(), 0.45) if after else None,
    ]


def piston(page):
    reach = (0, 0, 18, 56, 56, 0)[page]
    return [
        ground(),
        line("M-150 -8 H-80 Q-60 -8 -60 -30 V-140 H-30", GOLD if page in (1, 2, 3) else "#b99a6b", 9),
        place(-150, 0, switch(page in (1, 2, 3))),
        rect(-30, -124, 124, 124, "#dd8055", 8, **EDGE),
        rect(10, -158, 24 + reach, 14, "#c8cfd6", **EDGE),
        rect(-46, -176, 66, 50, BLUE, 12, **EDGE),
        rect(28 + reach, -178, 14, 52, WOOD, 6, **EDGE),
        place(150, 0, cage(page == 5)),
        place(*((68, -150), (68, -150), (86, -150), (126, -150), (148, -112))[page], key()) if page < 5 else None,
        throw(page, (-160, -92), (-205, -270), 0),
    ]


def bumper(page):
    spots = [ellipse(x, y, 11, 7, "#ffffff") for x, y in ((-40, -44), (-8, -62), (26, -48), (52, -40))]
    cap = [rect(-22, -34, 44, 34, "#fff4dc", 10, **EDGE), path("M-74 -30 Q-60 -80 0 -80 T74 -30Z", "#f56fa6", **EDGE), spots]
    return [
        ground(),
        place(-80, 0, cap, 0.88 if page == 1 else 1),
        place(150, -62, stone(70, 124)),
        place(150, -158, splinters() if page == 5 else crate()),
        throw(page, (-80, -88), (-205, -240), 30),
        flight((-80, -96), (124, -190), 100, (0.35, 0.7, 1)[page - 2]) if page in (2, 3, 4) else None,
    ]


def topple(page):
    """The table tips towards the leg that breaks, and away from the bog."""
    tilt = (0, 0, 8, 22, 22, 22)[page]
    table = [place(56, -12, stone(170, 24)), place((56, 56, 66, 130)[page], -50, key()) if page < 4 else None]
    return [
        ground(),
        ellipse(-162, 6, 50, 14, "#5b3596", **EDGE),
        rect(-104, -84, 190, 84, "#dd8055", 8, **EDGE),
        place(-66, -118, crate()),
        place(48, -118, crate() if page < 2 else splinters()) if page < 3 else None,
        place(-64, -152, table, 1, tilt),
        place(150, 0, cage(page == 5)),
        place(144, -114, key(), 1, 70) if page == 4 else None,
        throw(page, (76, -118), (205, -260), 20),
    ]


def seesaw(page):
    tilt = 14 if page < 2 else -14
    plank = [rect(-112, -8, 224, 16, WOOD, 7, **EDGE), place(-88, -36, target(0.55)), place(86, -34, key()) if page < 2 else None]
    return [
        ground(),
        path("M-116 0 L-90 -42 L-64 0Z", "#9aa3ad", **EDGE),
        place(-90, -46, plank, 1, tilt),
        place(150, 0, cage(page == 5)),
        throw(page, (-170, -116), (-205, -270), 0),
        flight((0, -100), (150, -112), 150, (0.3, 0.65, 1)[page - 2], key()) if page in (2, 3, 4) else None,
    ]


def pulley(page):
    load = (page + 1) // 2
    basket, platform = -170 + 42 * load, -20 - 42 * load
    rocks = [place(-140 + 30 * i, basket - 12, rock(), 0.4) for i in range(load)]
    return [
        ground(),
        line(f"M-110 {basket - 44} V-262 H110 V{platform - 70}", "#b99a6b", 6),
        rect(-8, -262, 16, 262, "#8a5a2f", 6, **EDGE),
        rect(-104, -256, 208, 14, "#8a5a2f", 6, **EDGE),
        [circle(x, -250, 17, WOOD, **EDGE) for x in (-94, 94)],
        line(f"M-160 {basket} L-110 {basket - 44} L-60 {basket} M66 {platform} L110 {platform - 70} L154 {platform}", "#b99a6b", 6),
        rocks,
        rect(-164, basket - 6, 108, 44, "#f0d199", 10, **EDGE),
        place(-110, basket + 16, target(0.36)),
        rect(62, platform, 96, 14, WOOD, 6, **EDGE),
        place(110, platform - 26, key()),
        flight((-215, -270), (-130, basket - 20), 20, 0.6) if page % 2 == 0 else None,
    ]


def engine(page):
    turn = 24 * max(page - 1, 0)
    smoke = [circle(-152 + 10 * i, -196 - 26 * i, 12 + 4 * i, "#ffffff", **outlined("#cdbfb0", 3)) for i in range(min(page - 1, 3))]
    return [
        ground(),
        place(-10, -76, cog(56, turn)),
        place(104, -124, cog(78, 10 - turn)),
        smoke,
        rect(-168, -174, 30, 60, STONE, 6, **EDGE),
        rect(-184, -128, 136, 128, BLUE, 20, **EDGE),
        place(-116, -62, target(0.9)),
        place(104, -246, arrow(), 0.7, 90) if page > 1 else None,
        throw(page, (-136, -80), (-210, -250), 0),
    ]


def arm(page):
    tilt = (0, 0, 12, 26, 26, 26)[page]
    plank = [rect(-84, -8, 168, 16, WOOD, 7, **EDGE), place((0, 0, 10, 66)[page], -34, key()) if page < 4 else None]
    return [
        ground(),
        line("M-150 -8 H10", GOLD if page in (1, 2, 3) else "#b99a6b", 9),
        place(-150, 0, switch(page in (1, 2, 3))),
        rect(12, -170, 16, 170, "#8a5a2f", 6, **EDGE),
        place(20, -170, cog(26, tilt * 2)),
        place(20, -180, plank, 1, tilt),
        place(150, 0, cage(page == 5)),
        place(144, -114, key(), 1, 70) if page == 4 else None,
        throw(page, (-160, -92), (-205, -270), 0),
    ]


def stopwatch(left):
    wedge = ("M0 0 V-42 A42 42 0 1 1 -42 0Z", "M0 0 V-42 A42 42 0 0 1 0 42Z", "M0 0 V-42 A42 42 0 0 1 42 0Z")[left]
    return [rect(-14, -74, 28, 22, BLUE, 6, **EDGE), circle(0, 0, 58, BLUE, **EDGE), circle(0, 0, 44, "#ffffff", **EDGE), path(wedge, RED)]


def arcade(page):
    broken, struck = divmod(page, 2)
    crates = [place(-120, -34 - 66 * i, crate()) for i in range(3 - broken - struck)]
    top = -34 - 66 * (2 - broken)
    return [
        ground(),
        crates,
        place(-120, top, splinters()) if struck else flight((-215, -270), (-146, top - 34), 10, 0.8),
        place(90, -110, poacher(min(broken + struck + 1, 4)), 0.7),
    ]


def hard(page):
    """Free the monkey before the time is up."""
    return [
        ground(),
        place(-100, -140, stopwatch(page // 2), 1.4),
        place(110, 0, cage(page > 3), 1.3),
        place(110, -250 + 36 * page, key(), 1.2) if page < 4 else None,
    ]


def colouring(page):
    """A sheet is coloured and photographed, and the butterfly comes to life."""

    def butterfly(upper, lower):
        wings = [ellipse(26, 24, 22, 20, lower, **EDGE), ellipse(32, -18, 30, 28, upper, **EDGE), line("M2 -34 L14 -56", INK, 4)]
        return [[place(0, 0, wings, mirror=m) for m in (False, True)], rect(-8, -38, 16, 76, "#8a5a2f", 8, **EDGE)]

    coloured = butterfly("#f56fa6" if page > 0 else "#ffffff", GOLD if page > 1 else "#ffffff")
    if page > 3:
        return [ground(), star(0, -150, 140, 100, "#ffe98a", 12), place(0, -150, coloured, 1.6, (-10, 10)[page - 4])]
    markers = [rect(x, y, 30, 30, INK, 3) for x in (-136, 106) for y in (-92, 62)]
    sheet = [rect(-152, -108, 304, 216, "#ffffff", 10, **EDGE), markers, place(0, 4, coloured, 1.3)]
    tablet = [rect(-176, -128, 352, 256, "none", 26, **outlined(INK, 32)), rect(-176, -128, 352, 256, "none", 26, **outlined(BLUE, 22)), bang(170, -120)]
    brush = place(*((110, -40), (76, -60), (70, 0))[page], EMBLEMS["brush"], 1.4) if page < 3 else tablet
    return place(0, -140, [sheet, brush])


def pause(page):
    """The screen's pause button is tapped, the game stops under a panel, and its green button lets it go on."""
    paused = page in (2, 3, 4)
    scene = [
        rect(-214, -300, 428, 330, INK, 34),
        rect(-200, -286, 400, 302, "#a9ddf2", 22),
        rect(-200, -60, 400, 76, "#f0c987", 22),
        place(-110, 4, catapult(0, page < 5), 0.55),
        place(110, 4, cage(), 0.72),
        flight((-104, -52), (96, -60), 90, 0.6) if page == 5 else None,
        place(152, -240, [circle(0, 0, 38, "#ffe98a") if page == 1 else None, pause_button()]),
    ]
    panel = [
        rect(-200, -286, 400, 302, "#1d1208", 22, opacity=0.45),
        rect(-112, -236, 224, 176, "#fff4dc", 22, **EDGE),
        rect(-60, -252, 120, 34, GOLD, 17, **outlined(INK, 4)),
        circle(0, -131, 44, "#ffe98a") if page == 4 else None,
        rect(-74, -160, 148, 58, "#6cc04a", 29, **EDGE),
        path("M-10 -146 L14 -131 L-10 -116Z", INK),
    ]
    finger = {0: (172, -196, -20), 1: (158, -228, -20), 3: (22, -100, -10), 4: (8, -122, -10)}.get(page)
    return [scene, panel if paused else None, place(finger[0], finger[1], pointing(), 0.62, finger[2]) if finger else None]


def pause_button():
    """The round cream button that stands in the corner of a level."""
    return [circle(0, 0, 28, "#fbf3df", **EDGE), rect(-12, -12, 8, 24, INK, 3), rect(4, -12, 8, 24, INK, 3)]


def press(sign, outcome):
    """A finger presses a button of the board, and something follows."""

    def card(page):
        down = page in (1, 2)
        return [
            rect(-214, -262, 190, 190, "#fbfdfd", 40, **outlined(INK, 6)),
            circle(-119, -166, 82, "#ffe98a") if down else None,
            place(-119, -166, pad_button(sign), 1.1 if down else 1.25),
            place(-96, -128 if down else -98, pointing(), 0.95, -15),
            [place(18, -166, arrow(), 0.7, -90), place(134, -166, outcome)] if page > 1 else None,
        ]

    return card


def mouse(side):
    """With its left (-1) or right (1) button held."""
    return [
        rect(-24, -36, 48, 72, "#ffffff", 24, **EDGE),
        place(0, 0, path("M0 -36 A24 24 0 0 1 24 -12 V0 H0Z", "#f29b2e", **EDGE), mirror=side < 0),
        line("M-24 0 H24", INK, 5),
    ]


# For the panel of the simulated board: the same gestures with a mouse.
WITH_A_MOUSE = {
    "move": [place(80, 56, catapult(0, False), 0.3), place(80, 108, mouse(1), 0.9), [place(x, 108, arrow(), 0.5, turn) for x, turn in ((28, 90), (132, -90))]],
    "pull": [place(92, 56, catapult(1), 0.3), place(62, 108, mouse(-1), 0.9), place(116, 110, arrow(), 0.7)],
}
HINTED = [crate(), circle(0, 0, 58, "none", **outlined(INK, 16)), circle(0, 0, 58, "none", **outlined("#ffe04d", 9)),
          [place(0, 0, path("M-14 -76 H14 L0 -44Z", "#ffe04d", **outlined(INK, 4)), 1, turn) for turn in (0, 90, 180, 270)]]
CARDS = {card.__name__: card for card in (move, pull, shoot, aim, power, materials, piston, bumper, topple, seesaw, pulley, engine, arm, arcade, hard, colouring, pause)}
CARDS["hint"] = press(CROSS, HINTED)
CARDS["hint_left"] = press("M-19 -2 a19 19 0 0 0 38 0 a19 19 0 0 0 -38 0", HINTED)

if __name__ == "__main__":
    paper = [rect(4, 12, 492, 378, "#1d1208", 48, opacity=0.2), rect(3, 3, 494, 376, "#fff4dc", 46, **outlined(INK, 6))]
    for name, card in CARDS.items():
        for page in range(PAGES):
            save(f"tutorial/{name}/{page}", 500, 390, [paper, place(250, 330, card(page))])
    for name, picture in WITH_A_MOUSE.items():
        save(f"tutorial/mouse_{name}", 160, 146, picture)
    save("tutorial/hand", 200, 240, place(84, 8, pointing(), 1.8))
