#!/usr/bin/env python3
# Lays out the challenge and tournament screens: the fighter choices (Ch_Fighter_Selection,
# Ch_Selection, TournamentSelection, Tournament_Fighter), the ladder (Ch_Tree) and the bracket
# (Tournament_Tree). It adds or replaces only its own objects, so the rest of each scene stays as
# it is; running it again changes nothing. Run tools/add_shell_to_menus.py afterwards for the
# click sounds of the new buttons.
import json, os, sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes")

PANEL = [0.13, 0.16, 0.24, 1]
GREY_BTN = [0.4, 0.42, 0.48, 1]
BLUE = [0.2, 0.45, 0.85, 1]
RED = [0.8, 0.2, 0.2, 1]
ORANGE = [0.93, 0.55, 0.16, 1]
GOLD = [1.0, 0.82, 0.25, 1]

# Seven ladder fighters per class, all challenge-flagged templates of the class.
LADDERS = {
    "LW": ["Dario_Vallor", "Kenji_Arakawa", "Liam_Doyle", "Mateo_Serrat", "Owen_Pryce", "Sam_Rookie", "Viktor_Krantz"],
    "MW": ["Chidi_Okafor", "Erik_Lindqvist", "Jack_Tennant", "Lukas_Brenner", "Noah_Harlan", "Remy_Castel",
           "Yosvany_Marrero"],
    "HW": ["Artem_Volkov", "Caleb_Fairbank", "Declan_Mulvaney", "Hiro_Tanabe", "Rafael_Quiroga", "Rhys_Llewen",
           "Tiago_Amaral"],
    "Rumble": ["Caleb_Fairbank", "Chidi_Okafor", "Declan_Mulvaney", "Kenji_Arakawa", "Lukas_Brenner", "Rhys_Llewen",
               "Sam_Rookie"],
}
# Tournament candidates: the class's challenge fighters and its other generic fighter.
CANDIDATES = {
    "LW": LADDERS["LW"] + ["Piotr_Wolanski"],
    "MW": LADDERS["MW"] + ["Min_Seong"],
    "HW": LADDERS["HW"] + ["Marek_Dudek"],
    "Rumble": LADDERS["Rumble"] + ["Liam_Doyle", "Noah_Harlan"],
}
CLASSES = [("LW", "LIGHTWEIGHT"), ("MW", "MIDDLEWEIGHT"), ("HW", "HEAVYWEIGHT"), ("Rumble", "RUMBLE")]


def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                "pivot": [0.5, 0.5]}}


def text(name, value, pos, size, font=30, colour=None, anchor=(0.5, 0.5)):
    fields = {"text": value, "fontSize": font, "raycastTarget": False}
    if colour:
        fields["color"] = colour
    return {"name": name, "components": [rect(pos, size, anchor), {"type": "Text", "fields": fields}]}


def image(name, pos, size, colour=(1, 1, 1, 1), active=True, extra=()):
    node = {"name": name, "components": [rect(pos, size), {"type": "Image", "fields": {"color": list(colour)}}] +
            list(extra)}
    if not active:
        node["active"] = False
    return node


def button(name, caption, pos, size, calls, colour=GREY_BTN, extra=(), font=30, children=()):
    return {"name": name, "components": [rect(pos, size), {"type": "Image", "fields": {"color": list(colour)}},
                                         {"type": "Button", "fields": {"onClick": calls}}] + list(extra),
            "children": [{"name": "Label", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                     "anchoredPosition": [0, 0], "sizeDelta": [0, 0],
                                                     "pivot": [0.5, 0.5]}},
                {"type": "Text", "fields": {"text": caption, "fontSize": font, "raycastTarget": False}}]}] +
            list(children)}


def switcher():
    return {"type": "LoadLevel", "fields": {"LoadingScreen": "Canvas/LoadingScreen"}}


def call(target, component, method, argument=None):
    c = {"target": target, "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def put(children, node, before="LoadingScreen"):
    """Replaces the child of the same name, or inserts the node before `before`."""
    for i, c in enumerate(children):
        if c.get("name") == node["name"]:
            children[i] = node
            return
    at = next((i for i, c in enumerate(children) if c.get("name") == before), len(children))
    children.insert(at, node)


def drop(children, name):
    children[:] = [c for c in children if c.get("name") != name]


def fighter_panel(prefix="Canvas/FighterPanel/"):
    rows = [("Health", "HEALTH"), ("Stamina", "STAMINA"), ("Power", "POWER"), ("Defence", "DEFENCE"),
            ("Speed", "SPEED"), ("TotalStrength", "TOTAL")]
    kids = [text("Player1Name", "", [0, 255], [600, 60], 44), text("Player1SurName", "", [0, 205], [600, 44], 32),
            image("Player1FlagImage", [-220, 140], [90, 60]), text("Player1Country", "", [-60, 140], [200, 44], 28),
            text("Player1Style", "", [80, 140], [200, 44], 28), image("Player1WeightClassImage", [220, 140], [70, 70])]
    for i, (field, caption) in enumerate(rows):
        y = 75 - 48 * i
        kids.append(text("Player1" + field + "Label", caption, [-120, y], [260, 44], 30))
        kids.append(text("Player1" + field, "0", [130, y], [200, 44], 34))
    return kids, {("Player1" + f): prefix + "Player1" + f for f, _ in rows} | {
        "Player1Name": prefix + "Player1Name", "Player1SurName": prefix + "Player1SurName",
        "Player1Country": prefix + "Player1Country", "Player1Style": prefix + "Player1Style",
        "Player1FlagImage": prefix + "Player1FlagImage", "Player1WeightClassImage": prefix + "Player1WeightClassImage"}


def fighter_choice(scene, start_scene, notice):
    path = os.path.join(root, scene + ".json")
    doc = json.load(open(path))
    top = doc["objects"][0]
    kids, fields = fighter_panel()
    fields.update({"Player1GO": "PreviewAnchor", "StartButton": "Canvas/FighterPanel/StartBtn",
                   "NoFighterGO": "Canvas/NoFighterPanel"})
    if scene.startswith("Tournament"):
        for cls, _ in CLASSES:
            fields["TournamentFighters_" + cls] = ["Fighters/" + n for n in CANDIDATES[cls]]
    fighters = {"name": "Fighters", "position": [0, 0, 0], "components": [
        {"type": "ChallengeSelection", "fields": fields}, {"type": "LoadCustomPlayers"}]}
    put(top["children"], fighters, before="Canvas")
    put(top["children"], {"name": "PreviewAnchor", "position": [0.8, 0, 0]}, before="Canvas")
    canvas = next(c for c in top["children"] if c["name"] == "Canvas")
    kids += [
        button("SwipeLeftBtn", "<", [-250, -250], [100, 80], [call("Fighters", "ChallengeSelection", "Player1SwipeL")],
               font=44),
        button("SwipeRightBtn", ">", [250, -250], [100, 80], [call("Fighters", "ChallengeSelection", "Player1SwipeR")],
               font=44),
        button("StartBtn", "ENTER", [0, -250], [300, 80],
               [call("Fighters", "ChallengeSelection", "Save_Player_When_Click_On_Start"),
                call("", "LoadLevel", "LoadLevelFunc", start_scene)], colour=RED, extra=[switcher()]),
    ]
    put(canvas["children"], {"name": "FighterPanel", "components": [rect([-520, -10], [640, 600]),
                                                                   {"type": "Image", "fields": {"color": PANEL}}],
                             "children": kids})
    put(canvas["children"], {"name": "NoFighterPanel", "active": False, "components": [
        rect([400, -10], [760, 300]), {"type": "Image", "fields": {"color": PANEL}}], "children": [
        text("Text", notice, [0, 40], [720, 140], 36), text("Hint", "Press BACK to choose another class.", [0, -70],
                                                            [720, 60], 28)]})
    save(path, doc)


def tabs(kind):
    kids = []
    for i, (cls, caption) in enumerate(CLASSES):
        mode = cls + "_" + kind
        kids.append(button(cls + "Tab", caption, [-480 + 320 * i, 0], [300, 70],
                           [call("Tree", "ChallengeScript", "ChangeGameMode", mode)], colour=[0.5, 0.5, 0.5, 1]))
    return {"name": "Tabs", "components": [rect([0, 300], [1300, 80])], "children": kids}


def tree_common(fields, kind):
    fields.update({"ChallengeImages": ["Canvas/Tabs/%sTab" % cls for cls, _ in CLASSES],
                   "DummyFighter_LW": "Fighters/Dummy_LW", "DummyFighter_MW": "Fighters/Dummy_MW",
                   "DummyFighter_HW": "Fighters/Dummy_HW", "DummyFighter_Rumble": "Fighters/Dummy_Rumble",
                   "LoadLevelGO": "Tree"})
    return {"name": "Tree", "components": [{"type": "ChallengeScript", "fields": fields}, switcher()]}


def reset_button():
    return button("ResetBtn", "ABANDON", [780, -470], [260, 70],
                  [call("Tree", "ChallengeScript", "Reset_Challenge"), call("", "LoadLevel", "LoadLevelFunc", "MainMenu")],
                  colour=GREY_BTN, extra=[switcher()])


def ladder():
    path = os.path.join(root, "Ch_Tree.json")
    doc = json.load(open(path))
    top = doc["objects"][0]
    canvas = next(c for c in top["children"] if c["name"] == "Canvas")
    drop(canvas["children"], "ShowFighterBtn")
    stages, stars = [], []
    for i in range(7):
        stages.append(button("Stage%dBtn" % (i + 1), "STAGE %d" % (i + 1), [380, 190 - 80 * i], [360, 66],
                             [call("Tree", "ChallengeScript", "StartChallenge", i)], colour=BLUE,
                             extra=[{"type": "Animator"}]))
        stars.append(text("Star%d" % (i + 1), "*", [600, 190 - 80 * i], [70, 66], 56, GOLD))
    for s in stars:
        s["active"] = False
    put(canvas["children"], tabs("Challenge"))
    put(canvas["children"], {"name": "Ladder", "components": [rect([0, 0], [10, 10])], "children": stages + stars})
    put(canvas["children"], reset_button())
    # The challenge fighter with the boost display beside it.
    boost_rows = [("Health", "HEALTH"), ("Stamina", "STAMINA"), ("Power", "POWER"), ("Defence", "DEFENCE"),
                  ("Speed", "SPEED"), ("TotalStrength", "TOTAL")]
    kids = [text("Caption", "YOUR FIGHTER", [0, 250], [560, 50], 34, GOLD),
            image("Player1FlagImage", [-200, 185], [90, 60]), image("Player1WeightClassImage", [0, 185], [70, 70]),
            image("Player1_WeightClassImage", [200, 185], [70, 70])]
    for i, (field, caption) in enumerate(boost_rows):
        kids.append(text(field + "Label", caption, [-120, 110 - 46 * i], [260, 42], 28))
        kids.append(text(field + "_Text", "-", [130, 110 - 46 * i], [200, 42], 32))
    kids.append(text("BoostsLabel", "BOOSTS", [-120, -200], [260, 42], 28))
    kids.append(text("BoostsCounter", "0", [130, -200], [200, 42], 32))
    kids.append(button("BoostBtn", "+1 BOOST", [0, -260], [300, 70],
                       [call("Canvas/YourFighterPanel/BoostsCounter", "Boosts", "Add_Boost_Points")], colour=ORANGE))
    panel = {"name": "YourFighterPanel", "components": [rect([-520, -40], [600, 620]),
                                                        {"type": "Image", "fields": {"color": PANEL}}],
             "children": kids}
    boosts = {"type": "Boosts", "fields": {
        "Health_Text": "Canvas/YourFighterPanel/Health_Text", "Stamina_Text": "Canvas/YourFighterPanel/Stamina_Text",
        "Power_Text": "Canvas/YourFighterPanel/Power_Text", "Defence_Text": "Canvas/YourFighterPanel/Defence_Text",
        "Speed_Text": "Canvas/YourFighterPanel/Speed_Text",
        "TotalStrength_Text": "Canvas/YourFighterPanel/TotalStrength_Text",
        "BoostBtnGO": "Canvas/YourFighterPanel/BoostBtn", "SelectionScript": "YourFighter"}}
    next(c for c in panel["children"] if c["name"] == "BoostsCounter")["components"].append(boosts)
    put(canvas["children"], panel)
    fields = {"Stars_List": ["Canvas/Ladder/Star%d" % (i + 1) for i in range(7)],
              "Challenge_Btns_List": ["Canvas/Ladder/Stage%dBtn" % (i + 1) for i in range(7)]}
    for cls, _ in CLASSES:
        fields["Challange_Fighters_" + cls] = ["Fighters/" + n for n in LADDERS[cls]]
    put(top["children"], tree_common(fields, "Challenge"), before="Canvas")
    # The preview stands far off: the view gives the model the size of a canvas figure (30 and up).
    put(top["children"], {"name": "YourFighter", "components": [{"type": "Show_Your_Fighter", "fields": {
        "Player1GO": "FighterStage/PreviewAnchor", "Player1FlagImage": "Canvas/YourFighterPanel/Player1FlagImage",
        "Player1WeightClassImage": "Canvas/YourFighterPanel/Player1WeightClassImage",
        "Player1_WeightClassImage": "Canvas/YourFighterPanel/Player1_WeightClassImage",
        "RecalcBoosts": "Canvas/YourFighterPanel/BoostsCounter"}}]}, before="Canvas")
    put(top["children"], {"name": "FighterStage", "position": [-45, -27, 100],
                          "children": [{"name": "PreviewAnchor", "position": [0, 0, 0]}]}, before="Canvas")
    save(path, doc)


def bracket():
    path = os.path.join(root, "Tournament_Tree.json")
    doc = json.load(open(path))
    top = doc["objects"][0]
    canvas = next(c for c in top["children"] if c["name"] == "Canvas")
    drop(canvas["children"], "ShowBtn")
    rounds = [("Round1", 8, -600, "ROUND 1"), ("Round2", 4, -100, "SEMI-FINAL"), ("Round3", 2, 400, "FINAL")]
    kids, names, btns = [], {}, []
    for r, (name, n, x, caption) in enumerate(rounds):
        step = 440 / n
        slots = []
        for k in range(n):
            y = 190 - step * k - step / 2 + 40
            slots.append(text("Slot%d" % (k + 1), "-", [x, y], [380, 48], 30))
        names[r] = ["Canvas/Bracket/%s/Slot%d" % (name, k + 1) for k in range(n)]
        kids.append({"name": name, "components": [rect([0, 0], [10, 10])], "children": slots})
        btns.append(button("%sBtn" % name, caption, [x, -300], [340, 70],
                           [call("Tree", "ChallengeScript", "StartChallenge", r)], colour=BLUE,
                           extra=[{"type": "Animator"}]))
    put(canvas["children"], tabs("Tournament"))
    put(canvas["children"], {"name": "Bracket", "components": [rect([0, 0], [10, 10])], "children": kids + btns})
    put(canvas["children"], reset_button())
    fields = {"tournamentBG": "Canvas/Background", "playOffBGSprite": "UI/LoadingBackground",
              "starsButton": "Canvas/Tabs", "legendsButton": "Canvas/ResetBtn", "rumbleButton": "Canvas/Tabs/RumbleTab",
              "Challenge_Btns_List": ["Canvas/Bracket/%sBtn" % r[0] for r in rounds],
              "Tournament_Stage1_Names": names[0], "Tournament_Stage2_Names": names[1],
              "Tournament_Stage3_Names": names[2]}
    put(top["children"], tree_common(fields, "Tournament"), before="Canvas")
    # The owned fighters of the scene: the list fills, nothing is shown.
    put(top["children"], {"name": "Fighters", "position": [0, 0, 0], "components": [
        {"type": "ChallengeSelection"}, {"type": "LoadCustomPlayers"}]}, before="Canvas")
    save(path, doc)


def save(path, doc):
    with open(path, "w") as f:
        f.write(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")


for scene in ("Ch_Fighter_Selection", "Ch_Selection"):
    fighter_choice(scene, "Ch_Tree", "None of your fighters can take this challenge.")
for scene in ("TournamentSelection", "Tournament_Fighter"):
    fighter_choice(scene, "Tournament_Tree", "None of your fighters can enter this tournament.")
ladder()
bracket()
