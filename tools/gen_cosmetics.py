#!/usr/bin/env python3
# Writes the cosmetic item templates (assets/*Prefab) and lists the textures they name in
# assets/Textures/index.json. Running it again changes nothing.
import json, os

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets")

# name: (gold, silver, start, not in store, sport set, afro, chinese)
ITEMS = {
    "GlovesPrefab": {
        # The sport-themed set: each item also has a shorts texture.
        "Team Red": (0, 0, True, False, True, 0, 0),
        "Team Blue": (0, 0, True, False, True, 0, 0),
        "Team Black": (30, 0, False, False, True, 0, 0),
        "Team Gold": (0, 800, False, False, True, 0, 0),
        "Team White": (0, 0, False, True, True, 0, 0),
        "Gloves Black": (0, 300, False, False, False, 0, 0),
        "Gloves Blue": (15, 400, False, False, False, 0, 0),
        "Gloves White": (25, 0, False, False, False, 0, 0),
        "Gloves Red": (0, 200, False, False, False, 0, 0),
        "Gloves Gold": (0, 0, False, True, False, 0, 0),
    },
    "HairsPrefab": {
        "Hair Short": (0, 0, True, False, False, 0, 0),
        "Hair Buzz": (0, 0, True, False, False, 0, 0),
        "Hair Long": (0, 150, False, False, False, 0, 0),
        "Hair Mohawk": (20, 0, False, False, False, 0, 0),
        "Hair Braids": (30, 400, False, False, False, 0, 0),
    },
    "ShortsPrefab": {
        "Shorts Black": (0, 0, True, False, False, 0, 0),
        "Shorts Blue": (0, 250, False, False, False, 0, 0),
        "Shorts Gold": (20, 0, False, False, False, 0, 0),
        "Shorts White": (10, 300, False, False, False, 0, 0),
        "Shorts Green": (0, 0, False, True, False, 0, 0),
    },
    "TattoosPrefab": {
        "Tattoo None": (0, 0, True, False, False, 0, 0),
        "Tattoo Tribal": (0, 500, False, False, False, 0, 0),
        "Tattoo Dragon": (40, 0, False, False, False, 0, 0),
        "Tattoo Script": (20, 300, False, False, False, 0, 0),
    },
    "SkinsPrefab": {
        "Skin Light": (0, 0, True, False, False, 0, 0),
        "Skin Tan": (0, 0, True, False, False, 0, 10),
        "Skin Dark": (0, 0, True, False, False, 60, 0),
        "Skin Brown": (40, 300, False, False, False, 40, 0),
        "Skin Olive": (0, 500, False, False, False, 0, 30),
        "Skin Pale": (30, 0, False, False, False, 0, 0),
    },
    "NormalMapPrefab": {
        "Body Normal": (0, 0, True, False, False, 0, 0),
        "Body normal 3": (0, 0, True, False, False, 0, 0),
    },
    "BeardsPrefab": {
        "NoHair": (0, 0, True, False, False, 0, 0),
        "Beard 2": (0, 0, True, False, False, 0, 0),
        "Beard Full": (0, 0, True, False, False, 0, 0),
        "Beard Goatee": (0, 0, True, False, False, 0, 0),
        "Beard Wood": (0, 0, True, False, False, 0, 0),
        "Beard Bram": (0, 0, False, False, False, 0, 0),
    },
}

TEXTURES = (["Gloves/" + n for n in ITEMS["GlovesPrefab"]]
            + ["Shorts/" + n for n, v in ITEMS["GlovesPrefab"].items() if v[4]]
            + ["Tattoos/" + n for n in ITEMS["TattoosPrefab"]]
            + ["Eyes/Eye Black", "Eyes/Eye Blue Dark", "Normalmap/Body normal 3", "SpecularMap/Spec"])


def write(path, data):
    text = json.dumps(data, indent=1) + "\n"
    if os.path.exists(path) and open(path).read() == text:
        return
    with open(path, "w") as f:
        f.write(text)


for folder, items in ITEMS.items():
    os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    for name, (gold, silver, start, notInStore, sport, afro, chinese) in items.items():
        fields = {"Gold_PriceInt": gold, "Silver_PriceInt": silver, "AvaibleByStart": start,
                  "NotInStore": notInStore, "Korvath": sport, "NameString": name}
        if afro or chinese:
            fields.update({"Afrof": afro, "Chinesef": chinese})
        write(os.path.join(ROOT, folder, name + ".json"),
              {"name": name, "components": [{"type": "SkinScript", "fields": fields}]})

index_path = os.path.join(ROOT, "Textures", "index.json")
index = json.load(open(index_path))
known = {e["name"] if isinstance(e, dict) else e for e in index}
for name in TEXTURES:
    if name not in known:
        size = 2048 if name.startswith(("Normalmap/", "SpecularMap/", "Tattoos/")) else (256 if name.startswith("Eyes/") else 1024)
        index.append({"name": name, "width": size, "height": size})
write(index_path, index)
