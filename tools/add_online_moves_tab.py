#!/usr/bin/env python3
# Puts the online moves screen's opening press into Moves: "Canvas/OnlineMovesTab", a button that
# opens the stand-up tab, pressed once by its MultiplayerMoves when the scene is built. Running it
# again changes nothing.
import json, os, sys

path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes", "Moves.json")
scene = json.load(open(path))
canvas = next(c for c in scene["objects"][0]["children"] if c["name"] == "Canvas")
TAB = {"name": "OnlineMovesTab", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0],
                                         "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}},
    {"type": "Button", "fields": {"onClick": [{"target": "MovesScripts", "component": "Moves_Custom", "method": "ActivateStandup"}]}},
    {"type": "MultiplayerMoves"}],
    "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                             "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}},
        {"type": "Text", "fields": {"text": "STAND-UP", "fontSize": 1, "raycastTarget": False}}]}]}
canvas["children"] = [c for c in canvas["children"] if c.get("name") != "OnlineMovesTab"]
canvas["children"].insert(next(i for i, c in enumerate(canvas["children"]) if c.get("name") == "StandupMoves"), TAB)
with open(path, "w") as f:
    f.write(json.dumps(scene, indent=1) + "\n")
