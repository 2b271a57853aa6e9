#!/usr/bin/env python3
"""make_samples.py FOLDER: writes the pictures that the examples open, made here and nowhere else.

colorful.png  320 x 240, 24 bits: every hue from left to right, from full colour at the top through pale to grey
              at the bottom, with a band of greys and three discs that show how an effect treats edges
gray16.png    256 x 256, 16-bit grey: a slope with a bright ring and a dim spot, spread over the whole 16-bit range
              as a scanner or an X-ray picture would be
"""

import colorsys
import math
import struct
import sys
import zlib
from pathlib import Path


def png(path, width, height, bit_depth, color_type, rows):
    """Writes rows (bytes each, without the filter byte) as a PNG file."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, bit_depth, color_type, 0, 0, 0)
    pixels = zlib.compress(b"".join(b"\0" + row for row in rows), 9)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b""))


def colorful(width=320, height=240):
    discs = [(70, 70, 38, (255, 255, 255)), (160, 120, 46, (0, 0, 0)), (250, 80, 30, (255, 220, 0))]
    band = height - 24
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            if y >= band:
                level = round(255 * x / (width - 1))
                color = (level, level, level)
            else:
                # The top third darkens from full colour, the rest pales towards grey.
                t = y / (band - 1)
                value = 0.55 + 0.45 * min(1.0, t * 3)
                saturation = 1.0 - max(0.0, (t - 1 / 3) * 1.5) * 0.9
                color = tuple(round(255 * c) for c in colorsys.hsv_to_rgb(x / width, saturation, value))
                for cx, cy, r, fill in discs:
                    d = math.hypot(x - cx, y - cy)
                    if d <= r:
                        # Half of each disc is solid, half lets the colours through.
                        mix = 1.0 if x < cx else 0.5
                        color = tuple(round(mix * f + (1 - mix) * c) for f, c in zip(fill, color))
            row += bytes(color)
        rows.append(bytes(row))
    return rows


def gray16(size=256):
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            slope = 0.15 + 0.5 * (x + y) / (2 * size)
            ring = math.exp(-(((math.hypot(x - 128, y - 128) - 70) / 9) ** 2))
            spot = math.exp(-(math.hypot(x - 80, y - 170) / 18) ** 2)
            value = min(1.0, max(0.0, slope + 0.35 * ring - 0.12 * spot))
            row += struct.pack(">H", round(65535 * value))
        rows.append(bytes(row))
    return rows


def main():
    if len(sys.argv) != 2 or sys.argv[1].startswith("-"):
        sys.exit("usage: make_samples.py FOLDER")
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    png(folder / "colorful.png", 320, 240, 8, 2, colorful())
    png(folder / "gray16.png", 256, 256, 16, 0, gray16())


if __name__ == "__main__":
    main()
