#!/usr/bin/env python3
"""Writes the arenas' small living details: the ringside fans' animator controller
(assets/Animators/Fans.json: a calm idle and the two cheers "ArmWave" and "Yelling" on the bones
"Body", "LeftArm" and "RightArm") and the fence flash flip-book of the ending
(assets/Textures/Effects/FenceFlash/Frame<i>.png, listed in assets/Textures/index.json, shown through
the material assets/Materials/Arena/FenceFlash.json). Run again after a change; it rewrites them."""
import json
import math
import os

from gen_effect_frames import write_rgba_png

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
FLASH_FRAMES = 8
FLASH_SIZE = 64


def arm_keys(times, angles, side):
    # An arm hangs down from its shoulder; a positive angle lifts the right arm outward and up.
    return {"t": times, "rot": [[0, 0, side * a] for a in angles]}


def fan_controller():
    t = [0, 0.3, 0.6, 0.9, 1.2]
    clips = [
        {"name": "FanIdle", "length": 2.0, "loop": True,
         "bones": {"LeftArm": arm_keys([0, 1, 2], [8, 14, 8], -1),
                   "RightArm": arm_keys([0, 1, 2], [8, 14, 8], 1)}},
        {"name": "ArmWave", "length": 1.2, "loop": True,
         "bones": {"LeftArm": arm_keys(t, [150, 125, 150, 125, 150], -1),
                   "RightArm": arm_keys(t, [125, 150, 125, 150, 125], 1)}},
        {"name": "Yelling", "length": 1.2, "loop": True,
         "bones": {"LeftArm": arm_keys(t, [95, 110, 95, 110, 95], -1),
                   "RightArm": arm_keys(t, [95, 110, 95, 110, 95], 1),
                   "Body": {"t": t, "pos": [[0, 0, 0], [0, 0.06, 0], [0, 0, 0], [0, 0.06, 0], [0, 0, 0]]}}},
    ]
    states = [{"name": "Idle", "clip": "FanIdle"},
              {"name": "ArmWave", "clip": "ArmWave"},
              {"name": "Yelling", "clip": "Yelling"}]
    return {"name": "Fans", "parameters": [], "clips": clips,
            "layers": [{"name": "Base Layer", "weight": 1, "entry": "Idle", "states": states}]}


def flash_frame(i):
    # A wire fence lit by a band of light that climbs the fence and fades out.
    centre = -0.1 + 1.2 * i / (FLASH_FRAMES - 1)
    fade = 1.0 - i / FLASH_FRAMES

    def rgba(u, v):
        wire = 1.0 if min(abs(math.sin(math.pi * 8 * (u + v))), abs(math.sin(math.pi * 8 * (u - v)))) < 0.12 else 0.0
        band = math.exp(-((1 - v - centre) / 0.12) ** 2) * fade
        a = min(1.0, 0.25 * wire + band)
        return (1.0, 0.85 + 0.15 * band, 0.5 + 0.5 * band, a)
    return rgba


def main():
    with open(os.path.join(ASSETS, "Animators", "Fans.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(fan_controller(), indent=1) + "\n")

    folder = os.path.join(ASSETS, "Textures", "Effects", "FenceFlash")
    os.makedirs(folder, exist_ok=True)
    names = []
    for i in range(FLASH_FRAMES):
        shade = flash_frame(i)
        write_rgba_png(os.path.join(folder, f"Frame{i}.png"), FLASH_SIZE, FLASH_SIZE,
                       lambda x, y: shade(x / (FLASH_SIZE - 1), y / (FLASH_SIZE - 1)))
        names.append(f"Effects/FenceFlash/Frame{i}")

    index_path = os.path.join(ASSETS, "Textures", "index.json")
    with open(index_path, encoding="utf-8") as f:
        index = json.load(f)
    known = {e["name"] if isinstance(e, dict) else e for e in index}
    index += [{"name": n, "width": FLASH_SIZE, "height": FLASH_SIZE} for n in names if n not in known]
    with open(index_path, "w", encoding="utf-8") as f:
        f.write(json.dumps(index, indent=1) + "\n")

    material = {"name": "Fence Flash", "colors": {"_Color": [1, 1, 1, 1]}, "textures": {"_MainTex": names[0]}}
    with open(os.path.join(ASSETS, "Materials", "Arena", "FenceFlash.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(material, indent=1) + "\n")


if __name__ == "__main__":
    main()
