#!/usr/bin/env python3
# Puts the ladder screens, the legends event menu and the ladder reward panels into the online lobby
# (assets/Scenes/Multiplayer.json), inside its slots Canvas/LeaderboardPanel, Canvas/LegendsPanel and
# Canvas/LadderRewardsPanel. The subtrees named here are removed first and built again, so running
# it twice changes nothing and it can run again after the lobby scene changes.
import json, os, sys

scene = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes",
                                                           "Multiplayer.json")
WHITE, GOLD = [1, 1, 1, 1], [1.0, 0.82, 0.25, 1]
PANEL, DARK, BUTTON = [0.13, 0.16, 0.24, 0.98], [0.03, 0.04, 0.08, 1], [0.4, 0.42, 0.48, 1]
COLUMNS = [("POS", -760, 110), ("USERNAME", -500, 380), ("BELTS_WON", -170, 180), ("WON", 20, 160),
           ("LOST", 200, 160), ("MXP", 400, 200), ("WIN_RATE", 640, 220)]
KINDS = ["GOLD", "SILVER", "AP", "EQ"]
KIND_LABELS = {"GOLD": "GOLD", "SILVER": "SILVER", "AP": "ABILITY PTS", "EQ": "GLOVES"}


def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), full=False, pivot=(0.5, 0.5)):
    if full:
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                                    "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}}
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                "pivot": list(pivot)}}


def node(name, components, children=(), active=True):
    o = {"name": name, "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def text(name, value, pos, size, font=28, colour=WHITE, active=True):
    return node(name, [rect(pos, size), {"type": "Text", "fields": {"text": value, "fontSize": font, "color": colour,
                                                                    "raycastTarget": False}}], active=active)


def image(name, pos, size, colour, children=(), active=True, full=False):
    return node(name, [rect(pos, size, full=full), {"type": "Image", "fields": {"color": colour}}], children, active)


def call(target, method, argument=None, component=""):
    c = {"target": target, "method": method}
    if component:
        c["component"] = component
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, caption, pos, size, calls, colour=BUTTON, font=30, label_name="Label", active=True):
    calls = list(calls) + [call(".", "PressedBtnSound", component="ButtonSound")]
    return node(name, [rect(pos, size), {"type": "Image", "fields": {"color": colour}},
                       {"type": "Button", "fields": {"onClick": calls}}, {"type": "AudioSource", "fields": {"playOnAwake": False}},
                       {"type": "ButtonSound", "fields": {"BtnSound": "Button Click"}}],
                [text(label_name, caption, (0, 0), size, font)], active)


def line(name, y, colour, extra=(), active=True):
    cells = [text(n, "", (x, 0), (w, 60), 30) for n, x, w in COLUMNS]
    return node(name, [rect((0, y), (1740, 90)), {"type": "Image", "fields": {"color": colour}}],
                cells + list(extra), active)


def ladder_screen(name, path, clash):
    title = "LEGENDS LADDERS" if clash else "ONLINE LADDERS"
    looks = [image(look, (-860, 0), (14, 80), c, active=False) for look, c in
             [("FirstPlace", [1, 0.84, 0, 1]), ("SecondPlace", [0.75, 0.75, 0.78, 1]), ("ThirdPlace", [0.8, 0.5, 0.2, 1]),
              ("OtherPlaces", [0.35, 0.55, 0.9, 1]), ("General", [0.25, 0.3, 0.4, 1])]]
    slot = line("Slot", -50, [0, 0.22352941, 0.6745098, 1], looks, active=False)
    grid = node("Grid", [rect((0, 0), (1740, 0), anchor=(0.5, 1), pivot=(0.5, 1))], [slot])
    rows = node("Rows", [rect((0, -110), (1740, 620)), {"type": "ScrollRect", "fields": {
        "content": path + "/Rows/Grid", "horizontal": False}}], [grid])
    tabs = []
    for i, (tab, caption, op) in enumerate([("DailyTab", "DAILY", "ChooseDaily"), ("WeeklyTab", "WEEKLY", "ChooseWeekly"),
                                            ("MonthlyTab", "MONTHLY", "ChooseMonthly"),
                                            ("AllTimeTab", "ALL TIME", "ChooseAllTime")]):
        tabs.append(button(tab, caption, (-600 + 300 * i, 390), (270, 70), [call(path, op, component="LeaderboardScript")],
                           label_name="Text", active=not (clash and tab == "MonthlyTab")))
    tabs.append(button("RewardTab", "REWARDS", (600, 390), (270, 70),
                       [call(path, "CheckRewards", component="LeaderboardScript")]))
    reward_slot_kinds = [node(k + "Reward", [rect((-420 + 280 * i, 0), (260, 180))],
                              [text("Kind", KIND_LABELS[k], (0, 40), (260, 50), 28, GOLD),
                               text("REWARD_AMOUNT", "", (0, -30), (260, 60), 36)], active=False)
                         for i, k in enumerate(KINDS)]
    reward_slot = node("RewardSlot", [rect((0, -110), (1200, 210)), {"type": "Image", "fields": {"color": PANEL}}],
                       reward_slot_kinds, active=False)
    reward_grid = node("RewardGrid", [rect((0, 250), (1200, 0), anchor=(0.5, 0.5), pivot=(0.5, 1))], [reward_slot])
    reward_view = image("RewardView", (0, -110), (1300, 660), DARK, [
        image("RewardBackdrop", (0, 0), (1300, 660), [0.1, 0.12, 0.2, 1], active=False),
        text("RewardTitle", "WHAT EACH PLACE WINS (from the top: 1st, 2nd, ...)", (0, 290), (1200, 50), 30, GOLD),
        node("RewardRows", [rect((0, 0), (1300, 560)), {"type": "ScrollRect", "fields": {
            "content": path + "/RewardView/RewardRows/RewardGrid", "horizontal": False}}], [reward_grid]),
        button("RewardClose", "CLOSE", (560, 290), (160, 56), [call(path + "/RewardView", "SetActive", False)], font=26),
    ], active=False)
    sync = image("SyncBG", (0, 0), (0, 0), [0, 0, 0, 0.75], [
        text("SyncText", "Syncing the ladder...", (0, 40), (900, 70), 44),
        button("Cancel", "CANCEL", (0, -80), (260, 80), [call(path, "HideSyncBG", component="LeaderboardScript")],
               active=False)], active=False, full=True)
    headers = [text("H_" + n, h, (x, 260), (w, 50), 26, GOLD) for (n, x, w), h in
               zip(COLUMNS, ["#", "NAME", "BELTS" if not clash else "", "WON", "LOST", "POINTS" if clash else "XP", "WIN %"])]
    comps = [rect(full=True), {"type": "Image", "fields": {"color": DARK}},
             {"type": "LeaderboardScript", "fields": {
                 "clash": clash, "leaderboardTimer": path + "/Timer",
                 "buttons": [path + "/" + t for t in ["DailyTab", "WeeklyTab", "MonthlyTab", "AllTimeTab", "RewardTab"]],
                 "leaderboardSlot": path + "/Rows/Grid/Slot", "leaderboardGrid": path + "/Rows/Grid",
                 "leaderboardRewardView": path + "/RewardView",
                 "rewardLeaderboardSlot": path + "/RewardView/RewardRows/RewardGrid/RewardSlot",
                 "leaderboardRewardGrid": path + "/RewardView/RewardRows/RewardGrid",
                 "ourLeaderboardSlot": path + "/OwnLine", "rewardLeaderboardBG": path + "/RewardView/RewardBackdrop",
                 "syncBG": path + "/SyncBG", "logPanel": "Canvas/LogPanel",
                 "NextDailyCountDown": [{"type": "day"}], "NextWeeklyCountDown": [{"type": "week"}],
                 "NextMonthlyCountDown": [{"type": "month"}],
                 "resetSize": [1740, 0], "resetSizeReward": [1200, 0]}}]
    children = [text("Title", title, (0, 470), (900, 80), 56, GOLD),
                button("CloseBtn", "BACK", (-790, 470), (220, 70), [call(path, "SetActive", False)])] + tabs + [
        text("TimerLabel", "ENDS IN", (-120, 320), (200, 44), 26, GOLD),
        text("Timer", "--:--:--", (80, 320), (260, 50), 36)] + headers + [
        line("OwnLine", 190, [0.3, 0.22, 0.05, 1]), rows, reward_view, sync]
    return node(name, comps, children, active=False)


def legends_menu(path):
    cards = []
    for i, cat in enumerate(["BRONZE", "SILVER", "GOLD"]):
        x = -520 + 520 * i
        cards.append(image(cat + "Card", (x, -40), (460, 560), PANEL, [
            text("Category", cat, (0, 240), (400, 60), 40, GOLD),
            image("Icon" + str(i), (0, 50), (300, 300), WHITE),
            text("Name" + str(i), "?", (0, -150), (420, 60), 38),
            button(cat + "Btn", "FIGHT", (0, -230), (300, 80), [
                call(path, "Clash", cat, component="ClashWithLegends"),
                call(path, "SaveGameMode", "QuickFight", component="LoadLevel"),
                call(path, "LoadLevelFunc", "MMA_GameScene", component="LoadLevel")])]))
    comps = [rect(full=True), {"type": "Image", "fields": {"color": DARK}},
             {"type": "ClashWithLegends", "fields": {
                 "eventDateText": path + "/EventDate", "pointsText": path + "/Points",
                 "fighterIcons": [path + "/%sCard/Icon%d" % (c, i) for i, c in enumerate(["BRONZE", "SILVER", "GOLD"])],
                 "fighterNames": [path + "/%sCard/Name%d" % (c, i) for i, c in enumerate(["BRONZE", "SILVER", "GOLD"])]}},
             {"type": "LoadLevel", "fields": {"LoadingScreen": "Canvas/LoadingScreen"}}]
    children = [text("Title", "CLASH WITH LEGENDS", (0, 470), (1000, 80), 56, GOLD),
                button("CloseBtn", "BACK", (-790, 470), (220, 70), [call(path, "SetActive", False)]),
                text("EventDateLabel", "EVENT", (-330, 380), (200, 50), 30, GOLD),
                text("EventDate", "-", (-130, 380), (260, 50), 34),
                text("PointsLabel", "YOUR POINTS", (170, 380), (260, 50), 30, GOLD),
                text("Points", "-", (360, 380), (160, 50), 34)] + cards
    return node("LegendsMenu", comps, children, active=False)


def reward_side(prefix, path, title, claim):
    holders, panels = [], []
    for p, (period, letter) in enumerate([("Daily", "d"), ("Weekly", "w"), ("Monthly", "m")]):
        templates = []
        for k in KINDS:
            inner = (image(k + "Icon", (0, -20), (100, 100), WHITE) if k == "EQ" else
                     text(k + "Amount", "", (0, -20), (120, 60), 30))
            # Four to a row (a check of one period) fit the panel: 120 wide, 20 apart.
            templates.append(image(k + "Reward", (-210, -130), (120, 260), [0.2, 0.26, 0.4, 1],
                                   [text("Kind", KIND_LABELS[k], (0, 95), (120, 50), 20, GOLD), inner], active=False))
        holders.append(node(period + "Types", [rect()], templates))
        grid = node(period + "Grid", [rect((0, 0), (900, 0), pivot=(0.5, 1))], [])
        panels.append(image(period + "Panel", (-600 + 600 * p, 0), (560, 760), PANEL, [
            text("Title", title + " " + period.upper(), (0, 340), (520, 60), 36, GOLD),
            node("Tiles", [rect((0, 20), (540, 560))], [grid]),
            button("ClaimBtn", "CLAIM", (-130, -320), (220, 76),
                   [call(path, claim, letter, component="LadderRewardChecks"),
                    call(path + "/" + prefix + "BG/" + period + "Panel", "SetActive", False)]),
            button("CloseBtn", "CLOSE", (130, -320), (220, 76),
                   [call(path + "/" + prefix + "BG/" + period + "Panel", "SetActive", False)])], active=False))
    bg = image(prefix + "BG", (0, 0), (0, 0), [0, 0, 0, 0.8], panels + [
        button("HideBtn", "DONE", (0, -470), (240, 70), [call(path + "/" + prefix + "BG", "SetActive", False)])],
        active=False, full=True)
    types = node(prefix + "Types", [rect()], holders, active=False)
    return bg, types


def ladder_rewards(path):
    bg, types = reward_side("Reward", path, "LADDER REWARD", "ClaimRewards")
    cbg, ctypes = reward_side("ClashReward", path, "LEGENDS REWARD", "CLASH_ClaimRewards")
    # The grids sit inside the tiles area of each panel; the templates keep their own place.
    fields = {"udb": "Sync", "logPanel": "Canvas/LogPanel"}
    for prefix, side, bgname in [("", "Reward", "RewardBG"), ("CLASH", "ClashReward", "ClashRewardBG")]:
        fields[prefix + "rewardPanelBG"] = path + "/" + bgname
        fields[prefix + "rewardPanels"] = [path + "/%s/%sPanel" % (bgname, p) for p in ["Daily", "Weekly", "Monthly"]]
        fields[prefix + "rewardType"] = [path + "/%sTypes/%sTypes" % (side, p) for p in ["Daily", "Weekly", "Monthly"]]
        for p in ["Daily", "Weekly", "Monthly"]:
            fields[prefix + "rewardGrid" + p] = path + "/%s/%sPanel/Tiles/%sGrid" % (bgname, p, p)
    return node("LadderRewards", [rect(full=True), {"type": "LadderRewardChecks", "fields": fields}],
                [types, ctypes, bg, cbg])


def ladder_menu():
    base = "Canvas/LeaderboardPanel/"
    return image("LadderMenu", (0, -5), (600, 720), [0.13, 0.16, 0.24, 1], [
        text("MenuTitle", "LADDERS", (0, 300), (500, 56), 38, GOLD),
        button("LaddersBtn", "ONLINE LADDERS", (0, 160), (460, 80), [call(base + "OnlineLadder", "SetActive", True)]),
        button("LegendsLaddersBtn", "LEGENDS LADDERS", (0, 60), (460, 80),
               [call(base + "LegendsLadder", "SetActive", True)]),
        button("LegendsEventBtn", "CLASH WITH LEGENDS", (0, -40), (460, 80),
               [call("Canvas/LegendsPanel/LegendsMenu", "SetActive", True)]),
        button("CheckRewardsBtn", "CHECK REWARDS", (0, -140), (460, 80),
               [call("Canvas/LadderRewardsPanel/LadderRewards", "CheckForRewards", component="LadderRewardChecks")]),
        button("CheckLegendsRewardsBtn", "CHECK LEGENDS REWARDS", (0, -240), (460, 80),
               [call("Canvas/LadderRewardsPanel/LadderRewards", "CLASH_CheckForRewards", component="LadderRewardChecks")],
               font=26),
        button("CloseBtn", "CLOSE", (0, -322), (260, 60), [call(base + "LadderMenu", "SetActive", False)])],
        active=False)


def ladder_menu_opener():
    # Beside BACK: the lobby's columns are full, so the ladder menu opens over them.
    return button("LaddersOpenBtn", "LADDERS", (-490, 470), (260, 80),
                  [call("Canvas/LeaderboardPanel/LadderMenu", "SetActive", True)])


def countdown():
    base = "Canvas/LeaderboardPanel/"
    return node("LadderCountdown", [rect(), {"type": "CountdownTimer", "fields": {
        "LS": base + "OnlineLadder", "Clash_LS": base + "LegendsLadder"}}])


def place(canvas, slot, nodes):
    target = next(c for c in canvas["children"] if c["name"] == slot)
    names = {n["name"] for n in nodes}
    target["children"] = [c for c in target.get("children", []) if c["name"] not in names] + nodes


with open(scene) as f:
    data = json.load(f)
lobby = next(o for o in data["objects"] if o["name"] == "Multiplayer")
canvas = next(c for c in lobby["children"] if c["name"] == "Canvas")
place(canvas, "LeaderboardPanel", [ladder_menu_opener(), ladder_menu(), countdown(),
                                   ladder_screen("OnlineLadder", "Canvas/LeaderboardPanel/OnlineLadder", False),
                                   ladder_screen("LegendsLadder", "Canvas/LeaderboardPanel/LegendsLadder", True)])
place(canvas, "LegendsPanel", [legends_menu("Canvas/LegendsPanel/LegendsMenu")])
place(canvas, "LadderRewardsPanel", [ladder_rewards("Canvas/LadderRewardsPanel/LadderRewards")])
# The ladder slots draw after the online fighter, so their menu and screens cover it when open.
slots = [c for c in canvas["children"] if c["name"] in ("LeaderboardPanel", "LegendsPanel", "LadderRewardsPanel")]
rest = [c for c in canvas["children"] if c not in slots]
after = max(i for i, c in enumerate(rest) if c["name"] in ("FighterView", "AccountBtn", "StartFightBtn"))
canvas["children"] = rest[:after + 1] + slots + rest[after + 1:]
with open(scene, "w") as f:
    f.write(json.dumps(data, indent=1) + "\n")
