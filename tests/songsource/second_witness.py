#!/usr/bin/python3
"""A second, independent witness of each tune's pitches: compares every song whose
tune stands in the Choralbücher (musicau-choralbuecher/INDEX.tsv, the rows marked
"high") with the melody of that setting. Only the pitches count, in any key, and
only the notes that carry the tune: a note shorter than the piece's usual note that
does not start on its beat (a passing note, an anticipation, the second note of a
turn) is left out on both sides. The notes of a melisma stay: the Choralbücher give
no syllables, so both sides are read alike, note by note. A difference is known when the song names it with
"%%zweitzeuge Takt N: ..." (what the witness has and why ours differs).

Usage: second_witness.py [--report] KORVALIN_CLI SOURCES_DIR SONG.abc...
With --report every difference is printed and the check does not fail; without it,
an unknown difference fails it.
"""
import csv
import difflib
import os
import re
import sys
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_song_sources import best_transposition, names  # noqa: E402
from reference_scores import ReferenceError, read_tune  # noqa: E402
from song_notes import read_song_file, report, song_label, written_notes  # noqa: E402

WITNESSES = "musicau-choralbuecher"
KNOWN = re.compile(r"^%%zweitzeuge\s+Takt\s+(\d+)(?:\s*-\s*(\d+))?\s*:")


def witnesses(sources):
    """EG number -> the files of the Choralbücher that set its tune."""
    found = {}
    with open(os.path.join(sources, WITNESSES, "INDEX.tsv"), encoding="utf-8") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            if row["likely_EG"].isdigit() and row["confidence"].startswith("high"):
                found.setdefault(int(row["likely_EG"]), []).append(os.path.join(WITNESSES, row["file"]))
    return found


def tune_notes(notes):
    """(start, pitch, anything) in time order -> the ones that carry the tune: a note
    shorter than the usual note is kept only where it starts on the beat."""
    if len(notes) < 2:
        return notes
    lengths = [b[0] - a[0] for a, b in zip(notes, notes[1:])]
    beat = Counter(lengths).most_common(1)[0][0]
    first = notes[0][0]
    kept = [n for n, length in zip(notes, lengths + [beat])
            if length >= beat or (n[0] - first) % beat == 0]
    return kept


def ours(cli, path):
    """Our melody as (start, pitch, bar), a tied note once."""
    result, continuing = [], False
    for n in written_notes(cli, path):
        if n.pitch is not None and not continuing:
            result.append((n.time, n.pitch, n.bar))
        continuing = n.tie if n.pitch is not None else continuing
    return result


def known_spans(path):
    """The bars each "%%zweitzeuge" line names, in the order of the file."""
    spans = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = KNOWN.match(line.strip())
            if m:
                first = int(m[1])
                spans.append(range(first, int(m[2] or first) + 1))
    return spans


def compare(cli, sources, path, files):
    song = read_song_file(path)
    label = f"{song_label(song)} ({os.path.basename(path)})"
    mine = tune_notes(ours(cli, path))
    known = known_spans(path)
    used = set()
    problems = []
    for name in files:
        try:
            theirs = tune_notes([(s, p, None) for s, p in read_tune(os.path.join(sources, name), "staff 1", "")])
        except ReferenceError as e:
            problems.append(f"{label}: {name}: {e}")
            continue
        shift = best_transposition([p for _, p, _ in theirs], [p for _, p, _ in mine])
        their_pitches = [p + shift for _, p, _ in theirs]
        sm = difflib.SequenceMatcher(None, their_pitches, [p for _, p, _ in mine], autojunk=False)
        for tag, i1, i2, j1, j2 in sm.get_opcodes():
            if tag == "equal":
                continue
            around = range(max(0, j1 - 1), min(len(mine), max(j2, j1 + 1)))
            bars = sorted({mine[j][2] for j in around}) if mine else [0]
            naming = {k for k, span in enumerate(known) if any(b in span for b in bars)}
            if naming:
                used.update(naming)
                continue
            where = f"Takt {bars[0]}" + (f"-{bars[-1]}" if bars[-1] != bars[0] else "")
            problems.append(f"{label}, {where}: der zweite Zeuge {os.path.basename(name)} hat "
                            f"{names(their_pitches[i1:i2])}, hier {names([p for _, p, _ in mine[j1:j2]])}")
    for k, span in enumerate(known):
        if k not in used:
            bars = str(span.start) if len(span) == 1 else f"{span.start}-{span.stop - 1}"
            problems.append(f"{label}, Takt {bars}: als Unterschied zum zweiten Zeugen erklärt, "
                            "aber hier stimmt das Lied mit ihm überein")
    return problems


def main():
    args = sys.argv[1:]
    report_only = bool(args) and args[0] == "--report"
    if report_only:
        args = args[1:]
    if len(args) < 3:
        sys.exit(__doc__)
    cli, sources, paths = args[0], args[1], args[2:]
    index = witnesses(sources)
    problems, compared = [], 0
    for path in paths:
        files = sorted({f for n in read_song_file(path).eg_numbers for f in index.get(n, [])})
        if files:
            compared += 1
            problems.extend(compare(cli, sources, path, files))
    if report_only:
        for p in problems:
            print(p)
        print(f"{compared} Lieder mit zweitem Zeugen verglichen, {len(problems)} Unterschiede (nur Bericht)")
        return
    report(problems, compared)


if __name__ == "__main__":
    main()
