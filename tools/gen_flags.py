#!/usr/bin/env python3
# Writes a flag picture for every ISO 3166-1 alpha-2 code under assets/Sprites/Flags (a stand-in
# tile: three bands of colours of its own and the code on them, where no art exists) and lists
# each in assets/Sprites/index.json. A picture that exists is kept, so real art is never replaced.
# Needs ImageMagick and the iso-codes package's list. Running it again changes nothing.
import hashlib, json, os, subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.join(HERE, "..", "assets", "Sprites")
ISO = "/usr/share/iso-codes/json/iso_3166-1.json"


def colours(code):
    h = hashlib.sha256(code.encode()).digest()
    return ["#%02x%02x%02x" % (40 + h[i] % 180, 40 + h[i + 1] % 180, 40 + h[i + 2] % 180) for i in (0, 3, 6)]


def tile(code, path):
    top, mid, low = colours(code)
    subprocess.run(["convert", "-size", "120x27", "xc:" + top, "-size", "120x26", "xc:" + mid, "-size", "120x27",
                    "xc:" + low, "-append", "+repage", "-fill", "white", "-stroke", "black", "-strokewidth", "1",
                    "-gravity", "center", "-pointsize", "40", "-annotate", "+0+0", code, "-strip",
                    "-define", "png:exclude-chunks=date,time", path], check=True)


def main():
    codes = sorted(e["alpha_2"] for e in json.load(open(ISO))["3166-1"])
    folder = os.path.join(SPRITES, "Flags")
    os.makedirs(folder, exist_ok=True)
    for code in codes:
        path = os.path.join(folder, code + ".png")
        if not os.path.exists(path):
            tile(code, path)
    index_path = os.path.join(SPRITES, "index.json")
    index = json.load(open(index_path))
    listed = {e if isinstance(e, str) else e["name"] for e in index}
    index += ["Flags/" + c for c in codes if "Flags/" + c not in listed]
    with open(index_path, "w") as f:
        f.write(json.dumps(index, indent=1) + "\n")


if __name__ == "__main__":
    main()
