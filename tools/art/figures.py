#!/usr/bin/env python3
"""Draws the characters, medals and how-to pictures of the game's screens into content/art/game/."""

from svg import circle, ellipse, line, outlined, path, place, rect, save, star

INK = "#4a2c17"
EDGE = outlined(INK, 6)


def poacher(mood):
    """His head, from smug (0) to fuming (4)."""
    skin = ("#f6c9a0", "#f6c39a", "#f5b18c", "#f2957a", "#ec6f5f")[mood]
    mouth = (
        line("M-26 86 Q8 104 36 78", INK, 7),
        line("M-22 90 H24", INK, 7),
        line("M-26 98 Q0 80 26 98", INK, 7),
        [rect(-36, 78, 72, 28, "#ffffff", 12, **EDGE), line("M-12 80 v24 M12 80 v24", INK, 4)],
        [path("M-40 112 Q-40 66 0 66 Q40 66 40 112 Q0 102 -40 112Z", "#7d1f1f", **EDGE), ellipse(0, 98, 18, 7, "#f08a8a")],
    )[mood]
    frown = (-4, 2, 10, 17, 24)[mood]
    side = [
        ellipse(38, 4, 19, 21, "#ffffff", **outlined(INK, 4)),
        circle(34, 8, 8 - mood * 0.7, INK),
        path("M17 2 A21 23 0 0 1 59 2Z", skin, **outlined(INK, 4)) if mood == 0 else None,
        line(f"M64 {-24 - frown / 3:.0f} L14 {-28 + frown}", "#5b3a22", 13),
        path("M0 48 C26 30 52 62 82 36 C84 78 30 86 0 64Z", "#5b3a22"),
    ]
    steam = [circle(x, y, r, "#ffffff", **outlined("#cdbfb0", 3)) for x, y, r in ((126, 22, 10), (140, 0, 14), (138, -30, 18))]
    hat = [
        path("M-88 -48 C-92 -160 92 -160 88 -48Z", "#d9c08a", **EDGE),
        path("M-87 -72 Q0 -90 87 -72 L88 -48 H-88Z", "#8a5a2f"),
        path("M-124 -36 Q0 -92 124 -36 Q0 -56 -124 -36Z", "#e8d3a2", **outlined(INK, 7)),
        ellipse(0, -134, 15, 8, "#c2a56b", **outlined(INK, 5)),
    ]
    both = lambda shapes: [place(0, 0, shapes, mirror=m) for m in (False, True)]
    return [
        both(circle(96, 22, 20, skin, **EDGE)),
        path("M-88 -50 C-112 60 -80 132 0 132 C80 132 112 60 88 -50Z", skin, **EDGE),
        mouth,
        both(side),
        ellipse(0, 36, 21, 17, "#e5806a", **outlined(INK, 4)),
        path("M78 -22 q-18 28 0 32 q18 -4 0 -32Z", "#8fdcf5") if mood in (2, 3) else None,
        both(steam[: 2 * mood - 5]) if mood >= 3 else None,
        place(0, -16 if mood == 4 else 0, hat, 1, -6 if mood == 4 else 0),
    ]


def monkey():
    ears = [[circle(x, 0, 19, "#a5622f", **outlined(INK, 4)), circle(x, 0, 10, "#f6cf9f")] for x in (-50, 50)]
    return [
        ears,
        circle(0, 0, 48, "#a5622f", **outlined(INK, 4)),
        path("M0 -18 C-14 -40 -46 -26 -32 4 C-48 48 48 48 32 4 C46 -26 14 -40 0 -18Z", "#f6cf9f"),
        [[circle(x, -8, 6.5, INK), circle(x + 2, -10, 2, "#ffffff")] for x in (-16, 16)],
        path("M-18 13 Q0 44 18 13 Q0 18 -18 13Z", "#9c2f2f"),
        ellipse(0, 6, 5, 3, INK),
    ]


def rock():
    return [
        path("M-44 -14 L-20 -44 L22 -42 L46 -10 L38 30 L2 46 L-36 30Z", "#9aa3ad", **EDGE),
        path("M-34 -12 L-16 -35 L17 -34 L2 -10Z", "#c8cfd6"),
        path("M39 -6 L33 26 L3 39 L14 10Z", "#7b8490"),
    ]


def catapult(pull=0, loaded=True):
    """Seen from the side, throwing to the right; `pull` runs from 0 (at rest) to 1."""
    arm = [
        rect(-9, -128, 18, 136, "#e3a75c", 8, **outlined(INK, 5)),
        place(22, -130, rock(), 0.46) if loaded else None,
        path("M14 -160 A30 30 0 0 0 14 -100Z", "#e8603c", **outlined(INK, 5)),
    ]
    wheels = [[circle(x, 0, 25, "#8a5a2f", **outlined(INK, 5)), circle(x, 0, 8, "#ffd04a")] for x in (-48, 52)]
    return [
        place(6, -24, arm, 1, -22 - 50 * pull),
        path("M6 -26 L36 -88 L66 -26Z", "#b9793c", **outlined(INK, 5)),
        rect(-80, -34, 164, 28, "#cf8f48", 12, **outlined(INK, 5)),
        wheels,
    ]


def board(lit="#c9fbff"):
    cells = [(row, column) for row in range(4) for column in range(4)]
    leds = [
        ellipse((column - 1.5) * (58 + 9 * row), row * 25 - 33, 12, 7, lit if {row, column} <= {1, 2} else "#6fc2b4")
        for row, column in cells
    ]
    return [
        path("M-178 62 V80 Q-178 92 -160 92 H160 Q178 92 178 80 V62Z", "#d9d2c4", **EDGE),
        path("M-112 -62 H112 Q124 -62 128 -52 L178 58 Q180 70 164 70 H-164 Q-180 70 -178 58 L-128 -52 Q-124 -62 -112 -62Z", "#fbfdfd", **EDGE),
        path("M-106 -50 H106 Q114 -50 117 -43 L162 50 Q164 59 152 59 H-152 Q-164 59 -162 50 L-117 -43 Q-114 -50 -106 -50Z", "#2f9a8c"),
        leds,
    ]


def arrow(fill="#58b947"):
    return path("M-14 -40 H14 V0 H34 L0 40 L-34 0 H-14Z", fill, **outlined(INK, 5))


def hand():
    d = "M-11 0 V52 L-26 42 Q-46 40 -36 60 L-8 100 H42 Q58 70 54 46 Q36 30 11 32 V0 Q0 -16 -11 0Z"
    return path(d, "#ffd9b3", **outlined(INK, 5))


def badge(fill, sign):
    return [circle(0, 0, 40, fill, **EDGE), line(sign, "#ffffff", 10)]


def pad_button(sign):
    return [circle(0, 6, 50, "#1f7480", **EDGE), circle(0, -2, 48, "#2f9aa8", **EDGE), line(sign, "#ffffff", 10)]


CROSS = "M-16 -18 L16 14 M16 -18 L-16 14"
QUESTION = "M-13 -11 C-12 -30 18 -27 13 -9 Q10 -2 0 4 M0 21 v0.5"

EMBLEMS = {
    "monkey": place(0, 2, monkey(), 0.72),
    "star": star(0, 3, 48, 24, "#ffd04a", **outlined(INK, 5)),
    "brush": place(0, 0, [rect(-8, -52, 16, 58, "#e8603c", 8, **outlined(INK, 5)), path("M-12 6 H12 Q24 34 0 52 Q-22 34 -12 6Z", "#58b947", **outlined(INK, 5))], 1, 35),
    "flag": [path("M-22 -38 Q0 -48 12 -36 T42 -34 V8 Q24 18 12 6 T-22 4Z", "#e8603c", **outlined(INK, 5)), line("M-24 -42 V44", INK, 8)],
    "target": [circle(0, 0, 43, "#e8603c", **outlined(INK, 5)), circle(0, 0, 28, "#ffffff"), circle(0, 0, 14, "#e8603c")],
    "block": [rect(-37, -37, 74, 74, "#f0d199", 10, **outlined(INK, 5)), line("M6 -36 L-8 -12 L10 2 L-6 20 L0 36 M10 2 L26 -4", INK, 5)],
    "bolt": path("M12 -48 L-32 8 H-4 L-12 48 L32 -12 H4Z", "#ffd04a", **outlined(INK, 5)),
    "rock": place(0, 0, rock(), 0.85),
}
METALS = {"first": ("#58b947", "#dff3c8"), "bronze": ("#cd8346", "#fbe3c4"), "silver": ("#aab7c4", "#eef4f8"), "gold": ("#f5b91e", "#fff3bf"), "challenge": ("#9a6bd6", "#efe2ff")}
MEDALS = {
    "first": ("monkey", "star", "brush", "flag"),
    "challenge": ("monkey", "star", "brush", "flag", "target", "block", "bolt", "rock"),
    **{metal: ("monkey", "star", "brush", "target", "block", "bolt", "flag") for metal in ("bronze", "silver", "gold")},
}


def main():
    for metal, emblems in MEDALS.items():
        rim, face = METALS[metal]
        for emblem in emblems:
            medal = [star(0, 0, 80, 70, rim, 14, **outlined(INK, 5)), circle(0, 0, 58, face), EMBLEMS[emblem]]
            save(f"game/medals/{emblem}_{metal}", 128, 128, place(64, 64, medal, 0.76))

    for mood in range(5):
        save(f"game/poacher_{mood}", 320, 320, place(160, 176, poacher(mood)))
    save("game/check", 88, 88, place(44, 44, badge("#58b947", "M-18 1 L-5 14 L18 -13")))
    save("game/button_cross", 112, 120, place(56, 56, pad_button(CROSS)))
    save("game/button_circle", 112, 120, place(56, 56, pad_button("M-19 -2 a19 19 0 0 0 38 0 a19 19 0 0 0 -38 0")))
    save("game/button_home", 112, 120, place(56, 56, pad_button("M-22 -2 L0 -23 L22 -2 M-14 -4 V17 H14 V-4")))

    ball = [circle(0, 0, 52, "#9a6bd6", **EDGE), star(0, 2, 30, 14, "#ffffff")]
    PICTURES = {
        "place_toy": [place(0, 0, board()), place(0, -112, catapult(), 0.62), place(0, -42, arrow(), 0.9)],
        "no_toy": [place(0, 0, board("#ff8a70")), place(0, -110, badge("#e8603c", QUESTION), 1.4)],
        "no_tag": [place(0, 0, board("#ff8a70")), place(-10, -20, catapult(), 0.8, -14), place(110, -150, badge("#f29b2e", QUESTION))],
        "wrong_toy": [place(0, 0, board("#ff8a70")), place(0, -40, ball), place(84, -120, badge("#e8603c", CROSS))],
        "how_move": [place(0, 0, board()), place(0, 0, catapult(), 0.75), [place(x, 14, arrow(), 0.7, t) for x, t in ((-112, 90), (116, -90))]],
        "how_pull": [place(0, 0, board()), place(20, 0, catapult(1), 0.85), place(-84, -106, hand(), 0.8, 170), place(-156, -84, arrow(), 0.6)],
        "how_release": [place(0, 0, board()), place(-10, 0, catapult(0, False), 0.85), line("M-10 -150 Q40 -196 96 -186", "#f29b2e", 8, stroke_dasharray="4 18"), place(136, -172, rock(), 0.55)],
    }
    for name, picture in PICTURES.items():
        save(f"game/{name}", 400, 330, place(200, 226, picture))


if __name__ == "__main__":
    main()
