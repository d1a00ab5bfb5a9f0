#!/usr/bin/python3
"""Checks every song source against a second reader: the melody that abc2midi
makes from the same ABC file must have the pitches, start times and lengths of
the melody events that korvalin-cli builds from it.

Usage: compare_with_abc2midi.py KORVALIN_CLI SONG.abc...
"""
import os
import re
import subprocess
import sys
import tempfile

try:
    import mido
except ImportError:
    sys.exit("python3-mido fehlt: apt-get install python3-mido")

EVENT = re.compile(r"^\s+(\d+): NotenID (-?\d+), Wert (\d+)(, Atempause)?(, Haltebogen (\d+))?$")


def our_melody(cli, abc_file):
    """Notes as (pitch, start, length, breath) in sixteenths, ties joined."""
    out = subprocess.run([cli, "check-song", abc_file], capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(out.stderr.strip())
    events, voice = [], None
    for line in out.stdout.splitlines():
        if line.startswith("Melodie"):
            voice = "melody"
        elif line.startswith("Begleitung"):
            voice = None
        elif voice:
            m = EVENT.match(line)
            if m:
                events.append((int(m.group(2)), int(m.group(3)), bool(m.group(4)), int(m.group(6) or 0)))
    events = events[1:-1]  # the silent leading and trailing events
    notes, time, i = [], 0, 0
    while i < len(events):
        pitch, length, breath, tie = events[i]
        if tie and i + 1 < len(events) and events[i + 1][0] == pitch:
            length += events[i + 1][1]
            i += 1
        if pitch > 1:
            notes.append((pitch, time, length, breath))
        elif notes:
            # abc2midi shortens a note with a breath mark; before a rest we drop the
            # mark (the rest is the pause), so the note may be shorter there too.
            last = notes[-1]
            notes[-1] = (last[0], last[1], last[2], True)
        time += length
        i += 1
    return notes


def abc2midi_melody(abc_file, workdir):
    midi = os.path.join(workdir, "abc2midi.mid")
    run = subprocess.run(["abc2midi", abc_file, "-o", midi, "-NFER", "-NGUI", "-NGRA", "-silent"],
                         capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(midi):
        raise RuntimeError("abc2midi: " + (run.stdout + run.stderr).strip())
    song = mido.MidiFile(midi)
    per_sixteenth = song.ticks_per_beat / 4
    notes = []
    for track in song.tracks:
        time, sounding = 0, {}
        for msg in track:
            time += msg.time
            if getattr(msg, "channel", None) != 0:
                continue
            if msg.type == "note_on" and msg.velocity > 0:
                sounding[msg.note] = time
            elif msg.type in ("note_on", "note_off") and msg.note in sounding:
                start = sounding.pop(msg.note)
                notes.append((msg.note, round(start / per_sixteenth), round((time - start) / per_sixteenth)))
    return sorted(notes, key=lambda n: n[1])


def compare(cli, abc_file, workdir):
    ours = our_melody(cli, abc_file)
    theirs = abc2midi_melody(abc_file, workdir)
    if len(ours) != len(theirs):
        return [f"{len(ours)} Noten bei uns, {len(theirs)} bei abc2midi"]
    problems = []
    for k, ((pitch, start, length, breath), (p2, s2, l2)) in enumerate(zip(ours, theirs), 1):
        # abc2midi shortens a note with a breath mark; its start and pitch still count.
        if pitch != p2 or start != s2 or (length != l2 and not breath):
            problems.append(f"Note {k}: bei uns Ton {pitch} ab {start} für {length}, "
                            f"bei abc2midi Ton {p2} ab {s2} für {l2}")
    return problems[:5]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    cli, files = sys.argv[1], sys.argv[2:]
    failed = 0
    with tempfile.TemporaryDirectory() as workdir:
        for abc_file in files:
            try:
                problems = compare(cli, abc_file, workdir)
            except RuntimeError as error:
                problems = [str(error)]
            if problems:
                failed += 1
                print(f"{abc_file}:")
                for p in problems:
                    print("  " + p)
    print(f"{len(files) - failed} von {len(files)} Liedern stimmen mit abc2midi überein")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
