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


def png(width, height, rgb):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    row = b"\x00" + bytes(rgb) * width
    raw = zlib.compress(row * height, 9)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", raw) + chunk(b"IEND", b""))


# What the archive carries: the window's larger optional textures and sprites.
ARCHIVE = {
    "Content/Textures/RingCanvas_Large.png": png(256, 256, (180, 30, 30)),
    "Content/Textures/HallFloor_Large.png": png(256, 256, (40, 40, 48)),
    "Content/Sprites/Logo_Large.png": png(128, 64, (230, 180, 40)),
}
# Image sequences for the sequence download: folder -> pictures.
SEQUENCES = {"Korvath2Seq": {"Walkout": 3, "Crowd": 2}}
INTRO_SECONDS = 3.0


def write_archive(path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        folders = sorted({n.rsplit("/", 1)[0] + "/" for n in ARCHIVE})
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
