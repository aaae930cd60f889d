#!/usr/bin/env python3
"""Writes the end-of-fight sequence's part of the fight scene: the ring-scene, replay and fixed
replay cameras, the standing places of the ring and final scenes, the recorder of the fight, the
triple bell, announcer, crowd ambience and ending sounds, the corner crews and ring staff of the
final scene, the flash, logo, replay panel and skip control, and the small animator controllers
these use.

The fight scene (assets/Scenes/MMA_GameScene.json) belongs to the fight set-up; this script only
replaces its own group under the scene root ("EndingPresentation"), fills the fields of Ending
and the end-scene fields of StartScript where they are not set yet, and adds an audio source to
"Controller" and the shirt and pose handler (FixRotationOnKeyFrame) to both fighters when they are
missing. Clips are appended to assets/Audio/clips.json, never rewritten. Run it again after
changing it:

    python3 tools/gen_ending_presentation.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
G = "EndingPresentation/"  # references from the scene root


def path(*parts):
    return os.path.join(ROOT, *parts)


def load(p):
    with open(p) as f:
        return json.load(f)


def save(p, data):
    os.makedirs(os.path.dirname(p), exist_ok=True)
    tmp = p + ".tmp"
    with open(tmp, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    os.replace(tmp, p)


# ---------------------------------------------------------------- clips

CLIPS = {
    "KO Hit": 1.2, "KO Hit 2": 1.2, "Logo Whoosh": 0.8, "Ending Theme": 12.0, "Triple Bell": 3.0,
    "Crowd Ambience": 30.0, "Scream": 1.5, "Punch Slow 1": 0.7, "Punch Slow 2": 0.7, "Punch Slow 3": 0.8,
    "Announcer Welcome": 3.5, "Announcer Welcome 2": 3.5, "Announcer KO": 2.5, "Announcer TKO": 2.8,
    "Announcer Decision": 3.2, "Announcer Submission": 3.0,
}


def write_clips():
    clips = load(path("Audio", "clips.json"))
    for name, seconds in CLIPS.items():
        clips.setdefault(name, seconds)
    save(path("Audio", "clips.json"), clips)


# ---------------------------------------------------------------- animator controllers

def clip(name, length, loop=False):
    return {"name": name, "length": length, "loop": loop}


def write_controllers():
    # Cameras and overlays of the ending: one state per animation the sequence plays.
    back = [{"to": "Idle", "exitTime": 1.0, "duration": 0.0}]
    once = ["Colorize", "FlashingAnimation", "BoxingLogoAnim"]
    held = ["FinalEndCam", "FirstReplayCamAnim", "SecondReplayCamReplay", "ThirdAnimationReplay"]
    save(path("Animators", "EndingPresentation.json"), {
        "parameters": [],
        "clips": [clip("CameraIdle", 1.0, True), clip("Colorize", 1.45), clip("FlashingAnimation", 0.6),
                  clip("BoxingLogoAnim", 1.2), clip("FinalEndCam", 4.0), clip("FirstReplayCamAnim", 2.5),
                  clip("SecondReplayCamReplay", 2.5), clip("ThirdAnimationReplay", 2.5)],
        "layers": [{"name": "Base Layer", "weight": 1, "entry": "Idle",
                    "states": [{"name": "Idle", "clip": "CameraIdle"}] +
                    [{"name": n, "clip": n, "transitions": back} for n in once] +
                    [{"name": n, "clip": n} for n in held]}]})
    # The corner crews of the final scene.
    save(path("Animators", "CornerCrew.json"), {
        "parameters": [{"name": "Victory", "type": "Bool", "default": False},
                       {"name": "Defeat", "type": "Bool", "default": False}],
        "clips": [clip("CrewIdle", 2.0, True), clip("CrewVictory", 2.0, True), clip("CrewDefeat", 2.0, True)],
        "layers": [{"name": "Base Layer", "weight": 1, "entry": "Idle", "states": [
            {"name": "Idle", "clip": "CrewIdle", "transitions": [
                {"to": "Victory", "conditions": [["Victory", "If"]], "duration": 0.25},
                {"to": "Defeat", "conditions": [["Defeat", "If"]], "duration": 0.25}]},
            {"name": "Victory", "clip": "CrewVictory"},
            {"name": "Defeat", "clip": "CrewDefeat"}]}]})


# ---------------------------------------------------------------- the group

def place(name, position, rotation=(0, 0, 0)):
    return {"name": name, "position": list(position), "rotation": list(rotation)}


def camera(name, position, rotation, animated=True, children=(), extra=()):
    comps = [{"type": "Camera", "fields": {"fieldOfView": 40}}]
    if animated:
        comps.append({"type": "Animator", "fields": {"controller": "EndingPresentation"}})
    return {"name": name, "active": False, "position": list(position), "rotation": list(rotation),
            "components": comps + list(extra), "children": list(children)}


def sub_camera():
    node = camera("SubCam", (0, 0, 0), (0, 0, 0))
    node["active"] = True
    return node


def follow_camera(name, position, rotation):
    return camera(name, position, rotation, animated=False, extra=[{"type": "ReplayCams", "fields": {
        "Player1WinsBool": False, "Player1Head": "Player1/HeadPlayer1", "Player2Head": "Player2/Head_Player2"}}])


def source(play_on_awake=False, clip_name=None):
    fields = {"playOnAwake": play_on_awake}
    if clip_name:
        fields["clip"] = clip_name
    return {"type": "AudioSource", "fields": fields}


def rect(x, y, w, h):
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                "anchoredPosition": [x, y], "sizeDelta": [w, h], "pivot": [0, 0]}}


def button(name, x, y, w, h, method, active=True):
    return {"name": name, "active": active, "components": [
        rect(x, y, w, h), {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "Controller", "component": "Ending", "method": method}]}}]}


def crew(name, member):
    return {"name": name, "children": [{"name": "%s%d" % (member, i), "components": [{"type": "Animator"}]}
                                       for i in (1, 2)]}


def ending_group():
    return {"name": "EndingPresentation", "children": [
        {"name": "Recorder", "components": [{"type": "ReplayRecorder", "fields": {
            "recordOnStart": True, "maxSeconds": 8.0, "targetTags": ["Player1", "Player2"]}}]},
        {"name": "Cameras", "children": [
            camera("EndingCam1", (3.2, 1.6, 3.2), (8, 225, 0), animated=False),
            camera("ReplayCam1", (0, 0.6, -3.0), (-4, 0, 0), children=[sub_camera()]),
            camera("ReplayCam2", (2.6, 2.2, 0), (20, -90, 0), children=[sub_camera()]),
            camera("ReplayCam3", (-2.2, 1.2, 2.2), (5, 135, 0), children=[sub_camera()]),
            follow_camera("ReplayCamRingside", (3.0, 1.4, 0.5), (5, -90, 0)),
            follow_camera("ReplayCamHigh", (0, 3.6, -2.8), (40, 0, 0)),
            follow_camera("ReplayCamLow", (-1.8, 0.4, -1.8), (-8, 45, 0)),
        ]},
        {"name": "Places", "children": [
            place("VictoryRopes", (2.3, 0, 2.3), (0, 45, 0)),
            place("PosLooser", (-2.2, 0, -2.2), (0, 45, 0)),
            place("WinnerPlaceEnd", (0.8, 0, 0), (0, -90, 0)),
            place("LooserPlaceEnd", (-0.8, 0, 0), (0, 90, 0)),
            place("RefEndPos", (0, 0, 0.7), (0, 180, 0)),
            place("KO_Winner", (0, 0, -0.5)),
            place("KO_Looser", (0, 0, 0.5), (0, 180, 0)),
        ]},
        {"name": "Effects", "children": [
            {"name": "FenceSequence", "active": False},
            {"name": "LaserLights", "active": False, "components": [{"type": "Light"}]},
        ]},
        {"name": "Audio", "children": [
            {"name": "TripleBell", "active": False, "components": [source(True, "Triple Bell")]},
            {"name": "EndingSounds", "components": [source()]},
            {"name": "CrowdAmbience", "components": [
                source(), {"type": "PlaySingleAudio", "fields": {"SoundFile": "Crowd Ambience"}}]},
            {"name": "Scream", "components": [source(), {"type": "PlaySingleAudio", "fields": {"SoundFile": "Scream"}}]},
            {"name": "Announcer", "components": [source(), {"type": "Announcer", "fields": {
                "WelcomeSound_Clip": "Announcer Welcome", "WelcomeSound1_Clip": "Announcer Welcome 2",
                "TKO_Sound_Clip": "Announcer TKO", "KO_Sound_Clip": "Announcer KO",
                "Winner_By_Decission": "Announcer Decision", "Winner_By_Submission": "Announcer Submission"}}]},
        ]},
        {"name": "Crews", "children": [
            {"name": "EndStaff", "active": False},
            crew("BlueCrew", "BlueCorner"),
            crew("RedCrew", "RedCorner"),
        ]},
        {"name": "EndingHUD", "components": [{"type": "Canvas", "fields": {"sortingOrder": 20}},
                                             {"type": "RectTransform", "fields": {
                                                 "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
         "children": [
            {"name": "Flash", "active": False, "components": [
                rect(0, 0, 1920, 1080), {"type": "Image"},
                {"type": "Animator", "fields": {"controller": "EndingPresentation"}}]},
            {"name": "LogoTransition", "active": False, "components": [
                rect(0, 0, 1920, 1080), {"type": "Image"},
                {"type": "Animator", "fields": {"controller": "EndingPresentation"}}]},
            {"name": "RecordingPanel", "active": False, "components": [rect(0, 0, 1920, 200)], "children": [
                button("SkipReplay", 1620, 40, 260, 120, "SkipRecording"),
                button("CamLeft", 40, 40, 160, 120, "SwitchReplayLeft"),
                button("CamRight", 240, 40, 160, 120, "SwitchReplayRight"),
            ]},
            button("SkipEnding", 1620, 40, 260, 120, "SkipEnding", active=False),
            {"name": "ReplayCaption", "active": False, "components": [
                rect(760, 900, 400, 80), {"type": "Text", "fields": {"text": "REPLAY", "fontSize": 48}}]},
        ]},
    ]}


def ending_fields():
    return {
        "EndingFlashingUI": G + "EndingHUD/Flash",
        "AnnouncerGO": G + "Audio/Announcer",
        "LaserLightsGO": G + "Effects/LaserLights",
        "trippleBellEnd": G + "Audio/TripleBell",
        "KO_Sound": "KO Hit",
        "KO_Sound2": "KO Hit 2",
        "AmbientSoundGO": G + "Audio/CrowdAmbience",
        "LogoTransitionSound": "Logo Whoosh",
        "MainCamGO": "Main Camera",
        "KO_Sound_Source": G + "Audio/EndingSounds",
        "UI_BtnsGO": "HUD/Specials",
        "ResetGOs": ["HUD/Player1", "HUD/Player2"],
        "victoryRopes": G + "Places/VictoryRopes",
        "PosLooser": G + "Places/PosLooser",
        "EndingCam1GO": G + "Cameras/EndingCam1",
        "LogoTransitionGO": G + "EndingHUD/LogoTransition",
        "JoyStickGO": "HUD/Movement",
        "fenceSequence": G + "Effects/FenceSequence",
        "replayDisclaimerText": G + "EndingHUD/ReplayCaption",
        "WinnerPlaceEndGO": G + "Places/WinnerPlaceEnd",
        "LooserPlaceEndGO": G + "Places/LooserPlaceEnd",
        "EndingThemeSound": "Ending Theme",
        "SkipGO": G + "EndingHUD/SkipEnding",
        "refEndPos": G + "Places/RefEndPos",
        "recordScript": G + "Recorder",
        "recordingPanel": G + "EndingHUD/RecordingPanel",
        "pitchedReplayPunch": ["Punch Slow 1", "Punch Slow 2", "Punch Slow 3"],
        "replayCams": [G + "Cameras/ReplayCamRingside", G + "Cameras/ReplayCamHigh", G + "Cameras/ReplayCamLow"],
        "ReplayCamGO1": G + "Cameras/ReplayCam1",
        "ReplayCamGO1_SubCam": G + "Cameras/ReplayCam1/SubCam",
        "ReplayCamGO2_SubCam": G + "Cameras/ReplayCam2/SubCam",
        "ReplayCamGO3_SubCam": G + "Cameras/ReplayCam3/SubCam",
        "ReplayCamGO2": G + "Cameras/ReplayCam2",
        "ReplayCamGO3": G + "Cameras/ReplayCam3",
        "KO_Winner_Transform": G + "Places/KO_Winner",
        "KO_Looser_Transform": G + "Places/KO_Looser",
    }


def end_scene_fields():
    # The director's members that only the end of the fight uses.
    return {
        "endStaff": G + "Crews/EndStaff",
        "BlueCrew": G + "Crews/BlueCrew",
        "RedCrew": G + "Crews/RedCrew",
        "blueCrewAnim": "CornerCrew",
        "redCrewAnim": "CornerCrew",
        "refEnding": "Referee",
    }


def fill(component, fields):
    current = component.setdefault("fields", {})
    for k, v in fields.items():
        current.setdefault(k, v)


def find(node, name):
    if node.get("name") == name:
        return node
    for c in node.get("children", []):
        found = find(c, name)
        if found:
            return found
    return None


def merge_fight_scene():
    scene_path = path("Scenes", "MMA_GameScene.json")
    if not os.path.exists(scene_path):
        print("no fight scene yet: nothing merged")
        return
    scene = load(scene_path)
    root = scene["objects"][0]
    kids = root.setdefault("children", [])
    node = ending_group()
    for i, k in enumerate(kids):
        if k.get("name") == node["name"]:
            kids[i] = node
            break
    else:
        kids.append(node)

    controller = next(k for k in kids if k.get("name") == "Controller")
    comps = controller.setdefault("components", [])
    for c in comps:
        if c["type"] == "Ending":
            fill(c, ending_fields())
        if c["type"] == "StartScript":
            fill(c, end_scene_fields())
    if not any(c["type"] == "AudioSource" for c in comps):
        comps.insert(0, source())  # the knock-out hit plays on the ending's own object

    for fighter in ("Player1", "Player2"):
        f = next((k for k in kids if k.get("name") == fighter), None)
        if not f:
            continue
        fc = f.setdefault("components", [])
        if not any(c["type"] == "FixRotationOnKeyFrame" for c in fc):
            fc.append({"type": "FixRotationOnKeyFrame", "fields": {"ScreamSoundGO": G + "Audio/Scream"}})
    save(scene_path, scene)


def main():
    write_clips()
    write_controllers()
    merge_fight_scene()


if __name__ == "__main__":
    main()
