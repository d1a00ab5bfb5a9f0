#!/usr/bin/python3
"""Compares the melody of every song file with the tune of the reference score
its %%source line names: the pitches without regard to key, and the rhythm
(the time from note to note) unless the file declares the whole song in
another rhythmic form ("%%abweichung Rhythmus: ..."). Every place where they
differ must be declared with "%%abweichung Takt N: ..."; a declared place
where nothing differs fails too.

Usage: check_song_sources.py KORVALIN_CLI SOURCES_DIR CACHE_DIR SONG.abc...
"""
import difflib
import os
import sys
from collections import Counter
from concurrent.futures import ThreadPoolExecutor
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reference_scores import ReferenceError, read_tune  # noqa: E402
from song_notes import (note_name, read_song_file, report, song_label, sounding_notes,  # noqa: E402
                        written_notes)

# Songs kept without a reference score, as long as the song sources hold none of
# them; each says in its %%source line what it rests on.
WITHOUT_REFERENCE = {7, 37, 44}

def names(pitches):
    return " ".join(note_name(p) for p in pitches) or "nichts"


def best_transposition(reference, ours):
    """The shift that lines most reference pitches up with ours. Candidates are the most
    common differences between notes at about the same place in both tunes."""
    votes = Counter()
    for i, p in enumerate(reference):
        centre = i * len(ours) // len(reference)
        for q in ours[max(0, centre - 3):centre + 4]:
            votes[q - p] += 1

    def matched(t):
        sm = difflib.SequenceMatcher(None, [p + t for p in reference], ours, autojunk=False)
        return sum(b.size for b in sm.get_matching_blocks())
    return max((t for t, _ in votes.most_common(4)), key=lambda t: (matched(t), -abs(t)))


def differences(reference, ours, compare_rhythm):
    """[(bars, text)]: the places where our notes (start, pitch, bar) differ from the
    reference notes (start, pitch)."""
    shift = best_transposition([p for _, p in reference], [p for _, p, _ in ours])
    ref = [(s, p + shift) for s, p in reference]
    sm = difflib.SequenceMatcher(None, [p for _, p in ref], [p for _, p, _ in ours], autojunk=False)
    found = []
    pairs = []
    for tag, i1, i2, j1, j2 in sm.get_opcodes():
        if tag == "equal":
            pairs.extend((i, j) for i, j in zip(range(i1, i2), range(j1, j2)))
            continue
        if j2 > j1:
            bars = sorted({ours[j][2] for j in range(j1, j2)})
        else:  # notes left out here: between the notes on either side
            bars = sorted({ours[j][2] for j in (j1 - 1, j1) if 0 <= j < len(ours)})
        found.append((bars, f"Quelle {names(p for _, p in ref[i1:i2])}, hier {names(p for _, p, _ in ours[j1:j2])}"))
    if compare_rhythm:
        steps = []
        for (i, j), (k, l) in zip(pairs, pairs[1:]):
            if k == i + 1 and l == j + 1:
                steps.append((j, Fraction(ours[l][0] - ours[j][0]), Fraction(ref[k][0] - ref[i][0])))
        ratios = Counter(o / r for _, o, r in steps if r)
        if ratios:
            scale = ratios.most_common(1)[0][0]
            bars_seen = set()
            for j, o, r in steps:
                if o != r * scale and ours[j][2] not in bars_seen:
                    bars_seen.add(ours[j][2])
                    found.append(([ours[j][2]], f"Rhythmus: {note_name(ours[j][1])} dauert hier {o} Sechzehntel, "
                                                f"in der Quelle {r * scale}"))
    return found


def check(cli, sources_dir, cache_dir, path):
    song = read_song_file(path)
    label = f"{song_label(song)} ({os.path.basename(path)})"
    problems = [f"{label}: {e}" for e in song.format_errors]
    if song.source is None:
        return problems + [f"{label}: keine %%source-Zeile"]
    words = song.source.split(None, 1)
    if words[0] == "none":
        if not set(song.eg_numbers) <= WITHOUT_REFERENCE:
            problems.append(f"{label}: '%%source none' ist nur für EG {', '.join(map(str, sorted(WITHOUT_REFERENCE)))} "
                            "erlaubt; bitte eine Vorlage aus den Liedquellen angeben")
        if len(words) < 2:
            problems.append(f"{label}: nach '%%source none' fehlt, worauf die Übertragung beruht")
        return problems
    if len(words) < 2:
        return problems + [f"{label}: %%source nennt keine Stimme (z. B. 'S1', 'soprano', 'spine 4')"]
    reference_path = os.path.join(sources_dir, words[0])
    if not os.path.isfile(reference_path):
        return problems + [f"{label}: die Vorlage {words[0]} fehlt in {sources_dir}"]
    try:
        reference = read_tune(reference_path, words[1], cache_dir)
        ours = sounding_notes(written_notes(cli, path))
    except (ReferenceError, RuntimeError) as e:
        return problems + [f"{label}: {words[0]}: {e}"]
    if not reference:
        return problems + [f"{label}: {words[0]}: keine Noten in der Stimme {words[1]}"]
    used = set()
    for bars, text in differences(reference, ours, not song.rhythm_differs):
        declared = [k for k, (span, _) in enumerate(song.differences) if any(b in span for b in bars)]
        if declared:
            used.update(declared)
        else:
            problems.append(f"{label}, Takt {', '.join(map(str, bars))}: nicht erklärte Abweichung von der Vorlage: "
                            f"{text}")
    for k, (span, _) in enumerate(song.differences):
        if k not in used:
            bars = str(span.start) if len(span) == 1 else f"{span.start}-{span.stop - 1}"
            problems.append(f"{label}, Takt {bars}: als Abweichung erklärt, aber hier stimmt das Lied mit der Vorlage "
                            "überein")
    return problems


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    cli, sources_dir, cache_dir = (os.path.abspath(a) for a in sys.argv[1:4])
    if not os.path.isdir(sources_dir):
        sys.exit(f"Die Liedquellen fehlen: {sources_dir} ist kein Ordner. Den Ordner mit "
                 "-DKORVALIN_SONG_SOURCES_DIR=... angeben.")
    # LilyPond takes seconds per score: read them side by side.
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = pool.map(lambda path: check(cli, sources_dir, cache_dir, path), sys.argv[4:])
    report([p for found in results for p in found], len(sys.argv) - 4)


if __name__ == "__main__":
    main()
