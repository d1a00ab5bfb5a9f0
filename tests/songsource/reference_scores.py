"""Reads the tune of a reference score with a reader of its own format:
abc2midi for ABC, LilyPond (after convert-ly) for LilyPond, small readers
for Humdrum **kern and for MuseScore 3 files (.mscz). Each gives the tune's notes as (start, pitch) with the
start in the reader's ticks, repeats played out.

The reference files are read where they lie; LilyPond works on a converted
copy in the cache folder, which also keeps what it heard for the next run."""
import hashlib
import json
import os
import re
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile
from fractions import Fraction

try:
    import mido
except ImportError:
    raise SystemExit("python3-mido fehlt: apt-get install python3-mido")

# Raise when the way a score is read changes, so that cached tunes are read again.
READER_VERSION = "3"


class ReferenceError(Exception):
    pass


def _read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def _single_word(words, message):
    """The one word of a voice naming that takes one word; else the message as error."""
    if len(words) != 1:
        raise ReferenceError(message)
    return words[0]


def _cached(cache_dir, path, voice, read):
    with open(path, "rb") as f:
        key = hashlib.sha1(f.read() + voice.encode() + READER_VERSION.encode()).hexdigest()
    cache_file = os.path.join(cache_dir, key + ".json")
    if os.path.exists(cache_file):
        with open(cache_file) as f:
            return [tuple(n) for n in json.load(f)]
    notes = read()
    os.makedirs(cache_dir, exist_ok=True)
    with open(cache_file + ".tmp", "w") as f:
        json.dump(notes, f)
    os.replace(cache_file + ".tmp", cache_file)
    return notes


def read_tune(path, voice, cache_dir):
    """The notes of `voice` in the score at `path`: [(start, pitch)], sorted."""
    if path.endswith(".abc"):
        return _cached(cache_dir, path, voice, lambda: _abc_tune(path, voice))
    if path.endswith(".ly"):
        return _cached(cache_dir, path, voice, lambda: _lilypond_tune(path, voice, cache_dir))
    if path.endswith(".krn"):
        return _kern_tune(path, voice)
    if path.endswith(".mscz"):
        return _mscz_tune(path, voice)
    raise ReferenceError("unbekanntes Format (erwartet .abc, .ly oder .krn)")


def _top_line(notes, tolerance):
    """The highest voice of notes sounding together: (start, end, pitch) -> [(start, pitch)].
    Notes starting within `tolerance` ticks count as one chord (abc2midi staggers them);
    a note that starts while a higher one still sounds belongs to a lower voice."""
    melody, chord = [], []
    for note in sorted(notes) + [None]:
        if note is not None and chord and note[0] - chord[0][0] <= tolerance:
            chord.append(note)
            continue
        if chord:
            start = chord[0][0]
            pitch = max(p for _, _, p in chord)
            held = any(s < start - tolerance and e > start + tolerance and p > pitch for s, e, p in notes)
            if not held:
                melody.append((start, pitch))
        chord = [note]
    return melody


def _midi_notes(midi_file, pick):
    """(start, end, pitch) per (track, channel) of a MIDI file, passed to `pick`."""
    song = mido.MidiFile(midi_file)
    tolerance = song.ticks_per_beat // 16
    voices = {}
    for t, track in enumerate(song.tracks):
        time, sounding = 0, {}
        for msg in track:
            time += msg.time
            if msg.type not in ("note_on", "note_off"):
                continue
            key = (msg.channel, msg.note)
            if msg.type == "note_on" and msg.velocity > 0:
                sounding.setdefault(key, []).append(time)
            elif sounding.get(key):
                start = sounding[key].pop(0)
                voices.setdefault((t, msg.channel), []).append((start, time, msg.note))
    return pick(voices, tolerance)


# --- ABC ---------------------------------------------------------------------

def _abc_tune(path, voice):
    """Voice as the file names it (V:S1), optionally "X:n" for a tune other than the first."""
    words = voice.split()
    tune_number = None
    if words and words[-1].startswith("X:"):
        tune_number = words.pop()[2:]
    voice_id = _single_word(words, "für ABC wird eine Stimme wie S1 erwartet")
    text = _read_text(path)
    tunes = re.split(r"(?m)^(?=X:)", text)
    tunes = [t for t in tunes if t.startswith("X:")]
    if tune_number:
        tunes = [t for t in tunes if re.match(r"X:\s*" + re.escape(tune_number) + r"\b", t)]
    if not tunes:
        raise ReferenceError("kein Stück X:" + (tune_number or "") + " in der Datei")
    order = []
    for m in re.finditer(r"(?m)^V:\s*(\S+)|\[V:\s*([^\] ]+)", tunes[0]):
        v = m.group(1) or m.group(2)
        if v not in order:
            order.append(v)
    if voice_id not in order and any(v.startswith(voice_id) for v in order):
        voice_id = next(v for v in order if v.startswith(voice_id))  # "S1": the first voice of staff S1
    if voice_id not in order:
        if order:
            raise ReferenceError(f"Stimme {voice_id} nicht gefunden (vorhanden: {' '.join(order)})")
        order = [voice_id]
    x = re.match(r"X:\s*(\d+)", tunes[0]).group(1)
    with tempfile.TemporaryDirectory() as work:
        midi = os.path.join(work, "tune.mid")
        run = subprocess.run(["abc2midi", path, x, "-o", midi, "-NFER", "-NGRA", "-NGUI", "-silent"],
                             capture_output=True, text=True)
        if not os.path.exists(midi):
            raise ReferenceError("abc2midi: " + (run.stdout + run.stderr).strip()[-500:])
        index = order.index(voice_id) + (1 if len(order) > 1 else 0)

        def pick(voices, tolerance):
            notes = [n for (t, _), ns in voices.items() if t == index for n in ns]
            if not notes:
                raise ReferenceError(f"abc2midi liefert für die Stimme {voice_id} keine Noten")
            return _top_line(notes, tolerance)

        return _midi_notes(midi, pick)


# --- LilyPond ------------------------------------------------------------------

def _skip_comment_or_string(text, i):
    """The index after a comment or string starting at i, or i."""
    if text.startswith("%{", i):
        end = text.find("%}", i + 2)
        return len(text) if end < 0 else end + 2
    if text[i] == "%":
        end = text.find("\n", i)
        return len(text) if end < 0 else end + 1
    if text[i] == '"':
        j = i + 1
        while j < len(text) and text[j] != '"':
            j += 2 if text[j] == "\\" else 1
        return j + 1
    return i


def _without_blocks(text, command, keep=lambda block: False):
    """The text with every top-level `\\command { ... }` block removed, except those `keep` accepts."""
    out, i, depth = [], 0, 0
    pattern = re.compile(r"\\" + command + r"\s*\{")
    while i < len(text):
        j = _skip_comment_or_string(text, i)
        if j != i:
            out.append(text[i:j])
            i = j
            continue
        m = pattern.match(text, i) if depth == 0 and text[i] == "\\" else None
        if m:
            k, level = m.end(), 1
            while k < len(text) and level:
                n = _skip_comment_or_string(text, k)
                if n != k:
                    k = n
                    continue
                level += {"{": 1, "}": -1}.get(text[k], 0)
                k += 1
            if keep(text[i:k]):
                out.append(text[i:k])
            elif "".join(out).rstrip().endswith("="):
                out.append("{ }")  # a block assigned to a variable: keep the assignment valid
            i = k
            continue
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        out.append(text[i])
        i += 1
    return "".join(out)


def _lilypond_tune(path, voice, cache_dir):
    """Voice: a music variable of the file (its score is replaced by one that plays only
    that variable), or "soprano" for a file without such a variable: the first voice of
    the first staff in the file's own MIDI score."""
    name = _single_word(voice.split(),
                        "für LilyPond wird eine Stimme wie soprano oder der Name einer Notenvariablen erwartet")
    text = _read_text(path)
    variables = re.findall(r"(?m)^\s*([A-Za-z_]+)\s*=", text)

    def pick(voices, tolerance):
        if not voices:
            raise ReferenceError("lilypond liefert keine Noten")
        first_track = min(t for t, _ in voices)
        channel = min(c for t, c in voices if t == first_track)
        return _top_line(voices[(first_track, channel)], tolerance)

    os.makedirs(cache_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=cache_dir, prefix="lilypond-") as work:
        return _midi_notes(_run_lilypond(path, name, variables, work), pick)


def _run_lilypond(path, name, variables, work):
    """Converts a copy of the score in `work`, sets it up to play `name` and runs
    LilyPond for MIDI only; returns the MIDI file."""
    copy = os.path.join(work, "score.ly")
    shutil.copyfile(path, copy)
    conv = subprocess.run(["convert-ly", "-e", copy], capture_output=True, text=True, cwd=work)
    if conv.returncode != 0:
        raise ReferenceError("convert-ly: " + conv.stderr.strip()[-500:])
    converted = _read_text(copy)
    variable = next((v for v in variables if v == name), None)
    if variable is None and name.lower() == "soprano":
        variable = next((v for v in variables if v.lower() == "soprano"), None)
    if variable:
        converted = _without_blocks(_without_blocks(converted, "score"), "book")
        converted += "\n\\score { \\unfoldRepeats { \\" + variable + " } \\midi { } }\n"
    elif name.lower() == "soprano":
        if "\\midi" not in converted:
            raise ReferenceError("die Datei hat keine MIDI-Ausgabe; bitte den Namen der Notenvariablen angeben")
        # Only the scores that make MIDI, so that LilyPond sets no pages.
        converted = _without_blocks(converted, "score", keep=lambda block: "\\midi" in block)
        converted = re.sub(r"\\midi\s*\{", r"\\midi { \\context { \\Score midiChannelMapping = #'voice } ",
                           converted)
    else:
        raise ReferenceError(f"Notenvariable {name} nicht gefunden")
    with open(copy, "w", encoding="utf-8") as f:
        f.write(converted)
    run = subprocess.run(["lilypond", "-s", "-dno-print-pages", "-o", "score", copy],
                         capture_output=True, text=True, cwd=work)
    midis = sorted(f for f in os.listdir(work) if f.endswith((".mid", ".midi")))
    if not midis:
        raise ReferenceError("lilypond: " + (run.stdout + run.stderr).strip()[-800:])
    return os.path.join(work, midis[0])


# --- Humdrum **kern ----------------------------------------------------------------

KERN_STEP = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def _kern_duration(token):
    m = re.search(r"(\d+)(\.*)", token)  # after slur, phrase and tie marks
    if not m:
        return None
    recip = int(m.group(1))
    length = Fraction(2) if recip == 0 else Fraction(1, recip)  # whole notes; 0 is the breve
    dot = length
    for _ in m.group(2):
        dot /= 2
        length += dot
    return length


def _kern_tune(path, voice):
    """Voice "spine N": the N-th spine from the left, counted from 1. Ties are joined,
    repeats are not played out (the chorale files have none)."""
    m = re.fullmatch(r"spine\s+(\d+)", voice.strip())
    if not m:
        raise ReferenceError("für kern wird eine Stimme wie 'spine 4' erwartet")
    spine = int(m.group(1)) - 1
    notes, time, tied = [], Fraction(0), False
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("!") or line.startswith("*") or line.startswith("="):
                if line.startswith("*") and ("*^" in line.split("\t") or "*v" in line.split("\t")):
                    raise ReferenceError("geteilte Spalten (*^, *v) werden nicht gelesen")
                continue
            fields = line.split("\t")
            if spine >= len(fields):
                raise ReferenceError(f"die Datei hat nur {len(fields)} Spalten")
            token = fields[spine].split(" ")[0]  # the top note of a chord comes first in these files
            if token == ".":
                continue
            length = _kern_duration(token)
            if length is None:
                raise ReferenceError("unlesbares Zeichen: " + token)
            if "r" not in token:
                letters = re.search(r"([a-gA-G])\1*", token)
                if not letters:
                    raise ReferenceError("unlesbare Note: " + token)
                letter = letters.group(0)
                octave = 4 + (len(letter) - 1) if letter[0].islower() else 3 - (len(letter) - 1)
                pitch = 12 * (octave + 1) + KERN_STEP[letter[0].lower()]
                pitch += token.count("#") - token.count("-")
                if not tied:
                    notes.append((int(time * 64), pitch))
                tied = "[" in token or "_" in token
            else:
                tied = False
            time += length
    return notes


# --- MuseScore 3 (.mscz) ----------------------------------------------------------

MSCZ_TICKS = {"breve": 3840, "whole": 1920, "half": 960, "quarter": 480, "eighth": 240, "16th": 120, "32nd": 60}


def _mscz_measures(path, staff_number):
    """The measures of one staff: (events, starts a repeat, times its end repeats); an event
    is (ticks, top pitch or None for a rest, continues a tie)."""
    try:
        with zipfile.ZipFile(path) as archive:
            name = next(n for n in archive.namelist() if n.endswith(".mscx"))
            root = ElementTree.fromstring(archive.read(name))
    except (zipfile.BadZipFile, StopIteration, ElementTree.ParseError) as e:
        raise ReferenceError(f"MuseScore-Datei nicht lesbar: {e}")
    staves = [s for s in root.find("Score").findall("Staff") if s.find("Measure") is not None]
    if not 1 <= staff_number <= len(staves):
        raise ReferenceError(f"die Datei hat kein System {staff_number}")
    measures = []
    for measure in staves[staff_number - 1].findall("Measure"):
        events, ratio = [], Fraction(1)
        voice = measure.find("voice")
        for element in (voice if voice is not None else []):
            if element.tag == "Tuplet":
                ratio = Fraction(int(element.findtext("normalNotes", "1")), int(element.findtext("actualNotes", "1")))
            elif element.tag == "endTuplet":
                ratio = Fraction(1)
            elif element.tag in ("Chord", "Rest"):
                kind = element.findtext("durationType")
                if kind == "measure":
                    num, den = element.findtext("duration", "4/4").split("/")
                    ticks = Fraction(1920 * int(num), int(den))
                elif kind in MSCZ_TICKS:
                    ticks = Fraction(MSCZ_TICKS[kind])
                    ticks *= 2 - Fraction(1, 2 ** int(element.findtext("dots", "0")))
                else:
                    raise ReferenceError(f"unbekannter Notenwert {kind}")
                ticks *= ratio
                if element.tag == "Rest":
                    events.append((ticks, None, False))
                    continue
                notes = element.findall("Note")
                top = max(notes, key=lambda n: int(n.findtext("pitch")))
                continues = any(sp.get("type") == "Tie" and sp.find("prev") is not None for sp in top.findall("Spanner"))
                events.append((ticks, int(top.findtext("pitch")), continues))
        end = measure.find("endRepeat")
        measures.append((events, measure.find("startRepeat") is not None,
                         int(end.text or 2) if end is not None else 0))
    return measures


def _mscz_tune(path, voice):
    words = voice.split()
    if len(words) != 2 or words[0] != "staff" or not words[1].isdigit():
        raise ReferenceError("für MuseScore wird 'staff N' erwartet (das N-te System, die Melodie meist in staff 1)")
    measures = _mscz_measures(path, int(words[1]))
    played, i, repeat_start, repeated = [], 0, 0, set()
    while i < len(measures):
        events, starts, times = measures[i]
        if starts:
            repeat_start = i
        played.append(events)
        if times > 1 and i not in repeated:
            repeated.add(i)
            i = repeat_start
            continue
        i += 1
    notes, time = [], Fraction(0)
    for events in played:
        for ticks, pitch, continues in events:
            if pitch is not None and not continues:
                notes.append((int(time), pitch))
            time += ticks
    if not notes:
        raise ReferenceError("keine Noten im System")
    return notes
