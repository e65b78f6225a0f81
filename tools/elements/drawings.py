"""The twelve nature elements, in the order of the game. Everything stays within 85 mm of the middle."""

from figures import dot, eye, face, leaf, limb, line, oval, pair, part, patch, polar, smile, symmetric, vein


def band(x, half_width, low, high, bow):
    """An upright stripe."""
    middle = (low + high) / 2
    return [(x - half_width, low), (x - half_width + bow, middle), (x - half_width, high),
            (x + half_width, high), (x + half_width + bow, middle), (x + half_width, low)]


def belt(y, half_height, half_width, sag):
    return [(across, up) for up, across in band(y, half_height, -half_width, half_width, -sag)]


def blade(root, tip, width, bow, colour, depth, **placing):
    return part(leaf(root, tip, width, bow), colour, depth, vein(root, tip, bow), **placing)


def butterfly():
    upper = [(5, 4), (16, 30), (38, 53), (64, 62), (81, 49), (79, 22), (61, 0), (32, -7)]
    lower = [(4, -10), (28, -6), (54, -14), (67, -38), (59, -65), (38, -73), (18, -58), (7, -34)]
    return [
        *pair(part(limb((6, 42, 1.2), (10, 59, 1), (18, 71, 1.2)), "violet", 4)),
        *pair(part(oval(21, 75, 4), "yellow", 9)),
        *pair(part(lower, "rose", 11, patch(oval(42, -43, 14, 17, 20), "pink"), patch(oval(43, -45, 6), "yellow"),
                   turn=14, sway=0.07)),
        *pair(part(upper, "orange", 12, patch(oval(56, 33, 21, 16, 45), "yellow"), patch(oval(58, 35, 8), "teal"),
                   patch(oval(31, 12, 6), "cream"), turn=24, sway=0.12)),
        part(oval(0, -20, 8.5, 38), "violet", 26, *(patch(belt(y, 3.5, 16, 2.5), "yellow") for y in (-4, -21, -38))),
        part(oval(0, 28, 17, 16), "violet", 34, eye(-8, 31, 7, (1, 0)), eye(8, 31, 7, (-1, 0)), smile(0, 20, 6, 4)),
    ]


def flower():
    heart = (0, 27)
    petals = [part(oval(*polar(heart, 38, angle), 19, 12, angle), "rose" if i % 2 else "pink", 13,
                   line(polar(heart, 27, angle), polar(heart, 40, angle)))
              for i, angle in enumerate(22.5 + 45 * i for i in range(8))]
    return [
        *pair(blade((2, -74), (58, -42), 21, 6, "lime", 9, turn=20, sway=0.06)),
        part(limb((0, 10, 3), (-2, -25, 3), (1, -55, 3), (0, -80, 3.5)), "leaf", 9),
        *petals[::2], *petals[1::2],
        part(oval(*heart, 23), "yellow", 32, face(32, 19)),
    ]


def parrot():
    body = [(14, 74), (35, 68), (45, 49), (41, 24), (42, -2), (30, -29), (8, -43), (-16, -41), (-24, -18), (-16, 14),
            (-11, 42), (-4, 63)]
    wing = [(2, 22), (17, 11), (18, -10), (3, -31), (-20, -45), (-38, -49), (-34, -24), (-20, 6)]
    return [
        part(leaf((-10, -26), (-72, -66), 14, 4), "yellow", 8),
        part(leaf((-2, -30), (-38, -83), 14, 3), "leaf", 8),
        part(leaf((-6, -28), (-66, -83), 15, 3), "blue", 11),
        part(leaf((10, 64), (-20, 70), 7, -3), "yellow", 7), part(leaf((16, 66), (-6, 83), 8, -3), "orange", 8),
        part([(12, -34), (19, -34), (20, -55), (33, -61), (30, -66), (15, -65), (4, -65), (4, -60), (12, -55)], "amber", 8, lift=9),
        part(oval(47, 32, 11, 7, -10), "slate", 15),
        part(body, "red", 54, patch(oval(26, 51, 15, 16), "cream"), dot(27, 53, 6.5, 7.5),
             *(smile(x, y, 4.5, 3.5) for x, y in ((31, 9), (31, -6)))),
        part([(44, 60), (59, 59), (70, 46), (70, 30), (64, 22), (58, 37), (46, 43)], "amber", 21),
        part(wing, "blue", 16, patch([(-32, 4), (-10, 34), (28, 20), (26, -14), (10, -17), (-2, -20), (-12, -14), (-24, -13)], "yellow"),
             line((-18, -16), (-29, -39)), line((-3, -21), (-17, -38)), lift=21),
    ]


def palm():
    crown = (4, 34)
    fronds = [((-62, -10), -13, -24), ((68, -10), 13, 24), ((-81, 30), -16, 14), ((83, 30), 16, -14),
              ((-52, 74), -11, -30), ((60, 74), 11, 30), ((6, 84), 3, 0)]
    trunk = limb((4, 30, 5), (0, 2, 6.5), (-6, -24, 8), (-7, -48, 9.5), (-4, -68, 11))
    rings = [smile(x, y, 15, 4) for x, y in ((0, 4), (-4, -13), (-7, -30), (-7, -47))]
    return [
        part(trunk, "wood", 24, *rings),
        part([(-44, -80), (-28, -70), (-4, -66), (22, -70), (38, -80), (18, -83), (-24, -83)], "sand", 56),
        *(blade(crown, tip, 21, bow, "grass" if i in (2, 3, 6) else "leaf", 10, turn=turn, sway=0.06)
          for i, (tip, bow, turn) in enumerate(fronds)),
        *(part(oval(x, y, 7), "earth", 16, lift=7) for x, y in ((4, 35), (-7, 21), (15, 21))),
    ]


def frog():
    head = symmetric((0, 50), (14, 53), (21, 68), (36, 73), (50, 62), (51, 45), (61, 27), (53, 6), (28, -4), (0, -6))
    foot = [(40, -58), (56, -55), (78, -55), (73, -62), (82, -69), (70, -71), (66, -76), (46, -71)]
    hand = [(29, -14), (37, -16), (37, -38), (31, -60), (37, -72), (28, -72), (22, -77), (18, -72), (10, -71), (21, -59), (27, -38)]
    return [
        *pair(part(oval(54, -35, 29, 17, 62), "leaf", 44, patch(oval(62, -24, 6), "lime"), patch(oval(60, -42, 4), "lime"))),
        *pair(part(foot, "grass", 26)),
        part(oval(0, -27, 41, 42), "grass", 76, patch(oval(0, -33, 23, 30), "yellow")),
        *pair(part(hand, "grass", 18, lift=22)),
        part(head, "grass", 66, eye(-35, 55, 13.5, (2, -1)), eye(35, 55, 13.5, (-2, -1)), smile(0, 24, 33, 15),
             pair(patch(oval(46, 24, 7.5, 6), "blush")), pair(line((5, 35), (6, 34)))),
    ]


def mushroom():
    cap = symmetric((0, 80), (34, 73), (63, 52), (80, 24), (79, 5), (56, -3), (26, -5), (0, -5))
    stalk = symmetric((0, 14), (22, 6), (26, -20), (34, -50), (33, -72), (18, -80), (0, -81))
    spots = [(-4, 52, 17, 14), (44, 31, 14, 13), (-49, 27, 15, 13), (2, 13, 10, 8), (37, 67, 11, 8), (-48, 62, 11, 9), (79, 19, 8, 9)]
    return [
        *pair(part(leaf((28, -81), (62, -56), 9, 4), "grass", 8, turn=20)),
        *pair(part(leaf((26, -80), (45, -44), 8, -3), "leaf", 8, turn=-25)),
        part(stalk, "cream", 64, face(-36, 26)),
        part(cap, "red", 128, *(patch(oval(*spot), "white") for spot in spots)),
    ]


def fish():
    body = [(82, -2), (71, 22), (48, 40), (16, 46), (-16, 36), (-38, 16), (-50, 0), (-38, -16), (-16, -36), (16, -46), (48, -40), (71, -24)]
    tail = [(-36, 0), (-52, 20), (-72, 39), (-83, 34), (-76, 14), (-72, 0), (-76, -14), (-83, -34), (-72, -39), (-52, -20)]
    return [
        part(tail, "yellow", 13, line((-54, 9), (-72, 27)), line((-54, -9), (-72, -27)), line((-55, 0), (-66, 0)), sway=0.08),
        part([(44, 36), (31, 62), (6, 72), (-18, 63), (-28, 42), (-14, 26)], "yellow", 12,
             line((20, 48), (14, 64)), line((2, 46), (-6, 62))),
        part([(30, -38), (20, -62), (0, -69), (-10, -56), (-8, -32)], "yellow", 11, line((12, -48), (6, -61))),
        part(body, "orange", 52, patch(band(26, 6.5, -56, 56, 6), "white"), patch(band(-20, 6, -50, 50, 6), "white"),
             eye(56, 11, 12, (2, 0)), line((81, -11), (71, -17), (61, -13))),
        part([(22, -8), (8, 1), (-7, -3), (-8, -18), (6, -21)], "yellow", 9, line((12, -9), (-2, -6)), line((12, -12), (0, -16)), lift=24),
    ]


def dragonfly():
    def wing(tip, colour, turn):
        root = (4, 26 + (tip[1] - 26) / 8)
        middle = (root[0] * 0.35 + tip[0] * 0.65, root[1] * 0.35 + tip[1] * 0.65)
        outline = limb((*root, 2), ((root[0] + middle[0]) / 2, (root[1] + middle[1]) / 2, 9), (*middle, 12.5), (*tip, 8))
        return pair(part(outline, colour, 8, vein(root, tip), patch(oval(tip[0], tip[1], 5), "violet"), turn=turn, sway=0.1))

    tail = limb((0, 10, 6), (0, -20, 5.5), (0, -50, 4.5), (0, -78, 3.5))
    return [
        *wing((68, -4), "water", 8), *wing((72, 44), "sky", 18),
        part(tail, "blue", 16, *(patch(belt(y, 3.5, 14, 2), "lime") for y in (-14, -32, -50, -68))),
        part(oval(0, 24, 11, 20), "teal", 28),
        part(symmetric((0, 71), (9, 78), (21, 76), (25, 63), (19, 49), (0, 42)), "teal", 34,
             eye(-13, 67, 10, (1, -1)), eye(13, 67, 10, (-1, -1)), smile(0, 53, 8, 5)),
    ]


def toucan():
    body = [(-18, 76), (4, 70), (13, 50), (13, 22), (15, -8), (3, -36), (-22, -49), (-48, -42), (-57, -14), (-51, 20), (-46, 48), (-37, 68)]
    beak = [(8, 70), (32, 75), (60, 66), (79, 46), (83, 28), (66, 34), (40, 33), (14, 34), (10, 52)]
    bib = [(-16, 68), (10, 78), (24, 40), (24, 4), (2, 2), (-16, 16), (-26, 44)]
    return [
        part(leaf((-34, -30), (-78, -74), 17), "red", 9), blade((-30, -30), (-58, -83), 18, 0, "navy", 12),
        part([(-16, -40), (-9, -40), (-8, -62), (6, -68), (3, -73), (-12, -72), (-24, -72), (-24, -67), (-16, -62)], "sky", 8, lift=9),
        part(body, "navy", 58, patch(bib, "yellow"), patch(oval(-8, 52, 12), "sky"), eye(-8, 52, 8.5, (1, 0))),
        part(beak, "orange", 28, patch(band(76, 13, 16, 80, -3), "red"), patch(band(13, 8, 24, 84, 2), "lime"),
             line((8, 47), (34, 50), (62, 45), (82, 31))),
        part([(-36, 18), (-19, 5), (-17, -18), (-32, -38), (-57, -48), (-59, -22), (-52, 4)], "blue", 16,
             line((-42, -10), (-50, -36)), line((-29, -12), (-39, -32)), lift=22),
    ]


def chameleon():
    coil = [(*polar((-57, -28), radius, angle), width) for radius, angle, width in (
        (46, 62, 10), (31, 105, 7), (22, 155, 5), (22, 205, 4.2), (22, 255, 3.6), (20, 305, 3), (16, 355, 2.5),
        (11, 50, 2), (6, 120, 1.6))]
    body = [(36, 36), (12, 51), (-16, 50), (-39, 33), (-47, 12), (-32, -4), (-4, -10), (26, -4), (40, 12)]
    head = [(25, 62), (44, 59), (66, 46), (82, 24), (77, 9), (54, 2), (33, 8), (25, 32)]
    return [
        part(limb((-24, -42, 3.5), (14, -39, 4), (50, -42, 3.5), (79, -37, 3)), "wood", 16),
        blade((54, -44), (76, -76), 14, 3, "leaf", 7),
        *(part(oval(*polar((-2, 8), 46, angle), 7, 4.5, angle), "orange", 8) for angle in (72, 92, 112, 132)),
        part(limb(*coil), "grass", 19),
        part(body, "grass", 44, *(patch(band(x, 4.5, -18, 60, -4), colour) for x, colour in ((-24, "teal"), (-6, "yellow"), (12, "teal")))),
        *(part(limb((x, 0, 5.5), (x + knee, -17, 3.5), (x + 1, -32, 4)), "lime", 12, lift=11) for x, knee in ((-16, 7), (24, -6))),
        part(head, "lime", 38, line((82, 19), (66, 13), (50, 15), (45, 19))),
        part(oval(54, 36, 9), "yellow", 18, eye(54, 36, 8.5, (1.5, 0)), lift=14),
    ]


def fruit():
    skin = symmetric((0, 28), (26, 21), (43, -2), (47, -32), (40, -63), (22, -80), (0, -83))
    rows = {14: (-20, 0, 20), 0: (-32, -11, 11, 32), -15: (-41, 41), -56: (-32, 32), -63: (-11, 11)}
    leaves = [((56, 36), 9, 28), ((46, 62), 7, -32), ((24, 79), 4, 20)]
    return [
        *(each for tip, bow, turn in leaves for each in pair(blade((2, 20), tip, 15, bow, "leaf" if turn > 0 else "grass", 10, turn=turn))),
        blade((0, 20), (0, 85), 16, 0, "grass", 14),
        part(skin, "amber", 88, face(-24, 28), *(smile(x, y, 7, 6) for y, row in rows.items() for x in row)),
    ]


def firebird():
    wing = [(8, 14), (26, 26), (42, 50), (62, 70), (82, 78), (79, 58), (70, 46), (80, 39), (71, 24), (59, 18), (65, 7),
            (50, -3), (37, -2), (33, -13), (10, -12)]
    plume = (0, -22)

    def feather(tip, bow, colour):
        spot = (plume[0] * 0.35 + tip[0] * 0.65 - bow * 0.7, plume[1] * 0.35 + tip[1] * 0.65 - abs(bow) * 0.5)
        return part(leaf(plume, tip, 19, -bow), colour, 10, patch(oval(*spot, 5), "yellow"), sway=0.04)

    return [
        *pair(feather((62, -56), 10, "rose")), *pair(feather((36, -79), 6, "orange")), feather((0, -85), 0, "red"),
        *pair(part(wing, "orange", 15, patch([(4, 16), (26, 32), (46, 50), (50, 34), (42, 26), (40, 14), (28, 10), (22, -2), (4, -4)], "yellow"),
                   line((70, 46), (57, 39)), line((59, 18), (48, 17)), turn=20, sway=0.1)),
        *pair(part(leaf((2, 54), (20, 79), 8, -3), "orange", 8)), part(leaf((0, 52), (0, 85), 10), "yellow", 10),
        part(oval(0, -2, 19, 30), "red", 42, patch(oval(0, -7, 12, 19), "amber"), smile(0, -3, 5, 4), smile(0, -13, 5, 4)),
        part(oval(0, 41, 20, 18), "red", 40, eye(-10, 45, 8, (1, 0)), eye(10, 45, 8, (-1, 0)),
             patch(symmetric((0, 39), (6.5, 36), (0, 27)), "yellow")),
    ]


# Each with its name in English, French, German, Spanish and Italian.
ELEMENTS = {
    butterfly: "Butterfly, Papillon, Schmetterling, Mariposa, Farfalla",
    flower: "Flower, Fleur, Blume, Flor, Fiore",
    parrot: "Parrot, Perroquet, Papagei, Loro, Pappagallo",
    palm: "Palm tree, Palmier, Palme, Palmera, Palma",
    frog: "Frog, Grenouille, Frosch, Rana, Rana",
    mushroom: "Mushroom, Champignon, Pilz, Seta, Fungo",
    fish: "Fish, Poisson, Fisch, Pez, Pesce",
    dragonfly: "Dragonfly, Libellule, Libelle, Libélula, Libellula",
    toucan: "Toucan, Toucan, Tukan, Tucán, Tucano",
    chameleon: "Chameleon, Caméléon, Chamäleon, Camaleón, Camaleonte",
    fruit: "Pineapple, Ananas, Ananas, Piña, Ananas",
    firebird: "Firebird, Oiseau de feu, Feuervogel, Pájaro de fuego, Uccello di fuoco",
}
