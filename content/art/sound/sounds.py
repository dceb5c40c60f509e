"""The game's music and effects, written as note patterns and made into Ogg Vorbis files.

Each piece is a General MIDI pattern (mido) played by fluidsynth through the FluidR3 GM sound
font, trimmed and levelled with sox, measured here, and encoded with oggenc. Every .ogg carries
this script's SHA-256 in its SOURCE_SHA256 comment, so the suite can tell a stale file.

    /usr/bin/python3 content/art/sound/sounds.py [NAME ...]     (or bash content/art/sound/make.sh)

Loops are rendered three times over and the middle pass is kept: its start holds the ring-out of
the pass before it, exactly as a player hears the loop come round, so the end joins the start.
"""
import hashlib
import math
import os
import subprocess
import sys
import tempfile
import wave

import mido
import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 32000
# Every file is levelled to this integrated loudness (ITU-R BS.1770, K-weighted, gated), with
# its peaks kept under PEAK_DB.
TARGET_LUFS = -16.0
PEAK_DB = -2.0
TPB = 480  # MIDI ticks per beat

DRUMS = 9
KICK, SNARE, CLAP, HAT, OPEN_HAT, CRASH, TAMBOURINE, RIDE, SHAKER = 36, 38, 39, 42, 46, 49, 54, 51, 70
NOTE = {n: i for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def pitch(name):
    """'A4' -> 69."""
    return 12 * (int(name[-1]) + 1) + NOTE[name[:-1]]


CHORDS = {  # root name, intervals
    "Am": ("A", [0, 3, 7]), "F": ("F", [0, 4, 7]), "C": ("C", [0, 4, 7]), "G": ("G", [0, 4, 7]),
    "Dm": ("D", [0, 3, 7]), "Em": ("E", [0, 3, 7]), "E": ("E", [0, 4, 7]), "Bb": ("A#", [0, 4, 7]),
    "Fm7": ("F", [0, 3, 7, 10]), "Cm": ("C", [0, 3, 7]), "Ab": ("G#", [0, 4, 7]), "Eb": ("D#", [0, 4, 7]),
    "Gm": ("G", [0, 3, 7]), "D": ("D", [0, 4, 7]), "Bm": ("B", [0, 3, 7]), "A": ("A", [0, 4, 7]),
    "Fmaj7": ("F", [0, 4, 7, 11]), "Cmaj7": ("C", [0, 4, 7, 11]), "Dm7": ("D", [0, 3, 7, 10]),
    "G7": ("G", [0, 4, 7, 10]), "Em7": ("E", [0, 3, 7, 10]), "Am7": ("A", [0, 3, 7, 10]),
}


def chord(name, octave=4):
    root, steps = CHORDS[name]
    base = pitch(root + str(octave))
    return [base + s for s in steps]


class Song:
    """Notes on channels, in beats; written out as one MIDI file."""

    def __init__(self, bpm, beats):
        self.bpm, self.beats = bpm, beats
        self.events = []  # (tick, order, message)
        self.programs = {}

    def program(self, channel, number, volume=100, pan=64, reverb=40):
        self.programs[channel] = (number, volume, pan, reverb)

    def note(self, channel, key, at, length, velocity=90):
        on, off = int(round(at * TPB)), int(round((at + length) * TPB))
        self.events.append((on, 1, mido.Message("note_on", channel=channel, note=key, velocity=velocity)))
        self.events.append((max(on + 1, off), 0, mido.Message("note_off", channel=channel, note=key)))

    def bend(self, channel, at, value):
        self.events.append((int(round(at * TPB)), 2, mido.Message("pitchwheel", channel=channel, pitch=value)))

    def midi(self, repeats):
        f = mido.MidiFile(ticks_per_beat=TPB)
        track = mido.MidiTrack()
        f.tracks.append(track)
        track.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm)))
        for ch, (num, vol, pan, rev) in self.programs.items():
            if ch != DRUMS:
                track.append(mido.Message("program_change", channel=ch, program=num))
            for cc, v in ((7, vol), (10, pan), (91, rev)):
                track.append(mido.Message("control_change", channel=ch, control=cc, value=v))
        span = int(round(self.beats * TPB))
        events = sorted(((t + r * span, o, m) for r in range(repeats) for (t, o, m) in self.events), key=lambda e: e[:2])
        now = 0
        for t, _, m in events:
            track.append(m.copy(time=t - now))
            now = t
        # Room for the last notes to ring out.
        track.append(mido.MetaMessage("end_of_track", time=TPB * 8))
        return f

    def seconds(self):
        return self.beats * 60.0 / self.bpm


# ---------------------------------------------------------------------------------------------
# Music


def four_on_floor(s, bars, start=0, hats=True, clap=True, fill_every=8):
    for bar in range(bars):
        b = start + bar * 4
        for beat in range(4):
            s.note(DRUMS, KICK, b + beat, 0.2, 110)
            if hats:
                s.note(DRUMS, HAT, b + beat + 0.5, 0.1, 70)
                s.note(DRUMS, SHAKER, b + beat + 0.25, 0.1, 40)
                s.note(DRUMS, SHAKER, b + beat + 0.75, 0.1, 40)
        if clap:
            s.note(DRUMS, CLAP, b + 1, 0.2, 95)
            s.note(DRUMS, CLAP, b + 3, 0.2, 95)
        if fill_every and bar % fill_every == fill_every - 1:
            for k in range(4):
                s.note(DRUMS, SNARE, b + 3 + k * 0.25, 0.1, 70 + k * 10)


def bass_line(s, ch, progression, beats_per_chord, octave=2, pattern=(0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5), octave_jump=True, vel=100):
    at = 0
    for name in progression:
        root = chord(name, octave)[0]
        for i, p in enumerate(pattern):
            if p >= beats_per_chord:
                continue
            key = root + (12 if octave_jump and i % 2 == 1 else 0)
            s.note(ch, key, at + p, 0.4, vel)
        at += beats_per_chord


def pads(s, ch, progression, beats_per_chord, octave=4, vel=70, stab=None):
    at = 0
    for name in progression:
        keys = chord(name, octave)
        if stab:
            for p in stab:
                for k in keys:
                    s.note(ch, k, at + p, 0.35, vel)
        else:
            for k in keys:
                s.note(ch, k, at, beats_per_chord - 0.05, vel)
        at += beats_per_chord


def melody(s, ch, line, start=0, vel=95):
    """line: (note name or None, beats) one after another."""
    at = start
    for name, length in line:
        if name:
            s.note(ch, pitch(name), at, length * 0.9, vel)
        at += length
    return at


def runway():
    # 120 beats per minute, 16 bars = 32 s: two eight-bar halves with their own tune.
    s = Song(120, 64)
    s.program(0, 38, 105, 64, 20)   # synth bass
    s.program(1, 89, 70, 40, 70)    # warm pad
    s.program(2, 81, 85, 80, 50)    # saw lead
    s.program(3, 62, 80, 90, 40)    # synth brass stabs
    s.program(DRUMS, 0, 110, 64, 30)
    prog = ["Am", "F", "C", "G"] * 4
    four_on_floor(s, 16)
    bass_line(s, 0, prog, 4)
    pads(s, 1, prog, 4, 4, 60)
    pads(s, 3, prog[8:], 4, 4, 75, stab=(0.5, 1.5, 2.5, 3.5))
    a = [("E5", 1), ("A5", 0.5), ("G5", 0.5), ("E5", 1), ("C5", 1), ("F5", 1), ("E5", 0.5), ("D5", 0.5),
         ("C5", 1.5), (None, 0.5), ("E5", 1), ("G5", 1), ("E5", 1), ("D5", 1), ("B4", 1), ("D5", 1)]
    b = [("A5", 0.5), ("A5", 0.5), ("C6", 1), ("A5", 1), ("G5", 1), ("F5", 0.5), ("A5", 0.5), ("C6", 1),
         ("F5", 1), ("E5", 1), ("G5", 0.5), ("E5", 0.5), ("C5", 1.5), (None, 0.5), ("B4", 1), ("D5", 1),
         ("G5", 2)]
    melody(s, 2, a, 0)
    melody(s, 2, a[:-2] + [("C5", 1), ("A4", 1)], 16)
    melody(s, 2, b, 32)
    melody(s, 2, b[:-1] + [("A5", 2)], 48)
    s.note(DRUMS, CRASH, 0, 1, 90)
    s.note(DRUMS, CRASH, 32, 1, 90)
    return s


def home():
    # 96 beats per minute, 16 bars = 40 s of easy electric piano: the home screen and the shop.
    s = Song(96, 64)
    s.program(0, 33, 95, 64, 30)    # finger bass
    s.program(1, 4, 80, 50, 70)     # electric piano
    s.program(2, 11, 85, 80, 80)    # vibraphone
    s.program(DRUMS, 0, 85, 64, 40)
    prog = ["Fmaj7", "Em7", "Dm7", "Cmaj7", "Fmaj7", "Em7", "Dm7", "G7"] * 2
    for bar in range(16):
        b = bar * 4
        s.note(DRUMS, KICK, b, 0.2, 90)
        s.note(DRUMS, KICK, b + 2.5, 0.2, 70)
        s.note(DRUMS, SNARE, b + 1, 0.2, 60)
        s.note(DRUMS, SNARE, b + 3, 0.2, 60)
        for k in range(8):
            s.note(DRUMS, HAT, b + k * 0.5, 0.1, 50 if k % 2 else 65)
    bass_line(s, 0, prog, 4, 2, pattern=(0, 1.5, 2, 3.5), octave_jump=False, vel=90)
    pads(s, 1, prog, 4, 4, 62, stab=(0, 1.5, 2.5))
    tune = [("A5", 1.5), ("G5", 0.5), ("E5", 2), ("G5", 1.5), ("F5", 0.5), ("D5", 2),
            ("F5", 1), ("E5", 1), ("D5", 1), ("C5", 1), ("E5", 3), (None, 1)]
    tune2 = [("C6", 1.5), ("B5", 0.5), ("A5", 2), ("B5", 1.5), ("A5", 0.5), ("G5", 2),
             ("A5", 1), ("G5", 1), ("F5", 1), ("D5", 1), ("G5", 3), (None, 1)]
    melody(s, 2, tune, 0, 80)
    melody(s, 2, tune2, 16, 80)
    melody(s, 2, tune, 32, 80)
    melody(s, 2, tune2[:-2] + [("C6", 3), (None, 1)], 48, 80)
    return s


def dance():
    # 124 beats per minute disco for the timing meter, 16 bars = 31 s.
    s = Song(124, 64)
    s.program(0, 36, 105, 64, 20)   # slap bass
    s.program(1, 48, 75, 40, 80)    # strings
    s.program(2, 61, 85, 90, 40)    # brass
    s.program(3, 27, 70, 20, 40)    # clean guitar
    s.program(DRUMS, 0, 110, 64, 30)
    prog = ["Dm7", "G7", "Cmaj7", "Am7"] * 4
    four_on_floor(s, 16)
    for bar in range(16):
        s.note(DRUMS, OPEN_HAT, bar * 4 + 1.5, 0.3, 60)
        s.note(DRUMS, OPEN_HAT, bar * 4 + 3.5, 0.3, 60)
    bass_line(s, 0, prog, 4, 2)
    pads(s, 1, prog, 4, 4, 60)
    pads(s, 3, prog, 4, 4, 55, stab=(0.25, 0.75, 1.25, 1.75, 2.25, 2.75, 3.25, 3.75))
    riff = [(None, 0.5), ("D5", 0.5), ("F5", 0.5), ("A5", 1), ("G5", 0.5), (None, 1)]
    for bar in range(0, 16, 2):
        melody(s, 2, riff, bar * 4 + (0 if bar < 8 else 2))
    s.note(DRUMS, CRASH, 0, 1, 90)
    s.note(DRUMS, CRASH, 32, 1, 90)
    return s


# The singing event's notes scroll at 250 canvas units a second with 150 to 300 units between
# them: 0.6 to 1.2 s apart. At 100 beats per minute a beat is 0.6 s, so the closest notes are
# one beat apart and the furthest two; the kick marks every beat for the player to sing on.
SONG_BPM = 100


def song():
    s = Song(SONG_BPM, 64)  # 16 bars = 38.4 s
    s.program(0, 34, 95, 64, 30)    # picked bass
    s.program(1, 0, 85, 50, 60)     # piano
    s.program(2, 52, 70, 80, 90)    # choir
    s.program(3, 98, 60, 30, 70)    # crystal
    s.program(DRUMS, 0, 105, 64, 40)
    prog = ["C", "G", "Am", "F"] * 4
    for bar in range(16):
        b = bar * 4
        for beat in range(4):
            s.note(DRUMS, KICK, b + beat, 0.2, 105)
            s.note(DRUMS, HAT, b + beat + 0.5, 0.1, 55)
        s.note(DRUMS, SNARE, b + 1, 0.2, 80)
        s.note(DRUMS, SNARE, b + 3, 0.2, 80)
        s.note(DRUMS, TAMBOURINE, b + 3.5, 0.2, 50)
    bass_line(s, 0, prog, 4, 2, pattern=(0, 1, 2, 3), octave_jump=False, vel=95)
    pads(s, 1, prog, 4, 4, 70, stab=(0, 1, 2, 3))
    pads(s, 2, prog[8:], 4, 4, 55)
    for bar in range(16):
        keys = chord(prog[bar], 5)
        for k in range(4):
            s.note(3, keys[k % 3] + 12, bar * 4 + k + 0.5, 0.4, 50)
    return s


def photoshoot():
    # 110 beats per minute, 16 bars = 35 s: slow, glossy and a little menacing.
    s = Song(110, 64)
    s.program(0, 39, 100, 64, 30)   # synth bass 2
    s.program(1, 90, 70, 40, 90)    # polysynth pad
    s.program(2, 99, 70, 90, 90)    # atmosphere
    s.program(3, 5, 60, 70, 60)     # electric piano 2
    s.program(DRUMS, 0, 100, 64, 50)
    prog = ["Cm", "Ab", "Eb", "Bb"] * 4
    for bar in range(16):
        b = bar * 4
        s.note(DRUMS, KICK, b, 0.2, 105)
        s.note(DRUMS, KICK, b + 2, 0.2, 100)
        s.note(DRUMS, KICK, b + 2.75, 0.2, 70)
        s.note(DRUMS, CLAP, b + 1, 0.2, 85)
        s.note(DRUMS, CLAP, b + 3, 0.2, 85)
        for k in range(8):
            s.note(DRUMS, HAT, b + k * 0.5 + 0.25, 0.1, 45)
    bass_line(s, 0, prog, 4, 2, pattern=(0, 0.75, 1.5, 2, 2.75, 3.5), octave_jump=False)
    pads(s, 1, prog, 4, 4, 60)
    arp = [0, 1, 2, 1]
    for bar in range(16):
        keys = chord(prog[bar], 5)
        for k in range(8):
            s.note(3, keys[arp[k % 4]], bar * 4 + k * 0.5, 0.4, 55 if bar < 8 else 65)
    for bar in range(8, 16, 2):
        s.note(2, chord(prog[bar], 5)[2], bar * 4, 7.5, 60)
    return s


def twerk():
    # 140 beats per minute, 20 bars = 34 s of heavy bounce for the race of bars.
    s = Song(140, 80)
    s.program(0, 38, 115, 64, 10)   # synth bass
    s.program(1, 62, 80, 40, 40)    # synth brass
    s.program(2, 84, 75, 90, 40)    # charang lead
    s.program(DRUMS, 0, 115, 64, 20)
    prog = ["Gm", "Gm", "Eb", "D"] * 5
    for bar in range(20):
        b = bar * 4
        for p in (0, 0.75, 1.5, 2.5, 3.25):
            s.note(DRUMS, KICK, b + p, 0.2, 115)
        s.note(DRUMS, CLAP, b + 1, 0.2, 100)
        s.note(DRUMS, CLAP, b + 3, 0.2, 100)
        s.note(DRUMS, SNARE, b + 3, 0.2, 70)
        for k in range(8):
            s.note(DRUMS, HAT, b + k * 0.5, 0.1, 60 if k % 2 else 80)
        if bar % 4 == 3:
            for k in range(4):
                s.note(DRUMS, HAT, b + 2 + k * 0.125, 0.05, 70)
    bass_line(s, 0, prog, 4, 1, pattern=(0, 0.75, 1.5, 2.5, 3.25), octave_jump=False, vel=115)
    pads(s, 1, prog, 4, 4, 70, stab=(0, 0.75, 1.5))
    hook = [("G5", 0.5), ("G5", 0.5), ("A#5", 0.5), ("G5", 0.5), ("D6", 1), ("C6", 0.5), ("A#5", 0.5)]
    for bar in range(4, 20, 2):
        melody(s, 2, hook, bar * 4, 85)
    return s


def sting_win():
    s = Song(132, 6)
    s.program(0, 61, 110, 64, 60)   # brass
    s.program(1, 48, 90, 64, 80)    # strings
    s.program(DRUMS, 0, 110, 64, 50)
    melody(s, 0, [("C5", 0.33), ("E5", 0.33), ("G5", 0.34), ("C6", 0.5), ("G5", 0.25), ("C6", 2.5)], 0, 110)
    for k in chord("C", 4):
        s.note(1, k, 1.5, 3, 90)
    s.note(DRUMS, SNARE, 0, 0.1, 70)
    s.note(DRUMS, SNARE, 0.33, 0.1, 70)
    s.note(DRUMS, SNARE, 0.66, 0.1, 80)
    s.note(DRUMS, CRASH, 1.0, 2, 110)
    s.note(DRUMS, KICK, 1.0, 0.2, 110)
    s.note(DRUMS, CRASH, 1.5, 2, 90)
    return s


def sting_lose():
    s = Song(90, 5)
    s.program(0, 57, 110, 64, 50)   # trombone
    s.program(1, 32, 90, 64, 30)    # acoustic bass
    for i, (name, length) in enumerate([("G3", 0.9), ("F#3", 0.9), ("F3", 0.9), ("E3", 2)]):
        s.note(0, pitch(name), i * 0.9, length, 105)
        s.note(1, pitch(name) - 12, i * 0.9, length, 90)
    # The last note sags.
    for k in range(10):
        s.bend(0, 2.7 + 0.15 * k, -400 * k)
    s.bend(0, 4.9, 0)
    return s


# ---------------------------------------------------------------------------------------------
# Effects: short patterns on one or two instruments (sox makes the ones no instrument has).


def effect(bpm=120, beats=2):
    return Song(bpm, beats)


def fx_good():
    s = effect()
    s.program(0, 9, 110, 64, 40)  # glockenspiel
    s.note(0, pitch("E6"), 0, 0.2, 100)
    s.note(0, pitch("B6"), 0.15, 0.5, 110)
    return s


def fx_wrong():
    s = effect()
    s.program(0, 80, 90, 64, 10)  # square
    s.program(1, 87, 80, 64, 10)  # bass and lead
    s.note(0, pitch("D#3"), 0, 0.25, 100)
    s.note(0, pitch("C#3"), 0.3, 0.5, 100)
    s.note(1, pitch("D#2"), 0, 0.25, 90)
    s.note(1, pitch("C#2"), 0.3, 0.5, 90)
    return s


def fx_hit_by_rival_hazard():
    s = effect()
    s.program(0, 55, 110, 64, 40)  # orchestra hit
    s.program(1, 116, 110, 64, 40)  # taiko
    s.note(0, pitch("C3"), 0, 0.6, 110)
    s.note(1, pitch("C2"), 0, 0.6, 120)
    s.note(1, pitch("G1"), 0.25, 0.6, 110)
    return s


def fx_win_event():
    s = effect(140, 4)
    s.program(0, 56, 105, 64, 60)  # trumpet
    s.program(1, 98, 80, 64, 80)   # crystal
    melody(s, 0, [("G4", 0.25), ("C5", 0.25), ("E5", 0.25), ("G5", 1.25)], 0, 110)
    for i, k in enumerate([72, 76, 79, 84, 88]):
        s.note(1, k, 0.75 + i * 0.12, 1, 90)
    s.note(DRUMS, CRASH, 0.75, 1.5, 100)
    return s


def fx_twerking():
    s = effect(140, 4)
    s.program(0, 38, 120, 64, 10)
    s.note(DRUMS, KICK, 0, 0.2, 120)
    s.note(0, pitch("G2"), 0, 1.5, 115)
    for k in range(12):
        s.bend(0, 0.2 + k * 0.1, -700 * k)
    s.bend(0, 1.9, 0)
    s.note(DRUMS, CLAP, 0.5, 0.2, 100)
    s.note(DRUMS, CLAP, 1.0, 0.2, 100)
    return s


def fx_singing():
    s = effect(100, 3)
    s.program(0, 52, 110, 64, 90)  # choir aahs
    s.program(1, 46, 90, 64, 60)   # harp
    for i, k in enumerate(chord("C", 4) + [72]):
        s.note(0, k, i * 0.2, 1.8 - i * 0.2, 95)
    for i, k in enumerate([60, 64, 67, 72, 76, 79, 84]):
        s.note(1, k, i * 0.08, 0.6, 85)
    return s


def fx_dancing():
    s = effect(120, 1)
    s.note(DRUMS, CLAP, 0, 0.2, 120)
    s.note(DRUMS, 56, 0, 0.2, 100)  # cowbell
    s.note(DRUMS, KICK, 0, 0.2, 110)
    return s


def fx_pickup(program, keys):
    s = effect()
    s.program(0, program, 110, 64, 50)
    for i, k in enumerate(keys):
        s.note(0, pitch(k), i * 0.1, 0.5, 100)
    return s


def fx_gem():
    s = effect()
    s.program(0, 8, 110, 64, 60)    # celesta
    s.program(1, 112, 90, 64, 60)   # tinkle bell
    for i, k in enumerate(["E6", "G#6", "B6", "E7"]):
        s.note(0, pitch(k), i * 0.08, 0.5, 100)
    s.note(1, pitch("B6"), 0.3, 0.6, 80)
    return s


def fx_rival_bump():
    s = effect()
    s.program(0, 117, 110, 64, 30)  # melodic tom
    s.note(0, pitch("A2"), 0, 0.3, 120)
    s.note(0, pitch("E2"), 0.12, 0.4, 110)
    s.note(DRUMS, KICK, 0, 0.2, 110)
    return s


def fx_tap():
    s = effect(120, 1)
    s.program(0, 115, 110, 64, 20)  # wood block
    s.note(0, pitch("C6"), 0, 0.1, 100)
    return s


def fx_coins():
    s = effect(120, 3)
    s.program(0, 9, 100, 64, 40)
    for i in range(10):
        s.note(0, pitch("E6") + (i % 3) * 4 + (i // 3), i * 0.12, 0.2, 85 + i)
    return s


def fx_cheer():
    s = effect(100, 5)
    s.program(0, 126, 120, 64, 60)  # applause
    s.program(1, 52, 80, 64, 90)    # choir, the crowd's voices
    s.note(0, 60, 0, 4, 120)
    s.note(0, 67, 0.1, 3.8, 100)
    for k in chord("F", 4):
        s.note(1, k, 0, 2.5, 70)
    return s


def fx_gasp():
    s = effect(100, 3)
    s.program(0, 53, 110, 64, 80)   # voice oohs
    s.program(1, 121, 90, 64, 40)   # breath
    for k in chord("E", 4):
        s.note(0, k, 0, 1.4, 100)
    for k in range(8):
        s.bend(0, 0.3 + 0.12 * k, -600 * k)
    s.bend(0, 2.9, 0)
    s.note(1, 60, 0, 0.5, 110)
    return s


# sox recipes for sounds no instrument has: (length in seconds, sox effects after "synth").
SOX = {
    "posing": "synth 0.5 whitenoise synth 0.5 sine amod 30 highpass 2000 fade 0 0.5 0.45 "
              "pad 0 0 repeat 1",
    "shutter": "synth 0.06 whitenoise highpass 1500 fade 0 0.06 0.05 pad 0 0.06 repeat 1",
    "spill": "synth 0.6 brownnoise lowpass 1200 tremolo 18 60 fade q 0.01 0.6 0.5",
}

# name: (maker, loops)
MUSIC = {
    "backgroundRunner": (runway, True),
    "musicHome": (home, True),
    "musicDance": (dance, True),
    "musicSong": (song, True),
    "musicPhotoshoot": (photoshoot, True),
    "musicTwerk": (twerk, True),
    "stingWin": (sting_win, False),
    "stingLose": (sting_lose, False),
}
EFFECTS = {
    "good": fx_good,
    "wrong": fx_wrong,
    "hitByRivalHazard": fx_hit_by_rival_hazard,
    "winEvent": fx_win_event,
    "twerking": fx_twerking,
    "singing": fx_singing,
    "dancing": fx_dancing,
    "pickupWig": lambda: fx_pickup(46, ["C5", "E5", "G5", "C6", "E6"]),     # harp
    "pickupMakeUp": lambda: fx_pickup(10, ["G5", "B5", "D6", "G6"]),        # music box
    "pickupTop": lambda: fx_pickup(11, ["D5", "F#5", "A5", "D6"]),          # vibraphone
    "pickupSkirt": lambda: fx_pickup(12, ["A4", "C#5", "E5", "A5"]),        # marimba
    "pickupShoes": lambda: fx_pickup(13, ["E6", "E6", "B5", "E6"]),         # xylophone heels
    "gem": fx_gem,
    "rivalBump": fx_rival_bump,
    "tap": fx_tap,
    "coins": fx_coins,
    "cheer": fx_cheer,
    "gasp": fx_gasp,
}


# ---------------------------------------------------------------------------------------------
# Rendering, levelling, measuring


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def read_wav(path):
    with wave.open(path) as w:
        n, ch = w.getnframes(), w.getnchannels()
        data = np.frombuffer(w.readframes(n), dtype=np.int16).astype(np.float64) / 32768.0
        return data.reshape(-1, ch), w.getframerate()


def write_wav(path, samples, rate):
    pcm = np.clip(np.round(samples * 32767.0), -32768, 32767).astype(np.int16)
    with wave.open(path, "wb") as w:
        w.setnchannels(samples.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def k_weighting(rate):
    """The two K-weighting stages (a high shelf, then a high pass) for this sample rate."""
    f0, g, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (g / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    high = ([1, -2, 1], [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return shelf, high


def measure(path):
    """(integrated LUFS, peak dBFS) of a wav, K-weighting done by sox's biquads."""
    samples, rate = read_wav(path)
    shelf, high = k_weighting(rate)
    with tempfile.TemporaryDirectory() as tmp:
        weighted = os.path.join(tmp, "k.wav")
        run("sox", path, "-e", "floating-point", "-b", "32", weighted,
            "biquad", *[f"{v:.12f}" for v in shelf[0]], *[f"{v:.12f}" for v in shelf[1]],
            "biquad", *[f"{v:.12f}" for v in high[0]], *[f"{v:.12f}" for v in high[1]])
        with open(weighted, "rb") as f:
            raw = f.read()
    # The float wav's data chunk: find it rather than trust a fixed header size.
    at = raw.find(b"data") + 8
    k = np.frombuffer(raw[at:at + (len(raw) - at) // 4 * 4], dtype=np.float32).astype(np.float64)
    k = k[: samples.size].reshape(-1, samples.shape[1])
    block, hop = int(0.4 * rate), int(0.1 * rate)
    if len(k) < block:
        k = np.vstack([k, np.zeros((block - len(k), k.shape[1]))]) if len(k) < block // 4 else k
        powers = np.array([np.mean(k ** 2, axis=0).sum()])
    else:
        sq = k ** 2
        csum = np.vstack([np.zeros((1, sq.shape[1])), np.cumsum(sq, axis=0)])
        starts = np.arange(0, len(k) - block + 1, hop)
        powers = ((csum[starts + block] - csum[starts]) / block).sum(axis=1)
    lk = -0.691 + 10 * np.log10(np.maximum(powers, 1e-12))
    gated = powers[lk > -70]
    if gated.size == 0:
        return -70.0, -100.0
    rel = -0.691 + 10 * np.log10(gated.mean()) - 10
    gated = gated[(-0.691 + 10 * np.log10(gated)) > rel]
    lufs = -0.691 + 10 * np.log10(gated.mean())
    peak = 20 * np.log10(max(np.abs(samples).max(), 1e-9))
    return lufs, peak


def level(src, dst, channels):
    """Gain to TARGET_LUFS; where that would push a peak past PEAK_DB a soft limiter takes the
    peaks down first, so a short sharp sound is levelled by its body, not its click."""
    lufs, peak = measure(src)
    gain = TARGET_LUFS - lufs
    with tempfile.TemporaryDirectory() as tmp:
        cur = src
        for attempt in range(8):
            out = os.path.join(tmp, f"g{attempt}.wav")
            if peak + gain > PEAK_DB:
                # Level, then a limiter that holds the peaks at the ceiling.
                run("sox", cur, "-c", str(channels), out, "gain", f"{gain:.3f}",
                    "compand", "0,0.12", f"6:-70,-70,{PEAK_DB - 6:.1f},{PEAK_DB - 6:.1f},0,{PEAK_DB:.1f}",
                    "0", "-90", "0.005", "gain", "-l", "0")
            else:
                run("sox", cur, "-c", str(channels), out, "gain", f"{gain:.3f}")
            lufs, peak = measure(out)
            gain = TARGET_LUFS - lufs
            cur = out
            if abs(gain) < 0.3 and peak <= PEAK_DB + 0.05:
                break
        run("sox", cur, dst)


def render(song, loops, path, channels):
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "piece.mid")
        raw = os.path.join(tmp, "raw.wav")
        song.midi(3 if loops else 1).save(mid)
        run("fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE), "-F", raw, SOUND_FONT, mid)
        cut = os.path.join(tmp, "cut.wav")
        samples, rate = read_wav(raw)
        if loops:
            n = int(round(song.seconds() * rate))
            part = samples[n:2 * n]
        else:
            # Up to where the ring-out falls 40 dB under the peak, with a short fade.
            loud = np.nonzero(np.abs(samples).max(axis=1) > np.abs(samples).max() * 1e-2)[0]
            end = min(len(samples), (loud[-1] if loud.size else 0) + int(0.05 * rate))
            part = samples[:end].copy()
            fade = min(len(part), int(0.04 * rate))
            part[len(part) - fade:] *= np.linspace(1, 0, fade)[:, None]
        write_wav(cut, part, rate)
        level(cut, path, channels)


def encode(wav, ogg, name, digest, loops, quality):
    run("oggenc", "-Q", "-q", str(quality), "-o", ogg,
        "-c", f"TITLE={name}", "-c", "SOURCE=content/art/sound/sounds.py",
        "-c", f"SOURCE_SHA256={digest}", "-c", f"LOOP={'1' if loops else '0'}",
        "-c", f"LOUDNESS_TARGET={TARGET_LUFS:.0f} LUFS", wav)


def make(name, digest, report):
    ogg = os.path.join(HERE, name + ".ogg")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        if name in MUSIC:
            maker, loops = MUSIC[name]
            render(maker(), loops, wav, 2)
            encode(wav, ogg, name, digest, loops, 0)
        elif name in EFFECTS:
            render(EFFECTS[name](), False, wav, 1)
            loops = False
            encode(wav, ogg, name, digest, loops, 3)
        else:
            made = os.path.join(tmp, "made.wav")
            run("sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", made, *SOX[name].split())
            level(made, wav, 1)
            loops = False
            encode(wav, ogg, name, digest, loops, 3)
        lufs, peak = measure(wav)
        samples, rate = read_wav(wav)
    report.append(f"{name:18} {len(samples) / rate:6.2f} s  {lufs:6.1f} LUFS  peak {peak:5.1f} dBFS  "
                  f"{os.path.getsize(ogg) / 1024:6.1f} KiB{'  loop' if loops else ''}")


def main(names):
    with open(os.path.abspath(__file__), "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    everything = list(MUSIC) + list(EFFECTS) + list(SOX)
    unknown = [n for n in names if n not in everything]
    if unknown:
        sys.exit("sounds.py: no sound named " + ", ".join(unknown))
    report = []
    for name in names or everything:
        print("sound:", name, flush=True)
        make(name, digest, report)
    if not names:
        with open(os.path.join(HERE, "sounds.txt"), "w") as f:
            f.write(f"# Made by sounds.py: length, integrated loudness (target {TARGET_LUFS:.0f} LUFS), "
                    f"peak (ceiling {PEAK_DB:.0f} dBFS), size\n")
            f.write("\n".join(report) + "\n")
            total = sum(os.path.getsize(os.path.join(HERE, n + ".ogg")) for n in everything)
            f.write(f"# {len(everything)} files, {total / 1024:.0f} KiB in all\n")
    print("\n".join(report))


if __name__ == "__main__":
    main(sys.argv[1:])
