#!/usr/bin/env python3
"""Writes the versus screen's objects into CharacterScene, Ch_Show_Fighter and TournamentShow:
the "Fighters" object with SelectionScene (disabled until the owned-fighter loader enables it), the
two preview holders, a panel per side with the texts the screen fills, and the fight button's
switcher flags. CharacterScene also gets the browse buttons, the class tabs and the arena choice.
Runs again without piling up: the objects it owns are replaced."""
import copy
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Scenes"
GOLD = [1.0, 0.82, 0.25, 1]
WHITE = [1, 1, 1, 1]
PALE = [0.8, 0.84, 0.92, 1]
PANEL = [0.13, 0.16, 0.24, 1]
GREY = [0.4, 0.42, 0.48, 1]
BLUE = [0.16, 0.36, 0.7, 1]


def rect(x, y, w, h, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                 "anchoredPosition": [x, y], "sizeDelta": [w, h], "pivot": [0.5, 0.5]}}


def text(name, x, y, w, h, value, size, color):
    return {"name": name, "components": [rect(x, y, w, h), {"type": "Text", "fields": {
        "text": value, "fontSize": size, "color": color, "raycastTarget": False}}]}


def image(name, x, y, w, h):
    return {"name": name, "components": [rect(x, y, w, h), {"type": "Image", "fields": {
        "color": [1, 1, 1, 1], "raycastTarget": False}}]}


def button(name, x, y, w, h, label, color, calls, anchor=(0.5, 0.5)):
    calls = calls + [{"target": ".", "component": "ButtonSound", "method": "PressedBtnSound"}]
    return {"name": name, "components": [
        rect(x, y, w, h, anchor), {"type": "Image", "fields": {"color": color}},
        {"type": "Button", "fields": {"onClick": calls}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "ButtonSound", "fields": {"BtnSound": "Button Click"}}],
        "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                                 "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}},
            {"type": "Text", "fields": {"text": label, "fontSize": 30, "color": WHITE, "raycastTarget": False}}]}]}


def screen_call(method):
    return [{"target": "Fighters", "component": "SelectionScene", "method": method}]


def side_panel(p, x, browse):
    kids = [text(f"{p}Name", 0, 255, 600, 60, "", 44, WHITE),
            text(f"{p}SurName", 0, 205, 600, 44, "", 32, PALE),
            image(f"{p}FlagImage", -220, 140, 90, 60),
            text(f"{p}Country", -60, 140, 200, 44, "", 28, WHITE),
            text(f"{p}Style", 80, 140, 200, 44, "", 28, GOLD),
            image(f"{p}WeightClassImage", 220, 140, 70, 70)]
    y = 75
    for stat, label in (("Health", "HEALTH"), ("Stamina", "STAMINA"), ("Power", "POWER"), ("Defence", "DEFENCE"),
                        ("Speed", "SPEED"), ("TotalStrength", "TOTAL")):
        kids.append(text(f"{p}{stat}Label", -120, y, 260, 44, label, 30, GOLD))
        kids.append(text(f"{p}{stat}", 130, y, 200, 44, "0", 34, WHITE))
        y -= 48
    if browse:
        tab = "player1" if p == "Player1" else "player2"
        kids += [button(f"{p}SwipeLBtn", -250, -250, 100, 80, "<", GREY, screen_call(f"{p}SwipeL")),
                 button(f"{p}TabLBtn", -90, -250, 170, 80, "CLASS <", BLUE, screen_call(f"SwipeL_WeightClass_{tab}")),
                 button(f"{p}TabRBtn", 90, -250, 170, 80, "CLASS >", BLUE, screen_call(f"SwipeR_WeightClass_{tab}")),
                 button(f"{p}SwipeRBtn", 250, -250, 100, 80, ">", GREY, screen_call(f"{p}SwipeR"))]
    return {"name": f"{p}Panel", "components": [rect(x, 40, 640, 600), {"type": "Image", "fields": {
        "color": PANEL, "raycastTarget": False}}], "children": kids}


ARENAS = [("SmallArena", "SMALL"), ("MediumArena", "MEDIUM"), ("MidArena", "MID"), ("ViperArena", "VIPER"),
          ("ToroArena", "TORO"), ("RipperArena", "RIPPER"), ("BigArena", "BIG"), ("BigArenaHOF", "HALL OF FAME")]


def arena_panel():
    kids = [text("ArenaLabel", -860, 0, 160, 60, "ARENA", 30, GOLD)]
    for i, (map_name, label) in enumerate(ARENAS):
        kids.append(button(f"{map_name}Btn", -690 + i * 200, 0, 190, 64, label, BLUE,
                           [{"target": "Canvas/FightBtn", "component": "LoadLevel", "method": "SetLocation",
                             "argument": map_name}]))
    return {"name": "ArenaPanel", "components": [rect(0, 240, 1800, 70, (0.5, 0))], "children": kids}


def selection_fields():
    f = {"Player1GO": "Player1GO", "Player2GO": "Player2GO"}
    for p in ("Player1", "Player2"):
        for stat in ("Name", "SurName", "Power", "Health", "Speed", "Stamina", "Defence", "TotalStrength", "Country",
                     "Style"):
            f[f"{p}{stat}"] = f"Canvas/{p}Panel/{p}{stat}"
        f[f"{p}WeightClassImage"] = f"Canvas/{p}Panel/{p}WeightClassImage"
        f[f"{p}FlagImage"] = f"Canvas/{p}Panel/{p}FlagImage"
    return f


OWNED_ROOT = {"Fighters", "Player1GO", "Player2GO"}
OWNED_CANVAS = {"Player1Panel", "Player2Panel", "ArenaPanel", "UIBlocker"}


def write(scene, browse):
    path = ROOT / f"{scene}.json"
    data = json.loads(path.read_text())
    root = data["objects"][0]
    root["children"] = [c for c in root["children"] if c.get("name") not in OWNED_ROOT]
    fighters = {"name": "Fighters", "position": [0, 0, 0], "components": [
        {"type": "SelectionScene", "enabled": False, "fields": selection_fields()},
        {"type": "CountryStrings"},
        {"type": "LoadCustomPlayers"}]}
    holders = [{"name": "Player1GO", "position": [-0.8, 0, 0], "rotation": [0, 160, 0]},
               {"name": "Player2GO", "position": [0.8, 0, 0], "rotation": [0, 200, 0]}]
    root["children"][0:0] = [fighters] + holders
    canvas = next(c for c in root["children"] if c.get("name") == "Canvas")
    kids = [c for c in canvas["children"] if c.get("name") not in OWNED_CANVAS]
    at = next(i for i, c in enumerate(kids) if c.get("name") == "BackBtn")
    added = [side_panel("Player1", -560, browse), side_panel("Player2", 560, browse)]
    if browse:
        added.append(arena_panel())
    kids[at:at] = added
    fight = next(c for c in kids if c.get("name") == "FightBtn")
    for comp in fight["components"]:
        if comp["type"] == "LoadLevel":
            comp["fields"] = {"LoadingScreen": "Canvas/LoadingScreen", "DelayBool": True, "UIBlockerGO": "Canvas/UIBlocker",
                              "SelectionSceneBool": True, "SelectionScript": "Fighters",
                              "BoostSound": "Whoosh"}
    # Holds off further presses while the previews pose before the load.
    blocker = {"name": "UIBlocker", "active": False, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                             "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}},
        {"type": "Image", "fields": {"color": [0, 0, 0, 0.01]}}]}
    loading = next(i for i, c in enumerate(kids) if c.get("name") == "LoadingScreen")
    kids.insert(loading, blocker)
    canvas["children"] = kids
    path.write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    write("CharacterScene", browse=True)
    write("Ch_Show_Fighter", browse=False)
    write("TournamentShow", browse=False)
