#!/usr/bin/env python3
# Puts the account objects into the online lobby's canvas (assets/Scenes/Multiplayer.json):
# "FighterView" (the online fighter with its permanent-boost button, progress bar, training panel and
# ability-point store), "AccountPanel" (registration, login and the profile changes, with the flag grid and its own
# message panel; the lobby opens it when the device has no account) and "AccountBtn" that opens it.
# It removes those objects first, so running it again, also
# after the lobby file was rewritten, gives the same result.
import json, os, sys

path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes", "Multiplayer.json")
OURS = ("FighterView", "AccountPanel", "AccountBtn")
P = "Canvas/AccountPanel"


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "anchoredPosition": pos, "sizeDelta": size, "pivot": list(pivot)}}


def fill():
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                                "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}}


def text(name, value, pos, size, font=30, color=(1, 1, 1, 1)):
    return {"name": name, "components": [rect(pos, size),
                                         {"type": "Text", "fields": {"text": value, "fontSize": font, "color": list(color),
                                                                     "raycastTarget": False}}]}


def button(name, label, pos, size, calls, color=(0.2, 0.45, 0.75, 1)):
    return {"name": name, "components": [
        rect(pos, size), {"type": "Image", "fields": {"color": list(color)}},
        {"type": "Button", "fields": {"onClick": calls + [{"target": ".", "component": "ButtonSound", "method": "PressedBtnSound"}]}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}}, {"type": "ButtonSound", "fields": {"BtnSound": "Button Click"}}],
        "children": [{"name": "Label", "components": [fill(), {"type": "Text", "fields": {
            "text": label, "fontSize": 28, "color": [1, 1, 1, 1], "raycastTarget": False}}]}]}


def field(name, hint, pos, parent=P, limit=0):
    me = parent + "/" + name
    return {"name": name, "components": [
        rect(pos, [520, 64]), {"type": "Image", "fields": {"color": [0.2, 0.23, 0.32, 1]}},
        {"type": "InputField", "fields": {"textComponent": me + "/Text", "placeholder": me + "/Placeholder", "characterLimit": limit}}],
        "children": [text("Placeholder", hint, [0, 0], [500, 56], 28, (0.6, 0.62, 0.7, 1)), text("Text", "", [0, 0], [500, 56])]}


def creator(method, argument=None):
    call = {"target": P, "component": "MultiplayerUsernameCreator", "method": method}
    if argument is not None:
        call["argument"] = argument
    return [call]


def account_panel():
    flags = P + "/FlagPanel"
    flag_tile = {"name": "FlagTile", "active": False, "components": [
        rect([-306, -90], [180, 130], (0.5, 1)), {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": ".", "component": "FlagSelect", "method": "SelectFlag"},
                                                   {"target": flags, "method": "SetActive", "argument": False}]}},
        {"type": "FlagSelect", "fields": {"mainIcon": P + "/CountryIcon"}}],
        "children": [text("Label", "SELECT", [0, -80], [170, 24], 18)]}
    flag_panel = {"name": "FlagPanel", "active": False, "components": [
        rect([0, 0], [900, 1040]), {"type": "Image", "fields": {"color": [0.1, 0.12, 0.18, 1]}},
        {"type": "FlagIcons", "fields": {"flagIcon": flags + "/Grid/FlagTile", "flagGrid": flags + "/Grid",
                                         "startSize": [816, 0]}}],
        "children": [
            text("Title", "CHOOSE YOUR COUNTRY", [0, 475], [800, 60], 34),
            {"name": "Grid", "components": [rect([0, -80], [816, 0], (0.5, 1), (0.5, 1))], "children": [flag_tile]},
            button("CloseFlagsBtn", "CLOSE", [0, -480], [240, 60], [{"target": flags, "method": "SetActive", "argument": False}],
                   (0.4, 0.42, 0.48, 1))]}
    return {"name": "AccountPanel", "active": False, "components": [
        rect([0, 0], [1500, 960]), {"type": "Image", "fields": {"color": [0.13, 0.15, 0.22, 1]}},
        {"type": "MultiplayerUsernameCreator", "fields": {
            "usernameField": P + "/UsernameField", "emailField": P + "/EmailField",
            "fighterNameField": P + "/FighterNameField", "fighterSurnameField": P + "/FighterSurnameField",
            "countryIcon": P + "/CountryIcon", "logPanel": P + "/AccountLog",
            "MOS": "MultiplayerScripts" if has_lobby else "",
            "MOSusername": "Canvas/StatsPanel/Username" if has_lobby else "",
            "username": P + "/Username", "matchesTotal": P + "/MatchesTotal", "matchesWon": P + "/MatchesWon",
            "matchesLost": P + "/MatchesLost", "winRate": P + "/WinRate"}}],
        "children": [
            text("Title", "ONLINE ACCOUNT", [0, 420], [900, 70], 44),
            text("UsernameLabel", "User name", [-560, 300], [260, 50]),
            field("UsernameField", "3 to 14 characters", [-140, 300], limit=20),
            text("EmailLabel", "E-mail", [-560, 210], [260, 50]),
            field("EmailField", "you@example.com", [-140, 210], limit=100),
            button("RegisterBtn", "REGISTER", [-340, 110], [250, 70], creator("CheckInfo", False), (0.12, 0.6, 0.42, 1)),
            button("LoginBtn", "LOG IN", [-60, 110], [250, 70], creator("CheckInfo", True)),
            button("ChangeUsernameBtn", "CHANGE NAME", [320, 300], [300, 64], creator("ChangeUsername")),
            button("ChangeEmailBtn", "CHANGE E-MAIL", [320, 210], [300, 64], creator("ChangeEmail")),
            text("FighterLabel", "Fighter name", [-560, 0], [260, 50]),
            field("FighterNameField", "First name", [-140, 0], limit=19),
            field("FighterSurnameField", "Surname", [-140, -90], limit=20),
            button("ChangeFighterNameBtn", "CHANGE FIGHTER", [320, -45], [300, 64], creator("ChangeFighterName")),
            text("CountryLabel", "Country", [-560, -200], [260, 50]),
            {"name": "CountryIcon", "components": [
                rect([-300, -200], [150, 100]), {"type": "Image"},
                {"type": "Button", "fields": {"onClick": [{"target": flags, "method": "SetActive", "argument": True}]}}],
             "children": [text("Label", "CHOOSE", [0, -70], [150, 30], 20)]},
            text("Username", "", [460, -170], [400, 50]),
            text("MatchesTotal", "", [360, -230], [180, 50]),
            text("MatchesWon", "", [460, -230], [180, 50]),
            text("MatchesLost", "", [560, -230], [180, 50]),
            text("WinRate", "", [460, -290], [400, 50]),
            button("CloseBtn", "CLOSE", [0, -410], [240, 70], [{"target": P, "method": "SetActive", "argument": False}],
                   (0.4, 0.42, 0.48, 1)),
            flag_panel,
            {"template": "UI/LogPanel", "name": "AccountLog"}]}


F = "Canvas/FighterView"


def sound(name, clip):
    return {"name": name, "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}},
                                         {"type": "PlaySingleAudio", "fields": {"SoundFile": clip}}]}


def image(name, pos, size, color=(1, 1, 1, 1), active=True):
    node = {"name": name, "components": [rect(pos, size), {"type": "Image", "fields": {"color": list(color), "raycastTarget": False}}]}
    if not active:
        node["active"] = False
    return node


def counter(name, label, pos, kind):
    return {"name": name + "Panel", "components": [rect(pos, [300, 60]), {"type": "Image", "fields": {"color": [0.16, 0.18, 0.26, 1]}}],
            "children": [text("Label", label, [-70, 0], [150, 50], 24),
                         {"name": name, "components": [rect([80, 0], [140, 50]),
                                                       {"type": "Text", "fields": {"text": "0", "fontSize": 28, "raycastTarget": False}},
                                                       {"type": kind}]}]}


def moves_button():
    # The moves screen in the online mode shows the online fighter alone.
    node = button("MovesBtn", "MOVES", [590, -420], [200, 60],
                  [{"target": ".", "component": "LoadLevel", "method": "LoadLevelFunc", "argument": "Moves"}])
    node["components"].insert(3, {"type": "LoadLevel", "fields": {"LoadingScreen": ""}})
    return node


def fighter_view():
    stats = ["Health", "Power", "Speed", "Stamina", "Defence"]
    tp = F + "/TrainingPanel"
    store = F + "/PointsStore"
    view = {
        "Player1GO": F + "/Player1GO", "ClassesImage": [F + "/Progress/Class0"], "Stage_Class_Int": [10],
        "MyPortraitImage": F + "/Progress/Portrait", "UI_StarPos": F + "/Progress/Start", "UI_EndPos": F + "/Progress/End",
        "Player1Name": F + "/Player1Name", "Player1SurName": F + "/Player1SurName",
        "Player1TotalStrength": F + "/Player1TotalStrength", "Player1Country": F + "/Player1Country",
        "Player1Style": F + "/Player1Style", "Player1WeightClassImage": F + "/Player1WeightClassImage",
        "Player1FlagImage": F + "/Player1FlagImage",
        "GlobalGoldGO": F + "/PermanentBoostsPanel/PermanentBoosts", "BeepSoundGO": F + "/RefusalSound",
        "BoostSequenceGO": "", "BannerGO": F + "/NoBoostBanner"}
    for st in stats:
        view["Player1" + st] = F + "/Player1" + st
    training = {"MultiplayerBool": True, "player1TotalStrength2": tp + "/Total",
                "HealthBar_Image": tp + "/HealthBar", "PowerBar_Image": tp + "/PowerBar", "StaminaBar_Image": tp + "/StaminaBar",
                "SpeedBar_Image": tp + "/SpeedBar", "Defence_Image": tp + "/DefenceBar",
                "BeepSoundGO": F + "/RefusalSound", "Global_AbillityPointsGO": tp + "/PointsPanel/Points"}
    rows = []
    for i, st in enumerate(stats):
        y = 250 - i * 90
        rows += [text(st + "Label", st.upper(), [-300, y], [200, 50], 26),
                 image(st + "Bar", [0, y], [300, 30], (0.85, 0.45, 0.12, 1)),
                 {"name": "Train" + st + "Btn", "components": [
                     rect([260, y], [120, 60]), {"type": "Image", "fields": {"color": [0.12, 0.6, 0.42, 1]}},
                     {"type": "Button", "fields": {"onClick": [{"target": ".", "component": "Send_Training", "method": "Add_training_P"}]}},
                     {"type": "Send_Training", "fields": {"trainingScript": F, "To_Add_Attribut": st}}],
                  "children": [{"name": "Label", "components": [fill(), {"type": "Text", "fields": {
                      "text": "+", "fontSize": 34, "raycastTarget": False}}]}]}]
    training_panel = {"name": "TrainingPanel", "active": False, "components": [
        rect([0, 0], [800, 760]), {"type": "Image", "fields": {"color": [0.1, 0.12, 0.18, 1]}},
        {"type": "MultiplayerTraining", "fields": {"AS": F}}],
        "children": [text("Title", "TRAIN YOUR ONLINE FIGHTER", [0, 330], [760, 60], 34)] + rows + [
            text("Total", "", [0, -200], [300, 50]),
            counter("Points", "POINTS", [0, -270], "GlobalMultiplayerAttributes"),
            button("CloseTrainingBtn", "CLOSE", [0, -340], [240, 64], [
                {"target": F, "component": "ShowMultiplayerFighter", "method": "RecalcStats"},
                {"target": tp, "method": "SetActive", "argument": False}],
                   (0.4, 0.42, 0.48, 1))]}
    # The store's point counter: its refusal sound on its own object, its cash sound beside it.
    store_points = counter("Points", "POINTS", [170, -170], "GlobalMultiplayerAttributes")
    points_counter = store_points["children"][1]
    points_counter["components"][2]["fields"] = {"cashSound": store + "/CashSound"}
    points_counter["components"] += [{"type": "AudioSource", "fields": {"playOnAwake": False}},
                                     {"type": "PlaySingleAudio", "fields": {"SoundFile": "Beep"}}]
    points_store = {"name": "PointsStore", "active": False, "components": [
        rect([0, 0], [700, 520]), {"type": "Image", "fields": {"color": [0.1, 0.12, 0.18, 1]}},
        {"type": "MultiplayerAbilityPointsStore", "fields": {
            "prices": [2000], "amount": [100], "priceText": store + "/Price", "amountText": store + "/Amount",
            "goldIcon": store + "/GoldIcon", "GoldScript": store + "/GoldPanel/Gold", "GMA": store + "/PointsPanel/Points"}}],
        "children": [
            text("Title", "ONLINE ABILITY POINTS", [0, 210], [660, 60], 34),
            text("Amount", "", [0, 110], [300, 60], 40),
            image("GoldIcon", [-90, 20], [50, 50], (1, 0.8, 0.2, 1), active=False),
            text("Price", "", [30, 20], [200, 60], 36),
            button("LeftBtn", "<", [-250, 60], [80, 80], [{"target": store, "component": "MultiplayerAbilityPointsStore", "method": "ChangeProductLeft"}]),
            button("RightBtn", ">", [250, 60], [80, 80], [{"target": store, "component": "MultiplayerAbilityPointsStore", "method": "ChangeProductRight"}]),
            button("BuyPointsBtn", "BUY", [0, -80], [240, 70], [{"target": store, "component": "MultiplayerAbilityPointsStore", "method": "BuyProduct"}],
                   (0.12, 0.6, 0.42, 1)),
            counter("Gold", "GOLD", [-170, -170], "GlobalGoldScript"),
            store_points,
            button("ClosePointsBtn", "CLOSE", [0, -230], [240, 60], [{"target": store, "method": "SetActive", "argument": False}],
                   (0.4, 0.42, 0.48, 1)),
            {"name": "CashSound", "components": [{"type": "AudioSource", "fields": {"playOnAwake": False, "clip": "Cash Register"}}]}]}
    children = [
        {"name": "Player1GO", "position": [4.5, -1, 6], "components": [{"type": "Animator"}]},
        text("Player1Name", "", [560, 330], [400, 50], 36), text("Player1SurName", "", [560, 285], [400, 44]),
        text("Player1Country", "", [520, 240], [300, 40], 26),
        {"name": "Player1FlagImage", "components": [rect([700, 240], [72, 48]), {"type": "Image", "fields": {"raycastTarget": False}}]},
        text("Player1Style", "", [560, 195], [400, 40], 26),
        {"name": "Player1WeightClassImage", "components": [rect([440, 140], [60, 60]), {"type": "Image", "fields": {"raycastTarget": False}}]},
    ]
    for i, st in enumerate(stats):
        children.append(text(st + "Label", st.upper(), [480, 80 - i * 44], [200, 40], 24))
        children.append(text("Player1" + st, "", [640, 80 - i * 44], [120, 40], 26))
    children += [
        text("TotalLabel", "TOTAL", [480, -150], [200, 40], 26), text("Player1TotalStrength", "", [640, -150], [120, 40], 28),
        {"name": "Progress", "components": [rect([560, -215], [420, 40])], "children": [
            image("Bar", [0, 0], [400, 16], (0.3, 0.32, 0.4, 1)),
            image("Start", [-200, 0], [4, 30], (0.9, 0.9, 0.9, 1)), image("End", [200, 0], [4, 30], (0.9, 0.9, 0.9, 1)),
            image("Class0", [-240, 0], [40, 40], (0.85, 0.6, 0.2, 1), active=False),
            image("Portrait", [-200, 0], [36, 36], (0.2, 0.7, 1, 1))]},
        counter("PermanentBoosts", "PERM.", [480, -280], "GlobalPermanentBoost"),
        button("PermanentBoostBtn", "BOOST", [680, -280], [160, 60], [{"target": F, "component": "ShowMultiplayerFighter", "method": "PermanentBoost"}]),
        button("TrainBtn", "TRAIN", [480, -350], [200, 60], [{"target": tp, "method": "SetActive", "argument": True}]),
        button("PointsBtn", "POINTS", [700, -350], [200, 60], [{"target": store, "method": "SetActive", "argument": True}]),
        moves_button(),
        sound("RefusalSound", "Beep"),
        {"name": "NoBoostBanner", "active": False, "components": [rect([0, 0], [800, 260]), {"type": "Image", "fields": {"color": [0.18, 0.2, 0.3, 1]}}],
         "children": [text("Message", "No permanent boosts left. Get more in the gold shop.", [0, 40], [760, 80], 32),
                      button("CloseBannerBtn", "OK", [0, -70], [200, 64], [{"target": F + "/NoBoostBanner", "method": "SetActive", "argument": False}],
                             (0.4, 0.42, 0.48, 1))]},
        training_panel, points_store]
    return {"name": "FighterView", "components": [
        fill(), {"type": "ShowMultiplayerFighter", "fields": view}, {"type": "Abillity_Script", "fields": training},
        {"type": "AudioSource", "fields": {"playOnAwake": False}}, {"type": "PlaySingleAudio", "fields": {"SoundFile": "Win Jingle"}}],
        "children": children}


def account_button():
    return button("AccountBtn", "ACCOUNT", [-820, 370], [220, 70], [{"target": P, "method": "SetActive", "argument": True}])


scene = json.load(open(path))
root = next(o for o in scene["objects"] if o.get("name") == "Multiplayer")
# The lobby object (statistics and legends menu) and its user-name text, when the lobby has them.
has_lobby = any(c.get("name") == "MultiplayerScripts" for c in root["children"])
canvas = next(c for c in root["children"] if c.get("name") == "Canvas")
kids = canvas["children"]
names = [c.get("name") for c in kids]
# In the lobby's own slot when it has one, else below its message panel and loading screen.
at = next((i for i, n in enumerate(names) if n == "AccountPanel"), None)
if at is None:
    at = next((i for i, n in enumerate(names) if n in ("LogPanel", "LoadingScreen")), len(kids))
at -= sum(1 for n in names[:at] if n in OURS)
kids = [c for c in kids if c.get("name") not in OURS]
kids = kids[:at] + [account_panel()] + kids[at:]
# The fighter view and the account button are part of the lobby screen: under its panels (the
# ladder menu and screens open over it).
OVER = ("LeaderboardPanel", "LegendsPanel", "LadderRewardsPanel", "EventStrip", "FirstTimeMP", "AccountPanel",
        "LogPanel", "LoadingScreen")
under = next(i for i, c in enumerate(kids) if c.get("name") in OVER)
canvas["children"] = kids[:under] + [fighter_view(), account_button()] + kids[under:]
with open(path, "w") as f:
    f.write(json.dumps(scene, indent=1) + "\n")
