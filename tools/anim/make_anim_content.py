#!/usr/bin/env python3
"""Writes the humanoid rig, the keyframe clips and the animator controllers under content/anim.

The poses are written as a few keys of Euler degrees per bone; run this after changing them:
    python3 tools/anim/make_anim_content.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "anim")

UPPER_BODY = ["Spine", "Chest", "Neck", "Head", "LeftUpperArm", "LeftLowerArm", "LeftHand",
              "RightUpperArm", "RightLowerArm", "RightHand"]


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def num(x):
    x = round(x, 4)
    return str(int(x)) if x == int(x) else repr(x)


def vec(v):
    return "[" + ", ".join(num(c) for c in v) + "]"


# --- rig -------------------------------------------------------------------------------------

def bone(name, parent, position, shape, length, radius, axis=(0, -1, 0)):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    b["position"] = position
    b["limb"] = {"shape": shape, "length": length, "radius": radius, "axis": list(axis)}
    return b


UP = (0, 1, 0)
RIG = [
    bone("Hips", None, [0, 0.95, 0], "box", 0.12, 0.15, UP),
    bone("Spine", "Hips", [0, 0.1, 0], "box", 0.2, 0.14, UP),
    bone("Chest", "Spine", [0, 0.2, 0], "box", 0.25, 0.17, UP),
    bone("Neck", "Chest", [0, 0.25, 0], "capsule", 0.08, 0.05, UP),
    bone("Head", "Neck", [0, 0.08, 0], "sphere", 0.22, 0.11, UP),
    bone("LeftUpperArm", "Chest", [-0.21, 0.2, 0], "capsule", 0.28, 0.05),
    bone("LeftLowerArm", "LeftUpperArm", [0, -0.28, 0], "capsule", 0.26, 0.045),
    bone("LeftHand", "LeftLowerArm", [0, -0.26, 0], "box", 0.08, 0.04),
    bone("RightUpperArm", "Chest", [0.21, 0.2, 0], "capsule", 0.28, 0.05),
    bone("RightLowerArm", "RightUpperArm", [0, -0.28, 0], "capsule", 0.26, 0.045),
    bone("RightHand", "RightLowerArm", [0, -0.26, 0], "box", 0.08, 0.04),
    bone("LeftUpperLeg", "Hips", [-0.1, -0.05, 0], "capsule", 0.42, 0.07),
    bone("LeftLowerLeg", "LeftUpperLeg", [0, -0.42, 0], "capsule", 0.42, 0.06),
    bone("LeftFoot", "LeftLowerLeg", [0, -0.42, 0], "box", 0.2, 0.05, (0, 0, 1)),
    bone("RightUpperLeg", "Hips", [0.1, -0.05, 0], "capsule", 0.42, 0.07),
    bone("RightLowerLeg", "RightUpperLeg", [0, -0.42, 0], "capsule", 0.42, 0.06),
    bone("RightFoot", "RightLowerLeg", [0, -0.42, 0], "box", 0.2, 0.05, (0, 0, 1)),
]


def rig_text():
    lines = ",\n    ".join(json.dumps(b) for b in RIG)
    return '{\n  "bones": [\n    ' + lines + "\n  ]\n}\n"


# --- clips -----------------------------------------------------------------------------------

def clip_text(length, loop, bones, events=()):
    out = ['{\n  "length": %s,\n  "loop": %s,\n  "bones": {' % (num(length), "true" if loop else "false")]
    entries = []
    for name, channels in bones.items():
        parts = []
        for channel in ("rotation", "position"):
            if channel in channels:
                keys = ", ".join("[%s, %s]" % (num(t), vec(v)) for t, v in channels[channel])
                parts.append('"%s": [%s]' % (channel, keys))
        entries.append('\n    "%s": {%s}' % (name, ", ".join(parts)))
    out.append(",".join(entries))
    out.append("\n  }")
    if events:
        rendered = []
        for e in events:
            item = {"time": e[0], "function": e[1]}
            if len(e) > 2:
                item.update(e[2])
            rendered.append(json.dumps(item))
        out.append(',\n  "events": [\n    ' + ",\n    ".join(rendered) + "\n  ]")
    out.append("\n}\n")
    return "".join(out)


def cycle(length, amplitude, phase=0.0, offset=0.0, axis=0, steps=4):
    """Rotation keys of a sine swing about one axis over a looping cycle (the last key equals the first)."""
    keys = []
    for i in range(steps + 1):
        t = length * i / steps
        angle = offset + amplitude * math.sin(2 * math.pi * (i / steps) + phase)
        v = [0, 0, 0]
        v[axis] = angle
        keys.append((t, v))
    return keys


def hold(length, angles):
    return [(0, angles), (length, angles)]


def bob(length, height, depth, steps=4):
    return [(length * i / steps, [0, height - depth * abs(math.sin(math.pi * i / steps * 2)) , 0])
            for i in range(steps + 1)]


def gait(length, stride, arm, direction, hips=0.95, lean=0.0, bounce=0.03, knee=30.0):
    """A walk or run cycle. `direction` turns the legs' swing: forward 0, back 180, left -90, right 90."""
    side = {0: (0, 1), 180: (0, -1), -90: (2, -1), 90: (2, 1)}[direction]
    axis, sign = side
    legs = {}
    if axis == 0:
        legs["LeftUpperLeg"] = {"rotation": cycle(length, -stride * sign, 0)}
        legs["RightUpperLeg"] = {"rotation": cycle(length, -stride * sign, math.pi)}
    else:
        legs["LeftUpperLeg"] = {"rotation": cycle(length, stride * 0.6 * sign, 0, axis=2)}
        legs["RightUpperLeg"] = {"rotation": cycle(length, stride * 0.6 * sign, math.pi, axis=2)}
    legs["LeftLowerLeg"] = {"rotation": cycle(length, knee / 2, math.pi / 2, knee / 2)}
    legs["RightLowerLeg"] = {"rotation": cycle(length, knee / 2, -math.pi / 2, knee / 2)}
    bones = {
        "Hips": {"position": bob(length, hips, bounce)},
        "Spine": {"rotation": hold(length, [lean, 0, 0])},
        "LeftUpperArm": {"rotation": cycle(length, arm, math.pi)},
        "RightUpperArm": {"rotation": cycle(length, arm, 0)},
        "LeftLowerArm": {"rotation": hold(length, [-15, 0, 0])},
        "RightLowerArm": {"rotation": hold(length, [-15, 0, 0])},
    }
    bones.update(legs)
    return bones


def steps(length):
    return [(length * 0.25, "PlayFootstepSound"), (length * 0.75, "PlayFootstepSound")]


def idle(length, hips=0.95, chest=2.0):
    return {
        "Hips": {"position": [(0, [0, hips, 0]), (length / 2, [0, hips - 0.01, 0]), (length, [0, hips, 0])]},
        "Chest": {"rotation": cycle(length, chest, 0, steps=2)},
        "LeftUpperArm": {"rotation": hold(length, [0, 0, -6])},
        "RightUpperArm": {"rotation": hold(length, [0, 0, 6])},
    }


def crouch(length, moving):
    hips = 0.62
    bones = {
        "Hips": {"position": bob(length, hips, 0.015 if moving else 0.0)},
        "Spine": {"rotation": hold(length, [20, 0, 0])},
        "LeftLowerLeg": {"rotation": hold(length, [95, 0, 0])},
        "RightLowerLeg": {"rotation": hold(length, [95, 0, 0])},
        "LeftFoot": {"rotation": hold(length, [-30, 0, 0])},
        "RightFoot": {"rotation": hold(length, [-30, 0, 0])},
    }
    if moving:
        bones["LeftUpperLeg"] = {"rotation": cycle(length, 15, 0, -60)}
        bones["RightUpperLeg"] = {"rotation": cycle(length, 15, math.pi, -60)}
    else:
        bones["LeftUpperLeg"] = {"rotation": hold(length, [-60, 0, 0])}
        bones["RightUpperLeg"] = {"rotation": hold(length, [-60, 0, 0])}
    return bones


# The player's rifle, held in both hands with the body bladed: the chest turned PLAYER_BLADE degrees
# to the right (the head turned back to the front), so that the left hand reaches the fore-end. The
# arm angles are solved in the chest's frame for a rifle pointing straight ahead of the spine:
# the grip 30 cm in front of the chest at shoulder height, the butt against the right shoulder,
# the right elbow dropped and out to the side, the left hand under the fore-end with the left
# elbow under the rifle. The weapon's hold in the hand is derived from the aiming pose
# (tools/make_player_content.py hold_pose), and in play the left hand is put on the weapon's own
# fore-end by IK; the clip's left arm is the pose that IK starts from and bends like.
PLAYER_BLADE = 40
AIM_RIGHT_UPPER = [-37, -71.2, 39.9]
RIGHT_LOWER = [-83.3, 0, 0]
AIM_LEFT_UPPER = [-67.2, -11.8, 0.9]
AIM_LEFT_LOWER = [-46.2, 0, 0]
# Low ready: the aiming right arm turned 20 degrees down about the shoulder (in the spine's frame),
# the butt staying in the shoulder and the muzzle lowered.
READY_RIGHT_UPPER = [-19.4, -66, 29.1]
READY_LEFT_UPPER = [-46.2, -14.8, 6]
READY_LEFT_LOWER = [-32, 0, 0]
# The left hand on the reload: under the magazine, then at the belt on the left hip, then back.
MAGAZINE_LEFT = ([-18.8, 4.8, -0.2], [-57.8, 0, 0])
POUCH_LEFT = ([33.6, 0, 1.5], [-67.2, 0, 0])


def bladed(length, sway, nod=5):
    """The chest turned to the right with a breathing sway (the first key has none), the head looking
    to the front, `nod` degrees down."""
    return {
        "Chest": {"rotation": [(t, [v[0], PLAYER_BLADE, 0]) for t, v in cycle(length, sway)]},
        "Head": {"rotation": hold(length, [nod, -PLAYER_BLADE, 0])},
    }


def player_rifle(length, aiming, sway):
    """The player's rifle at the shoulder pointing ahead (`aiming`, the spine turned towards the aim
    point in play) or at low ready pointing forward and down."""
    bones = bladed(length, sway, 8 if aiming else 5)
    bones["Spine"] = {"rotation": hold(length, [0, 0, 0])}
    bones["RightUpperArm"] = {"rotation": hold(length, AIM_RIGHT_UPPER if aiming else READY_RIGHT_UPPER)}
    bones["RightLowerArm"] = {"rotation": hold(length, RIGHT_LOWER)}
    bones["LeftUpperArm"] = {"rotation": hold(length, AIM_LEFT_UPPER if aiming else READY_LEFT_UPPER)}
    bones["LeftLowerArm"] = {"rotation": hold(length, AIM_LEFT_LOWER if aiming else READY_LEFT_LOWER)}
    return bones


def player_reload(length):
    """Low ready while the left hand goes from the fore-end to the magazine, takes it out to the belt,
    brings the new one up into the rifle and goes back to the fore-end."""
    bones = player_rifle(length, False, 0.5)
    fore_end = (READY_LEFT_UPPER, READY_LEFT_LOWER)
    path = [(0, fore_end), (0.3, MAGAZINE_LEFT), (0.6, POUCH_LEFT), (0.75, POUCH_LEFT), (1.0, MAGAZINE_LEFT),
            (1.3, fore_end), (length, fore_end)]
    bones["LeftUpperArm"] = {"rotation": [(t, pose[0]) for t, pose in path]}
    bones["LeftLowerArm"] = {"rotation": [(t, pose[1]) for t, pose in path]}
    return bones


def soldier_rifle(length, sway):
    """The soldier's rifle held low in front of the chest, the right hand on the grip and the left
    under the front of the receiver: soldiers have no hand IK, so the clip alone puts both hands on
    the gun, and an aiming soldier seen from the front holds it instead of raising his hands. The
    spine stays straight: in play it is turned towards the aim point."""
    return {
        "Chest": {"rotation": cycle(length, sway, 0, steps=2)},
        "Head": {"rotation": hold(length, [5, -8, 0])},
        "RightUpperArm": {"rotation": hold(length, [3.7, -19, 0])},
        "RightLowerArm": {"rotation": hold(length, [-114, 0, 0])},
        "LeftUpperArm": {"rotation": hold(length, [-58.8, 25.1, 10])},
        "LeftLowerArm": {"rotation": hold(length, [-31.3, 0, 0])},
    }


def keys(*pairs):
    return list(pairs)


def death(length):
    return {
        "Hips": {"position": keys((0, [0, 0.95, 0]), (length * 0.5, [0, 0.5, 0.1]), (length, [0, 0.15, 0.3])),
                 "rotation": keys((0, [0, 0, 0]), (length * 0.5, [-30, 0, 0]), (length, [-85, 0, 0]))},
        "Spine": {"rotation": keys((0, [0, 0, 0]), (length, [-10, 0, 0]))},
        "LeftUpperArm": {"rotation": keys((0, [0, 0, 0]), (length, [-150, 0, -20]))},
        "RightUpperArm": {"rotation": keys((0, [0, 0, 0]), (length, [-150, 0, 20]))},
        "LeftUpperLeg": {"rotation": keys((0, [0, 0, 0]), (length * 0.5, [-40, 0, 0]), (length, [0, 0, -5]))},
        "RightUpperLeg": {"rotation": keys((0, [0, 0, 0]), (length * 0.5, [-20, 0, 0]), (length, [0, 0, 5]))},
        "LeftLowerLeg": {"rotation": keys((0, [0, 0, 0]), (length * 0.5, [60, 0, 0]), (length, [5, 0, 0]))},
        "RightLowerLeg": {"rotation": keys((0, [0, 0, 0]), (length * 0.5, [40, 0, 0]), (length, [5, 0, 0]))},
    }


CLIPS = {}


def clip(name, length, loop, bones, events=()):
    CLIPS[name] = clip_text(length, loop, bones, events)


def player_clips():
    clip("PlayerIdle", 2.0, True, idle(2.0))
    for label, direction in (("Forward", 0), ("Back", 180), ("Left", -90), ("Right", 90)):
        clip("PlayerWalk" + label, 1.0, True, gait(1.0, 25, 18, direction), steps(1.0))
        clip("PlayerRun" + label, 0.7, True, gait(0.7, 45, 40, direction, lean=12, bounce=0.06, knee=70),
             steps(0.7))
    clip("PlayerCrouchIdle", 2.0, True, crouch(2.0, False))
    clip("PlayerCrouchWalk", 1.2, True, crouch(1.2, True))
    clip("PlayerJump", 0.6, False, {
        "Hips": {"position": keys((0, [0, 0.95, 0]), (0.1, [0, 0.85, 0]), (0.3, [0, 1.05, 0]), (0.6, [0, 1.0, 0]))},
        "LeftUpperLeg": {"rotation": keys((0, [0, 0, 0]), (0.1, [-35, 0, 0]), (0.3, [-20, 0, 0]), (0.6, [-30, 0, 0]))},
        "RightUpperLeg": {"rotation": keys((0, [0, 0, 0]), (0.1, [-35, 0, 0]), (0.3, [-5, 0, 0]), (0.6, [-10, 0, 0]))},
        "LeftLowerLeg": {"rotation": keys((0, [0, 0, 0]), (0.1, [60, 0, 0]), (0.6, [50, 0, 0]))},
        "RightLowerLeg": {"rotation": keys((0, [0, 0, 0]), (0.1, [60, 0, 0]), (0.6, [20, 0, 0]))},
        "LeftUpperArm": {"rotation": keys((0, [0, 0, 0]), (0.3, [-60, 0, -30]), (0.6, [-40, 0, -40]))},
        "RightUpperArm": {"rotation": keys((0, [0, 0, 0]), (0.3, [-60, 0, 30]), (0.6, [-40, 0, 40]))},
    }, [(0.05, "StartJumping")])
    clip("PlayerLand", 0.4, False, {
        "Hips": {"position": keys((0, [0, 0.95, 0]), (0.1, [0, 0.82, 0]), (0.4, [0, 0.95, 0]))},
        "LeftUpperLeg": {"rotation": keys((0, [-20, 0, 0]), (0.1, [-45, 0, 0]), (0.4, [0, 0, 0]))},
        "RightUpperLeg": {"rotation": keys((0, [-20, 0, 0]), (0.1, [-45, 0, 0]), (0.4, [0, 0, 0]))},
        "LeftLowerLeg": {"rotation": keys((0, [20, 0, 0]), (0.1, [80, 0, 0]), (0.4, [0, 0, 0]))},
        "RightLowerLeg": {"rotation": keys((0, [20, 0, 0]), (0.1, [80, 0, 0]), (0.4, [0, 0, 0]))},
    }, [(0.02, "LandSound"), (0.3, "FinishedJumping")])
    clip("PlayerDeath", 1.2, False, death(1.2))
    clip("PlayerVehicle", 2.0, True, {
        "Hips": {"position": hold(2.0, [0, 0.55, 0])},
        "LeftUpperLeg": {"rotation": hold(2.0, [-90, 0, 0])},
        "RightUpperLeg": {"rotation": hold(2.0, [-90, 0, 0])},
        "LeftLowerLeg": {"rotation": hold(2.0, [90, 0, 0])},
        "RightLowerLeg": {"rotation": hold(2.0, [90, 0, 0])},
        "LeftUpperArm": {"rotation": hold(2.0, [-50, 0, 0])},
        "RightUpperArm": {"rotation": hold(2.0, [-50, 0, 0])},
        "LeftLowerArm": {"rotation": hold(2.0, [-30, 0, 0])},
        "RightLowerArm": {"rotation": hold(2.0, [-30, 0, 0])},
    })
    clip("PlayerArmed", 2.0, True, player_rifle(2.0, False, 1.0))
    clip("PlayerAim", 2.0, True, player_rifle(2.0, True, 0.5))
    clip("PlayerReload", 1.5, False, player_reload(1.5), [(1.4, "FinishedReloading")])
    # From low ready the right hand reaches over the shoulder for the other weapon and comes back.
    change = bladed(1.0, 0)
    change["Spine"] = {"rotation": keys((0, [0, 0, 0]), (0.45, [0, 25, 0]), (1.0, [0, 0, 0]))}
    change["RightUpperArm"] = {"rotation": keys((0, READY_RIGHT_UPPER), (0.45, [-150, 0, 40]), (1.0, READY_RIGHT_UPPER))}
    change["RightLowerArm"] = {"rotation": keys((0, RIGHT_LOWER), (0.45, [-100, 0, 0]), (1.0, RIGHT_LOWER))}
    clip("PlayerChangeWeapon", 1.0, False, change,
         [(0.02, "StartChangingWeapon"), (0.45, "UnequipEvent"), (0.95, "FinishChangingWeapon")])
    clip("PlayerGrenadeReady", 1.0, True, {
        "Spine": {"rotation": hold(1.0, [0, -20, 0])},
        "RightUpperArm": {"rotation": hold(1.0, [-160, 0, 20])},
        "RightLowerArm": {"rotation": hold(1.0, [-60, 0, 0])},
        "LeftUpperArm": {"rotation": hold(1.0, [-70, 0, -10])},
    })
    clip("PlayerGrenadeThrow", 0.8, False, {
        "Spine": {"rotation": keys((0, [0, -20, 0]), (0.35, [15, 25, 0]), (0.8, [0, 0, 0]))},
        "RightUpperArm": {"rotation": keys((0, [-160, 0, 20]), (0.35, [-80, 0, 10]), (0.8, [0, 0, 6]))},
        "RightLowerArm": {"rotation": keys((0, [-60, 0, 0]), (0.35, [-10, 0, 0]), (0.8, [0, 0, 0]))},
    }, [(0.35, "GrenadeStartFlying"), (0.5, "GrenadeThrown")])


def soldier_clips():
    clip("SoldierIdle", 2.0, True, idle(2.0))
    for label, direction in (("Forward", 0), ("Back", 180), ("Left", -90), ("Right", 90)):
        clip("SoldierWalk" + label, 1.0, True, gait(1.0, 25, 0, direction))
    clip("SoldierAim", 2.0, True, soldier_rifle(2.0, sway=0.7))
    clip("SoldierDeath", 1.2, False, death(1.2))


def zombie_clips():
    hunch = {"Spine": {"rotation": hold(2.0, [15, 0, 0])}, "Head": {"rotation": hold(2.0, [-15, 0, 10])}}
    z_idle = idle(2.0, hips=0.92, chest=4.0)
    z_idle.update(hunch)
    clip("ZombieIdle", 2.0, True, z_idle)
    walk = gait(1.6, 18, 0, 0, hips=0.92, lean=15, bounce=0.02, knee=20)
    walk["LeftUpperArm"] = {"rotation": hold(1.6, [-80, 0, -5])}
    walk["RightUpperArm"] = {"rotation": hold(1.6, [-75, 0, 5])}
    clip("ZombieWalk", 1.6, True, walk)
    run = gait(0.8, 40, 30, 0, hips=0.92, lean=25, bounce=0.05, knee=60)
    clip("ZombieRun", 0.8, True, run)
    clip("ZombieAttack", 1.2, True, {
        "Spine": {"rotation": keys((0, [10, 0, 0]), (0.4, [-5, -20, 0]), (0.55, [30, 15, 0]), (1.2, [10, 0, 0]))},
        "RightUpperArm": {"rotation": keys((0, [-80, 0, 5]), (0.4, [-170, 0, 30]), (0.55, [-60, 0, 0]),
                                           (1.2, [-80, 0, 5]))},
        "LeftUpperArm": {"rotation": keys((0, [-80, 0, -5]), (0.4, [-150, 0, -30]), (0.55, [-50, 0, 0]),
                                          (1.2, [-80, 0, -5]))},
    }, [(0.55, "OnAttack")])
    clip("ZombieDeath", 1.5, False, death(1.5))


# --- controllers -----------------------------------------------------------------------------

def t(to, *conditions, exit=None, duration=0.15):
    out = {"to": to}
    if conditions:
        out["conditions"] = list(conditions)
    if exit is not None:
        out["exitTime"] = exit
    out["duration"] = duration
    return out


def c(parameter, mode, value=None):
    out = {"parameter": parameter, "mode": mode}
    if value is not None:
        out["value"] = value
    return out


def param(name, type_, default=None):
    out = {"name": name, "type": type_}
    if default is not None:
        out["default"] = default
    return out


def directional(type_, prefix, centre):
    return {"type": type_, "parameters": ["Strafe", "Forward"], "children": [
        {"clip": centre, "position": [0, 0]},
        {"clip": prefix + "Forward", "position": [0, 1]},
        {"clip": prefix + "Back", "position": [0, -1]},
        {"clip": prefix + "Left", "position": [-1, 0]},
        {"clip": prefix + "Right", "position": [1, 0]},
    ]}


def player_controller():
    airborne = t("Jump", c("IsGrounded", "false"), duration=0.1)
    vehicle = t("Vehicle", c("InVehicle", "true"), duration=0.2)
    base = {"name": "Base", "defaultState": "Locomotion", "states": [
        {"name": "Locomotion", "blendTree": directional("freeform", "PlayerWalk", "PlayerIdle"), "transitions": [
            t("Run", c("IsRun", "true"), duration=0.2), t("Crouch", c("IsCrouch", "true"), duration=0.25),
            airborne, vehicle]},
        {"name": "Run", "blendTree": directional("freeform", "PlayerRun", "PlayerIdle"), "transitions": [
            t("Locomotion", c("IsRun", "false"), duration=0.2), t("Crouch", c("IsCrouch", "true"), duration=0.25),
            airborne, vehicle]},
        {"name": "Crouch", "blendTree": {"type": "1D", "parameter": "Forward", "children": [
            {"clip": "PlayerCrouchWalk", "threshold": -1}, {"clip": "PlayerCrouchIdle", "threshold": 0},
            {"clip": "PlayerCrouchWalk", "threshold": 1}]}, "transitions": [
            t("Locomotion", c("IsCrouch", "false"), duration=0.25), airborne]},
        {"name": "Jump", "clip": "PlayerJump", "transitions": [t("Land", c("IsGrounded", "true"), duration=0.1)]},
        {"name": "Land", "clip": "PlayerLand", "transitions": [
            t("Locomotion", exit=1, duration=0.15), t("Jump", c("IsGrounded", "false"), duration=0.1)]},
        {"name": "Vehicle", "clip": "PlayerVehicle", "transitions": [
            t("Locomotion", c("InVehicle", "false"), duration=0.2)]},
        {"name": "Death", "clip": "PlayerDeath"},
    ], "anyState": [t("Death", c("Died", "trigger"), duration=0.1)]}
    armed = c("WeaponMode", "greater", -1)
    unarmed = c("WeaponMode", "less", 0)
    upper = {"name": "UpperBody", "weight": 1, "mask": UPPER_BODY, "ikPass": True, "defaultState": "Unarmed",
             "states": [
                 {"name": "Unarmed", "transitions": [
                     t("Armed", armed, duration=0.2), t("GrenadeReady", c("StandGrenade", "trigger"), duration=0.2)]},
                 {"name": "Armed", "clip": "PlayerArmed", "transitions": [
                     t("Unarmed", unarmed, duration=0.2), t("Aim", c("IsAiming", "true"), duration=0.1),
                     t("Reload", c("Reload", "trigger"), duration=0.1),
                     t("GrenadeReady", c("StandGrenade", "trigger"), duration=0.2)]},
                 {"name": "Aim", "clip": "PlayerAim", "transitions": [
                     t("Armed", c("IsAiming", "false"), duration=0.1),
                     t("Reload", c("Reload", "trigger"), duration=0.1)]},
                 {"name": "Reload", "clip": "PlayerReload", "transitions": [
                     t("Aim", c("IsAiming", "true"), exit=1, duration=0.1), t("Armed", exit=1, duration=0.15)]},
                 {"name": "ChangeWeapon", "clip": "PlayerChangeWeapon", "transitions": [
                     t("Armed", armed, exit=1, duration=0.15), t("Unarmed", unarmed, exit=1, duration=0.2)]},
                 {"name": "GrenadeReady", "clip": "PlayerGrenadeReady", "transitions": [
                     t("GrenadeThrow", c("ThrowGrenade", "trigger"), duration=0.05)]},
                 {"name": "GrenadeThrow", "clip": "PlayerGrenadeThrow", "transitions": [
                     t("Armed", armed, exit=1, duration=0.2), t("Unarmed", unarmed, exit=1, duration=0.2)]},
             ],
             "anyState": [t("ChangeWeapon", c("ChangeWeapon", "trigger"), duration=0.1)]}
    return {"parameters": [
        param("Forward", "float"), param("Strafe", "float"), param("IsRun", "bool"), param("IsCrouch", "bool"),
        param("IsGrounded", "bool", True), param("IsAiming", "bool"), param("WeaponMode", "int", -1),
        param("ChangeWeapon", "trigger"), param("Reload", "trigger"), param("StandGrenade", "trigger"),
        param("ThrowGrenade", "trigger"), param("Died", "trigger"), param("InVehicle", "bool")],
        "layers": [base, upper]}


def soldier_controller():
    base = {"name": "Base", "defaultState": "Locomotion", "states": [
        {"name": "Locomotion", "blendTree": directional("simpleDirectional", "SoldierWalk", "SoldierIdle")},
        {"name": "Death", "clip": "SoldierDeath"},
    ], "anyState": [t("Death", c("Die", "trigger"), duration=0.1)]}
    upper = {"name": "Weapon", "weight": 1, "mask": UPPER_BODY, "ikPass": True, "defaultState": "Aim", "states": [
        {"name": "Aim", "clip": "SoldierAim"},
        {"name": "Limp"},
    ], "anyState": [t("Limp", c("Die", "trigger"), duration=0.1)]}
    return {"parameters": [param("Forward", "float"), param("Strafe", "float"), param("Die", "trigger")],
            "layers": [base, upper]}


def zombie_controller():
    attack = t("Attack", c("Attack", "true"), duration=0.15)
    return {"parameters": [param("Walk", "bool"), param("Run", "bool"), param("Attack", "bool"),
                           param("Death", "trigger")],
            "layers": [{"name": "Base", "defaultState": "Idle", "states": [
                {"name": "Idle", "clip": "ZombieIdle", "transitions": [
                    attack, t("Run", c("Run", "true"), duration=0.2), t("Walk", c("Walk", "true"), duration=0.2)]},
                {"name": "Walk", "clip": "ZombieWalk", "transitions": [
                    attack, t("Run", c("Run", "true"), duration=0.2), t("Idle", c("Walk", "false"), duration=0.2)]},
                {"name": "Run", "clip": "ZombieRun", "transitions": [
                    attack, t("Walk", c("Run", "false"), c("Walk", "true"), duration=0.2),
                    t("Idle", c("Run", "false"), c("Walk", "false"), duration=0.2)]},
                {"name": "Attack", "clip": "ZombieAttack", "transitions": [
                    t("Idle", c("Attack", "false"), duration=0.2)]},
                {"name": "Death", "clip": "ZombieDeath"},
            ], "anyState": [t("Death", c("Death", "trigger"), duration=0.1)]}]}


def pickup_clips():
    # A weapon lying in the level bobs gently; the bob is small because the animator stops wherever
    # the bob is when the weapon is picked up.
    clip("WeaponPickupHover", 2.0, True, {
        "Display": {"position": keys((0, [0, 0, 0]), (1.0, [0, 0.025, 0]), (2.0, [0, 0, 0]))},
    })


def pickup_controller():
    return {"parameters": [], "layers": [{"name": "Base", "states": [
        {"name": "Hover", "clip": "WeaponPickupHover"}]}]}


def controller_text(data):
    return json.dumps(data, indent=1) + "\n"


def main():
    write("rigs/Humanoid.json", rig_text())
    player_clips()
    soldier_clips()
    zombie_clips()
    pickup_clips()
    for name, text in CLIPS.items():
        write("clips/%s.json" % name, text)
    write("controllers/Player.json", controller_text(player_controller()))
    write("controllers/Soldier.json", controller_text(soldier_controller()))
    write("controllers/Zombie.json", controller_text(zombie_controller()))
    write("controllers/WeaponPickup.json", controller_text(pickup_controller()))


if __name__ == "__main__":
    main()
