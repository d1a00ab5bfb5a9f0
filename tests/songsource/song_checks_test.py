#!/usr/bin/python3
"""The song checks catch what they are for: a wrong note is named with its bar,
a declared difference passes, a declaration without a difference fails; the
kern reader and the lint find what they should.

Usage: song_checks_test.py KORVALIN_CLI
"""
import os
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_song_sources  # noqa: E402
import lint_songs  # noqa: E402
import second_witness  # noqa: E402
from reference_scores import read_tune  # noqa: E402

CLI = None

REFERENCE_ABC = """X:1
T:Probe
M:4/4
L:1/4
V:S1
V:S2
K:G
[V:S1] [GD] A B c | [d2G2] B2 | A G A B | G4 |]
[V:S2] G, A, B, C | D2 D2 | D D D D | G,4 |]
"""

SONG = """X:1
T:Testlied
S:Test
%%eg {eg}
%%source {source}
{extra}M:4/4
L:1/4
Q:1/4=96
K:{key}
{body}
"""

# The reference tune a fourth lower, one line of the song per file line.
IN_D = '"D"D E F G | "A"!breath!A2\n"D"F2 | "A"E D E F | "D"D4 |]'
# The reference tune as a Choralbuch would set it: MuseScore measures of
# (duration, MIDI pitch), here a fifth higher.
WITNESS = [[("quarter", 74), ("quarter", 76), ("quarter", 78), ("quarter", 79)],
           [("half", 81), ("half", 78)],
           [("quarter", 76), ("quarter", 74), ("quarter", 76), ("quarter", 78)],
           [("whole", 74)]]


def mscz(path, measures):
    chords = ["<Measure><voice>" + "".join(f"<Chord><durationType>{kind}</durationType><Note><pitch>{pitch}</pitch>"
                                          "</Note></Chord>" for kind, pitch in measure) + "</voice></Measure>"
              for measure in measures]
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr("probe.mscx", "<museScore><Score><Staff>" + "".join(chords) + "</Staff></Score></museScore>")


HIGH = '"D"d e f g | "A"!breath!a2\n"D"f2 | "A"e d e f | "D"d4 |]'


class SongChecks(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.sources = os.path.join(self.dir.name, "sources")
        os.makedirs(os.path.join(self.sources, "openhymnal"))
        os.makedirs(os.path.join(self.sources, "praetorius-ddmal"))
        with open(os.path.join(self.sources, "openhymnal", "probe.abc"), "w") as f:
            f.write(REFERENCE_ABC)

    def tearDown(self):
        self.dir.cleanup()

    def song(self, body=IN_D, extra="", eg=999, source="openhymnal/probe.abc S1", key="D"):
        path = os.path.join(self.dir.name, "song.abc")
        with open(path, "w") as f:
            f.write(SONG.format(eg=eg, source=source, extra=extra, key=key, body=body))
        return path

    def check(self, path):
        return check_song_sources.check(CLI, self.sources, os.path.join(self.dir.name, "cache"), path)

    def test_reference_in_another_key_matches(self):
        self.assertEqual(self.check(self.song()), [])

    def test_differences_must_be_declared_by_bar(self):
        wrong = IN_D.replace('"A"E D E F', '"A"E D C F')
        cases = [
            ("a wrong note", wrong, "", ["Takt 3"]),
            ("the same note declared", wrong, "%%abweichung Takt 3: EG C\n", []),
            ("a declaration where nothing differs", IN_D, "%%abweichung Takt 2: EG ...\n", ["Takt 2"]),
            ("a longer note", IN_D.replace('"D"D E F G', '"D"D3/2 E/ F G'), "", ["Takt 1"]),
            ("another rhythm declared for the whole song", IN_D.replace('"D"D E F G', '"D"D3/2 E/ F G'),
             "%%abweichung Rhythmus: EG punktiert\n", []),
        ]
        for name, body, extra, bars in cases:
            with self.subTest(name):
                problems = self.check(self.song(body, extra))
                self.assertEqual(len(problems), len(bars), problems)
                for problem, bar in zip(problems, bars):
                    self.assertIn(bar, problem)

    def test_source_lines(self):
        cases = [
            ("no reference for a song that needs one", dict(source="none aus dem Gedächtnis"), "nur für EG"),
            ("none with what it rests on", dict(source="none nach drei Notensätzen", eg=7), None),
            ("a reference that is missing", dict(source="openhymnal/fehlt.abc S1"), "fehlt"),
            ("a voice the file does not have", dict(source="openhymnal/probe.abc T1"), "nicht gefunden"),
        ]
        for name, args, expected in cases:
            with self.subTest(name):
                problems = self.check(self.song(**args))
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(expected, problems[0])

    def test_kern_spine_with_ties_and_marks(self):
        path = os.path.join(self.sources, "praetorius-ddmal", "probe.krn")
        with open(path, "w") as f:
            f.write("**kern\t**kern\n*M4/4\t*M4/4\n4G\t(4g\n4A\t4a)\n=\t=\n[2B\t2b\n4B]\t4cc#\n4r\t4r\n*-\t*-\n")
        self.assertEqual([p for _, p in read_tune(path, "spine 1", "")], [55, 57, 59])
        self.assertEqual([p for _, p in read_tune(path, "spine 2", "")], [67, 69, 71, 73])

    def test_lint(self):
        cases = [
            ("a clean song", IN_D, "", []),
            ("a note outside its chord on a strong beat", IN_D.replace('"A"E D E F', '"A"F D E F'), "", ["Akkord"]),
            ("a line end without a breath mark", IN_D.replace("!breath!", ""), "", ["ohne !breath!"]),
            ("a breath inside a line", IN_D.replace('"D"D E F G', '"D"D !breath!E F G'), "", ["mitten"]),
            ("a fermata for a line end", IN_D.replace("!breath!", "H"), "", ["Fermate"]),
            ("too high", HIGH, "", ["Umfang"]),
            ("too high but declared", HIGH, "%%abweichung Umfang: wie im EG\n", []),
        ]
        self.assert_lint_finds(cases)

    def assert_lint_finds(self, cases):
        """Each case: name, song body, extra header lines, the texts its problems contain in order."""
        for name, body, extra, expected in cases:
            with self.subTest(name):
                problems, _, _ = lint_songs.lint(CLI, self.song(body, extra))
                self.assertEqual(len(problems), len(expected), problems)
                for problem, text in zip(problems, expected):
                    self.assertIn(text, problem)

    def test_syllables_per_line(self):
        page = "%%silbenquelle https://example.org/strophe\n"
        cases = [
            ("one note per syllable", IN_D, "%%silben 5 6\n" + page, []),
            ("a note more than syllables", IN_D, "%%silben 4 6\n" + page, ["5 Noten für 4 Silben"]),
            ("a tied note is one note", IN_D.replace('"D"D E F G', '"D"D E F/- F/ G'), "%%silben 5 6\n" + page, []),
            ("notes under a slur are one syllable", IN_D.replace('"D"D E F G', '"D"D E (F G)'),
             "%%silben 4 6\n" + page, []),
            ("a slur not closed in the line goes on", IN_D.replace('"D"D E F G', '"D"D E (F G').replace("A2\n", "A2)\n"),
             "%%silben 3 6\n" + page, []),
            ("another number of lines", IN_D, "%%silben 11\n" + page, ["2 gesungene Zeilen"]),
            ("a repeat sings its lines twice", "|: " + IN_D.replace('"D"D4 |]', '"D"!breath!D4 :|'), "%%silben 5 6 5 6\n" + page, []),
            ("no count yet: not checked here", IN_D, "", []),
        ]
        self.assert_lint_finds(cases)


    def test_second_witness(self):
        folder = os.path.join(self.sources, second_witness.WITNESSES)
        os.makedirs(folder)
        with open(os.path.join(folder, "INDEX.tsv"), "w") as f:
            f.write("file\ttune_title\tlikely_EG\tconfidence\n"
                    "probe.mscz\tProbe\t999\thigh (title)\n")
        other = [WITNESS[0], WITNESS[1], [("quarter", 76), ("quarter", 74), ("quarter", 71), ("quarter", 78)],
                 WITNESS[3]]
        cases = [
            ("the same tune in another key", WITNESS, IN_D, "", []),
            ("another note", other, IN_D, "", ["Takt 3"]),
            ("another note, named", other, IN_D, "%%zweitzeuge Takt 3: Probe\n", []),
            ("a name where nothing differs", WITNESS, IN_D, "%%zweitzeuge Takt 3: Probe\n", ["stimmt"]),
            ("a melisma under a slur is compared note by note", WITNESS,
             IN_D.replace('"A"E D E F', '"A"(E D) E F'), "", []),
        ]
        for name, measures, body, extra, expected in cases:
            with self.subTest(name):
                mscz(os.path.join(folder, "probe.mscz"), measures)
                path = self.song(body, extra)
                index = second_witness.witnesses(self.sources)
                problems = second_witness.compare(CLI, self.sources, path, index[999])
                self.assertEqual(len(problems), len(expected), problems)
                for problem, text in zip(problems, expected):
                    self.assertIn(text, problem)


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
