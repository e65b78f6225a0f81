"""A few small instruments for sound effects. A sound is an array of mono samples; times are in seconds."""

import numpy as np

RATE = 44100


def midi_number(note):
    """Of a note such as "C4", "F#5" or "Bb3"."""
    step = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[note[0]]
    return 12 * (int(note[-1]) + 1) + step + note.count("#") - note[1:].count("b")


def hertz(note):
    return 440 * 2 ** ((midi_number(note) - 69) / 12) if isinstance(note, str) else note


def times(seconds):
    return np.arange(round(seconds * RATE)) / RATE


def ramp(seconds, *points):
    """Straight lines through evenly spaced points."""
    return np.interp(times(seconds), np.linspace(0, seconds, len(points)), points)


def shaped(sound, decay=np.inf, attack=0.002, release=0.02):
    t = np.arange(len(sound)) / RATE
    return sound * np.exp(-t / decay) * np.minimum(1, t / attack) * np.minimum(1, (t[-1] - t) / release)


def phase(pitch):
    """In turns, for a pitch given sample by sample."""
    return np.cumsum(pitch) / RATE


def tone(pitch):
    return np.sin(2 * np.pi * phase(pitch))


def wobble(seconds, rate, depth):
    return 1 + depth * np.sin(2 * np.pi * rate * times(seconds))


def band(sound, centre, octaves=1.0):
    """Keeps what lies around a frequency. It works on the whole sound as a loop."""
    frequencies = np.maximum(np.fft.rfftfreq(len(sound), 1 / RATE), 1)
    kept = np.fft.irfft(np.fft.rfft(sound) * np.exp(-((np.log2(frequencies / centre) / octaves) ** 2)), len(sound))
    return kept / np.abs(kept).max()


def noise(seconds, centre, octaves=1.0):
    return band(np.random.randn(len(times(seconds))), centre, octaves)


def mix(*parts):
    """Each part is a sound, or (start, sound)."""
    placed = [(round(p[0] * RATE), p[1]) if isinstance(p, tuple) else (0, p) for p in parts]
    total = np.zeros(max(start + len(sound) for start, sound in placed))
    for start, sound in placed:
        total[start : start + len(sound)] += sound
    return total


def looped(sound, length):
    """Folds whatever rings on past `length` samples back onto the start."""
    loop = np.zeros((length, *sound.shape[1:]))
    for start in range(0, len(sound), length):
        piece = sound[start : start + length]
        loop[: len(piece)] += piece
    return loop


def struck(pitch, decay, partials):
    """A body that rings. Each partial is (multiple of the pitch, strength); the high ones die first."""
    t = times(decay * 5)
    modes = (gain * np.sin(2 * np.pi * hertz(pitch) * n * t) * np.exp(-t * n**0.7 / decay) for n, gain in partials)
    return shaped(sum(modes), attack=0.001)


def marimba(note, decay=0.14):
    return struck(note, decay, [(1, 1), (3.98, 0.3), (9.2, 0.06)])


def chime(note, decay=0.3):
    return struck(note, decay, [(1, 1), (2, 0.3), (2.76, 0.2), (5.4, 0.08)])


def tick(centre, decay=0.006):
    return shaped(noise(decay * 6, centre), decay, attack=0.0004, release=decay)


def knock(pitch, decay=0.035):
    return mix(struck(pitch, decay, [(1, 1), (1.59, 0.6), (2.31, 0.45), (3.4, 0.25)]), 0.7 * tick(hertz(pitch) * 4))


def thud(pitch, decay=0.07):
    seconds = decay * 5
    drop = pitch * (1 + 1.2 * np.exp(-times(seconds) / 0.02))
    return shaped(tone(drop) + 0.5 * noise(seconds, pitch * 3), decay)


def slide(seconds, *pitches, decay=np.inf):
    pitch = ramp(seconds, *map(hertz, pitches))
    return shaped(tone(pitch) + 0.15 * tone(2 * pitch), decay, attack=0.006, release=min(0.04, seconds / 3))


def whoosh(seconds, *centres):
    """Air, whose colour passes through the given frequencies."""
    weights = np.eye(len(centres))
    air = sum(noise(seconds, centre, 0.6) * ramp(seconds, *weight) for centre, weight in zip(centres, weights))
    return air * np.sin(ramp(seconds, 0, np.pi)) ** 2


def boing(seconds, *pitches):
    sag = 1 + 0.25 * np.sin(2 * np.pi * 17 * times(seconds)) * np.exp(-times(seconds) / (seconds / 2))
    pitch = ramp(seconds, *pitches) * sag
    return shaped(tone(pitch) + 0.4 * tone(2 * pitch) + 0.2 * tone(3 * pitch), seconds / 3)


def creak(seconds, pitch, *rates):
    """Wood that sticks and slips, so many times a second."""
    slips = np.flatnonzero(np.diff(np.floor(phase(ramp(seconds, *rates))))) / RATE
    swell = lambda t: np.sin(np.pi * t / seconds) ** 0.6 * np.random.uniform(0.6, 1)
    return mix(*((t, swell(t) * knock(pitch * (1 + 0.3 * t / seconds), 0.006)) for t in slips))


def scatter(seconds, count, grain):
    """Small things that come down, thickest and loudest at first."""
    starts = seconds * np.random.rand(count) ** 1.7
    return mix(*((t, (1 - 0.85 * t / seconds) * np.random.uniform(0.4, 1) * grain()) for t in starts))


def run(instrument, notes, gap):
    return mix(*((i * gap, instrument(note)) for i, note in enumerate(notes.split())))


VOWELS = {"oo": (330, 800), "oh": (480, 900), "ah": (780, 1250), "eh": (560, 1800), "ee": (320, 2400), "mm": (240, 420)}


def voice(seconds, vowel, *pitches, growl=0.0):
    """A cartoon's wordless syllable."""
    buzz = 2 * (phase(ramp(seconds, *pitches) * wobble(seconds, 6, 0.02)) % 1) - 1
    buzz = buzz * wobble(seconds, 34, growl) + 0.08 * np.random.randn(len(buzz))
    low, high = VOWELS[vowel]
    sound = band(buzz, low, 0.55) + 0.5 * band(buzz, high, 0.3) + 0.1 * band(buzz, 2900, 0.2)
    return shaped(sound, attack=min(0.03, seconds / 4), release=seconds / 3)
