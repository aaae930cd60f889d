#!/usr/bin/env python3
"""Writes the ring presentation content: the arenas, crowds, arena cameras and the ring referee of
the fight scene, the arena materials, textures and ambience clips they name, the pre-fight
countdown scene and the cinematic and locker-room scenes.

The fight scene (assets/Scenes/MMA_GameScene.json) belongs to the fight set-up; this script only
replaces its own groups under the scene root ("Arenas", "ArenaCams", "RefereeRing", "Ref_AI"), the
fields of the controller's Arena_Script, and adds the match director's "Ref_AI" link when it is
missing. Texture and clip lists are appended to, never rewritten. Run it again after changing it:

    python3 tools/gen_ring_presentation.py
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def path(*parts):
    return os.path.join(ROOT, *parts)


def load(p):
    with open(p) as f:
        return json.load(f)


def save(p, data, compact=False):
    os.makedirs(os.path.dirname(p), exist_ok=True)
    tmp = p + ".tmp"
    with open(tmp, "w") as f:
        if compact:
            json.dump(data, f, separators=(",", ": "))
        else:
            json.dump(data, f, indent=1)
        f.write("\n")
    os.replace(tmp, p)


# ---------------------------------------------------------------- textures, clips, materials

RING = ["Arena/Ring Floor Blue", "Arena/Ring Floor Red", "Arena/Ring Floor Black"]
HOF_RING = ["Arena/Ring Floor Gold", "Arena/Ring Floor Hall Of Fame"]
BIG_WALLS = ["Arena/Big Walls " + c for c in ("Blue", "Red", "Orange", "Purple", "Green", "Sand", "Steel")]
MEDIUM_WALLS = ["Arena/Medium Walls A", "Arena/Medium Walls B"]
SMALL_WALLS = ["Arena/Small Walls A", "Arena/Small Walls B"]
MID_WALLS = ["Arena/Mid Walls A", "Arena/Mid Walls B", "Arena/Mid Walls C"]
MID_GLOW = ["Arena/Mid Glow A", "Arena/Mid Glow B", "Arena/Mid Glow C"]
BOARDS = ["Arena/Board Energy Drink", "Arena/Board Sports Wear", "Arena/Board Fight Gloves", "Arena/Board Fight Night"]

CLIPS = {"Small Arena Crowd": 30.0, "Medium Arena Crowd": 30.0, "Big Arena Crowd": 30.0}

MATERIALS = {
    "SmallWalls": SMALL_WALLS[0],
    "MediumWalls": MEDIUM_WALLS[0],
    "MidWalls": MID_WALLS[0],
    "BigWalls": BIG_WALLS[0],
    "RingFloor": RING[0],
    "Board": BOARDS[0],
    "Crowd": None,
    "SpotLight": None,
}


def write_textures_and_clips():
    index_path = path("Textures", "index.json")
    index = load(index_path)
    known = {e["name"] if isinstance(e, dict) else e for e in index}
    for name in RING + HOF_RING + BIG_WALLS + MEDIUM_WALLS + SMALL_WALLS + MID_WALLS + MID_GLOW + BOARDS:
        if name not in known:
            index.append({"name": name, "width": 1024, "height": 1024})
    save(index_path, index)

    clips_path = path("Audio", "clips.json")
    clips = load(clips_path)
    for name, length in CLIPS.items():
        clips.setdefault(name, length)
    save(clips_path, clips)

    for name, texture in MATERIALS.items():
        m = {"name": "Arena " + name}
        if texture:
            m["textures"] = {"_MainTex": texture}
        if name == "SpotLight":
            m["colors"] = {"_TintColor": [1, 1, 1, 1]}
        save(path("Materials", "Arena", name + ".json"), m)


# ---------------------------------------------------------------- the arenas

def renderer(material):
    return {"type": "MeshRenderer", "fields": {"materials": ["Arena/" + material]}}


# The arenas' dressing is authored once per form in assets/Arenas (tools/gen_arena_templates.py);
# an arena names its form and patches its walls' material.
FORM_WALLS = {"Arenas/Standard": "SmallWalls", "Arenas/Big": "BigWalls"}
WALL_PATHS = ["Walls", "Walls/WallNorth", "Walls/WallSouth", "Walls/WallEast", "Walls/WallWest"]


def arena_node(name, walls, form="Arenas/Standard"):
    node = {"name": name, "template": form, "active": False}
    if walls != FORM_WALLS[form]:
        node["patches"] = [{"path": p, "fields": {"MeshRenderer": {"materials": ["Arena/" + walls]}}}
                           for p in WALL_PATHS]
    return node


def arenas_group():
    gym = {"name": "GYM", "children": [{"name": "Walls", "components": [renderer("SmallWalls")]},
                                       {"name": "RingFloor", "components": [renderer("RingFloor")]},
                                       {"name": "_PROPS"}]}
    return {"name": "Arenas", "children": [
        gym,
        arena_node("SmallArena", "SmallWalls"),
        arena_node("MediumArena", "MediumWalls"),
        arena_node("MidArena", "MidWalls"),
        arena_node("ViperArena", "MidWalls"),
        arena_node("ToroArena", "MidWalls"),
        arena_node("RipperArena", "MidWalls"),
        arena_node("BigArena", "BigWalls", "Arenas/Big"),
        arena_node("BigArenaHOF", "BigWalls", "Arenas/Big"),
        arena_node("XmassArena", "MediumWalls"),
        {"name": "CommercialUp", "position": [0, 2.5, 6], "components": [renderer("Board")]},
        {"name": "CommercialDown", "position": [0, 0.6, 4], "components": [renderer("Board")]},
        {"name": "Ambience", "components": [{"type": "AudioSource",
                                             "fields": {"loop": True, "playOnAwake": False, "volume": 0.6}}]},
        {"name": "Fog"}, {"name": "Fog2"}, {"name": "Fog3"},
    ]}


def camera(name, position, rotation, active=False):
    return {"name": name, "active": active, "position": position, "rotation": rotation,
            "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}]}


def arena_cams():
    return {"name": "ArenaCams", "children": [
        camera("BigArenaCam", [0, 6, -12], [18, 0, 0]),
        camera("MediumArenaCam", [0, 4, -9], [15, 0, 0]),
        camera("SmallArenaCam", [0, 3, -7], [12, 0, 0]),
        camera("GymCam", [0, 2.5, -6], [10, 0, 0]),
        camera("LastCamBigArena", [6, 3, -6], [15, 315, 0]),
        camera("CamEndBig", [0, 8, -14], [25, 0, 0]),
        camera("CamEndGym", [0, 3, -6], [15, 0, 0]),
        camera("VeryLastCamMediumArena", [5, 3, 5], [15, 225, 0]),
    ]}


def arena_fields():
    a = "Arenas/"
    return {
        "GYM_GO": a + "GYM", "SmalArenaGO": a + "SmallArena", "MediumArenaGO": a + "MediumArena",
        "BigArenaGO": a + "BigArena", "BigArenaHOFGO": a + "BigArenaHOF", "ToroArenaGO": a + "ToroArena",
        "RipperArenaGO": a + "RipperArena", "ViperArenaGO": a + "ViperArena", "MidArenaGO": a + "MidArena",
        "XmassGO": a + "XmassArena",
        "Crowd3D_BigArena": a + "BigArena/CROWD", "Crowd2D_BigArena": a + "BigArena/2D_ARENA_CROWD",
        "Crowd3D_MediumArena": a + "MediumArena/CROWD", "Crowd2D_MediumArena": a + "MediumArena/2D_ARENA_CROWD",
        "Crowd3D_SmalArena": a + "SmallArena/CROWD", "Crowd2D_SmalArena": a + "SmallArena/2D_ARENA_CROWD",
        "Small_Arena_Material": "Arena/SmallWalls", "Medium_Arena_Material": "Arena/MediumWalls",
        "Mid_Arena_Material": "Arena/MidWalls", "Big_Arena_Blue": "Arena/BigWalls", "FlootMaterial": "Arena/RingFloor",
        "ringTextures": RING, "hofRingTextures": HOF_RING, "bigArenaTextures": BIG_WALLS,
        "mediumArenaTextures": MEDIUM_WALLS, "smallArenaTextures": SMALL_WALLS, "midArenaTex": MID_WALLS,
        "midArenaGITex": MID_GLOW, "commercialTextures": BOARDS,
        "CommercialUPGO": a + "CommercialUp", "CommercialDownGO": a + "CommercialDown",
        "AmbientSoundGO": a + "Ambience", "Smal_Arena_Sound_Clip": "Small Arena Crowd",
        "Medium_Arena_Sound_Clip": "Medium Arena Crowd", "Big_Arena_Sound_Clip": "Big Arena Crowd",
        "FogGO": a + "Fog", "Fog2GO": a + "Fog2", "Fog3GO": a + "Fog3",
        "Big_Arena_CamGO": "ArenaCams/BigArenaCam", "MediumArena_CamGO": "ArenaCams/MediumArenaCam",
        "SmalArena_CamGO": "ArenaCams/SmallArenaCam", "Gym_CamGO": "ArenaCams/GymCam",
        "Last_Cam_Big_Arena": "ArenaCams/LastCamBigArena", "Cam_End_Big": "ArenaCams/CamEndBig",
        "Cam_End_Gym": "ArenaCams/CamEndGym", "Very_Last_Cam_Medium_ArenaGO": "ArenaCams/VeryLastCamMediumArena",
        "start_script": "Controller", "ending_Script": "Controller", "skip_Script": "Controller",
    }


# ---------------------------------------------------------------- the ring referee

# Path points around the ring inside the ropes, in ring order; the corner points carry the corner
# cubes by name.
PATHS = [([2.5, 0, 2.5], "Cube 0 (1)"), ([2.8, 0, 0], "Cube East"), ([2.5, 0, -2.5], "Cube (1) (2)"),
         ([0, 0, -2.8], "Cube South"), ([-2.5, 0, -2.5], "Cube (2) (3)"), ([-2.8, 0, 0], "Cube West"),
         ([-2.5, 0, 2.5], "Cube (3) 0"), ([0, 0, 2.8], "Cube North")]

ZONES = [("AI_CENTER", [0, 1, 0], [1.6, 2, 1.6]), ("AI_FRONT", [0, 1, 2.6], [7, 2, 1.6]),
         ("AI_BACK", [0, 1, -2.6], [7, 2, 1.6]), ("AI_LEFT", [-2.6, 1, 0], [1.6, 2, 3.6]),
         ("AI_RIGHT", [2.6, 1, 0], [1.6, 2, 3.6])]


def referee_ring():
    children = [{"name": "RefereeFloor", "components": [{"type": "NavSurface", "fields": {
        "size": [6.8, 0, 6.8], "movingBlockers": ["Player1", "Player2"], "movingBlockerRadius": 0.6}}]},
        {"name": "RefLookAt", "position": [0, 1.6, 0]}]
    for i, (p, _) in enumerate(PATHS):
        children.append({"name": "Path%d" % i, "tag": "Path", "position": p,
                         "components": [{"type": "BoxCollider",
                                         "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [0.2, 2, 0.2]}}]})
    for i, (p, cube) in enumerate(PATHS):
        children.append({"name": cube, "position": p, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [1.2, 2, 1.2]}},
            {"type": "BlockAIPath", "fields": {"refAI_WonderS": "Ref_AI"}}]})
    for tag, p, size in ZONES:
        children.append({"name": "Zone " + tag, "tag": tag, "position": p, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": size}}]})
    return {"name": "RefereeRing", "children": children}


def referee():
    rig = copy.deepcopy(load(path("Rigs", "Referee.json")))
    rig["name"] = "Ref_AI"
    rig["position"] = [2.8, 0, 0]
    rig["rotation"] = [0, 270, 0]
    rig.setdefault("components", [])
    rig["components"] += [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "CapsuleCollider", "fields": {"isTrigger": True, "center": [0, 0.9, 0], "radius": 0.3,
                                               "height": 1.8}},
        {"type": "NavAgent", "fields": {"radius": 0.3, "surface": "RefereeRing/RefereeFloor"}},
        {"type": "NavMeshHandler", "fields": {"agent": "Ref_AI"}},
        {"type": "BehaviourSetup"},
        {"type": "Wonder", "fields": {"aiPaths": ["RefereeRing/Path%d" % i for i in range(len(PATHS))],
                                      "walls": ["RefereeRing/" + c for _, c in PATHS]}},
        {"type": "AIRefScript", "fields": {"aiAnim": "Ref_AI"}},
        {"type": "IK", "fields": {"lookAtObj": "RefereeRing/RefLookAt", "lookAtWeight": 1}},
    ]
    return rig


def merge_fight_scene():
    scene_path = path("Scenes", "MMA_GameScene.json")
    if not os.path.exists(scene_path):
        print("no fight scene yet: nothing merged")
        return
    scene = load(scene_path)
    root = scene["objects"][0]
    mine = {"Arenas": arenas_group(), "ArenaCams": arena_cams(), "RefereeRing": referee_ring(), "Ref_AI": referee()}
    kids = root.setdefault("children", [])
    for name, node in mine.items():
        for i, k in enumerate(kids):
            if k.get("name") == name:
                kids[i] = node
                break
        else:
            kids.append(node)
    controller = next(k for k in kids if k.get("name") == "Controller")
    for c in controller.get("components", []):
        if c["type"] == "Arena_Script":
            c["fields"] = arena_fields()
        if c["type"] == "StartScript":
            c.setdefault("fields", {}).setdefault("Ref_AI", "Ref_AI")
    save(scene_path, scene, compact=False)


# ---------------------------------------------------------------- the scenes around the fight

def countdown_scene():
    save(path("Animators", "FightCountdown.json"), {
        "name": "FightCountdown",
        "parameters": [],
        "clips": [{"name": "Countdown", "length": 6.0, "loop": False,
                   "events": [{"time": 5.6, "function": "X_StartLoadLevel"}]}],
        "layers": [{"name": "Base Layer", "weight": 1, "entry": "Countdown",
                    "states": [{"name": "Countdown", "clip": "Countdown"}]}]})
    save(path("Scenes", "FightCountdown.json"), {"objects": [{
        "name": "PreFight",
        "children": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, -4],
             "components": [{"type": "Camera"}, {"type": "AudioListener"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
                {"name": "UIBorder", "active": False, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                {"name": "LoadingScreen", "active": False,
                 "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
            {"name": "Countdown", "components": [
                {"type": "AudioSource", "fields": {"playOnAwake": False}},
                {"type": "PlaySingleAudio", "fields": {"SoundFile": "Beep"}},
                {"type": "LoadLevel", "fields": {"LoadingScreen": "Canvas/LoadingScreen"}},
                {"type": "startsequence", "fields": {"ShowUIBorderGO": "Canvas/UIBorder", "LoadLevelGO": "Countdown"}},
                {"type": "Animator", "fields": {"controller": "FightCountdown"}}]},
        ]}]})


def dressing_scene(name):
    save(path("Scenes", name + ".json"), {"objects": [{
        "name": name,
        "components": [{"type": "CinematicScript", "fields": {"player": "Fighter"}}],
        "children": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.5, 2.5], "rotation": [0, 180, 0],
             "components": [{"type": "Camera", "fields": {"fieldOfView": 40}}, {"type": "AudioListener"}]},
            {"name": "Key Light", "position": [1, 3, 2], "components": [{"type": "Light"}]},
            {"template": "PrefabMeshes/Base", "name": "Fighter"},
        ]}]})


def main():
    write_textures_and_clips()
    merge_fight_scene()
    countdown_scene()
    dressing_scene("Cinematics")
    dressing_scene("LockerRoom")


if __name__ == "__main__":
    main()
