"""Turns a drawing from resources/art into a bitmap, a cursor or an icon: pixel_art.py DRAWING OUTPUT

A drawing is text. Its head has a line `= <character> <RRGGBB>` for each colour and, for a cursor, a line
`@ <x> <y>` for the hot spot; lines that begin with `//` are comments. Blocks of rows follow, which are laid side
by side. A dot is transparent, which in a bitmap is the mask colour C0C0C0.
"""

import struct
import sys
from pathlib import Path

TRANSPARENT = "."
MASK_COLOR = 0xC0C0C0
ICON_SIZE = 32


def read_drawing(path):
    colors, hot_spot, blocks = {TRANSPARENT: MASK_COLOR}, (0, 0), [[]]
    for line in path.read_text().splitlines():
        words = line.split()
        if not words:
            blocks.append([])
        elif words[0] == "=":
            colors[words[1]] = int(words[2], 16)
        elif words[0] == "@":
            hot_spot = (int(words[1]), int(words[2]))
        elif not line.startswith("//"):
            blocks[-1].append(line)
    blocks = [block for block in blocks if block]
    if len({(len(block), len(row)) for block in blocks for row in block}) != 1:
        sys.exit(f"{path}: the rows or the blocks differ in size")
    return colors, hot_spot, ["".join(parts) for parts in zip(*blocks)]


def dib(colors, rows, header_height):
    """An 8-bit device-independent bitmap with a full colour table."""
    index = {character: i for i, character in enumerate(colors)}
    header = struct.pack("<IiiHHIIiiII", 40, len(rows[0]), header_height, 1, 8, 0, 0, 0, 0, 0, 0)
    table = b"".join(struct.pack("<I", color) for color in colors.values()).ljust(1024, b"\0")
    stride = (len(rows[0]) + 3) // 4 * 4
    return header + table + b"".join(bytes(index[c] for c in row).ljust(stride, b"\0") for row in reversed(rows))


def bitmap_file(colors, rows):
    image = dib(colors, rows, len(rows))
    return struct.pack("<2sIII", b"BM", 14 + len(image), 0, 14 + 40 + 1024) + image


def icon_file(colors, rows, kind, first_field, second_field):
    rows = [row.ljust(ICON_SIZE, TRANSPARENT) for row in rows + [""] * (ICON_SIZE - len(rows))]
    mask = b"".join(
        int("".join("1" if c == TRANSPARENT else "0" for c in row), 2).to_bytes(4, "big") for row in reversed(rows)
    )
    image = dib({**colors, TRANSPARENT: 0}, rows, 2 * ICON_SIZE) + mask
    entry = struct.pack("<BBBBHHII", ICON_SIZE, ICON_SIZE, 0, 0, first_field, second_field, len(image), 22)
    return struct.pack("<HHH", 0, kind, 1) + entry + image


def main(drawing, output):
    colors, hot_spot, rows = read_drawing(drawing)
    if output.suffix == ".bmp":
        output.write_bytes(bitmap_file(colors, rows))
    elif output.suffix == ".cur":
        output.write_bytes(icon_file(colors, rows, 2, *hot_spot))
    else:
        output.write_bytes(icon_file(colors, rows, 1, 1, 8))


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
