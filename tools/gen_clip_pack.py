#!/usr/bin/env python3
"""Writes the compact clips of the large animator controllers: assets/Animators/<name>.clips beside
<name>.json, so the game reads the clips' keys as raw floats instead of parsing them as text. The
JSON stays the source: the compact file names the JSON's size and hash, and the game reads the
JSON's own keys (with a warning) when they do not match. Run again after the JSON changes.

    tools/gen_clip_pack.py                  # every controller of at least MIN_BYTES
    tools/gen_clip_pack.py "NewBoxerAC 1"   # named ones

Layout, little-endian: "MMACLIPS", u32 version, u64 JSON size, u64 FNV-1a 64 of the JSON bytes,
u64 begin and end (bytes) of the "clips" value in the JSON text, u32 length and the UTF-8 JSON
text of every clip without its "bones" (one array, in clip order), then per clip u32 bone count
and per bone (in name order, as the game's JSON objects keep them): u32 name length, name,
u32 key count, u8 position width (0 or 3), u8 rotation width (0, 3 Euler degrees, or 4),
f32 times, f32 positions, f32 rotations; last, u64 FNV-1a 64 of every byte before it."""
import json
import os
import struct
import sys

ANIMATORS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Animators")
MAGIC = b"MMACLIPS"
VERSION = 1
MIN_BYTES = 256 * 1024  # the game warns when a controller this large has no compact clips


def fnv1a64(data):
    h = 0xcbf29ce484222325
    for b in data:
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def clips_span(text):
    """Character offsets of the top-level "clips" value."""
    dec = json.JSONDecoder()
    ws = " \t\n\r"
    i = 0
    while text[i] in ws:
        i += 1
    if text[i] != "{":
        raise ValueError("not an object")
    i += 1
    span = None
    while True:
        while text[i] in ws:
            i += 1
        if text[i] == "}":
            break
        key, i = dec.raw_decode(text, i)
        while text[i] in ws:
            i += 1
        if text[i] != ":":
            raise ValueError("no ':' after a key")
        i += 1
        while text[i] in ws:
            i += 1
        _, end = dec.raw_decode(text, i)
        if key == "clips":
            span = (i, end)  # a later duplicate wins, as it does in the game's reader
        i = end
        while text[i] in ws:
            i += 1
        if text[i] == ",":
            i += 1
    if span is None:
        raise ValueError("no clips")
    return span


def numbers(values, width):
    if not isinstance(values, list) or len(values) != width:
        raise ValueError("a key is not %d numbers" % width)
    for v in values:
        if isinstance(v, bool) or not isinstance(v, (int, float)):
            raise ValueError("a key holds a non-number")
    return values


def pack_bone(name, bone):
    """The bytes of one bone, or ValueError when the compact form can't hold it as the JSON says."""
    if not isinstance(bone, dict) or set(bone) - {"t", "pos", "rot"}:
        raise ValueError("bone %r has fields the compact form does not keep" % name)
    times = bone.get("t")
    if not isinstance(times, list) or not times:
        raise ValueError("bone %r has no key times" % name)
    for t in times:
        numbers([t], 1)
    pos, rot = bone.get("pos"), bone.get("rot")
    pos_w = 3 if isinstance(pos, list) else 0
    rot_w = 0
    if isinstance(rot, list):
        if not rot:
            raise ValueError("bone %r has an empty rotation list" % name)
        rot_w = len(rot[0]) if isinstance(rot[0], list) else 0
        if rot_w not in (3, 4):
            raise ValueError("bone %r has rotations of %r numbers" % (name, rot_w))
    if (pos_w and len(pos) != len(times)) or (rot_w and len(rot) != len(times)) or not (pos_w or rot_w):
        raise ValueError("bone %r needs one value per key time" % name)
    floats = list(times)
    if pos_w:
        for p in pos:
            floats += numbers(p, 3)
    if rot_w:
        for r in rot:
            floats += numbers(r, rot_w)
    raw = name.encode("utf-8")
    return (struct.pack("<I", len(raw)) + raw + struct.pack("<IBB", len(times), pos_w, rot_w) +
            struct.pack("<%df" % len(floats), *floats))


def pack(data):
    """The compact file of a controller's JSON bytes; ValueError when its clips don't fit it."""
    text = data.decode("utf-8")
    controller = json.loads(text)
    begin, end = clips_span(text)
    begin_b, end_b = len(text[:begin].encode("utf-8")), len(text[:end].encode("utf-8"))
    clips = controller["clips"]
    if not isinstance(clips, list) or not all(isinstance(c, dict) for c in clips):
        raise ValueError("the clips are not a list of objects")
    heads, bodies = [], []
    for clip in clips:
        bones = clip.get("bones", {})
        if not isinstance(bones, dict):
            raise ValueError("the bones of clip %r are not an object" % clip.get("name"))
        heads.append({k: v for k, v in clip.items() if k != "bones"})
        body = struct.pack("<I", len(bones))
        for name in sorted(bones, key=lambda n: n.encode("utf-8")):
            body += pack_bone(name, bones[name])
        bodies.append(body)
    head = json.dumps(heads, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
    out = (MAGIC + struct.pack("<IQQQQ", VERSION, len(data), fnv1a64(data), begin_b, end_b) +
           struct.pack("<I", len(head)) + head + b"".join(bodies))
    return out + struct.pack("<Q", fnv1a64(out))


def write(name):
    with open(os.path.join(ANIMATORS, name + ".json"), "rb") as f:
        data = f.read()
    out = os.path.join(ANIMATORS, name + ".clips")
    try:
        packed = pack(data)
    except ValueError as e:
        print("%s: no compact clips (%s)" % (name, e), file=sys.stderr)
        if os.path.exists(out):
            os.remove(out)
        return False
    with open(out, "wb") as f:
        f.write(packed)
    print("%s.clips: %d bytes for %d bytes of JSON" % (name, len(packed), len(data)))
    return True


def main(names):
    if not names:
        names = sorted(f[:-5] for f in os.listdir(ANIMATORS)
                       if f.endswith(".json") and os.path.getsize(os.path.join(ANIMATORS, f)) >= MIN_BYTES)
    ok = all([write(n) for n in names])
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
