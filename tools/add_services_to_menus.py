#!/usr/bin/env python3
# Puts the outside services into the menu scenes: on MainMenu the consent, analytics, games-service,
# offer-wall, link and support objects with their row of buttons and panels; rewarded-ad buttons on
# GoldShop (gold, boosts) and TrainingRoom (a ticket); the sibling-app check on GoldShop. Every
# object it adds is named below and replaced on each run, so running it again changes nothing.
# The online lobby is tools/add_services_to_lobby.py.
import json, os, sys

SCENES = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes")


def rect(anchor, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos,
                                                "sizeDelta": size, "pivot": [0.5, 0.5]}}


def stretch():
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                                "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}}


def text(name, caption, pos, size, font=26, anchor=(0.5, 0.5)):
    return {"name": name, "components": [rect(list(anchor), pos, size),
                                         {"type": "Text", "fields": {"text": caption, "fontSize": font,
                                                                     "color": [1, 1, 1, 1], "raycastTarget": False}}]}


def button(name, caption, pos, size, calls, extra=(), anchor=(0.5, 1), colour=(0.25, 0.3, 0.45, 1), font=22):
    return {"name": name, "components": [
        rect(list(anchor), pos, size), {"type": "Image", "fields": {"color": list(colour)}},
        {"type": "Button", "fields": {"onClick": calls + [{"target": ".", "component": "ButtonSound", "method": "PressedBtnSound"}]}},
        *extra,
        {"type": "AudioSource", "fields": {"playOnAwake": False}}, {"type": "ButtonSound", "fields": {"BtnSound": "Button Click"}}],
        "children": [{"name": "Label", "components": [stretch(), {"type": "Text", "fields": {
            "text": caption, "fontSize": font, "color": [1, 1, 1, 1], "raycastTarget": False}}]}]}


def call(target, component, method, argument=None):
    c = {"target": target, "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def hide(path):
    return {"target": path, "method": "SetActive", "argument": False}


def panel(name, children, size=(900, 360), colour=(0.18, 0.2, 0.3, 1)):
    return {"name": name, "active": False, "components": [rect([0.5, 0.5], [0, 0], list(size)),
                                                          {"type": "Image", "fields": {"color": list(colour)}}],
            "children": children}


def closable(name, message, path, size=(900, 360)):
    return panel(name, [text("Message", message, [0, 70], [840, 140], 34),
                        button("CloseBtn", "OK", [0, -110], [240, 80], [hide(path)], anchor=(0.5, 0.5), font=32)], size)


def ad_wait_panel(canvas):
    return closable("AdWaitPanel", "Loading the ad...", canvas + "/AdWaitPanel")


def ad_button(name, caption, pos, method, ads, anchor=(1, 1), size=(300, 70)):
    return button(name, caption, pos, list(size), [call(ads, "MyBannerAds", method)], [{"type": "CheckIfCommercialsOff"}],
                  anchor=anchor, colour=(0.2, 0.45, 0.3, 1))


def root_of(scene):
    return next(o for o in scene["objects"] if o["name"] not in ("MenuSound", "FPS_CounterGO"))


def child(node, name):
    return next(c for c in node["children"] if c["name"] == name)


def replace(node, new_children, before=None):
    # Buttons go under the screen's overlays (panels, the loading screen), so those still cover them.
    names = {c["name"] for c in new_children}
    kept = [c for c in node["children"] if c["name"] not in names]
    at = next((i for i, c in enumerate(kept) if c["name"] == before), len(kept))
    node["children"] = kept[:at] + new_children + kept[at:]


def mainmenu(scene):
    root = root_of(scene)
    canvas = child(root, "Canvas")
    row = [("SignInBtn", "SIGN IN", call("Services", "MainGui", "TryLogin")),
           ("AchievementsBtn", "ACHIEVEMENTS", call("Services", "MainGui", "ShowAchivements")),
           ("LeaderboardsBtn", "LEADERBOARDS", call("Services", "MainGui", "ShowLeaderBoard")),
           ("OfferWallBtn", "FREE GOLD", call("Services", "FreeGoldOffer", "OpenLink", "OfferWallLink")),
           ("ClaimGoldBtn", "CLAIM GOLD", call("Services", "FreeGoldOffer", "CheckForRewards")),
           ("RateBtn", "RATE US", call(".", "OpenUrl", "OpenURL_Func", "StoreLink")),
           ("SocialBtn", "+200 GOLD: FOLLOW", call(".", "OpenUrl", "OpenURL_Func", "SocialLink")),
           ("SupportBtn", "SUPPORT", call("Services", "E_Mail", "SendEmail")),
           ("PrivacyBtn", "PRIVACY", None)]
    width, step = 182, 192
    buttons = []
    for i, (name, caption, c) in enumerate(row):
        x = (i - (len(row) - 1) / 2) * step
        extra = []
        if name == "RateBtn":
            extra = [{"type": "OpenUrl", "fields": {"RateBannerBool": True, "RateBannerGO": "Canvas/ServicesRow/RateBanner"}}]
        if name == "SocialBtn":
            extra = [{"type": "OpenUrl", "fields": {"FB_GOlD_REWARD": True,
                                                    "GoldGO": "Canvas/Counters/GoldCounterPanel/GoldCounter"}}]
        buttons.append(button(name, caption, [x, -170], [width, 56], [c] if c else [], extra, font=20))
    avatar = {"name": "Avatar", "active": False, "components": [rect([0.5, 1], [-((len(row) - 1) / 2) * step - 130, -170], [56, 56]),
                                                               {"type": "Image"}]}
    banner = text("RateBanner", "Enjoying the fights? Rate the game!", [0, -222], [700, 36], 22, (0.5, 1))
    services_row = {"name": "ServicesRow", "components": [stretch()], "children": buttons + [avatar, banner]}
    blocker = {"name": "OfferBlocker", "active": False, "components": [stretch(), {"type": "Image", "fields": {"color": [0, 0, 0, 0.6]}}],
               "children": [text("Message", "Asking the server for your gold...", [0, 0], [1000, 80], 40)]}
    reward = panel("OfferRewardPanel", [text("Message", "Gold earned on the offer wall:", [0, 100], [840, 60], 34),
                                        text("Amount", "", [0, 20], [600, 80], 56),
                                        button("CloseBtn", "OK", [0, -110], [240, 80], [hide("Canvas/OfferRewardPanel")],
                                               anchor=(0.5, 0.5), font=32)])
    no_reward = closable("OfferNoRewardPanel", "No gold earned on the offer wall yet.", "Canvas/OfferNoRewardPanel")
    replace(canvas, [services_row], "ConnectPanel")
    replace(canvas, [blocker, reward, no_reward], "LoadingScreen")

    services = {"name": "Services", "components": [
        {"type": "GDPR_Consent", "fields": {"_privacyButton": "Canvas/ServicesRow/PrivacyBtn"}},
        {"type": "AnalyticsInit"}, {"type": "AnalyticsGroupEvent"}, {"type": "AnalyticsSceneLogger"},
        {"type": "CheckOnline"}, {"type": "InappAdvertising"},
        {"type": "MainGui", "fields": {"G_Play_Image": "Canvas/ServicesRow/Avatar", "LoadLeveGO": "Canvas/OnlineBtn"}},
        {"type": "FreeGoldOffer", "fields": {"udb": "Sync", "blockerPanel": "Canvas/OfferBlocker",
                                             "rewardPanel": "Canvas/OfferRewardPanel",
                                             "noRewardPanel": "Canvas/OfferNoRewardPanel",
                                             "rewardAmountText": "Canvas/OfferRewardPanel/Amount"}},
        {"type": "E_Mail"}]}
    replace(root, [services])

    # The scene-entered event rides on the buttons that leave for another screen.
    logger = call("Services", "AnalyticsSceneLogger", "SendAnalyticsEvent")
    for b in canvas["children"]:
        btn = next((c for c in b.get("components", []) if c["type"] == "Button"), None)
        if not btn or b["name"] == "OnlineBtn":
            continue
        calls = [c for c in btn["fields"].get("onClick", []) if c.get("method") != "SendAnalyticsEvent"]
        target = next((c.get("argument") for c in calls if c.get("method") == "LoadLevelFunc"), None)
        if target:
            calls.append(dict(logger, argument=target))
        btn["fields"]["onClick"] = calls


def goldshop(scene):
    root = root_of(scene)
    canvas = child(root, "Canvas")
    boost_panel = closable("BoostAdPanel", "+5 boosts from the ad!", "Canvas/BoostAdPanel")
    replace(canvas, [ad_button("GoldAdBtn", "WATCH AD: +10 GOLD", [-560, -70], "ShowRewardedAd_Gold", "Ads"),
                     ad_button("BoostAdBtn", "WATCH AD: +5 BOOSTS", [-240, -70], "ShowRewardedAd_Boosts", "Ads")],
            "GetMoreBoostPanel")
    replace(canvas, [boost_panel, ad_wait_panel("Canvas")], "LoadingScreen")
    replace(root, [{"name": "Ads", "components": [{"type": "MyBannerAds", "fields": {
        "waitForAdtoLoadPanel": "Canvas/AdWaitPanel", "boostAdPanel": "Canvas/BoostAdPanel"}}]},
                   {"name": "SiblingApps", "components": [{"type": "OtherAppReward"}]}])


def trainingroom(scene):
    root = root_of(scene)
    canvas = child(root, "Canvas")
    replace(canvas, [ad_button("TicketAdBtn", "WATCH AD: +1 TICKET", [-400, -70], "ShowRewardedAd_Training", "Ads")],
            "TrainedFlash")
    replace(canvas, [ad_wait_panel("Canvas")], "LoadingScreen")
    replace(root, [{"name": "Ads", "components": [{"type": "MyBannerAds", "fields": {"waitForAdtoLoadPanel": "Canvas/AdWaitPanel"}}]}])


def edit(name, change):
    path = os.path.join(SCENES, name + ".json")
    with open(path) as f:
        scene = json.load(f)
    change(scene)
    with open(path, "w") as f:
        f.write(json.dumps(scene, indent=1) + "\n")


if __name__ == "__main__":
    edit("MainMenu", mainmenu)
    edit("GoldShop", goldshop)
    edit("TrainingRoom", trainingroom)
