"""Reads a Standard MIDI File with mido and prints what the tests compare, one key=value a line.

    type, ticks_per_beat, tracks, tempo (first set_tempo), copyright, length (seconds),
    and per track N: trackN.ticks (sum of delta times), trackN.notes (note-ons),
    trackN.low / trackN.high (note range), trackN.channels, trackN.balanced
    (1 when every note-on is ended by a later note-off and nothing is left sounding).

Exit status 3 with a message when mido is missing, 2 when mido cannot read the file.
"""
import sys

try:
    import mido
except ImportError:
    print("python3-mido is missing: install it with 'apt-get install python3-mido' (make deps does this)")
    sys.exit(3)


def describe(path):
    try:
        midi = mido.MidiFile(path)  # strict: data bytes above 127 and broken chunks raise
    except Exception as error:  # noqa: BLE001 - any reading failure is the answer
        print("error=%s: %s" % (type(error).__name__, error))
        sys.exit(2)
    lines = ["type=%d" % midi.type, "ticks_per_beat=%d" % midi.ticks_per_beat, "tracks=%d" % len(midi.tracks)]
    tempo = copyright = None
    for number, track in enumerate(midi.tracks):
        ticks = notes = 0
        low, high = 128, -1
        channels = set()
        sounding = {}
        balanced = True
        for msg in track:
            ticks += msg.time
            if msg.type == "set_tempo" and tempo is None:
                tempo = msg.tempo
            elif msg.type == "copyright" and copyright is None:
                copyright = msg.text
            elif msg.type == "note_on" and msg.velocity > 0:
                notes += 1
                low, high = min(low, msg.note), max(high, msg.note)
                channels.add(msg.channel)
                key = (msg.channel, msg.note)
                sounding[key] = sounding.get(key, 0) + 1
            elif msg.type == "note_off" or (msg.type == "note_on" and msg.velocity == 0):
                key = (msg.channel, msg.note)
                if sounding.get(key, 0) == 0:
                    balanced = False
                else:
                    sounding[key] -= 1
        if any(sounding.values()):
            balanced = False
        lines += [
            "track%d.ticks=%d" % (number, ticks),
            "track%d.notes=%d" % (number, notes),
            "track%d.low=%d" % (number, low if notes else -1),
            "track%d.high=%d" % (number, high),
            "track%d.channels=%s" % (number, ",".join(str(c) for c in sorted(channels))),
            "track%d.balanced=%d" % (number, balanced),
        ]
    lines += ["tempo=%s" % tempo, "copyright=%s" % copyright, "length=%.6f" % midi.length]
    print("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: read_midi.py FILE.mid")
        sys.exit(1)
    describe(sys.argv[1])
