#!/usr/bin/env python3
"""Writes the online lobby's own objects into assets/Scenes/Multiplayer.json: the lobby object
"MultiplayerScripts", the statistics texts, the start-fight button, the event strip with its eight
tiles, the first-time intro, the support code, the message panel and the empty slots other screens
fill (account, leaderboards, legends, ladder rewards). Runs again without piling up: the objects it
owns are replaced in place and everything else in the scene is kept. The slots come back empty:
run tools/add_ladders_to_lobby.py, add_account_to_lobby.py and add_services_to_lobby.py after it."""
import json
import pathlib

SCENE = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Scenes" / "Multiplayer.json"
EVENTS = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Online" / "OnlineEvents.json"
GOLD = [1.0, 0.82, 0.25, 1]
WHITE = [1, 1, 1, 1]
PALE = [0.8, 0.84, 0.92, 1]
PANEL = [0.13, 0.16, 0.24, 1]
GREEN = [0.12, 0.6, 0.42, 1]
RED = [0.72, 0.2, 0.18, 1]
BLUE = [0.16, 0.36, 0.7, 1]
GREY = [0.4, 0.42, 0.48, 1]
TILES = 8
VIEW_W, STEP = 1500, 440


def rect(x, y, w, h, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                 "anchoredPosition": [x, y], "sizeDelta": [w, h], "pivot": list(pivot)}}


def stretch():
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                                 "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}}


def text(name, x, y, w, h, value, size, color, anchor=(0.5, 0.5)):
    return {"name": name, "components": [rect(x, y, w, h, anchor), {"type": "Text", "fields": {
        "text": value, "fontSize": size, "color": color, "raycastTarget": False}}]}


def panel(name, x, y, w, h, color, children, active=True, anchor=(0.5, 0.5), extra=()):
    node = {"name": name, "components": [rect(x, y, w, h, anchor), {"type": "Image", "fields": {"color": color}}]
            + list(extra), "children": children}
    if not active:
        node["active"] = False
    return node


def button(name, x, y, w, h, label, color, calls, extra=(), active=True, size=30):
    calls = calls + [{"target": ".", "component": "ButtonSound", "method": "PressedBtnSound"}]
    node = {"name": name, "components": [
        rect(x, y, w, h), {"type": "Image", "fields": {"color": color}},
        {"type": "Button", "fields": {"onClick": calls}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "ButtonSound", "fields": {"BtnSound": "Button Click"}}] + list(extra),
        "children": [{"name": "Label", "components": [stretch(), {"type": "Text", "fields": {
            "text": label, "fontSize": size, "color": WHITE, "raycastTarget": False}}]}]}
    if not active:
        node["active"] = False
    return node


def slot(name, active=True):
    node = {"name": name, "components": [stretch()]}
    if not active:
        node["active"] = False
    return node


def sound(name, clip):
    return {"name": name, "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}},
                                         {"type": "PlaySingleAudio", "fields": {"SoundFile": clip}}]}


BAR = "Canvas/EventStrip/StripBar"
TILE = "Canvas/EventStrip/StripView/Tiles/Tile{}"
ROWS = [("Requirement", "XP NEEDED"), ("Fee", "ENTRY FEE"), ("GoldReward", "GOLD"), ("XPReward", "XP"),
        ("AbilityReward", "ABILITY POINTS")]


def tile(i, events):
    kids = [text("EventName", 0, 235, 380, 60, f"EVENT {i + 1}", 40, GOLD)]
    y = 150
    for row, label in ROWS:
        kids.append(text(f"{row}Label", -70, y, 220, 44, label, 24, PALE))
        kids.append(text(row, 120, y, 140, 44, "0", 32, WHITE))
        y -= 66
    kids.append(button("Button", 0, -215, 320, 80, "START", GREEN,
                       [{"target": BAR, "component": "ScrollScript", "method": "TEST_LoadLevelIfClicked"}],
                       active=i == 0))
    if i > 0:
        need = events["XP_Requirement_Int"][i]
        kids.append({"name": "XP_RequiredPanel", "components": [
            stretch(), {"type": "Image", "fields": {"color": [0.05, 0.06, 0.1, 0.98]}},
            {"type": "AudioSource", "fields": {"playOnAwake": False, "clip": "Charge Ready"}}],
            "children": [text("XPLogo", 0, 120, 360, 70, "LOCKED", 44, GOLD),
                         text("XP_RequiredText", 0, 40, 360, 60, f"MORE THAN {need} XP", 28, WHITE),
                         button("UnlockBtn", 0, -215, 320, 80, "UNLOCK", BLUE,
                                [{"target": BAR, "component": "ScrollScript", "method": "UnlockStage",
                                  "argument": i}])]})
    return {"name": f"Tile{i}", "components": [
        rect(VIEW_W / 2 + STEP * i, 0, 400, 560, (0, 0.5)), {"type": "Image", "fields": {"color": PANEL}},
        {"type": "Animator", "fields": {"controller": "LobbyTile"}}, {"type": "StageUnlock"}], "children": kids}


def strip(events):
    content_w = VIEW_W + STEP * (TILES - 1)
    tiles = {"name": "Tiles", "components": [rect(0, 0, content_w, 0, (0, 0.5), (0, 0.5))],
             "children": [tile(i, events) for i in range(TILES)]}
    tiles["components"][0]["fields"]["anchorMin"] = [0, 0]
    tiles["components"][0]["fields"]["anchorMax"] = [0, 1]
    tiles["components"][0]["fields"]["sizeDelta"] = [content_w, 0]
    view = {"name": "StripView", "components": [
        rect(0, 60, VIEW_W, 600), {"type": "Image", "fields": {"color": [0, 0, 0, 0.25], "raycastTarget": False}},
        {"type": "ScrollRect", "fields": {"content": "Tiles", "horizontal": True, "vertical": False}}],
        "children": [tiles]}
    view["components"][2]["fields"]["content"] = "Canvas/EventStrip/StripView/Tiles"
    fields = {"deniedSound": "Canvas/EventStrip/StripSounds/Denied",
              "BtnClickGo": "Canvas/EventStrip/StripSounds/Click",
              "BeepSoundGO": "Canvas/EventStrip/StripSounds/Beep",
              "GlobalGoldScript": "Canvas/Counters/GoldCounterPanel/GoldCounter",
              "strip": "Canvas/EventStrip/StripView",
              "unlockableStages": [TILE.format(i) for i in range(TILES)],
              "ScrollrectObjects": [TILE.format(i) for i in range(TILES)]}
    for field, row in (("XPRequrementText", "Requirement"), ("EntyFee", "Fee"), ("GoldPrice", "GoldReward"),
                       ("XPReward", "XPReward"), ("AbillityPoints", "AbilityReward")):
        fields[field] = [TILE.format(i) + "/" + row for i in range(TILES)]
    bar = {"name": "StripBar", "components": [
        rect(0, -290, VIEW_W, 36), {"type": "Image", "fields": {"color": GREY}},
        {"type": "Scrollbar", "fields": {"size": 1 / TILES}},
        {"type": "ScrollScript", "fields": fields},
        {"type": "LoadLevel", "fields": {"LoadingScreen": "Canvas/LoadingScreen"}}]}
    sounds = {"name": "StripSounds", "components": [rect(0, 0, 0, 0)],
              "children": [sound("Denied", "Beep"), sound("Beep", "Beep"), sound("Click", "Button Click")]}
    close = button("CloseStripBtn", 0, -390, 300, 80, "CLOSE", GREY,
                   [{"target": "Canvas/EventStrip", "method": "SetActive", "argument": False}])
    return {"name": "EventStrip", "active": False, "components": [
        stretch(), {"type": "Image", "fields": {"color": [0.03, 0.04, 0.07, 0.97]}}],
        "children": [text("StripTitle", 0, 440, 1000, 80, "CHOOSE AN EVENT", 56, GOLD), view, bar, sounds, close]}


STATS = [("Username", "FIGHTER", "-"), ("GlobalRank", "RANK", "-"), ("TotalXP", "ONLINE XP", "0"),
         ("MatchesTotal", "FIGHTS", "0"), ("MatchesWon", "WON", "0"), ("MatchesLost", "LOST", "0"),
         ("WinPct", "WIN RATE", "-")]


def stats_panel():
    # In the centre column above the fight button: the right column holds the online fighter.
    kids = [text("StatsTitle", 0, 235, 500, 56, "ACCOUNT", 38, GOLD)]
    y = 175
    for name, label, value in STATS:
        kids.append(text(f"{name}Label", -120, y, 240, 46, label, 26, PALE))
        kids.append(text(name, 120, y, 260, 46, value, 30, WHITE))
        y -= 50
    kids.append(button("SyncBtn", 0, -210, 300, 76, "SYNC", BLUE,
                       [{"target": "MultiplayerScripts", "component": "MultiplayerOnlineStats", "method": "ReSync"}]))
    return panel("StatsPanel", 0, 88, 580, 550, PANEL, kids)


def scripts():
    s = "Canvas/StatsPanel/"
    return {"name": "MultiplayerScripts", "components": [], "children": []}


def online_stats():
    s = "Canvas/StatsPanel/"
    return {"type": "MultiplayerOnlineStats", "fields": {
        "firstTimeMP": "Canvas/FirstTimeMP", "udb": "Sync", "username": s + "Username", "globalRank": s + "GlobalRank",
        "totalXP": s + "TotalXP", "matchesTotal": s + "MatchesTotal", "matchesWon": s + "MatchesWon",
        "matchesLost": s + "MatchesLost", "winPCT": s + "WinPct", "firstTimePanel": "Canvas/AccountPanel",
        "logPanel": "Canvas/LogPanel"}}


def intro():
    return panel("FirstTimeMP", 0, 0, 1100, 520, [0.08, 0.1, 0.16, 0.98], [
        text("IntroTitle", 0, 180, 1000, 70, "WELCOME TO ONLINE FIGHTS", 48, GOLD),
        text("IntroText", 0, 40, 1000, 180,
             "Fight the fighters of registered players. Every fight costs one energy point; "
             "ten wins in a row earn a belt fight.", 30, WHITE),
        button("IntroCloseBtn", 0, -180, 300, 80, "CLOSE", GREY,
               [{"target": "Canvas/FirstTimeMP", "method": "SetActive", "argument": False}])], active=False)


def start_button():
    return button("StartFightBtn", 0, -250, 460, 120, "FIGHT", RED,
                  [{"target": ".", "component": "StartMultiplayer", "method": "StartFight"}],
                  extra=[{"type": "StartMultiplayer", "fields": {"SGO": "Canvas/StartFightBtn", "SS": BAR}},
                         {"type": "ShowObjects", "fields": {"ShowList": ["Canvas/EventStrip"]}},
                         {"type": "LoadLevel", "fields": {"LoadingScreen": "Canvas/LoadingScreen"}}], size=44)


def support_code():
    node = text("SupportCode", 300, 40, 560, 40, "", 22, PALE, anchor=(0, 0))
    node["components"].append({"type": "FindDeviceID"})
    return node


def log_panel():
    """The message panel: the whole panel is its close button, disabled while a request runs."""
    box = {"name": "Panel", "active": False, "components": [
        rect(0, 0, 1100, 360), {"type": "Image", "fields": {"color": [0.1, 0.12, 0.2, 0.98]}},
        {"type": "Button", "fields": {"onClick": [{"target": "", "method": "SetActive", "argument": False}]}}],
        "children": [text("CloseLabel", 0, -130, 600, 50, "OK", 30, GOLD),
                     text("Log", 0, 30, 1000, 220, "", 34, WHITE)]}
    return {"name": "LogPanel", "components": [stretch(), {"type": "LogPanel", "fields": {
        "logPanel": "Canvas/LogPanel/Panel", "log": "Canvas/LogPanel/Panel/Log"}}], "children": [box]}


def write():
    events = json.loads(EVENTS.read_text())
    data = json.loads(SCENE.read_text())
    root = next(o for o in data["objects"] if o.get("name") == "Multiplayer")
    canvas_items = [stats_panel(), start_button(), support_code(), slot("LeaderboardPanel"), slot("LegendsPanel"),
                    slot("LadderRewardsPanel"), strip(events), intro(), slot("AccountPanel", active=False),
                    log_panel()]
    owned_canvas = {n["name"]: n for n in canvas_items}

    kids = root["children"]
    # The lobby object may carry other components (the online figures); only ours is replaced.
    lobby = next((c for c in kids if c.get("name") == "MultiplayerScripts"), None)
    if lobby is None:
        lobby = scripts()
        kids.insert(1, lobby)
    comps = [c for c in lobby["components"] if c["type"] != "MultiplayerOnlineStats"]
    lobby["components"] = [online_stats()] + comps
    for c in comps:
        if c["type"] == "MultiplayerStats":
            c["fields"]["startFightBtn"] = "Canvas/StartFightBtn"
    canvas = next(c for c in kids if c.get("name") == "Canvas")
    ckids = canvas["children"]
    for name, node in owned_canvas.items():
        at = next((i for i, c in enumerate(ckids) if c.get("name") == name), None)
        if at is None:
            loading = next(i for i, c in enumerate(ckids) if c.get("name") == "LoadingScreen")
            ckids.insert(loading, node)
        else:
            ckids[at] = node
    custom = next(c for c in ckids if c.get("name") == "CustomizeBtn")
    custom["components"][0]["fields"]["anchoredPosition"] = [0, -400]
    custom["components"][0]["fields"]["sizeDelta"] = [460, 90]
    mpconf = {"name": "MPCONF", "components": [{"type": "MPCONF"}]}
    at = next((i for i, o in enumerate(data["objects"]) if o.get("name") == "MPCONF"), None)
    # First of the scene, so a run left marked connected by a crash is cleared before the lobby reads it.
    if at is not None:
        del data["objects"][at]
    data["objects"].insert(0, mpconf)
    SCENE.write_text(json.dumps(data, indent=1) + "\n")


def write_lobby_way_back(scene):
    """A screen's back-to-lobby button, shown by ActivateMultiplayer in the online mode."""
    path = SCENE.parent / f"{scene}.json"
    data = json.loads(path.read_text())
    root = data["objects"][0]
    canvas = next(c for c in root["children"] if c.get("name") == "Canvas")
    btn = button("BackBtnMultiplayer", 0, 0, 260, 80, "LOBBY", BLUE,
                 [{"target": "", "component": "SaveToDB", "method": "SaveThenLoadScene", "argument": "Multiplayer"}],
                 extra=[{"type": "SaveToDB", "fields": {"udb": "Sync"}}], active=False)
    btn["components"][0] = rect(450, -70, 260, 80, (0, 1))
    shower = {"name": "ActivateMultiplayer", "components": [
        {"type": "ActivateMultiplayer", "fields": {"ActiavteMultiplayerBtn_BackGO": "Canvas/BackBtnMultiplayer"}}]}
    for kids, node in ((canvas["children"], btn), (root["children"], shower)):
        at = next((i for i, c in enumerate(kids) if c.get("name") == node["name"]), None)
        if at is None:
            back = next(i for i, c in enumerate(kids) if c.get("name") in ("BackBtn", "Canvas"))
            kids.insert(back + 1, node)
        else:
            kids[at] = node
    path.write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    write()
    write_lobby_way_back("Moves")
