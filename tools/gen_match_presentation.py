#!/usr/bin/env python3
"""Writes the match director's part of the fight scene: the opening's cameras, markers, staff and
presentation referee, the fight cameras' helpers, the ring audio's commentator and clips, the skip
buttons, the options panel and the round HUD pieces the director switches, the cage thud on the
ropes, and the small animator controllers these use.

The fight scene (assets/Scenes/MMA_GameScene.json) belongs to the fight set-up; this script only
replaces its own groups under the scene root ("MatchPresentation", "MatchHUD"), fills the fields
of the components it owns (StartScript, SkipScript, CameraScript, Sounds) where they are not set
yet, links Ending.optionsScript, and adds the cage thud to the rope objects when missing. Clips are
appended to assets/Audio/clips.json, never rewritten. Run it again after changing it:

    python3 tools/gen_match_presentation.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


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

COMMENTARY = {
    "comWelcomeSounds": [("Com Welcome %d" % i, 4.5) for i in (1, 2)],
    "comCornerSounds": [("Com Corner %d" % i, 3.8) for i in (1, 2, 3)],
    "comIntroSounds": [("Com Intro %d" % i, 3.2) for i in (1, 2, 3)],
    "comPunchSounds": [("Com Punch %d" % i, 1.6) for i in (1, 2, 3, 4)],
    "comPunchBody": [("Com Body Punch %d" % i, 1.5) for i in (1, 2)],
    "comPunchHook": [("Com Hook %d" % i, 1.4) for i in (1, 2)],
    "comPunchUppercut": [("Com Uppercut %d" % i, 1.5) for i in (1, 2)],
    "comBlockSounds": [("Com Block %d" % i, 1.8) for i in (1, 2, 3)],
    "comSounds": [("Com General %d" % i, 2.5) for i in (1, 2)],
    "criticalComSounds": [("Com Critical %d" % i, 2.2) for i in (1, 2, 3)],
    "comClinchSounds": [("Com Clinch %d" % i, 2.0) for i in (1, 2)],
    "KnockdownComSounds": [("Com Knockdown %d" % i, 2.6) for i in (1, 2, 3)],
    "GetUpFromKOComSounds": [("Com Got Up %d" % i, 2.1) for i in (1, 2)],
    "TryingGetUpFromKOComSounds": [("Com Trying To Get Up %d" % i, 2.4) for i in (1, 2)],
    "KOComSounds": [("Com Knockout %d" % i, 3.4) for i in (1, 2, 3)],
    "comBetweenTheRoundsSounds": [("Com Between Rounds %d" % i, 4.0) for i in (1, 2)],
    "comNextRoundSounds": [("Com Next Round %d" % i, 2.8) for i in (1, 2, 3)],
}

RING_CLIPS = {
    "KorvathBetweenTheRounds": ("Between Rounds Theme", 14.0),
    "BoxingBellSound": ("Bell", 2.4),
    "CriticalHitSound": ("Critical Hit Stinger", 1.2),
    "StartingSound": ("Walk In Music", 40.0),
    "StartingSoundKorvath": ("Walk In Theme", 40.0),
    "RoundEndsTapping": ("Round End Clapper", 3.0),
    "NewRoundSound": ("Between Rounds Music", 14.0),
    "BoxLogoSound": ("Whoosh", 0.8),
    "WinSound": ("Win Jingle", 4.0),
    "CompleteCriticalSound": ("Critical Complete Stinger", 1.5),
}

OTHER_CLIPS = {"Glove Touch": 0.6, "Cage Thud": 0.5, "Referee Greeting": 3.5}


def write_clips():
    clips = load(path("Audio", "clips.json"))
    wanted = dict(OTHER_CLIPS)
    for name, seconds in RING_CLIPS.values():
        wanted[name] = seconds
    for lines in COMMENTARY.values():
        wanted.update(dict(lines))
    for name, seconds in wanted.items():
        clips.setdefault(name, seconds)
    save(path("Audio", "clips.json"), clips)


# ---------------------------------------------------------------- animator controllers

def controller(name, parameters, states, clips, entry, any_state=()):
    return {"name": name, "parameters": parameters, "clips": clips,
            "layers": [{"name": "Base Layer", "weight": 1, "entry": entry, "states": states,
                        "anyState": list(any_state)}]}


def write_controllers():
    # The walk-out: a slow walk forward from the entrance toward the ring.
    save(path("Animators", "WalkOut.json"), controller(
        "WalkOut", [], [{"name": "WalkOut", "clip": "WalkOut"}],
        [{"name": "WalkOut", "length": 5.0, "loop": False,
          "rootMotion": {"displacement": [0, 0, 4.0], "turn": 0}}], "WalkOut"))
    # The greeting of both models: a step in, the glove touch, a step back.
    save(path("Animators", "Greeting.json"), controller(
        "Greeting", [], [{"name": "Greeting", "clip": "Greeting"}],
        [{"name": "Greeting", "length": 6.5, "loop": False,
          "events": [{"time": 3.2, "function": "PlayGreetGloveGround"}],
          "rootMotion": {"keys": [[0, 0, 0, 0, 0], [3.0, 0, 0, 0.3, 0], [6.5, 0, 0, 0, 0]]}}], "Greeting"))
    save(path("Animators", "RefereeGreeting.json"), controller(
        "RefereeGreeting", [], [{"name": "Instructions", "clip": "Instructions"}],
        [{"name": "Instructions", "length": 7.0, "loop": False}], "Instructions"))
    # The full-screen logo transition.
    save(path("Animators", "LogoTransition.json"), controller(
        "LogoTransition", [], [{"name": "Idle"}, {"name": "BoxingLogoAnim", "clip": "BoxingLogoAnim",
                                                  "transitions": [{"to": "Idle", "exitTime": 1.0}]}],
        [{"name": "BoxingLogoAnim", "length": 1.2, "loop": False}], "Idle"))
    # The fight camera's shake rig: one shake on the trigger, a loop while the bool is set.
    save(path("Animators", "CameraShake.json"), controller(
        "CameraShake",
        [{"name": "CamShake", "type": "Trigger"}, {"name": "CamShakeLoop", "type": "Bool", "default": False}],
        [{"name": "Still"},
         {"name": "Shake", "clip": "Shake", "transitions": [{"to": "Still", "exitTime": 1.0}]},
         {"name": "ShakeLoop", "clip": "ShakeLoop",
          "transitions": [{"to": "Still", "conditions": [["CamShakeLoop", "IfNot"]]}]}],
        [{"name": "Shake", "length": 0.35, "loop": False}, {"name": "ShakeLoop", "length": 0.5, "loop": True}],
        "Still",
        [{"to": "Shake", "conditions": [["CamShake", "Trigger"]]},
         {"to": "ShakeLoop", "conditions": [["CamShakeLoop", "If"]]}]))


# ---------------------------------------------------------------- scene groups

def camera(name, position, rotation, extra=(), active=False, tag=None):
    node = {"name": name, "active": active, "position": position, "rotation": rotation,
            "components": [{"type": "Camera", "fields": {"fieldOfView": 45}}] + list(extra)}
    if tag:
        node["tag"] = tag
    return node


def marker(name, position, rotation=(0, 0, 0)):
    return {"name": name, "position": list(position), "rotation": list(rotation)}


def staff(name, members, position):
    return {"name": name, "position": position,
            "children": [{"name": "%s %d" % (name, i + 1), "position": [i * 0.6, 0, 0]} for i in range(members)]}


G = "MatchPresentation/"


def presentation_group():
    return {"name": "MatchPresentation", "children": [
        {"name": "OpeningCams", "children": [
            camera("RedCornerStart", [-2.0, 1.7, -3.6], [8, 35, 0]),
            camera("BlueCornerStart", [2.0, 1.7, 3.6], [8, 215, 0]),
            camera("GreetCam", [3.2, 1.9, 0], [10, 270, 0]),
            camera("IntroCameraRED", [-4.5, 2.2, -8], [10, 20, 0]),
            camera("IntroCameraBLUE", [4.5, 2.2, -8], [10, 340, 0]),
            camera("CornerRedStartCam", [-3.0, 2.0, -4.5], [10, 35, 0]),
            camera("CornerBlueStartCam", [3.0, 2.0, 4.5], [10, 215, 0]),
            camera("CornerRedCam", [-2.5, 1.8, -3.0], [10, 40, 0]),
            camera("CornerBlueCam", [2.5, 1.8, 3.0], [10, 220, 0]),
        ]},
        {"name": "FightCams", "children": [
            camera("RedCornerCam", [-2.6, 1.6, -2.0], [10, 60, 0]),
            camera("BlueCornerCam", [2.6, 1.6, 2.0], [10, 240, 0]),
            camera("NextRoundCam", [0, 2.4, -5.5], [12, 0, 0],
                   [{"type": "NextRoundCam", "fields": {"WinBoardGO": "HUD/WinBoardUI"}}]),
            camera("GettingUpCam", [1.8, 1.2, -1.8], [10, 315, 0],
                   [{"type": "GettingUpCam", "fields": {
                       "Player1GO": "Player1", "Player2GO": "Player2",
                       "HeadPlayer1GO": "Player1/HeadPlayer1", "HeadPlayer2GO": "Player2/Head_Player2"}}]),
            camera("ReplayCamPlayer1", [2.5, 1.4, 2.5], [5, 225, 0],
                   [{"type": "ReplayCams", "fields": {"Player1WinsBool": True, "Player1Head": "Player1/HeadPlayer1",
                                                      "Player2Head": "Player2/Head_Player2"}}]),
            camera("ReplayCamPlayer2", [-2.5, 1.4, -2.5], [5, 45, 0],
                   [{"type": "ReplayCams", "fields": {"Player1WinsBool": False, "Player1Head": "Player1/HeadPlayer1",
                                                      "Player2Head": "Player2/Head_Player2"}}]),
            {"name": "CamPOS"},
            {"name": "CameraShakeRig", "components": [
                {"type": "Animator", "fields": {"controller": "CameraShake"}},
                {"type": "CamShake", "fields": {"shakeDuration": 0}}]},
        ]},
        {"name": "Greeting", "children": [
            {"name": "GreetScene", "active": False},
            marker("GreetPosPlayer", [0, 0, -0.8]),
            marker("GreetPosOpponent", [0, 0, 0.8], [0, 180, 0]),
            marker("GreetPosReferee", [0.9, 0, 0], [0, 270, 0]),
            {"template": "Rigs/Referee", "name": "Ref", "active": False, "position": [0.9, 0, 0],
             "rotation": [0, 270, 0]},
            {"name": "RefGreetSound", "active": False, "components": [
                {"type": "AudioSource", "fields": {"clip": "Referee Greeting", "playOnAwake": True}}]},
        ]},
        {"name": "Staff", "children": [
            staff("StartStaff", 2, [0, 0, -4.2]),
            staff("RingStaff", 2, [4.2, 0, 0]),
            staff("BlueStaff", 3, [3.8, 0, 3.8]),
            staff("RedStaff", 3, [-3.8, 0, -3.8]),
            marker("IntroPosPlayer", [0, 0, -12]),
            {"name": "Spotlight 1", "position": [-2, 6, -2], "components": [{"type": "Light"}]},
            {"name": "Spotlight 2", "position": [2, 6, 2], "components": [{"type": "Light"}]},
        ]},
        {"name": "CrowdCheer", "children": [
            {"name": "CheeringP1", "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}},
                                                  {"type": "PlaySingleAudio", "fields": {"soundFiles": ["Crowd Cheer"]}}]},
            {"name": "CheeringP2", "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}},
                                                  {"type": "PlaySingleAudio", "fields": {"soundFiles": ["Crowd Cheer"]}}]},
        ]},
    ]}


def rect(anchor, position, size):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor,
                                                "anchoredPosition": position, "sizeDelta": size, "pivot": [0.5, 0.5]}}


def button(name, anchor, position, size, calls, active=False, label=None):
    node = {"name": name, "active": active, "components": [
        rect(anchor, position, size), {"type": "Image"},
        {"type": "Button", "fields": {"onClick": calls}}]}
    if label:
        node["children"] = [{"name": "Label", "components": [rect([0.5, 0.5], [0, 0], size),
                                                           {"type": "Text", "fields": {"text": label}}]}]
    return node


def call(method, component="SkipScript", target="Controller"):
    return {"target": target, "component": component, "method": method}


def text(name, anchor, position, size, value="", active=True):
    return {"name": name, "active": active, "components": [rect(anchor, position, size),
                                                          {"type": "Text", "fields": {"text": value}}]}


H = "MatchHUD/"
O = H + "OptionsPanel/"


def options_row(label, y, method, text_name):
    return [text(label + "Label", [0.5, 0.5], [-120, y], [200, 40], label),
            button(label + "Btn", [0.5, 0.5], [120, y], [160, 40], [call(method, "AI_Options", "MatchHUD/OptionsPanel")],
                   True),
            text(text_name, [0.5, 0.5], [120, y], [160, 40])]


def hud_group():
    rows = []
    for i, (label, method, text_name) in enumerate([
            ("Quality", "SetQuality", "QualityText"), ("Shadows", "ShadowBtn", "ShadowText"),
            ("Frames", "FramesBtn", "FramesText"), ("Crowd", "CrowdBtn", "CrowdText"),
            ("Props", "PropsBtn", "PropsText"), ("Referee", "RefBtn", "RefText"),
            ("FPS", "FPSBtn", "FpsText"), ("PostFX", "PostFXBtn", "PostFXText"),
            ("Music", "MusicBtn", "MusicText"), ("Sound", "Sound_Btn", "SoundText")]):
        rows += options_row(label, 220 - i * 48, method, text_name)
    options_fields = {
        "UI_Border": O + "Border", "postFXText": O + "Border/PostFXText", "framesText": O + "Border/FramesText",
        "fpsText": O + "Border/FpsText", "PropsText": O + "Border/PropsText", "QualityText": O + "Border/QualityText",
        "CrowdText": O + "Border/CrowdText", "RefText": O + "Border/RefText", "refHintBG": H + "RefHintBG",
        "referee": "Ref_AI", "Music_Text": O + "Border/MusicText", "Sound_Text": O + "Border/SoundText",
        "Shadow_Text": O + "Border/ShadowText", "RoundTimer_S": "Controller"}
    border = {"name": "Border", "active": False, "components": [rect([0.5, 0.5], [0, 0], [640, 560]), {"type": "Image"}],
              "children": rows + [
                  button("CloseBtn", [0.5, 0.5], [0, -270], [200, 44], [call("CloseUI", "AI_Options", H + "OptionsPanel")],
                         True, "CLOSE"),
                  button("EndRoundBtn", [0.5, 0.5], [240, -270], [120, 44],
                         [call("EndRound", "AI_Options", H + "OptionsPanel")], True, "END ROUND")]}
    skip_calls = ["SkipToRedIntro", "SkipToBlueIntro", "SkipToRC", "SkipToBC", "SkipToFight"]
    return {"name": "MatchHUD", "components": [
        {"type": "Canvas"},
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                             "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}}],
        "children": [
            {"name": "SkipButtons", "children": [
                button("SkipBtn%d" % i, [1, 0], [-120, 80], [180, 60], [call(m)], active=(i == 4),
                       label="SKIP" if i < 4 else "FIGHT")
                for i, m in enumerate(skip_calls)]},
            button("BtnGO", [1, 0], [-120, 160], [180, 60], [call("SkipIntro")], True, "SKIP INTRO"),
            button("BtnGOTraining", [1, 0], [-320, 80], [180, 60], [call("SkipToFight")], True, "TRAIN"),
            button("SkipBtn", [1, 0], [-120, 240], [180, 60], [call("SkipToFight")], False, "SKIP"),
            {"name": "LogoTransition", "active": False, "components": [
                rect([0.5, 0.5], [0, 0], [1920, 1080]), {"type": "Image"},
                {"type": "Animator", "fields": {"controller": "LogoTransition"}}]},
            {"name": "OptionsPanel", "components": [
                {"type": "AI_Options", "fields": options_fields}], "children": [
                border, {"name": "FirstTimePage", "active": False, "components": [
                    rect([0.5, 0.5], [0, 300], [640, 60]), {"type": "Text", "fields": {"text": "SET UP YOUR GAME"}}]}]},
            {"name": "JoystickShow", "components": [
                {"type": "JoyStickShow", "fields": {"ShowList": ["HUD/Movement"], "HideList": []}}]},
            {"name": "RefHintBG", "active": False, "components": [rect([0.5, 1], [0, -160], [600, 50]), {"type": "Image"}]},
            {"name": "BigPlayerBorder", "components": [rect([0.5, 1], [0, -60], [1800, 130]), {"type": "Image"}]},
            {"name": "AttackBtns", "active": False, "components": [rect([1, 0], [-200, 200], [360, 360])]},
            {"name": "ScoreGO", "active": False, "components": [rect([0.5, 0.5], [0, 0], [800, 500]), {"type": "Image"}]},
            text("PlayerConnText", [0.5, 1], [0, -200], [600, 40], active=False),
        ]}


def director_fields():
    p, hud = G, H
    return {
        "playerConnText": hud + "PlayerConnText",
        "startStaff": p + "Staff/StartStaff",
        "introCameraRED": p + "OpeningCams/IntroCameraRED", "introCameraBLUE": p + "OpeningCams/IntroCameraBLUE",
        "introPosPlayer": p + "Staff/IntroPosPlayer", "walkingAnim": "WalkOut",
        "spotlightBlicevi": [p + "Staff/Spotlight 1", p + "Staff/Spotlight 2"],
        "BLUEStaff": [p + "Staff/BlueStaff"], "REDStaff": [p + "Staff/RedStaff"], "Staff": [p + "Staff/RingStaff"],
        "cheeringAudioP1": p + "CrowdCheer/CheeringP1", "cheeringAudioP2": p + "CrowdCheer/CheeringP2",
        "OptionsS": hud + "OptionsPanel", "JoystickShowS": hud + "JoystickShow",
        "RedCornerCam": p + "FightCams/RedCornerCam", "BlueCornerCam": p + "FightCams/BlueCornerCam",
        "NextRoundCamGO": p + "FightCams/NextRoundCam",
        "RedCornerStart": p + "OpeningCams/RedCornerStart", "BlueCornerStart": p + "OpeningCams/BlueCornerStart",
        "BigPlayerBorderGO": hud + "BigPlayerBorder",
        "refGreetSound": p + "Greeting/RefGreetSound",
        "greetPos": [p + "Greeting/GreetPosPlayer", p + "Greeting/GreetPosOpponent", p + "Greeting/GreetPosReferee"],
        "greetAnimator": "Greeting", "refGreetAnimator": "RefereeGreeting", "refDefaultAnimator": "Referee",
        "Ref": p + "Greeting/Ref", "greetCam": p + "OpeningCams/GreetCam", "greetScene": p + "Greeting/GreetScene",
        "betweenTheRoundsRefPos": p + "Greeting/GreetPosReferee",
        "LogoTransitionGO": hud + "LogoTransition",
        "optionsPanel": hud + "OptionsPanel/Border", "optionsPanelFirstTime": hud + "OptionsPanel/FirstTimePage",
        "AttackBtnsGO": hud + "AttackBtns", "AttackBtns": hud + "AttackBtns",
        "ScoreGO": hud + "ScoreGO", "SkipBtn": hud + "SkipBtn",
    }


def skip_fields():
    return {
        "CornerRedStartCam": G + "OpeningCams/CornerRedStartCam", "CornerBlueStartCam": G + "OpeningCams/CornerBlueStartCam",
        "CornerRedCam": G + "OpeningCams/CornerRedCam", "CornerBlueCam": G + "OpeningCams/CornerBlueCam",
        "BtnGOTraining": H + "BtnGOTraining", "BtnGO": H + "BtnGO", "LogoTransitionGO": H + "LogoTransition",
        "skipBtns": [H + "SkipButtons/SkipBtn%d" % i for i in range(5)],
    }


def camera_fields():
    return {"Player1": "Player1", "Player2": "Player2", "HeadPlayer1": "Player1/HeadPlayer1",
            "HeadPlayer2": "Player2/Head_Player2", "CamPOS": G + "FightCams/CamPOS",
            "AdjustOffset": [0, 1.55, 0], "Offset": [0, 1.55, 0], "CameraAngle": 0,
            "DistanceCamMid": 2.2, "Ground_Offset": [0, 1.1, 0], "GroundAngle": 35,
            "CamShakeAnimator": G + "FightCams/CameraShakeRig"}


def sounds_fields():
    f = {field: clip for field, (clip, _) in RING_CLIPS.items()}
    f["comSource"] = "Sounds/Commentator"
    f["KorvathStartBool"] = False
    for field, lines in COMMENTARY.items():
        f[field] = [name for name, _ in lines]
    return f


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
    for node in (presentation_group(), hud_group()):
        for i, k in enumerate(kids):
            if k.get("name") == node["name"]:
                kids[i] = node
                break
        else:
            kids.append(node)
    # The options panel starts before the match director (objects start in scene order), so the
    # director finds the arena crowd the panel has picked; the arena is chosen earlier, in Awake.
    names = [k.get("name") for k in kids]
    hud, controller_at = names.index("MatchHUD"), names.index("Controller")
    if hud > controller_at:
        kids.insert(controller_at, kids.pop(hud))

    by_type = {"StartScript": director_fields(), "SkipScript": skip_fields()}
    controller = next(k for k in kids if k.get("name") == "Controller")
    for c in controller.get("components", []):
        if c["type"] in by_type:
            fill(c, by_type[c["type"]])
        if c["type"] == "Ending":
            fill(c, {"optionsScript": H + "OptionsPanel"})

    cam = find(root, "Main Camera")
    for c in cam.get("components", []):
        if c["type"] == "CameraScript":
            fill(c, camera_fields())
            c["enabled"] = False  # the first start switches the follow on

    sounds = find(root, "Sounds")
    for c in sounds.get("components", []):
        if c["type"] == "Sounds":
            fill(c, sounds_fields())
        if c["type"] == "AudioSource":
            fill(c, {"playOnAwake": False})
    children = sounds.setdefault("children", [])
    if not any(k.get("name") == "Commentator" for k in children):
        children.append({"name": "Commentator", "components": [
            {"type": "AudioSource", "fields": {"playOnAwake": False, "volume": 0.9}}]})

    for rope in ("RopesNorth", "RopesSouth", "RopesEast", "RopesWest"):
        node = find(root, rope)
        if not node:
            continue
        comps = node.setdefault("components", [])
        if not any(c["type"] == "CageHitSound" for c in comps):
            comps += [{"type": "AudioSource", "fields": {"playOnAwake": False}},
                      {"type": "PlaySingleAudio", "fields": {"SoundFile": "Cage Thud"}},
                      {"type": "CageHitSound"}]

    # The glove touch of the greeting, on both presentation models.
    for model in ("SecondaryModelPlayer1", "SecondaryModelPlayer2"):
        node = find(root, model)
        if not node:
            continue
        comps = node.setdefault("components", [])
        if not any(c["type"] == "gloveGreetSound" for c in comps):
            comps += [{"type": "AudioSource", "fields": {"playOnAwake": False}},
                      {"type": "gloveGreetSound", "fields": {"ThisAudioSource": model, "GloveGreetSound": "Glove Touch"}}]
    save(scene_path, scene)


def main():
    write_clips()
    write_controllers()
    merge_fight_scene()


if __name__ == "__main__":
    main()
