#!/usr/bin/env python3
# Writes the customisation screens (Customization, MultiplayerCustomization) and the cosmetic
# stores of the Store scene into their scene files, the preview model template Customize/Model and
# its turn controller. Only the objects it owns are replaced; running it again changes nothing.
# Run tools/add_shell_to_menus.py after it for the click sounds of the new buttons.
import copy, json, os

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets")
WHITE, GOLD, GREY = [1, 1, 1, 1], [1.0, 0.82, 0.25, 1], [0.4, 0.42, 0.48, 1]
ORANGE, BLUE, PANEL = [0.85, 0.45, 0.12, 1], [0.2, 0.4, 0.8, 1], [0.13, 0.16, 0.24, 0.97]


def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": [0.5, 0.5]}}


def text(name, s, pos, size, font=28, colour=WHITE, active=True):
    n = {"name": name, "components": [rect(pos, size), {"type": "Text", "fields": {
        "text": s, "fontSize": font, "color": colour, "raycastTarget": False}}]}
    if not active:
        n["active"] = False
    return n


def image(name, pos, size, colour=WHITE, sprite=None, active=True):
    fields = {"color": colour, "raycastTarget": False}
    if sprite:
        fields["sprite"] = sprite
    n = {"name": name, "components": [rect(pos, size), {"type": "Image", "fields": fields}]}
    if not active:
        n["active"] = False
    return n


def call(target, component, method, argument=None):
    c = {"target": target, "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, caption, pos, calls, size=(220, 70), colour=ORANGE, extra=(), active=True):
    n = {"name": name, "components": [rect(pos, size), {"type": "Image", "fields": {"color": colour}},
                                      {"type": "Button", "fields": {"onClick": calls}}] + list(extra),
         "children": [{"name": "Label", "components": [rect((0, 0), (0, 0), (0.5, 0.5)) | {"fields": {
             "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}},
             {"type": "Text", "fields": {"text": caption, "fontSize": 28, "color": WHITE, "raycastTarget": False}}]}]}
    if not active:
        n["active"] = False
    return n


def panel(name, pos, size, children, active=True, colour=PANEL):
    n = {"name": name, "components": [rect(pos, size), {"type": "Image", "fields": {"color": colour, "raycastTarget": False}}],
         "children": children}
    if not active:
        n["active"] = False
    return n


def bar(name, pos, calls, value=0.5):
    return {"name": name, "components": [rect(pos, (420, 40)), {"type": "Image", "fields": {"color": [0.25, 0.28, 0.36, 1]}},
                                         {"type": "Scrollbar", "fields": {"size": 0.15, "value": value, "onValueChanged": calls}}]}


def field(name, pos, on_change, on_end, placeholder, parent):
    return {"name": name, "components": [rect(pos, (360, 64)), {"type": "Image", "fields": {"color": [0.2, 0.23, 0.32, 1]}},
                                         {"type": "InputField", "fields": {"textComponent": parent + "/" + name + "/Text",
                                                                           "placeholder": parent + "/" + name + "/Placeholder",
                                                                           "onValueChanged": on_change, "onEndEdit": on_end}}],
            "children": [text("Placeholder", placeholder, (0, 0), (340, 56), 28, [0.6, 0.62, 0.7, 1]),
                         text("Text", "", (0, 0), (340, 56), 30)]}


def sound(name, clip):
    return {"name": name, "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}},
                                         {"type": "PlaySingleAudio", "fields": {"SoundFile": clip}}]}


# ---------------------------------------------------------------- preview model and its turns

def turn_controller():
    def clip(name, turn, event):
        c = {"name": name, "length": 1.0, "loop": False, "rootMotion": {"displacement": [0, 0, 0], "turn": turn}}
        if event:
            c["events"] = [{"time": 0.95, "function": event}]
        return c

    def to(state, *conds, duration=0.1):
        return {"to": state, "conditions": [list(c) for c in conds], "duration": duration}

    turns = [to("TurnRight", ("TurnRight", "If")), to("TurnLeft", ("TurnLeft", "If"))]
    back = lambda flag: [to("Idle2", (flag, "IfNot"), ("Idle2", "If")), to("Idle", (flag, "IfNot"), ("Idle2", "IfNot"))]
    return {"name": "CustomizeTurn",
            "parameters": [{"name": n, "type": "Bool", "default": False} for n in ("TurnLeft", "TurnRight", "Idle2", "Casual")],
            "clips": [{"name": "CustomizeIdle", "length": 2.0, "loop": True}, {"name": "CustomizeIdle2", "length": 2.0, "loop": True},
                      clip("CustomizeTurnRight", 90, "TurnRight_False"), clip("CustomizeTurnLeft", -90, "TurnLeft_False")],
            "layers": [{"name": "Base Layer", "weight": 1, "entry": "Idle", "states": [
                {"name": "Idle", "clip": "CustomizeIdle", "transitions": turns},
                {"name": "Idle2", "clip": "CustomizeIdle2", "transitions": turns},
                {"name": "TurnRight", "clip": "CustomizeTurnRight", "transitions": back("TurnRight")},
                {"name": "TurnLeft", "clip": "CustomizeTurnLeft", "transitions": back("TurnLeft")}], "anyState": []}]}


def model_template():
    base = json.load(open(os.path.join(ROOT, "PrefabMeshes", "Base.json")))
    m = copy.deepcopy(base)
    m["name"] = "Model"
    m["components"] = [{"type": "Animator", "fields": {"controller": "CustomizeTurn", "applyRootMotion": True}},
                       {"type": "Deactivate_Turn", "fields": {"PlayerGO": "Mesh"}}]
    return m


def find(node, name):
    if node.get("name") == name:
        return node
    for c in node.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def hair_set():
    # Every hair and beard a model can wear: the model's own head parts, plus "NoHair" and the
    # beard of the set that no fighter wears yet.
    head = find(json.load(open(os.path.join(ROOT, "PrefabMeshes", "Base.json"))), "mixamorig:Head")
    parts = [copy.deepcopy(c) for c in head["children"] if c["name"] != "NotDestroy"]
    bram = copy.deepcopy(next(c for c in parts if c["name"] == "Beard Full"))
    bram["name"] = "Beard Bram"
    bram["components"][0]["fields"]["materials"][0]["name"] = "Beard Bram"
    parts += [bram, {"name": "NoHair", "active": False}]
    return {"name": "HairSet", "children": parts}


HEAD = "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck/mixamorig:Head"


# ---------------------------------------------------------------- the customisation screen

def customization(scene, online):
    s = "CustomizeScripts"
    looks = "Canvas/LooksPanel"
    main = "Canvas/MainPanel"
    kb, kv = "ModelStage/Player_KB_GO", "ModelStage/Player_Korvath_GO"
    scripts = {"name": s, "components": [
        {"type": "Create_CustomizeCharacter", "fields": {
            "MultiplayerBool": online, "TestDummyGO": "Dummy", "Player1Country": main + "/Player1Country",
            "Player1Style": main + "/Player1Style", "Player1Name": main + "/Player1Name",
            "Player1FlagImage": main + "/Country_Image_Border",
            "WeightImageList": [main + "/Weights/LightIcon", main + "/Weights/MiddleIcon", main + "/Weights/HeavyIcon"],
            "Player1GO": "HeaderModel"}},
        {"type": "PlayerInfoScript", "fields": {
            "MultiplayerBool": online, "PlayerNameText": main + "/PlayerNameText", "Country_Text": main + "/Country_Text",
            "PlaceHolderName": main + "/NameField/Placeholder", "PlcaeHolderSurname": main + "/SurnameField/Placeholder",
            "_PlayerName": main + "/NameField", "_PlayerSurName": main + "/SurnameField",
            "ActivateBorderGO": "Canvas/FirstVisitHint", "Country_Text_Border": main + "/Country_Text_Border",
            "Country_Image_Border": main + "/Country_Image_Border"}},
        {"type": "Customize_Body", "fields": {
            "headBone": "ModelStage/HairSet", "MultiplayerBool": online,
            "PlayerMesh_KB": kb + "/Mesh", "PlayerMesh_Korvath": kv + "/Mesh",
            "ownedSkinImage": looks + "/Body/SkinOwned", "eyePupil": looks + "/Body/EyePupil",
            "buySkinBtn": looks + "/Body/BuySkinBtn", "priceText": looks + "/Body/SkinPrice",
            "silverIMG": looks + "/Body/SkinSilverIcon", "goldIMG": looks + "/Body/SkinGoldIcon",
            "cashRegisterClip": "CashSound", "deniedClip": "DeniedSound",
            "BodySlider": looks + "/Body/WeightBar", "Body_Height_Slider": looks + "/Body/HeightBar",
            "Player_KB_GO": kb, "Player_Korvath_GO": kv}},
        {"type": "Custom_Hairs_Beards", "fields": {
            "MultiplayerBool": online, "PlayerGO": "ModelStage/HairSet", "ownedHairImage": looks + "/Hair/HairOwned",
            "HairsPrefabGO": "ModelStage/HairSet", "KB_HeadGO": kb + "/" + HEAD, "Korvath_HeadGO": kv + "/" + HEAD,
            "buyHairBtn": looks + "/Hair/BuyHairBtn", "priceText": looks + "/Hair/HairPrice",
            "silverIMG": looks + "/Hair/HairSilverIcon", "goldIMG": looks + "/Hair/HairGoldIcon", "DummyGO": "Dummy"}},
        {"type": "Custom_Clothes", "fields": {
            "MultiplayerBool": online, "PlayerMesh_KB": kb + "/Mesh", "PlayerMesh_Korvath": kv + "/Mesh",
            "ShortsMesh": kv + "/Shorts"}},
        {"type": "PlayerLooks", "fields": {"MainImage_BG": "Canvas/Background",
                                           "Hide_ByStart": [main, "HeaderModel"], "Show_ByStart": [looks, "ModelStage"]}}]}

    def on(component, method):
        return [call(s, component, method)]

    def turn(method):
        return [call(kb, "Deactivate_Turn", method), call(kv, "Deactivate_Turn", method), call("HeaderModel", "Deactivate_Turn", method)]

    weights = panel("Weights", (-560, 170), (760, 110), [
        image("LightIcon", (-250, 0), (90, 90), sprite="Weights/Lightweight"),
        image("MiddleIcon", (0, 0), (90, 90), sprite="Weights/Middleweight"),
        image("HeavyIcon", (250, 0), (90, 90), sprite="Weights/Heavyweight"),
        button("LightweightBtn", "LIGHT", (-150, 0), on("Create_CustomizeCharacter", "ShowLightWeight"), (100, 60), BLUE),
        button("MiddleweightBtn", "MIDDLE", (100, 0), on("Create_CustomizeCharacter", "ShowMiddleWeight"), (110, 60), BLUE),
        button("HeavyweightBtn", "HEAVY", (350, 0), on("Create_CustomizeCharacter", "ShowHeavyWeight"), (100, 60), BLUE)],
        colour=[0.1, 0.12, 0.18, 0.9])
    main_panel = {"name": "MainPanel", "components": [rect((0, 0), (1920, 1080))], "children": [
        text("Player1Name", "", (-560, 350), (700, 60), 44, GOLD),
        text("Player1Country", "", (-700, 280), (300, 44), 30),
        text("Player1Style", "", (-420, 280), (400, 44), 30),
        weights,
        text("NameLabel", "NAME", (-700, 70), (200, 50), 28, GOLD),
        field("NameField", (-420, 70), on("PlayerInfoScript", "PlayerNameFunc"), on("PlayerInfoScript", "SavePlayerName"), "Name", main),
        text("SurnameLabel", "SURNAME", (-700, -10), (200, 50), 28, GOLD),
        field("SurnameField", (-420, -10), on("PlayerInfoScript", "PlayerSurNameFunc"), on("PlayerInfoScript", "SavePlayerSurname"), "Surname", main),
        text("PlayerNameText", "", (-560, -80), (700, 50), 32),
        button("CountryLeftBtn", "<", (-720, -170), on("PlayerInfoScript", "Country_Left_Swipe"), (80, 70), GREY),
        image("Country_Image_Border", (-600, -170), (96, 64)),
        text("Country_Text_Border", "", (-480, -170), (140, 60), 34),
        button("CountryRightBtn", ">", (-380, -170), on("PlayerInfoScript", "Country_Right_Swipe"), (80, 70), GREY),
        text("Country_Text", "", (-560, -240), (300, 40), 24, [0.7, 0.72, 0.8, 1]),
        button("LooksBtn", "LOOKS", (-560, -340), on("PlayerLooks", "Start_Looks"), (260, 80)),
        button("TurnLeftBtn", "<<", (230, -330), turn("Start_Turn_Left"), (100, 70), GREY),
        button("TurnRightBtn", ">>", (630, -330), turn("Start_Turn_Right"), (100, 70), GREY)]}

    def column(name, x, children):
        return panel(name, (x, -40), (330, 760), children)

    body = column("Body", -770, [
        text("Title", "BODY", (0, 340), (300, 50), 32, GOLD),
        button("SkinBtn", "SKIN", (0, 260), on("Customize_Body", "SwitchSkin")),
        button("BuySkinBtn", "BUY SKIN", (0, 180), on("Customize_Body", "BuyThisSkin"), colour=[0.2, 0.6, 0.3, 1], active=False),
        image("SkinSilverIcon", (-90, 110), (40, 40), [0.78, 0.8, 0.85, 1], active=False),
        image("SkinGoldIcon", (-90, 110), (40, 40), GOLD, active=False),
        text("SkinPrice", "", (20, 110), (160, 44), 30, active=False),
        dict(image("SkinOwned", (0, 110), (200, 44), [0.16, 0.4, 0.2, 1], active=False),
             children=[text("Label", "OWNED", (0, 0), (200, 44), 26)]),
        button("EyesBtn", "EYES", (-30, 30), on("Customize_Body", "ChangeEyeColor"), (200, 70)),
        image("EyePupil", (110, 30), (40, 40), [0.65, 0.2, 0, 1]),
        button("NormalBtn", "SKIN DETAIL", (0, -50), on("Customize_Body", "Switch_Body_Normal")),
        button("TattooBtn", "TATTOO", (0, -130), on("Customize_Body", "Change_Tattoos")),
        text("WeightLabel", "WEIGHT", (0, -200), (300, 40), 24, GOLD),
        bar("WeightBar", (0, -240), on("Customize_Body", "Body_Weight")),
        text("HeightLabel", "HEIGHT", (0, -290), (300, 40), 24, GOLD),
        bar("HeightBar", (0, -330), on("Customize_Body", "Body_Height"))])
    for n in body["children"]:
        if n["name"] in ("WeightBar", "HeightBar"):
            n["components"][0]["fields"]["sizeDelta"] = [300, 40]
    hair = column("Hair", -430, [
        text("Title", "HAIR", (0, 340), (300, 50), 32, GOLD),
        button("HairBtn", "HAIR", (0, 260), on("Custom_Hairs_Beards", "ChangeHairs")),
        button("BuyHairBtn", "BUY HAIR", (0, 180), on("Custom_Hairs_Beards", "BuyThisSkin"), colour=[0.2, 0.6, 0.3, 1], active=False),
        image("HairSilverIcon", (-90, 110), (40, 40), [0.78, 0.8, 0.85, 1], active=False),
        image("HairGoldIcon", (-90, 110), (40, 40), GOLD, active=False),
        text("HairPrice", "", (20, 110), (160, 44), 30, active=False),
        dict(image("HairOwned", (0, 110), (200, 44), [0.16, 0.4, 0.2, 1], active=False),
             children=[text("Label", "OWNED", (0, 0), (200, 44), 26)]),
        button("BeardBtn", "BEARD", (0, 30), on("Custom_Hairs_Beards", "ChangeBeard")),
        button("HairColorBtn", "HAIR COLOUR", (0, -50), on("Custom_Hairs_Beards", "Change_Hair_Color")),
        button("BeardColorBtn", "BEARD COLOUR", (0, -130), on("Custom_Hairs_Beards", "Change_Beard_Color")),
        text("ClothesTitle", "CLOTHES", (0, -200), (300, 50), 32, GOLD),
        button("GlovesBtn", "GLOVES", (0, -255), on("Custom_Clothes", "Gloves_Change"), (220, 60)),
        button("ShortsBtn", "SHORTS", (0, -330), on("Custom_Clothes", "Shorts_Change"), (220, 60))])
    back_main = [call("", "PlayerLooks", "Back_MainScene")]
    looks_panel = {"name": "LooksPanel", "active": False, "components": [rect((0, 0), (1920, 1080))], "children": [
        body, hair,
        button("MainBtn", "DONE", (-600, -470), [call(s, "PlayerLooks", "Back_MainScene"), call("", "ShowObjects", "Show")],
               (220, 70), GREY, [{"type": "ShowObjects", "fields": {
                   "ShowList": [main, "HeaderModel"], "HideList": [looks, "ModelStage"]}}]),
        button("TurnLeftBtn", "<<", (-60, -330), turn("Start_Turn_Left"), (100, 70), GREY),
        button("TurnRightBtn", ">>", (760, -330), turn("Start_Turn_Right"), (100, 70), GREY)]}
    hint = panel("FirstVisitHint", (0, 0), (900, 300), [
        text("Text", "Type a name, pick a country, then LOOKS to dress your fighter.", (0, 40), (840, 120), 30),
        button("CloseBtn", "OK", (0, -90), [call("Canvas/FirstVisitHint", "", "SetActive", False)], (160, 70), GREY)],
        active=False)

    def model(name, x):
        return {"template": "Customize/Model", "name": name, "position": [x, 0, 0], "rotation": [2.5, 180, 0], "scale": [15, 15, 15]}

    objects3d = [
        {"name": "Dummy", "components": [{"type": "FighterStats"}]},
        {"template": "Customize/Model", "name": "HeaderModel", "position": [0.45, 0.35, 0], "rotation": [2.5, 180, 0]},
        {"name": "ModelStage", "active": False, "position": [0, 0.35, 0], "scale": [1 / 15, 1 / 15, 1 / 15],
         "children": [model("Player_KB_GO", -4.5), model("Player_Korvath_GO", 13.5), hair_set()]},
        sound("CashSound", "Win Jingle"), sound("DeniedSound", "Beep")]
    return scripts, objects3d, [main_panel, looks_panel, hint]


def see_through(canvas):
    # The models stand behind the interface: the full-screen backdrop must not hide them.
    for c in canvas["children"]:
        if c["name"] == "Background":
            for comp in c["components"]:
                if comp["type"] == "Image":
                    comp["fields"]["color"][3] = 0


def put(children, nodes, before=None):
    names = {n["name"] for n in nodes}
    kept = [c for c in children if c.get("name") not in names]
    at = len(kept)
    if before:
        at = next((i for i, c in enumerate(kept) if c.get("name") == before), at)
    return kept[:at] + nodes + kept[at:]


def write(path, data):
    out = json.dumps(data, indent=1) + "\n"
    if not os.path.exists(path) or open(path).read() != out:
        open(path, "w").write(out)


def rename(node, old, new):
    if node.get("name") == old:
        node["name"] = new
    for c in node.get("children", []):
        rename(c, old, new)


def customization_scene(name, online):
    path = os.path.join(ROOT, "Scenes", name + ".json")
    scene = json.load(open(path))
    root = scene["objects"][0]
    scripts, objects3d, widgets = customization(name, online)
    canvas = next(c for c in root["children"] if c["name"] == "Canvas")
    # The screen's buys write the counters by these names.
    for c in canvas["children"]:
        if c["name"] == "Counters":
            c["name"] = "All_GlobalPoints_Prefab"
    rename(canvas, "GoldCounter", "Gold")
    rename(canvas, "SilverCounter", "Coins")
    see_through(canvas)
    canvas["children"] = put(canvas["children"], widgets, before="LoadingScreen")
    after_sync = [c for c in root["children"] if c["name"] in ("FirstLaunch", "Sync")]
    rest = [c for c in root["children"] if c["name"] not in ("FirstLaunch", "Sync")]
    rest = put(rest, objects3d, before="Canvas")
    root["children"] = put(after_sync, [scripts]) + [c for c in rest if c["name"] != scripts["name"]]
    write(path, scene)


# ---------------------------------------------------------------- the cosmetic stores

def stores():
    counters = "Canvas/Counters/GoldCounterPanel/GoldCounter", "Canvas/Counters/SilverCounterPanel/SilverCounter"
    base = "Canvas/CosmeticStores"
    kinds = [("GlovesStore", "GLOVES", "Gloves_Store", "Gloves"), ("TeamGlovesStore", "TEAM SET", "Gloves_Store", "Gloves"),
             ("HairStore", "HAIR", "Hair_Store", "Hairs"), ("ShortsStore", "SHORTS", "Shorts_Store", "Shorts"),
             ("TattooStore", "TATTOOS", "Tattoo_Store", "Tattoo")]
    previews = {"GlovesStore": "GlovesPreview", "TeamGlovesStore": "GlovesPreview", "HairStore": "HairPreview",
                "ShortsStore": "ShortsPreview", "TattooStore": None}
    left = {"Gloves": "SwipeLeftGloves", "Hairs": "SwipeLeftHairs", "Shorts": "SwipeLeftShorts", "Tattoo": "SwipeLeftTattoo"}
    right = {k: v.replace("Left", "Right") for k, v in left.items()}
    buy = {"Gloves": "BuyThisGloves", "Hairs": "BuyThisHair", "Shorts": "BuyThisShort", "Tattoo": "BuyThisTattoo"}
    panels, tabs = [], []
    for i, (name, caption, comp, w) in enumerate(kinds):
        p = base + "/" + name + "/Panel"
        fields = {"Hide": [p + "/LeftBtn", p + "/RightBtn", p + "/BuyBtn", p + "/PriceGold", p + "/PriceSilver"],
                  "Show": [p + "/SoldOut"], "Gold_GO": counters[0], "Global_Silver": counters[1],
                  "BeepSoundGO": "Canvas/RefusalSound", "Short_Price_Text_Gold": p + "/PriceGold",
                  "Short_Price_Text_Silver": p + "/PriceSilver"}
        if comp == "Gloves_Store":
            fields.update({"udb": "Sync", "KorvathBool": name == "TeamGlovesStore", "GlovesMesh": "GlovesPreview/Gloves",
                           "ShortsMesh": "GlovesPreview/Shorts", "BootsMesh": "GlovesPreview/Boots"})
        elif comp == "Hair_Store":
            fields["HeadPlayer1Bone"] = "HairPreview/Head"
        elif comp == "Shorts_Store":
            fields.update({"VisualBtnGO": base + "/Tabs/ShortsTab", "BackBtn_Multiplayer_GO": "Canvas/BackBtnMultiplayer",
                           "NormalBacktnGO": "Canvas/BackBtn", "Shorts_GO": p, "ShortsMesh": "ShortsPreview/Shorts"})
        on = lambda m: [call(base + "/" + name, comp, m)]
        # The store stays active so that it builds its offer when the scene opens; its panel shows.
        panels.append({"name": name, "components": [
            rect((0, 0), (1920, 1080)), {"type": comp, "fields": fields},
            {"type": "AudioSource", "fields": {"playOnAwake": False}},
            {"type": "PlaySingleAudio", "fields": {"SoundFile": "Win Jingle"}}], "children": [{"name": "Panel", "active": False, "components": [
            rect((-400, -80), (760, 420)), {"type": "Image", "fields": {"color": PANEL, "raycastTarget": False}}], "children": [
            text("Title", caption, (0, 160), (600, 60), 40, GOLD),
            button("LeftBtn", "<", (-290, 0), on(left[w]), (100, 80), GREY),
            button("RightBtn", ">", (290, 0), on(right[w]), (100, 80), GREY),
            text("PriceGold", "", (0, 40), (300, 60), 40, GOLD, active=False),
            text("PriceSilver", "", (0, 40), (300, 60), 40, [0.8, 0.82, 0.88, 1], active=False),
            button("BuyBtn", "BUY", (0, -80), on(buy[w]), (240, 80), [0.2, 0.6, 0.3, 1]),
            text("SoldOut", "SOLD OUT", (0, -10), (500, 70), 44, [0.9, 0.4, 0.35, 1], active=False)]}]})
    for i, (name, caption, comp, w) in enumerate(kinds):
        others = [base + "/" + n + "/Panel" for n, *_ in kinds if n != name]
        shown = [base + "/" + name + "/Panel"] + ([previews[name]] if previews[name] else [])
        hidden = others + [v for v in {"GlovesPreview", "HairPreview", "ShortsPreview"} if v != previews[name]]
        calls = [call("", "ShowObjects", "Show")]
        if comp in ("Shorts_Store", "Tattoo_Store"):
            calls.append(call(base + "/" + name, comp, "Activate_Visual_Store"))
        tab = button(name.replace("Store", "Tab"), caption, (-520 + 260 * i, 0), calls, (240, 70), BLUE,
                     [{"type": "ShowObjects", "fields": {"ShowList": shown, "HideList": sorted(hidden)}}])
        tabs.append(tab)
    widgets = {"name": "CosmeticStores", "components": [rect((0, 0), (1920, 1080))], "children": [
        {"name": "Tabs", "components": [rect((0, 250), (1400, 90))], "children": tabs}] + panels}
    preview_parts = lambda names: [{"name": n, "components": [{"type": "SkinnedMeshRenderer", "fields": {
        "materials": [{"name": n, "mainTexture": "_BaseMap"}, {"name": n + " Trim", "mainTexture": "_BaseMap"}],
        "sharedMesh": {"name": n}}}], "position": [0, 0.35 * i, 0], "scale": [0.3, 0.25, 0.3]} for i, n in enumerate(names)]
    head = find(json.load(open(os.path.join(ROOT, "PrefabMeshes", "Base.json"))), "mixamorig:Head")
    hair_parts = [copy.deepcopy(c) for c in head["children"] if c["name"].startswith("Hair")]
    objects3d = [
        {"name": "GlovesPreview", "active": False, "position": [1.3, 1.0, 0], "children": preview_parts(["Gloves", "Shorts", "Boots"])},
        {"name": "HairPreview", "active": False, "position": [1.3, 1.4, 0], "children": [{"name": "Head", "scale": [0.3, 0.3, 0.3], "children": hair_parts}]},
        {"name": "ShortsPreview", "active": False, "position": [1.3, 1.2, 0], "children": [{"name": "Shorts", "components": [
            {"type": "SkinnedMeshRenderer", "fields": {"materials": [{"name": "Shorts"}], "sharedMesh": {"name": "Shorts"}}}],
            "scale": [0.5, 0.35, 0.3]}]}]
    extra = [sound("RefusalSound", "Beep") | {"name": "RefusalSound"},
             button("BackBtnMultiplayer", "BACK", (170, -70), [call("", "SaveToDB", "SaveThenLoadScene", "Multiplayer")],
                    (260, 80), GREY, [{"type": "SaveToDB", "fields": {"udb": "Sync"}}], active=False)]
    extra[1]["components"][0] = rect((170, -70), (260, 80), (0, 1))
    return widgets, objects3d, extra


def store_scene():
    path = os.path.join(ROOT, "Scenes", "Store.json")
    scene = json.load(open(path))
    root = scene["objects"][0]
    widgets, objects3d, extra = stores()
    canvas = next(c for c in root["children"] if c["name"] == "Canvas")
    see_through(canvas)
    for c in canvas["children"]:
        if c["name"] == "Subtitle":
            c["components"][1]["fields"]["text"] = "New fighters, gloves, hair, shorts and tattoos"
    canvas["children"] = put(canvas["children"], [widgets] + extra, before="LoadingScreen")
    root["children"] = put(root["children"], objects3d, before="Canvas")
    write(path, scene)


os.makedirs(os.path.join(ROOT, "Customize"), exist_ok=True)
write(os.path.join(ROOT, "Customize", "Model.json"), model_template())
write(os.path.join(ROOT, "Animators", "CustomizeTurn.json"), turn_controller())
customization_scene("Customization", False)
customization_scene("MultiplayerCustomization", True)
store_scene()
