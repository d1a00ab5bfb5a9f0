#!/usr/bin/python3
"""Checks what a church musician checks in every song file:
- a melody note on a strong beat, or where the chord changes, belongs to its chord
  (a passing note on a weak beat is fine);
- the melody stays within A3 to E5 unless "%%abweichung Umfang: ..." declares it;
- every line of the song is one line of the tune in the file, and its last note
  carries the breath mark !breath! (or a rest follows it); breath marks stand
  only there, and fermatas (H, !fermata!) are not used for it;
- songs that share a tune come from one file that lists all their numbers;
- each sung line has one note per syllable of stanza 1 as "%%silben 7 7 7 7" gives
  them (a tied note is one note, the notes under one slur are one syllable), and
  "%%silbenquelle" names the public page that shows the stanza. Songs still without
  these lines are named at the end, without failing the check.

Usage: lint_songs.py KORVALIN_CLI SONG.abc...
"""
import difflib
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from song_notes import note_name, read_song_file, report, song_label, sounding_notes, written_notes  # noqa: E402

LOWEST, HIGHEST = 57, 76  # A3, E5
CHORD_TONES = {0: {0, 4, 7}, 1: {0, 3, 7}, 2: {0, 4, 7, 10}}


def chord_tones(chord):
    base = chord % 36
    return {(base // 3 + step) % 12 for step in CHORD_TONES[base % 3]}


def strong(note):
    if note.meter is None:
        return False
    num, den = note.meter
    bar = num * 16 // den
    return note.position == 0 or (num % 2 == 0 and note.position * 2 == bar)


def fermatas(path):
    """Lines of the tune body that mark a pause with a fermata."""
    found, body = [], False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not body:
                body = line.startswith("K:")
                continue
            music = re.sub(r'"[^"]*"', "", line.split("%", 1)[0])
            if "!fermata!" in music or re.search(r"(?<![!A-Za-z])H", re.sub(r"![^!]*!", "", music)):
                found.append(number)
    return found


def sung_lines(notes):
    """Per sung line (repeats played out): the syllables its notes carry and its first bar."""
    lines, count, first_bar, continuing = [], 0, None, False
    for note in notes:
        if note.pitch is not None:
            if first_bar is None:
                first_bar = note.bar
            if not continuing and not note.slurred:
                count += 1
            continuing = note.tie
        if note.line_end:
            if count:
                lines.append((count, first_bar))
            count, first_bar = 0, None
    if count:
        lines.append((count, first_bar))
    return lines


def syllable_problems(label, song, notes):
    """A song without "%%silben" is not checked here; main() names those songs."""
    if not song.syllables:
        return []
    lines = sung_lines(notes)
    if len(lines) != len(song.syllables):
        return [f"{label}: {len(lines)} gesungene Zeilen, '%%silben' nennt {len(song.syllables)}"]
    return [f"{label}, Takt {bar} (Liedzeile {k}): {count} Noten für {wanted} Silben"
            for k, ((count, bar), wanted) in enumerate(zip(lines, song.syllables), 1) if count != wanted]


def lint(cli, path):
    song = read_song_file(path)
    label = f"{song_label(song)} ({os.path.basename(path)})"
    notes = written_notes(cli, path)
    problems = []
    previous_chord, continuing = None, False
    for note in notes:
        starts_chord = note.chord != previous_chord
        previous_chord = note.chord
        if note.pitch is None or continuing:
            continuing = note.tie
            continue
        continuing = note.tie
        if note.chord is not None and (strong(note) or starts_chord) and note.pitch % 12 not in chord_tones(note.chord):
            problems.append(f"{label}, Takt {note.bar} (Zeile {note.line}): {note_name(note.pitch)} "
                            f"auf betonter Zeit gehört nicht zum Akkord")
    pitches = [n.pitch for n in notes if n.pitch is not None]
    if not song.range_declared and pitches and (min(pitches) < LOWEST or max(pitches) > HIGHEST):
        problems.append(f"{label}: Umfang {note_name(min(pitches))} bis {note_name(max(pitches))} geht über A, bis e "
                        "hinaus; transponieren oder mit '%%abweichung Umfang: ...' begründen")
    last_note = max(i for i, n in enumerate(notes) if n.pitch is not None)
    for i, note in enumerate(notes[:last_note]):
        followed_by_rest = i + 1 < len(notes) and notes[i + 1].pitch is None
        if note.line_end and note.pitch is not None and not note.breath and not followed_by_rest:
            problems.append(f"{label}, Takt {note.bar} (Zeile {note.line}): die Liedzeile endet ohne !breath!")
        if note.breath and not note.line_end:
            problems.append(f"{label}, Takt {note.bar} (Zeile {note.line}): Atemzeichen mitten in der Zeile; "
                            "jede Liedzeile steht in einer eigenen Zeile der Datei")
    problems.extend(syllable_problems(label, song, notes))
    for line in fermatas(path):
        problems.append(f"{label}, Zeile {line}: Zeilenschlüsse mit !breath! markieren, nicht mit einer Fermate")
    return problems, sounding_notes(notes), song


def intervals(melody):
    return [b[1] - a[1] for a, b in zip(melody, melody[1:])]


def shared_tunes(songs):
    """Pairs of files whose tunes are one: the same reference or nearly the same notes."""
    problems = []
    for k, (path_a, melody_a, song_a) in enumerate(songs):
        for path_b, melody_b, song_b in songs[k + 1:]:
            same_source = (song_a.source and song_a.source == song_b.source and
                           not song_a.source.startswith("none"))
            a, b = intervals(melody_a), intervals(melody_b)
            similar = min(len(a), len(b)) > 8 and difflib.SequenceMatcher(None, a, b, autojunk=False).ratio() > 0.9
            if same_source or similar:
                numbers = " ".join(str(n) for n in sorted(song_a.eg_numbers + song_b.eg_numbers))
                problems.append(f"{os.path.basename(path_a)} und {os.path.basename(path_b)} haben dieselbe Melodie; "
                                f"bitte in eine Datei mit '%%eg {numbers}'")
    return problems


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    cli = sys.argv[1]
    problems, songs = [], []
    for path in sys.argv[2:]:
        try:
            found, melody, song = lint(cli, path)
        except RuntimeError as e:
            problems.append(f"{path}: {e}")
            continue
        problems.extend(found)
        songs.append((path, melody, song))
    problems.extend(shared_tunes(songs))
    for what, missing in (("%%silben", [s for _, _, s in songs if not s.syllables]),
                          ("%%silbenquelle", [s for _, _, s in songs if s.syllables and not s.syllables_page])):
        if missing:
            print(f"Noch ohne {what} ({len(missing)}): " + ", ".join(song_label(s) for s in missing))
    report(problems, len(sys.argv) - 2)


if __name__ == "__main__":
    main()
