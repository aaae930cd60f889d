#!/usr/bin/env python3
"""Writes the rounds' and the ground game's part of the fight scene: the round clock and round
number, the scorecard slots, the corner-break set with its stools, the between-rounds hint, the
ground charge bar with its looks, the bottom fighter's ground-clinch buttons, the random ground
button and the ground marks, and the clips these use.

The fight scene (assets/Scenes/MMA_GameScene.json) belongs to the fight set-up; this script only
replaces its own groups under the scene root ("RoundHUD", "CornerBreak"), fills the
fields of the components it owns (RoundTimer, RoundPoints, WinningByPoints, both Tackles) and the
round-side fields of StartScript where they are not set yet, adds the twelve scorecard slots per
fighter under the director's score board "MatchHUD/ScoreGO" when missing (run this script again
after tools/gen_match_presentation.py), binds the top fighter's ground buttons to the player's
ground component, and adds a HintsScript to "Controller" and the ground marks to both fighters
when missing. Clips and sprites are appended, never rewritten:

    python3 tools/gen_rounds_ground.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

CLIPS = {"Ground Impact": 0.6, "Grapple": 0.8}
SPRITES = ["UI/ScoreBoard", "UI/ScoreBoardOnline", "UI/GroundBarActive", "UI/GroundBarPassive"]
HINTS = ["Fill the bar by tapping fast: every grappling moment is a race against it.",
         "Block with a second finger while you move: your guard takes less damage.",
         "On the ground, strike from the top to charge the hammer, elbow and submission buttons.",
         "Underneath, the ground clinch is your way back to your feet.",
         "The corner gives back life and stamina, more when you come back fresh."]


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


def rect(anchor, position, size):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor,
                                                "anchoredPosition": position, "sizeDelta": size, "pivot": [0.5, 0.5]}}


def text(name, anchor, position, size, value="", active=True):
    return {"name": name, "active": active, "components": [rect(anchor, position, size),
                                                          {"type": "Text", "fields": {"text": value}}]}


def call(method, component, target, argument=None):
    c = {"target": target, "method": method}
    if component:
        c["component"] = component
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, anchor, position, size, calls, active=False, sprite="UI/Button"):
    return {"name": name, "active": active, "components": [
        rect(anchor, position, size), {"type": "Image", "fields": {"sprite": sprite}},
        {"type": "Button", "fields": {"onClick": calls}}]}


def marker(name, position, rotation=(0, 0, 0)):
    return {"name": name, "position": list(position), "rotation": list(rotation)}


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


def component(node, type_name):
    return next((c for c in node.get("components", []) if c["type"] == type_name), None)


# ---------------------------------------------------------------- groups

R = "RoundHUD/"


def round_hud():
    return {"name": "RoundHUD", "components": [
        {"type": "Canvas"},
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                             "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}}],
        "children": [
            text("RoundClock", [0.5, 1], [0, -40], [200, 60], "3:00"),
            text("RoundNumber", [0.5, 1], [0, -95], [200, 40], "1"),
            text("Hint", [0.5, 0], [0, 120], [1200, 60], active=True),
            {"name": "GroundBar", "active": False, "components": [rect([0.5, 0], [0, 60], [420, 24])],
             "children": [
                 {"name": "Active", "active": False, "components": [
                     rect([0.5, 0.5], [0, 0], [420, 24]), {"type": "Image", "fields": {"sprite": "UI/GroundBarActive"}}]},
                 {"name": "Passive", "active": False, "components": [
                     rect([0.5, 0.5], [0, 0], [420, 24]),
                     {"type": "Image", "fields": {"sprite": "UI/GroundBarPassive"}}]},
                 {"name": "Fill", "components": [
                     rect([0.5, 0.5], [0, 0], [400, 16]), {"type": "Image", "fields": {"sprite": "UI/BarFill",
                                                                                        "fillAmount": 0}}]}]},
            {"name": "GroundClinch", "children": [
                button("GroundClinchBtn%d" % i, [1, 0], [-140 - 160 * (i - 1), 220], [140, 140],
                       [call("Submission2", "Tackle", "Player1", i)])
                for i in (1, 2, 3)]},
            button("GroundFightBtn", [0, 0], [160, 420], [160, 80],
                   [call("GroundTakeDowns", "Controller", "Controller"),
                    call("SetActive", None, R + "GroundFightBtn", False)]),
            {"name": "RandomGround", "components": [
                {"type": "RandomGround", "fields": {"Interval": 12, "RandomRangePercentage": 8,
                                                    "GroundBtnGO": R + "GroundFightBtn"}}]},
        ]}


def corner_break():
    # Stools in the two corners, the referee's place in between, and the set that the corner shows.
    return {"name": "CornerBreak", "children": [
        marker("Player1SittingPos", (-2.9, 0, -2.9), (0, 45, 0)),
        marker("Player2SittingPos", (2.9, 0, 2.9), (0, 225, 0)),
        {"name": "BetweenRoundAll", "active": False, "children": [
            {"name": "StoolRed", "position": [-3.05, 0, -3.05]},
            {"name": "StoolBlue", "position": [3.05, 0, 3.05]}]},
    ]}


def fighter_marks():
    # Each fighter's ground component places its fighter against the other one: the marks hang
    # below the fighter that is held.
    return [
        marker("TackleFinalPos", (0, 0, 0.45), (0, 180, 0)),
        marker("EndGroundPosIdleGround", (0, 0, 0.5), (0, 180, 0)),
        marker("GroundArmbarPos", (0.35, 0, 0.1), (0, 270, 0)),
        marker("GuitineStartPos", (0, 0, 0.55), (0, 180, 0)),
        marker("KneeBar_Start_Pos", (-0.1, 0, 0.75), (0, 0, 0)),
    ]


# ---------------------------------------------------------------- fields

def clock_fields():
    return {"RoundTimerText": R + "RoundClock", "RoundsText": R + "RoundNumber", "GameLogicGO": "Controller",
            "SpeedTime": 3.8, "timer": 0, "TimeInt": 3, "SoundsGO": "Sounds", "aiscript": "Player2"}


def score_fields():
    return {"regularScoreBoard": "UI/ScoreBoard", "mpScoreBoard": "UI/ScoreBoardOnline",
            "RoundsTextPlayer1": ["MatchHUD/ScoreGO/Player1Scores/Round%d" % i for i in range(1, 13)],
            "RoundsTextPlayer2": ["MatchHUD/ScoreGO/Player2Scores/Round%d" % i for i in range(1, 13)],
            "ScoreBoardGO": "MatchHUD/ScoreGO"}


def decision_fields():
    return {"Player1": "Player1", "Player2": "Player2", "SoundsGO": "Sounds", "MiniGameGO": "HUD/MiniGameBarBorder",
            "WinBoardGO": "HUD/WinBoardUI/WinBoard", "JoyStickGO": "HUD/Movement"}


def director_fields():
    return {"BetweenRoundAllGO": "CornerBreak/BetweenRoundAll", "Player1SittingPos": "CornerBreak/Player1SittingPos",
            "Player2SittingPos": "CornerBreak/Player2SittingPos"}


def tackle_fields(me, other, computer):
    f = {"Player1AnimC": me, "Player2AnimC": other, "Player1GO": "Player1", "Player2GO": "Player2",
         "AiBool": computer, "CornerMiniGame": "HUD/MiniGameBarBorder", "CamScript": "Main Camera",
         "ControllerScript": "Controller", "touchscript": "Controller", "JoyStickGO": "HUD/Movement",
         "AllButtonsGO": "MatchHUD/AttackBtns", "GroundBarGO": R + "GroundBar",
         "Activ_Ground_Bar": R + "GroundBar/Active", "Passiv_Ground_Bar": R + "GroundBar/Passive",
         "TackleFinalPos": other + "/TackleFinalPos", "EndGroundPosIdleGround": other + "/EndGroundPosIdleGround",
         "GroundArmbarPos": other + "/GroundArmbarPos", "GuitineStartPos": other + "/GuitineStartPos",
         "KneeBar_Start_Pos": other + "/KneeBar_Start_Pos",
         "Player1AudioSource": me, "Player2AudioSource": other, "GroundSound": "Ground Impact", "GrapSound": "Grapple",
         "DamageValue2": -35, "RotationDelayF": 0.6}
    if not computer:
        f.update({"SuperBunchBtn1": "HUD/Specials/GroundBtn1", "SuperBunchBtn2": "HUD/Specials/GroundBtn2",
                  "SuperBunchBtn3": "HUD/Specials/GroundBtn3",
                  "SuperPassivBtn1": R + "GroundClinch/GroundClinchBtn1",
                  "SuperPassivBtn2": R + "GroundClinch/GroundClinchBtn2",
                  "SuperPassivBtn3": R + "GroundClinch/GroundClinchBtn3"})
    return f


# ---------------------------------------------------------------- merge

def merge_fight_scene():
    scene_path = path("Scenes", "MMA_GameScene.json")
    if not os.path.exists(scene_path):
        print("no fight scene yet: nothing merged")
        return
    scene = load(scene_path)
    root = scene["objects"][0]
    kids = root.setdefault("children", [])
    for node in (round_hud(), corner_break()):
        for i, k in enumerate(kids):
            if k.get("name") == node["name"]:
                kids[i] = node
                break
        else:
            # Before "Controller", so the objects exist when its components start.
            at = next((i for i, k in enumerate(kids) if k.get("name") == "Controller"), len(kids))
            kids.insert(at, node)

    controller = next(k for k in kids if k.get("name") == "Controller")
    by_type = {"RoundTimer": clock_fields(), "RoundPoints": score_fields(), "WinningByPoints": decision_fields(),
               "StartScript": director_fields()}
    for c in controller.get("components", []):
        if c["type"] in by_type:
            fill(c, by_type[c["type"]])
        if c["type"] == "RoundTimer":
            c["enabled"] = False  # the first bell switches the clock on
    if not component(controller, "HintsScript"):
        controller["components"].append({"type": "HintsScript", "fields": {"HintsList": HINTS,
                                                                           "Hints_Text": R + "Hint"}})

    for me, other, computer in (("Player1", "Player2", False), ("Player2", "Player1", True)):
        fighter = find(root, me)
        tackle = component(fighter, "Tackle")
        if tackle:
            fill(tackle, tackle_fields(me, other, computer))
        children = fighter.setdefault("children", [])
        for m in fighter_marks():
            if not any(k.get("name") == m["name"] for k in children):
                children.append(m)

    # The player's ground buttons, shown by the opponent's health component: elbow, hammer, submission.
    specials = find(root, "Specials")
    for name, method in (("GroundBtn1", "ElbowGround"), ("GroundBtn2", "HammerSlamGroundF"),
                         ("GroundBtn3", "RandomSubmission")):
        node = find(specials, name) if specials else None
        b = component(node, "Button") if node else None
        if b is not None:
            fill(b, {"onClick": [call(method, "Tackle", "Player1")]})
    health2 = component(find(root, "Player2"), "HealthScript")
    if health2:
        fill(health2, {"SuperGroundBtn1_Passiv": R + "GroundClinch/GroundClinchBtn1",
                       "SuperGroundBtn2_Passiv": R + "GroundClinch/GroundClinchBtn2",
                       "SuperGroundBtn3_Passiv": R + "GroundClinch/GroundClinchBtn3",
                       "GroundBarImage": R + "GroundBar/Fill"})

    # Twelve scorecard slots per fighter on the director's score board.
    board = find(root, "ScoreGO")
    if board is not None:
        slots = board.setdefault("children", [])
        for player, x in (("Player1Scores", -120), ("Player2Scores", 120)):
            if any(k.get("name") == player for k in slots):
                continue
            slots.append({"name": player, "components": [rect([0.5, 0.5], [x, 0], [100, 460])], "children": [
                text("Round%d" % i, [0.5, 1], [0, -20 - 36 * (i - 1)], [100, 34], active=False)
                for i in range(1, 13)]})
    save(scene_path, scene)


def write_assets():
    clips = load(path("Audio", "clips.json"))
    for name, seconds in CLIPS.items():
        clips.setdefault(name, seconds)
    save(path("Audio", "clips.json"), clips)
    sprites = load(path("Sprites", "index.json"))
    for s in SPRITES:
        if s not in sprites:
            sprites.append(s)
    save(path("Sprites", "index.json"), sprites)


def main():
    write_assets()
    merge_fight_scene()


if __name__ == "__main__":
    main()
