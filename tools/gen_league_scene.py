#!/usr/bin/env python3
# Writes the league scenes' content. The fighter choice (League_Fighter.json): the owned fighters
# to browse with their stats and the start into the league. The league screen (League.json): the table of sixteen lines
# (compact and full), the player's header and boosted stats, the current opponent, the prizes with
# the sixteen base prizes, the end-of-league panels and the fight, play-offs and reset buttons.
# It keeps the scene's shell (back button, loading screen, options panel, music) and can run again.
import json, os

scenes = os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes")
path = os.path.join(scenes, "League.json")
scene = json.load(open(path))
root = scene["objects"][0]
canvas = next(c for c in root["children"] if c["name"] == "Canvas")

WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.82, 0.25, 1]
GREY = [0.8, 0.84, 0.92, 1]
PANEL = [0.13, 0.16, 0.24, 1]
# Base prizes per position, first place first.
GOLD_PER_POSITION = [100, 90, 80, 72, 64, 57, 50, 44, 38, 33, 28, 24, 20, 16, 13, 10]
ROWS = 16


def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": [0.5, 0.5]}}


def text(name, value, pos, size, font=26, colour=WHITE):
    return {"name": name, "components": [rect(pos, size), {"type": "Text", "fields": {
        "text": value, "fontSize": font, "color": colour, "raycastTarget": False}}]}


def box(name, pos, size, children, colour=PANEL, active=True, raycast=False):
    node = {"name": name, "components": [rect(pos, size), {"type": "Image", "fields": {"color": colour, "raycastTarget": raycast}}],
            "children": children}
    if not active:
        node["active"] = False
    return node


def button(name, caption, pos, size, calls, colour, active=True):
    node = {"name": name, "components": [
        rect(pos, size), {"type": "Image", "fields": {"color": colour}},
        {"type": "Button", "fields": {"onClick": calls + [{"target": ".", "component": "ButtonSound", "method": "PressedBtnSound"}]}},
        {"type": "LoadLevel", "fields": {"LoadingScreen": "Canvas/LoadingScreen"}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "ButtonSound", "fields": {"BtnSound": "Button Click"}}],
        "children": [text("Label", caption, [0, 0], size, 34)]}
    if not active:
        node["active"] = False
    return node


# The table: position, name, won, lost, points, matches; 44 px a line.
TOP, STEP = 330, 44
COLS = {"Pos": (-440, 60), "Name": (-220, 400), "Won": (50, 90), "Lost": (150, 90), "Points": (250, 90), "Matches": (350, 90)}
table_children = [text("Header" + k, h, [x, TOP + 46], [w, 40], 24, GOLD)
                  for (k, (x, w)), h in zip(COLS.items(), ["#", "FIGHTER", "W", "L", "PTS", "M"])]
columns = {k: [] for k in COLS}
for i in range(ROWS):
    y = TOP - i * STEP
    for k, (x, w) in COLS.items():
        value = str(i + 1) if k == "Pos" else ("-" if k == "Name" else "0")
        columns[k].append(text(f"{k}{i}", value, [x, y], [w, STEP], 24))
for k in COLS:
    table_children.append({"name": k + "Column", "components": [rect([0, 0], [0, 0])], "children": columns[k]})
table = box("Table", [-440, -40], [1000, 820], table_children)

# The compact list: the names alone, on the right beside the fighter.
short = box("ShortList", [740, -245], [380, 410],
            [text("Header", "STANDINGS", [0, 180], [360, 36], 22, GOLD)] +
            [text(f"Short{i}", "-", [0, 150 - i * 24], [360, 24], 18) for i in range(ROWS)])

STAT_NAMES = [("Power", "player1Power"), ("Health", "player1Health"), ("Speed", "player1Speed"),
              ("Stamina", "player1Stamina"), ("Defence", "player1Defence")]
header = box("Fighter", [300, 170], [380, 400], [
    {"name": "Flag", "components": [rect([-150, 170], [60, 40]), {"type": "Image", "fields": {"raycastTarget": False}}]},
    {"name": "Icon", "components": [rect([150, 170], [60, 60]), {"type": "Image", "fields": {"raycastTarget": False}}]},
    text("Name", "", [0, 170], [230, 40], 28, GOLD),
    text("Surname", "", [0, 130], [340, 30], 20, GREY),
    text("Country", "", [-100, 95], [140, 30], 22),
    text("Style", "", [60, 95], [200, 30], 22),
    text("StrengthLabel", "STRENGTH", [-60, 60], [180, 30], 20, GREY),
    text("Strength", "", [90, 60], [120, 30], 24),
] + [t for j, (label, _) in enumerate(STAT_NAMES) for t in (
    text(label + "Label", label.upper(), [-80, 20 - j * 36], [160, 34], 22, GREY),
    text(label, "0", [90, 20 - j * 36], [120, 34], 24))] + [
    text("TotalLabel", "TOTAL", [-80, 20 - 5 * 36], [160, 34], 22, GOLD),
    text("Total", "0", [90, 20 - 5 * 36], [120, 34], 26, GOLD),
])

opponent = box("Opponent", [740, 220], [380, 300], [
    text("Header", "NEXT OPPONENT", [0, 122], [360, 36], 26, GOLD),
    text("OurStrengthLabel", "YOU", [-140, 86], [80, 34], 22, GREY),
    text("OurStrength", "0", [-50, 86], [100, 34], 26),
    text("StrengthLabel", "THEM", [50, 86], [80, 34], 22, GREY),
    text("CurrentStrength", "0", [140, 86], [100, 34], 26, GOLD),
] + [t for j, label in enumerate(["Health", "Stamina", "Defence", "Power", "Speed"]) for t in (
    text(label + "Label", label.upper(), [-80, 52 - j * 30], [160, 30], 22, GREY),
    text(label, "0", [90, 52 - j * 30], [120, 30], 24))] + [
    text("TotalLabel", "TOTAL", [-80, 52 - 5 * 30], [160, 30], 22, GREY),
    text("Total", "0", [90, 52 - 5 * 30], [120, 30], 24),
])

prizes = box("Prizes", [300, -120], [380, 150], [
    text("Header", "PRIZE GOLD", [0, 52], [360, 34], 24, GOLD),
    text("NextLabel", "ONE UP", [-120, 14], [120, 30], 20, GREY), text("Next", "---", [-120, -22], [120, 34], 26),
    text("CurrentLabel", "NOW", [0, 14], [120, 30], 20, GOLD), text("Current", "0", [0, -22], [120, 34], 28, GOLD),
    text("LowerLabel", "ONE DOWN", [120, 14], [120, 30], 20, GREY), text("Lower", "---", [120, -22], [120, 34], 26),
])

matchday = text("MatchNumber", "0", [430, -250], [120, 50], 34, GOLD)
matchday_label = text("MatchNumberLabel", "MATCHES PLAYED", [240, -250], [260, 50], 26, GREY)

# End of the league: a backdrop that covers the fight button, with its panel box.
def end_panel(name, title, lines):
    return {"name": name, "active": False,
            "components": [rect([0, 0], [1920, 1080]), {"type": "Image", "fields": {"color": [0.04, 0.05, 0.08, 0.85]}}],
            "children": [box("Box", [0, 40], [900, 520], [text("Title", title, [0, 190], [860, 70], 44, GOLD)] + lines)]}


win_panel = end_panel("PlayOffsWonPanel", "THE PLAY-OFFS ARE YOURS TO PLAY", [
    text("Line", "You finished in the top eight of the league.", [0, 110], [860, 50], 28),
    text("PositionLabel", "POSITION PRIZE", [-150, 40], [300, 44], 26, GREY),
    text("PositionGold", "0", [150, 40], [200, 44], 30, GOLD),
    text("BonusLabel", "QUALIFICATION BONUS", [-150, -20], [300, 44], 26, GREY),
    text("BonusGold", "0", [150, -20], [200, 44], 30, GOLD),
])
lose_panel = end_panel("PlayOffsLostPanel", "NO PLAY-OFFS THIS SEASON", [
    text("Line", "Only the top eight of the league enter the play-offs.", [0, 110], [860, 50], 28),
    text("Line2", "Reset the league to start a new season.", [0, 50], [860, 50], 28),
])

fight = button("FightBtn", "FIGHT", [425, -20], [300, 90],
               [{"target": "", "component": "LoadLevel", "method": "LoadLevelFunc", "argument": "MMA_GameScene"}],
               [0.78, 0.16, 0.16, 1])
# Under the opponent it is about.
fight["components"][0] = rect([740, 20], [380, 80])
fight["children"][0] = text("Label", "FIGHT", [0, 0], [380, 80], 38)

playoffs = button("PlayOffsBtn", "PLAY-OFFS", [0, -150], [420, 90],
                  [{"target": "LeagueScreen", "component": "League", "method": "PlayOffsMode"},
                   {"target": "", "component": "LoadLevel", "method": "LoadLevel_Tournament", "argument": "CyberLeague_PlayOffs"}],
                  [0.16, 0.42, 0.78, 1], active=False)
reset = button("ResetLeagueBtn", "RESET LEAGUE", [300, -400], [380, 80],
               [{"target": "LeagueScreen", "component": "League", "method": "ResetLeagueF"},
                {"target": "", "component": "LoadLevel", "method": "LoadLevelFunc", "argument": "MainMenu"}],
               [0.85, 0.5, 0.12, 1])

kept = [c for c in canvas["children"] if c["name"] in ("Background", "Title", "Subtitle", "BackBtn", "LoadingScreen")]
by_name = {c["name"]: c for c in kept}
by_name["Subtitle"]["components"][1]["fields"]["text"] = "Fifteen matchdays, two points a win; the top eight enter the play-offs"
canvas["children"] = [by_name["Background"], by_name["Title"], by_name["Subtitle"], matchday_label, matchday, table, short,
                      header, opponent, prizes, fight, win_panel, lose_panel, by_name["BackBtn"], playoffs, reset,
                      by_name["LoadingScreen"]]

paths = lambda col: [f"Canvas/Table/{col}Column/{col}{i}" for i in range(ROWS)]
rows = [{"fighterName": "", "fighterSurname": "", "templateName": "", "matchesWon": 0, "matchesLost": 0,
         "totalPoints": 0, "matchesPlayed": 0} for _ in range(ROWS)]
league = {"name": "LeagueScreen", "components": [{"type": "League", "fields": {
    "fighterName": "Canvas/Fighter/Name", "fighterSurname": "Canvas/Fighter/Surname",
    "fighterCountry": "Canvas/Fighter/Country", "fighterStyle": "Canvas/Fighter/Style",
    "fighterStrength": "Canvas/Fighter/Strength", "ourFighterStrength": "Canvas/Opponent/OurStrength",
    "fighterFlag": "Canvas/Fighter/Flag", "currentFighterIcon": "Canvas/Fighter/Icon", "playerFighter": "PlayerFighter",
    "player1Power": "Canvas/Fighter/Power", "player1Health": "Canvas/Fighter/Health", "player1Speed": "Canvas/Fighter/Speed",
    "player1Stamina": "Canvas/Fighter/Stamina", "player1Defence": "Canvas/Fighter/Defence",
    "player1Total": "Canvas/Fighter/Total", "player1Total2": "Canvas/Fighter/Total",
    "fighterShortList": [f"Canvas/ShortList/Short{i}" for i in range(ROWS)],
    "fighterLongListNames": paths("Name"), "fighterLongListWon": paths("Won"), "fighterLongListLost": paths("Lost"),
    "fighterLongListPoints": paths("Points"), "fighterLongListMatches": paths("Matches"),
    "matchNumber": "Canvas/MatchNumber",
    "player2Health": "Canvas/Opponent/Health", "player2Stamina": "Canvas/Opponent/Stamina",
    "player2Defence": "Canvas/Opponent/Defence", "player2Power": "Canvas/Opponent/Power",
    "player2Speed": "Canvas/Opponent/Speed", "player2Total": "Canvas/Opponent/Total",
    "currentOpponentStrength": "Canvas/Opponent/CurrentStrength",
    "goldPerPosition": GOLD_PER_POSITION,
    "currentGoldStageText": "Canvas/Prizes/Current", "nextGoldStageText": "Canvas/Prizes/Next",
    "lowerGoldStageText": "Canvas/Prizes/Lower",
    "playOffsBTN": "Canvas/PlayOffsBtn", "positionGoldReward": "Canvas/PlayOffsWonPanel/Box/PositionGold",
    "playOffPosGoldReward": "Canvas/PlayOffsWonPanel/Box/BonusGold",
    "POFFwinPanel": "Canvas/PlayOffsWonPanel", "POFFlosePanel": "Canvas/PlayOffsLostPanel",
    "resetLeague": "Canvas/ResetLeagueBtn", "leaderboard": rows}}]}
preview = {"template": "PrefabMeshes/Base", "name": "PlayerFighter", "position": [-1.6, 0, 0], "rotation": [0, 180, 0]}

others = [c for c in root["children"] if c["name"] not in ("Canvas", "LeagueScreen", "PlayerFighter")]
root["children"] = [league, preview, canvas] + others
with open(path, "w") as f:
    f.write(json.dumps(scene, indent=1) + "\n")


# The fighter choice: ChallengeSelection in the league mode, filled by the owned-fighter loader.
choice_path = os.path.join(scenes, "League_Fighter.json")
choice = json.load(open(choice_path))
croot = choice["objects"][0]
ccanvas = next(c for c in croot["children"] if c["name"] == "Canvas")
ckept = {c["name"]: c for c in ccanvas["children"] if c["name"] in ("Background", "Title", "Subtitle", "BackBtn", "LoadingScreen")}
ckept["Title"]["components"][1]["fields"]["text"] = "LEAGUE"
ckept["Subtitle"]["components"][1]["fields"]["text"] = "Choose the fighter who plays the season"
card = box("Fighter", [420, 0], [520, 560], [
    {"name": "Flag", "components": [rect([-200, 230], [60, 40]), {"type": "Image", "fields": {"raycastTarget": False}}]},
    {"name": "WeightClass", "components": [rect([200, 230], [60, 60]), {"type": "Image", "fields": {"raycastTarget": False}}]},
    text("Name", "", [0, 230], [300, 44], 34, GOLD),
    text("Surname", "", [0, 185], [460, 36], 26, GREY),
    text("Country", "", [-110, 140], [180, 34], 24),
    text("Style", "", [90, 140], [240, 34], 24),
] + [t for j, label in enumerate(["Power", "Health", "Speed", "Stamina", "Defence"]) for t in (
    text(label + "Label", label.upper(), [-90, 80 - j * 44], [200, 40], 26, GREY),
    text(label, "0", [110, 80 - j * 44], [140, 40], 28))] + [
    text("TotalLabel", "TOTAL", [-90, 80 - 5 * 44], [200, 40], 26, GOLD),
    text("Total", "0", [110, 80 - 5 * 44], [140, 40], 30, GOLD),
])
left = button("PreviousBtn", "<", [-620, 0], [120, 120],
              [{"target": "Fighters", "component": "ChallengeSelection", "method": "Player1SwipeL"}], [0.16, 0.42, 0.78, 1])
right = button("NextBtn", ">", [-120, 0], [120, 120],
               [{"target": "Fighters", "component": "ChallengeSelection", "method": "Player1SwipeR"}], [0.16, 0.42, 0.78, 1])
start = button("StartBtn", "ENTER THE LEAGUE", [420, -380], [520, 100],
               [{"target": "Fighters", "component": "ChallengeSelection", "method": "Save_Player_When_Click_On_Start"},
                {"target": "", "component": "LoadLevel", "method": "LoadLevel_League", "argument": "CyberLeague"}],
               [0.78, 0.16, 0.16, 1])
nobody = text("NoFighter", "No fighter of yours can enter the league", [0, -240], [1200, 60], 34, GOLD)
nobody["active"] = False
ccanvas["children"] = [ckept["Background"], ckept["Title"], ckept["Subtitle"], card, left, right, start, nobody,
                       ckept["BackBtn"], ckept["LoadingScreen"]]
fighters = {"name": "Fighters", "position": [-1.2, 0, 0], "rotation": [0, 180, 0], "components": [
    {"type": "ChallengeSelection", "enabled": False, "fields": {
        "Player1GO": "PreviewAnchor", "Player1Name": "Canvas/Fighter/Name", "Player1SurName": "Canvas/Fighter/Surname",
        "Player1Power": "Canvas/Fighter/Power", "Player1Health": "Canvas/Fighter/Health",
        "Player1Speed": "Canvas/Fighter/Speed", "Player1Stamina": "Canvas/Fighter/Stamina",
        "Player1Defence": "Canvas/Fighter/Defence", "Player1TotalStrength": "Canvas/Fighter/Total",
        "Player1Country": "Canvas/Fighter/Country", "Player1Style": "Canvas/Fighter/Style",
        "Player1WeightClassImage": "Canvas/Fighter/WeightClass", "Player1FlagImage": "Canvas/Fighter/Flag",
        "StartButton": "Canvas/StartBtn", "NoFighterGO": "Canvas/NoFighter"}},
    {"type": "LoadCustomPlayers"}]}
anchor = {"name": "PreviewAnchor", "position": [-1.2, 0, 0], "rotation": [0, 180, 0]}
cothers = [c for c in croot["children"] if c["name"] not in ("Canvas", "Fighters", "PreviewAnchor")]
croot["children"] = [fighters, anchor, ccanvas] + cothers
with open(choice_path, "w") as f:
    f.write(json.dumps(choice, indent=1) + "\n")
