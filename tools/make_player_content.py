#!/usr/bin/env python3
"""Writes the player's content: the player and camera-rig prefabs, the three weapons with their
bullets, the weapon icons and their table, and the ProvingGround scene with its terrain (with two
of the cars that tools/make_vehicle_content.py writes and the play HUD of tools/ui/make_play_hud.py).

    python3 tools/make_player_content.py

The player's bones are written out in the prefab (from the humanoid rig file), so that weapons can
sit in its hand and references can name its spine. A weapon's hold pose is computed from the
aiming clip's arm angles: the weapon points straight ahead of the player, its grip in the palm on
the line of the forearm.
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def rounded(v):
    return [round(c, 4) + 0.0 for c in v]


# --- left-handed rotations (Euler degrees applied Z, then X, then Y) ----------------------------

def rx(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def ry(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def rz(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def transpose(m):
    return [[m[j][i] for j in range(3)] for i in range(3)]


def euler_matrix(angles):
    x, y, z = angles
    return mul(ry(y), mul(rx(x), rz(z)))


def matrix_euler(m):
    x = math.degrees(math.asin(max(-1.0, min(1.0, -m[1][2]))))
    y = math.degrees(math.atan2(m[0][2], m[2][2]))
    z = math.degrees(math.atan2(m[1][0], m[1][1]))
    return [x, y, z]


# --- the humanoid and its hold pose ---------------------------------------------------------

with open(os.path.join(ROOT, "anim", "rigs", "Humanoid.json")) as f:
    BONES = json.load(f)["bones"]
with open(os.path.join(ROOT, "anim", "clips", "PlayerAim.json")) as f:
    AIM = json.load(f)["bones"]

BONE_PATH = {}
for b in BONES:
    parent = b.get("parent")
    BONE_PATH[b["name"]] = (BONE_PATH[parent] + "/" if parent else "") + b["name"]

HAND_PATH = "Player/" + BONE_PATH["RightHand"]


def aim_rotation(name, clip_bones):
    keys = clip_bones.get(name, {}).get("rotation")
    return keys[0][1] if keys else [0, 0, 0]


def hold_pose(clip_bones=AIM):
    """The weapon's local pose under the right hand that points it straight ahead of a character
    posed by the aiming clip whose bone tracks are `clip_bones`: the grip 6 cm out along the hand,
    which carries on the forearm's line, and 2 cm above it, where the fingers close round it."""
    chain = []
    name = "RightHand"
    while name:
        bone = next(b for b in BONES if b["name"] == name)
        chain.append(bone)
        name = bone.get("parent")
    rotation = euler_matrix([0, 0, 0])
    for bone in reversed(chain):
        # The spine is turned towards the aim point in play; its own clip angle is left out.
        angles = [0, 0, 0] if bone["name"] == "Spine" else aim_rotation(bone["name"], clip_bones)
        rotation = mul(rotation, euler_matrix(angles))
    local = transpose(rotation)
    return [0, -0.06, 0.02], rounded(matrix_euler(local))


HOLD_POSITION, HOLD_ANGLES = hold_pose()

# --- scene-file helpers ---------------------------------------------------------------------

class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def obj(name, position=None, rotation=None, scale=None, components=(), children=(), **extra):
    o = {"name": name}
    o.update(extra)
    t = {}
    if position is not None:
        t["position"] = rounded(position)
    if rotation is not None:
        t["rotation"] = rounded(rotation)
    if scale is not None:
        t["scale"] = scale if isinstance(scale, (int, float)) else rounded(scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_, fields=None, **extra):
    c = {"type": type_}
    c.update(extra)
    if fields:
        c["fields"] = fields
    return c


def mesh(shape="box", color=(0.8, 0.8, 0.8), texture=None, tiling=None, shadows=True, transparent=False):
    material = {"color": list(color)}
    if texture:
        material["texture"] = texture
    if tiling:
        material["tiling"] = list(tiling)
    if transparent:
        material["transparent"] = True
    fields = {"mesh": shape, "material": material}
    if not shadows:
        fields["castShadows"] = False
    return comp("MeshRenderer", fields)


def part(name, position, scale, color, shape="box", rotation=None, texture=None):
    return obj(name, position, rotation, scale, [mesh(shape, color, texture, shadows=False)])


def ui(name, components=(), children=(), size=(0, 0), anchor_min=(0, 0), anchor_max=(1, 1), **extra):
    """An interface element: a RectTransform whose anchors in its parent's rectangle default to the
    whole of it, grown by `size`."""
    o = obj(name, components=components, children=children, rect=True, **extra)
    o["transform"] = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "sizeDelta": list(size)}
    return o


def world_canvas(name, size, metres, position=None, rotation=None, components=(), children=(), **extra):
    """A world-space canvas of `size` units, `metres` a unit, centred on its position; it is seen from
    the front looking along its +Z."""
    o = obj(name, position, rotation, metres, [comp("Canvas", {"renderMode": "WorldSpace"})] + list(components),
            children, rect=True, **extra)
    o["transform"]["sizeDelta"] = list(size)
    return o


def ref(i):
    return i


def path(p):
    return {"path": p}


def prefab(p):
    return {"prefab": p}


# --- weapons --------------------------------------------------------------------------------

GUNMETAL = (0.16, 0.17, 0.18)
DARK = (0.09, 0.09, 0.1)
WOOD = (0.42, 0.27, 0.14)
OLIVE = (0.3, 0.33, 0.2)
SKIN = (0.86, 0.68, 0.55)


def barrel(z0, z1, y, radius):
    length = z1 - z0
    return part("Barrel", [0, y, (z0 + z1) / 2], [radius * 2, length / 2, radius * 2], DARK, "cylinder", [90, 0, 0])


def rifle_model():
    return [
        part("Receiver", [0, 0.05, 0.12], [0.06, 0.09, 0.42], GUNMETAL),
        barrel(0.33, 0.7, 0.07, 0.014),
        part("Handguard", [0, 0.055, 0.38], [0.055, 0.06, 0.2], OLIVE),
        part("Stock", [0, 0.03, -0.2], [0.05, 0.1, 0.24], WOOD),
        part("Grip", [0, -0.03, 0.0], [0.035, 0.09, 0.04], DARK, rotation=[-15, 0, 0]),
        part("Magazine", [0, -0.05, 0.16], [0.035, 0.13, 0.07], DARK, rotation=[12, 0, 0]),
        part("Sight", [0, 0.11, 0.1], [0.02, 0.03, 0.05], DARK),
    ]


def machine_gun_model():
    return [
        part("Receiver", [0, 0.05, 0.15], [0.09, 0.12, 0.5], GUNMETAL),
        barrel(0.4, 0.95, 0.07, 0.022),
        part("Jacket", [0, 0.07, 0.55], [0.07, 0.07, 0.3], DARK),
        part("Stock", [0, 0.03, -0.22], [0.06, 0.11, 0.26], DARK),
        part("Grip", [0, -0.04, 0.0], [0.04, 0.1, 0.045], DARK, rotation=[-15, 0, 0]),
        part("Box", [0.0, -0.05, 0.2], [0.12, 0.12, 0.14], OLIVE),
        part("Bipod", [0, -0.05, 0.75], [0.12, 0.1, 0.02], DARK),
    ]


def sniper_model():
    tube = []
    # The scope is a square tube with a crosshair at its far end: looked through from behind, it
    # frames the view.
    for label, offset, size in (("Top", [0, 0.03, 0], [0.07, 0.01, 0.3]), ("Bottom", [0, -0.03, 0], [0.07, 0.01, 0.3]),
                                ("Left", [-0.03, 0, 0], [0.01, 0.05, 0.3]), ("Right", [0.03, 0, 0], [0.01, 0.05, 0.3])):
        tube.append(part("Scope" + label, offset, size, DARK))
    tube.append(part("CrossH", [0, 0, 0.15], [0.05, 0.0012, 0.001], (0, 0, 0)))
    tube.append(part("CrossV", [0, 0, 0.15], [0.0012, 0.05, 0.001], (0, 0, 0)))
    return [
        part("Receiver", [0, 0.04, 0.12], [0.055, 0.08, 0.45], OLIVE),
        barrel(0.34, 1.0, 0.06, 0.012),
        part("Stock", [0, 0.02, -0.24], [0.05, 0.11, 0.3], OLIVE),
        part("Cheek", [0, 0.08, -0.2], [0.045, 0.03, 0.16], OLIVE),
        part("Grip", [0, -0.03, 0.0], [0.035, 0.09, 0.04], DARK, rotation=[-15, 0, 0]),
        part("Magazine", [0, -0.035, 0.18], [0.03, 0.07, 0.08], DARK),
        obj("Scope", [0, 0.12, 0.12], children=tube),
    ]


def first_person_hands():
    """The shooter's hands on the rifle, shown only in the scoped pose."""
    return obj("Hands", active=False, children=[
        part("RightHand", [0.02, -0.03, 0.0], [0.05, 0.06, 0.1], SKIN),
        part("LeftHand", [-0.02, 0.0, 0.36], [0.05, 0.05, 0.1], SKIN),
    ])


# A weapon's "left_hand" is the left wrist's place under its fore-end, the fingers across it (the hand
# is an 8 cm box): near enough to the grip for the player's bladed pose to reach at the shoulder and
# at low ready (tools/anim/make_anim_content.py).
WEAPONS = {
    "Rifle": {
        "model": rifle_model, "muzzle": [0, 0.07, 0.72], "clip": "shot_rifle", "pitch": 1.0,
        "fields": {"MagCapacity": 30, "BulletsInMag": 30, "BulletsAmount": 90, "ShootFrequency": 0.14,
                   "MinDeviationAlongY": 0.1, "MaxDeviationAlongY": 0.3, "DeviationAlongX": 0.1,
                   "CameraShakeForce": 3},
        "scope": {"IsAimingAvailable": True, "FieldOfView": 45, "IsFPS": False, "PlayerSpineRotation": [0, 0, 0]},
        "aim_camera": [0.45, 0.05, -1.3], "left_hand": [-0.04, -0.015, 0.27],
        "bullet": {"speed": 220, "damage": 25, "lifeTime": 2, "tracer": (1, 0.85, 0.4)},
        "icon": "rifle", "sway": None, "hover": True,
    },
    "MachineGun": {
        "model": machine_gun_model, "muzzle": [0, 0.07, 0.97], "clip": "shot_rifle", "pitch": 0.78,
        "fields": {"MagCapacity": 50, "BulletsInMag": 50, "BulletsAmount": 150, "ShootFrequency": 0.1,
                   "MinDeviationAlongY": 0.02, "MaxDeviationAlongY": 0.06, "DeviationAlongX": 0.06,
                   "CameraShakeForce": 4},
        "scope": {"IsAimingAvailable": True, "FieldOfView": 48, "IsFPS": False, "PlayerSpineRotation": [0, 0, 0]},
        "aim_camera": [0.5, 0.08, -1.6], "left_hand": [-0.04, -0.05, 0.3],
        "bullet": {"speed": 200, "damage": 18, "lifeTime": 2, "tracer": (1, 0.55, 0.25)},
        "icon": "machinegun", "sway": None, "hover": True,
    },
    "Sniper": {
        "model": sniper_model, "muzzle": [0, 0.06, 1.02], "clip": "shot_sniper", "pitch": 1.0,
        "fields": {"MagCapacity": 5, "BulletsInMag": 5, "BulletsAmount": 20, "ShootFrequency": 1.2,
                   "MinDeviationAlongY": 0.6, "MaxDeviationAlongY": 1.0, "DeviationAlongX": 0.2,
                   "CameraShakeForce": 1, "BackSpeed": 0.12},
        "scope": {"IsAimingAvailable": True, "FieldOfView": 18, "IsFPS": True, "PlayerSpineRotation": [0, 0, 0],
                  "WeaponRotationShooting": [-4, 0, 0]},
        # The eye in front of the face; the rifle under the camera puts the scope's rear 2 cm ahead of
        # it, so that the tube frames the view and its crosshair stands at the centre.
        "aim_camera": [0.0, 0.08, 0.25], "scope_pose": [0, -0.12, 0.05], "left_hand": [-0.04, -0.04, 0.28],
        "bullet": {"speed": 400, "damage": 100, "lifeTime": 2, "tracer": (0.8, 0.9, 1.0)},
        "icon": "sniper", "sway": 0.004, "hover": False,
    },
}


def bullet_prefab(name, spec):
    write("prefabs/Weapons/%sBullet.json" % name, {"root": obj("%sBullet" % name, components=[
        comp("PlayerBullet", {"speed": spec["speed"], "damage": spec["damage"], "lifeTime": spec["lifeTime"],
                              "hitLayers": ["Default", "EnemyDamagable", "Vehicle"],
                              "decals": prefab("Decals/BulletDecals")}),
    ], children=[
        obj("Tracer", [0, 0, -0.3], scale=[0.02, 0.02, 0.6],
            components=[mesh("box", spec["tracer"], shadows=False)]),
    ])})


def weapon_prefab(name, spec):
    ids = Ids()
    root, muzzle, flash, sound, left, aim, pose, model, display = (ids() for _ in range(9))
    scope = dict(spec["scope"])
    scope["CameraPosition"] = ref(aim)
    children = [obj("Muzzle", spec["muzzle"], id=muzzle, components=[
        comp("ParticleSystem", {"preset": "MuzzleFlash", "looping": False, "playOnAwake": False}, id=flash),
        comp("AudioSource", {"clip": spec["clip"], "pitch": spec["pitch"], "spatialBlend": 0.6,
                             "playOnAwake": False, "minDistance": 2, "maxDistance": 60}, id=sound),
    ]),
        obj("LeftHandIk", spec["left_hand"], [0, 0, 90], id=left),
        # Only the local position of this marker is read: the camera container's place while aiming.
        obj("AimCamera", spec["aim_camera"], id=aim)]
    model_components = []
    if spec["sway"]:
        model_components.append(comp("WeaponSway", {"_maxAmount": spec["sway"]}))
    display_children = [obj("Model", id=model, components=model_components, children=spec["model"]())]
    children.insert(0, obj("Display", id=display, children=display_children))
    if spec["scope"]["IsFPS"]:
        # Only the local pose of this marker is read: the weapon's pose under the camera.
        children.append(obj("ScopePose", spec["scope_pose"], id=pose))
        hands = first_person_hands()
        hands["id"] = ids()
        children.append(hands)
        scope["WeaponLocalPositionRotation"] = ref(pose)
        scope["Hands"] = ref(hands["id"])
    weapon_fields = {"BulletTemplate": prefab("Weapons/%sBullet" % name), "BulletPosition": ref(muzzle),
                     "FireSound": ref(sound), "FireParticleSystem": ref(flash), "LeftHandIk": ref(left),
                     "ScopeSettings": scope}
    weapon_fields.update(spec["fields"])
    components = [
        comp("BoxCollider", {"size": [0.22, 0.3, 1.1], "center": [0, 0.03, 0.2]}),
        comp("PlayerWeapon", weapon_fields),
        comp("WeaponPickUp", {"localPosition": HOLD_POSITION, "localEulerAngles": HOLD_ANGLES}),
    ]
    if spec["hover"]:
        components.append(comp("Animator", {"controller": "anim/controllers/WeaponPickup.json"}))
        components.append(comp("WeaponPickUpAdditional"))
    write("prefabs/Weapons/%s.json" % name, {"root": obj(
        name, id=root, tag=name, layer="Ignore Raycast", components=components, children=children)})


# --- icons ----------------------------------------------------------------------------------

def png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def icon(path, rects):
    """A side view of a weapon: rectangles (x0, y0, x1, y1, colour) on a transparent 128 x 48 picture
    (y down), outlined in white so that it reads on any panel."""
    w, h = 128, 48
    fill = [None] * (w * h)
    for x0, y0, x1, y1, colour in rects:
        for y in range(max(0, y0), min(h, y1)):
            for x in range(max(0, x0), min(w, x1)):
                fill[y * w + x] = colour
    pixels = []
    for y in range(h):
        for x in range(w):
            c = fill[y * w + x]
            if c is not None:
                pixels += [int(c[0] * 255), int(c[1] * 255), int(c[2] * 255), 255]
            elif any(0 <= x + dx < w and 0 <= y + dy < h and fill[(y + dy) * w + x + dx] is not None
                     for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                pixels += [235, 235, 235, 255]
            else:
                pixels += [0, 0, 0, 0]
    png(path, w, h, pixels)


ICONS = {
    "rifle": [(4, 18, 30, 28, WOOD), (30, 14, 78, 26, GUNMETAL), (78, 17, 100, 24, OLIVE), (100, 19, 124, 22, DARK),
              (44, 26, 52, 42, DARK), (60, 26, 68, 40, DARK), (56, 10, 64, 14, DARK)],
    "machinegun": [(2, 16, 28, 28, DARK), (28, 12, 84, 28, GUNMETAL), (84, 16, 104, 24, DARK), (104, 18, 126, 22, DARK),
                   (40, 28, 48, 42, DARK), (54, 28, 72, 40, OLIVE), (112, 22, 116, 36, DARK)],
    "sniper": [(2, 18, 34, 30, OLIVE), (34, 16, 76, 26, OLIVE), (76, 19, 126, 22, DARK), (44, 26, 50, 40, DARK),
               (40, 8, 74, 14, DARK), (46, 14, 50, 16, DARK), (64, 14, 68, 16, DARK), (58, 26, 64, 34, DARK)],
}

# --- player and camera rig ------------------------------------------------------------------

# --- grenade ----------------------------------------------------------------------------------

def grenade_prefab():
    ids = Ids()
    effect, sound, seconds = ids(), ids(), ids()
    return {"root": obj("Grenade", components=[
        comp("SphereCollider", {"radius": 0.07}),
        comp("Rigidbody", {"mass": 0.4, "drag": 0.1, "angularDrag": 6}),
        comp("PlayerGrenade", {"explosionParticle": ref(effect), "explosionSound": ref(sound),
                               "infoText": ref(seconds)}),
    ], children=[
        obj("Body", scale=[0.12, 0.14, 0.12], components=[mesh("sphere", OLIVE)], children=[
            part("Lever", [0.3, 0.35, 0], [0.2, 0.6, 0.3], GUNMETAL),
            part("Pin Ring", [0, 0.55, 0], [0.35, 0.15, 0.35], GUNMETAL, "cylinder"),
        ]),
        obj("Explosion", components=[
            comp("ParticleSystem", {"preset": "Explosion", "looping": False, "playOnAwake": False}, id=effect)]),
        obj("Explosion Sound", components=[
            comp("AudioSource", {"clip": "explosion", "spatialBlend": 0.8, "playOnAwake": False,
                                 "minDistance": 5, "maxDistance": 120}, id=sound)]),
        # The seconds left, kept upright over the tumbling grenade, turned to the camera and in front of
        # the hand that holds it.
        world_canvas("Countdown", (46, 22), 0.008, [0, 0.2, 0], components=[
            comp("FloatingLabel", {"height": 0.2, "towardCamera": 0.3})], children=[
            ui("Back", [comp("Image", {"sprite": "ui/button", "type": "Sliced", "color": [0.05, 0.06, 0.08, 0.7],
                                       "raycastTarget": False})]),
            ui("Seconds", [comp("Text", {"text": "05s", "fontSize": 16, "fontStyle": "Bold",
                                         "alignment": "MiddleCenter", "horizontalOverflow": "Overflow",
                                         "color": [1, 0.86, 0.35, 1], "raycastTarget": False}, id=seconds)]),
        ]),
    ])}


def player_prefab():
    ids = Ids()
    root, source, steps, behaviour = ids(), ids(), ids(), ids()
    rifle, grenade_start, arc_line = ids(), ids(), ids()
    bones = {}
    for b in BONES:
        bones[b["name"]] = obj(b["name"], b.get("position", [0, 0, 0]))
    for b in BONES:
        parent = b.get("parent")
        if parent:
            bones[parent].setdefault("children", []).append(bones[b["name"]])
    bones["RightHand"].setdefault("children", []).append({
        "prefab": "Weapons/Rifle", "id": rifle,
        "transform": {"position": HOLD_POSITION, "rotation": HOLD_ANGLES},
        "overrides": [
            {"component": "BoxCollider", "enabled": False},
            {"component": "Animator", "enabled": False},
            {"component": "WeaponPickUp", "fields": {"parentBone": path(HAND_PATH)}},
        ]})
    bones["RightHand"]["children"].append(obj("GrenadePosition", [0, -0.1, 0.04], id=grenade_start))
    slots = [ref(rifle)] + [None] * 7
    fields = {
        "weaponSettings": {"shootingLayers": ["Default", "EnemyDamagable", "Vehicle"],
                           "CurrentWeapon": ref(rifle), "AllWeapons": slots},
        "sounds": {"AudioSource": ref(source), "JumpSound": "jump", "LandSound": "land",
                   "ZoomInSound": "zoom_in", "ZoomOutSound": "zoom_out", "ChangeWeaponSound": "weapon_change",
                   "HitSound": "hit"},
        "grenadeSettings": {"GrenadeTemplate": prefab("Player/Grenade"), "GrenadePosition": ref(grenade_start),
                            "GrenadeArmParent": path(HAND_PATH)},
        "IkSettings": {"Spine": path("Player/" + BONE_PATH["Spine"]), "SpineRotation": [0, 0, 0]},
    }
    return {"root": obj("Player", id=root, tag="Player", layer="Player", components=[
        comp("Rig", {"rig": "anim/rigs/Humanoid.json"}),
        comp("RigLimbs", {"colors": {"body": [0.2, 0.33, 0.62], "legs": [0.17, 0.19, 0.28],
                                     "feet": [0.14, 0.11, 0.09], "skin": list(SKIN)}}),
        comp("Animator", {"controller": "anim/controllers/Player.json"}),
        comp("CharacterController", {"center": [0, 1, 0], "height": 2, "radius": 0.4, "stepOffset": 0.3,
                                     "skinWidth": 0.05}),
        comp("AudioSource", {"playOnAwake": False}, id=source),
        comp("AudioSource", {"playOnAwake": False, "volume": 0.6}, id=steps),
        comp("PlayerBehaviour", fields, id=behaviour),
        comp("FootstepSounds", {"footstepLayers": ["Default"], "audioSource": ref(steps),
                                "footsetpData": prefab("Audio/FootstepSurfaces")}),
        comp("PlayerAutoshoot"),
        comp("PlayerMenuWeapon"),
        comp("PlayerVehicleAbility", {"skin": path("Player/Hips")}),
    ], children=[bones["Hips"], obj("Grenade Arc", components=[
        comp("LineRenderer", {"width": 0.05, "color": [1, 0.9, 0.3]}, id=arc_line),
        comp("PlayerGrenadeProjectile", {"lineRenderer": ref(arc_line)}),
    ])])}


def camera_rig_prefab():
    ids = Ids()
    root, pivot, container, camera = ids(), ids(), ids(), ids()
    # The target (the player) is set where the rig and the player meet: in the scene.
    camera_fields = {"pivot": ref(pivot), "cameraContainer": ref(container), "cameraTransform": ref(camera),
                     "playerCameraSettings": {"wallLayers": ["Default"]},
                     "vehicleCameraSettings": {"wallLayers": ["Default"]}}
    return {"root": obj("CameraRig", id=root, components=[comp("TPSCamera", camera_fields)], children=[
        obj("Pivot", [0, 1.55, 0], id=pivot, children=[
            obj("Container", [0.55, 0.1, -2.6], id=container, children=[
                obj("Camera", id=camera, tag="MainCamera", components=[
                    comp("Camera", {"fieldOfView": 60, "nearClipPlane": 0.01, "farClipPlane": 300,
                                    "skyTopColor": [0.26, 0.46, 0.78], "skyHorizonColor": [0.72, 0.79, 0.86]}),
                    comp("AudioListener"),
                ], children=[
                    obj("LookAt", [0, 0, 40]),
                    # Holds a first-person weapon while it aims; bobs while the aiming player walks.
                    obj("WeaponParent", components=[comp("HeadBob")]),
                ]),
            ]),
        ]),
    ])}


# --- the proving ground ---------------------------------------------------------------------

CONCRETE = (0.78, 0.78, 0.76)


def solid(name, center, size, color=CONCRETE, texture="concrete", material="Concrete", rotation=None, tiling=None):
    if tiling is None:
        tiling = [max(1, round(size[0] / 2)), max(1, round(max(size[1], size[2]) / 2))]
    return obj(name, center, rotation, size, [
        mesh("box", color, texture, tiling),
        comp("BoxCollider", {"material": {"name": material}}),
    ])


def crate(name, center, size, rotation=(0, 0, 0)):
    return obj(name, center, rotation, [size, size, size], [
        mesh("box", (0.85, 0.72, 0.55), "wood"),
        comp("BoxCollider", {"material": {"name": "Wood", "friction": 0.6}}),
        comp("Rigidbody", {"mass": 12, "drag": 0.05, "angularDrag": 0.1}),
    ])


def target(name, center, size, ids):
    board, face = ids(), ids()
    return obj(name, center, children=[
        obj("Post", [0, -center[1] / 2, 0.12], scale=[0.12, center[1], 0.12],
            components=[mesh("box", (0.35, 0.3, 0.25), "wood")]),
        obj("Board", id=board, layer="EnemyDamagable", scale=[size[0], size[1], 0.1], components=[
            comp("MeshRenderer", {"mesh": "box", "material": {"color": [0.93, 0.92, 0.86]}}, id=face),
            comp("BoxCollider", {"material": {"name": "Wood"}}),
            comp("PracticeTarget", {"face": ref(face)}),
        ]),
        # Shown on the HUD's radar.
        obj("Radar Marker", components=[comp("RadarableObject", {"RadarableImageTemplate": prefab("UI/RadarMarker")})]),
        obj("Ring", [0, 0, -0.07], scale=[size[0] * 0.55, size[0] * 0.55, 1],
            components=[mesh("quad", (0.85, 0.16, 0.12), shadows=False)]),
        obj("Bull", [0, 0, -0.09], scale=[size[0] * 0.2, size[0] * 0.2, 1],
            components=[mesh("quad", (0.12, 0.12, 0.12), shadows=False)]),
    ])


def stairs_and_ramp(x, z0):
    objs = []
    for i in range(8):
        top = 0.2 * (i + 1)
        objs.append(solid("Step%d" % (i + 1), [x, top / 2, z0 + 0.2 + 0.4 * i], [3, top, 0.4]))
    landing_z = z0 + 3.2 + 1.0
    objs.append(solid("Landing", [x, 0.8, landing_z], [3, 1.6, 2]))
    angle = 20.0
    length = 1.6 / math.sin(math.radians(angle))
    along = [0, -math.sin(math.radians(angle)), math.cos(math.radians(angle))]
    normal = [0, math.cos(math.radians(angle)), math.sin(math.radians(angle))]
    top_start = [x, 1.6, landing_z + 1.0]
    centre = [top_start[i] + along[i] * length / 2 - normal[i] * 0.2 for i in range(3)]
    objs.append(solid("Ramp", centre, [3, 0.4, length], rotation=[angle, 0, 0]))
    return objs


def terrain_data():
    n = 33
    heights, weights = [], []
    for r in range(n):
        for c in range(n):
            u, v = c / (n - 1), r / (n - 1)
            # A low hill whose rim meets the ground at height 0.
            edge = min(u, 1 - u, v, 1 - v)
            rim = min(edge / 0.2, 1.0)
            hill = math.exp(-((u - 0.55) ** 2 + (v - 0.5) ** 2) / 0.06)
            h = rim * rim * (0.25 + 0.75 * hill) * (0.85 + 0.15 * math.sin(u * 9) * math.cos(v * 7))
            heights.append(round(h, 4))
            sand = min(max((0.55 - hill) * 1.6, 0.0), 1.0) * (1 - rim * 0.3)
            weights.append([round(1 - sand, 3), round(sand, 3)])
    return {"resolution": n, "heights": heights, "weights": weights}


def pickup(name, position, heading, ids, extra_overrides=()):
    overrides = [{"component": "WeaponPickUp", "fields": {"parentBone": path(HAND_PATH)}}]
    overrides += list(extra_overrides)
    transform = {"position": rounded(position), "rotation": [0, heading, 0]}
    # A weapon that shows itself larger on the ground (WeaponPickUpAdditional) starts at that size;
    # the others lie at the size they are held at.
    if WEAPONS[name]["hover"]:
        transform["scale"] = 2
    return {"prefab": "Weapons/" + name, "id": ids(), "name": name + " (pickup)", "transform": transform,
            "overrides": overrides}


def proving_ground():
    ids = Ids()
    player, rig = ids(), ids()
    camera_path = "CameraRig/Pivot/Container/Camera"
    objects = [
        obj("Environment", components=[comp("RenderEnvironment", {"ambientColor": [0.38, 0.4, 0.45], "fog": True,
                                                                  "fogStart": 60, "fogEnd": 220})]),
        obj("Sun", rotation=[50, -35, 0], components=[comp("Light", {
            "color": [1.0, 0.95, 0.86], "intensity": 1.05, "shadows": True, "shadowStrength": 0.75,
            "shadowDistance": 40})]),
        # The ground leaves a 6 x 6 m hole for the pool at x 8-14, z -4-2.
        solid("Ground West", [-11, -0.5, 0], [38, 1, 60], tiling=[19, 30]),
        solid("Ground East", [22, -0.5, 0], [16, 1, 60], tiling=[8, 30]),
        solid("Ground North", [11, -0.5, 16], [6, 1, 28], tiling=[3, 14]),
        solid("Ground South", [11, -0.5, -17], [6, 1, 26], tiling=[3, 13]),
        obj("Pool", children=[
            solid("Pool Floor", [11, -1.2, -1], [6, 0.4, 6], (0.5, 0.6, 0.65), tiling=[3, 3]),
            solid("Pool Step 1", [11, -0.875, -3.6], [2, 0.25, 0.8], (0.6, 0.65, 0.7)),
            solid("Pool Step 2", [11, -0.625, -3.7], [2, 0.25, 0.6], (0.6, 0.65, 0.7)),
            solid("Pool Step 3", [11, -0.375, -3.8], [2, 0.25, 0.4], (0.6, 0.65, 0.7)),
            obj("Water Surface", [11, -0.25, -1], [90, 0, 0], [6, 6, 1], [
                mesh("quad", (0.25, 0.5, 0.7, 0.6), "water", [3, 3], shadows=False, transparent=True)]),
            obj("Water", [11, -0.6, -1], scale=[5.9, 0.8, 5.9], tag="Water", layer="Water",
                components=[comp("BoxCollider", {"isTrigger": True})]),
        ]),
        obj("Walls", children=[
            solid("Wall North", [0, 1.5, 29.8], [60, 3, 0.4], tiling=[30, 2]),
            solid("Wall South", [0, 1.5, -29.8], [60, 3, 0.4], tiling=[30, 2]),
            solid("Wall West", [-29.8, 1.5, 0], [0.4, 3, 59.2], tiling=[30, 2]),
            solid("Wall East", [29.8, 1.5, 0], [0.4, 3, 59.2], tiling=[30, 2]),
            solid("Cover Left", [-6, 1.1, 6], [3, 2.2, 0.3], (0.72, 0.72, 0.7)),
            solid("Cover Right", [6.5, 0.6, 7], [2.5, 1.2, 0.3], (0.72, 0.72, 0.7)),
            solid("Container", [18, 1.3, 10], [2.4, 2.6, 6], (0.55, 0.62, 0.68), "metal", "Metal", [0, 12, 0]),
        ]),
        obj("Stairs", children=stairs_and_ramp(-12, -6)),
        obj("Crates", children=[
            crate("Crate 1", [-4.5, 0.4, -2], 0.8, (0, 10, 0)),
            crate("Crate 2", [-5.4, 0.4, -1.8], 0.8, (0, -5, 0)),
            crate("Crate 3", [-4.9, 1.2, -1.9], 0.8, (0, 30, 0)),
            crate("Crate 4", [4.5, 0.5, -1], 1.0, (0, 20, 0)),
        ]),
        obj("Hill", [-28, 0, 8], components=[
            comp("Terrain", {"size": [14, 2.2, 14], "data": "terrains/ProvingGround.json", "layers": [
                {"texture": "grass", "tiling": [6, 6]}, {"texture": "sand", "tiling": [5, 5]}]}),
            comp("TerrainCollider", {"material": {"name": "Grass"}}),
        ]),
        obj("Targets", children=[
            target("Target Wall", [0, 1.8, 12], [3, 3], ids),
            target("Target Left", [-5, 1.3, 15], [1, 1.2], ids),
            target("Target Right", [4.5, 1.1, 17], [0.8, 1], ids),
            target("Target Far", [2, 1.6, 28], [1.2, 1.6], ids),
        ]),
        {"prefab": "Player/Player", "id": player, "transform": {"position": [0, 0, -12]},
         "overrides": [{"component": "PlayerBehaviour",
                        "fields": {"IkSettings": {"LookAt": path(camera_path + "/LookAt")}}}]},
        {"prefab": "Player/CameraRig", "id": rig, "transform": {"position": [0, 0, -12]},
         "overrides": [{"component": "TPSCamera", "fields": {"target": path("Player")}}]},
        obj("Input", components=[comp("DesktopInput")]),
        obj("Game Manager", components=[comp("GameManager")]),
        {"prefab": "UI/PlayHUD", "id": ids()},
        pickup("MachineGun", [0, 0.35, -7], 90, ids),
        pickup("Sniper", [-3.5, 0.35, -8], 60, ids, [
            {"component": "PlayerWeapon", "fields": {"ScopeSettings": {"WeaponParent": path(camera_path + "/WeaponParent")}}}]),
        pickup("Rifle", [3.5, 0.35, -8], -60, ids),
        {"prefab": "Vehicles/Saloon", "id": ids(), "transform": {"position": [-8, 0.75, -8], "rotation": [0, 30, 0]}},
        {"prefab": "Vehicles/Pickup", "id": ids(), "transform": {"position": [6.5, 0.8, -9], "rotation": [0, -15, 0]}},
    ]
    return {"objects": objects}


def main():
    for name, spec in WEAPONS.items():
        bullet_prefab(name, spec["bullet"])
        weapon_prefab(name, spec)
        icon("textures/icons/%s.png" % name, ICONS[spec["icon"]])
    write("prefabs/Resources/WeaponIcons.json", {"root": obj("WeaponIcons", components=[
        comp("WeaponIcons", {"weaponIconInfos": [
            {"weaponIcon": "textures/icons/%s.png" % name, "objectTag": name} for name in WEAPONS]})])})
    write("prefabs/Player/Grenade.json", grenade_prefab())
    write("prefabs/Player/Player.json", player_prefab())
    write("prefabs/Player/CameraRig.json", camera_rig_prefab())
    write("terrains/ProvingGround.json", terrain_data())
    write("scenes/ProvingGround.json", proving_ground())


if __name__ == "__main__":
    main()
