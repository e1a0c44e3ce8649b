#!/usr/bin/env python3
"""Writes the cars' content: the wheel model and two drivable cars, a front-wheel-drive saloon and a
rear-wheel-drive pickup.

    python3 tools/make_vehicle_content.py

A car's root carries its body colliders (on the "Vehicle" layer, so that the player's aim finds
the part with the VehicleHP), its Rigidbody, Vehicle, WheelDrive and VehicleHP. Its wheel objects
hold the wheel colliders; WheelDrive puts a copy of "Vehicles/Wheel" under each of them. The wreck
(charred panels and smoke) is switched on by the explosion.
"""
from make_player_content import Ids, comp, mesh, obj, part, prefab, ref, write

TYRE = (0.1, 0.1, 0.1)
RIM = (0.62, 0.63, 0.66)
GLASS = (0.22, 0.3, 0.38)
CHAR = (0.08, 0.07, 0.065)


def wheel_prefab():
    # The root is put at the wheel's pose; the cylinders stand along their own Y, the axle is X.
    return {"root": obj("Wheel", children=[
        part("Tyre", [0, 0, 0], [0.7, 0.12, 0.7], TYRE, "cylinder", [0, 0, 90]),
        part("Rim", [0, 0, 0], [0.42, 0.125, 0.42], RIM, "cylinder", [0, 0, 90]),
    ])}


def car_prefab(name, spec):
    ids = Ids()
    sit, stand, idle, boom, flash, wreck = ids(), ids(), ids(), ids(), ids(), ids()
    half_w, wheel_y, axle = spec["track"] / 2, spec["wheel_y"], spec["axle"]
    wheels = [
        obj("Wheel " + label, [x * half_w, wheel_y, z * axle], components=[
            comp("WheelCollider", {"radius": 0.35, "mass": 20, "suspensionDistance": 0.25,
                                   "suspensionSpring": {"spring": spec["spring"], "damper": spec["spring"] / 8}})])
        for label, x, z in (("FL", -1, 1), ("FR", 1, 1), ("RL", -1, -1), ("RR", 1, -1))]
    colliders = [comp("BoxCollider", {"center": c, "size": s}) for c, s in spec["colliders"]]
    body = [part(n, p, s, c) for n, p, s, c in spec["look"]]
    # A centimetre proud of the part on every side, so that thin glass is covered and does not
    # flicker through its burnt copy.
    charred = [part(n + " (burnt)", p, [v * 1.02 + 0.02 for v in s], CHAR) for n, p, s, _ in spec["look"]]
    return {"root": obj(name, layer="Vehicle", components=colliders + [
        comp("Rigidbody", {"mass": spec["mass"], "angularDrag": 0.3}),
        comp("AudioSource", {"clip": "engine_idle", "loop": True, "playOnAwake": False, "spatialBlend": 0.8,
                             "volume": 0.7}, id=idle),
        comp("AudioSource", {"clip": "explosion", "playOnAwake": False, "spatialBlend": 0.7}, id=boom),
        comp("Vehicle", {"playerSit": ref(sit), "playerStand": ref(stand), "idleSound": ref(idle)}),
        comp("WheelDrive", {"maxTorque": spec["torque"], "driveType": spec["drive"],
                            "wheelShape": prefab("Vehicles/Wheel")}),
        comp("VehicleHP", {"explosionSound": ref(boom), "explosionParticle": ref(flash), "wreck": ref(wreck)}),
    ], children=[
        obj("Body", children=body),
        obj("Seat", spec["seat"], id=sit),
        obj("Exit", [-half_w - 1.1, -0.4, 0.2], id=stand),
        obj("Explosion", [0, 0.6, 0], components=[
            comp("ParticleSystem", {"preset": "Explosion", "looping": False, "playOnAwake": False}, id=flash)]),
        obj("Wreck", id=wreck, active=False, children=charred + [
            obj("Smoke", [0, 0.9, 0.4], components=[comp("ParticleSystem", {"preset": "Dust", "looping": True})])]),
    ] + wheels)}


CARS = {
    "Saloon": {
        "drive": "FrontWheelDrive", "mass": 1100, "torque": 500, "spring": 45000, "track": 1.62, "wheel_y": -0.12, "axle": 1.35,
        "seat": [0, -0.8, -0.25],
        "colliders": [([0, 0.05, 0], [1.76, 0.55, 4.3]), ([0, 0.6, -0.25], [1.56, 0.55, 2.1])],
        "look": [
            ("Shell", [0, 0.05, 0], [1.76, 0.55, 4.3], (0.72, 0.14, 0.12)),
            ("Cabin", [0, 0.6, -0.25], [1.56, 0.55, 2.1], (0.68, 0.13, 0.11)),
            ("Windscreen", [0, 0.62, 0.81], [1.44, 0.42, 0.04], GLASS),
            ("Rear Window", [0, 0.62, -1.31], [1.44, 0.4, 0.04], GLASS),
            ("Side Windows", [0, 0.64, -0.25], [1.58, 0.36, 1.8], GLASS),
            ("Headlight L", [-0.6, 0.12, 2.16], [0.32, 0.12, 0.02], (1.0, 0.96, 0.8)),
            ("Headlight R", [0.6, 0.12, 2.16], [0.32, 0.12, 0.02], (1.0, 0.96, 0.8)),
            ("Tail Light L", [-0.65, 0.15, -2.16], [0.26, 0.1, 0.02], (0.8, 0.05, 0.05)),
            ("Tail Light R", [0.65, 0.15, -2.16], [0.26, 0.1, 0.02], (0.8, 0.05, 0.05)),
        ],
    },
    "Pickup": {
        "drive": "RearWheelDrive", "mass": 1500, "torque": 700, "spring": 70000, "track": 1.74, "wheel_y": -0.1, "axle": 1.6,
        "seat": [0, -0.7, 0.55],
        "colliders": [([0, 0.1, 0], [1.9, 0.6, 5.0]), ([0, 0.75, 0.55], [1.8, 0.75, 1.6]),
                      ([0, 0.6, -1.45], [1.9, 0.4, 2.1])],
        "look": [
            ("Chassis", [0, 0.1, 0], [1.9, 0.6, 5.0], (0.26, 0.36, 0.24)),
            ("Cab", [0, 0.75, 0.55], [1.8, 0.75, 1.6], (0.3, 0.4, 0.27)),
            ("Windscreen", [0, 0.85, 1.36], [1.6, 0.5, 0.04], GLASS),
            ("Side Windows", [0, 0.88, 0.55], [1.82, 0.4, 1.3], GLASS),
            ("Bed Left", [-0.9, 0.6, -1.45], [0.1, 0.4, 2.1], (0.24, 0.33, 0.22)),
            ("Bed Right", [0.9, 0.6, -1.45], [0.1, 0.4, 2.1], (0.24, 0.33, 0.22)),
            ("Tailgate", [0, 0.6, -2.45], [1.8, 0.4, 0.1], (0.24, 0.33, 0.22)),
            ("Bumper", [0, -0.05, 2.52], [1.92, 0.2, 0.1], (0.5, 0.5, 0.52)),
            ("Headlight L", [-0.65, 0.22, 2.51], [0.3, 0.14, 0.02], (1.0, 0.96, 0.8)),
            ("Headlight R", [0.65, 0.22, 2.51], [0.3, 0.14, 0.02], (1.0, 0.96, 0.8)),
        ],
    },
}


def main():
    write("prefabs/Vehicles/Wheel.json", wheel_prefab())
    for name, spec in CARS.items():
        write("prefabs/Vehicles/%s.json" % name, car_prefab(name, spec))


if __name__ == "__main__":
    main()
