#!/usr/bin/python3
"""Synthesises every sound the game plays into Resources/sfx/ with sox, and encodes the mp3 files
with lame.

    tools/sfx/make_sfx.py [--out DIR]

Every effect is a few sox synth voices with gentle fades (no clicks), normalised to a peak of
-1 dBFS. The two music tracks are built note by note on a fixed beat grid, so their length is a
whole number of bars and they loop without a seam. sox runs with -R (fixed random seed for its
noise voices) and 32-bit float intermediates; lame writes no ID3 tag, so a rebuild gives the
same bytes. tools/sfx/check.sh proves it.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

RATE = 44100
SOX = ["sox", "-R", "-D"]
FLOAT = ["-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32"]
# The null input runs at the output rate, so synth lengths in samples are output samples.
NULL_INPUT = ["-r", str(RATE), "-c", "1", "-n"]


class Work:
    """A scratch folder of numbered intermediate files."""

    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def path(self):
        self.count += 1
        return os.path.join(self.folder, "p%05d.wav" % self.count)


def run(args):
    subprocess.run(args, check=True)


def voice(work, seconds, wave, freq="", fade_in=0.005, fade_out=None, gain=0.0, effects=()):
    """One synthesised voice: a waveform (sine, triangle, square, sawtooth, pluck, noise kinds)
    with a quarter-sine fade in and out; frequencies like "440" or sweeps like "400:1200"."""
    out = work.path()
    fade_out = seconds * 0.6 if fade_out is None else fade_out
    synth = ["synth", samples(seconds), wave] + ([freq] if freq else [])
    if wave == "pluck":
        effects = ["lowpass", "4000"] + list(effects)  # soften the plucked string's bright attack
    # Headroom before the filters, so resonant filters on noise never clip the float file.
    run(SOX + NULL_INPUT + FLOAT + [out] + synth + ["gain", "-6"] + list(effects) +
        ["fade", "q", samples(fade_in), samples(seconds), samples(fade_out), "gain", "%.2f" % (gain + 3)])
    return out


def samples(seconds):
    """A length in whole samples, so voices laid end to end stay on the beat grid."""
    return "%ds" % max(1, round(seconds * RATE))


def silence(work, seconds):
    out = work.path()
    run(SOX + NULL_INPUT + FLOAT + [out, "trim", "0", samples(seconds)])
    return out


def mix(work, parts):
    if len(parts) == 1:
        return parts[0]
    out = work.path()
    run(SOX + ["-m"] + parts + [out])
    return out


def concat(work, parts):
    out = work.path()
    run(SOX + parts + [out])
    return out


def delayed(work, part, seconds):
    """The part preceded by silence: a later voice of a mix."""
    return concat(work, [silence(work, seconds), part]) if seconds > 0 else part


def note(name):
    """Frequency of a note name such as "C5", "F#4" or "Bb3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    n = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        n, rest = n + 1, rest[1:]
    elif rest[0] == "b":
        n, rest = n - 1, rest[1:]
    n += (int(rest) - 4) * 12
    return "%.2f" % (440.0 * 2 ** (n / 12.0))


def finish(work, part, out_path, effects=()):
    """Normalise to -1 dBFS and write the game's file (mp3 through lame, or 16-bit wav)."""
    wav = work.path()
    run(SOX + [part, "-b", "16", "-e", "signed-integer", wav] + list(effects) + ["gain", "-n", "-1"])
    if out_path.endswith(".wav"):
        shutil.copyfile(wav, out_path)
        return
    run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "112", "--resample", "44.1",
         wav, out_path])


def arpeggio(work, notes, step, ring, wave="pluck", gain=0.0):
    return mix(work, [delayed(work, voice(work, ring, wave, note(n), gain=gain), i * step)
                      for i, n in enumerate(notes)])


def chime(work, freq_name, seconds, gain=0.0):
    """A bell: the note and a quieter inharmonic partial, ringing out."""
    f = float(note(freq_name))
    return mix(work, [voice(work, seconds, "sine", "%.2f" % f, 0.002, seconds * 0.9, gain),
                      voice(work, seconds * 0.6, "sine", "%.2f" % (f * 2.76), 0.002,
                            seconds * 0.5, gain - 9)])


LINK_STEPS = [0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, 26, 28, 31, 33]  # major pentatonic from C5


def effects(work):
    """Every effect file name and the function that makes it."""
    table = {}

    def add(name, make):
        table[name] = make

    add("button_click.mp3", lambda: voice(work, 0.07, "sine", "1500:700", 0.002, 0.06))
    # A locked item tapped: two dull knocks, lower than the click.
    add("sound_locked.mp3", lambda: concat(work, [
        voice(work, 0.06, "square", "220:160", 0.002, 0.05, -8, ["lowpass", "1200"]),
        silence(work, 0.05),
        voice(work, 0.08, "square", "180:120", 0.002, 0.07, -8, ["lowpass", "1200"])]))
    for i, step in enumerate(LINK_STEPS, start=1):
        f = 523.25 * 2 ** (step / 12.0)
        add("sound_link%d.mp3" % i, lambda f=f: mix(work, [
            voice(work, 0.22, "pluck", "%.2f" % f, 0.002, 0.18),
            voice(work, 0.16, "sine", "%.2f" % (f * 2), 0.002, 0.14, -10)]))
    add("sound_break.mp3", lambda: mix(work, [
        voice(work, 0.14, "sine", "700:180", 0.002, 0.12),
        voice(work, 0.06, "whitenoise", "", 0.002, 0.05, -14, ["highpass", "2500"])]))
    add("elec.mp3", lambda: voice(work, 0.45, "square", "110:520", 0.01, 0.25, -6,
                                  ["tremolo", "35", "70", "lowpass", "2500"]))
    add("bomb.mp3", lambda: mix(work, [
        voice(work, 0.8, "brownnoise", "", 0.004, 0.7, 0, ["lowpass", "500"]),
        voice(work, 0.55, "sine", "90:35", 0.004, 0.5)]))
    add("failed.mp3", lambda: concat(work, [
        voice(work, 0.28, "triangle", note("G4"), 0.01, 0.1),
        voice(work, 0.28, "triangle", note("E4"), 0.01, 0.1),
        voice(work, 0.7, "triangle", note("C4"), 0.01, 0.5, 0, ["tremolo", "5", "30"])]))
    add("success.mp3", lambda: mix(work, [
        arpeggio(work, ["C5", "E5", "G5", "C6"], 0.11, 0.5),
        delayed(work, mix(work, [voice(work, 0.8, "triangle", note(n), 0.01, 0.6, -4)
                                 for n in ("C5", "E5", "G5")]), 0.44)]))
    add("jewel_drop.mp3", lambda: voice(work, 0.08, "sine", "320:140", 0.002, 0.06))
    add("star_1.mp3", lambda: chime(work, "E6", 0.5))
    add("star_2.mp3", lambda: chime(work, "G6", 0.5))
    add("star_3.mp3", lambda: chime(work, "C7", 0.6))
    add("sounds_time_warning.mp3", lambda: mix(work, [
        voice(work, 0.09, "sine", "1000", 0.003, 0.06),
        voice(work, 0.09, "sine", "2000", 0.003, 0.06, -12)]))
    add("sounds_time_is_up.mp3", lambda: mix(work, [
        voice(work, 0.8, "triangle", "440", 0.01, 0.5),
        voice(work, 0.8, "triangle", "466", 0.01, 0.5)]))
    add("sounds_spin.wav", lambda: voice(work, 0.035, "sine", "2200:900", 0.001, 0.03))
    add("sound_buycomplete.mp3", lambda: mix(work, [
        chime(work, "E6", 0.45), delayed(work, chime(work, "A6", 0.55), 0.1)]))
    add("sound_bonus.mp3", lambda: voice(work, 0.38, "sine", "800:2600", 0.01, 0.25, 0,
                                         ["tremolo", "18", "40"]))
    add("sound_create_bomb.mp3", lambda: mix(work, [
        voice(work, 0.2, "sine", "140:60", 0.003, 0.16),
        delayed(work, chime(work, "A5", 0.35, -3), 0.05)]))
    add("sound_eat_all.mp3", lambda: mix(work, [
        voice(work, 0.9, "sine", "300:2200", 0.02, 0.4, -2, ["tremolo", "12", "35"]),
        delayed(work, arpeggio(work, ["C6", "E6", "G6", "C7"], 0.09, 0.35, gain=-4), 0.4)]))
    add("sound_target_full.mp3", lambda: mix(work, [
        chime(work, "C6", 0.3), delayed(work, chime(work, "G6", 0.35), 0.09)]))
    add("sounds_target_complete.mp3", lambda: mix(work, [
        arpeggio(work, ["C5", "E5", "G5"], 0.18, 0.4),
        delayed(work, mix(work, [voice(work, 1.5, "triangle", note(n), 0.02, 1.1, -3)
                                 for n in ("C5", "E5", "G5", "C6")]), 0.54),
        delayed(work, chime(work, "C7", 1.2, -6), 0.54)]))
    add("sounds_star_award.mp3", lambda: arpeggio(work, ["G6", "C7", "E7"], 0.07, 0.45, "sine"))
    add("sounds_add_booster.mp3", lambda: voice(work, 0.16, "sine", "400:950", 0.003, 0.1))
    add("sound_booster_unlock.mp3", lambda: mix(work, [
        arpeggio(work, ["G5", "B5", "D6", "G6"], 0.1, 0.45),
        delayed(work, voice(work, 0.5, "sine", "1500:3000", 0.05, 0.4, -10,
                            ["tremolo", "20", "50"]), 0.3)]))
    add("sounds_move.mp3", lambda: voice(work, 0.35, "pinknoise", "", 0.12, 0.22, 0,
                                         ["lowpass", "1800", "highpass", "300"]))
    add("sounds_cat.mp3", lambda: concat(work, [
        voice(work, 0.22, "sawtooth", "480:760", 0.03, 0.02, 0, ["lowpass", "2200"]),
        voice(work, 0.38, "sawtooth", "760:430", 0.01, 0.3, 0, ["lowpass", "2200",
                                                                "tremolo", "7", "20"])]))
    add("sounds_spin_out.mp3", lambda: mix(work, [
        voice(work, 0.13, "sine", "200:90", 0.002, 0.1),
        voice(work, 0.04, "whitenoise", "", 0.001, 0.03, -16, ["lowpass", "3000"])]))
    add("sounds_spin_win.mp3", lambda: mix(work, [
        arpeggio(work, ["C5", "E5", "G5", "C6", "E6", "G6"], 0.08, 0.35),
        delayed(work, chime(work, "C7", 0.8, -2), 0.48)]))
    return table


def music(work, tempo, bars, chords, melody, bass_pattern, pad_gain, lead_wave):
    """A loop of `bars` bars of four beats: a bass line, a soft chord pad, and a melody of
    (note or None, beats) pairs. Every voice fits its slot and fades to silence inside it, and
    the loop ends on a bar line, so playing it again and again has no seam."""
    beat = round(RATE * 60.0 / tempo) / RATE
    bass, pad, lead = [], [], []
    for bar in range(bars):
        root, tones = chords[bar % len(chords)]
        pad.append(mix(work, [voice(work, beat * 4, "triangle", note(t), beat, beat * 2, pad_gain,
                                    ["lowpass", "1800"]) for t in tones]))
        for hit in bass_pattern:
            bass.append(voice(work, beat * hit, "sine", note(root), 0.01, beat * hit * 0.7, -1)
                        if hit > 0 else silence(work, -hit * beat))
    for name, beats in melody * int(bars * 4 // sum(b for _, b in melody)):
        lead.append(voice(work, beat * beats, lead_wave, note(name), 0.005, beat * beats * 0.8, -3)
                    if name else silence(work, beat * beats))
    return mix(work, [concat(work, bass), concat(work, pad), concat(work, lead)])


def background(work):
    chords = [("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]),
              ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"])]
    melody = [("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1), ("E5", 2), ("C5", 2),
              ("A4", 1), ("C5", 1), ("E5", 1), ("C5", 1), ("A4", 2), (None, 2),
              ("F4", 1), ("A4", 1), ("C5", 1), ("A4", 1), ("C5", 2), ("D5", 2),
              ("D5", 1), ("B4", 1), ("G4", 1), ("B4", 1), ("D5", 2), (None, 2)]
    return music(work, 100, 16, chords, melody, [1, 1, 2], -9, "pluck")


def bonus_time(work):
    chords = [("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"]),
              ("E2", ["E3", "G3", "B3"]), ("A2", ["A3", "C4", "E4"])]
    melody = [("C5", 0.5), ("F5", 0.5), ("A5", 1), ("G5", 0.5), ("F5", 0.5), ("A5", 1),
              ("B4", 0.5), ("D5", 0.5), ("G5", 1), ("F5", 0.5), ("D5", 0.5), ("B4", 1),
              ("E5", 0.5), ("G5", 0.5), ("B5", 1), ("G5", 0.5), ("E5", 0.5), ("B4", 1),
              ("A4", 0.5), ("C5", 0.5), ("E5", 1), ("A5", 1), (None, 1)]
    return music(work, 132, 16, chords, melody, [1, 1, 1, 1], -10, "pluck")


def build(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        work = Work(folder)
        for name, make in effects(work).items():
            finish(work, make(), os.path.join(out_dir, name))
        finish(work, background(work), os.path.join(out_dir, "background.mp3"))
        finish(work, bonus_time(work), os.path.join(out_dir, "music_bonustime.mp3"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "Resources", "sfx"))
    args = parser.parse_args()
    build(os.path.abspath(args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
