#!/usr/bin/env python3
# Puts the version gate on MainMenu's online button: CheckVersion beside the button's scene switcher,
# bound in place of the switcher's own online call (the gate hands on to it), and its message panel
# "Canvas/VersionLog". Running it again changes nothing.
import json, os, sys

path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes", "MainMenu.json")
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
