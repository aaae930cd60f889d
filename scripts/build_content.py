#!/usr/bin/env python3
"""Builds the content server's folder: the content archive, the intro video and the image
sequences. The output is deterministic (sorted entries, fixed times), so a rebuild changes nothing.

    scripts/build_content.py OUT_DIR            # the folder served under /content
    scripts/build_content.py --movie FILE SECS  # one clip (the packaged start movie)

Clips are MP4 containers holding only the movie header: the game reads their length and shows a
title card for it."""
import struct
import sys
import zipfile
import zlib
from pathlib import Path

FIXED_TIME = (2020, 1, 1, 0, 0, 0)


def box(kind, payload):
    return struct.pack(">I", 8 + len(payload)) + kind + payload


def mp4_clip(seconds, timescale=1000):
    ftyp = box(b"ftyp", b"isom" + struct.pack(">I", 512) + b"isomiso2mp41")
    mvhd = box(b"mvhd", struct.pack(">B3xIIII", 0, 0, 0, timescale, int(seconds * timescale))
               + struct.pack(">IH10x", 0x00010000, 0x0100)
               + struct.pack(">9I", 0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000)
               + bytes(24) + struct.pack(">I", 2))
    return ftyp + box(b"moov", mvhd)


def png(width, height, rgb, stripe=None):
    """A PNG of one colour; with `stripe`, every eighth row and column in that colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b""
    for y in range(height):
        row = bytearray(b"\x00")
        for x in range(width):
            on = stripe is not None and (x % 8 == 0 or y % 8 == 0)
            row += bytes(stripe if on else rgb)
        rows += bytes(row)
    raw = zlib.compress(rows, 9)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", raw) + chunk(b"IEND", b""))


# What the archive carries: pictures for textures the game names but does not ship, which the
# window's loader takes from the unpacked Content/ folder before assets/.
ARCHIVE = {
    "Content/Textures/Arena/Ring Floor Blue.png": png(256, 256, (40, 70, 150), (60, 95, 185)),
    "Content/Textures/Arena/Ring Floor Red.png": png(256, 256, (150, 35, 35), (185, 60, 60)),
    "Content/Textures/Arena/Ring Floor Black.png": png(256, 256, (30, 30, 34), (55, 55, 62)),
}
# Image sequences for the sequence download: folder -> pictures.
SEQUENCES = {"Korvath2Seq": {"Walkout": 3, "Crowd": 2}}
INTRO_SECONDS = 3.0


def write_archive(path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        # The sequence download writes only into folders that exist: the archive makes them.
        folders = sorted({n.rsplit("/", 1)[0] + "/" for n in ARCHIVE}
                         | {f + "/" for seq in SEQUENCES.values() for f in seq})
        for name in folders:
            z.writestr(zipfile.ZipInfo(name, FIXED_TIME), b"")
        for name in sorted(ARCHIVE):
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, ARCHIVE[name])


def build(out):
    out.mkdir(parents=True, exist_ok=True)
    write_archive(out / "Korvath2Files.zip")
    (out / "Korvath2Intro").mkdir(exist_ok=True)
    (out / "Korvath2Intro" / "Intro.mp4").write_bytes(mp4_clip(INTRO_SECONDS))
    for project, folders in SEQUENCES.items():
        for folder, count in folders.items():
            d = out / project / folder
            d.mkdir(parents=True, exist_ok=True)
            for i in range(count):
                (d / f"Seq{i}.jpg").write_bytes(png(32, 32, (20 * i, 60, 120)))


def main(argv):
    if len(argv) == 4 and argv[1] == "--movie":
        Path(argv[2]).write_bytes(mp4_clip(float(argv[3])))
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build(Path(argv[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
