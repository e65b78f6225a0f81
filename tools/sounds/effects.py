"""The recipe of every sound effect, with its loudness. The tuned ones keep to C major's pentatonic scale."""

from numpy.random import choice, uniform

from synth import *

SOFT, NORMAL, LOUD = 0.06, 0.11, 0.15


def splinter():
    return tick(uniform(1200, 4500), uniform(0.002, 0.008))


def plank():
    return knock(uniform(300, 900), 0.022)


def pebble():
    return mix(tick(uniform(700, 2400), 0.005), 0.4 * knock(uniform(900, 1700), 0.008))


def twinkle():
    return chime(str(choice("C7 D7 E7 G7 A7 G6 A6".split())), 0.09)


def crack(pitch):
    return mix(knock(pitch), scatter(0.2, 16, splinter), (0.03, 0.4 * creak(0.16, pitch * 3, 120, 50)))


def burst(pitch):
    return mix(thud(110), knock(pitch), scatter(0.25, 30, splinter), (0.06, 0.6 * scatter(0.6, 11, plank)))


def bamboo(pitch):
    return mix(struck(pitch, 0.06, [(1, 1), (3.01, 0.5), (5.1, 0.2)]), 0.5 * tick(2600), (0.07, 0.3 * knock(pitch * 1.5)))


def stone(pitch):
    return mix(thud(pitch, 0.06), tick(1100, 0.014), 0.5 * knock(pitch * 7, 0.012), (0.04, 0.3 * scatter(0.25, 6, pebble)))


def star(low, high):
    return mix(0.6 * thud(150, 0.04), chime(low), (0.07, chime(high)), (0.1, 0.25 * scatter(0.45, 7, twinkle)))


def chatter(*syllables, growl=0.0):
    """Each syllable is (length, vowel, pitches...)."""
    parts, start = [], 0
    for syllable in syllables:
        parts.append((start, voice(*syllable, growl=growl)))
        start += syllable[0] + 0.04
    return mix(*parts)


def clatter(seconds, beats, grain, bed):
    """A loop: a grain on every beat, over a steady bed."""
    grains = mix(*((seconds * beat / beats, grain(beat)) for beat in range(beats)))
    return looped(grains, len(times(seconds))) + bed


def engine_beat(beat):
    return mix(thud(70 if beat % 2 else 88, 0.035), (0.06, 0.35 * knock(520, 0.012)), 0.25 * tick(3000, 0.015))


def engine_run(*starts):
    return mix(*((start, engine_beat(beat)) for beat, start in enumerate(starts)))


CATALOGUE = {
    # Screens
    "UI_Click": (lambda: mix(marimba("G5", 0.04), 0.3 * tick(2500)), NORMAL),
    "UI_Confirm": (lambda: run(marimba, "G5 C6", 0.07), NORMAL),
    "UI_BackExit": (lambda: run(lambda n: marimba(n, 0.08), "E5 A4", 0.08), NORMAL),
    "UI_Toggle": (lambda: mix(knock(900, 0.01), (0.045, knock(1300, 0.012))), SOFT),
    "UI_Open": (lambda: mix(0.5 * whoosh(0.18, 700, 2200), (0.08, slide(0.09, 420, 900, decay=0.06))), SOFT),
    "UI_Close": (lambda: mix(0.5 * whoosh(0.16, 2000, 600), slide(0.09, 760, 380, decay=0.06)), SOFT),
    "UI_Error": (lambda: mix(slide(0.13, "E4", "E4", decay=0.1), (0.16, slide(0.24, "C4", "A3", decay=0.15))), NORMAL),
    "UI_Notice": (lambda: run(chime, "E6 G6 C7", 0.09), NORMAL),
    "UI_Tick": (lambda: knock(1150, 0.014), SOFT),
    "UI_Time_End": (lambda: mix(run(lambda n: chime(n, 0.08), "A5 E6 " * 5, 0.055), (0.6, chime("A4"))), LOUD),
    "UI_Shutter": (lambda: mix(tick(3200), knock(700, 0.01), (0.08, tick(2200, 0.012))), NORMAL),
    # Rewards
    "FX_Star_01": (lambda: star("G5", "C6"), NORMAL),
    "FX_Star_02": (lambda: star("C6", "E6"), NORMAL),
    "FX_Star_03": (lambda: star("E6", "G6"), NORMAL),
    "FX_3Stars": (lambda: mix(run(chime, "C5 E5 G5 C6 E6 G6 C7", 0.06), (0.4, 0.5 * scatter(1.2, 26, twinkle))), 0.25),
    "FX_Victory": (lambda: mix(run(marimba, "G4 C5 E5 G5 C6", 0.07), (0.35, chime("E6")), (0.35, chime("C6"))), LOUD),
    "FX_Transformation": (
        lambda: mix(
            whoosh(1.4, 300, 900, 2500, 6000),
            0.4 * run(lambda n: chime(n, 0.15), "C4 E4 G4 A4 C5 D5 E5 G5 A5 C6 D6 E6", 0.09),
            (1.15, star("G6", "C7")),
        ),
        LOUD,
    ),
    "FX_Banana": (lambda: mix(slide(0.06, 500, 1000), (0.05, chime("A6", 0.1))), NORMAL),
    "FX_Hint": (lambda: mix(run(lambda n: chime(n, 0.2), "A5 D6 E6 A6", 0.11), 0.3 * whoosh(0.7, 3000, 7000)), NORMAL),
    "FX_Unlock": (lambda: mix(knock(700, 0.015), (0.08, knock(480)), (0.16, run(chime, "C6 G6 C7", 0.08))), NORMAL),
    "FX_Poof": (lambda: mix(shaped(noise(0.35, 900, 1.5), 0.08), 0.6 * slide(0.08, 300, 700)), NORMAL),
    "FX_Whoosh": (lambda: whoosh(0.5, 400, 1500, 700), SOFT),
    # The catapult, and what it hits
    "Catapult_Load_01": (lambda: creak(0.55, 420, 22, 48, 70), NORMAL),
    "Catapult_Load_02": (lambda: creak(0.6, 500, 30, 40, 85), NORMAL),
    "Catapult_Launch_01": (lambda: mix(knock(190, 0.05), 0.6 * boing(0.3, 110, 150), whoosh(0.5, 2200, 1200, 500)), LOUD),
    "Catapult_Launch_02": (lambda: mix(knock(220, 0.05), 0.6 * boing(0.3, 125, 165), whoosh(0.5, 2600, 1100, 600)), LOUD),
    "Hit_Ground_01": (lambda: mix(thud(95), 0.3 * shaped(noise(0.25, 2200), 0.05)), NORMAL),
    "Hit_Ground_02": (lambda: mix(thud(115), 0.3 * shaped(noise(0.25, 1700), 0.06)), NORMAL),
    "Hit_Wood_01": (lambda: mix(knock(260), 0.5 * thud(130, 0.03)), NORMAL),
    "Hit_Wood_02": (lambda: mix(knock(320), 0.5 * thud(150, 0.03)), NORMAL),
    "Hit_Bamboo_01": (lambda: bamboo(520), NORMAL),
    "Hit_Bamboo_02": (lambda: bamboo(660), NORMAL),
    "Hit_Stone_01": (lambda: stone(85), NORMAL),
    "Hit_Stone_02": (lambda: stone(105), NORMAL),
    "Hit_Key": (lambda: mix(chime("G6", 0.12), 0.6 * chime("D7", 0.08), tick(4000)), NORMAL),
    "Cracking_wood_00": (lambda: crack(280), NORMAL),
    "Cracking_wood_01": (lambda: crack(350), NORMAL),
    "Break_Wood_01": (lambda: burst(240), LOUD),
    "Break_Wood_02": (lambda: burst(300), LOUD),
    "Cage_Open": (
        lambda: mix(knock(800, 0.015), (0.08, burst(380)), (0.15, 0.5 * scatter(0.6, 8, lambda: bamboo(uniform(450, 900))))),
        LOUD,
    ),
    # Gadgets
    "Interactive_Switch": (lambda: mix(knock(600, 0.015), (0.06, knock(380)), (0.08, 0.5 * chime("E6", 0.12))), NORMAL),
    "Interactive_Bumper": (lambda: mix(0.5 * thud(140, 0.03), boing(0.45, 190, 330, 300)), LOUD),
    "Interactive_Jumper": (lambda: mix(knock(330), boing(0.55, 160, 380, 620)), LOUD),
    "Interactive_Seesaw": (lambda: mix(0.6 * creak(0.22, 360, 80, 40), (0.2, knock(170, 0.06))), NORMAL),
    "Interactive_Pulley": (lambda: mix(creak(1.0, 760, 16, 26, 26, 14), 0.25 * whoosh(1.0, 1500, 2200)), SOFT),
    "Interactive_Turn": (lambda: mix(creak(0.8, 300, 12, 15, 10), 0.5 * whoosh(0.8, 180, 260)), SOFT),
    "Interactive_Basket": (lambda: mix(thud(150, 0.04), 0.5 * scatter(0.2, 14, splinter)), NORMAL),
    "Interactive_Piston": (lambda: mix(knock(210), shaped(noise(0.6, 3600), 0.16) * 0.5, 0.5 * creak(0.55, 240, 40, 62)), NORMAL),
    "Interactive_Engine_On": (lambda: mix(knock(480), engine_run(0.1, 0.36, 0.56, 0.72)), NORMAL),
    "Interactive_Engine_Working": (lambda: clatter(1.12, 8, engine_beat, 0.15 * noise(1.12, 160, 0.5)), SOFT),
    "Interactive_Engine_Off": (lambda: mix(engine_run(0, 0.17, 0.39, 0.7), (0.7, 0.4 * whoosh(0.5, 3500, 1200))), NORMAL),
    "Interactive_Pipe_In": (lambda: mix(0.6 * whoosh(0.2, 1400, 400), (0.05, slide(0.2, 520, 170, decay=0.12))), NORMAL),
    "Interactive_Pipe_Travel": (
        lambda: clatter(0.6, 7, lambda beat: knock(uniform(250, 420), 0.025), 0.7 * noise(0.6, 300, 0.3)),
        SOFT,
    ),
    "Interactive_Pipe_Out": (lambda: mix(slide(0.12, 190, 640, decay=0.07), tick(1500), 0.5 * whoosh(0.35, 1800, 700)), LOUD),
    # The poacher, from smug to fuming, and the monkeys
    "Poacher_idle_0": (lambda: chatter((0.13, "eh", 170, 150), (0.13, "eh", 160, 140), (0.24, "eh", 150, 115)), NORMAL),
    "Poacher_idle_1": (lambda: chatter((0.5, "mm", 115, 110, 175)), NORMAL),
    "Poacher_idle_2": (lambda: chatter((0.16, "ah", 175, 185), (0.38, "oh", 140, 120, 105)), NORMAL),
    "Poacher_idle_3": (lambda: chatter((0.7, "oh", 95, 120, 125, 90), growl=0.8), NORMAL),
    "Poacher_idle_4": (lambda: chatter((0.16, "ah", 150, 190), (0.16, "ah", 170, 215), (0.7, "ah", 200, 250, 130), growl=0.7), LOUD),
    "Monkey_Cheer": (
        lambda: chatter((0.12, "oo", 420, 560), (0.12, "oo", 460, 620), (0.15, "ah", 700, 960), (0.26, "ah", 760, 1080, 880)),
        NORMAL,
    ),
    "Monkey_Call": (lambda: chatter((0.14, "oo", 480, 600), (0.2, "ee", 640, 860)), SOFT),
    "Monkey_Sad": (lambda: chatter((0.2, "oo", 560, 620), (0.55, "oo", 600, 520, 380)), SOFT),
}
