#!/usr/bin/env python3
# Puts the shell into every menu scene: the options panel under the scene root, the menu music and
# sound setting and the frame-rate display as root objects, a click sound on every
# button, and a rotating tip on the loading screen. Running it again changes nothing.
import json, os, sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes")
skip = {"MMA_GameScene", "FightCountdown", "Cinematics", "LockerRoom", "EmptyScene", "IconStage", "DevTools"}

ROOT_NODES = [
    {"name": "MenuSound", "components": [
        {"type": "Sound_ON_OFF"},
        {"type": "MusicBetweenScenes", "fields": {"MusicLoopSceneBool": True, "InstantiateGO": "Shell/LoopSound"}}]},
    {"template": "Shell/FPS_CounterGO", "name": "FPS_CounterGO"},
]
TIP = {"name": "Tip", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 120],
                                         "sizeDelta": [1400, 60], "pivot": [0.5, 0.5]}},
    {"type": "Text", "fields": {"text": "", "fontSize": 28}},
    {"type": "RandomGameTips"}]}


def rect(anchor, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos,
                                                "sizeDelta": size, "pivot": [0.5, 0.5]}}


def label(name, text, pos, size, font=28):
    return {"name": name, "components": [rect([0.5, 0.5], pos, size), {"type": "Text", "fields": {"text": text, "fontSize": font}}]}


def button(name, caption, pos, calls, colour=(0.4, 0.42, 0.48, 1)):
    return {"name": name, "components": [
        rect([0.5, 0.5], pos, [200, 70]), {"type": "Image", "fields": {"color": list(colour)}},
        {"type": "Button", "fields": {"onClick": calls}}], "children": [label("Label", caption, [0, 0], [200, 70])]}


def panel(name, children, size=(1100, 560)):
    return {"name": name, "active": False, "components": [
        rect([0.5, 0.5], [0, 0], list(size)), {"type": "Image", "fields": {"color": [0.13, 0.16, 0.24, 0.97]}}],
        "children": children}


def hide(path):
    return {"target": path, "method": "SetActive", "argument": False}


# MainMenu's pop-out banners, on every second visit, with swipe buttons.
BANNERS = [("LeagueBanner", "THE LEAGUE: fight your way to the play-offs"),
           ("DailyBanner", "DAILY REWARDS: come back every day for gold and tickets"),
           ("OnlineBanner", "ONLINE: ten wins in a row take the belt")]


def banner_panel():
    banners = [{"name": n, "active": False, "components": [rect([0.5, 0.5], [0, 60], [900, 300]),
                {"type": "Image", "fields": {"color": [0.2, 0.3, 0.55, 1]}}],
                "children": [label("Label", t, [0, 0], [860, 120], 40)]} for n, t in BANNERS]
    return panel("BannerPanel", banners + [
        button("SwipeLeftBtn", "<", [-420, -210], [{"target": "Canvas/Banners", "component": "PopOutBanners", "method": "SwipeLeft"}]),
        button("SwipeRightBtn", ">", [420, -210], [{"target": "Canvas/Banners", "component": "PopOutBanners", "method": "SwipeRight"}]),
        button("BannerCloseBtn", "CLOSE", [0, -210], [hide("Canvas/BannerPanel")])])


# Career's notices: the earned ability points after a won stage, the hints panel every tenth stage.
def career_notices():
    return [panel("AbilityEarnedBorder", [
                label("Title", "ABILITY POINTS EARNED", [0, 150], [900, 80], 44),
                label("CoinsText", "0", [0, 20], [600, 120], 72),
                button("AbilityCloseBtn", "OK", [0, -200], [hide("Canvas/AbilityEarnedBorder")])]),
            panel("HintsPanel", [
                label("Title", "HINTS", [0, 180], [900, 80], 44),
                label("Text", "Train your fighter in the Training Room, upgrade your moves and use boosts before hard fights.",
                      [0, 30], [1000, 200], 32),
                button("HintsCloseBtn", "OK", [0, -200], [hide("Canvas/HintsPanel")])])]


def add_click_sound(node):
    comps = node.get("components", [])
    button = next((c for c in comps if c.get("type") == "Button"), None)
    if button and not any(c.get("type") == "ButtonSound" for c in comps):
        fields = button.setdefault("fields", {})
        fields.setdefault("onClick", []).append({"target": ".", "component": "ButtonSound", "method": "PressedBtnSound"})
        if not any(c.get("type") == "AudioSource" for c in comps):
            comps.append({"type": "AudioSource", "fields": {"playOnAwake": False}})
        comps.append({"type": "ButtonSound", "fields": {"BtnSound": "Button Click"}})
    for child in node.get("children", []):
        if "template" not in child:
            add_click_sound(child)


def child(node, name):
    return next((c for c in node.get("children", []) if c.get("name") == name), None)


for f in sorted(os.listdir(root)):
    name, ext = os.path.splitext(f)
    if ext != ".json" or name in skip:
        continue
    path = os.path.join(root, f)
    scene = json.load(open(path))
    objects = scene["objects"]
    top = next((o for o in objects if o.get("name") == name), None)
    if top is None:
        print("no root object", name)
        continue
    canvas = child(top, "Canvas")
    if canvas:
        add_click_sound(canvas)
        kids = canvas.setdefault("children", [])
        at = next((i for i, c in enumerate(kids) if c.get("name") == "LoadingScreen"), len(kids))
        if name == "MainMenu" and not child(canvas, "Banners"):
            banner_nodes = [{"name": "Banners", "components": [{"type": "PopOutBanners", "fields": {
                "banners": ["Canvas/BannerPanel/" + n for n, _ in BANNERS], "bannerPanel": "Canvas/BannerPanel"}}]},
                banner_panel()]
            for n in banner_nodes:
                add_click_sound(n)
            kids[at:at] = banner_nodes
        if name == "Career" and not child(canvas, "Notices"):
            nodes = career_notices() + [{"name": "Notices", "components": [{"type": "Hints_AbillityShow", "fields": {
                "HintsGO": "Canvas/HintsPanel", "Show_Abillity_earned_Border": "Canvas/AbilityEarnedBorder",
                "Coins_Text": "Canvas/AbilityEarnedBorder/CoinsText"}}]}]
            for n in nodes:
                add_click_sound(n)
            kids[at:at] = nodes
        loading = child(canvas, "LoadingScreen")
        if loading and not child(loading, "Tip"):
            loading.setdefault("children", []).append(json.loads(json.dumps(TIP)))
    if not child(top, "OptionsPanel"):
        kids = top.setdefault("children", [])
        at = kids.index(canvas) + 1 if canvas else len(kids)
        kids.insert(at, {"template": "Shell/OptionsPanel", "name": "OptionsPanel"})
    for node in ROOT_NODES:
        if not any(o.get("name") == node["name"] for o in objects):
            objects.append(json.loads(json.dumps(node)))
    with open(path, "w") as out:
        json.dump(scene, out, indent=1, ensure_ascii=False)
        out.write("\n")
    print("shell in", name)
