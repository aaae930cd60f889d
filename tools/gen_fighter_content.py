#!/usr/bin/env python3
"""Writes the first content set: move, ground-move, style and fighter templates under assets/.

The JSON files are the content; this script only keeps them consistent (one move table, one style
table, one roster table, stats derived from a style's emphasis and a total). Run it from the
repository root after changing a table, then commit the JSON it writes:

    python3 tools/gen_fighter_content.py

The reasoning behind the numbers is in docs/fighter-content.md.
"""
import json
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# ---------------------------------------------------------------------------------------------
# Stand-up moves: (file/object name, Moves.Name, attack id, base damage, stamina cost, knock-out
# value, kind). Kind: "punch" basic or special punch, "combo" special combo (counted as a kick),
# "clinch" a clinch move. Basic punches (ids 1-12) take their damage from the damage list
# (-50 x multiplier); their BaseDamage of 50 only documents that. Combos and specials hit about
# three times as hard as a basic punch of the same reach (docs/fight-balance.md). Knock-out values
# are about two thirds of the first tuned ones: at full speed (no slow motion left running after a
# knock-down) those ended nearly every even fight by three knock-downs within a few rounds.
MOVES = [
    ("Left Jab", "Left Jab", 1, 50, 3, 1.56, "punch"),
    ("Left Hook", "Left Hook", 2, 50, 5, 4.68, "punch"),
    ("Left Uppercut", "Left Uppercut", 3, 50, 6, 5.85, "punch"),
    ("Right Cross", "Right Cross", 4, 50, 4, 3.51, "punch"),
    ("Right Hook", "Right Hook", 5, 50, 5, 5.07, "punch"),
    ("Right Uppercut", "Right Uppercut", 6, 50, 6, 6.24, "punch"),
    ("Left Body Jab", "Left Body Jab", 7, 50, 3, 1.17, "punch"),
    ("Left Body Hook", "Left Body Hook", 8, 50, 5, 3.12, "punch"),
    ("Left Body Uppercut", "Left Body Uppercut", 9, 50, 6, 3.9, "punch"),
    ("Right Body Cross", "Right Body Cross", 10, 50, 4, 1.95, "punch"),
    ("Right Body Hook", "Right Body Hook", 11, 50, 5, 3.51, "punch"),
    ("Right Body Uppercut", "Right Body Uppercut", 12, 50, 6, 4.29, "punch"),
    # Special combos 13-27: damage per landed hit (a combo lands three).
    ("Combo 01", "Combo 01", 13, 102, 9, 3.9, "combo"),
    ("Combo 02", "Combo 02", 14, 105, 9, 3.9, "combo"),
    ("Combo 03", "Combo 03", 15, 108, 9, 4.29, "combo"),
    ("Combo 04", "Combo 04", 16, 111, 10, 4.29, "combo"),
    ("Combo 05", "Combo 05", 17, 114, 10, 4.68, "combo"),
    ("Combo 06", "Combo 06", 18, 117, 10, 4.68, "combo"),
    ("Combo 07", "Combo 07", 19, 120, 11, 5.07, "combo"),
    ("Combo 08", "Combo 08", 20, 123, 11, 5.07, "combo"),
    ("Combo 09", "Combo 09", 21, 126, 11, 5.46, "combo"),
    ("Combo 10", "Combo 10", 22, 129, 12, 5.46, "combo"),
    ("Combo 11", "Combo 11", 23, 132, 12, 5.85, "combo"),
    ("Combo 12", "Combo 12", 24, 135, 12, 5.85, "combo"),
    ("Combo 13", "Combo 13", 25, 138, 13, 6.24, "combo"),
    ("Combo 14", "Combo 14", 26, 144, 13, 6.24, "combo"),
    ("Combo 15", "Combo 15", 27, 150, 14, 6.63, "combo"),
    # Special punches 100-120.
    ("Special Left Jab", "Special Left Jab", 100, 195, 9, 7.8, "punch"),
    ("Special Left Hook", "Special Left Hook", 101, 255, 12, 11.7, "punch"),
    ("Special Left Swing", "Special Left Swing", 102, 240, 12, 10.92, "punch"),
    ("Special Left Uppercut", "Special Left Uppercut", 103, 285, 13, 13.65, "punch"),
    ("Special Right Super Jab", "Special Right Super Jab", 104, 225, 10, 9.36, "punch"),
    ("Special Right Hook", "Special Right Hook", 105, 285, 13, 13.26, "punch"),
    ("Special Right Uppercut", "Special Right Uppercut", 106, 315, 14, 14.82, "punch"),
    ("Special Left Body Jab", "Special Left Body Jab", 107, 180, 9, 7.02, "punch"),
    ("Special Left Long Body Uppercut", "Special Left Long Body Uppercut", 108, 255, 12, 10.14, "punch"),
    ("Special Right Body Jab", "Special Right Body Jab", 109, 195, 9, 7.8, "punch"),
    ("Special Right Body Hook", "Special Right Body Hook", 110, 255, 12, 10.92, "punch"),
    ("Special Right Long Body Uppercut", "Special Right Long Body Uppercut", 111, 285, 13, 11.7, "punch"),
    ("Special Left Overhead", "Special Left Overhead", 112, 330, 15, 15.6, "punch"),
    ("Special Right Overhead", "Special Right Overhead", 113, 345, 15, 16.38, "punch"),
    ("Special Blitz Hook", "Special Blitz Hook", 114, 360, 16, 17.55, "punch"),
    ("Special Right Body Shot", "Special Right Body Shot", 115, 270, 13, 11.7, "punch"),
    ("Special Left Body Shot", "Special Left Body Shot", 116, 270, 13, 11.7, "punch"),
    ("Special Bomb Punch", "Special Bomb Punch", 120, 450, 20, 23.4, "punch"),
    # Clinch moves end a style's list. Their ids are above 199, so no special list takes them,
    # and their file names sort first among the moves above id 12 (the moves screen expects them
    # as its entries 0 and 1).
    ("Clinch", "Clinch", 250, 0, 8, 0, "clinch"),
    ("Clinch Knee", "Knee Clinch", 251, 40, 8, 3.9, "clinch"),
]

# Ground moves: (name, code, base damage, kind). Codes: takedowns 1 slam, 2 throw, 3 trip;
# submissions 1 armbar, 2 kneebar, 3 guillotine; ground strikes 1 to 4.
GROUND = [
    ("Slam Takedown", 1, 250, "takedown"),
    ("Throw Takedown", 2, 500, "takedown"),
    ("Trip Takedown", 3, 250, "takedown"),
    ("Armbar", 1, 300, "submission"),
    ("Kneebar", 2, 280, "submission"),
    ("Guitine", 3, 320, "submission"),
    ("Ground Elbow Left", 1, 50, "strike"),
    ("Ground Elbow Right", 2, 50, "strike"),
    ("Left Hammer", 3, 50, "strike"),
    ("Right Hammer", 4, 50, "strike"),
]

STRIKES = ["Ground Elbow Left", "Ground Elbow Right", "Left Hammer", "Right Hammer"]

# Styles in style-value order (index 0-7 are the FightingStyle values; 8 and 9 are styles that a
# created fighter can hire and that keep its style value). (name, idleStyle, silver price, owned
# from the start, description, stand-up ids, clinch move, ground moves)
STYLES = [
    ("CLASSIC", 1, 0, True, "Straight punches from a tight guard.", [100, 104, 105, 13, 14, 16], "Clinch",
     STRIKES + ["Slam Takedown", "Armbar"]),
    ("STANDARD", 2, 0, True, "A little of everything.", [100, 101, 106, 13, 15, 17], "Clinch",
     STRIKES + ["Slam Takedown", "Throw Takedown", "Armbar", "Guitine"]),
    ("FREESTYLE", 3, 4000, False, "Wrestles the fight to the mat.", [107, 109, 112, 18, 19], "Clinch Knee",
     STRIKES + ["Slam Takedown", "Throw Takedown", "Trip Takedown", "Armbar", "Kneebar", "Guitine"]),
    ("BRAWLER", 4, 2500, False, "Swings heavy and keeps coming.", [101, 105, 113, 114, 20, 21], "Clinch",
     STRIKES + ["Slam Takedown", "Guitine"]),
    ("BRUISER", 2, 3500, False, "Grinds opponents down on the ground.", [110, 111, 106, 22, 23], "Clinch Knee",
     STRIKES + ["Throw Takedown", "Slam Takedown", "Trip Takedown", "Kneebar", "Armbar", "Guitine"]),
    ("STING", 1, 3000, False, "Fast hands and footwork.", [100, 104, 103, 108, 24, 25], "Clinch",
     STRIKES + ["Trip Takedown", "Armbar"]),
    ("FURY", 4, 5000, False, "All power, all the time.", [114, 112, 113, 120, 26, 27], "Clinch Knee",
     STRIKES + ["Slam Takedown", "Guitine"]),
    ("OLD SCHOOL", 3, 2000, False, "The craft of the old masters.", [100, 101, 102, 103, 14, 15], "Clinch",
     STRIKES + ["Throw Takedown", "Armbar"]),
    ("KICKBOXING", 2, 6000, False, "Long body shots and knees.", [115, 116, 105, 16, 22], "Clinch Knee",
     STRIKES + ["Trip Takedown", "Kneebar"]),
    ("WUSHU", 1, 6000, False, "Overheads and quick body work.", [112, 109, 107, 17, 25], "Clinch",
     STRIKES + ["Throw Takedown", "Trip Takedown", "Armbar"]),
]
STYLE_INDEX = {s[0]: i for i, s in enumerate(STYLES[:8])}

MOVE_BY_ID = {m[2]: m for m in MOVES}

# Slot values of the special punches (inverse of the fighter's slot table; 102, 115 and 116 have
# no slot value) and of the combos (12 + n).
PUNCH_SLOT = {100: 1, 101: 2, 103: 3, 104: 4, 105: 5, 106: 6, 107: 7, 108: 9, 109: 10, 110: 11, 111: 12,
              112: 13, 113: 14, 114: 15, 120: 16}

# Emphasis of each style over Health, Power, Speed, Stamina, Defense (mean 1).
EMPHASIS = {
    "CLASSIC": (1.0, 1.0, 1.0, 1.0, 1.0),
    "STANDARD": (1.05, 1.0, 1.0, 1.0, 0.95),
    "FREESTYLE": (1.1, 0.9, 0.9, 1.2, 0.9),
    "BRAWLER": (1.15, 1.2, 0.85, 1.0, 0.8),
    "BRUISER": (1.1, 1.15, 0.8, 1.15, 0.8),
    "STING": (0.9, 0.9, 1.2, 1.0, 1.0),
    "FURY": (0.9, 1.2, 1.15, 0.95, 0.8),
    "OLD SCHOOL": (1.1, 0.95, 0.85, 0.95, 1.15),
}

STAT_NAMES = ("Health", "Power", "Speed", "Stamina", "Defense")
TRAINING_CAP = 3000
CLASSES = ("Lightweight", "Middleweight", "Heavyweight")
HEIGHTS = {0: (165, 179), 1: (175, 189), 2: (185, 199)}

COUNTRIES = ["US", "BR", "RU", "IE", "MX", "JP", "GB", "PL", "NG", "AU", "CA", "DE", "FR", "SE", "CU", "KR"]
SKINS = ["Skin Pale", "Skin Light", "Skin Tan", "Skin Olive", "Skin Brown", "Skin Dark"]
EYES = ["Eye Brown", "Eye Blue", "Eye Green", "Eye Gray"]
SHORTS = ["Shorts Red", "Shorts Blue", "Shorts Black", "Shorts White", "Shorts Gold", "Shorts Green"]
GLOVES = ["Gloves Red", "Gloves Blue", "Gloves Black", "Gloves White", "Gloves Gold"]
HAIRS = ["Hair Buzz", "Hair Short", "Hair Long", "Hair Mohawk", "Hair Braids", ""]
BEARDS = ["Beard 2", "Beard Full", "Beard Goatee", "", "", ""]

FIRST = ["Sam", "Dario", "Viktor", "Liam", "Mateo", "Kenji", "Owen", "Piotr", "Chidi", "Jack", "Noah", "Lukas",
         "Remy", "Erik", "Yosvany", "Min", "Caleb", "Tiago", "Artem", "Declan", "Rafael", "Hiro", "Rhys",
         "Marek", "Emeka", "Cooper", "Ethan", "Jonas", "Bastien", "Nils", "Osniel", "Jae", "Wade", "Bruno",
         "Oleg", "Conor", "Ignacio", "Taro", "Miles", "Tomasz", "Obinna", "Riley", "Logan", "Felix",
         "Hugo", "Anders", "Lazaro", "Dong", "Brock", "Caio", "Pavel", "Finn", "Alvaro", "Shun", "Gareth",
         "Kacper", "Ifeanyi", "Blake", "Grant", "Moritz", "Julien", "Sven", "Yunior", "Hyun", "Trent",
         "Leandro", "Igor", "Ronan", "Esteban", "Daiki"]
LAST = ["Rookie", "Vallor", "Krantz", "Doyle", "Serrat", "Arakawa", "Pryce", "Wolanski", "Okafor", "Tennant",
        "Harlan", "Brenner", "Castel", "Lindqvist", "Marrero", "Seong", "Fairbank", "Amaral", "Volkov",
        "Mulvaney", "Quiroga", "Tanabe", "Llewen", "Dudek", "Nwosu", "Barrow", "Stroud", "Reiter",
        "Dufresne", "Ekholm", "Pedraza", "Hwang", "Calloway", "Freitas", "Sorokin", "Keating", "Bermudez",
        "Ishida", "Whitlock", "Grabski", "Eze", "Hollis", "Banner", "Vogt", "Moreau", "Sjoberg", "Valdes",
        "Kwon", "Redding", "Lacerda", "Orlov", "Gallagher", "Cisneros", "Morita", "Penhale", "Zielinski",
        "Adeyemi", "Ashford", "Colter", "Hartung", "Lemaire", "Nyqvist", "Cardenas", "Yoon", "Mercer",
        "Tavares", "Belov", "Farrell", "Ocampo", "Kimura"]


def stats_for(style, total):
    w = EMPHASIS.get(style, EMPHASIS["CLASSIC"])
    values = [total * x / sum(w) for x in w]
    return {n: round(v, 1) for n, v in zip(STAT_NAMES, values)}


def slots_for(style_name, rng, count_punches, count_combos):
    style = next(s for s in STYLES if s[0] == style_name)
    punches = [PUNCH_SLOT[i] for i in style[5] if i in PUNCH_SLOT]
    combos = [i - 12 for i in style[5] if 13 <= i <= 27]
    rng.shuffle(punches)
    slots = {}
    for k, value in enumerate(punches[:count_punches]):
        # The bomb punch has a clip only in the seventh slot.
        slot = 7 if value == 16 else k + 1
        slots[f"superpunches{slot}"] = value
    for k, value in enumerate(combos[:count_combos]):
        slots[f"superkicks{k + 1}"] = value
    return slots


def looks(rng, weight):
    lo, hi = HEIGHTS[weight]
    shorts = rng.choice(SHORTS)
    return {
        "Skin_Name": rng.choice(SKINS),
        "Prefab_MeshName": "Base",
        "PantsBool": False,
        "Shorts_Name": shorts,
        "Gloves_Name": rng.choice(GLOVES),
        "Eyes_Name": rng.choice(EYES),
        "NormalMap_Name": "Body Normal",
        "SpecularMap_Name": "Body Specular",
        "Chinesef": float(rng.choice([0, 0, 0, 20, 45, 70])),
        "Afrof": float(rng.choice([0, 0, 0, 25, 50, 80])),
        "Hair_Name": rng.choice(HAIRS),
        "Beard_Name": rng.choice(BEARDS),
        "Height": rng.randint(lo, hi),
        "Fat": float(rng.randint(0, 30) + (25 if weight == 2 else 0)),
        "Muscle": float(rng.randint(20, 70)),
        "haircolor": rng.randint(0, 15),
    }


def fighter(name, first, surname, country, weight, style, total, rng, **flags):
    fields = {"Name": name, "ShownName": first, "Surname": surname, "CountryName": country}
    fields.update(looks(rng, weight))
    fields.update(stats_for(style, total))
    fields["weightclass"] = weight
    fields["WeightClassString"] = CLASSES[weight]
    fields["fightingStyle"] = STYLE_INDEX[style]
    fields["FightinStyle_String"] = style
    fields.update(slots_for(style, rng, rng.randint(2, 4), rng.randint(2, 3)))
    fields.update(flags)
    return fields


def build_roster():
    rng = random.Random(5)
    names = iter(zip(FIRST, LAST))
    styles8 = [s[0] for s in STYLES[:8]]
    roster = []

    def next_name():
        first, last = next(names)
        return first, last, f"{first}_{last}"

    # Quick-fight opponents across the classes, from a beginner's match to a trained champion.
    # The first is the default opponent of a new player (whose own fighter starts at 800).
    quick_totals = [750, 900, 1100, 1400, 1800, 2300, 3000, 4000, 5500, 7500]
    # Generic (career) fighters, eight per class; seven of each class are challenge fighters.
    for weight in range(3):
        for k in range(8):
            first, last, name = next_name()
            style = styles8[(k + 3 * weight) % 8]
            total = 900 + 300 * weight + 250 * k
            flags = {}
            if k < 7:
                flags[("Lightweight_Challange", "Middleweight_Challange", "Heavyweight_Challange")[weight]] = True
                flags["ChallengeUnlock"] = True
            if k in (0, 3) or (weight == 0 and k == 5):
                flags["Rumble_Challange"] = True
            roster.append(fighter(name, first, last, rng.choice(COUNTRIES), weight, style, total, rng, **flags))
    # Ten of them are the quick-fight list, in ascending strength.
    quick = [roster[i] for i in (0, 8, 16, 1, 9, 17, 2, 10, 18, 3)]
    for f, total in zip(quick, quick_totals):
        f.update(stats_for(f["FightinStyle_String"], total))
        f["QuickFight"] = True
    # The rumble challenge needs seven; one more from the heavyweights.
    roster[16 + 6]["Rumble_Challange"] = True

    # Store fighters: ten lightweights, twenty middleweights (a lightweight career's last twenty
    # stages), ten heavyweights. The template holds the trained ceiling; a bought fighter starts at
    # one tenth of it.
    for weight, count in ((0, 10), (1, 20), (2, 10)):
        for k in range(count):
            first, last, name = next_name()
            style = styles8[(k + weight) % 8]
            total = round(4000 + 8500 * k / (count - 1), -1)
            price = int(round(total / 25, -1))
            roster.append(fighter(name, first, last, rng.choice(COUNTRIES), weight, style, total, rng,
                                  Avaible_Store=True, Price=price, FinalPrice=float(price)))

    # Legends of the event mode: strong, kept out of the career and the league.
    for k in range(6):
        first, last, name = next_name()
        weight = k % 3
        style = styles8[(2 * k + 1) % 8]
        roster.append(fighter(name, first, last, rng.choice(COUNTRIES), weight, style, 6000 + 1200 * k, rng,
                              legend=True, notForLeague=True, Not_In_Career=True))

    # Substitutes that stand in for the player's fighter in its own ladders, and the career's last
    # opponent. They are in no pool of their own.
    specials = [("Dummy_LW", "Rex", "Stand-In", 0, "STANDARD", 1500),
                ("Dummy_MW", "Max", "Stand-In", 1, "CLASSIC", 2000),
                ("Dummy_HW", "Gus", "Stand-In", 2, "BRAWLER", 2500),
                ("Dummy_Rumble", "Ray", "Stand-In", 1, "BRUISER", 2200),
                ("END_Career_Fight_LW", "Titus", "Grandmont", 1, "FURY", 12500),
                ("Tutorial_Player", "Coach", "Player", 0, "STANDARD", 1500),
                ("Tutorial_Opponent", "Pad", "Holder", 0, "CLASSIC", 500)]
    for name, first, last, weight, style, total in specials:
        roster.append(fighter(name, first, last, "US", weight, style, total, rng, notForLeague=True,
                              Not_In_Career=True))

    # The player's own fighters: their template stats are the training ceiling.
    own = [("My_LW_Fighter", 0, "Your_Customize_Fighter_LW"), ("My_MW_Fighter", 1, "Your_Customize_Fighter_MW"),
           ("My_HW_Fighter", 2, "Your_Customize_Fighter_HW"),
           ("My_Multiplayer_Fighter", 0, "Your_Customize_Fighter_Multiplayer")]
    for name, weight, flag in own:
        f = fighter(name, "Your", "Fighter", "US", weight, "STANDARD", 5 * TRAINING_CAP, rng, YourFighter=True,
                    notForLeague=True, Not_In_Career=True)
        f[flag] = True
        f.update({"Hair_Name": "Hair Short", "Beard_Name": "", "haircolor": 6, "Fat": 0.0, "Muscle": 0.0,
                  "Afrof": 0.0, "Chinesef": 0.0, "Eyes_Name": "Eye Brown"})
        roster.append(f)
    # The generated online opponent: its record replaces everything but the template's model data.
    roster.append(fighter("MultiplayerOpponent", "Online", "Opponent", "US", 0, "STANDARD", 800, rng,
                          notForLeague=True, Not_In_Career=True))

    # The scene's default pair fights as equals: the stand-in gets the body of the tutorial player
    # (muscle above 50 would cost it speed; the taller model reaches further, docs/fight-balance.md).
    tutorial = next(f for f in roster if f["Name"] == "Tutorial_Player")
    for f in roster:
        if f["Name"] == "Dummy_LW":
            f["Muscle"] = 23.0
            f["Fat"] = 1.0
            f["Height"] = tutorial["Height"]
            # and its special slots: an extra combo outweighs a special punch.
            for k in [k for k in f if k.startswith(("superpunches", "superkicks"))]:
                del f[k]
            f.update({k: v for k, v in tutorial.items() if k.startswith(("superpunches", "superkicks"))})

    for f in roster:
        for stat in STAT_NAMES:
            assert f[stat] <= TRAINING_CAP or f.get("YourFighter"), (f["Name"], stat, f[stat])
    return roster


def write(folder, name, data):
    path = os.path.join(ROOT, folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name + ".json"), "w", encoding="utf-8") as out:
        json.dump(data, out, indent=1, ensure_ascii=False)
        out.write("\n")


def component_node(name, type_name, fields):
    return {"name": name, "components": [{"type": type_name, "fields": fields}]}


def bone(name, *children):
    node = {"name": name}
    if children:
        node["children"] = list(children)
    return node


def body_model(name, pants):
    """A body model for the fight and the previews: a skeleton named as the fight looks its parts
    up, the skinned "Mesh" (body, eyes and gloves materials; blend shapes 2 Fat, 3 Muscle, 5 Afro,
    6 Chinese), one part per hair and beard style under the head (hidden until a look shows it),
    the "Shorts" and the hidden "RippedShirt" and "Belt"; an animator with the fighters' controller
    on the root (the previews swap in their own)."""
    def renderer(type_name, shapes, materials):
        fields = {"materials": materials}
        if type_name == "SkinnedMeshRenderer":
            fields["sharedMesh"] = {"name": shapes[0], "blendShapes": shapes[1]}
        return {"type": type_name, "fields": fields}

    hair = [{"name": h, "active": False,
             "components": [renderer("MeshRenderer", None, [{"name": h, "colors": {"_Color": [1, 1, 1, 1]}}])]}
            for h in HAIRS if h]
    beards = [{"name": b, "active": False,
               "components": [renderer("SkinnedMeshRenderer", (b, ["Base", "Afro", "Fat"]),
                                       [{"name": b, "colors": {"_Color": [1, 1, 1, 1]}}])]}
              for b in sorted(set(BEARDS) | {"Beard Wood"}) if b]
    head = bone("mixamorig:Head", *(hair + beards + [bone("NotDestroy")]))
    # The loser's fall: a ragdoll on the root (off until the end of the fight) and the capsules the
    # ending switches on for it; collider objects are not bones, so the ragdoll passes them by.
    part = {"name": "RagdollCapsule", "components": [
        {"type": "CapsuleCollider", "enabled": False, "fields": {"radius": 0.1, "height": 0.3}}]}
    left_arm = bone("mixamorig:LeftShoulder", bone("mixamorig:LeftArm", part, bone(
        "mixamorig:LeftForeArm", bone("mixamorig:LeftHand"))))
    right_arm = bone("mixamorig:RightShoulder", bone("mixamorig:RightArm", part, bone(
        "mixamorig:RightForeArm", bone("mixamorig:RightHand", bone("Bip001 R Hand")))))
    spine = bone("mixamorig:Spine", part, bone("mixamorig:Spine1", bone(
        "mixamorig:Spine2", part, bone("mixamorig:Neck", head), left_arm, right_arm)))
    legs = [bone(f"mixamorig:{side}UpLeg", bone(f"mixamorig:{side}Leg", bone(f"mixamorig:{side}Foot")))
            for side in ("Left", "Right")]
    hips = bone("mixamorig:Hips", spine, *legs)
    mesh = {"name": "Mesh", "components": [renderer(
        "SkinnedMeshRenderer", ("BaseBody", ["Breath", "Blink", "Fat", "Muscle", "Smile", "Afro", "Chinese"]),
        [{"name": "Body", "mainTexture": "_BaseMap"}, {"name": "Eyes", "mainTexture": "_BaseMap"},
         {"name": "Gloves"}])]}
    shorts = {"name": "Shorts", "components": [renderer(
        "SkinnedMeshRenderer", ("LongPants" if pants else "Shorts", ["Fat", "Muscle"]), [{"name": "Shorts"}])]}
    extras = [{"name": "RippedShirt", "active": False}, {"name": "Belt", "active": False}]
    animator = {"type": "Animator", "fields": {"controller": "NewBoxerAC 1"}}
    ragdoll = {"type": "Ragdoll", "enabled": False}
    return {"name": name, "components": [animator, ragdoll], "children": [hips, mesh, shorts] + extras}


def main():
    for folder in ("MovesPrefab", "GroundPrefabs", "Styles", "Fighters", "PrefabMeshes"):
        path = os.path.join(ROOT, folder)
        if os.path.isdir(path):
            for f in os.listdir(path):
                if f.endswith(".json"):
                    os.remove(os.path.join(path, f))

    for file, name, attack, dmg, cost, ko, kind in MOVES:
        write("MovesPrefab", file, component_node(file, "Moves", {
            "Name": name, "BaseDamage": dmg, "EnergyCost": cost, "KnockoutValue": ko, "Attack_Int": attack,
            "PunchBool": kind == "punch", "KickBool": kind == "combo", "ClinchBool": kind == "clinch",
            "SubmissionBool": False, "GroundPunchesBool": False, "TakeDownBool": False,
            "ComboBool": kind == "combo"}))
    for name, code, dmg, kind in GROUND:
        write("GroundPrefabs", name, component_node(name, "Moves", {
            "Name": name, "BaseDamage": dmg, "EnergyCost": 0, "KnockoutValue": 0, "Attack_Int": code,
            "PunchBool": False, "KickBool": False, "ClinchBool": False,
            "SubmissionBool": kind == "submission", "GroundPunchesBool": kind == "strike",
            "TakeDownBool": kind == "takedown", "ComboBool": False}))
    for name, idle, price, owned, desc, standup, clinch, ground in STYLES:
        moves = ["MovesPrefab/" + MOVE_BY_ID[i][0] for i in standup] + ["MovesPrefab/" + clinch]
        write("Styles", name, component_node(name, "Fighting_Styles", {
            "idleStyle": idle, "FightingStyle": name, "StyleDescription": desc, "SilverPrice": price,
            "AvaibleOnStart": owned, "Unlocked": owned, "Standup_List": moves,
            "Ground_List": ["GroundPrefabs/" + g for g in ground]}))
    for f in build_roster():
        write("Fighters", f["Name"], component_node(f["Name"], "FighterStats", f))
    write("PrefabMeshes", "Base", body_model("Base", False))
    write("PrefabMeshes", "BasePants", body_model("BasePants", True))


if __name__ == "__main__":
    main()
