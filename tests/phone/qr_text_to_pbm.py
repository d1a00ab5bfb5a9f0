#!/usr/bin/python3
"""Turns the QR code korvalin-cli prints (half blocks, light modules drawn)
back into a picture for zbarimg: a PBM with 8 pixels a module.
Usage: qr_text_to_pbm.py TEXT_FILE PBM_FILE"""
import sys

SCALE = 8
LIGHT = {"█": (True, True), "▀": (True, False), "▄": (False, True), " ": (False, False)}

lines = [l.rstrip("\n") for l in open(sys.argv[1], encoding="utf-8")]
rows = [l for l in lines if l and set(l) <= set(LIGHT)]
width = max(len(r) for r in rows)
modules = []
for r in rows:
    r = r.ljust(width)
    modules.append([LIGHT[c][0] for c in r])
    modules.append([LIGHT[c][1] for c in r])
with open(sys.argv[2], "w") as out:
    out.write(f"P1\n{width * SCALE} {len(modules) * SCALE}\n")
    for row in modules:
        line = " ".join("0" if light else "1" for light in row for _ in range(SCALE))
        for _ in range(SCALE):
            out.write(line + "\n")
