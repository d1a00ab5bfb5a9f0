"""What the checks of the song sources share: the notes of one song file as
korvalin-cli check-song reads them, and the lines that describe the file's
reference score and the declared differences from it, the names of notes in
the checks' messages and the report both checks end with."""
import re
import subprocess
import sys
from dataclasses import dataclass, field

WRITTEN = re.compile(r"^\s+Zeit (?P<time>\d+), Länge (?P<length>\d+), (?:Pause|NotenID (?P<pitch>\d+)), "
                     r"Takt (?P<bar>\d+), Stelle (?P<pos>\d+), Taktart (?:(?P<num>\d+)/(?P<den>\d+)|frei)"
                     r"(?:, Akkord (?P<chord>\d+))?(?P<tie>, Haltebogen)?(?P<slur>, Bogen)?(?P<breath>, Atempause)?"
                     r"(?P<lineend>, Zeilenende)?, Zeile (?P<line>\d+)$")


@dataclass
class Note:
    time: int
    length: int
    pitch: int | None  # None for a rest
    bar: int
    position: int  # sixteenths from the start of the bar
    meter: tuple[int, int] | None  # None for a free metre
    chord: int | None  # chord table number (3 x root + 0 major, 1 minor, 2 seventh), None without a chord
    tie: bool
    slurred: bool  # sung on the syllable of the note before (inside a slur)
    breath: bool
    line_end: bool
    line: int


@dataclass
class SongFile:
    path: str
    eg_numbers: list[int] = field(default_factory=list)
    source: str | None = None  # the %%source line's value
    source_line: int = 0
    differences: list[tuple[range, str]] = field(default_factory=list)  # bars and what the EG form has
    rhythm_differs: bool = False
    range_declared: bool = False
    syllables: list[int] | None = None  # %%silben: syllables of each sung line of stanza 1
    syllables_page: str | None = None  # %%silbenquelle: the public page showing stanza 1
    format_errors: list[str] = field(default_factory=list)


DIFFERENCE = re.compile(r"^%%abweichung\s+(?:Takt\s+(?P<bar>\d+)(?:\s*-\s*(?P<last>\d+))?\s*:\s*(?P<what>\S.*)|(?P<kind>Rhythmus|Umfang)\s*:\s*"
                        r"(?P<text>\S.*))$")


def read_song_file(path):
    """The %%eg, %%source and %%abweichung lines of a song file."""
    song = SongFile(path)
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if line.startswith("%%eg"):
                song.eg_numbers = [int(w) for w in line.split()[1:] if w.isdigit()]
            elif line.startswith("%%source"):
                if song.source is not None:
                    song.format_errors.append(f"Zeile {number}: zweite %%source-Zeile")
                song.source = line[len("%%source"):].strip()
                song.source_line = number
            elif line.startswith("%%silbenquelle"):
                song.syllables_page = line[len("%%silbenquelle"):].strip() or None
            elif line.startswith("%%silben"):
                words = line.split()[1:]
                if not words or not all(w.isdigit() for w in words):
                    song.format_errors.append(f"Zeile {number}: %%silben erwartet Zahlen, eine je Liedzeile")
                else:
                    song.syllables = [int(w) for w in words]
            elif line.startswith("%%abweichung"):
                m = DIFFERENCE.match(line)
                if not m:
                    song.format_errors.append(
                        f"Zeile {number}: %%abweichung erwartet 'Takt N: ...', 'Rhythmus: ...' oder 'Umfang: ...'")
                elif m.group("bar") is not None:
                    first = int(m.group("bar"))
                    last = int(m.group("last") or first)
                    if last < first:
                        song.format_errors.append(f"Zeile {number}: Takt {first}-{last}: der letzte Takt vor dem ersten")
                    song.differences.append((range(first, last + 1), m.group("what")))
                elif m.group("kind") == "Rhythmus":
                    song.rhythm_differs = True
                else:
                    song.range_declared = True
    return song


def song_label(song):
    return "EG " + "/".join(str(n) for n in song.eg_numbers) if song.eg_numbers else song.path


def written_notes(cli, path):
    """The notes as written (repeats played out) from korvalin-cli check-song."""
    out = subprocess.run([cli, "check-song", path], capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(out.stderr.strip())
    notes, inside = [], False
    for line in out.stdout.splitlines():
        if line.startswith("Noten ("):
            inside = True
        elif inside:
            m = WRITTEN.match(line)
            if not m:
                raise RuntimeError("check-song: unerwartete Zeile: " + line)
            notes.append(Note(int(m["time"]), int(m["length"]), int(m["pitch"]) if m["pitch"] else None,
                              int(m["bar"]), int(m["pos"]), (int(m["num"]), int(m["den"])) if m["num"] else None,
                              int(m["chord"]) if m["chord"] else None, bool(m["tie"]), bool(m["slur"]), bool(m["breath"]),
                              bool(m["lineend"]), int(m["line"])))
    return notes


def sounding_notes(notes):
    """The notes with ties joined: (start, pitch, bar) in sixteenths, rests left out."""
    result, i = [], 0
    while i < len(notes):
        n = notes[i]
        if n.pitch is not None:
            result.append((n.time, n.pitch, n.bar))
            while notes[i].tie and i + 1 < len(notes) and notes[i + 1].pitch == n.pitch:
                i += 1
        i += 1
    return result


NAMES = ["C", "^C", "D", "_E", "E", "F", "^F", "G", "^G", "A", "_B", "B"]


def note_name(pitch):
    """A MIDI note number in ABC: C middle C, c the octave above, C, the octave below."""
    name, octave = NAMES[pitch % 12], pitch // 12 - 5
    if octave >= 1:
        return name[:-1] + name[-1].lower() + "'" * (octave - 1)
    return name + "," * (-octave)


def report(problems, songs_checked):
    """Prints one line per problem and a summary, and exits with 1 if there was any."""
    for p in problems:
        print(p)
    print(f"{songs_checked} Lieder geprüft, {len(problems)} Fehler")
    sys.exit(1 if problems else 0)
