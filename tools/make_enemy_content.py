#!/usr/bin/env python3
"""Writes the enemies' content: the soldier, zombie and helicopter prefabs and the EnemyYard scene.

    python3 tools/make_enemy_content.py

Soldiers and zombies are the humanoid rig drawn by RigLimbs, with their bones written out so that
hit parts sit on them: a box on the spine and each upper leg, a sphere on the head, all on
"EnemyDamagable" with kinematic bodies (kept out of the nav mesh, like a ragdoll's). A soldier holds
its rifle in the right hand, posed by its aiming clip. The scene's waypoints, guards' posts and the
helicopter's circuit are scene objects named by path from the instances.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_player_content as pc  # noqa: E402

from make_player_content import comp, mesh, obj, part, path, prefab, ref, solid, ui, world_canvas, write  # noqa: E402

with open(os.path.join(pc.ROOT, "anim", "clips", "SoldierAim.json")) as f:
    SOLDIER_AIM = json.load(f)["bones"]

SOLDIER_HOLD_POSITION, SOLDIER_HOLD_ANGLES = pc.hold_pose(SOLDIER_AIM)
SIGHT_LAYERS = ["Default", "Player"]


def skeleton(extra):
    """The rig's bones as objects; `extra` maps a bone name to children added under it."""
    bones = {b["name"]: obj(b["name"], b.get("position", [0, 0, 0])) for b in pc.BONES}
    for b in pc.BONES:
        parent = b.get("parent")
        if parent:
            bones[parent].setdefault("children", []).append(bones[b["name"]])
    for name, children in extra.items():
        bones[name].setdefault("children", []).extend(children)
    return bones["Hips"]


def hit_part(name, collider, behaviour, multiplier):
    return obj(name, layer="EnemyDamagable", components=[
        collider,
        comp("Rigidbody", {"isKinematic": True, "useGravity": False}),
        comp(behaviour, {"_damageMultiplier": multiplier}),
    ])


def hit_parts(body, head):
    def box(center, size):
        return comp("BoxCollider", {"center": center, "size": size})

    return {
        "Spine": [hit_part("Torso", box([0, 0.25, 0], [0.5, 0.62, 0.3]), body, 1)],
        "Head": [hit_part("HeadHit", comp("SphereCollider", {"center": [0, 0.12, 0.02], "radius": 0.15}), head, 3)],
        "LeftUpperLeg": [hit_part("LeftLegHit", box([0, -0.4, 0], [0.18, 0.86, 0.2]), body, 0.7)],
        "RightUpperLeg": [hit_part("RightLegHit", box([0, -0.4, 0], [0.18, 0.86, 0.2]), body, 0.7)],
    }


def health_bar(ids, colour):
    """A bar over the head: its holder turns toward the player; the fill's Image keeps the level."""
    holder, fill = ids(), ids()
    return holder, fill, obj("HealthBar", [0, 2.25, 0], id=holder, children=[
        # The holder's +Z faces the player and a canvas shows its front looking along its +Z: turned round.
        world_canvas("Bar", (72, 10), 0.01, rotation=[0, 180, 0], children=[
            ui("Back", [comp("Image", {"color": [0.12, 0.05, 0.05, 0.85], "raycastTarget": False})]),
            ui("Fill", [comp("Image", {"color": list(colour) + [1], "type": "Filled", "fillMethod": "Horizontal",
                                       "fillOrigin": 0, "raycastTarget": False}, id=fill)], size=(-4, -3)),
        ]),
    ])


def body_components(controller, colours, helmet):
    return [
        comp("Rig", {"rig": "anim/rigs/Humanoid.json"}),
        comp("RigLimbs", {"colors": colours, "helmet": helmet}),
        comp("Animator", {"controller": controller}),
        comp("CharacterController", {"center": [0, 1, 0], "height": 2, "radius": 0.4, "stepOffset": 0.3,
                                     "skinWidth": 0.05}),
    ]


def soldier_gun(ids):
    gun, muzzle, flash, sound = ids(), ids(), ids(), ids()
    # The gun falls to the ground when its soldier dies (a body made dynamic, a box to land on);
    # on "Ignore Raycast" it stops no shot and no look.
    return gun, obj("Gun", SOLDIER_HOLD_POSITION, SOLDIER_HOLD_ANGLES, id=gun, layer="Ignore Raycast", components=[
        comp("BoxCollider", {"size": [0.22, 0.3, 1.1], "center": [0, 0.03, 0.2]}),
        comp("Rigidbody", {"mass": 3, "isKinematic": True}),
        comp("EnemyWeapon", {"BulletTemplate": prefab("Bullets/EnemyBullet"), "BulletPosition": ref(muzzle),
                             "ShootFrequency": 0.7, "FireSound": ref(sound), "FireParticleSystem": ref(flash)}),
    ], children=[
        obj("Model", children=pc.rifle_model()),
        obj("Muzzle", [0, 0.07, 0.72], id=muzzle, components=[
            comp("ParticleSystem", {"preset": "MuzzleFlash", "looping": False, "playOnAwake": False}, id=flash),
            comp("AudioSource", {"clip": "shot_rifle", "pitch": 0.92, "spatialBlend": 1, "playOnAwake": False,
                                 "minDistance": 3, "maxDistance": 80}, id=sound),
        ]),
    ])


def soldier_prefab():
    ids = pc.Ids()
    root, blood = ids(), ids()
    gun, gun_obj = soldier_gun(ids)
    extra = hit_parts("EnemyDamagable", "EnemyDamagableHead")
    extra["RightHand"] = [gun_obj]
    extra["Head"].append(obj("Eyes", [0, 0.1, 0.1], id=ids()))
    eyes = extra["Head"][-1]["id"]
    holder, fill, bar = health_bar(ids, (0.35, 0.85, 0.3))
    fields = {
        "VisionSettings": {"fov": 70, "VisionPosition": ref(eyes), "VisionLayers": SIGHT_LAYERS},
        "WeaponSettings": {"Weapon": ref(gun), "TimeBeforeShot": 0.2},
        "DeathSettings": {"EnemyDieTime": 15, "Items": [ref(gun)]},
        "AI_Behaviour": {"AttackMotion": "None", "SearchSettings": "Search"},
        "SettingsIK": {"Spine": path("Soldier/" + pc.BONE_PATH["Spine"])},
        "InnerAttackRadius": 30, "OuterAttackRadius": 36, "MaxPlayerDetectionRadius": 120,
        "BloodEffect": ref(blood),
    }
    colours = {"body": [0.33, 0.36, 0.24], "legs": [0.25, 0.27, 0.2], "feet": [0.12, 0.1, 0.08],
               "skin": list(pc.SKIN)}
    components = body_components("anim/controllers/Soldier.json", colours, True) + [
        comp("NavMeshAgent", {"speed": 3.5, "acceleration": 12, "angularSpeed": 360, "stoppingDistance": 0.4,
                              "radius": 0.4, "height": 2}),
        comp("EnemyBehaviour", fields),
        comp("EnemyHealthBar", {"holder": ref(holder), "fillImage": ref(fill)}),
        comp("EnemyRadarableObject", {"RadarableImageTemplate": prefab("UI/RadarMarker")}),
    ]
    return {"root": obj("Soldier", id=root, layer="Ignore Raycast", components=components, children=[
        skeleton(extra), bar,
        obj("Blood", id=ids(), components=[
            comp("ParticleSystem", {"preset": "Blood", "looping": False, "playOnAwake": False}, id=blood)]),
    ])}


def zombie_prefab():
    ids = pc.Ids()
    root, blood = ids(), ids()
    extra = hit_parts("ZombieDamagable", "ZombieDamagableHead")
    eyes = ids()
    extra["Head"].append(obj("Eyes", [0, 0.1, 0.1], id=eyes))
    holder, fill, bar = health_bar(ids, (0.85, 0.3, 0.25))
    colours = {"body": [0.36, 0.3, 0.28], "legs": [0.22, 0.24, 0.3], "feet": [0.2, 0.18, 0.16],
               "skin": [0.55, 0.66, 0.5]}
    components = body_components("anim/controllers/Zombie.json", colours, False) + [
        comp("NavMeshAgent", {"speed": 2, "acceleration": 10, "angularSpeed": 240, "stoppingDistance": 0.3,
                              "radius": 0.4, "height": 2}),
        comp("ZombieBehaviour", {"fov": 60, "playerDetectionRadius": 60, "visionPosition": ref(eyes),
                                 "visionLayers": SIGHT_LAYERS, "damage": 8, "bloodEffect": ref(blood),
                                 "dieTime": 15}),
        comp("ZombieHealthBar", {"holder": ref(holder), "fillImage": ref(fill)}),
        comp("ZombieRadarableObject", {"RadarableImageTemplate": prefab("UI/RadarMarker")}),
    ]
    return {"root": obj("Zombie", id=root, layer="Ignore Raycast", components=components, children=[
        skeleton(extra), bar,
        obj("Blood", components=[
            comp("ParticleSystem", {"preset": "Blood", "looping": False, "playOnAwake": False}, id=blood)]),
    ])}


HULL = (0.28, 0.33, 0.26)


def helicopter_prefab():
    ids = pc.Ids()
    root, rotor, motor = ids(), ids(), ids()
    blades = [part("Blade%d" % i, [0, 0, 0], [0.3, 0.04, 9], pc.DARK, rotation=[0, a, 0]) for i, a in enumerate((0, 90))]
    return {"root": obj("Helicopter", id=root, components=[
        comp("AudioSource", {"clip": "rotor", "loop": True, "playOnAwake": True, "spatialBlend": 1,
                             "minDistance": 8, "maxDistance": 160}, id=motor),
        comp("Helicopter", {"rotor": ref(rotor), "motorSound": ref(motor), "rotorSpeed": 900}),
    ], children=[
        part("Cabin", [0, 0, 0.4], [2.2, 2.0, 4.2], HULL),
        part("Canopy", [0, 0.15, 2.6], [1.8, 1.4, 0.6], (0.2, 0.3, 0.38)),
        part("Boom", [0, 0.3, -3.6], [0.5, 0.5, 4.2], HULL),
        part("Fin", [0, 1.0, -5.5], [0.15, 1.4, 0.8], HULL),
        part("SkidLeft", [-0.9, -1.25, 0.4], [0.12, 0.12, 4.4], pc.DARK),
        part("SkidRight", [0.9, -1.25, 0.4], [0.12, 0.12, 4.4], pc.DARK),
        part("Mast", [0, 1.2, 0.4], [0.25, 0.5, 0.25], pc.DARK),
        obj("Rotor", [0, 1.5, 0.4], id=rotor, children=blades),
    ])}


# --- the yard -------------------------------------------------------------------------------

HALF_X, HALF_Z = 30, 40
CAMERA_PATH = "CameraRig/Pivot/Container/Camera"


def yard_walls():
    wall = [0.7, 0.68, 0.64]
    return obj("Walls", children=[
        solid("Wall North", [0, 2, HALF_Z], [2 * HALF_X + 0.6, 4, 0.6], wall),
        solid("Wall South", [0, 2, -HALF_Z], [2 * HALF_X + 0.6, 4, 0.6], wall),
        solid("Wall West", [-HALF_X, 2, 0], [0.6, 4, 2 * HALF_Z], wall),
        solid("Wall East", [HALF_X, 2, 0], [0.6, 4, 2 * HALF_Z], wall),
    ])


def yard_cover():
    low = (0.62, 0.62, 0.6)
    return obj("Cover", children=[
        solid("Barrier West", [-10, 0.6, -18], [4, 1.2, 0.4], low),
        solid("Barrier East", [9, 0.6, -16], [4, 1.2, 0.4], low),
        solid("Block Centre", [0, 1.25, -4], [3, 2.5, 3]),
        solid("Wall Stub West", [-14, 1.25, 6], [6, 2.5, 0.4]),
        solid("Wall Stub East", [14, 1.25, 8], [6, 2.5, 0.4]),
        solid("Container North", [-6, 1.3, 22], [2.4, 2.6, 6], (0.55, 0.62, 0.68), "metal", "Metal", [0, 80, 0]),
        solid("Container East", [22, 1.3, -4], [2.4, 2.6, 6], (0.6, 0.42, 0.3), "metal", "Metal", [0, 5, 0]),
        solid("Barrier North", [8, 0.6, 26], [5, 1.2, 0.4], low),
        solid("Sandbags", [-20, 0.5, -26], [3, 1.0, 1.2], (0.72, 0.64, 0.48), "sand", "Sand"),
    ])


def markers(group, points):
    """Empty objects at `points` ((name, position, yaw)) under a parent named `group`."""
    return obj(group, children=[obj(name, position, [0, yaw, 0]) for name, position, yaw in points])


PATROLS = {
    "Patrol A": [("A1", [-16, 0, -2], 0), ("A2", [-4, 0, 4], 0), ("A3", [-8, 0, 14], 0), ("A4", [-20, 0, 12], 0)],
    "Patrol B": [("B1", [6, 0, 2], 0), ("B2", [20, 0, 4], 0), ("B3", [18, 0, 18], 0), ("B4", [4, 0, 14], 0)],
}
# Only the north guard watches the player's end; the others look over the yard, so that the player
# starts unseen and the fight begins when he shows himself or opens fire. "Guard Yard" stands in the
# open between the cars with his back to the player, within a short drive of them.
GUARDS = [("Guard North", [0, 0, 30], 180), ("Guard Container", [-10, 0, 24], 60), ("Guard East", [22, 0, 4], 300),
          ("Guard Yard", [-5, 0, -22], 0)]
ZOMBIES = [("Zombie 1", [20, 0, 28], 200), ("Zombie 2", [22, 0, 30], 210), ("Zombie 3", [18, 0, 32], 190),
           ("Zombie 4", [24, 0, 26], 230)]
HORDE_WALK = [("Z1", [22, 0, 28], 0), ("Z2", [12, 0, 32], 0), ("Z3", [24, 0, 20], 0)]
SECOND_WAVE = [("Gate 1", [-4, 0, 36], 180), ("Gate 2", [0, 0, 36], 180), ("Gate 3", [4, 0, 36], 180)]
FIRST_WAVE = [("Roof Spot", [-22, 0, 30], 60)]
CIRCUIT = [("H1", [-22, 22, -30], 0, 7), ("H2", [22, 24, -30], 0, 7), ("H3", [22, 26, 32], 0, 9),
           ("H4", [-22, 24, 32], 0, 7)]


def instance(prefab_name, name, position, yaw, ids, fields=None, component=None):
    o = {"prefab": prefab_name, "id": ids(), "name": name,
         "transform": {"position": pc.rounded(position), "rotation": [0, yaw, 0]}}
    if fields:
        o["overrides"] = [{"component": component, "fields": fields}]
    return o


def enemy_yard():
    ids = pc.Ids()
    objects = [
        obj("Environment", components=[comp("RenderEnvironment", {"ambientColor": [0.4, 0.4, 0.44], "fog": True,
                                                                  "fogStart": 60, "fogEnd": 240})]),
        obj("Sun", rotation=[48, -30, 0], components=[comp("Light", {
            "color": [1.0, 0.94, 0.84], "intensity": 1.05, "shadows": True, "shadowStrength": 0.7,
            "shadowDistance": 50})]),
        solid("Ground", [0, -0.5, 0], [2 * HALF_X + 20, 1, 2 * HALF_Z + 20], (0.7, 0.66, 0.56), "sand", "Sand",
              tiling=[40, 50]),
        yard_walls(),
        yard_cover(),
        obj("NavMesh", components=[comp("NavMeshSurface", {"settings": {"agentRadius": 0.4, "agentHeight": 1.8}})]),
        {"prefab": "Player/Player", "id": ids(), "transform": {"position": [0, 0, -34]},
         "overrides": [{"component": "PlayerBehaviour",
                        "fields": {"IkSettings": {"LookAt": path(CAMERA_PATH + "/LookAt")}}}]},
        {"prefab": "Player/CameraRig", "id": ids(), "transform": {"position": [0, 0, -34]},
         "overrides": [{"component": "TPSCamera", "fields": {"target": path("Player")}}]},
        obj("Input", components=[comp("DesktopInput")]),
        obj("Game Manager", components=[comp("GameManager")]),
        {"prefab": "UI/PlayHUD", "id": ids()},
        pc.pickup("Rifle", [-2.5, 0.35, -31], -60, ids),
        pc.pickup("MachineGun", [2.5, 0.35, -31], 60, ids),
        {"prefab": "Vehicles/Saloon", "id": ids(), "name": "Saloon",
         "transform": {"position": [-8, 0.75, -30], "rotation": [0, 0, 0]}},
        {"prefab": "Vehicles/Pickup", "id": ids(), "name": "Pickup",
         "transform": {"position": [12, 0.8, -24], "rotation": [0, -90, 0]}},
        obj("Waypoints", children=[markers(group, points) for group, points in PATROLS.items()] +
            [markers("Horde Walk", HORDE_WALK)]),
    ]
    for group, points in PATROLS.items():
        waypoints = [{"Destination": path("Waypoints/%s/%s" % (group, name)), "WaitTime": 1.5}
                     for name, _, _ in points]
        objects.append(instance("Enemies/Soldier", "Soldier " + group, points[0][1], 0, ids,
                                {"PatrollingSettings": {"Waypoints": waypoints}}, "EnemyBehaviour"))
    for name, position, yaw in GUARDS:
        objects.append(instance("Enemies/Soldier", name, position, yaw, ids))
    horde = [{"Destination": path("Waypoints/Horde Walk/" + name), "WaitTime": 3} for name, _, _ in HORDE_WALK]
    for i, (name, position, yaw) in enumerate(ZOMBIES):
        # The first of the pack walks the pack's round; the others mill where they stand.
        fields = {"waypoints": horde} if i == 0 else None
        objects.append(instance("Enemies/Zombie", name, position, yaw, ids, fields, "ZombieBehaviour"))
    objects.append(markers("Circuit", [(name, position, yaw) for name, position, yaw, _ in CIRCUIT]))
    objects.append(instance("Enemies/Helicopter", "Helicopter", CIRCUIT[0][1], 0, ids, {"points": [
        {"point": path("Circuit/" + name), "moveTime": time} for name, _, _, time in CIRCUIT]}, "Helicopter"))
    objects.append(markers("Spawn Points", FIRST_WAVE + SECOND_WAVE))
    spawn = "Spawn Points/"
    objects.append(obj("Enemy Generator", components=[comp("EnemyGenerator", {"generationWaves": [
        {"enemyTemplate": prefab("Enemies/Soldier"), "spawnPoints": [path(spawn + n) for n, _, _ in FIRST_WAVE]},
        {"enemyTemplate": prefab("Enemies/Soldier"), "spawnPoints": [path(spawn + n) for n, _, _ in SECOND_WAVE]},
    ]})]))
    return {"objects": objects}


def main():
    write("prefabs/Enemies/Soldier.json", soldier_prefab())
    write("prefabs/Enemies/Zombie.json", zombie_prefab())
    write("prefabs/Enemies/Helicopter.json", helicopter_prefab())
    write("scenes/EnemyYard.json", enemy_yard())
    build = os.path.join(pc.ROOT, "build.json")
    with open(build) as f:
        scenes = json.load(f)
    if "EnemyYard" not in scenes["scenes"]:
        scenes["scenes"].append("EnemyYard")
        with open(build, "w") as f:
            f.write(json.dumps(scenes) + "\n")


if __name__ == "__main__":
    main()
