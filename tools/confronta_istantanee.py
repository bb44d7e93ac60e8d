#!/usr/bin/python3
"""Compares two folders of snapshots pixel by pixel.

Usage: tools/confronta_istantanee.py PRIMA DOPO

Every PNG under PRIMA (subfolders too) is compared with the file of the same relative path
under DOPO. Prints one line per picture that differs, with the box of the differing pixels
(left, top, right, bottom), or that has another size, or that is missing on one side; then a
count. Exit code 0 when every picture is identical, 1 otherwise. Needs Pillow (Debian:
python3-pil).
"""

import sys
from pathlib import Path

from PIL import Image, ImageChops


def immagini(cartella: Path) -> set[Path]:
    return {p.relative_to(cartella) for p in cartella.rglob("*.png")}


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    prima, dopo = Path(sys.argv[1]), Path(sys.argv[2])
    a, b = immagini(prima), immagini(dopo)
    diverse = 0
    for nome in sorted(a - b):
        print(f"solo in {prima}: {nome}")
        diverse += 1
    for nome in sorted(b - a):
        print(f"solo in {dopo}: {nome}")
        diverse += 1
    comuni = sorted(a & b)
    for nome in comuni:
        with Image.open(prima / nome) as x, Image.open(dopo / nome) as y:
            if x.size != y.size:
                print(f"{nome}: dimensione {x.size[0]}x{x.size[1]} -> {y.size[0]}x{y.size[1]}")
                diverse += 1
                continue
            riquadro = ImageChops.difference(x.convert("RGBA"), y.convert("RGBA")).getbbox()
            if riquadro:
                print(f"{nome}: diversa in {riquadro}")
                diverse += 1
    print(f"{len(comuni)} confrontate, {diverse} diverse")
    return 1 if diverse else 0


if __name__ == "__main__":
    sys.exit(main())
