#!/usr/bin/env python3
"""Writes assets/Scenes/Tutorial.json: the fight scene in tutorial mode with the lesson panels.

The scene builds on MMA_GameScene ("base"): patches switch the fight components into their
tutorial modes and point their tutorial references at "Tutorial", the object added under the
fight's root that carries TutorialScript, its panels, hints, checks, voice and marks.

    python3 tools/gen_tutorial_scene.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
T = "Tutorial"          # the tutorial object, below the fight's root
HUD = T + "/TutorialHUD"

GOLD = [1, 0.85, 0.2, 1]
PANEL = [0.05, 0.07, 0.12, 0.9]
MARK = [0.3, 0.34, 0.44, 1]  # a check not done yet; done, it turns green
LIST = [0.05, 0.07, 0.12, 0.97]  # nearly opaque: the list covers the player's knock-down marks
BUTTON = [0.75, 0.15, 0.12, 1]


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                 "pivot": list(pivot)}}


def text(name, value, pos, size, font=30, color=None, anchor=(0.5, 0.5)):
    fields = {"text": value, "fontSize": font, "raycastTarget": False}
    if color:
        fields["color"] = color
    return {"name": name, "components": [rect(anchor, pos, size), {"type": "Text", "fields": fields}]}


def button(name, label, calls, pos, size=(300, 80), anchor=(0.5, 0.5), font=32):
    return {"name": name, "components": [rect(anchor, pos, size), {"type": "Image", "fields": {"sprite": "UI/Button", "color": BUTTON}},
                                          {"type": "Button", "fields": {"onClick": calls}}],
            "children": [text("Label", label, (0, 0), size, font=font)]}


def call(method, target=T, component="TutorialScript"):
    return {"target": target, "component": component, "method": method}


def panel(name, title, body, label, method, active=False, top=True, extra=()):
    """A lesson panel at the top of the screen (the fight stays in view), or a hint in the middle."""
    anchor, pos, size = ((0.5, 1), (0, -170), (1000, 260)) if top else ((0.5, 0.5), (0, 40), (900, 340))
    kids = [text("Title", title, (0, size[1] / 2 - 40), (size[0] - 40, 50), font=36, color=GOLD),
            text("Body", body, (0, 10), (size[0] - 60, 110), font=28),
            button("ContinueBtn", label, [call(method)], (0, -size[1] / 2 + 55))]
    kids.extend(extra)
    return {"name": name, "active": active,
            "components": [rect(anchor, pos, size), {"type": "Image", "fields": {"color": PANEL}}], "children": kids}


def hint(name, title, body, method):
    return panel(name, title, body, "CONTINUE", method, top=False)


# The check lists sit at the top left: a title band, then one row per check.
LIST_TOP = 32   # the title's middle, from the panel's top
ROW_TOP = 84    # the first row's middle
ROW_PITCH = 46


def list_panel(name, height, kids):
    return {"name": name, "active": False,
            "components": [rect((0, 1), (230, -95 - height / 2), (420, height)),
                           {"type": "Image", "fields": {"color": LIST}}], "children": kids}


def list_title(title, height):
    return text("Title", title, (0, height / 2 - LIST_TOP), (380, 40), font=28, color=GOLD)


def check(name, label, row):
    """A check: a grey square that turns green, and its label beside it on the panel. The label is
    the mark's sibling: as its child it would be written for contrast against the green."""
    y = -(ROW_TOP + ROW_PITCH * row)
    return [{"name": name, "components": [rect((0, 1), (40, y), (36, 36)), {"type": "Image", "fields": {"color": MARK}}]},
            text(name + "Label", label, (235, y), (330, 40), font=26, anchor=(0, 1))]


def group(name, title, checks):
    height = ROW_TOP + ROW_PITCH * (len(checks) - 1) + 50
    kids = [list_title(title, height)]
    for i, (obj, label) in enumerate(checks):
        kids.extend(check(obj, label, i))
    return list_panel(name, height, kids)


def special_group():
    height = ROW_TOP + ROW_PITCH + 50 + 84
    btn_y = height / 2 - (ROW_TOP + ROW_PITCH + 50 + 32)
    kids = [list_title("SPECIAL MOVES", height), *check("SpecialPunchCheck", "special punch", 0),
            *check("SpecialKickCheck", "special kick", 1),
            # Each control arms the first or second special button and throws it at once.
            button("SpecialPunchBtn", "SPECIAL PUNCH", [call("PressedSuperPunch"),
                                                        call("SuperBtn1", "Player1", "InputScript")], (-100, btn_y),
                   (190, 64), font=22),
            button("SpecialKickBtn", "SPECIAL KICK", [call("PressedSuperKick1"),
                                                      call("SuperBtn2", "Player1", "InputScript")], (100, btn_y),
                   (190, 64), font=22)]
    return list_panel("Specials", height, kids)


def block_panel():
    # The panel is its own check: it turns green at the second block.
    return {"name": "Blocking", "active": False,
            "components": [rect((0, 1), (230, -160), (420, 90)), {"type": "Image", "fields": {"color": PANEL}}],
            "children": [text("BlockText", "YOUR   BLOCKS   0/2", (0, 0), (380, 40), font=26)]}


def ground_group():
    return group("Ground", "ON THE GROUND", [("HammerCheck", "hammer fist"), ("ElbowCheck", "elbow"),
                                              ("SubmissionCheck", "submission")])


def reward():
    return {"name": "Reward", "active": False,
            "components": [rect((0.5, 0.5), (0, -120), (700, 160)), {"type": "Image", "fields": {"color": [0.1, 0.3, 0.12, 0.95]}}],
            "children": [text("Title", "TUTORIAL COMPLETE", (0, 35), (660, 50), font=36, color=GOLD),
                         text("Amount", "+2500 SILVER", (0, -30), (660, 50), font=40)]}


def hud():
    kids = [
        panel("Welcome", "WELCOME TO THE RING",
              "This is your first fight. Use the joystick on the left: push it all the way to take a small step forward, back, left and right.",
              "START", "Start_Walking_Event", active=True),
        panel("BigSteps", "BIG STEPS", "Well done. Now push the joystick all the way for big steps in all four directions.",
              "GO", "Session_Movment_3"),
        panel("Punches", "PUNCHES", "Throw punches on the right side of the screen: tap for a jab, swipe right for a hook, up for an uppercut, down for a body punch.",
              "GO", "Start_Punching_Event"),
        panel("SpecialMoves", "SPECIAL MOVES", "Special moves hit hardest. Throw a special punch and a special kick with their buttons.",
              "GO", "Start_Super_Moves"),
        panel("Block", "BLOCKING", "Your opponent attacks now. Hold the GUARD button when a punch comes: block two punches.",
              "GO", "Start_Blocking_Event"),
        panel("Dodge", "DODGING", "Press DODGE to slip away from an attack.", "GO", "Start_Dodgeing_Event"),
        panel("Clinch", "CLINCH", "Press the clinch button to grab your opponent.", "GO", "Start_Clinch_Event"),
        panel("KneeClinch", "CLINCH WITH KNEES", "Now the clinch with knees: press the button and hurt your opponent inside.",
              "GO", "Start_Clinch_Event_Activ"),
        panel("Takedown", "TAKEDOWN", "Press the takedown button to take your opponent to the ground.", "GO",
              "Start_Ground_Tackle_Event"),
        panel("GroundBottom", "FROM THE BOTTOM", "Now your opponent takes you down. Fight your way out from below.",
              "GO", "StartGroundBottom_Event"),
        panel("Rage", "RAGE", "Sometimes a fighter gets into a rage: faster, stronger, tireless. Fight on and feel it.",
              "GO", "Start_Rage_Event"),
        panel("Critical", "CRITICAL", "Your opponent is close to breaking. Land your punches and knock him down.",
              "GO", "Start_Critical"),
        panel("Boosts", "BOOSTS", "Boosts raise your fighter's stats for one fight. You earn them and buy them in the store.",
              "NEXT", "Start_Coins"),
        panel("Coins", "GOLD AND SILVER", "Fights pay gold and silver. Spend them on new moves, styles and looks.",
              "NEXT", "END_TUTORIAL"),
        panel("End", "READY TO FIGHT", "You know the basics. Now make your fighter your own.", "FINISH", "LoadLevel"),
        reward(),
        hint("ClinchHint", "IN THE CLINCH", "Tap the TAP button as fast as you can to win the clinch.", "ContinueWithClinch"),
        hint("KneeClinchHint", "KNEES", "Tap fast: every full bar lands knees on your opponent.", "ContinueWithClinch"),
        hint("TakedownHint", "TAKE HIM DOWN", "Tap the TAP button fast to finish the takedown.", "ContinueWithGround"),
        hint("GroundHint", "ON TOP", "You are on top. Strike with the hammer fist and the elbow, then try a submission.",
             "ContinueWithGround_Punches"),
        hint("GroundBottomHint", "ON YOUR BACK", "You are on the bottom. Use the buttons on the right to fight back.",
             "Continue_Bottom_Ground"),
        hint("GroundBottomClinchHint", "BREAK FREE", "Tap the TAP button fast to escape from below.",
             "Continue_Ground_Bootm_Clinch"),
        hint("SubmissionHint", "SUBMISSION", "Tap fast to lock the submission in.", "Continue_WithSubmissions"),
        hint("TackledHint", "HE GRABBED YOU", "Your opponent holds you on the ground. Tap the TAP button fast to get free.",
             "Continue_Ground_After_Tackle"),
        group("SmallSteps", "SMALL STEPS", [("Forward", "forward"), ("Backward", "back"), ("Left", "left"),
                                            ("Right", "right")]),
        group("BigStepChecks", "BIG STEPS", [("Forward", "forward"), ("Backward", "back"), ("Left", "left"),
                                             ("Right", "right")]),
        group("PunchChecks", "PUNCHES", [("Jab", "jab (tap)"), ("Hook", "hook (swipe right)"),
                                         ("Uppercut", "uppercut (swipe up)"), ("Body", "body punch (swipe down)")]),
        special_group(),
        block_panel(),
        ground_group(),
    ]
    return {"name": "TutorialHUD", "components": [{"type": "Canvas"}, {"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}}],
        "children": kids}


def tutorial_object():
    H = "TutorialHUD/"
    fields = {
        "tutorialS": "Player1", "JoyStick_Off_Check_Quit_GO": "MatchHUD/JoystickShow", "Player1GO": "Player1",
        "Player2GO": "Player2", "ControllerGO": "Controller", "Main_Cam": "Main Camera", "SoundGO": T + "/Voice",
        "MinibarGO": "HUD/MiniGameBarBorder", "controllerS": "Controller", "MiniBarBtnGO": "HUD/MiniGameBarBorder/Tap",
        "YouGotIt": "Tutorial You Got It", "Yess": "Tutorial Yes", "YouGotI2": "Tutorial Nice One",
        "CashSound": "Cash Register",
        "WalkForwardGO": T + "/" + H + "SmallSteps/Forward", "WalkBackwardGO": T + "/" + H + "SmallSteps/Backward",
        "WalkLeftGO": T + "/" + H + "SmallSteps/Left", "WalkRightGO": T + "/" + H + "SmallSteps/Right",
        "WalkingGrpGO": T + "/" + H + "SmallSteps",
        "WalkForwardGO_BIG": T + "/" + H + "BigStepChecks/Forward",
        "WalkBackwardGO_BIG": T + "/" + H + "BigStepChecks/Backward",
        "WalkLeftGO_BIG": T + "/" + H + "BigStepChecks/Left", "WalkRightGO_BIG": T + "/" + H + "BigStepChecks/Right",
        "WalkingGrpGO_BIG": T + "/" + H + "BigStepChecks",
        "Jabs_GO": T + "/" + H + "PunchChecks/Jab", "Hook_GO": T + "/" + H + "PunchChecks/Hook",
        "Uppercut_GO": T + "/" + H + "PunchChecks/Uppercut", "BodyPunches_Bool": T + "/" + H + "PunchChecks/Body",
        "All_PUnches_GrpGO": T + "/" + H + "PunchChecks",
        "Special_Move_GRP": T + "/" + H + "Specials", "Special_Move_GO1": T + "/" + H + "Specials/SpecialPunchCheck",
        "Special_Move_GO2": T + "/" + H + "Specials/SpecialKickCheck",
        "Block_GO1": T + "/" + H + "Blocking", "BLock_Text": T + "/" + H + "Blocking/BlockText",
        "GroundGrp": T + "/" + H + "Ground", "Hammer_GO": T + "/" + H + "Ground/HammerCheck",
        "Elbow_GO": T + "/" + H + "Ground/ElbowCheck", "Susbmission_GO": T + "/" + H + "Ground/SubmissionCheck",
        "Welcome_Border": T + "/" + H + "Welcome", "Session1_Border_GO_2": T + "/" + H + "BigSteps",
        "Session1_Border_GO_3": T + "/" + H + "Punches", "Next_Event_Moves_GO": T + "/" + H + "SpecialMoves",
        "Next_Event_Block_GO": T + "/" + H + "Block", "NextEventDogeGO": T + "/" + H + "Dodge",
        "NextEvent_ClinchGO": T + "/" + H + "Clinch", "Next_Event_Ground": T + "/" + H + "Takedown",
        "Knee_Clinch_Border_GO": T + "/" + H + "KneeClinch", "Start_Ground_Bottom_Event": T + "/" + H + "GroundBottom",
        "Start_Specials_GO": T + "/" + H + "Rage", "Critical_GO": T + "/" + H + "Critical",
        "Boost": T + "/" + H + "Boosts", "CoinsGO": T + "/" + H + "Coins", "End_TutoriaL_GO": T + "/" + H + "End",
        "Completed_10K_COins_GO": T + "/" + H + "Reward",
        "NextEvent_ClinchGO_Hint": T + "/" + H + "ClinchHint", "KNee_CLinch_Hints_GO": T + "/" + H + "KneeClinchHint",
        "TakeDownHints_GO": T + "/" + H + "TakedownHint", "Ground_Bottom_Hints": T + "/" + H + "GroundBottomHint",
        "Free_Ground_Bottom_Clinch_Hints_GO": T + "/" + H + "GroundBottomClinchHint",
        "GroundHints_GO": T + "/" + H + "GroundHint", "Submission_Hints_GO": T + "/" + H + "SubmissionHint",
        "AI_Tackled_Event_GO": T + "/" + H + "TackledHint",
        "Joy_Stick_GO": "HUD/Movement", "Players_Border_GO": "HUD/Player2", "AttackBar_GO": "HUD/Specials",
        "DodgeBtnGO": "HUD/Dodge/DodgeBtn", "BlockBtnGO": "HUD/Dodge/GuardBtn",
        "ATTACK_Btn1": "HUD/Specials/SuperPunchBtn1", "ATTACK_Btn2": "HUD/Specials/SuperPunchBtn2",
        "ATTACK_Btn3": "HUD/Specials/SuperPunchBtn3",
        "BodyConditionGO": "HUD/Player1/BodyIcon", "BodyConditionGO2": "HUD/Player2/BodyIcon",
        "Rage_SoundGO": T + "/RageEvent", "BodyPlayer1": "HUD/Player1/BodyIcon", "BodyPlayer2": "HUD/Player2/BodyIcon",
        "ClinchImage": "MoveSprites/Clinch", "ClinchImage_Knee": "MoveSprites/Clinch Knee",
        "Ground_Tackle_Image": "GroundSprites/Slam Takedown",
        "CriticalPos1": T + "/CriticalPos1", "CriticalPos2": T + "/CriticalPos2", "CamPos2": T + "/CamPos2",
    }
    # References are paths below the fight's root, so the tutorial's own objects start with its name.
    return {"name": T, "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "PlaySingleAudio", "fields": {"SoundFile": "Beep"}},
        {"type": "TutorialScript", "fields": fields}],
        "children": [
            {"name": "Voice", "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}}]},
            # The tutorial's own rage: it fires at its first roll once the rage lesson shows it.
            {"name": "RageEvent", "active": False, "components": [{"type": "RandomRage", "fields": {
                "RandomRangePercentage": 100, "Interval": 2, "AIBool": False, "Player1": "Player1",
                "Player2": "Player2", "SoundsGO": "Sounds", "MainCamGO": "Main Camera", "TutorialGO": T}}]},
            {"name": "CriticalPos1", "position": [0.4, 0, -0.6]},
            {"name": "CriticalPos2", "position": [0.4, 0, 0.7]},
            {"name": "CamPos2", "position": [-1.8, 1.8, -3.6]},
            hud()]}


def patches():
    tut = {"TutorialGO": T}
    return [
        {"path": "Fight/Controller", "fields": {
            "SpawnScript": {"TutorialBool": True}, "StartScript": {"TutorialBool": True},
            "Controller": {"TutorialBool": True, "totorialS": T},
            "TouchScript": {"TutorialBool": True, "TutorialGO": T, "No_Tutorial_Punches": True,
                            "No_BigSwipeBool": True}},
         "enabled": {"TouchScript": False}},
        # The player is never left dazed for good: the tutorial's health takes no critical hits.
        {"path": "Fight/Player1", "fields": {"HealthScript": {"Tutorial_GO": T, "TutorialBool_Critical": True},
                                             "Tackle": {"TutorialBool": True, "TutorialGO": T}},
         "components": [{"type": "Tutorial_Send", "fields": {"TutorialBool": True, "TutorialGO": T}}]},
        {"path": "Fight/Player2", "fields": {
            "HealthScript": {"Tutorial_GO": T, "TutorialBool_Critical": True},
            "Tackle": {"TutorialBool": True, "TutorialGO": T},
            "AICombat": {"NoAttacksAIBool2": True, "TutorialBool": True}},
         "enabled": {"AICombat": False, "AIMovement": False}},
        {"path": "Fight/HUD/MiniGameBarBorder", "fields": {"CornerMiniGame": tut}},
        {"path": "Fight/Main Camera", "enabled": {"CameraScript": True}},
        # The scene's own random rages would cut into the lessons; the rage lesson has its own.
        {"path": "Fight/RageEventPlayer1", "active": False},
        {"path": "Fight/RageEventPlayer2", "active": False},
        # Nor may the fight's random takedown offers: the takedown has its lesson.
        {"path": "Fight/RoundHUD/RandomGround", "active": False},
        # No walk-out, rounds or clock in the tutorial: their skips and texts stay away.
        {"path": "Fight/MatchHUD/SkipButtons", "active": False},
        {"path": "Fight/MatchHUD/IntroSkips", "active": False},
        {"path": "Fight/RoundHUD/RoundClock", "active": False},
        {"path": "Fight/RoundHUD/RoundNumber", "active": False},
        # The controls come one lesson at a time.
        {"path": "Fight/HUD/Movement", "active": False},
        {"path": "Fight/HUD/Specials", "active": False},
        {"path": "Fight/HUD/Player2", "active": False},
        {"path": "Fight/HUD/Dodge/DodgeBtn", "active": False},
        # The ground buttons also tick the ground lesson's checks.
        {"path": "Fight/HUD/Specials/GroundBtn1", "fields": {"Button": {"onClick": [
            call("ElbowGround", "Player1", "Tackle"), call("PressedElbow")]}}},
        {"path": "Fight/HUD/Specials/GroundBtn2", "fields": {"Button": {"onClick": [
            call("HammerSlamGroundF", "Player1", "Tackle"), call("PressedHammer")]}}},
        {"path": "Fight/HUD/Specials/GroundBtn3", "fields": {"Button": {"onClick": [
            call("RandomSubmission", "Player1", "Tackle"), call("PressedSubmission"),
            call("FreezeSubmissionHints_FUNC")]}}},
        {"path": "Fight", "children": [tutorial_object()]},
    ]


def main():
    scene = {"base": "MMA_GameScene", "patches": patches(), "objects": []}
    path = os.path.join(ROOT, "assets", "Scenes", "Tutorial.json")
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
