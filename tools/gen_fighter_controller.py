#!/usr/bin/env python3
"""Writes the fighter rig template (assets/Rigs/Fighter.json) and the fighter's animator controller
with all of its clips (assets/Animators/NewBoxerAC 1.json), and the same for the ring referee
(assets/Rigs/Referee.json, assets/Animators/Referee.json).

The clips are authored here as key poses: body rotations plus hand and foot targets in the rig's own
space (metres, +Z forward, +Y up), turned into bone-local keyframes with the same rotation
conventions as the engine (Euler degrees applied Z, then X, then Y). Attack, combo and special clips
are authored for the nominal "Speed" of 2 (the fighter's animation speed from stamina), so a jab clip
of 0.7 s plays in 0.35 s during a fight; reactions, steps and poses play at their authored speed.

Run from the repository root: python3 tools/gen_fighter_controller.py
"""
import json
import math
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
CONTROLLER = "NewBoxerAC 1"

# ------------------------------------------------------------------ maths (as the engine does it)


def q_axis(deg, axis):
    h = math.radians(deg) / 2
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by + ay * bw + az * bx - ax * bz,
            aw * bz + az * bw + ax * by - ay * bx, aw * bw - ax * bx - ay * by - az * bz)


def q_euler(e):
    return q_mul(q_mul(q_axis(e[1], (0, 1, 0)), q_axis(e[0], (1, 0, 0))), q_axis(e[2], (0, 0, 1)))


def q_inv(q):
    return (-q[0], -q[1], -q[2], q[3])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def q_rot(q, v):
    u = q[:3]
    t = tuple(2 * c for c in cross(u, v))
    c2 = cross(u, t)
    return tuple(v[i] + t[i] * q[3] + c2[i] for i in range(3))


def add(a, b):
    return tuple(a[i] + b[i] for i in range(3))


def sub(a, b):
    return tuple(a[i] - b[i] for i in range(3))


# ------------------------------------------------------------------ the rig

# Parents and fixed offsets; hands hang from the chest and feet from the hips, as on the fight models
# whose arm and leg chains sit at zero offsets (see "boneAliases").
PARENT = {"Hips": None, "Spine": "Hips", "Chest": "Spine", "Head": "Chest",
          "LeftHand": "Chest", "RightHand": "Chest", "LeftFoot": "Hips", "RightFoot": "Hips"}
OFFSET = {"Hips": (0, 0.95, 0), "Spine": (0, 0.15, 0), "Chest": (0, 0.25, 0), "Head": (0, 0.30, 0.02)}
ALIASES = {"Hips": ["mixamorig:Hips"], "Spine": ["mixamorig:Spine"], "Chest": ["mixamorig:Spine2"],
           "Head": ["mixamorig:Head"], "LeftHand": ["mixamorig:LeftHand"], "RightHand": ["mixamorig:RightHand"],
           "LeftFoot": ["mixamorig:LeftFoot"], "RightFoot": ["mixamorig:RightFoot"]}
ORDER = ["Hips", "Spine", "Chest", "Head", "LeftHand", "RightHand", "LeftFoot", "RightFoot"]

# The guard stance: body rotations, and hand and foot targets in rig space.
GUARD = {
    "Hips": {"rot": (0, 0, 0), "y": 0.95},
    "Spine": {"rot": (6, 0, 0)},
    "Chest": {"rot": (0, 0, 0)},
    "Head": {"rot": (-6, 0, 0)},
    "LeftHand": {"at": (-0.16, 1.50, 0.30), "rot": (0, 0, 0)},
    "RightHand": {"at": (0.17, 1.47, 0.22), "rot": (0, 0, 0)},
    "LeftFoot": {"at": (-0.15, 0.08, 0.22), "rot": (0, 0, 0)},
    "RightFoot": {"at": (0.17, 0.08, -0.20), "rot": (0, 0, 0)},
}


def pose(**changes):
    """The guard with changes: Hips=dict(rot=..., y=...), LeftHand=dict(at=...), ..."""
    p = {b: dict(v) for b, v in GUARD.items()}
    for bone, c in changes.items():
        p[bone].update(c)
    return p


def solve(p):
    """Bone-local position and rotation of every bone for a pose."""
    world = {}
    local = {}
    for b in ORDER:
        want = p[b]
        rot = q_euler(want.get("rot", (0, 0, 0)))
        parent = PARENT[b]
        if parent is None:
            pos = (0, want.get("y", OFFSET["Hips"][1]), want.get("z", 0.0))
            pos = (want.get("x", 0.0), pos[1], pos[2])
            world[b] = (pos, rot)
            local[b] = (pos, rot)
            continue
        ppos, prot = world[parent]
        if "at" in want:
            lpos = q_rot(q_inv(prot), sub(want["at"], ppos))
        else:
            lpos = OFFSET[b]
        wpos = add(ppos, q_rot(prot, lpos))
        world[b] = (wpos, q_mul(prot, rot))
        local[b] = (lpos, rot)
    return local, world


def r3(v):
    return [round(x, 4) for x in v]


def make_clip(name, length, keys, loop=False, events=(), root=None, bones=None):
    """keys: [(time, pose)], events: [(time, function, arg)], root: (dx, dy, dz, turn) over the clip."""
    keys = sorted(keys, key=lambda k: k[0])
    if keys[0][0] > 0:
        keys.insert(0, (0.0, keys[0][1]))
    solved = [(t, solve(p)[0]) for t, p in keys]
    use = bones or ORDER
    tracks = {}
    for b in use:
        tracks[b] = {"t": [round(t, 4) for t, _ in solved],
                     "pos": [r3(s[b][0]) for _, s in solved],
                     "rot": [r3(s[b][1]) for _, s in solved]}
    clip = {"name": name, "length": round(length, 4), "loop": loop}
    evs = []
    for t, fn, arg in sorted(events, key=lambda e: e[0]):
        e = {"time": round(min(max(t, 0.0), length), 4), "function": fn}
        if isinstance(arg, bool) or arg is None:
            pass
        elif isinstance(arg, int):
            e["int"] = arg
        elif isinstance(arg, float):
            e["float"] = arg
        elif isinstance(arg, str):
            e["string"] = arg
        evs.append(e)
    if evs:
        clip["events"] = evs
    if root:
        clip["rootMotion"] = {"displacement": [root[0], root[1], root[2]], "turn": root[3] if len(root) > 3 else 0}
    clip["bones"] = tracks  # rotations are local quaternions [x, y, z, w]
    return clip


# ------------------------------------------------------------------ controller assembly

PARAMS = []
CLIPS = []
LAYERS = []


def param(name, kind, default=None):
    p = {"name": name, "type": kind}
    if default is not None:
        p["default"] = default
    PARAMS.append(p)


def cond(p, mode, v=None):
    return [p, mode] if v is None else [p, mode, v]


def tr(to, conditions=(), exit_time=None, duration=0.1, **kw):
    t = {"to": to}
    if conditions:
        t["conditions"] = [list(c) for c in conditions]
    if exit_time is not None:
        t["exitTime"] = exit_time
    t["duration"] = duration
    t.update(kw)
    return t


def state(name, clip=None, tag="", transitions=(), speed_param=None, blend=None, behaviours=None, speed=None):
    s = {"name": name}
    if tag:
        s["tag"] = tag
    if clip:
        s["clip"] = clip
    if blend:
        s["blend"] = blend
    if speed_param:
        s["speedParameter"] = speed_param
    if speed is not None:
        s["speed"] = speed
    if behaviours:
        s["behaviours"] = behaviours
    if transitions:
        s["transitions"] = list(transitions)
    return s


def punches_reset(name, reset_distance):
    return [{"type": "PunchesReset", "fields": {"_name": name, "enter": True, "update": False, "exit": False,
                                                 "iK": False, "ResetDistance": reset_distance}}]


def add_clip(c):
    CLIPS.append(c)
    return c["name"]


# ------------------------------------------------------------------ parameters

for n in ["Attack", "Passiv", "SubmissionInt", "KO", "EndingInt", "IdleInt", "TauntInt", "DodgeInt", "Block",
          "GroundInt"]:
    param(n, "Int", 0)
for n in ["BlockUp", "Injured", "StartFight", "StopFightBool", "StepForward", "StepBackward", "StepLeft",
          "StepRight", "BigStepForward", "BigStepBackward", "BigStepBackwardSkilled", "BigStepLeft", "BigStepRight",
          "BlockBreaker", "HardBreak", "ForwardBool", "BackwardBool", "LeftBool", "RightBool", "RejectTacle",
          "ExitBool", "PlayerAhead", "StayUpKO"]:
    param(n, "Bool", False)
param("IdleFloat", "Float", 0.0)
param("IdleFloat2", "Float", 0.0)
param("Speed", "Float", 2.0)
param("MovementSpeed", "Float", 1.0)
param("MovementDistance", "Float", 2.0)
param("distance", "Float", 1.0)
for n in ["Dodge1", "Dodge2", "Dodge3", "DodgeStart", "BreakDodge", "CelebrationPunch", "GettingUpContinue",
          "GettingUpFail", "GroundJabRight", "GroundJabLeft", "GRHammerRight", "GRHammerLeft", "GRElbowRight",
          "GRElbowLeft", "ArmbarAttacker", "ArmbarDefender", "GuitineAttacker", "GuitineDefender", "KneebarAttacker",
          "KneebarDefender", "GroundClinchBottom", "GroundClinchTop", "SlamAttacker", "SlamDefender",
          "ThrowDownAttacker", "ThrowDownDefender", "TripTakeDownAttacker", "TripTakeDownDefender"]:
    param(n, "Trigger")

# ------------------------------------------------------------------ layer 0: stance, footwork, strikes, falls

HANDS = {"L": "LeftHand", "R": "RightHand"}
SIDE = {"L": 1, "R": -1}  # chest yaw sign that brings that shoulder forward


def idle_clip(name, length, bob, hand_drop=0.0, width=0.0, lean=6, sway=0.0):
    a = pose(Hips={"y": 0.95, "rot": (0, 0, 0)}, Spine={"rot": (lean, 0, 0)},
             LeftHand={"at": (-0.16 - width, 1.50 - hand_drop, 0.30)},
             RightHand={"at": (0.17 + width, 1.47 - hand_drop, 0.22)})
    b = pose(Hips={"y": 0.95 - bob, "rot": (0, sway, 0)}, Spine={"rot": (lean + 2, 0, 0)},
             LeftHand={"at": (-0.16 - width, 1.50 - hand_drop - bob * 0.6, 0.31)},
             RightHand={"at": (0.17 + width, 1.47 - hand_drop - bob * 0.6, 0.21)})
    ev = [(0.0, "CheckGeneration", None), (0.1, "CheckDistance", 1.25)]
    return add_clip(make_clip(name, length, [(0, a), (length / 2, b), (length, a)], loop=True, events=ev))


IDLES = [(0, idle_clip("IdleNeutral", 1.4, 0.025)),
         (1, idle_clip("IdleBoxer", 1.1, 0.04, sway=4)),
         (2, idle_clip("IdleKickboxer", 1.3, 0.03, hand_drop=0.04, width=0.03, lean=3)),
         (3, idle_clip("IdleWrestler", 1.5, 0.05, hand_drop=0.12, width=0.08, lean=16)),
         (4, idle_clip("IdleBrawler", 1.2, 0.035, hand_drop=0.06, width=0.05, lean=10, sway=-5))]


def simple_clip(name, length, mid, loop=True, events=(), root=None):
    """Guard -> a pose at half time -> guard."""
    return add_clip(make_clip(name, length, [(0, pose()), (length / 2, mid), (length, pose())], loop=loop,
                              events=events, root=root))


base_states = []
base_any = []

idle_tr = []
base_states.append(state("idle", tag="Idle", blend={"parameter": "IdleFloat", "motions": [[t, c] for t, c in IDLES]},
                         behaviours=punches_reset("idle", True), transitions=idle_tr))

sw_a = simple_clip("SwitchA", 0.8, pose(Hips={"y": 0.92, "rot": (0, 25, 0)}, Spine={"rot": (8, -10, 0)}),
                   loop=False, events=[(0.78, "IdleEnd", None)])
sw_b = simple_clip("SwitchB", 0.8, pose(Hips={"y": 0.93, "rot": (0, -25, 0)}, Spine={"rot": (8, 10, 0)}),
                   loop=False, events=[(0.78, "IdleEnd", None)])
base_states.append(state("Switch", tag="Idle", blend={"parameter": "IdleFloat2", "motions": [[0, sw_a], [1, sw_b]]},
                         transitions=[tr("idle", exit_time=0.95, duration=0.1)]))
idle_tr.append(tr("Switch", [cond("IdleInt", "Equals", 1)], exit_time=0.95, duration=0.15))


def step_clip(name, length, direction, dist, loop=True, events=()):
    dx, dz = direction
    lead = "LeftFoot" if dz >= 0 and dx <= 0 else "RightFoot"
    mid = pose(Hips={"y": 0.93, "rot": (0, 0, 0)},
               **{lead: {"at": add(GUARD[lead]["at"], (dx * 0.12, 0.07, dz * 0.12))}})
    return add_clip(make_clip(name, length, [(0, pose()), (length * 0.4, mid), (length, pose())], loop=loop,
                              events=events, root=(dx * dist, 0, dz * dist, 0)))


MOVES = {"Forward": (0, 1), "Backward": (0, -1), "Left": (-1, 0), "Right": (1, 0)}
for word, d in MOVES.items():
    small = "Step" + word
    big = "BigStep" + word
    relay = {"Forward": "ForwardBool", "Backward": "BackwardBool", "Left": "LeftBool", "Right": "RightBool"}[word]
    ev = [(0.3, "Tutorial_Send_MoveString", word)]
    if word == "Forward":
        close = step_clip("StepForwardClose", 0.6, d, 0.14, events=ev)
        full = step_clip("StepForwardFull", 0.6, d, 0.3, events=ev)
        motion = {"blend": {"parameter": "MovementDistance", "motions": [[1.0, close], [2.2, full]]}}
    else:
        motion = {"clip": step_clip(small, 0.6, d, 0.28, events=ev)}
    base_states.append(dict(state(small, tag="Move", speed_param="MovementSpeed",
                                  transitions=[tr("idle", [cond(small, "IfNot"), cond(relay, "IfNot")], duration=0.1)]),
                            **motion))
    idle_tr.append(tr(small, [cond(small, "If")], duration=0.1))
    idle_tr.append(tr(small, [cond(relay, "If")], duration=0.1))
    big_len = 0.7
    big_ev = [(0.3, "Tutorial_Send_MoveString", word), (big_len * 0.9, "EndOfMovement", None)]
    base_states.append(state(big, clip=step_clip(big, big_len, d, 0.9, loop=False, events=big_ev), tag="Move",
                             speed_param="MovementSpeed", transitions=[tr("idle", exit_time=0.95, duration=0.1)]))
    idle_tr.append(tr(big, [cond(big, "If")], duration=0.08))

skilled_ev = [(0.25, "Tutorial_Send_MoveString", "Backward"), (0.5, "EndOfMovement", None)]
base_states.append(state("BigStepBackwardSkilled",
                         clip=step_clip("BigStepBackwardSkilled", 0.55, (0, -1), 1.3, loop=False, events=skilled_ev),
                         tag="Move", speed_param="MovementSpeed", transitions=[tr("idle", exit_time=0.95, duration=0.08)]))
idle_tr.append(tr("BigStepBackwardSkilled", [cond("BigStepBackwardSkilled", "If")], duration=0.06))

hurt = add_clip(make_clip("InjuredWobble", 1.6, [
    (0, pose(Hips={"y": 0.9, "rot": (0, 0, 4)}, Spine={"rot": (14, 0, -6)}, Head={"rot": (10, 0, 8)},
             LeftHand={"at": (-0.2, 1.3, 0.25)}, RightHand={"at": (0.22, 1.28, 0.18)})),
    (0.8, pose(Hips={"y": 0.88, "rot": (0, 0, -4)}, Spine={"rot": (16, 0, 6)}, Head={"rot": (14, 0, -8)},
               LeftHand={"at": (-0.22, 1.26, 0.22)}, RightHand={"at": (0.2, 1.3, 0.2)})),
    (1.6, pose(Hips={"y": 0.9, "rot": (0, 0, 4)}, Spine={"rot": (14, 0, -6)}, Head={"rot": (10, 0, 8)},
               LeftHand={"at": (-0.2, 1.3, 0.25)}, RightHand={"at": (0.22, 1.28, 0.18)}))],
    loop=True, events=[(0.1, "CrititcalDamage", None), (1.5, "DisableCriticalInstantly", None)],
    root=(0, 0, -0.12, 0)))
base_states.append(state("Injured", clip=hurt, tag="Injured", speed_param="MovementSpeed",
                         transitions=[tr("idle", [cond("Injured", "IfNot")], duration=0.2)]))
idle_tr.append(tr("Injured", [cond("Injured", "If")], duration=0.2))

walk = add_clip(make_clip("WalkIn", 3.0, [
    (0, pose()), (0.5, pose(Hips={"y": 0.97}, LeftFoot={"at": (-0.15, 0.12, 0.5)})),
    (1.0, pose(RightFoot={"at": (0.17, 0.12, 0.3)})), (1.5, pose(Hips={"y": 0.97}, LeftFoot={"at": (-0.15, 0.12, 0.5)})),
    (2.0, pose(RightFoot={"at": (0.17, 0.12, 0.3)})), (3.0, pose())],
    events=[(2.95, "EndOfEtnry", None)], root=(0, 0, 3.3, 0)))
base_states.append(state("WalkIn", clip=walk, tag="Move", transitions=[tr("idle", [cond("StartFight", "IfNot")], duration=0.2)]))
idle_tr.append(tr("WalkIn", [cond("StartFight", "If")], duration=0.2))

relaxed = simple_clip("StopFightRelaxed", 2.0, pose(Spine={"rot": (2, 0, 0)}, Head={"rot": (0, 0, 0)},
                                                   LeftHand={"at": (-0.3, 1.0, 0.1)}, RightHand={"at": (0.3, 1.0, 0.05)}))
base_states.append(state("StopFight", clip=relaxed, tag="Idle",
                         transitions=[tr("idle", [cond("StopFightBool", "IfNot")], duration=0.3)]))
base_any.append(tr("StopFight", [cond("StopFightBool", "If")], duration=0.3))

# --- strikes


def strike_keys(kind, hand, length, hit):
    """Key poses of one blow: guard, load, impact, recover."""
    h = HANDS[hand]
    s = SIDE[hand]
    sx = -1 if hand == "L" else 1  # the striking hand's side
    if kind == "jab":
        load = pose(**{h: {"at": (sx * 0.15, 1.49, 0.27)}})
        impact = pose(Hips={"rot": (0, 6 * s, 0)}, Spine={"rot": (10, 0, 0)}, Chest={"rot": (0, 12 * s, 0)},
                      **{h: {"at": (sx * 0.03, 1.56, 1.00), "rot": (0, 0, -80 * s)}})
        t_load = 0.35
    elif kind == "hook":
        load = pose(Chest={"rot": (0, -10 * s, 0)}, **{h: {"at": (sx * 0.42, 1.50, 0.45)}})
        impact = pose(Hips={"rot": (0, 15 * s, 0)}, Spine={"rot": (9, 0, 0)}, Chest={"rot": (0, 30 * s, 0)},
                      **{h: {"at": (sx * 0.02, 1.55, 0.97), "rot": (0, 0, -90 * s)}})
        t_load = 0.45
    elif kind == "uppercut":
        load = pose(Hips={"y": 0.88}, Spine={"rot": (14, 0, 0)}, **{h: {"at": (sx * 0.12, 1.12, 0.32)}})
        impact = pose(Hips={"y": 0.97, "rot": (0, 10 * s, 0)}, Spine={"rot": (4, 0, 0)}, Chest={"rot": (0, 18 * s, 0)},
                      **{h: {"at": (sx * 0.02, 1.58, 0.93), "rot": (-60, 0, 0)}})
        t_load = 0.45
    elif kind == "bodyjab":
        load = pose(Hips={"y": 0.9}, **{h: {"at": (sx * 0.15, 1.40, 0.27)}})
        impact = pose(Hips={"y": 0.84, "rot": (0, 6 * s, 0)}, Spine={"rot": (20, 0, 0)}, Chest={"rot": (0, 12 * s, 0)},
                      **{h: {"at": (sx * 0.04, 1.16, 0.96), "rot": (0, 0, -80 * s)}})
        t_load = 0.35
    elif kind == "bodyhook":
        load = pose(Hips={"y": 0.9}, Chest={"rot": (0, -10 * s, 0)}, **{h: {"at": (sx * 0.42, 1.20, 0.42)}})
        impact = pose(Hips={"y": 0.86, "rot": (0, 15 * s, 0)}, Spine={"rot": (16, 0, 0)}, Chest={"rot": (0, 30 * s, 0)},
                      **{h: {"at": (sx * 0.02, 1.16, 0.92), "rot": (0, 0, -90 * s)}})
        t_load = 0.45
    elif kind == "bodyuppercut":
        load = pose(Hips={"y": 0.86}, Spine={"rot": (18, 0, 0)}, **{h: {"at": (sx * 0.10, 0.98, 0.30)}})
        impact = pose(Hips={"y": 0.92, "rot": (0, 10 * s, 0)}, Spine={"rot": (12, 0, 0)}, Chest={"rot": (0, 18 * s, 0)},
                      **{h: {"at": (sx * 0.02, 1.26, 0.92), "rot": (-60, 0, 0)}})
        t_load = 0.45
    elif kind == "kick":
        foot = "LeftFoot" if hand == "L" else "RightFoot"
        load = pose(Hips={"rot": (0, -20 * s, 0)}, **{foot: {"at": (sx * 0.2, 0.5, 0.3)}})
        impact = pose(Hips={"y": 0.98, "rot": (0, 40 * s, -12 * s)}, Spine={"rot": (-12, 0, 10 * s)},
                      **{foot: {"at": (sx * 0.05, 1.45, 0.98)}, h: {"at": (sx * 0.03, 1.52, 0.96)}})
        t_load = 0.4
    elif kind == "superman":
        load = pose(Hips={"y": 0.99}, **{h: {"at": (sx * 0.25, 1.45, 0.05)}})
        impact = pose(Hips={"y": 1.0, "rot": (0, 10 * s, 0)}, Spine={"rot": (16, 0, 0)}, Chest={"rot": (0, 16 * s, 0)},
                      **{h: {"at": (sx * 0.02, 1.57, 0.98), "rot": (0, 0, -80 * s)}})
        t_load = 0.5
    elif kind == "overhand":
        load = pose(Chest={"rot": (0, -20 * s, 0)}, **{h: {"at": (sx * 0.35, 1.75, -0.05)}})
        impact = pose(Hips={"y": 0.9, "rot": (0, 20 * s, 0)}, Spine={"rot": (20, 0, 0)}, Chest={"rot": (0, 32 * s, 0)},
                      **{h: {"at": (sx * 0.02, 1.56, 0.97), "rot": (40, 0, -90 * s)}})
        t_load = 0.5
    elif kind == "bomb":
        load = pose(Hips={"y": 0.86, "rot": (0, -30 * s, 0)}, Spine={"rot": (16, -15 * s, 0)},
                    **{h: {"at": (sx * 0.55, 1.05, -0.25)}})
        impact = pose(Hips={"y": 0.86, "rot": (0, 25 * s, 0)}, Spine={"rot": (22, 0, 0)}, Chest={"rot": (0, 34 * s, 0)},
                      **{h: {"at": (sx * 0.02, 1.18, 0.98), "rot": (0, 0, -90 * s)}})
        t_load = 0.6
    else:
        raise ValueError(kind)
    recover = pose(**{h: {"at": add(GUARD[h]["at"], (0, -0.02, 0.08))}})
    return [(0.0, pose()), (hit * t_load, load), (hit, impact), (hit + (length - hit) * 0.35, impact),
            (hit + (length - hit) * 0.7, recover), (length, pose())]


BASIC = {1: ("LeftJab", "jab", "L", 0.70, 0.30, 1, "Jab"), 2: ("LeftHook", "hook", "L", 1.00, 0.48, 2, "Hook"),
         3: ("LeftUppercut", "uppercut", "L", 1.10, 0.54, 3, "Uppercut"),
         4: ("RightJab", "jab", "R", 0.74, 0.32, 1, "Jab"), 5: ("RightHook", "hook", "R", 1.00, 0.48, 2, "Hook"),
         6: ("RightUppercut", "uppercut", "R", 1.10, 0.54, 3, "Uppercut"),
         7: ("LeftJabBody", "bodyjab", "L", 0.80, 0.36, 0, "BodyPunch"),
         8: ("LeftHookBody", "bodyhook", "L", 1.00, 0.48, 0, "BodyPunch"),
         9: ("LeftUppercutBody", "bodyuppercut", "L", 1.10, 0.54, 0, "BodyPunch"),
         10: ("RightJabBody", "bodyjab", "R", 0.80, 0.36, 0, "BodyPunch"),
         11: ("RightHookBody", "bodyhook", "R", 1.00, 0.48, 0, "BodyPunch"),
         12: ("RightUppercutBody", "bodyuppercut", "R", 1.10, 0.54, 0, "BodyPunch")}

for aid, (name, kind, hand, length, hit, dodge, word) in BASIC.items():
    head = aid <= 6
    ev = [(hit * 0.1, "HeadBlockBool" if head else "BodyBlockBool", None), (hit * 0.12, "MultiplayerBlock", None),
          (hit * 0.55, "AttackFunction", aid), (hit, "GotHitted2", None), (hit, "Tutorial_Send_PunchString", word),
          (hit + (length - hit) * 0.3, "EndOfHitTrigger", None), (length * 0.86, "EndOfAttack2", None)]
    if dodge:
        ev.append((hit * 0.3, "SendDodge", dodge))
    add_clip(make_clip(name, length, strike_keys(kind, hand, length, hit), events=ev))
    base_states.append(state(name, clip=name, tag="Attack", speed_param="Speed",
                             transitions=[tr("idle", exit_time=0.9, duration=0.1)]))
    base_any.append(tr(name, [cond("Attack", "Equals", aid)], duration=0.06))

# Combos: opening blows then the combo's own blow (the hand of its row in the attack table).
BLOW = {"jab": (0.44, 0.19), "hook": (0.60, 0.29), "uppercut": (0.64, 0.31), "bodyjab": (0.50, 0.22),
        "bodyhook": (0.60, 0.29), "kick": (0.90, 0.42), "overhand": (0.70, 0.34)}
COMBOS = {13: [("jab", "L", 1), ("jab", "R", 4), ("hook", "L", 13)],
          14: [("jab", "L", 1), ("jab", "L", 1), ("jab", "R", 14)],
          15: [("jab", "L", 1), ("jab", "R", 4), ("kick", "L", 15)],
          16: [("jab", "L", 1), ("hook", "L", 2), ("uppercut", "R", 16)],
          17: [("jab", "R", 4), ("hook", "L", 2), ("bodyhook", "L", 17)],
          18: [("jab", "L", 1), ("bodyjab", "R", 10), ("hook", "L", 18)],
          19: [("jab", "L", 1), ("jab", "R", 4), ("uppercut", "L", 19)],
          20: [("jab", "R", 4), ("hook", "L", 2), ("hook", "L", 20)],
          21: [("jab", "L", 1), ("hook", "L", 2), ("jab", "R", 21)],
          22: [("jab", "L", 1), ("jab", "R", 4), ("hook", "L", 2), ("overhand", "R", 22)],
          23: [("bodyjab", "L", 7), ("hook", "L", 2), ("uppercut", "L", 23)],
          24: [("jab", "L", 1), ("jab", "R", 4), ("bodyhook", "L", 8), ("hook", "L", 24)],
          25: [("hook", "L", 2), ("bodyjab", "R", 10), ("hook", "R", 25)],
          26: [("jab", "L", 1), ("jab", "L", 1), ("jab", "R", 4), ("jab", "L", 26)],
          27: [("jab", "L", 1), ("jab", "R", 4), ("hook", "L", 2), ("jab", "R", 27)]}

for cid, blows in COMBOS.items():
    keys, ev, t = [], [(0.02, "MultiplayerBlock", None)], 0.0
    for i, (kind, hand, aid) in enumerate(blows):
        length, hit = BLOW[kind]
        final = i == len(blows) - 1
        for kt, p in strike_keys(kind, hand, length, hit):
            if kt == 0.0 and i > 0:
                continue
            keys.append((t + kt, p))
        if final:
            ev.append((t + hit * 0.5, "SlowMotionVoid", 2))
        ev += [(t + hit * 0.55, "AttackFunction", aid), (t + hit, "GotHitted2", None),
               (t + hit + 0.06, "EndOfHitTrigger", None)]
        if final:
            ev.append((t + hit + 0.15, "SlowMotionEnd", 2))
        t += length if final else length * 0.8
    ev.append((t * 0.92, "EndOfAttack2", None))
    # Blows overlap: a key at a time already used is nudged so the track stays ordered.
    keys.sort(key=lambda k: k[0])
    fixed, last = [], -1.0
    for kt, p in keys:
        kt = max(kt, last + 0.01)
        fixed.append((kt, p))
        last = kt
    total = max(t, fixed[-1][0])
    name = "Combo%d" % cid
    add_clip(make_clip(name, total, fixed, events=ev))
    base_states.append(state(name, clip=name, tag="Combo", speed_param="Speed",
                             transitions=[tr("idle", exit_time=0.95, duration=0.12)]))
    base_any.append(tr(name, [cond("Attack", "Equals", cid)], duration=0.06))

SPECIALS = {100: ("superman", "L"), 101: ("overhand", "L"), 102: ("uppercut", "L"), 103: ("superman", "R"),
            104: ("overhand", "R"), 105: ("uppercut", "R"), 106: ("bodyhook", "L"), 107: ("bodyjab", "L"),
            108: ("bodyuppercut", "L"), 109: ("bodyhook", "R"), 110: ("bodyjab", "R"), 111: ("bodyuppercut", "R"),
            112: ("hook", "L"), 113: ("hook", "R"), 114: ("overhand", "R"), 115: ("bodyhook", "R"),
            116: ("bodyhook", "L"), 120: ("bomb", "L")}
for sid, (kind, hand) in SPECIALS.items():
    length, hit = (1.6, 0.8) if kind == "bomb" else (1.2, 0.6)
    name = "BombPunch" if sid == 120 else "Special%d" % sid
    ev = [(hit * 0.4, "SlowMotionVoid", 1), (hit * 0.6, "AttackFunction", sid), (hit, "GotHitted2", None),
          (hit + 0.1, "SlowMotionEnd", 1), (hit + (length - hit) * 0.3, "EndOfHitTrigger", None),
          (length * 0.88, "EndOfAttack2", None)]
    root = (0, 0, 0.2, 0) if kind == "superman" else None  # the hop of the flying punch
    add_clip(make_clip(name, length, strike_keys(kind, hand, length, hit), events=ev, root=root))
    base_states.append(state(name, clip=name, tag="Special", speed_param="Speed",
                             transitions=[tr("idle", exit_time=0.92, duration=0.12)]))
    base_any.append(tr(name, [cond("Attack", "Equals", sid)], duration=0.06))

exit_anim = add_clip(make_clip("ExitAnim", 0.35, [(0, pose(Spine={"rot": (-4, 0, 0)})), (0.35, pose())]))
base_states.append(state("ExitAnim", clip=exit_anim, tag="Idle", behaviours=punches_reset("ExitAnim", False),
                         transitions=[tr("idle", exit_time=0.95, duration=0.08)]))

celebration_punch = simple_clip("CelebrationPunch", 1.6, pose(
    Spine={"rot": (-10, 0, 0)}, Head={"rot": (-20, 0, 0)}, LeftHand={"at": (-0.3, 2.0, 0.1)},
    RightHand={"at": (0.3, 2.0, 0.1)}), loop=False, events=[(0.3, "PlayAhSound2", None)])  # the winner's shout
base_states.append(state("CelebrationPunch", clip=celebration_punch, tag="Celebration",
                         transitions=[tr("idle", exit_time=0.95, duration=0.2)]))
base_any.append(tr("CelebrationPunch", [cond("CelebrationPunch", "Trigger")], duration=0.15))

# Falls selected by "KO". The body drops in about 0.8 s and lies still until the get-up layer covers it.
FALLS = {1: ("AnyKO", 80), 2: ("KOFront", -80), 3: ("LeftHitKO", 80), 4: ("RightHitKO", 80), 5: ("UppercutKO", 85),
         6: ("FrontKickKO", 80), 21: ("KOStomach 1", -75), 999: ("KOStomach 2", -70)}
for ko, (name, pitch) in FALLS.items():
    roll = {3: 25, 4: -25}.get(ko, 0)
    lying = pose(Hips={"y": 0.16, "z": -0.5 if pitch > 0 else 0.4, "rot": (-pitch, 0, roll)},
                 Spine={"rot": (0, 0, 0)}, Head={"rot": (8 if pitch > 0 else -8, 15, 0)},
                 LeftHand={"at": (-0.55, 0.08, -0.3 if pitch > 0 else 0.6)},
                 RightHand={"at": (0.55, 0.08, -0.2 if pitch > 0 else 0.7)},
                 LeftFoot={"at": (-0.2, 0.08, 0.45 if pitch > 0 else -0.4)},
                 RightFoot={"at": (0.2, 0.08, 0.55 if pitch > 0 else -0.5)})
    stagger = pose(Hips={"y": 0.85, "rot": (-pitch * 0.25, 0, roll * 0.5)}, Head={"rot": (-25 if pitch > 0 else 25, 0, 0)},
                   LeftHand={"at": (-0.35, 1.5, 0.05)}, RightHand={"at": (0.35, 1.5, 0.05)})
    if ko == 21 or ko == 999:  # doubled over first
        stagger = pose(Hips={"y": 0.7, "rot": (10, 0, 0)}, Spine={"rot": (45, 0, 0)},
                       LeftHand={"at": (-0.1, 1.0, 0.35)}, RightHand={"at": (0.1, 1.0, 0.35)})
    ev = [(0.7, "KnockDown_SoundF", None), (0.75, "Rotation_TO_Fix", name), (2.5, "EndOFKO", None)]
    add_clip(make_clip(name, 2.6, [(0, pose()), (0.3, stagger), (0.8, lying), (2.6, lying)], events=ev))
    base_states.append(state(name, clip=name, tag="KO", behaviours=punches_reset(name, False),
                             transitions=[tr("idle", exit_time=1.0, duration=0.3)]))
    base_any.append(tr(name, [cond("KO", "Equals", ko)], duration=0.08))

roar = simple_clip("KOWinnerRoar", 1.2, pose(Spine={"rot": (-12, 0, 0)}, Head={"rot": (-25, 0, 0)},
                                             LeftHand={"at": (-0.45, 1.9, 0.2)}, RightHand={"at": (0.45, 1.9, 0.2)}),
                   loop=False, events=[(1.1, "ResetKO", None)])
base_states.append(state("KOWinnerRoar", clip=roar, tag="Celebration", transitions=[tr("idle", exit_time=0.95, duration=0.2)]))
base_any.append(tr("KOWinnerRoar", [cond("KO", "Equals", 100)], duration=0.1))

# The idle state's transitions are collected above as their target states are made.
base_states[0]["transitions"] = list(idle_tr)
LAYERS.append({"name": "Base Layer", "weight": 1, "entry": "idle", "states": base_states, "anyState": base_any})

# ------------------------------------------------------------------ layer 1: reactions and slips

react_states = [state("New State")]
react_any = []
REACTIONS = {1: ("HeadHitFront", "front"), 2: ("HeadHitLeft", "left"), 3: ("HeadHitUpper", "up"),
             4: ("HeadHitRight", "right"), 5: ("BodyHitHeavyLeft", "bodyleft"), 6: ("BodyHitHeavyRight", "bodyright"),
             7: ("HeavyHitRight", "right"), 8: ("BodyHitHeavy", "body"), 9: ("HeavyHitLeft", "left"),
             10: ("HeavyHitFront", "front"), 11: ("HeavyHitLeftEye", "left"), 12: ("HeavyHitRightEye", "right"),
             13: ("HeavyHitUpper", "up"), 14: ("HeavyHitSpin", "spin"), 30: ("StaggerBack", "stagger"),
             40: ("BodyHitFront", "body"), 41: ("BodyHitLeft", "bodyleft"), 42: ("BodyHitRight", "bodyright")}
for code, (name, kind) in REACTIONS.items():
    heavy = 5 <= code <= 14 or code == 30
    length = 0.75 if heavy else 0.5
    amt = 1.6 if heavy else 1.0
    head_rot = {"front": (-18, 0, 0), "left": (-6, 25, 8), "right": (-6, -25, -8), "up": (-30, 0, 0),
                "spin": (-10, 45, 15), "stagger": (-15, 0, 0)}.get(kind, (12, 0, 0))
    spine_rot = {"body": (22, 0, 0), "bodyleft": (18, 12, 8), "bodyright": (18, -12, -8),
                 "stagger": (-10, 0, 0)}.get(kind, (-6 * amt, head_rot[1] * 0.3, 0))
    hit = pose(Hips={"y": 0.93 if not kind.startswith("body") else 0.88},
               Spine={"rot": tuple(v * (1 if kind.startswith("body") else amt) for v in spine_rot)},
               Head={"rot": tuple(v * amt for v in head_rot)},
               LeftHand={"at": (-0.22, 1.42, 0.2)}, RightHand={"at": (0.24, 1.4, 0.14)})
    ev = [(0.0, "PauseRegen", None), (0.02, "PlayAhSound2", None), (length * 0.6, "YouCanCounter", None),
          (length * 0.85, "EndOfPassiv", None)]
    if kind.startswith("body"):
        ev.append((0.1, "StromatchHit", -5.0 if heavy else -3.0))
    root = (0, 0, -0.25, 0) if kind == "stagger" else None
    add_clip(make_clip(name, length, [(0, pose()), (0.08, hit), (length * 0.5, hit), (length, pose())], events=ev,
                       root=root, bones=["Hips", "Spine", "Chest", "Head", "LeftHand", "RightHand"]))
    react_states.append(state(name, clip=name, tag="Reaction", behaviours=punches_reset(name, False),
                              transitions=[tr("New State", exit_time=0.95, duration=0.1)]))
    react_any.append(tr(name, [cond("Passiv", "Equals", code)], duration=0.05))

SLIPS = {"Dodge1": pose(Hips={"y": 0.9}, Spine={"rot": (10, 0, 18)}, Head={"rot": (0, 0, 12)}),
         "Dodge2": pose(Hips={"y": 0.9}, Spine={"rot": (10, 0, -18)}, Head={"rot": (0, 0, -12)}),
         "Dodge3": pose(Hips={"y": 0.72}, Spine={"rot": (35, 0, 0)}, Head={"rot": (-20, 0, 0)})}
for i, (name, mid) in enumerate(SLIPS.items(), start=1):
    add_clip(make_clip(name, 0.45, [(0, pose()), (0.15, mid), (0.3, mid), (0.45, pose())],
                       events=[(0.43, "CancledDodge", None)], bones=["Hips", "Spine", "Chest", "Head"]))
    react_states.append(state(name, clip=name, tag="Dodge", transitions=[tr("New State", exit_time=0.95, duration=0.08)]))
    react_any.append(tr(name, [cond(name, "Trigger")], duration=0.04))
    react_any.append(tr(name, [cond("DodgeInt", "Equals", i)], duration=0.04))
LAYERS.append({"name": "Reactions", "weight": 1, "entry": "New State", "states": react_states, "anyState": react_any})

# ------------------------------------------------------------------ layer 2: grappling, ground game, weaving

GROUND_TOP = pose(Hips={"y": 0.55, "rot": (20, 0, 0)}, Spine={"rot": (25, 0, 0)}, Head={"rot": (10, 0, 0)},
                  LeftHand={"at": (-0.25, 0.9, 0.45)}, RightHand={"at": (0.25, 0.9, 0.45)},
                  LeftFoot={"at": (-0.3, 0.08, -0.3)}, RightFoot={"at": (0.3, 0.08, -0.3)})
GROUND_BOTTOM = pose(Hips={"y": 0.14, "rot": (-80, 0, 0)}, Spine={"rot": (-5, 0, 0)}, Head={"rot": (-20, 0, 0)},
                     LeftHand={"at": (-0.15, 0.45, -0.15)}, RightHand={"at": (0.15, 0.45, -0.15)},
                     LeftFoot={"at": (-0.25, 0.3, 0.5)}, RightFoot={"at": (0.25, 0.3, 0.5)})
CLINCH = pose(Hips={"y": 0.9}, Spine={"rot": (25, 0, 0)}, Head={"rot": (15, 0, 0)},
              LeftHand={"at": (-0.15, 1.55, 0.55)}, RightHand={"at": (0.15, 1.55, 0.55)})
CLINCHED = pose(Hips={"y": 0.88}, Spine={"rot": (30, 0, 0)}, Head={"rot": (25, 0, 0)},
                LeftHand={"at": (-0.2, 1.3, 0.4)}, RightHand={"at": (0.2, 1.3, 0.4)})


def varied(p, **changes):
    q = {b: dict(v) for b, v in p.items()}
    for bone, c in changes.items():
        q[bone].update(c)
    return q


def loop_clip(name, length, a, b, events=()):
    return add_clip(make_clip(name, length, [(0, a), (length / 2, b), (length, a)], loop=True, events=events))


grap_states = [state("New State", transitions=[tr("New State", [cond("BreakDodge", "Trigger")], duration=0.0)]),
               state("NoAttack", transitions=[tr("New State", exit_time=0.05, duration=0.1)])]
grap_any = []

weave = add_clip(make_clip("DodgeMove", 0.6, [(0, pose()), (0.2, SLIPS["Dodge1"]), (0.4, SLIPS["Dodge2"]), (0.6, pose())],
                           bones=["Hips", "Spine", "Chest", "Head"]))
grap_states.append(state("DodgeMove", clip=weave, tag="Dodge", transitions=[
    tr("New State", [cond("BreakDodge", "Trigger")], duration=0.1), tr("New State", exit_time=0.95, duration=0.1)]))
grap_any.append(tr("DodgeMove", [cond("DodgeStart", "Trigger")], duration=0.08))

TAKEDOWNS = {"Slam": (1.5, 0.02), "ThrowDown": (1.3, -0.3), "TripTakeDown": (1.0, 0.3)}
for kind, (height, sway) in TAKEDOWNS.items():
    att, dfd = kind + "Attacker", kind + "Defender"
    grab = varied(CLINCHED, Hips={"y": 0.8}, Spine={"rot": (40, 0, 0)})
    lift = varied(CLINCHED, Hips={"y": 0.75, "rot": (0, 40 * (1 + sway), 0)}, Spine={"rot": (10, 0, 0)},
                  LeftHand={"at": (-0.2, height * 0.9, 0.4)}, RightHand={"at": (0.2, height * 0.9, 0.4)})
    ev = [(0.1, "PlayGrapSound", None), (0.45, "RejectTacle", None), (1.6, "ActivateGroundLogic", None),
          (1.6, "PlayGroundSound", None), (1.62, "TakeDownDamage", 1), (1.65, "FixTacklePosition", None),
          (1.7, "DelayShoBorder", None)]
    if kind == "TripTakeDown":
        ev.append((1.68, "CorrectyMyPosB", None))
    add_clip(make_clip(att, 2.0, [(0, pose()), (0.4, grab), (0.9, lift), (1.6, GROUND_TOP), (2.0, GROUND_TOP)], events=ev))
    fly = varied(CLINCH, Hips={"y": height, "rot": (-60, 30 * sway, 0)}, LeftFoot={"at": (-0.2, height - 0.4, 0.5)},
                 RightFoot={"at": (0.2, height - 0.4, 0.5)})
    add_clip(make_clip(dfd, 2.0, [(0, pose()), (0.4, CLINCH), (0.9, fly), (1.6, GROUND_BOTTOM), (2.0, GROUND_BOTTOM)],
                       events=[(1.6, "LessIntensityBlock", None)]))
    grap_states.append(state(att, clip=att, tag="Grapple", transitions=[
        tr("New State", [cond("RejectTacle", "If")], duration=0.3), tr("IdleAttacker", exit_time=1.0, duration=0.2)]))
    grap_states.append(state(dfd, clip=dfd, tag="Grapple", transitions=[
        tr("New State", [cond("RejectTacle", "If")], duration=0.3), tr("IdleDefender", exit_time=1.0, duration=0.2)]))
    grap_any.append(tr(att, [cond(att, "Trigger")], duration=0.1))
    grap_any.append(tr(dfd, [cond(dfd, "Trigger")], duration=0.1))

leave_ground = [tr("New State", [cond("RejectTacle", "If")], duration=0.3)]
# The fighter on top keeps striking on its own, right then left, with a short pause in between: touch
# input is off on the ground, and these strikes are what charge the ground buttons of either side.
grap_states.append(state("IdleAttacker", clip=loop_clip("IdleAttacker", 1.2, GROUND_TOP,
                                                         varied(GROUND_TOP, Hips={"y": 0.53})), tag="Ground",
                         transitions=leave_ground + [tr("Ground_RightJab", exit_time=0.5, duration=0.1)]))
grap_states.append(state("IdleDefender", clip=loop_clip(
    "IdleDefender", 1.4, GROUND_BOTTOM, varied(GROUND_BOTTOM, Head={"rot": (-25, 0, 0)}),
    events=[(0.05, "LessIntensityBlock", None)]), tag="Ground", transitions=leave_ground))
grap_any.append(tr("IdleAttacker", [cond("GroundInt", "Equals", 202)], duration=0.2))
grap_any.append(tr("IdleDefender", [cond("GroundInt", "Equals", 201)], duration=0.2))

GROUND_STRIKES = {"Ground_RightJab": ("GroundJabRight", "R", 1, 0.7), "GroundLeftJab": ("GroundJabLeft", "L", 2, 0.7),
                  "GroundHammerRight": ("GRHammerRight", "R", 3, 1.0), "GroundHammerLeft": ("GRHammerLeft", "L", 3, 1.0),
                  "GroundElbowRight": ("GRElbowRight", "R", 4, 0.9), "GroundElbowLeft": ("GRElbowLeft", "L", 4, 0.9)}
for name, (trigger, hand, kind, length) in GROUND_STRIKES.items():
    h = HANDS[hand]
    sx = -1 if hand == "L" else 1
    up = varied(GROUND_TOP, Spine={"rot": (10, -15 * sx, 0)}, **{h: {"at": (sx * 0.3, 1.45 if kind == 3 else 1.2, 0.2)}})
    down = varied(GROUND_TOP, Spine={"rot": (35, 10 * sx, 0)}, **{h: {"at": (sx * 0.05, 0.35, 0.65)}})
    hit = length * 0.45
    ev = [(0.05, "RegularAttacks", None), (hit, "Player1GroundAttack", kind), (hit, "SendHealthScriptPassiv", None),
          (hit + 0.02, "CheckDamageValue", None), (hit + 0.03, "PlayGroundSound", None)]
    ev.append((length * 0.85, "EndGroundPunch" if kind <= 2 else "EndRegularAttack", None))
    if kind >= 3:
        ev.append((length * 0.9, "EndOFGroundSpecial", None))
    add_clip(make_clip(name, length, [(0, GROUND_TOP), (hit * 0.6, up), (hit, down), (length, GROUND_TOP)], events=ev))
    after = "GroundLeftJab" if name == "Ground_RightJab" else "IdleAttacker"
    grap_states.append(state(name, clip=name, tag="Ground", transitions=[tr(after, exit_time=0.95, duration=0.1)]
                             + leave_ground))
    grap_any.append(tr(name, [cond(trigger, "Trigger")], duration=0.06))

DEFENDER_HITS = {130: ("RightPunchDefender", 15), 131: ("LeftPunchDefender", -15), 132: ("HeavyPunchDefender", 0)}
for code, (name, yaw) in DEFENDER_HITS.items():
    hit = varied(GROUND_BOTTOM, Head={"rot": (-35, yaw, 0)}, LeftHand={"at": (-0.12, 0.55, 0.0)},
                 RightHand={"at": (0.12, 0.55, 0.0)})
    add_clip(make_clip(name, 0.6, [(0, GROUND_BOTTOM), (0.1, hit), (0.35, hit), (0.6, GROUND_BOTTOM)],
                       events=[(0.05, "MoreIntensityBlock", None), (0.1, "PlayAhSound2", None), (0.5, "EndOfPassiv", None)]))
    grap_states.append(state(name, clip=name, tag="Ground",
                             transitions=[tr("IdleDefender", exit_time=0.95, duration=0.1)] + leave_ground))
    grap_any.append(tr(name, [cond("Passiv", "Equals", code)], duration=0.05))

SUBMISSIONS = {"Armbar": (varied(GROUND_BOTTOM, Hips={"y": 0.2, "rot": (-85, 90, 0)}), varied(GROUND_BOTTOM)),
               "Guitine": (varied(CLINCH, Hips={"y": 0.5, "rot": (10, 0, 0)}, Spine={"rot": (40, 0, 0)}),
                           varied(CLINCHED, Hips={"y": 0.45}, Spine={"rot": (60, 0, 0)})),
               "Kneebar": (varied(GROUND_BOTTOM, Hips={"y": 0.18, "rot": (-85, -90, 0)}), varied(GROUND_BOTTOM))}
for kind, (att_pose, def_pose) in SUBMISSIONS.items():
    att, dfd = kind + "Attacker", kind + "Defender"
    squeeze = varied(att_pose, Spine={"rot": (att_pose["Spine"]["rot"][0] - 8, 0, 0)})
    loop_clip(att, 2.0, att_pose, squeeze, events=[(0.1, "PlayGrapSound", None), (0.2, "TimeFreeze1", None),
                                                   (1.8, "TimeFreeze2", None)])
    loop_clip(dfd, 2.0, def_pose, varied(def_pose, Head={"rot": (-30, 20, 0)}), events=[(0.3, "PlayAhSound2", None)])
    grap_states.append(state(att, clip=att, tag="Submission"))
    grap_states.append(state(dfd, clip=dfd, tag="Submission"))
    grap_any.append(tr(att, [cond(att, "Trigger")], duration=0.15))
    grap_any.append(tr(dfd, [cond(dfd, "Trigger")], duration=0.15))

choke_att = loop_clip("RearChokeAttacker", 2.0, varied(CLINCH, Hips={"y": 0.5}), varied(CLINCH, Hips={"y": 0.48}),
                      events=[(0.1, "PlayGrapSound", None)])
choke_def = loop_clip("RearChokeDefender", 2.0, varied(CLINCHED, Hips={"y": 0.45}), varied(CLINCHED, Hips={"y": 0.43}))
grap_states.append(state("RearChokeAttacker", clip=choke_att, tag="Submission"))
grap_states.append(state("RearChokeDefender", clip=choke_def, tag="Submission"))
grap_any.append(tr("RearChokeAttacker", [cond("SubmissionInt", "Equals", 5)], duration=0.15))
grap_any.append(tr("RearChokeDefender", [cond("SubmissionInt", "Equals", 6)], duration=0.15))

for name, trigger, p in [("GroundClinchBottom", "GroundClinchBottom", varied(GROUND_BOTTOM, LeftHand={"at": (-0.2, 0.7, 0.4)},
                                                                            RightHand={"at": (0.2, 0.7, 0.4)})),
                         ("GroundClinchTop", "GroundClinchTop", varied(GROUND_TOP, Spine={"rot": (45, 0, 0)}))]:
    loop_clip(name, 1.6, p, varied(p, Hips={"y": p["Hips"]["y"] + 0.03}), events=[(0.4, "PlayGrapSound", None)])
    grap_states.append(state(name, clip=name, tag="Ground"))
    grap_any.append(tr(name, [cond(trigger, "Trigger")], duration=0.15))

knee = varied(CLINCH, RightFoot={"at": (0.1, 0.9, 0.55)}, Hips={"y": 0.95, "rot": (-10, 0, 0)})
loop_clip("ClinchAttacker", 1.6, CLINCH, knee, events=[(0.8, "Player1GroundAttack", 700)])
loop_clip("ClinchIdleDefnder", 1.6, CLINCHED, varied(CLINCHED, Spine={"rot": (36, 0, 0)}),
          events=[(0.85, "PlayAhSound2", None)])
knee2 = varied(CLINCH, LeftFoot={"at": (-0.1, 1.0, 0.6)}, Hips={"y": 0.97, "rot": (-14, 0, 0)})
add_clip(make_clip("ClinchKneeAttacker", 1.2, [(0, CLINCH), (0.35, knee2), (0.6, CLINCH), (0.85, knee), (1.2, CLINCH)],
                   loop=True, events=[(0.35, "Player1GroundAttack", 700), (0.85, "Player1GroundAttack", 700)]))
loop_clip("ClinchKneeDefender", 1.2, CLINCHED, varied(CLINCHED, Spine={"rot": (42, 0, 0)}, Hips={"y": 0.84}),
          events=[(0.4, "PlayAhSound2", None)])
for name, code in [("ClinchAttacker", 200), ("ClinchIdleDefnder", 201), ("ClinchKneeAttacker", 202),
                   ("ClinchKneeDefender", 203)]:
    grap_states.append(state(name, clip=name, tag="Clinch"))
    grap_any.append(tr(name, [cond("SubmissionInt", "Equals", code)], duration=0.2))

release = add_clip(make_clip("GrappleRelease", 0.8, [(0, CLINCHED), (0.8, pose())], events=[
    (0.02, "SubmissionEndOF", None), (0.05, "ExtraDelayEndGround", None), (0.5, "StartFirstCorrectioN", None),
    (0.6, "ActivateRest", None), (0.62, "ActivatePhyisics", None), (0.76, "ActivateColliders", None)]))
grap_states.append(state("GrappleRelease", clip=release, tag="Grapple", transitions=[tr("New State", exit_time=0.98, duration=0.1)]))
grap_any.append(tr("GrappleRelease", [cond("SubmissionInt", "Equals", 500)], duration=0.2))
scramble = add_clip(make_clip("GroundScramble", 0.8, [(0, GROUND_BOTTOM), (0.8, GROUND_TOP)], events=[
    (0.02, "SubmissionEndOF", None), (0.5, "ContinueGroundIdle", None)]))
grap_states.append(state("GroundScramble", clip=scramble, tag="Ground", transitions=[tr("IdleAttacker", exit_time=0.98, duration=0.1)]))
grap_any.append(tr("GroundScramble", [cond("SubmissionInt", "Equals", 501)], duration=0.2))
LAYERS.append({"name": "Grapple", "weight": 1, "entry": "New State", "states": grap_states, "anyState": grap_any})

# ------------------------------------------------------------------ layer 3: guard breaks and blocked hits

brk_states = [state("New State")]
brk_any = []
for name, bone_pose, length, ev, c in [
        ("GuardBreak", pose(Hips={"y": 0.9}, Spine={"rot": (-12, 0, 0)}, Head={"rot": (-15, 0, 0)},
                            LeftHand={"at": (-0.45, 1.4, 0.1)}, RightHand={"at": (0.45, 1.4, 0.05)}), 0.8,
         [(0.1, "BlockBreaker", None), (0.7, "EndOfBlock", None)], [cond("BlockBreaker", "If")]),
        ("HardBreak", pose(Hips={"y": 0.85}, Spine={"rot": (-18, 0, 0)}, Head={"rot": (-25, 0, 0)},
                           LeftHand={"at": (-0.5, 1.3, 0.0)}, RightHand={"at": (0.5, 1.3, 0.0)}), 1.0,
         [(0.1, "HardBreakFalse", None), (0.9, "EndOfBlock", None)], [cond("HardBreak", "If")]),
        ("BlockHitHead", pose(Spine={"rot": (-4, 0, 0)}, LeftHand={"at": (-0.12, 1.6, 0.2)},
                              RightHand={"at": (0.12, 1.6, 0.16)}), 0.35, [(0.25, "EndOfBlock", None)],
         [cond("Block", "Equals", 1)]),
        ("BlockHitBody", pose(Hips={"y": 0.92}, Spine={"rot": (14, 0, 0)}, LeftHand={"at": (-0.15, 1.25, 0.22)},
                              RightHand={"at": (0.15, 1.25, 0.2)}), 0.35, [(0.25, "EndOfBlock", None)],
         [cond("Block", "Equals", 2)])]:
    add_clip(make_clip(name, length, [(0, pose()), (length * 0.25, bone_pose), (length * 0.6, bone_pose), (length, pose())],
                       events=ev))
    brk_states.append(state(name, clip=name, tag="Guard", transitions=[tr("New State", exit_time=0.95, duration=0.1)]))
    brk_any.append(tr(name, c, duration=0.05))
jump = pose(Hips={"y": 1.2}, Spine={"rot": (-10, 0, 0)}, Head={"rot": (-20, 0, 0)},
            LeftHand={"at": (-0.35, 2.1, 0.1)}, RightHand={"at": (0.35, 2.1, 0.1)},
            LeftFoot={"at": (-0.15, 0.35, 0.1)}, RightFoot={"at": (0.17, 0.35, -0.1)})
loop_clip("VictoryJump", 0.9, varied(jump, Hips={"y": 0.95}, LeftFoot={"at": (-0.15, 0.08, 0.1)},
                                       RightFoot={"at": (0.17, 0.08, -0.1)}), jump)
loop_clip("DefeatCelebration", 2.4, pose(Spine={"rot": (25, 0, 0)}, Head={"rot": (30, 0, 0)},
                                         LeftHand={"at": (-0.25, 1.0, 0.15)}, RightHand={"at": (0.25, 1.0, 0.15)}),
          pose(Spine={"rot": (28, 0, 0)}, Head={"rot": (35, 10, 0)}, LeftHand={"at": (-0.25, 0.98, 0.15)},
               RightHand={"at": (0.25, 0.98, 0.15)}))
brk_states.append(state("VictoryJump", clip="VictoryJump", tag="Celebration",
                        transitions=[tr("New State", [cond("StopFightBool", "IfNot")], duration=0.2)]))
brk_states.append(state("DefeatCelebration", clip="DefeatCelebration", tag="Celebration"))
LAYERS.append({"name": "GuardBreak", "weight": 1, "entry": "New State", "states": brk_states, "anyState": brk_any})

# ------------------------------------------------------------------ layer 4: the guard

guard_up = loop_clip("GuardUp", 1.0, pose(Spine={"rot": (10, 0, 0)}, Head={"rot": (2, 0, 0)},
                                          LeftHand={"at": (-0.1, 1.6, 0.22)}, RightHand={"at": (0.1, 1.6, 0.2)}),
                     pose(Spine={"rot": (12, 0, 0)}, Head={"rot": (4, 0, 0)}, LeftHand={"at": (-0.1, 1.59, 0.22)},
                          RightHand={"at": (0.1, 1.59, 0.2)}))
LAYERS.append({"name": "Guard", "weight": 1, "entry": "NoBlock", "states": [
    state("NoBlock", transitions=[tr("Guard", [cond("BlockUp", "If")], duration=0.06)]),
    state("Guard", clip=guard_up, tag="Guard", transitions=[tr("NoBlock", [cond("BlockUp", "IfNot")], duration=0.1)])]})

# ------------------------------------------------------------------ layer 5: presentation, knock-downs, endings

l5 = [state("Layer5Idle")]
l5_any = []
to_idle5 = [tr("Layer5Idle", [cond("ExitBool", "If")], duration=0.3)]
shadow_a = pose(LeftHand={"at": (-0.05, 1.55, 0.8)}, Spine={"rot": (8, 0, 0)}, Chest={"rot": (0, 12, 0)})
shadow_b = pose(RightHand={"at": (0.05, 1.55, 0.8)}, Spine={"rot": (8, 0, 0)}, Chest={"rot": (0, -12, 0)})
add_clip(make_clip("StartAnimation", 1.6, [(0, pose()), (0.4, shadow_a), (0.8, pose()), (1.2, shadow_b), (1.6, pose())],
                   loop=True))
loop_clip("WarmingUp2", 1.2, pose(Hips={"y": 0.97}), pose(Hips={"y": 0.9}, Spine={"rot": (10, 0, 0)}))
loop_clip("WarmingUpP1", 1.0, pose(Hips={"y": 0.99}, LeftFoot={"at": (-0.15, 0.14, 0.22)}),
          pose(Hips={"y": 0.99}, RightFoot={"at": (0.17, 0.14, -0.2)}))
loop_clip("WarmingUpP2", 1.4, pose(Spine={"rot": (2, 20, 0)}, LeftHand={"at": (-0.3, 1.3, 0.2)}),
          pose(Spine={"rot": (2, -20, 0)}, RightHand={"at": (0.3, 1.3, 0.2)}))
l5.append(state("StartAnimation", clip="StartAnimation", tag="Presentation", transitions=to_idle5))
l5.append(state("WarmingUp2", clip="WarmingUp2", tag="Presentation", transitions=to_idle5))
l5.append(state("WarmingUpP1", clip="WarmingUpP1", tag="Presentation"))
l5.append(state("WarmingUpP2", clip="WarmingUpP2", tag="Presentation"))
TAUNTS = [pose(LeftHand={"at": (-0.2, 1.9, 0.3)}, RightHand={"at": (0.2, 1.9, 0.3)}, Head={"rot": (-20, 0, 0)}),
          pose(RightHand={"at": (0.1, 1.55, 0.9)}, Chest={"rot": (0, -15, 0)}),
          pose(Spine={"rot": (-15, 0, 0)}, LeftHand={"at": (-0.5, 1.45, 0.1)}, RightHand={"at": (0.5, 1.45, 0.1)}),
          pose(Hips={"y": 0.8}, Spine={"rot": (20, 0, 0)}, LeftHand={"at": (-0.3, 1.0, 0.5)}, RightHand={"at": (0.3, 1.0, 0.5)}),
          pose(Head={"rot": (0, 30, 10)}, LeftHand={"at": (-0.05, 1.62, 0.12)}),
          pose(LeftHand={"at": (-0.15, 1.3, 0.35)}, RightHand={"at": (0.15, 1.3, 0.35)}, Spine={"rot": (-8, 0, 0)}),
          pose(Hips={"rot": (0, 90, 0)}, Spine={"rot": (0, 0, 0)}, RightHand={"at": (0.4, 1.9, 0.0)})]
for n, p in enumerate(TAUNTS):
    name = "Taunt%d" % n
    add_clip(make_clip(name, 3.0, [(0, pose()), (0.6, p), (2.2, p), (3.0, pose())]))
    l5.append(state(name, clip=name, tag="Taunt", transitions=[tr("Layer5Idle", exit_time=0.95, duration=0.25)]))

down = pose(Hips={"y": 0.16, "z": -0.5, "rot": (-80, 0, 0)}, Head={"rot": (8, 15, 0)},
            LeftHand={"at": (-0.55, 0.08, -0.3)}, RightHand={"at": (0.55, 0.08, -0.2)},
            LeftFoot={"at": (-0.2, 0.08, 0.45)}, RightFoot={"at": (0.2, 0.08, 0.55)})
stir = varied(down, Head={"rot": (-10, 5, 0)}, RightHand={"at": (0.45, 0.2, -0.1)})
loop_clip("getting_up", 1.6, down, stir)
kneel = pose(Hips={"y": 0.5, "rot": (15, 0, 0)}, Spine={"rot": (25, 0, 0)}, LeftHand={"at": (-0.3, 0.5, 0.3)},
             RightHand={"at": (0.3, 0.7, 0.4)}, LeftFoot={"at": (-0.15, 0.08, 0.2)}, RightFoot={"at": (0.17, 0.08, -0.4)})
add_clip(make_clip("GettingUpContinue", 2.0, [(0, down), (0.7, kneel), (1.5, pose()), (2.0, pose())],
                   events=[(0.05, "ResetKO", None), (1.6, "HandsUpVoice", None)]))
add_clip(make_clip("GettingUpFail", 2.0, [(0, stir), (0.8, down), (2.0, down)]))
loop_clip("GotUpGuard", 1.2, pose(), pose(Hips={"y": 0.93}))
l5.append(state("getting_up", clip="getting_up", tag="KO", transitions=[
    tr("GettingUpContinue", [cond("StayUpKO", "If")], duration=0.2)]))
l5.append(state("GettingUpContinue", clip="GettingUpContinue", tag="KO",
                transitions=[tr("GotUpGuard", exit_time=1.0, duration=0.2)]))
l5.append(state("GotUpGuard", clip="GotUpGuard", tag="Idle"))
l5.append(state("GettingUpFail", clip="GettingUpFail", tag="KO"))
l5_any.append(tr("GettingUpContinue", [cond("GettingUpContinue", "Trigger")], duration=0.2))
l5_any.append(tr("GettingUpFail", [cond("GettingUpFail", "Trigger")], duration=0.2))

sit = pose(Hips={"y": 0.5, "z": -0.15, "rot": (-10, 0, 0)}, Spine={"rot": (-5, 0, 0)},
           LeftHand={"at": (-0.55, 1.0, -0.25)}, RightHand={"at": (0.55, 1.0, -0.25)},
           LeftFoot={"at": (-0.25, 0.08, 0.45)}, RightFoot={"at": (0.25, 0.08, 0.45)})
loop_clip("PlayerSitting", 3.0, sit, varied(sit, Spine={"rot": (-2, 0, 0)}), events=[(1.5, "WaitWithRegenCounter", None)])
add_clip(make_clip("Drinking", 3.0, [(0, sit), (0.8, varied(sit, Head={"rot": (-35, 0, 0)}, RightHand={"at": (0.1, 1.65, 0.2)})),
                                     (2.2, varied(sit, Head={"rot": (-35, 0, 0)}, RightHand={"at": (0.1, 1.65, 0.2)})),
                                     (3.0, sit)]))
loop_clip("Sitting2", 3.0, varied(sit, Spine={"rot": (20, 0, 0)}, LeftHand={"at": (-0.25, 0.75, 0.3)},
                                  RightHand={"at": (0.25, 0.75, 0.3)}),
          varied(sit, Spine={"rot": (24, 0, 0)}, LeftHand={"at": (-0.25, 0.73, 0.3)}, RightHand={"at": (0.25, 0.73, 0.3)}))
l5.append(state("PlayerSitting", clip="PlayerSitting", tag="Corner"))
l5.append(state("Drinking", clip="Drinking", tag="Corner", transitions=[tr("PlayerSitting", exit_time=1.0, duration=0.3)]))
l5.append(state("Sitting2", clip="Sitting2", tag="Corner"))

dazed = pose(Hips={"y": 0.2, "z": -0.2, "rot": (-20, 0, 0)}, Spine={"rot": (15, 0, 0)}, Head={"rot": (25, 10, 5)},
             LeftHand={"at": (-0.45, 0.1, -0.35)}, RightHand={"at": (0.45, 0.1, -0.35)},
             LeftFoot={"at": (-0.25, 0.08, 0.6)}, RightFoot={"at": (0.25, 0.08, 0.65)})
loop_clip("SittingDazedKO", 2.4, dazed, varied(dazed, Head={"rot": (30, -10, -5)}))
ropes = pose(Hips={"y": 1.25}, LeftHand={"at": (-0.5, 2.2, 0.1)}, RightHand={"at": (0.5, 2.2, 0.1)},
             LeftFoot={"at": (-0.15, 0.4, 0.2)}, RightFoot={"at": (0.17, 0.4, 0.0)})
loop_clip("Fence VICTORY", 1.6, ropes, varied(ropes, Head={"rot": (-25, 0, 0)}))
win_idle = pose(Spine={"rot": (-4, 0, 0)}, LeftHand={"at": (-0.3, 1.1, 0.1)}, RightHand={"at": (0.3, 1.1, 0.1)})
loop_clip("FinalIdleEnding_Winner", 2.0, win_idle, varied(win_idle, Hips={"y": 0.96}))
lose_idle = pose(Spine={"rot": (20, 0, 0)}, Head={"rot": (25, 0, 0)}, LeftHand={"at": (-0.28, 1.0, 0.1)},
                 RightHand={"at": (0.28, 1.0, 0.1)})
loop_clip("FinalIdleEnding_Looser", 2.4, lose_idle, varied(lose_idle, Head={"rot": (28, 5, 0)}))
for name in ["SittingDazedKO", "Fence VICTORY", "FinalIdleEnding_Winner", "FinalIdleEnding_Looser"]:
    l5.append(state(name, clip=name, tag="Ending"))

CELEBRATIONS = {100: ("Celebration100", jump), 101: ("Celebration101", pose(RightHand={"at": (0.25, 2.05, 0.15)},
                                                                            Head={"rot": (-20, 0, 0)})),
                102: ("Celebration102", pose(Spine={"rot": (-15, 0, 0)}, Head={"rot": (-30, 0, 0)},
                                             LeftHand={"at": (-0.5, 1.6, 0.3)}, RightHand={"at": (0.5, 1.6, 0.3)})),
                103: ("Celebration103", pose(Spine={"rot": (10, 0, 0)}, LeftHand={"at": (-0.2, 1.7, 0.1)},
                                             RightHand={"at": (0.2, 1.7, 0.1)}))}
for code, (name, p) in CELEBRATIONS.items():
    ev = [(3.4, "EndingEnd", None)]
    if code == 103:
        ev.append((1.0, "RipOffShirt", None))
    add_clip(make_clip(name, 3.5, [(0, pose()), (0.6, p), (1.2, varied(p, Hips={"y": p["Hips"].get("y", 0.95) - 0.05})),
                                   (1.8, p), (3.0, p), (3.5, win_idle)], events=ev))
    l5.append(state(name, clip=name, tag="Celebration",
                    transitions=[tr("FinalIdleEnding_Winner", exit_time=1.0, duration=0.3)]))
    l5_any.append(tr(name, [cond("EndingInt", "Equals", code)], duration=0.2))
add_clip(make_clip("DefeatEnding", 3.5, [(0, pose()), (0.8, lose_idle), (3.5, lose_idle)], events=[(3.4, "EndingEnd", None)]))
l5.append(state("DefeatEnding", clip="DefeatEnding", tag="Ending",
                transitions=[tr("FinalIdleEnding_Looser", exit_time=1.0, duration=0.3)]))
l5_any.append(tr("DefeatEnding", [cond("EndingInt", "Equals", 201)], duration=0.2))
LAYERS.append({"name": "Overlay", "weight": 1, "entry": "Layer5Idle", "states": l5, "anyState": l5_any})

# ------------------------------------------------------------------ layers 6 to 8: ground detail

GROUND_STARTS = ["SlamAttacker", "SlamDefender", "ThrowDownAttacker", "ThrowDownDefender", "TripTakeDownAttacker",
                 "TripTakeDownDefender", "ArmbarAttacker", "ArmbarDefender", "GuitineAttacker", "GuitineDefender",
                 "KneebarAttacker", "KneebarDefender", "GroundClinchBottom", "GroundClinchTop"]
DEFENDER_STARTS = [t for t in GROUND_STARTS if t.endswith("Defender") or t == "GroundClinchBottom"]
ground_exit = [tr("New State", [cond("SubmissionInt", "Equals", 500)], duration=0.3),
               tr("New State", [cond("RejectTacle", "If")], duration=0.3)]
tight = add_clip(make_clip("GroundGuard", 1.0, [(0, pose(LeftHand={"at": (-0.08, 1.62, 0.16)},
                                                         RightHand={"at": (0.08, 1.62, 0.14)}))], loop=True,
                           bones=["LeftHand", "RightHand"]))
LAYERS.append({"name": "GuardIntensity", "weight": 0.65, "entry": "New State", "states": [
    state("New State"), state("GroundGuard", clip=tight, tag="Guard", transitions=ground_exit)],
    "anyState": [tr("GroundGuard", [cond(t, "Trigger")], duration=0.2) for t in DEFENDER_STARTS]})
LAYERS.append({"name": "Face", "weight": 0, "entry": "New State", "states": [state("New State")]})
breath = add_clip(make_clip("GroundBreath", 2.0, [(0, pose(Head={"rot": (5, 0, 0)})), (1.0, pose(Head={"rot": (-3, 0, 0)})),
                                                  (2.0, pose(Head={"rot": (5, 0, 0)}))], loop=True, bones=["Head"]))
LAYERS.append({"name": "Ground", "weight": 0, "entry": "New State", "states": [
    state("New State"), state("GroundBreath", clip=breath, tag="Ground", transitions=ground_exit)],
    "anyState": [tr("GroundBreath", [cond(t, "Trigger")], duration=0.3) for t in GROUND_STARTS]})

# ------------------------------------------------------------------ writing


def j(v):
    return json.dumps(v, separators=(", ", ": "), ensure_ascii=False)


def dump_controller(c):
    """One line per parameter, transition, event and bone track, so the file reads and diffs well."""
    out = ["{", '  "name": %s,' % j(c["name"]), '  "parameters": [']
    out.append(",\n".join("    " + j(p) for p in c["parameters"]) + "],")
    out.append('  "boneAliases": %s,' % j(c["boneAliases"]))
    out.append('  "layers": [')
    layers = []
    for layer in c["layers"]:
        lines = ['    {"name": %s, "weight": %s, "entry": %s,' % (j(layer["name"]), j(layer["weight"]), j(layer["entry"])),
                 '     "states": [']
        states = []
        for st in layer["states"]:
            head = {k: v for k, v in st.items() if k != "transitions"}
            if "transitions" in st:
                states.append("       " + j(head)[:-1] + ', "transitions": [\n' +
                              ",\n".join("         " + j(t) for t in st["transitions"]) + "]}")
            else:
                states.append("       " + j(head))
        lines.append(",\n".join(states) + "]" + ("," if layer.get("anyState") else "}"))
        if layer.get("anyState"):
            lines.append('     "anyState": [')
            lines.append(",\n".join("       " + j(t) for t in layer["anyState"]) + "]}")
        layers.append("\n".join(lines))
    out.append(",\n".join(layers) + "],")
    out.append('  "clips": [')
    clips = []
    for clip in c["clips"]:
        lines = ['    {"name": %s, "length": %s, "loop": %s' % (j(clip["name"]), j(clip["length"]), j(clip["loop"]))]
        if "events" in clip:
            lines[-1] += ","
            lines.append('     "events": [' + ",\n                ".join(j(e) for e in clip["events"]) + "]")
        if "rootMotion" in clip:
            lines[-1] += ","
            lines.append('     "rootMotion": ' + j(clip["rootMotion"]))
        lines[-1] += ","
        bones = ",\n".join("       %s: %s" % (j(b), j(t)) for b, t in clip["bones"].items())
        lines.append('     "bones": {\n' + bones + "}}")
        clips.append("\n".join(lines))
    out.append(",\n".join(clips) + "]")
    out.append("}")
    return "\n".join(out)


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write(text)
        out.write("\n")


def rig_template(name="Fighter", controller=CONTROLLER, root_motion=True):
    local, _ = solve(pose())

    def node(b, children=()):
        pos, rot = local[b]
        n = {"name": b, "position": r3(pos), "rotation": r3(rot)}
        if children:
            n["children"] = list(children)
        return n

    chest = node("Chest", [node("Head"), node("LeftHand"), node("RightHand")])
    hips = node("Hips", [node("Spine", [chest]), node("LeftFoot"), node("RightFoot")])
    return {"name": name,
            "components": [{"type": "Animator", "fields": {"controller": controller, "applyRootMotion": root_motion}}],
            "children": [hips]}


def referee_controller():
    """The ring referee: walking bools set by its movement and trigger zones, the count over a fallen
    fighter, the end of the count and the raised hand of the winner."""
    global PARAMS, CLIPS
    saved = PARAMS, CLIPS
    PARAMS, CLIPS = [], []
    for n in ["Forward", "Backward", "Left", "Right", "Idle", "Count", "End", "Player1Wins", "Player2Wins"]:
        param(n, "Bool", n == "Idle")
    stand = pose(LeftHand={"at": (-0.28, 1.0, 0.05)}, RightHand={"at": (0.28, 1.0, 0.05)}, Spine={"rot": (2, 0, 0)})
    loop_clip("RefIdle", 2.0, stand, varied(stand, Hips={"y": 0.94}))
    walks = []
    for word, (dx, dz) in MOVES.items():
        step = varied(stand, Hips={"y": 0.97}, LeftFoot={"at": (-0.15 + dx * 0.15, 0.12, 0.22 + dz * 0.2)})
        loop_clip("RefWalk" + word, 1.0, stand, step)
        walks.append(("Walk" + word, word))
    count = varied(stand, Hips={"y": 0.7}, Spine={"rot": (30, 0, 0)}, RightHand={"at": (0.2, 1.3, 0.5)})
    count_low = varied(count, RightHand={"at": (0.2, 1.0, 0.5)})
    loop_clip("RefCount", 1.0, count, count_low)
    out = varied(stand, LeftHand={"at": (-0.6, 1.5, 0.3)}, RightHand={"at": (0.6, 1.5, 0.3)})
    loop_clip("RefWaveOff", 1.2, out, varied(out, LeftHand={"at": (-0.3, 1.5, 0.4)}, RightHand={"at": (0.3, 1.5, 0.4)}))
    left_up = varied(stand, LeftHand={"at": (-0.45, 2.1, 0.0)})
    right_up = varied(stand, RightHand={"at": (0.45, 2.1, 0.0)})
    loop_clip("RefRaiseLeft", 2.0, left_up, varied(left_up, Hips={"y": 0.96}))
    loop_clip("RefRaiseRight", 2.0, right_up, varied(right_up, Hips={"y": 0.96}))
    states = [state("Idle", clip="RefIdle", tag="Idle",
                    transitions=[tr(name, [cond(word, "If")], duration=0.2) for name, word in walks])]
    for name, word in walks:
        states.append(state(name, clip="Ref" + name, tag="Move",
                            transitions=[tr("Idle", [cond(word, "IfNot"), cond("Idle", "If")], duration=0.2)]))
    states += [state("Count", clip="RefCount", tag="Count", transitions=[
                   tr("End", [cond("End", "If")], duration=0.2), tr("Idle", [cond("Count", "IfNot")], duration=0.3)]),
               state("End", clip="RefWaveOff", tag="Count", transitions=[
                   tr("Idle", [cond("End", "IfNot"), cond("Count", "IfNot")], duration=0.3)]),
               state("Player1Wins", clip="RefRaiseLeft", tag="Ending"),
               state("Player2Wins", clip="RefRaiseRight", tag="Ending")]
    any_state = [tr("Count", [cond("Count", "If")], duration=0.2),
                 tr("Player1Wins", [cond("Player1Wins", "If")], duration=0.3),
                 tr("Player2Wins", [cond("Player2Wins", "If")], duration=0.3)]
    c = {"name": "Referee", "parameters": PARAMS, "boneAliases": ALIASES,
         "layers": [{"name": "Base Layer", "weight": 1, "entry": "Idle", "states": states, "anyState": any_state}],
         "clips": CLIPS}
    PARAMS, CLIPS = saved
    return c


def main():
    controller = {"name": CONTROLLER, "parameters": PARAMS, "boneAliases": ALIASES, "layers": LAYERS,
                  "clips": CLIPS}
    write(os.path.join("Animators", CONTROLLER + ".json"), dump_controller(controller))
    # Number arrays on one line.
    rig = re.sub(r"\[\s+([-0-9., \n]+?)\s+\]", lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]",
                 json.dumps(rig_template(), indent=1))
    write(os.path.join("Rigs", "Fighter.json"), rig)
    write(os.path.join("Animators", "Referee.json"), dump_controller(referee_controller()))
    ref = re.sub(r"\[\s+([-0-9., \n]+?)\s+\]", lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]",
                 json.dumps(rig_template("Referee", "Referee", False), indent=1))
    write(os.path.join("Rigs", "Referee.json"), ref)
    states = sum(len(l["states"]) for l in LAYERS)
    print("%d parameters, %d layers, %d states, %d clips" % (len(PARAMS), len(LAYERS), states, len(CLIPS)))


if __name__ == "__main__":
    main()
