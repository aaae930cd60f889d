#!/usr/bin/env python3
"""Writes the knock-down, critical-state and tap-bar part of the fight scene: the places where a
fallen fighter and the counting referee are put, the referee's return mark, the charge and
critical sounds, the HUD's count object, each fighter's knock-down icons, body icon and critical
icon, the player's clinch button, and the bar and tap button of the tap-bar contest.

The fight scene (assets/Scenes/MMA_GameScene.json) belongs to the fight set-up; this script only
replaces its own group under the scene root ("KnockDownPresentation") and its own objects under
"HUD" (the count "HUD/Count", "KnockDowns", "BodyIcon" and "CriticalIcon" under each fighter's
HUD, "HUD/Specials/ClinchBtn", "Progress" and "Tap" under "HUD/MiniGameBarBorder"), and fills the
fields of HealthScript, CornerMiniGame, the player's InputScript and StartScript where they are
not set yet. Clips are appended to assets/Audio/clips.json, never rewritten. Run it again after
changing it:

    python3 tools/gen_knockdown_presentation.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
G = "KnockDownPresentation/"  # references from the scene root

COUNT_WORDS = ["One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"]
CLIPS = {"Charge Ready": 0.6, "Critical Hit": 1.2, "Referee Hands Up": 1.0, "Referee Out": 1.2,
         "Knockdown Grunt 1": 0.8, "Knockdown Grunt 2": 0.9}
CLIPS.update({"Referee " + w: 0.7 for w in COUNT_WORDS})


def path(*parts):
    return os.path.join(ROOT, *parts)


def load(p):
    with open(p) as f:
        return json.load(f)


def save(p, data):
    tmp = p + ".tmp"
    with open(tmp, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    os.replace(tmp, p)


def write_clips():
    clips = load(path("Audio", "clips.json"))
    for name, seconds in CLIPS.items():
        clips.setdefault(name, seconds)
    save(path("Audio", "clips.json"), clips)


def rect(anchor, x, y, w, h):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "anchoredPosition": [x, y], "sizeDelta": [w, h],
                                                "pivot": [0.5, 0.5]}}


def place(name, position, rotation=(0, 0, 0)):
    return {"name": name, "position": list(position), "rotation": list(rotation)}


def sound(name, extra=()):
    return {"name": name, "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}}] + list(extra)}


def group():
    return {"name": "KnockDownPresentation", "children": [
        {"name": "Places", "children": [
            # The fallen fighter lies near the ring centre; the referee counts beside it.
            place("KO_POS", (0, 0, 0.6), (0, 180, 0)),
            place("RefKOPos", (1.1, 0, 0.2), (0, -60, 0)),
            place("AIRefStartPos", (2.2, 0, 0), (0, -90, 0)),
        ]},
        {"name": "Audio", "children": [
            sound("ChargeSound"),
            sound("CriticalSound", [{"type": "PlaySingleAudio", "fields": {"SoundFile": "Critical Hit"}}]),
        ]},
    ]}


def fighter_hud(side):
    icons = [{"name": "Icon%d" % i, "active": False,
              "components": [rect((0.5, 1) if side == 1 else (0.5, 1), (-260 if side == 1 else 260) + 40 * i, -150,
                                  32, 32),
                             {"type": "Image", "fields": {"sprite": "UI/Button"}}]} for i in range(3)]
    x = -420 if side == 1 else 420
    return [
        {"name": "KnockDowns", "components": [rect((0.5, 1), 0, 0, 0, 0)], "children": icons},
        {"name": "BodyIcon", "components": [rect((0.5, 1), x, -150, 48, 64),
                                            {"type": "Image", "fields": {"sprite": "UI/Button"}}]},
        {"name": "CriticalIcon", "active": False,
         "components": [rect((0.5, 1), x, -220, 64, 64), {"type": "Image", "fields": {"sprite": "UI/Button"}}]},
    ]


def count_object():
    fields = {"CountDownText": "HUD/Count", "AudioS": "HUD/Count", "HandsUp": "Referee Hands Up",
              "Out": "Referee Out", "BackGroundBeep": G + "Audio/ChargeSound", "Beep": "Beep",
              "Player1HealthScript": "Player1", "Player2HealthScript": "Player2"}
    fields.update({w: "Referee " + w for w in COUNT_WORDS})
    return {"name": "Count", "active": False, "components": [
        rect((0.5, 0.5), 0, 200, 300, 160),
        {"type": "Text", "fields": {"fontSize": 96}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "CountDown", "fields": fields}]}


def clinch_button():
    return {"name": "ClinchBtn", "active": False, "components": [
        rect((1, 0), -460, 220, 140, 140),
        {"type": "Image", "fields": {"sprite": "UI/Button"}},
        {"type": "Button", "fields": {"onClick": [
            {"target": "Controller", "component": "Controller", "method": "ClinchFunction"},
            {"target": "Player1", "component": "InputScript", "method": "DisableClinchButton"}]}}]}


def bar_children():
    return [
        {"name": "Progress", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                 "anchoredPosition": [0, 0], "sizeDelta": [40, 360],
                                                 "pivot": [0.5, 0]}},
            {"type": "Image", "fields": {"sprite": "UI/Button"}}]},
        {"name": "Tap", "components": [
            rect((0.5, 0), 0, -90, 220, 120),
            {"type": "Image", "fields": {"sprite": "UI/Button"}},
            {"type": "Button", "fields": {"onClick": [
                {"target": "HUD/MiniGameBarBorder", "component": "CornerMiniGame", "method": "ButtonPushEnergy"}]}}]},
    ]


def health_fields(side):
    me = "Player%d" % side
    fields = {
        "painSoundSource": me, "knockdownGrunts": ["Knockdown Grunt 1", "Knockdown Grunt 2"],
        "StartScriptS": "Controller", "EndingS": "Controller", "touchS": "Controller",
        "roundpointScript": "Controller", "roundtimerS": "Controller", "countDownS": "HUD/Count",
        "GettingUpCamGO": "MatchPresentation/FightCams/GettingUpCam", "LogoTransition": "MatchHUD/LogoTransition",
        "UI_Elements": ["HUD/Player1", "HUD/Player2", "HUD/Specials", "HUD/Movement"],
        "KO_POS": G + "Places/KO_POS", "ref_KO_POS": G + "Places/RefKOPos",
        "ColldierKOCenter": [0, 0.3, 0], "ColldierCenterIngame": [0, 0.9, 0],
        "kdIcons": ["HUD/%s/KnockDowns/Icon%d" % (me, i) for i in range(3)],
        "BodyImage": "HUD/%s/BodyIcon" % me, "criticalIcon": "HUD/%s/CriticalIcon" % me,
        "CriticalSoundGO": G + "Audio/CriticalSound",
        "ParticleSoundGO": G + "Audio/ChargeSound", "ParticleSound": "Charge Ready",
    }
    return fields


def fill(component, fields):
    current = component.setdefault("fields", {})
    for k, v in fields.items():
        current.setdefault(k, v)


def replace_child(parent, node):
    kids = parent.setdefault("children", [])
    for i, k in enumerate(kids):
        if k.get("name") == node["name"]:
            kids[i] = node
            return
    kids.append(node)


def child(parent, name):
    return next((k for k in parent.get("children", []) if k.get("name") == name), None)


def merge_fight_scene():
    scene_path = path("Scenes", "MMA_GameScene.json")
    if not os.path.exists(scene_path):
        print("no fight scene yet: nothing merged")
        return
    scene = load(scene_path)
    root = scene["objects"][0]
    replace_child(root, group())

    hud = child(root, "HUD")
    if hud:
        replace_child(hud, count_object())
        for side in (1, 2):
            side_hud = child(hud, "Player%d" % side)
            if side_hud:
                for node in fighter_hud(side):
                    replace_child(side_hud, node)
        specials = child(hud, "Specials")
        if specials:
            replace_child(specials, clinch_button())
        bar = child(hud, "MiniGameBarBorder")
        if bar:
            for node in bar_children():
                replace_child(bar, node)
            for c in bar.get("components", []):
                if c["type"] == "CornerMiniGame":
                    fill(c, {"ProgressBarImg": "HUD/MiniGameBarBorder/Progress", "Player_1": "Player1",
                             "Player_2": "Player2", "MainCamScript": "Main Camera",
                             "IntervallGet": 12, "Interval": 0.3, "HardTime": 0.8})

    for side in (1, 2):
        f = child(root, "Player%d" % side)
        if not f:
            continue
        for c in f.get("components", []):
            if c["type"] == "HealthScript":
                fill(c, health_fields(side))
            if c["type"] == "InputScript" and side == 1:
                fill(c, {"clinchButton": "HUD/Specials/ClinchBtn"})

    controller = child(root, "Controller")
    if controller:
        for c in controller.get("components", []):
            if c["type"] == "StartScript":
                fill(c, {"refCounting": "Referee", "AIRefStartPos": G + "Places/AIRefStartPos"})
    save(scene_path, scene)


def main():
    write_clips()
    merge_fight_scene()


if __name__ == "__main__":
    main()
