#!/usr/bin/env python3
"""Writes the play HUD: content/prefabs/UI/PlayHUD.json (radar, crosshair, health bar, hit-marker
layer, ammunition counter, headshot notice, the touch controls, the weapon choose rows for the mouse
and for touch, and the pause, finish and progress panels on one canvas that scales from 1280 x 720)
and the two templates it copies, UI/RadarMarker and UI/HitMarker. The root's ControlSchemeSwitch
keeps the touch controls and the touch weapon row on a touch screen (or with --touch-ui) and the
mouse's row otherwise.

    python3 tools/ui/make_play_hud.py

Positions are given from the parent's top-left corner unless an anchor says otherwise."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

WHITE = "#ffffff"
DIM = [0.03, 0.05, 0.08, 0.72]
PANEL = "#243044"
BUTTON = "#3b74c9"
ACCENT = "#f2b33d"
RADAR_GREEN = [0.35, 1.0, 0.55, 1]
BUTTON_COLORS = {
    "normalColor": [1, 1, 1, 1],
    "highlightedColor": [1.2, 1.2, 1.2, 1],
    "pressedColor": [0.65, 0.65, 0.65, 1],
    "selectedColor": [1.35, 1.2, 0.55, 1],
    "disabledColor": [0.5, 0.5, 0.5, 0.6],
    "fadeDuration": 0.08,
}


class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


IDS = Ids()


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def node(name, x, y, w, h, components=(), children=(), anchor=(0, 1), pivot=(0, 1), oid=None, active=True):
    """An element w x h in size whose pivot sits (x, y) from the anchor point (y grows downwards)."""
    obj = {
        "name": name,
        "rect": True,
        "transform": {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                      "anchoredPosition": [x, -y], "sizeDelta": [w, h]},
        "components": list(components),
        "children": list(children),
    }
    if oid is not None:
        obj["id"] = oid
    if not active:
        obj["active"] = False
    return obj


def centred(name, x, y, w, h, components=(), children=(), oid=None):
    """An element centred (x, y) from its parent's centre (y grows upwards)."""
    return node(name, x, -y, w, h, components, children, (0.5, 0.5), (0.5, 0.5), oid)


def stretch(name, components=(), children=(), inset=0, oid=None):
    obj = {"name": name, "rect": True,
           "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * inset, -2 * inset]},
           "components": list(components), "children": list(children)}
    if oid is not None:
        obj["id"] = oid
    return obj


def image(color=WHITE, sprite="ui/white", raycast=False, **fields):
    f = {"color": color, "raycastTarget": raycast, "sprite": sprite}
    f.update(fields)
    return {"type": "Image", "fields": f}


def text(value, size=18, align="MiddleCenter", color=WHITE, **fields):
    f = {"text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    f.update(fields)
    return {"type": "Text", "fields": f}


def panel_type(type_, fields=None, show=0.15, hide=0.15):
    f = {"showTime": show, "hideTime": hide}
    f.update(fields or {})
    return {"type": type_, "fields": f}


def button(name, y, caption, icon, target, operation):
    return centred(name, 0, y, 320, 64, [
        image(BUTTON, "ui/button", raycast=True, type="Sliced"),
        {"type": "Button", "fields": {"colors": BUTTON_COLORS,
                                      "onClick": [{"target": target, "operation": operation}]}},
    ], [
        node("Icon", 18, 14, 36, 36, [image(sprite=icon)]),
        stretch("Label", [text(caption, 24, fontStyle="Bold")], inset=8),
    ])


def menu(name, type_, title, buttons):
    own = IDS()
    box_h = 120 + 84 * len(buttons)
    rows = [button(b[0], box_h / 2 - 130 - 84 * i, b[1], b[2], own, b[3]) for i, b in enumerate(buttons)]
    return stretch(name, [panel_type(type_), image(DIM, raycast=True)], [
        centred("Box", 0, 0, 420, box_h, [image(PANEL, "ui/panel", type="Sliced")], [
            node("Title", 0, 24, 420, 44, [text(title, 32, color=ACCENT, fontStyle="Bold")], anchor=(0, 1)),
        ] + rows),
    ], oid=own)


def radar():
    picture = IDS()
    ticks = [centred("Cross H", 0, 0, 196, 2, [image([0.35, 1.0, 0.55, 0.35])]),
             centred("Cross V", 0, 0, 2, 196, [image([0.35, 1.0, 0.55, 0.35])])]
    rings = [centred("Ring %d" % i, 0, 0, d, d, [image([0.35, 1.0, 0.55, 0.4], "ui/ring")])
             for i, d in enumerate((70, 136))]
    return node("Radar", 24, 24, 208, 208, [panel_type("Radar", {"radarImg": picture, "radarRadius": 50})], [
        centred("Radar Image", 0, 0, 208, 208, [image([0.05, 0.16, 0.1, 0.78], "ui/circle")], ticks + rings + [
            centred("Sweep", 0, 0, 204, 204, [image([0.35, 1.0, 0.55, 0.3], "ui/circle", type="Filled",
                                                     fillMethod="Radial360", fillOrigin=2, fillAmount=0.14)]),
            centred("Rim", 0, 0, 208, 208, [image(RADAR_GREEN, "ui/ring")]),
            centred("Player", 0, 0, 18, 18, [image(WHITE, "icons/arrow_up")]),
        ], oid=picture),
    ])


def crosshair():
    peaceful, enemy = IDS(), IDS()
    return centred("Crosshair", 0, 0, 56, 56, [panel_type("PlayerCrosshair", {
        "peacefulCrosshair": peaceful, "enemyCrosshair": enemy, "showCrosshairWhileRunning": True}, 0, 0)], [
        stretch("Peaceful", [image(WHITE, "icons/crosshair")], oid=peaceful),
        stretch("Enemy", [image([1, 0.25, 0.2, 1], "icons/crosshair_enemy")], oid=enemy),
    ])


def health():
    bar = IDS()
    return node("Health", 24, -24, 340, 40, [panel_type("PlayerHP", {"healthBar": bar})], [
        node("Label", 0, 0, 40, 40, [text("HP", 22, color=[1, 0.45, 0.4, 1], fontStyle="Bold")]),
        node("Back", 46, 8, 294, 24, [image([0.05, 0.07, 0.1, 0.75], "ui/button", type="Sliced")], [
            stretch("Fill", [image([0.92, 0.26, 0.22, 1], "ui/white", type="Filled", fillMethod="Horizontal",
                                   fillAmount=1)], inset=3, oid=bar),
        ]),
    ], anchor=(0, 0), pivot=(0, 0))


def hit_markers():
    return centred("Hit Markers", 0, 0, 300, 300, [
        panel_type("PlayerHitMarker", {"hitMarkerTemplate": {"prefab": "UI/HitMarker"}}, 0, 0)])


def ammunition():
    count = IDS()
    return node("Ammunition", -24, -24, 260, 64, [panel_type("PlayerBulletsCount", {"bulletsCountText": count})], [
        node("Back", 0, 0, 260, 64, [image([0.05, 0.07, 0.1, 0.6], "ui/button", type="Sliced")]),
        node("Icon", 14, 12, 40, 40, [image(ACCENT, "icons/fire")]),
        node("Count", 64, 0, 184, 64, [text("30/30", 40, "MiddleRight", fontStyle="Bold")], oid=count),
    ], anchor=(1, 0), pivot=(1, 0))


def headshot():
    info = IDS()
    return node("Headshot", 0, 120, 420, 60, [panel_type("EnemyHeadshot", {"info": info}, 0, 0)], [
        stretch("Info", [text("HEADSHOT  +40", 40, color=ACCENT, fontStyle="Bold"), {"type": "Base"}], oid=info),
    ], anchor=(0.5, 1), pivot=(0.5, 1))


def weapon_choose(name, panel, button_type, y, slots=8, oid=None):
    buttons = []
    ids = []
    size, gap = 112, 12
    width = slots * size + (slots - 1) * gap
    for i in range(slots):
        bid, icon, info = IDS(), IDS(), IDS()
        ids.append(bid)
        buttons.append(node("Slot %d" % (i + 1), i * (size + gap), 0, size, size, [
            image([0.14, 0.19, 0.27, 0.92], "ui/button", raycast=True, type="Sliced"),
            {"type": button_type, "fields": {"spriteButton": "ui/button", "spriteButtonSelected": "ui/panel",
                                             "imageWeapon": icon, "textInfo": info}},
        ], [
            node("Number", 8, 4, 30, 24, [text(str(i + 1), 18, "MiddleLeft", [1, 1, 1, 0.6])]),
            node("Icon", 10, 26, size - 20, 52, [image([1, 1, 1, 0], "ui/white", preserveAspect=True)], oid=icon),
            node("Info", 8, size - 32, size - 16, 26, [text("", 20, "MiddleRight", ACCENT, fontStyle="Bold")],
                 oid=info),
        ], oid=bid))
    return centred(name, 0, y, width, size, [panel_type(panel, {"buttons": ids}, 0, 0)], buttons, oid=oid)


# --- touch controls -------------------------------------------------------------------------------
# Round buttons of translucent dark glass with a white icon, sized for thumbs on a phone: the canvas
# keeps 1280 x 720 units on a 16:9 screen and about 1413 x 652 on a 19.5:9 one, so everything is
# anchored to a corner and the middle stays free for the crosshair.

TOUCH_GLASS = [0.05, 0.07, 0.11, 0.5]
TOUCH_RIM = [1, 1, 1, 0.55]
FIRE_GLASS = [0.78, 0.16, 0.12, 0.62]


def placed(name, anchor, dx, dy, w, h, components=(), children=(), oid=None, active=True):
    """An element w x h centred (dx, dy) from the anchor point (y grows upwards)."""
    return node(name, dx, -dy, w, h, components, children, anchor, (0.5, 0.5), oid, active)


def area(name, left, right, components=(), oid=None):
    """A full-height strip from `left` to `right` of the parent's width (0 to 1)."""
    obj = stretch(name, components, oid=oid)
    obj["transform"]["anchorMin"] = [left, 0]
    obj["transform"]["anchorMax"] = [right, 1]
    obj["transform"]["sizeDelta"] = [0, 0]
    return obj


def touch_button(name, anchor, dx, dy, size, icon, calls, glass=TOUCH_GLASS, oid=None, active=True, icon_scale=0.56):
    """A round button: its invisible own image is the hit area, the face (circle, rim and icon) shrinks
    while pressed. `calls` maps "onClick", "onPointerDown", "onPointerUp" or "pointerStayEvent" to
    (target id, operation) pairs."""
    face = IDS()
    click = [{"target": t, "operation": op} for t, op in calls.get("onClick", [])]
    components = [image([1, 1, 1, 0], "ui/circle", raycast=True),
                  {"type": "ButtonScale", "fields": {"target": face, "onClick": click}}]
    if "onPointerDown" in calls or "onPointerUp" in calls:
        components.append({"type": "EventTrigger", "fields": {
            key: [{"target": t, "operation": op} for t, op in calls.get(key, [])]
            for key in ("onPointerDown", "onPointerUp")}})
    if "pointerStayEvent" in calls:
        components.append({"type": "PointerStay", "fields": {"pointerStayEvent": [
            {"target": t, "operation": op} for t, op in calls["pointerStayEvent"]]}})
    icon_size = round(size * icon_scale)
    return placed(name, anchor, dx, dy, size, size, components, [
        stretch("Face", [image(glass, "ui/circle")], [
            stretch("Rim", [image(TOUCH_RIM, "ui/ring")]),
            centred("Icon", 0, 0, icon_size, icon_size, [image(WHITE, icon)]),
        ], oid=face),
    ], oid=oid, active=active)


def permanent_controls():
    own, right, left = IDS(), IDS(), IDS()
    pad = [image([1, 1, 1, 0], raycast=True), {"type": "Touchpad", "fields": {"_saveData": True}}]
    return stretch("Permanent Controls", [panel_type("PermanentMobileInput", {"touchpads": [right, left]}, 0.1, 0.1)], [
        area("Look Pad Right", 0.45, 1, pad, oid=right),
        area("Look Pad Left", 0, 0.45, pad, oid=left),
        touch_button("Pause", (1, 1), -56, -56, 76, "icons/pause", {"onClick": [(own, "OnPauseGameClick")]}),
    ], oid=own)


def vehicle_detection():
    own, get_in, get_out = IDS(), IDS(), IDS()
    use = {"onClick": [(own, "OnUseVehicleClick")]}
    return stretch("Vehicle Detection", [panel_type("VehicleDetection", {
        "getInVehichleUI": get_in, "getOutVehicleUI": get_out}, 0, 0)], [
        touch_button("Get In", (1, 0), -440, 300, 100, "icons/car_enter", use, oid=get_in, active=False),
        touch_button("Get Out", (1, 0), -300, 330, 100, "icons/car_exit", use, oid=get_out, active=False),
    ], oid=own)


def joystick():
    stick, knob = IDS(), IDS()
    return placed("Joystick", (0, 0), 190, 230, 240, 240, [
        image(TOUCH_GLASS, "ui/circle", raycast=True),
        {"type": "VirtualJoystick", "fields": {"_imgBackground": stick, "_imgJoystick": knob}},
    ], [
        stretch("Rim", [image(TOUCH_RIM, "ui/ring")]),
        centred("Run", 0, 150, 80, 26, [text("RUN", 18, color=[1, 1, 1, 0.55], fontStyle="Bold")]),
        centred("Run Arrow", 0, 178, 26, 26, [image([1, 1, 1, 0.55], "icons/arrow_up")]),
        centred("Knob", 0, 0, 104, 104, [image([1, 1, 1, 0.78], "ui/circle")], [
            centred("Grip", 0, 0, 58, 58, [image([0.05, 0.07, 0.11, 0.45], "icons/joystick_knob")]),
        ], oid=knob),
    ], oid=stick)


def on_foot_controls():
    own = IDS()
    stick = joystick()
    return stretch("On Foot Controls", [panel_type("PlayerMobileInput", {"joystick": stick["id"]}, 0.1, 0.1)], [
        stick,
        touch_button("Crouch", (1, 0), -420, 130, 90, "icons/crouch", {"onClick": [(own, "OnCrouchClick")]}),
        touch_button("Jump", (1, 0), -130, 370, 100, "icons/jump", {"onClick": [(own, "OnJumpClick")]}),
        touch_button("Grenade", (1, 0), -270, 410, 84, "icons/grenade", {
            "onPointerDown": [(own, "OnGrenadeThrowDown")], "onPointerUp": [(own, "OnGrenadeThrowUp")]},
                     icon_scale=0.7),
        touch_button("Weapons", (1, 1), -150, -56, 76, "icons/weapon_choose",
                     {"onClick": [(own, "OnWeaponChooseRequest")]}),
    ], oid=own)


def weapon_controls():
    own = IDS()
    return stretch("Weapon Controls", [panel_type("PlayerWeaponMobileInput", {}, 0.1, 0.1)], [
        touch_button("Fire", (1, 0), -130, 210, 150, "icons/fire", {"pointerStayEvent": [(own, "OnFireStay")]},
                     glass=FIRE_GLASS),
        touch_button("Aim", (1, 0), -290, 170, 100, "icons/aim", {"onClick": [(own, "OnAimActivateClick")]}),
        touch_button("Reload", (1, 0), -290, 290, 84, "icons/reload", {"onClick": [(own, "OnReloadClick")]}),
    ], oid=own)


def driving_controls():
    own = IDS()

    def hold(name, anchor, dx, dy, size, icon, down, up, glass=TOUCH_GLASS):
        return touch_button(name, anchor, dx, dy, size, icon,
                            {"onPointerDown": [(own, down)], "onPointerUp": [(own, up)]}, glass)

    return stretch("Driving Controls", [panel_type("VehicleMobileInput", {}, 0.1, 0.1)], [
        hold("Left", (0, 0), 110, 160, 140, "icons/arrow_left", "OnVehicleLeftDown", "OnVehicleLeftUp"),
        hold("Right", (0, 0), 280, 160, 140, "icons/arrow_right", "OnVehicleRightDown", "OnVehicleRightUp"),
        hold("Forward", (1, 0), -130, 290, 140, "icons/arrow_up", "OnVehicleFwdDown", "OnVehicleFwdUp"),
        hold("Backward", (1, 0), -130, 130, 120, "icons/arrow_down", "OnVehicleBwdDown", "OnVehicleBwdUp"),
        hold("Brake", (1, 0), -300, 160, 130, "icons/brake", "OnBrakeDown", "OnBrakeUp", FIRE_GLASS),
    ], oid=own)


def touch_controls():
    """The five touch panels, the look pads lowest so that every button lies over them."""
    return stretch("Touch Controls", children=[permanent_controls(), vehicle_detection(), on_foot_controls(),
                                               weapon_controls(), driving_controls()], oid=IDS())


def downloading():
    fg, holder, label = IDS(), IDS(), IDS()
    return stretch("Downloading", [panel_type("Downloading", {
        "progressWidth": 550, "foreground": fg, "progressTextHolder": holder, "progressText": label}, 0, 0),
        image([0.04, 0.05, 0.07, 1], raycast=True)], [
        centred("Title", 0, 70, 600, 50, [text("LOADING", 34, color=ACCENT, fontStyle="Bold")]),
        centred("Bar", 0, 0, 550, 26, [image([0.14, 0.18, 0.24, 1], "ui/button", type="Sliced")], [
            stretch("Foreground", [image([0.3, 0.62, 1, 1], "ui/white", type="Filled", fillMethod="Horizontal",
                                         fillAmount=0)], oid=fg),
            node("Holder", 0, 0, 2, 26, [{"type": "Base"}], [
                centred("Label", 0, -34, 90, 30, [text("0%", 22), {"type": "BaseText"}], oid=label),
            ], anchor=(0, 0.5), pivot=(0.5, 0.5), oid=holder),
        ]),
    ])


def hud():
    pause = menu("Pause", "Pause", "PAUSED", [("Resume", "RESUME", "icons/play", "OnResume"),
                                               ("Replay", "REPLAY", "icons/replay", "OnReplay"),
                                               ("Home", "HOME", "icons/home", "OnLoadHome")])
    finish = menu("Finish", "Finish", "MISSION OVER", [("Replay", "REPLAY", "icons/replay", "OnReplay"),
                                                       ("Home", "HOME", "icons/home", "OnLoadHome")])
    touch = touch_controls()
    desktop_choose = weapon_choose("Weapon Choose", "WeaponChooseDesktop", "WeaponChooseButton", -150, oid=IDS())
    touch_choose = weapon_choose("Weapon Choose Touch", "WeaponChooseMobile", "WeaponChooseButtonMobile", 150,
                                 oid=IDS())
    return {"root": {
        "name": "PlayHUD", "rect": True, "id": IDS(),
        "components": [
            {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 10}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
            # Before the CanvasManager: the panels of the other scheme are gone before it gathers them.
            {"type": "ControlSchemeSwitch", "fields": {"touchControls": [touch["id"], touch_choose["id"]],
                                                       "desktopControls": [desktop_choose["id"]]}},
            {"type": "CanvasManager"},
        ],
        "children": [radar(), hit_markers(), crosshair(), health(), ammunition(), headshot(), touch,
                     desktop_choose, touch_choose, pause, finish,
                     downloading()],
    }}


def radar_marker():
    return {"root": node("Radar Marker", 0, 0, 14, 14, [image([1, 0.3, 0.25, 1], "ui/circle")],
                         anchor=(0.5, 0.5), pivot=(0.5, 0.5))}


def hit_marker():
    # Drawn pointing up: the layer turns each copy towards its attacker about the screen's centre.
    return {"root": centred("Hit Marker", 0, 0, 300, 300, [], [
        centred("Arrow", 0, 122, 64, 44, [image([1, 0.2, 0.15, 0.9], "icons/arrow_up")]),
    ])}


def main():
    write("prefabs/UI/PlayHUD.json", hud())
    write("prefabs/UI/RadarMarker.json", radar_marker())
    write("prefabs/UI/HitMarker.json", hit_marker())


if __name__ == "__main__":
    main()
