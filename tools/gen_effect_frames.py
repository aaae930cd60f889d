#!/usr/bin/env python3
"""Draws the interface effects' frame sequences as flat frames: assets/Sprites/Effects/<name>/Seq<i>.png,
listed in assets/Sprites/index.json. White on transparent, so each image's colour tints them.
Run again after a change; it rewrites the frames and lists each name once."""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sprites")


def write_rgba_png(path, width, height, rgba):
    """rgba(x, y) -> four channels 0..1, written as an 8-bit RGBA PNG."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows += bytes(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in rgba(x, y))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_png(path, width, height, alpha):
    """alpha(x, y) -> 0..1; the pixel is white with that opacity."""
    write_rgba_png(path, width, height, lambda x, y: (1.0, 1.0, 1.0, alpha(x, y)))


def shine(i, n, w, h):
    # A slanted band of light crossing from left to right; the last frame is empty.
    if i == n - 1:
        return lambda x, y: 0.0
    centre = -0.2 * w + (1.4 * w) * i / (n - 2)
    half = 0.06 * w

    def a(x, y):
        d = abs(x + (y - h / 2) * 0.8 - centre)
        return 0.85 * max(0.0, 1 - d / half)
    return a


def burst(i, n, w, h):
    # A glow that swells from the middle and fades.
    t = i / (n - 1)
    reach = 0.2 + 0.8 * t

    def a(x, y):
        dx = (x - w / 2) / (w / 2)
        dy = (y - h / 2) / (h / 2)
        r = math.hypot(dx, dy) / reach
        return (1 - t) * max(0.0, 1 - r * r)
    return a


def ring(i, n, w, h):
    # A ring that widens and thins out.
    t = i / (n - 1)
    radius = 0.15 + 0.8 * t
    width = 0.18 * (1 - 0.6 * t)

    def a(x, y):
        r = math.hypot((x - w / 2) / (w / 2), (y - h / 2) / (h / 2))
        return (1 - t * 0.8) * max(0.0, 1 - abs(r - radius) / width)
    return a


EFFECTS = [
    ("TitleShine", 12, 400, 40, shine),
    ("UnlockFlash", 8, 190, 85, burst),
    ("MoveFlash", 8, 64, 64, ring),
]


def main():
    index_path = os.path.join(ROOT, "index.json")
    with open(index_path) as f:
        index = json.load(f)
    for name, n, w, h, draw in EFFECTS:
        folder = os.path.join(ROOT, "Effects", name)
        os.makedirs(folder, exist_ok=True)
        for i in range(n):
            write_png(os.path.join(folder, "Seq%d.png" % i), w, h, draw(i, n, w, h))
            entry = "Effects/%s/Seq%d" % (name, i)
            if entry not in index:
                index.append(entry)
    with open(index_path, "w") as f:
        f.write(json.dumps(index, indent=1) + "\n")


if __name__ == "__main__":
    main()
