#!/usr/bin/python3
"""Reads the package's copyright file as a machine-readable (DEP-5) file and
checks that it names the program's licence and every song source with its
licence and credit. Usage: check_copyright.py COPYRIGHT LICENSE"""
import sys

import debian.copyright

# Each reference collection of the song data, and what its licence asks us to say.
SOURCES = [
    ("Open Hymnal Project", "public domain"),
    ("Mutopia Project", "Public Domain"),
    ("nun-singet-und-seid-froh.info", "public domain"),
    ("Musikpiraten", "public domain"),
    ("Kinder wollen singen", "CC0 1.0"),
    ("Ingo van Lil", "CC BY 3.0"),
    ("Ph. Hardy", "Free Art License"),
    ("DDMAL", "GNU General Public License version 3"),
    ("MusiCAU", "CC BY-SA 4.0"),
]


def words(text):
    return " ".join(text.split())


def main(copyright_path, license_path):
    problems = []
    with open(copyright_path, encoding="utf-8") as f:
        parsed = debian.copyright.Copyright(f, strict=True)
    if parsed.header.upstream_name != "Korvalin":
        problems.append("Upstream-Name is not Korvalin")

    files = {p.files: p for p in parsed.all_files_paragraphs()}
    if ("*",) not in files or files[("*",)].license.synopsis != "GPL-3.0+":
        problems.append("Files: * is not under GPL-3.0+")
    data = files.get(("usr/share/korvalin/Korvalin.dat",))
    if data is None:
        problems.append("no paragraph for Korvalin.dat")
    else:
        comment = words(data.comment or "")
        for source, licence in SOURCES:
            at = comment.find(source)
            # The licence is named in the source's own entry, before the next one begins.
            entry = comment[at:comment.find(" . ", at)] if at >= 0 else ""
            if at < 0:
                problems.append(f"the data's sources lack {source}")
            elif licence not in entry:
                problems.append(f"{source}: its licence {licence} is not named with it")

    named = set()
    for p in files.values():
        named.update(part.strip() for part in p.license.synopsis.replace(" or ", " and ").split(" and "))
    texts = {p.license.synopsis: p.license.text for p in parsed.all_license_paragraphs()}
    for licence in sorted(named - texts.keys()):
        problems.append(f"no License paragraph for {licence}")
    for licence in sorted(texts.keys() - named):
        problems.append(f"License paragraph {licence} is used by no Files paragraph")
    if "/usr/share/common-licenses/GPL-3" not in texts.get("GPL-3.0+", ""):
        problems.append("the GPL-3.0+ paragraph does not say where the licence's text lies")

    with open(license_path, encoding="utf-8") as f:
        licence_text = f.read()
    if not licence_text.lstrip().startswith("GNU GENERAL PUBLIC LICENSE\n                       Version 3, 29 June 2007"):
        problems.append("LICENSE is not the text of the GPL version 3")

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
