#!/usr/bin/env python3
"""Writes content/scenes/Demo_UI.json: the interface gallery, one of every widget on a 1280 x 720
canvas that scales with the screen. Positions are given from the canvas's top-left corner."""

import json
import os

CANVAS = "Canvas"
BACKGROUND = "#161c26"
PANEL = "#243044"
BUTTON = "#3b74c9"
ACCENT = "#f2b33d"
WHITE = "#ffffff"

BUTTON_COLORS = {
    "normalColor": [1, 1, 1, 1],
    "highlightedColor": [1.2, 1.2, 1.2, 1],
    "pressedColor": [0.65, 0.65, 0.65, 1],
    "selectedColor": [1.35, 1.2, 0.55, 1],
    "disabledColor": [0.5, 0.5, 0.5, 0.6],
    "fadeDuration": 0.08,
}


def node(name, x, y, w, h, components=(), children=(), anchor=(0, 1), pivot=(0, 1), active=True):
    """An element whose top-left corner is (x, y) from its parent's top-left, w x h in size."""
    obj = {
        "name": name,
        "rect": True,
        "transform": {
            "anchorMin": list(anchor),
            "anchorMax": list(anchor),
            "pivot": list(pivot),
            "anchoredPosition": [x, -y],
            "sizeDelta": [w, h],
        },
        "components": list(components),
        "children": list(children),
    }
    if not active:
        obj["active"] = False
    return obj


def stretch(name, components=(), children=(), inset=0):
    return {
        "name": name,
        "rect": True,
        "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * inset, -2 * inset]},
        "components": list(components),
        "children": list(children),
    }


def image(color=WHITE, sprite=None, raycast=True, **fields):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
    f.update(fields)
    return {"type": "Image", "fields": f}


def text(value, size=18, align="MiddleCenter", color=WHITE, **fields):
    f = {"text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    f.update(fields)
    return {"type": "Text", "fields": f}


def call(operation, **argument):
    c = {"target": {"path": CANVAS}, "operation": operation}
    c.update(argument)
    return c


def label(name, value, x, y, w, h, size=18, align="MiddleLeft", color=WHITE, **fields):
    return node(name, x, y, w, h, [text(value, size, align, color, **fields)])


def button(name, x, y, w, h, caption, interactable=True, icon=None):
    children = []
    if icon:
        children.append(node("Icon", 8, (h - 32) / 2, 32, 32, [image(sprite=icon, raycast=False)]))
    children.append(stretch("Label", [text(caption, 18, "MiddleCenter" if not icon else "MiddleRight")], inset=8))
    return node(name, x, y, w, h, [
        image(BUTTON, "ui/button", type="Sliced"),
        {"type": "Button", "fields": {
            "interactable": interactable,
            "colors": BUTTON_COLORS,
            "onClick": [call("OnButton", string=name)],
        }},
    ], children)


def panel(name, x, y, w, h, title, children):
    return node(name, x, y, w, h, [image(PANEL, "ui/panel", type="Sliced", raycast=False)],
                [label("Title", title, 14, 8, w - 28, 26, 18, "MiddleLeft", ACCENT, fontStyle="Bold")] + children)


def images_panel():
    fills = [
        ("Horizontal", {"fillMethod": "Horizontal", "fillAmount": 0.7}),
        ("Vertical", {"fillMethod": "Vertical", "fillAmount": 0.5}),
        ("Radial", {"fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25}),
    ]
    children = []
    for i, (name, fields) in enumerate(fills):
        x = 14 + i * 128
        children.append(node(name + "Back", x, 42, 112, 112, [image("#3a4558", "ui/white", raycast=False)]))
        children.append(node(name + "Fill", x, 42, 112, 112,
                             [image("#4fc36b", raycast=False, type="Filled", **fields)]))
        children.append(label(name + "Caption", name + " " + str(int(fields["fillAmount"] * 100)) + "%",
                              x, 158, 112, 22, 14, "MiddleCenter"))
    return panel("Images", 20, 60, 400, 196, "Images: fills", children)


def texts_panel():
    children = []
    for i, (align, word) in enumerate([("MiddleLeft", "Left"), ("MiddleCenter", "Centre"), ("MiddleRight", "Right")]):
        children.append(node("Align" + word, 14 + i * 126, 42, 118, 30, [image("#323e52", "ui/white", raycast=False)],
                             [stretch("Label", [text(word, 16, align)], inset=4)]))
    children.append(node("Wrapped", 14, 80, 372, 64, [text(
        "This paragraph wraps between words to stay inside its box, and a line that "
        "no longer fits the height is left out rather than drawn over the next one.", 15, "UpperLeft")]))
    children.append(label("Rich", "Rich text: <color=#ff6b5e>red</color>, <b>bold</b>, "
                          "<color=#7fd1ff><b>both</b></color>", 14, 150, 372, 24, 17))
    children.append(label("Unicode", "UTF-8: Grüße, naïve café, Ωmega ✓", 14, 178, 372, 24, 17))
    children.append(node("BestFit", 14, 206, 372, 26, [text(
        "Best fit shrinks this long sentence until it fits on its one line", 30, "MiddleLeft",
        horizontalOverflow="Overflow", resizeTextForBestFit=True, resizeTextMinSize=8, resizeTextMaxSize=30)]))
    return panel("Texts", 20, 272, 400, 246, "Texts: alignment, wrap, rich text", children)


def controls_panel():
    children = [
        button("Play", 14, 42, 176, 44, "Play"),
        button("Settings", 206, 42, 176, 44, "Settings"),
        button("Home", 14, 96, 176, 44, "Home", icon="icons/home"),
        button("Disabled", 206, 96, 176, 44, "Disabled", interactable=False),
        label("SliderLabel", "Volume 40%", 14, 152, 200, 24, 16),
        node("Slider", 14, 180, 368, 28, [{"type": "Slider", "fields": {
            "minValue": 0, "maxValue": 100, "wholeNumbers": True, "value": 40,
            "fillRect": {"path": CANVAS + "/Controls/Slider/FillArea/Fill"},
            "handleRect": {"path": CANVAS + "/Controls/Slider/HandleArea/Handle"},
            "targetGraphic": {"path": CANVAS + "/Controls/Slider/HandleArea/Handle"},
            "colors": BUTTON_COLORS,
            "onValueChanged": [call("OnSlider", passValue=True)],
        }}, image([0, 0, 0, 0])], [
            node("Track", 0, 10, 368, 8, [image("#3a4558", "ui/white", raycast=False)]),
            {"name": "FillArea", "rect": True,
             "transform": {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [-16, 8]},
             "children": [{"name": "Fill", "rect": True,
                           "transform": {"anchorMin": [0, 0], "anchorMax": [0.4, 1], "sizeDelta": [0, 0]},
                           "components": [image("#4fc36b", "ui/white", raycast=False)]}]},
            {"name": "HandleArea", "rect": True,
             "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-24, 0]},
             "children": [{"name": "Handle", "rect": True,
                           "transform": {"anchorMin": [0.4, 0], "anchorMax": [0.4, 1], "sizeDelta": [24, 0]},
                           "components": [image(WHITE, "ui/knob")]}]},
        ]),
        node("VolumeBar", 230, 152, 152, 20, [image("#ffcf5a", "ui/white", raycast=False, type="Filled",
                                                     fillMethod="Horizontal", fillAmount=0.4)]),
        label("DifficultyLabel", "Difficulty (one of three)", 14, 218, 368, 22, 16),
    ]
    group_path = {"path": CANVAS + "/Controls"}
    for i, name in enumerate(["Easy", "Normal", "Hard"]):
        children.append(toggle(name, 14 + i * 124, 244, name == "Normal", group_path, [call("ShowDifficulty")]))
    children.append(toggle("Sound", 14, 284, True, None, [call("OnSound", passValue=True)], caption="Sound effects"))
    controls = panel("Controls", 440, 60, 400, 328, "Buttons, slider, toggles", children)
    controls["components"].append({"type": "ToggleGroup", "fields": {"allowSwitchOff": False}})
    return controls


def toggle(name, x, y, on, group, calls, caption=None):
    path = CANVAS + "/Controls/" + name
    fields = {
        "isOn": on,
        "graphic": {"path": path + "/Box/Check"},
        "targetGraphic": {"path": path + "/Box"},
        "colors": BUTTON_COLORS,
        "onValueChanged": calls,
    }
    if group:
        fields["group"] = group
    width = 116 if caption is None else 240
    return node(name, x, y, width, 30, [{"type": "Toggle", "fields": fields}, image([0, 0, 0, 0])], [
        node("Box", 0, 1, 28, 28, [image("#3a4558", "ui/button", type="Sliced")],
             [node("Check", 3, 3, 22, 22, [image(ACCENT, "ui/checkmark", raycast=False)])]),
        label("Label", caption or name, 36, 0, width - 36, 30, 16),
    ])


def list_panel():
    items = []
    for i in range(14):
        locked = i >= 8
        name = "Level %d" % (i + 1)
        item = button("Level%d" % (i + 1), 6, 6 + i * 46, 330, 40, name, interactable=not locked,
                      icon="icons/lock" if locked else "icons/play")
        items.append(item)
    content = {
        "name": "Content", "rect": True,
        "transform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 6 + 14 * 46]},
        "children": items,
    }
    viewport = node("Viewport", 14, 42, 344, 220, [image([1, 1, 1, 0.04], "ui/white"), {"type": "RectMask2D"}],
                    [content])
    bar_path = CANVAS + "/List/Scrollbar"
    scrollbar = node("Scrollbar", 364, 42, 16, 220, [image("#1b2433", "ui/white"), {"type": "Scrollbar", "fields": {
        "direction": "BottomToTop", "value": 1, "size": 0.3,
        "handleRect": {"path": bar_path + "/Area/Handle"},
        "targetGraphic": {"path": bar_path + "/Area/Handle"},
        "colors": BUTTON_COLORS,
    }}], [stretch("Area", [], [{"name": "Handle", "rect": True,
                                "transform": {"anchorMin": [0, 0.7], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                "components": [image("#8a97ad", "ui/button", type="Sliced")]}], inset=2)])
    lst = panel("List", 860, 60, 400, 276, "Scroll view", [viewport, scrollbar])
    lst["components"].append({"type": "ScrollRect", "fields": {
        "content": {"path": CANVAS + "/List/Viewport/Content"},
        "viewport": {"path": CANVAS + "/List/Viewport"},
        "horizontal": False, "vertical": True, "scrollSensitivity": 30,
        "verticalScrollbar": {"path": bar_path},
    }})
    return lst


def reserved_panel():
    slots = []
    for i, kind in enumerate(["Colour press", "Image swap", "Scale press"]):
        slots.append(node("Slot%d" % (i + 1), 14 + i * 126, 42, 118, 80, [image("#1b2433", "ui/panel", type="Sliced",
                                                                              raycast=False)],
                          [stretch("Label", [text(kind, 14, "MiddleCenter", "#8a97ad")], inset=6)]))
    return panel("GameButtons", 860, 352, 400, 136, "Game buttons (framework)", slots)


def icons_panel():
    icons = ["weapon_pistol", "weapon_ak", "weapon_akscope", "weapon_m4a1", "weapon_aug", "weapon_val", "weapon_m60",
             "weapon_minigun", "grenade", "fire", "reload", "aim", "jump", "crouch", "pause", "play", "home",
             "settings", "sound_on", "sound_off", "lock", "car_enter", "car_exit", "brake", "weapon_choose", "cash",
             "arrow_up", "arrow_down", "arrow_left", "arrow_right", "joystick", "radar", "hit_marker", "close"]
    children = []
    for i, icon in enumerate(icons):
        x = 14 + (i % 17) * 72
        y = 40 + (i // 17) * 48
        children.append(node("Icon_" + icon, x, y, 44, 44, [image(WHITE, "icons/" + icon, raycast=False,
                                                                     preserveAspect=True)]))
    return panel("Icons", 20, 534, 1240, 142, "Icons: weapons and controls", children)


def scene():
    canvas = {
        "name": CANVAS,
        "rect": True,
        "layer": "UI",
        "components": [
            {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay"}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
            {"type": "UiGallery", "fields": {
                "status": {"path": CANVAS + "/Status"},
                "sliderLabel": {"path": CANVAS + "/Controls/SliderLabel"},
                "sliderBar": {"path": CANVAS + "/Controls/VolumeBar"},
                "difficulty": {"path": CANVAS + "/Controls"},
            }},
        ],
        "children": [
            stretch("Background", [image(BACKGROUND, raycast=False)]),
            label("Heading", "<b>Interface gallery</b>  <color=#8a97ad>mouse, touch, arrows + Enter, gamepad</color>",
                  20, 14, 900, 36, 24),
            label("Status", "Last: nothing yet", 880, 14, 380, 36, 18, "MiddleRight", ACCENT),
            images_panel(),
            texts_panel(),
            controls_panel(),
            list_panel(),
            reserved_panel(),
            icons_panel(),
        ],
    }
    return {"objects": [canvas]}


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "content", "scenes", "Demo_UI.json")
    with open(root, "w") as out:
        json.dump(scene(), out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
