#!/usr/bin/env python3
"""Draws the page's icons: the player's disc dashing across the arena floor, with its trail.

Usage: draw_icons.py OUT_FOLDER  (writes icon-192.png and icon-512.png)
"""
import math
import struct
import sys
import zlib
from pathlib import Path

BACKGROUND = (20, 22, 31)
FLOOR = (44, 48, 64)
TRAIL = (240, 176, 48)
PLAYER = (255, 214, 102)
RIM = (255, 244, 214)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def pixel(u, v):
    """The colour at (u, v), both 0..1 from the top left; drawn well inside the maskable safe zone."""
    colour = BACKGROUND
    # The arena floor: a rounded square.
    dx, dy = abs(u - 0.5) - 0.3, abs(v - 0.5) - 0.3
    corner = math.hypot(max(dx, 0.0), max(dy, 0.0))
    if corner < 0.06 and max(dx, dy) < 0.06:
        colour = FLOOR
    # The dash's trail: from the lower left towards the disc, widening and brightening.
    sx, sy, ex, ey = 0.24, 0.74, 0.6, 0.42
    lx, ly = ex - sx, ey - sy
    t = ((u - sx) * lx + (v - sy) * ly) / (lx * lx + ly * ly)
    if 0.0 <= t <= 1.0:
        px, py = sx + lx * t, sy + ly * t
        width = 0.02 + 0.07 * t
        if math.hypot(u - px, v - py) < width:
            colour = mix(FLOOR, TRAIL, 0.35 + 0.65 * t)
    # The player's disc with a bright rim.
    distance = math.hypot(u - 0.62, v - 0.4)
    if distance < 0.13:
        colour = mix(PLAYER, RIM, (distance - 0.1) / 0.03) if distance > 0.1 else PLAYER
    return colour


def png(size):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row.extend(pixel((x + 0.5) / size, (y + 0.5) / size))
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        (out / f"icon-{size}.png").write_bytes(png(size))
    return 0


if __name__ == "__main__":
    sys.exit(main())
