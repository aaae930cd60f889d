#!/usr/bin/env python3
"""Writes the training, fighter-store and moves screens and the coin unlock into their scene files.

Each screen's objects are inserted into assets/Scenes/<scene>.json: root objects after the first
one ("Sync" where present), canvas objects before "LoadingScreen". Objects already there under the
same names are replaced, so the script can run again; everything else in the files stays as it is.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENES = ROOT / "assets" / "Scenes"

PANEL = [0.13, 0.16, 0.24, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.82, 0.25, 1]
SOFT = [0.8, 0.84, 0.92, 1]
ORANGE = [0.85, 0.45, 0.12, 1]
GREY = [0.4, 0.42, 0.48, 1]
GREEN = [0.2, 0.6, 0.3, 1]


def rect(x, y, w, h, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "anchoredPosition": [x, y], "sizeDelta": [w, h],
                                                "pivot": list(pivot)}}


def text(name, x, y, w, h, value="", size=28, color=WHITE, active=True):
    node = {"name": name, "components": [rect(x, y, w, h), {"type": "Text", "fields": {
        "text": value, "fontSize": size, "color": color, "raycastTarget": False}}]}
    if not active:
        node["active"] = False
    return node


def image(name, x, y, w, h, color=WHITE, pivot=(0.5, 0.5), extra=(), children=(), active=True):
    node = {"name": name, "components": [rect(x, y, w, h, pivot=pivot),
                                         {"type": "Image", "fields": {"color": color, "raycastTarget": False}},
                                         *extra]}
    if children:
        node["children"] = list(children)
    if not active:
        node["active"] = False
    return node


def filled_bar(name, x, y, w, h, color):
    """A bar shown by its fill amount."""
    node = image(name, x, y, w, h, color)
    node["components"][1]["fields"]["fillAmount"] = 0
    return node


def call(target, component, method, argument=None):
    c = {"target": target, "component": component, "method": method} if component else {"target": target,
                                                                                         "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, x, y, w, h, label, calls, color=ORANGE, size=30, extra=(), active=True):
    node = {"name": name, "components": [
        rect(x, y, w, h),
        {"type": "Image", "fields": {"color": color}},
        {"type": "Button", "fields": {"onClick": calls + [call(".", "ButtonSound", "PressedBtnSound")]}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "ButtonSound", "fields": {"BtnSound": "Button Click"}},
        *extra],
        "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0],
                                                 "pivot": [0.5, 0.5]}},
            {"type": "Text", "fields": {"text": label, "fontSize": size, "color": WHITE,
                                        "raycastTarget": False}}]}]}
    if not active:
        node["active"] = False
    return node


def sound(name, clip):
    return {"name": name, "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}},
                                         {"type": "PlaySingleAudio", "fields": {"SoundFile": clip}}]}


def notice(name, message, width=900):
    """A closeable panel the screen shows on a refusal."""
    return image(name, 0, 0, width, 300, PANEL, active=False, children=[
        text("Text", 0, 50, width - 40, 120, message, 36),
        button("CloseBtn", 0, -90, 200, 70, "CLOSE", [call("Canvas/" + name, None, "SetActive", False)],
               color=GREY)])


def insert(scene, roots, canvas, before="LoadingScreen"):
    path = SCENES / (scene + ".json")
    doc = json.loads(path.read_text())
    root = doc["objects"][0]
    kids = root["children"]
    names = {n["name"] for n in roots}
    kids[:] = [n for n in kids if n.get("name") not in names]
    at = 1 if kids and kids[0].get("name") == "Sync" else 0
    kids[at:at] = roots
    cv = next(n for n in kids if n.get("name") == "Canvas")
    names = {n["name"] for n in canvas}
    cv["children"] = [n for n in cv["children"] if n.get("name") not in names]
    at = next(i for i, n in enumerate(cv["children"]) if n.get("name") == before)
    cv["children"][at:at] = canvas
    path.write_text(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")


STATS = [("Health", "Player1Health", "HealthBar_Image", "Health"),
         ("Stamina", "Player1Stamina", "StaminaBar_Image", "Stamina"),
         ("Power", "Player1Power", "PowerBar_Image", "Power"),
         ("Defence", "Player1Defence", "Defence_Image", "Defence"),
         ("Speed", "Player1Speed", "SpeedBar_Image", "Speed")]


def fighter_header(panel, top):
    """Name, surname, flag, country, style and weight class of the shown fighter."""
    p = "Canvas/" + panel + "/"
    nodes = [text("Player1Name", 0, top, 600, 56, "", 42),
             text("Player1SurName", 0, top - 46, 600, 40, "", 30, SOFT),
             image("Player1FlagImage", -230, top - 100, 80, 54),
             text("Player1Country", -110, top - 100, 140, 44, "", 28),
             text("Player1Style", 70, top - 100, 220, 44, "", 28, GOLD),
             image("Player1WeightClassImage", 230, top - 100, 64, 64)]
    fields = {"Player1Name": p + "Player1Name", "Player1SurName": p + "Player1SurName",
              "Player1FlagImage": p + "Player1FlagImage", "Player1Country": p + "Player1Country",
              "Player1Style": p + "Player1Style", "Player1WeightClassImage": p + "Player1WeightClassImage"}
    return nodes, fields


def weight_tabs(panel, y, target, component):
    nodes, images = [], []
    for i, label in enumerate(["LW + MW", "MW", "HW"]):
        name = "WeightTab%d" % i
        nodes.append(button(name, -200 + 200 * i, y, 180, 54, label,
                            [call(target, component, "ChangeWeightClass", i)], color=GREY, size=24))
        images.append("Canvas/%s/%s" % (panel, name))
    return nodes, images


# ---------------------------------------------------------------- training

def training():
    head, fields = fighter_header("FighterPanel", 290)
    tabs, tab_images = weight_tabs("FighterPanel", 350, "TrainingScripts", "Abillity_Script")
    rows = []
    for i, (label, value, bar, attribute) in enumerate(STATS):
        y = 100 - 62 * i
        rows += [text(label + "Label", -230, y, 160, 44, label.upper(), 26, SOFT),
                 text(value, -90, y, 120, 44, "", 28),
                 image(bar + "Frame", 90, y, 240, 22, [0.08, 0.1, 0.16, 1]),
                 image(bar, -30, y, 240, 22, GOLD, pivot=(0, 0.5)),
                 button("Train" + label + "Btn", 260, y, 70, 54, "+",
                        [call("Canvas/FighterPanel/Train%sBtn" % label, "Send_Training", "Add_training_P")],
                        size=34, extra=[{"type": "Send_Training", "fields": {
                            "trainingScript": "TrainingScripts", "To_Add_Attribut": attribute}}])]
        fields[value] = "Canvas/FighterPanel/" + value
        fields[bar] = "Canvas/FighterPanel/" + bar
    rows += [text("TotalLabel", -230, -215, 160, 44, "TOTAL", 26, SOFT),
             text("Player1TotalStrength", -90, -215, 120, 44, "", 30, GOLD),
             button("SwipeLeftBtn", -230, -285, 100, 70, "<",
                    [call("TrainingScripts", "Abillity_Script", "Player1SwipeL")], color=GREY),
             button("SwipeRightBtn", 230, -285, 100, 70, ">",
                    [call("TrainingScripts", "Abillity_Script", "Player1SwipeR")], color=GREY)]
    fields["Player1TotalStrength"] = "Canvas/FighterPanel/Player1TotalStrength"
    panel = image("FighterPanel", -620, -30, 600, 800, PANEL, children=tabs + head + rows)

    fields.update({
        "Weight_Clasees_image": tab_images, "Player1GO": "PreviewAnchor",
        "MAX_AbillityPointsBorderGO": "Canvas/MaxStatPanel", "Max_PermanentBorderGO": "Canvas/MaxTotalPanel",
        "MP_Points_GO": "Canvas/NoPointsPanel", "BeepSoundGO": "Canvas/RefusalSound",
        "Add_AbillitySound_GO": "Canvas/TrainSound",
        "Global_AbillityPointsGO": "Canvas/Counters/AbilityPointsCounterPanel/AbilityPointsCounter"})

    gains = []
    for i, (label, field) in enumerate([("POWER", "PowerText"), ("STAMINA", "StaminaText"),
                                        ("HEALTH", "HealthText"), ("SPEED", "SpeedText"),
                                        ("DEFENCE", "DefenceText")]):
        y = -40 - 34 * i
        gains += [text(field + "Label", -90, y, 200, 34, label, 24, SOFT), text(field, 90, y, 120, 34, "", 28, GOLD)]
    border = image("WorkoutBorder", 0, -70, 560, 500, [0.09, 0.12, 0.2, 1], active=False, children=[
        text("TrainingInProgress", 0, 210, 540, 50, "Training in Progress", 32, GOLD),
        image("TrainingAnimation", 0, 110, 180, 120, [0.85, 0.45, 0.12, 1], active=False, extra=[
            {"type": "AudioSource", "fields": {"playOnAwake": False}},
            {"type": "UI_Training_Sequence", "fields": {
                "SequenceFolder": "Training/Workout", "Used_Sprite_Bool": True, "LoopBool": True,
                "PowerBool": True, "HealthBool": True, "StaminaBool": True, "SpeedBool": True,
                "DefenceBool": True, "TrainingP_Script": "TrainingScripts",
                "SeqX": "Canvas/WorkoutPanel/WorkoutBorder/Countdown", "LightningBoltSound": "Punch"}}]),
        {"name": "Countdown", "components": [rect(0, 10, 200, 70), {"type": "Text", "fields": {
            "text": "5", "fontSize": 60, "color": WHITE, "raycastTarget": False}}, {"type": "UI_Timer"}]},
        *gains,
        button("CollectBtn", 0, -222, 300, 50, "COLLECT",
               [call("TrainingScripts", "TrainingPoints", "EndTraining")], color=GREEN, active=False)])
    workout = image("WorkoutPanel", 620, -30, 600, 800, PANEL, children=[
        text("WorkoutTitle", 0, 350, 560, 50, "TICKET WORKOUT", 38, GOLD),
        text("WorkoutInfo", 0, 300, 560, 40, "One training ticket: five runs, a gain on every stat", 24, SOFT),
        button("StartWorkoutBtn", 0, 230, 340, 80, "START WORKOUT",
               [call("TrainingScripts", "TrainingPoints", "StartTraining")]),
        border])

    sequences = "Canvas/WorkoutPanel/WorkoutBorder/"
    roots = [
        {"name": "TrainingScripts", "position": [0, 0, 0], "components": [
            {"type": "Abillity_Script", "fields": fields},
            {"type": "LoadCustomPlayers"},
            {"type": "TrainingPoints", "fields": {
                "Training_Border_GO": sequences[:-1],
                "GlobalTraining_Tickets_GO": "Canvas/Counters/TrainingTicketsCounterPanel/TrainingTicketsCounter",
                "ALL_Seq": [sequences + "Countdown"],
                "TrainingInProgress_Text": sequences + "TrainingInProgress",
                "CollectButtonGO": sequences + "CollectBtn",
                "Sequences": [sequences + "TrainingAnimation"],
                "PowerText": sequences + "PowerText", "HealthText": sequences + "HealthText",
                "StaminaText": sequences + "StaminaText", "SpeedText": sequences + "SpeedText",
                "DefenceText": sequences + "DefenceText",
                "Collect_Sound": "Win Jingle", "AddPointsSound": "Charge Ready",
                "trainSEQ": "Canvas/TrainedFlash", "EndSoundOfTrainingGO": "Canvas/WorkoutEndSound",
                "No_Tickets": "Canvas/NoTicketsPanel"}},
            {"type": "AudioSource", "fields": {"playOnAwake": False}},
            {"type": "PlaySingleAudio", "fields": {"SoundFile": "Win Jingle"}}]},
        {"name": "PreviewAnchor", "position": [0, 0, 0], "rotation": [0, 180, 0]}]
    canvas = [panel, workout,
              text("TrainedFlash", 620, 400, 560, 60, "TRAINED!", 44, GOLD, active=False),
              sound("RefusalSound", "Beep"), sound("TrainSound", "Charge Ready"),
              sound("WorkoutEndSound", "Triple Bell"),
              notice("MaxStatPanel", "This stat is at its maximum"),
              notice("MaxTotalPanel", "This fighter is fully trained"),
              notice("NoPointsPanel", "No ability points left"),
              notice("NoTicketsPanel", "No training tickets: buy them in the shop")]
    insert("TrainingRoom", roots, canvas)


# ---------------------------------------------------------------- fighter store

def store():
    p = "Canvas/FighterStorePanel/"
    panel = image("FighterStorePanel", -420, -30, 700, 760, PANEL, children=[
        text("PlayerName_Text", 0, 300, 660, 60, "", 44),
        image("Player1WeightClassImage", -250, 220, 70, 70),
        text("Country_Text", -100, 220, 160, 44, "", 30),
        text("FightingStyle_Text", 130, 220, 260, 44, "", 30, GOLD),
        text("StartLabel", -150, 120, 300, 40, "STARTS AT", 26, SOFT),
        text("TotalStartStrength", -150, 70, 300, 60, "", 44),
        text("EndLabel", 150, 120, 300, 40, "TRAINS UP TO", 26, SOFT),
        text("TotalEndStrength", 150, 70, 300, 60, "", 44, GOLD),
        text("PriceLabel", 0, -40, 300, 40, "PRICE (GOLD)", 26, SOFT),
        text("StartPrice_Text", 0, -95, 300, 60, "", 48, GOLD),
        button("SwipeLeftBtn", -250, -250, 110, 80, "<", [call("StoreScripts", "Store_Fighter", "SwipeLeft")],
               color=GREY),
        button("BuyBtn", 0, -250, 300, 90, "BUY", [call("StoreScripts", "Store_Fighter", "BuyFighter")]),
        button("SwipeRightBtn", 250, -250, 110, 80, ">", [call("StoreScripts", "Store_Fighter", "SwipeRight")],
               color=GREY)])
    roots = [
        {"name": "StoreScripts", "position": [0, 0, 0], "components": [
            {"type": "Store_Fighter", "fields": {
                "Player1GO": "PreviewAnchor", "Player1WeightClassImage": p + "Player1WeightClassImage",
                "PlayerName_Text": p + "PlayerName_Text", "Country_Text": p + "Country_Text",
                "FightingStyle_Text": p + "FightingStyle_Text", "StartPrice_Text": p + "StartPrice_Text",
                "TotalStartStrength": p + "TotalStartStrength", "TotalEndStrength": p + "TotalEndStrength",
                "GlobalGold_GO": "Canvas/Counters/GoldCounterPanel/GoldCounter",
                "BeepSound": "Canvas/RefusalSound"}},
            {"type": "LoadSpecialAbilities"},
            {"type": "AudioSource", "fields": {"playOnAwake": False}},
            {"type": "PlaySingleAudio", "fields": {"SoundFile": "Win Jingle"}}]},
        {"name": "PreviewAnchor", "position": [0.8, 0, 0], "rotation": [0, 180, 0]}]
    insert("Store", roots, [panel, sound("RefusalSound", "Beep")])


# ---------------------------------------------------------------- moves

STYLES = ["CLASSIC", "STANDARD", "FREESTYLE", "BRAWLER", "BRUISER", "STING", "FURY", "OLD SCHOOL",
          "KICKBOXING", "WUSHU"]
BUTTONS = 8


def moves():
    head, fields = fighter_header("FighterPanel", 290)
    tabs, tab_images = weight_tabs("FighterPanel", 350, "MovesScripts", "Moves_Custom")
    f = "Canvas/FighterPanel/"
    style = [text("Fighting_Style_Text", 0, 110, 400, 54, "", 40, GOLD),
             button("SwipeStyleLBtn", -250, 110, 90, 70, "<", [call("MovesScripts", "Moves_Custom", "SwipeStyleL")],
                    color=GREY),
             button("SwipeStyleRBtn", 250, 110, 90, 70, ">", [call("MovesScripts", "Moves_Custom", "SwipeStyleR")],
                    color=GREY),
             image("BlockedBorder", 0, -40, 560, 200, [0.3, 0.1, 0.1, 1], active=False, children=[
                 text("Locked", 60, 72, 300, 40, "STYLE LOCKED", 30, WHITE)]),
             image("StylePicture", -190, -40, 140, 140, active=False),
             image("PricePanel", 60, -30, 240, 60, PANEL, active=False, children=[
                 text("Label", -60, 0, 110, 50, "SILVER", 22, SOFT),
                 text("GoldPriceText", 55, 0, 120, 50, "", 30, GOLD)]),
             button("HireBtn", 60, -100, 240, 64, "HIRE", [call("MovesScripts", "Moves_Custom", "Buy_New_Style")],
                    active=False),
             text("HiredStamp", 0, -40, 400, 80, "HIRED!", 56, GOLD, active=False),
             button("SwipePlayerLBtn", -250, -250, 100, 70, "<", [call("MovesScripts", "Moves_Custom", "Player1SwipeL")],
                    color=GREY),
             button("SwipePlayerRBtn", 250, -250, 100, 70, ">", [call("MovesScripts", "Moves_Custom", "Player1SwipeR")],
                    color=GREY),
             button("StandupTabBtn", -110, -340, 200, 60, "STAND-UP",
                    [call("MovesScripts", "Moves_Custom", "ActivateStandup")], color=GREY, size=24),
             button("GroundTabBtn", 110, -340, 200, 60, "GROUND",
                    [call("MovesScripts", "Moves_Custom", "ActivateGround"),
                     call("Canvas/GroundMoves", None, "SetActive", True)], color=GREY, size=24)]
    panel = image("FighterPanel", -560, -30, 620, 800, PANEL, children=tabs + head + style)

    s = "Canvas/StandupMoves/"
    btns, images, levels, flashes = [], [], [], []
    for i in range(BUTTONS):
        x, y = -210 + 140 * (i % 4), 270 - 150 * (i // 4)
        name = "MoveBtn%d" % i
        btns.append({"name": name, "components": [
            rect(x, y, 120, 120), {"type": "Image", "fields": {"color": WHITE}},
            {"type": "Button", "fields": {"onClick": [call("MovesScripts", "Moves_Custom", "Move_StandUp_Btn_Pressed", i),
                                                      call(".", "ButtonSound", "PressedBtnSound")]}},
            {"type": "AudioSource", "fields": {"playOnAwake": False}},
            {"type": "ButtonSound", "fields": {"BtnSound": "Button Click"}}],
            "children": [text("Label", 0, 20, 116, 60, "MOVE", 18),
                         text("Level", 40, -42, 40, 32, "", 24, GOLD),
                         image("Flash", 0, 0, 120, 120, [1, 0.9, 0.4, 0.6], active=False, extra=[
                             {"type": "UI_Sequence", "fields": {"Do_Not_Disable_It": False}}])]})
        images.append(s + name)
        levels.append(s + name + "/Level")
        flashes.append(s + name + "/Flash")
    figures = [
        text("Move_Name_Text", 0, -10, 560, 50, "", 36),
        text("DamageLabel", -200, -70, 160, 40, "DAMAGE", 24, SOFT),
        text("Base_Damage_Text", -60, -70, 100, 40, "", 30),
        text("Combo_Mark_Text", 10, -70, 60, 40, "", 24, WHITE),
        image("DamageBarMax", 160, -70, 200, 18, [0.3, 0.3, 0.36, 1]),
        filled_bar("DamageBar", 160, -70, 200, 18, [0.85, 0.25, 0.2, 1]),
        text("StaminaLabel", -200, -115, 160, 40, "STAMINA", 24, SOFT),
        text("StaminaCostText", -60, -115, 100, 40, "", 30),
        image("StaminaBarMax", 160, -115, 200, 18, [0.3, 0.3, 0.36, 1]),
        filled_bar("StaminaBar", 160, -115, 200, 18, [0.2, 0.6, 0.85, 1]),
        text("KnockoutLabel", -200, -160, 160, 40, "KNOCK-OUT", 24, SOFT),
        text("KnockoutPotentialText", -60, -160, 100, 40, "", 30),
        image("KnockoutBarMax", 160, -160, 200, 18, [0.3, 0.3, 0.36, 1]),
        filled_bar("KnockoutBar", 160, -160, 200, 18, [0.9, 0.7, 0.2, 1]),
        text("PriceLabel", -120, -225, 200, 40, "UPGRADE (GOLD)", 24, SOFT),
        text("GoldPrice_Move", 40, -225, 100, 40, "", 30, GOLD),
        button("UpgradeBtn", 0, -295, 300, 70, "UPGRADE", [call("MovesScripts", "Moves_Custom", "UpgradeMove")]),
        text("MaxLevel", 0, -295, 400, 60, "MAXIMUM LEVEL", 32, GOLD, active=False),
        image("ClinchPanel", 0, -240, 560, 120, PANEL, active=False, children=[
            text("Text", 0, 0, 520, 100, "Clinch: hold the opponent and strike from close range", 24, SOFT)]),
        text("UpgradeFlash", 0, 370, 400, 50, "UPGRADED!", 36, GOLD, active=False)]
    standup = image("StandupMoves", 300, -30, 660, 800, PANEL, children=btns + figures)

    g = "Canvas/GroundMoves/"
    gbtns, gimages, glevels = [], [], []
    # The panel shows the ground moves of its one style, each button with the move's picture.
    ground_list = json.loads((ROOT / "assets" / "Styles" / (STYLES[0] + ".json")).read_text())
    ground_list = ground_list["components"][0]["fields"]["Ground_List"]
    for i, move in enumerate(ground_list):
        x, y = -240 + 120 * (i % 5), 250 - 130 * (i // 5)
        name = "GroundBtn%d" % i
        gbtns.append({"name": name, "components": [
            rect(x, y, 105, 105), {"type": "Image", "fields": {
                "color": WHITE, "sprite": "GroundSprites/" + move.split("/", 1)[1]}},
            {"type": "Button", "fields": {"onClick": [call("Canvas/GroundMoves", "GroundMoves", "Move_StandUp_Btn_Pressed", i),
                                                      call(".", "ButtonSound", "PressedBtnSound")]}},
            {"type": "AudioSource", "fields": {"playOnAwake": False}},
            {"type": "ButtonSound", "fields": {"BtnSound": "Button Click"}}],
            "children": [text("Label", 0, 15, 100, 60, move.split("/", 1)[1], 16),
                         text("Level", 35, -38, 40, 30, "", 22, GOLD)]})
        gimages.append(g + name)
        glevels.append(g + name + "/Level")
    ground_fields = {
        "AllStyles": ["Styles/" + n for n in STYLES], "StyleCounterInt": 0,
        "All_Ground_Btns": gimages, "All_Moves_LevelText": glevels,
        "GoldPrice_Move": g + "GoldPrice_Move", "Base_Damage_Text": g + "Base_Damage_Text",
        "Move_Name_Text": g + "Move_Name_Text", "UpgradeBtnGO": g + "UpgradeBtn", "Max_Upgrade_GO": g + "MaxLevel"}
    ground = image("GroundMoves", 300, -30, 660, 800, PANEL, active=False, extra=[
        {"type": "GroundMoves", "fields": ground_fields}], children=gbtns + [
        text("Move_Name_Text", 0, -60, 560, 50, "", 36),
        text("DamageLabel", -120, -120, 200, 40, "DAMAGE", 24, SOFT),
        text("Base_Damage_Text", 40, -120, 100, 40, "", 30),
        text("PriceLabel", -120, -170, 200, 40, "UPGRADE (GOLD)", 24, SOFT),
        text("GoldPrice_Move", 40, -170, 100, 40, "", 30, GOLD),
        button("UpgradeBtn", 0, -250, 300, 70, "UPGRADE", [call("Canvas/GroundMoves", "GroundMoves", "UpgradeMove")],
               color=GREY),
        text("MaxLevel", 0, -250, 400, 60, "MAXIMUM LEVEL", 32, GOLD, active=False),
        text("Note", 0, -330, 600, 40, "Ground moves are not upgraded: their damage follows the fighter", 22, SOFT)])

    fields.update({
        "AllStyles": ["Styles/" + n for n in STYLES],
        "ALL_Styles_Images": ["Styles/" + n for n in STYLES],
        "All_StandUp_Btns": images, "All_Moves_LevelText": levels, "AllBtns_Sequences": flashes,
        "Max_Base_Damage": 400, "Max_Base_StaminaCost": 30, "Max_KnockoutValueF": 30,
        "Player1GO": "PreviewAnchor", "Weight_Clasees_image": tab_images,
        "Fighting_Style_Text": f + "Fighting_Style_Text",
        "Move_Name_Text": s + "Move_Name_Text", "Base_Damage_Text": s + "Base_Damage_Text",
        "Combo_Mark_Text": s + "Combo_Mark_Text", "StaminaCostText": s + "StaminaCostText",
        "KnockoutPotentialText": s + "KnockoutPotentialText", "GoldPrice_Move": s + "GoldPrice_Move",
        "DamageBar": s + "DamageBar", "DamageBarMax": s + "DamageBarMax", "StaminaBar": s + "StaminaBar",
        "StaminaBarMax": s + "StaminaBarMax", "KnockoutBar": s + "KnockoutBar", "KnockoutBarMax": s + "KnockoutBarMax",
        "UpgradeBtnGO": s + "UpgradeBtn", "Max_Upgrade_GO": s + "MaxLevel", "Clinch_Btn_GO": s + "ClinchPanel",
        "ShowUnlockBorderGO": f + "StylePicture", "Bloacked_BorderGO": f + "BlockedBorder",
        "GOld_Price_GeneralGO": f + "PricePanel", "GoldPriceText": f + "PricePanel/GoldPriceText",
        "Hired_Sequence": f + "HiredStamp", "HiredBtnGO": f + "HireBtn", "movesSEQ": s + "UpgradeFlash",
        "SwipePlayerBtnL": f + "SwipePlayerLBtn", "SwipePlayerBtnR": f + "SwipePlayerRBtn",
        "Swipe_StyleBtnL": f + "SwipeStyleLBtn", "Swipe_StyleBtnR": f + "SwipeStyleRBtn",
        "GroundBtnGO": f + "GroundTabBtn", "StandupBtnGO": f + "StandupTabBtn",
        "GroundMovesGO": "Canvas/GroundMoves", "StandupMovesGO": "Canvas/StandupMoves",
        "GlobalGold_GO": "Canvas/Counters/GoldCounterPanel/GoldCounter",
        "GlobalSilverGo": "Canvas/Counters/SilverCounterPanel/SilverCounter",
        "BeepSoundGO": "Canvas/RefusalSound"})
    roots = [
        {"name": "MovesScripts", "position": [0, 0, 0], "components": [
            {"type": "Moves_Custom", "fields": fields},
            {"type": "LoadCustomPlayers"},
            {"type": "AudioSource", "fields": {"playOnAwake": False}},
            {"type": "PlaySingleAudio", "fields": {"SoundFile": "Win Jingle"}}]},
        {"name": "PreviewAnchor", "position": [-0.2, 0, 0], "rotation": [0, 180, 0]},
        {"name": "Styles", "children": [{"template": "Styles/" + n, "name": n} for n in STYLES]}]
    insert("Moves", roots, [panel, standup, ground, sound("RefusalSound", "Beep")])


# ---------------------------------------------------------------- the coin unlock

def unlock():
    u = "Canvas/UnlockPanel/"
    panel = image("UnlockPanel", -700, -430, 380, 170, PANEL, children=[
        text("CoinsLabel", -90, 50, 160, 40, "COINS", 24, SOFT),
        text("CoinsText", 70, 50, 160, 40, "", 30, GOLD),
        button("UnlockBtn", 0, -25, 300, 70, "UNLOCK FIGHTER", [call(u + "UnlockBtn", "UnlockFighter", "UnlockFighterFunc")],
               extra=[{"type": "PlaySingleAudio", "fields": {"SoundFile": "Beep"}},
                      {"type": "UnlockFighter", "fields": {
                          "Selection_GO": "Fighters", "Coins_Text": u + "CoinsText",
                          "SequenceGO": u + "UnlockFlash", "Unlock_Sound": "Win Jingle"}},
                      {"type": "ShowObjects", "fields": {"ShowList": [u + "Unlocked"], "HideList": [u + "UnlockBtn"]}}]),
        text("Unlocked", 0, -25, 300, 70, "UNLOCKED!", 36, GOLD, active=False),
        image("UnlockFlash", 0, 0, 380, 170, [1, 0.9, 0.4, 0.5], active=False, extra=[
            {"type": "UI_Sequence", "fields": {"Do_Not_Disable_It": False}}])])
    # Under the versus screen's input blocker, which covers the screen while a fight is chosen.
    insert("CharacterScene", [], [panel], before="UIBlocker")


if __name__ == "__main__":
    training()
    store()
    moves()
    unlock()
