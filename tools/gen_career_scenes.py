#!/usr/bin/env python3
# Writes the career's screens into the scene files: the ladder, fighter panel, selection view,
# abilities, reward box and notices of "Career"; the two fighters of "CareerShow" and "CareerPress";
# the fighter of both celebration scenes; the career-start panel of "MainMenu". Only the objects
# named here are replaced, the rest of each file stays as it is. Running it again changes nothing.
# Usage: gen_career_scenes.py [scene folder] [--pictures]
import json, os, sys

args = [a for a in sys.argv[1:] if not a.startswith("--")]
root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes")

PANEL = [0.13, 0.16, 0.24, 0.97]
BLUE, ORANGE, GREY, RED, GREEN, GOLD = ([0.16, 0.42, 0.78, 1], [0.85, 0.45, 0.1, 1], [0.4, 0.42, 0.48, 1],
                                        [0.75, 0.15, 0.15, 1], [0.15, 0.55, 0.3, 1], [1.0, 0.82, 0.25, 1])


def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": [0.5, 0.5]}}


def text(name, value, pos, size, font=30, colour=None, active=True):
    fields = {"text": value, "fontSize": font, "raycastTarget": False}
    if colour:
        fields["color"] = colour
    node = {"name": name, "components": [rect(pos, size), {"type": "Text", "fields": fields}]}
    if not active:
        node["active"] = False
    return node


def image(name, pos, size, colour=None, sprite=None, active=True, extra=()):
    fields = {"raycastTarget": False}
    if colour:
        fields["color"] = colour
    if sprite:
        fields["sprite"] = sprite
    node = {"name": name, "components": [rect(pos, size), {"type": "Image", "fields": fields}] + list(extra)}
    if not active:
        node["active"] = False
    return node


def call(target, component, method, argument=None):
    c = {"target": target, "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def show(path, on=True):
    return {"target": path, "method": "SetActive", "argument": on}


def button(name, caption, pos, calls, colour=GREY, size=(260, 80), font=30, extra=(), active=True, interactable=True,
           sprite=None, children=()):
    image_fields = {"color": colour}
    if sprite:
        image_fields["sprite"] = sprite
    button_fields = {"onClick": list(calls) + [call(".", "ButtonSound", "PressedBtnSound")]}
    if not interactable:
        button_fields["interactable"] = False
    node = {"name": name, "components": [rect(pos, size), {"type": "Image", "fields": image_fields},
                                         {"type": "Button", "fields": button_fields}] + list(extra) + [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "ButtonSound", "fields": {"BtnSound": "Button Click"}}],
        "children": list(children) + [text("Label", caption, [0, 0], size, font, [1, 1, 1, 1])]}
    if not active:
        node["active"] = False
    return node


def panel(name, children, pos=(0, 0), size=(1100, 560), active=False, colour=PANEL):
    node = {"name": name, "components": [rect(pos, size), {"type": "Image", "fields": {"color": colour}}],
            "children": children}
    if not active:
        node["active"] = False
    return node


def notice(name, title, body, extra=()):
    return panel(name, [text("Title", title, [0, 160], [1000, 80], 44, GOLD),
                        text("Text", body, [0, 30], [1000, 160], 32)] + list(extra) +
                 [button("CloseBtn", "OK", [0, -200], [show("Canvas/" + name, False)], size=(200, 70))],
                 colour=[0.13, 0.16, 0.24, 1])  # opaque: notices of one visit stack


def child(node, name):
    return next((c for c in node.get("children", []) if c.get("name") == name), None)


def put(parent, nodes, before="LoadingScreen", remove=()):
    """Replaces the parent's children of the nodes' names (and `remove`) in place; new ones go before `before`."""
    kids = parent.setdefault("children", [])
    for n in nodes:
        at = next((i for i, c in enumerate(kids) if c.get("name") == n["name"]), None)
        if at is not None:
            kids[at] = n
        else:
            pos = next((i for i, c in enumerate(kids) if c.get("name") == before), len(kids))
            kids.insert(pos, n)
    parent["children"] = [c for c in kids if c.get("name") not in remove]


def stat_rows(prefix, x, y0, names, label_x=-120, step=48):
    rows = []
    for i, (label, field) in enumerate(names):
        y = y0 - i * step
        rows.append(text(field + "Label", label, [x + label_x, y], [220, 44], 28, [0.8, 0.84, 0.92, 1]))
        rows.append(text(prefix + field, "-", [x + 110, y], [200, 44], 30))
    return rows


STATS = [("POWER", "Power"), ("HEALTH", "Health"), ("SPEED", "Speed"), ("STAMINA", "Stamina"), ("DEFENCE", "Defence"),
         ("TOTAL", "TotalStrength")]

# ---------------------------------------------------------------------------------------------
# Career

CLASSES = ["ROOKIE", "AMATEUR", "CLUB FIGHTER", "PROSPECT", "CONTENDER", "REGIONAL", "NATIONAL", "VETERAN",
           "TOP TEN", "TOP FIVE", "ELITE", "TITLE SHOT", "CHAMPION", "LEGEND", "HALL OF FAME"]

ABILITIES = [
    ["ExtraTimeBlock_Bool", "StaminaBoostOnCombo_Bool", "ReducedStaminaCoost_Bool"],
    ["ExtraTimeOnClinch_Bool", "ComboBoost_Gives_More_Damage", "Hits_25_InRow_GivesStaminaBoost"],
    ["ExtraTimeDodge_Bool", "Rage_When_You_are_inCritical_Bool", "SpecialPunchesHaveChanceToCauseCuts_Bool"],
    ["ExtraRegenClinch_Bool", "Rage_When_You_Cause_Critcial_Bool", "Hits_30_InRow_Gives_SpecialPunch"],
    ["CriticalStartWithBlock_Bool", "StaminaBoost_On_CriticalEvent_Bool", "Hits_30_Gives_extra_Combo"],
    ["ExtraBlock_Bool", "ExtraTimeCriticalEventBool", "BigStepBackward_Bool"],
]
ABILITY_CAPTIONS = [
    ["LONGER BLOCK", "COMBO STAMINA", "CHEAPER STAMINA"],
    ["LONGER CLINCH", "COMBO DAMAGE", "25 HITS: STAMINA"],
    ["LONGER DODGE", "RAGE IN CRITICAL", "CUTTING SPECIALS"],
    ["CLINCH REGEN", "RAGE ON CRITICAL", "30 HITS: SPECIAL"],
    ["CRITICAL BLOCK", "CRITICAL STAMINA", "30 HITS: COMBO"],
    ["EXTRA BLOCK", "LONGER CRITICAL", "BIG STEP BACK"],
]

F = "Fighters"
LADDER = "Canvas/Ladder"
FP = "Canvas/FighterPanel"
SEL = "Canvas/CareerSelection"
BOX = "Canvas/RewardBox"


def career_ladder():
    kids = [text("PageLabel", "1/30", [0, 215], [400, 60], 44, GOLD),
            {"name": "Classes", "components": [rect([0, 160], [600, 50])],
             "children": [text("Class%d" % i, c, [0, 0], [600, 50], 32, [0.8, 0.84, 0.92, 1], active=False)
                          for i, c in enumerate(CLASSES)]}]
    for i in range(5):
        x = -420 + 210 * i
        kids.append(image("Star%d" % i, [x, 110], [50, 50], GOLD, "Career/Star", active=False))
        kids.append(button("StageBtn%d" % i, "PRESS" if i == 4 else "FIGHT %d" % (i + 1), [x, 20], [call(F, "CareerStageSwiping", "StartFight", i)],
                           RED if i < 4 else ORANGE, size=(190, 130), font=28,
                           extra=[{"type": "Animator", "fields": {"controller": "StageButton"}}]))
    kids += [button("SwipeLeftBtn", "<", [-560, 20], [call(F, "CareerStageSwiping", "SwipeStageLeft")], size=(80, 130), font=44),
             button("SwipeRightBtn", ">", [560, 20], [call(F, "CareerStageSwiping", "SwipeStageRight")], size=(80, 130), font=44),
             button("BoxBtn", "REWARD BOX", [0, -150], [call(F, "CareerStageSwiping", "PressOnBox")], [1, 1, 1, 1],
                    size=(300, 110), sprite="Career/Box", interactable=True,
                    extra=[{"type": "Animator", "enabled": False, "fields": {"controller": "StageButton"}}])]
    # Only a waiting box takes a press.
    for c in kids[-1]["components"]:
        if c["type"] == "Button":
            c["enabled"] = False
    return panel("Ladder", kids, pos=(310, 110), size=(1240, 500), active=True)


def fighter_panel():
    kids = [text("Player1Name", "", [0, 250], [520, 56], 44, GOLD),
            text("Player1SurName", "", [0, 200], [520, 46], 34),
            image("Player1FlagImage", [-200, 150], [70, 46], [1, 1, 1, 1]),
            text("Player1Country2", "", [-80, 150], [140, 44], 28),
            text("Player1Style", "", [120, 150], [260, 44], 28)]
    kids += stat_rows("Player1", 0, 95, STATS)
    kids.append(text("Player1TotalStrength2", "", [0, -200], [10, 10], 2, [0.13, 0.16, 0.24, 1], active=False))
    record = [("FIGHTS", "C_TotalFights"), ("WINS", "C_TotalWins"), ("LOSSES", "C_TotalLoses"), ("WIN %", "C_TotalPCT")]
    for i, (label, name) in enumerate(record):
        x = -195 + 130 * i
        kids.append(text(name + "Label", label, [x, -205], [130, 36], 22, [0.8, 0.84, 0.92, 1]))
        kids.append(text(name, "-", [x, -240], [130, 40], 30))
    kids.append(button("ChangeFighterBtn", "CHANGE FIGHTER", [0, -290], [call(F, "Career", "ShowCurrentFighter")], ORANGE,
                       size=(340, 60), font=28))
    kids.append(button("AbilitiesBtn", "ABILITIES", [0, -360], [show("Canvas/AbilitiesPanel")], BLUE, size=(340, 60), font=28))
    return panel("FighterPanel", kids, pos=(-640, -20), size=(560, 800), active=True)


def selection_view():
    return panel("CareerSelection", [
        text("Title", "CHOOSE YOUR CAREER FIGHTER", [0, 85], [900, 50], 34, GOLD),
        text("Player1Name2", "", [0, 30], [500, 50], 36),
        text("Player1SurName2", "", [0, -15], [500, 44], 30),
        button("BtnLeftSwipe", "<", [-380, -10], [call(F, "Career", "Player1SwipeL")], size=(90, 100), font=44),
        button("BtnRightSwipe", ">", [380, -10], [call(F, "Career", "Player1SwipeR")], size=(90, 100), font=44),
        button("DoneBtn", "DONE", [0, -80], [call(F, "Career", "Select_New_CareerFighter")], GREEN, size=(220, 60))],
        pos=(310, -280), size=(1000, 250))


def abilities_panel():
    kids = [text("Title", "SPECIAL ABILITIES", [0, 330], [900, 70], 44, GOLD),
            text("Hint", "Every ten career stages of your own lightweight open a tier: pick one ability per tier.",
                 [0, 275], [1300, 44], 26)]
    for t in range(6):
        y = 190 - 85 * t
        kids.append(text("Tier%dLabel" % (t + 1), "STAGE %d" % (10 * (t + 1)), [-560, y], [180, 60], 28, GOLD))
        for c in range(3):
            n = 3 * t + c + 1
            kids.append(button("Ability%d" % n, ABILITY_CAPTIONS[t][c], [-300 + 300 * c, y],
                               [call(F, "CareerSpecialAbillities", "ClickOnSpecialAbility", n)], BLUE, size=(280, 70),
                               font=22, interactable=False, sprite="Abilities/" + ABILITIES[t][c]))
        kids.append(image("Tier%dChosen" % (t + 1), [580, y], [100, 76], [1, 1, 1, 1]))
    kids.append(button("CloseBtn", "CLOSE", [0, -350], [show("Canvas/AbilitiesPanel", False)], size=(220, 70)))
    return panel("AbilitiesPanel", kids, size=(1400, 780), colour=[0.13, 0.16, 0.24, 1])


def reward_box():
    items = []
    for i, (label, colour) in enumerate([("ABILITY POINTS", BLUE), ("GOLD", GOLD), ("BOOSTS", GREEN)]):
        x = -300 + 300 * i
        items.append(image("Item%d" % (i + 1), [x, 40], [200, 200], colour, "Career/Reward%d" % (i + 1), active=False,
                           extra=[{"type": "Animator", "fields": {"controller": "CareerReward"}}]))
        items.append(text("Item%dLabel" % (i + 1), label, [x, -90], [280, 40], 26, [0.8, 0.84, 0.92, 1]))
        items.append(text("Amount%d" % (i + 1), "0", [x, -140], [280, 60], 44, active=False))
    kids = [text("Title", "REWARD BOX", [0, 230], [900, 70], 48, GOLD)] + items + [
        button("CollectBtn", "COLLECT", [0, -230], [call(BOX, "Unboxing", "CollectItems")], GREEN, size=(260, 80))]
    node = panel(BOX.split("/")[1], kids, size=(1100, 600))
    node["components"] += [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "Unboxing", "fields": {
            "Career_Script": F, "Text_1": BOX + "/Amount1", "Text_2": BOX + "/Amount2", "Text_3": BOX + "/Amount3",
            "Show_Object1": BOX + "/Item1", "Show_Object2": BOX + "/Item2", "Show_Object3": BOX + "/Item3",
            "Do_Not_Disable_It": True, "LightningBoltSound": "Win Jingle", "Canvas_GO": "Canvas",
            "Main_CamGO": "Main Camera", "MY_Career_Fighter_Portrait": "PreviewAnchor", "ShowFighter": "",
            "GlobalGold": "Canvas/Counters/GoldCounterPanel/GoldCounter",
            "GlobalBoost": "Canvas/Counters/BoostsCounterPanel/BoostsCounter",
            "GlobalAbillityPoints": "Canvas/Counters/AbilityPointsCounterPanel/AbilityPointsCounter",
            "hintsScript": "Canvas/Notices"}}]
    return node


def boosts_counter():
    return {"name": "BoostsCounterPanel", "components": [rect([-1470, 70], [250, 100], (1, 0)),
                                                         {"type": "Image", "fields": {"color": [0.13, 0.16, 0.24, 1], "raycastTarget": False}}],
            "children": [{"name": "Label", "components": [rect([0, -22], [240, 36], (0.5, 1)),
                                                          {"type": "Text", "fields": {"text": "BOOSTS", "fontSize": 24, "color": GOLD, "raycastTarget": False}}]},
                         {"name": "BoostsCounter", "components": [
                             rect([0, 32], [240, 50], (0.5, 0)),
                             {"type": "Text", "fields": {"text": "0", "fontSize": 38, "color": [1, 1, 1, 1], "raycastTarget": False}},
                             {"type": "Boosts", "fields": {
                                 "SelectionScript": F,
                                 "Power_Text": FP + "/Player1Power", "Health_Text": FP + "/Player1Health",
                                 "Speed_Text": FP + "/Player1Speed", "Stamina_Text": FP + "/Player1Stamina",
                                 "Defence_Text": FP + "/Player1Defence", "TotalStrength_Text": FP + "/Player1TotalStrength",
                                 "TotalStrength_Text2": FP + "/Player1TotalStrength2"}}]}]}


def career_components():
    stage_btns = [LADDER + "/StageBtn%d" % i for i in range(5)]
    abilities = {"Stage%d" % (t + 1): ["Canvas/AbilitiesPanel/Ability%d" % (3 * t + c + 1) for c in range(3)] for t in range(6)}
    abilities.update({"Stage%d_Abillity" % (t + 1): "Canvas/AbilitiesPanel/Tier%dChosen" % (t + 1) for t in range(6)})
    abilities.update({"ShowFirstTimeBorder": "Canvas/FirstAbilityNotice", "ShowNewCarrerStageBorder": "Canvas/NewAbilityNotice"})
    return [
        {"type": "Career", "fields": {
            "C_TotalFights": FP + "/C_TotalFights", "C_TotalWins": FP + "/C_TotalWins", "C_TotalLoses": FP + "/C_TotalLoses",
            "C_TotalPCT": FP + "/C_TotalPCT", "Player1GO": "PreviewAnchor",
            "Player1Name": FP + "/Player1Name", "Player1SurName": FP + "/Player1SurName",
            "Player1Name2": SEL + "/Player1Name2", "Player1SurName2": SEL + "/Player1SurName2",
            "Player1Power": FP + "/Player1Power", "Player1Health": FP + "/Player1Health", "Player1Speed": FP + "/Player1Speed",
            "Player1Stamina": FP + "/Player1Stamina", "Player1Defence": FP + "/Player1Defence",
            "Player1TotalStrength": FP + "/Player1TotalStrength", "Player1TotalStrength2": FP + "/Player1TotalStrength2",
            "Player1Country2": FP + "/Player1Country2", "Player1Style": FP + "/Player1Style",
            "Player1FlagImage": FP + "/Player1FlagImage", "PortraitPos": "PortraitPos", "SelectionPos": "SelectionPos",
            "RecalcBoosts": "Canvas/Counters/BoostsCounterPanel/BoostsCounter", "CareerSelectionGO": SEL,
            "BtnLeftSwipe": SEL + "/BtnLeftSwipe", "BtnRightSwipe": SEL + "/BtnRightSwipe",
            "Main_CamGO": "Main Camera", "Canvas_GO": "Canvas"}},
        {"type": "CareerSpecialAbillities", "fields": abilities},
        {"type": "CareerStageSwiping", "fields": {
            "LightWeightBool": True, "CareerStage_Text": LADDER + "/PageLabel",
            "Career_Classes": [LADDER + "/Classes/Class%d" % i for i in range(len(CLASSES))],
            "ALL_Stage_Btns_LightWeight": stage_btns, "Stars_List": [LADDER + "/Star%d" % i for i in range(5)],
            "DummyFighter_LW": "Dummy_LW", "DummyFighter_MW": "Dummy_MW", "DummyFighter_HW": "Dummy_HW",
            "END_Career_Fight_LW": "END_Career_Fight_LW", "LoadingScreenGO": "Canvas/BackBtn", "BoxGO": LADDER + "/BoxBtn",
            "BoxImage": "Career/Box", "BrokenBoxImage": "Career/BoxOpen", "BoxImage_GOLD": "Career/BoxGold",
            "BrokenBoxImage_GOLD": "Career/BoxGoldOpen", "BlockingLayer": "Canvas/BlockingLayer", "unboxing_script": BOX,
            "SwipeLeft_GO": LADDER + "/SwipeLeftBtn", "SwipeRight_GO": LADDER + "/SwipeRightBtn"}},
        {"type": "FirstTimeCareer", "fields": {
            "Career_Script": F, "WelcomePanel": "Canvas/WelcomePanel", "RateItBanner": "Canvas/RateItBanner",
            "Champion100Panel": "Canvas/Champion100Panel", "Champion150Panel": "Canvas/Champion150Panel",
            "Champion100GoldText": "Canvas/Champion100Panel/GoldText", "Champion100BoostsText": "Canvas/Champion100Panel/BoostsText",
            "Champion150GoldText": "Canvas/Champion150Panel/GoldText", "Champion150BoostsText": "Canvas/Champion150Panel/BoostsText",
            "GlobalGold": "Canvas/Counters/GoldCounterPanel/GoldCounter"}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "PlaySingleAudio", "fields": {"SoundFile": "Win Jingle"}},
        {"type": "LoadCustomPlayers"},
    ]


def champion(name, stage):
    return notice(name, "CHAMPION AT STAGE %d" % stage, "Your career fighter is a champion: gold and permanent boosts are yours.",
                  [text("GoldText", "", [-200, -80], [360, 60], 40, GOLD), text("BoostsText", "", [200, -80], [360, 60], 40)])


def career(scene):
    top = scene["objects"][0]
    put(top, [{"name": "Fighters", "position": [0, 0, 0], "components": career_components()},
              {"name": "PreviewAnchor", "position": [-1.6, 0, 0], "components": [{"type": "Animator", "fields": {"controller": "PoseAnimator"}}]},
              {"name": "PortraitPos", "position": [-1.6, 0, 0]},
              {"name": "SelectionPos", "position": [0.8, 0, 0]}], before="Canvas")
    canvas = child(top, "Canvas")
    put(child(canvas, "Counters"), [boosts_counter()], before="")
    put(canvas, [career_ladder(), fighter_panel(), selection_view(), abilities_panel(),
                 notice("FirstAbilityNotice", "SPECIAL ABILITY UNLOCKED", "Your fighter can learn a special ability: open ABILITIES and pick one."),
                 notice("NewAbilityNotice", "NEW ABILITY TIER", "A new tier of special abilities is open: open ABILITIES and pick one."),
                 notice("WelcomePanel", "WELCOME TO YOUR CAREER", "150 stages stand between you and the title. Every fifth win opens a reward box."),
                 notice("RateItBanner", "ENJOYING YOUR CAREER?", "Tell your friends about the game."),
                 champion("Champion100Panel", 100), champion("Champion150Panel", 150),
                 reward_box(),
                 image("BlockingLayer", [0, 0], [1920, 1080], [0, 0, 0, 0.35], active=False)],
        before="Notices", remove=("CareerShowBtn", "CareerPressBtn"))
    # The blocking layer takes touches so nothing under it is pressed while a box opens.
    for c in child(canvas, "BlockingLayer")["components"]:
        if c["type"] == "Image":
            c["fields"]["raycastTarget"] = True
    sub = child(canvas, "Subtitle")
    if sub:
        for c in sub["components"]:
            if c["type"] == "Text":
                c["fields"]["text"] = "150 stages to the title"


# ---------------------------------------------------------------------------------------------
# CareerShow, CareerPress and the celebrations

def side(p, x, colour):
    kids = [text(p + "Name", "", [0, 220], [520, 56], 44, colour), text(p + "SurName", "", [0, 170], [520, 46], 34),
            image(p + "FlagImage", [-170, 120], [70, 46], [1, 1, 1, 1]), text(p + "Country", "", [-60, 120], [120, 44], 28),
            text(p + "Style", "", [120, 120], [240, 44], 28),
            image(p + "WeightClassImage", [-80, -260], [80, 80], [1, 1, 1, 1]),
            image(p + "_WeightClassImage", [80, -260], [60, 60], [1, 1, 1, 1])]
    kids += stat_rows(p, 0, 60, STATS)
    return panel(p + "Panel", kids, pos=(x, 20), size=(540, 620), active=True)


def fighters_fields(two):
    fields = {"Player1GO": "Player1Anchor", "RecalcBoosts": ""}
    sides = ["Player1", "Player2"] if two else ["Player1"]
    for p in sides:
        for _, s in STATS:
            fields[p + s] = "Canvas/%sPanel/%s%s" % (p, p, s)
        for s in ["Name", "SurName", "Country", "Style"]:
            fields[p + s] = "Canvas/%sPanel/%s%s" % (p, p, s)
        for s in ["WeightClassImage", "FlagImage", "_WeightClassImage"]:
            fields[p + s] = "Canvas/%sPanel/%s%s" % (p, p, s)
    if two:
        fields["Player2GO"] = "Player2Anchor"
    return fields


def pre_fight(scene, name):
    top = scene["objects"][0]
    put(top, [{"name": "Fighters", "components": [{"type": "Load_Career_Fighters", "fields": fighters_fields(True)},
                                                  {"type": "LoadLevel", "fields": {"LoadingScreen": "Canvas/LoadingScreen"}}]},
              {"name": "Player1Anchor", "position": [-1.2, 0, 0], "rotation": [0, 30, 0], "components": [{"type": "Animator"}]},
              {"name": "Player2Anchor", "position": [1.2, 0, 0], "rotation": [0, -30, 0], "components": [{"type": "Animator"}]}],
        before="Canvas")
    canvas = child(top, "Canvas")
    put(canvas, [side("Player1", -620, GOLD), side("Player2", 620, [1, 0.45, 0.4, 1]), text("Versus", "VS", [0, 60], [200, 120], 96, GOLD)],
        before="FightBtn")
    # The fight is entered through the countdown scene.
    fight = child(canvas, "FightBtn")
    for c in fight["components"]:
        if c["type"] == "Button":
            for k in c["fields"]["onClick"]:
                if k.get("method") == "LoadLevelFunc":
                    k["argument"] = "FightCountdown"


def celebration(scene, name):
    top = scene["objects"][0]
    put(top, [{"name": "Fighters", "components": [{"type": "Load_Career_Fighters", "fields": fighters_fields(False)}]},
              {"name": "Player1Anchor", "position": [0, 0, 0], "components": [{"type": "Animator"}]}], before="Canvas")
    canvas = child(top, "Canvas")
    put(canvas, [side("Player1", -560, GOLD)], before="BackBtn")


# ---------------------------------------------------------------------------------------------
# MainMenu: the career-start panel

CS = "Canvas/CareerStart"


def career_start():
    p = CS + "/Fighters"
    kids = [text("Title", "START YOUR CAREER", [0, 380], [1000, 80], 56, GOLD),
            {"name": "Fighters", "components": [
                {"type": "CareerSelection", "enabled": False, "fields": {
                    "Player1GO": "CareerStartAnchor", "Player1Name": CS + "/Player1Name", "Player1SurName": CS + "/Player1SurName",
                    "CareerStage": CS + "/CareerStage", "Player1Power": CS + "/Player1Power", "Player1Health": CS + "/Player1Health",
                    "Player1Speed": CS + "/Player1Speed", "Player1Stamina": CS + "/Player1Stamina",
                    "Player1Defence": CS + "/Player1Defence", "Player1TotalStrength": CS + "/Player1TotalStrength",
                    "Player1Country": CS + "/Player1Country", "Player1Style": CS + "/Player1Style",
                    "Player1WeightClassImage": CS + "/Player1WeightClassImage", "Player1FlagImage": CS + "/Player1FlagImage",
                    "Player1_WeightClassImage": CS + "/Player1_WeightClassImage"}},
                {"type": "LoadCustomPlayers"}]},
            text("Player1Name", "", [0, 290], [600, 60], 46, GOLD), text("Player1SurName", "", [0, 235], [600, 50], 36),
            image("Player1FlagImage", [-200, 180], [70, 46], [1, 1, 1, 1]), text("Player1Country", "", [-80, 180], [140, 44], 28),
            text("Player1Style", "", [120, 180], [260, 44], 28),
            image("Player1WeightClassImage", [-380, 290], [80, 80], [1, 1, 1, 1]),
            image("Player1_WeightClassImage", [380, 290], [80, 80], [1, 1, 1, 1]),
            text("CareerStageLabel", "CAREER STAGE", [-110, -230], [260, 44], 28, [0.8, 0.84, 0.92, 1]),
            text("CareerStage", "1", [110, -230], [200, 44], 32)]
    kids += stat_rows("Player1", 0, 120, STATS)
    kids += [button("SwipeLeftBtn", "<", [-440, 0], [call(p, "CareerSelection", "Player1SwipeL")], size=(90, 120), font=44),
             button("SwipeRightBtn", ">", [440, 0], [call(p, "CareerSelection", "Player1SwipeR")], size=(90, 120), font=44),
             button("CareerStartBtn", "START CAREER", [160, -330], [call(CS + "/CareerStartBtn", "StartCareer", "LoadLevelFunc", "Career")],
                    RED, size=(320, 90),
                    extra=[{"type": "StartCareer", "fields": {"LoadingScreen": "Canvas/LoadingScreen", "Career_Selection_Script": p}}]),
             button("CloseBtn", "CLOSE", [-160, -330], [show(CS, False)], size=(260, 90))]
    return panel("CareerStart", kids, size=(1100, 860), colour=[0.1, 0.12, 0.19, 0.98])


def main_menu(scene):
    top = scene["objects"][0]
    canvas = child(top, "Canvas")
    put(canvas, [career_start()], before="LoadingScreen")
    put(top, [{"name": "CareerStartAnchor", "position": [0, 0, 0]}], before="Canvas")
    btn = child(canvas, "CareerBtn")
    for c in btn["components"]:
        if c["type"] == "Button":
            calls = c["fields"]["onClick"]
            for i, k in enumerate(calls):
                if k.get("method") == "LoadLevelFunc" and k.get("argument") == "Career":
                    calls[i] = show(CS)


# ---------------------------------------------------------------------------------------------
# Pictures (with --pictures; needs ImageMagick): the abilities, boxes, stars and reward items under
# assets/Sprites, so the window shows what was chosen and what a box holds.

def pictures(sprites):
    import subprocess

    def pic(name, bg, caption, size, fg="white", pt=28):
        path = os.path.join(sprites, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["convert", "-size", size, "xc:" + bg, "-fill", fg, "-gravity", "center", "-pointsize", str(pt),
                        "-annotate", "+0+0", caption, "-strip", "-define", "png:exclude-chunks=date,time", path], check=True)

    for t in range(6):
        for c in range(3):
            words = ABILITY_CAPTIONS[t][c].replace(": ", " ").split(" ", 1)
            pic("Abilities/" + ABILITIES[t][c], "#1f5fae", "\n".join(words), "200x152", pt=34)
    pic("Career/Box", "#8a5a2b", "BOX", "200x100")
    pic("Career/BoxOpen", "#5a3a1b", "OPENED", "200x100", pt=24)
    pic("Career/BoxGold", "#c9a227", "GOLD BOX", "200x100", "black", 26)
    pic("Career/BoxGoldOpen", "#8c7019", "OPENED", "200x100", pt=24)
    pic("Career/Star", "#d4a017", "*", "64x64", pt=48)
    for i, (bg, caption) in enumerate([("#1f5fae", "AP"), ("#c9a227", "GOLD"), ("#2e8b57", "BOOST")], 1):
        pic("Career/Reward%d" % i, bg, caption, "160x160", pt=32)


if "--pictures" in sys.argv:
    pictures(os.path.join(root, "..", "Sprites"))

EDITS = {"Career": career, "CareerShow": lambda s: pre_fight(s, "CareerShow"), "CareerPress": lambda s: pre_fight(s, "CareerPress"),
         "CelebrationScene": lambda s: celebration(s, "CelebrationScene"),
         "CelebrationScene_Multiplayer": lambda s: celebration(s, "CelebrationScene_Multiplayer"), "MainMenu": main_menu}

for name, edit in EDITS.items():
    path = os.path.join(root, name + ".json")
    scene = json.load(open(path))
    edit(scene)
    with open(path, "w") as out:
        json.dump(scene, out, indent=1, ensure_ascii=False)
        out.write("\n")
    print("career screens in", name)
