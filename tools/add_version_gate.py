#!/usr/bin/env python3
# Puts the version gate on MainMenu's online button: CheckVersion beside the button's scene switcher,
# bound in place of the switcher's own online call (the gate hands on to it), and its message panel
# "Canvas/VersionLog"; and the update notice (VersionControl) on the online customisation screen,
# "Canvas/VersionNotice". Running it again changes nothing.
import json, os, sys

scenes = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes")
path = os.path.join(scenes, "MainMenu.json")
scene = json.load(open(path))
canvas = next(c for c in scene["objects"][0]["children"] if c["name"] == "Canvas")
button = next(c for c in canvas["children"] if c["name"] == "OnlineBtn")

GATE = {"type": "CheckVersion", "fields": {"LL": "Canvas/OnlineBtn", "logPanel": "Canvas/VersionLog"}}
CALL = {"target": "", "component": "CheckVersion", "method": "CheckBuildVersion", "argument": "Multiplayer"}

button["components"] = [c for c in button["components"] if c["type"] != "CheckVersion"]
button["components"].insert(next(i for i, c in enumerate(button["components"]) if c["type"] == "LoadLevel") + 1, GATE)
click = next(c for c in button["components"] if c["type"] == "Button")["fields"]["onClick"]
click[:] = [CALL] + [c for c in click if c.get("method") not in ("LoadLevelFunc_Multiplayer", "CheckBuildVersion")]

canvas["children"] = [c for c in canvas["children"] if c.get("name") != "VersionLog"]
canvas["children"].append({"template": "UI/LogPanel", "name": "VersionLog"})

with open(path, "w") as f:
    f.write(json.dumps(scene, indent=1) + "\n")

path = os.path.join(scenes, "MultiplayerCustomization.json")
scene = json.load(open(path))
canvas = next(c for c in scene["objects"][0]["children"] if c["name"] == "Canvas")
NOTICE = {"name": "VersionNotice", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                         "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}},
    {"type": "VersionControl", "fields": {"logPanel": "Canvas/VersionNotice/VersionLog"}}],
    "children": [{"template": "UI/LogPanel", "name": "VersionLog"}]}
canvas["children"] = [c for c in canvas["children"] if c.get("name") != "VersionNotice"]
canvas["children"].append(NOTICE)
with open(path, "w") as f:
    f.write(json.dumps(scene, indent=1) + "\n")
