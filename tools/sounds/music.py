"""Plays a score with FluidSynth.

A score has a tempo, and sections that are played in order. A section names a chord for each bar of four beats, and what
each instrument plays. A line is bars of notes, repeated to fill the section: "E5:1.5" lasts a beat and a half, and
a note without a length lasts as long as the one before it. "-" is a rest. 1, 3, 5, 8 and 10 are notes of the bar's
chord, and "1+3+5" sounds them together. A drum's line is one bar of sixteenths, with "X" loud and "x" soft.
"""

import itertools
import random
import struct
import subprocess
import tempfile
from pathlib import Path

import numpy as np
import yaml

from synth import RATE, looped, midi_number, shaped

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TICKS = 480
DRUM_CHANNEL = 9
RING_OUT_BEATS = 8

# General MIDI program, the C on which its chords are built, volume and pan.
INSTRUMENTS = {
    "flute": (73, 72, 92, 58),
    "pipes": (75, 72, 90, 70),
    "marimba": (12, 60, 110, 52),
    "kalimba": (108, 60, 110, 76),
    "low_marimba": (12, 48, 84, 40),
    "soft_kalimba": (108, 60, 72, 92),
    "bells": (8, 72, 60, 84),
    "strings": (49, 48, 52, 64),
    "bass": (32, 36, 100, 64),
}
DRUMS = {"bongo": 60, "low_bongo": 61, "slap": 62, "conga": 63, "tumba": 64, "shaker": 70, "claves": 75, "block": 77}


def chord_note(chord, degree, base):
    root = midi_number(chord.rstrip("m") + "0") % 12
    third = 3 if chord.endswith("m") else 4
    return base + root - (12 if root > 6 else 0) + {1: 0, 3: third, 5: 7, 8: 12, 10: 12 + third}[degree]


def line_notes(line, chords, base):
    """Yields (beat, length, MIDI number)."""
    length = 1
    for index, (chord, bar) in enumerate(zip(chords, itertools.cycle(line.split("|")))):
        beat = 0
        for word in bar.split():
            names, _, given = word.partition(":")
            length = float(given or length)
            for name in [] if names == "-" else names.split("+"):
                yield 4 * index + beat, length, chord_note(chord, int(name), base) if name.isdigit() else midi_number(name)
            beat += length
        if beat != 4:
            raise ValueError(f"the bar '{bar.strip()}' has {beat} beats")


def perform(score):
    """Returns the MIDI messages as (beat, bytes), and the number of beats."""
    hand = random.Random(1)
    messages, start = [], 0

    def play(channel, beat, length, number, force):
        messages.append((start + beat, bytes([0x90 | channel, number, force + hand.randint(-6, 6)])))
        messages.append((start + beat + 0.94 * length, bytes([0x80 | channel, number, 0])))

    for section in score["sections"]:
        chords = section["chords"].split()
        for channel, (name, (_, base, _, _)) in enumerate(INSTRUMENTS.items()):
            for beat, length, number in line_notes(section[name], chords, base) if name in section else []:
                play(channel, beat, length, number, 92 if beat % 2 == 0 else 80)
        for drum, pattern in section.get("drums", {}).items():
            for step, mark in enumerate(pattern * len(chords)):
                if mark != ".":
                    play(DRUM_CHANNEL, step / 4, 0.25, DRUMS[drum], 78 if mark == "X" else 46)
        start += 4 * len(chords)
    return sorted(messages), start


def variable_length(number):
    return (b"" if number < 128 else bytes(b | 0x80 for b in variable_length(number >> 7))) + bytes([number & 0x7F])


def midi_file(messages, beats, tempo):
    set_up = [(0, b"\xff\x51\x03" + round(60e6 / tempo).to_bytes(3, "big"))]
    for channel, (program, _, volume, pan) in enumerate(INSTRUMENTS.values()):
        set_up.append((0, bytes([0xC0 | channel, program])))
        set_up += [(0, bytes([0xB0 | channel, control, value])) for control, value in [(7, volume), (10, pan), (91, 56)]]

    track, now = b"", 0
    for beat, message in [*set_up, *messages, (beats + RING_OUT_BEATS, b"\xff\x2f\x00")]:
        tick = round(beat * TICKS)
        track += variable_length(tick - now) + message
        now = tick
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS) + b"MTrk" + struct.pack(">I", len(track)) + track


def render(path):
    score = yaml.safe_load(path.read_text())
    messages, beats = perform(score)
    with tempfile.TemporaryDirectory() as folder:
        midi, raw = Path(folder, "score.mid"), Path(folder, "score.raw")
        midi.write_bytes(midi_file(messages, beats, score["tempo"]))
        options = f"-niq -g 0.5 -r {RATE} -T raw -O float -F".split()
        subprocess.run(["fluidsynth", *options, raw, SOUND_FONT, midi], check=True)
        samples = np.fromfile(raw, "<f4").reshape(-1, 2)

    length = round(beats * 60 / score["tempo"] * RATE)
    if score.get("loop", True):
        return looped(samples, length)
    return np.stack([shaped(side, release=0.6) for side in samples[: length + RATE // 2].T], axis=1)
