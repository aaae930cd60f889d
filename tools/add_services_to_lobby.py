#!/usr/bin/env python3
# Puts the rewarded fight-energy ad into the online lobby (assets/Scenes/Multiplayer.json, which
# the lobby's own tools write): the subtrees "EnergyAdBtn" and "AdWaitPanel" under
# "Multiplayer/Canvas" and the object "Multiplayer/Ads" are removed and added again, so it can run
# after every change of the lobby.
import json, os, sys

sys.path.insert(0, os.path.dirname(__file__))
from add_services_to_menus import ad_button, ad_wait_panel, child, replace  # noqa: E402

path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes", "Multiplayer.json")
with open(path) as f:
    scene = json.load(f)
root = next(o for o in scene["objects"] if o["name"] == "Multiplayer")
canvas = child(root, "Canvas")
# Under the lobby's panels and slots, which cover the screen when they open.
present = [c["name"] for c in canvas["children"] if c["name"] != "EnergyAdBtn"]
under = next((n for n in present if n in ("LeaderboardPanel", "LegendsPanel", "LadderRewardsPanel", "EventStrip",
                                           "FirstTimeMP", "AccountPanel", "LogPanel", "LoadingScreen")), None)
replace(canvas, [ad_button("EnergyAdBtn", "WATCH AD: +1 ENERGY", [-400, -70], "ShowRewardedAd_Energy", "Ads")], under)
replace(canvas, [ad_wait_panel("Canvas")], "LoadingScreen")
replace(root, [{"name": "Ads", "components": [{"type": "MyBannerAds", "fields": {"waitForAdtoLoadPanel": "Canvas/AdWaitPanel"}}]}])
with open(path, "w") as f:
    f.write(json.dumps(scene, indent=1) + "\n")
