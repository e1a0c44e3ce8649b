/*
 * Parses JSON text into axes and buttons in two stages: the JSON library builds a tree, then a set
 * of small readers walks it from the root down. Each reader receives the path of its value, so
 * that an error can say where it occurred. A reader that meets something wrong throws a Problem,
 * which unwinds to ParseInputConfig and becomes the caller's ContentProblem. Optional settings
 * that are absent keep the defaults of the InputConfig structs.
 */
#include "engine/input/detail/InputConfigParser.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <span>

namespace eng::detail {
namespace {

using Json = nlohmann::json;

/// The first problem of the file; thrown from deep inside the reading and caught at its top.
struct Problem {
    // Path from the root, such as "axes[2].keys.gravity"; empty when the root itself is at fault.
    std::string place;
    std::string message;
};

// The empty root path adds no dot: "" and "axes" give "axes", while "axes[2]" and "name" give
// "axes[2].name".
std::string Key(const std::string& place, std::string_view key) {
    return place.empty() ? std::string(key) : place + "." + std::string(key);
}

std::string Index(const std::string& place, std::size_t index) {
    return place + "[" + std::to_string(index) + "]";
}

// Refusing keys outside the list turns a misspelt optional setting into an error instead of a
// silently used default. The result is the same object that was passed in, not a copy.
const Json& Object(const Json& value, const std::string& place, std::span<const std::string_view> keys) {
    if (!value.is_object())
        throw Problem{place, "expected an object"};
    for (const auto& [key, _] : value.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            throw Problem{Key(place, key), "unknown key"};
    }
    return value;
}

const Json& Array(const Json& value, const std::string& place) {
    if (!value.is_array())
        throw Problem{place, "expected an array"};
    return value;
}

std::string String(const Json& value, const std::string& place) {
    if (!value.is_string())
        throw Problem{place, "expected a string"};
    return value.get<std::string>();
}

// Only an absent key yields the fallback. A key that is present with another type, null included,
// is an error.
bool Bool(const Json& object, std::string_view key, const std::string& place, bool fallback) {
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    if (!found->is_boolean())
        throw Problem{Key(place, key), "expected true or false"};
    return found->get<bool>();
}

/// The number under `key`, which must be finite as a float and at least 0.
float NonNegative(const Json& object, std::string_view key, const std::string& place, float fallback) {
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    // A value that is not a number becomes -1, so the range check below refuses it with the same
    // message.
    const auto value = found->is_number() ? static_cast<float>(found->get<double>()) : -1.0f;
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0.0f && value <= std::numeric_limits<float>::max()))
        throw Problem{Key(place, key), "expected a number of at least 0"};
    return value;
}

// Shared by keys and gamepad buttons: `lookup` turns a name into an optional control, and `kind`
// only words the error. Order and repeated names are kept, and an empty array gives an empty list.
template <class Control, class Lookup>
std::vector<Control> Names(const Json& value, const std::string& place, std::string_view kind,
                           Lookup lookup) {
    std::vector<Control> controls;
    // The type check sits in the loop condition, so it runs before the first element is read.
    for (std::size_t i = 0; i < Array(value, place).size(); ++i) {
        const std::string at = Index(place, i);
        // The element's own path is used for errors, for example "buttons[0].keys[1]".
        const std::string name = String(value[i], at);
        const std::optional<Control> control = lookup(name);
        if (!control)
            throw Problem{at, "unknown " + std::string(kind) + " \"" + name + "\""};
        controls.push_back(*control);
    }
    return controls;
}

// An absent key and an empty array both give an empty list. Whether that is acceptable is left to
// the caller, which may have another source to fall back on.
std::vector<KeyCode> Keys(const Json& object, std::string_view key, const std::string& place) {
    const auto found = object.find(key);
    if (found == object.end())
        return {};
    return Names<KeyCode>(*found, Key(place, key), "key", KeyFromName);
}

InputConfig::KeySource ReadKeys(const Json& value, const std::string& place) {
    constexpr std::string_view kKeys[] = {"negative", "positive", "gravity", "sensitivity", "snap"};
    const Json& object = Object(value, place, kKeys);
    InputConfig::KeySource keys;
    keys.negative = Keys(object, "negative", place);
    keys.positive = Keys(object, "positive", place);
    // One direction is enough: an axis may have only positive keys, but not neither.
    if (keys.negative.empty() && keys.positive.empty())
        throw Problem{place, "no negative or positive keys"};
    // The struct's current value is passed as the fallback, so its default survives when the
    // setting is absent. The other optional settings are read in the same way.
    keys.gravity = NonNegative(object, "gravity", place, keys.gravity);
    keys.sensitivity = NonNegative(object, "sensitivity", place, keys.sensitivity);
    keys.snap = Bool(object, "snap", place, keys.snap);
    return keys;
}

InputConfig::GamepadSource ReadGamepad(const Json& value, const std::string& place) {
    constexpr std::string_view kKeys[] = {"axis", "deadZone", "scale", "invert"};
    const Json& object = Object(value, place, kKeys);
    // Unlike the other gamepad settings, the axis has no fallback and must be named.
    const auto axis = object.find("axis");
    if (axis == object.end())
        throw Problem{place, "missing axis"};
    const std::string name = String(*axis, Key(place, "axis"));
    InputConfig::GamepadSource gamepad;
    const auto found = GamepadAxisFromName(name);
    if (!found)
        throw Problem{Key(place, "axis"), "unknown gamepad axis \"" + name + "\""};
    gamepad.axis = *found;
    gamepad.deadZone = NonNegative(object, "deadZone", place, gamepad.deadZone);
    // NonNegative has already refused values below 0, so this leaves the range from 0 up to 1. The
    // check works on the rounded float: 0.99999999 becomes 1 and is refused.
    if (gamepad.deadZone >= 1.0f)
        throw Problem{Key(place, "deadZone"), "expected a number from 0 up to but not including 1"};
    gamepad.scale = NonNegative(object, "scale", place, gamepad.scale);
    gamepad.invert = Bool(object, "invert", place, gamepad.invert);
    return gamepad;
}

InputConfig::MouseSource ReadMouse(const Json& value, const std::string& place) {
    constexpr std::string_view kKeys[] = {"axis", "scale", "invert"};
    const Json& object = Object(value, place, kKeys);
    const auto axis = object.find("axis");
    if (axis == object.end())
        throw Problem{place, "missing axis"};
    const std::string name = String(*axis, Key(place, "axis"));
    InputConfig::MouseSource mouse;
    // Compared exactly, so an upper-case "X" is an error.
    if (name == "x" || name == "y") {
        mouse.direction =
            name == "x" ? InputConfig::MouseSource::Direction::X : InputConfig::MouseSource::Direction::Y;
    } else {
        throw Problem{Key(place, "axis"), "expected \"x\" or \"y\", got \"" + name + "\""};
    }
    mouse.scale = NonNegative(object, "scale", place, mouse.scale);
    mouse.invert = Bool(object, "invert", place, mouse.invert);
    return mouse;
}

// `seen` is shared by all entries of one list and gains each accepted name, so the second of two
// equal names is the one reported. The comparison is case-sensitive: "Jump" and "jump" can
// coexist.
std::string Name(const Json& object, const std::string& place, std::set<std::string>& seen,
                 std::string_view kind) {
    const auto name = object.find("name");
    if (name == object.end())
        throw Problem{place, "missing name"};
    std::string text = String(*name, Key(place, "name"));
    if (text.empty())
        throw Problem{Key(place, "name"), "empty name"};
    if (!seen.insert(text).second)
        throw Problem{Key(place, "name"), "a second " + std::string(kind) + " named \"" + text + "\""};
    return text;
}

InputConfig::Axis ReadAxis(const Json& value, const std::string& place, std::set<std::string>& seen) {
    constexpr std::string_view kKeys[] = {"name", "keys", "gamepad", "mouse"};
    const Json& object = Object(value, place, kKeys);
    InputConfig::Axis axis;
    // Read before the sources, so a missing or repeated name is reported ahead of any problem
    // inside them.
    axis.name = Name(object, place, seen, "axis");
    if (const auto keys = object.find("keys"); keys != object.end())
        axis.keys = ReadKeys(*keys, Key(place, "keys"));
    if (const auto gamepad = object.find("gamepad"); gamepad != object.end())
        axis.gamepad = ReadGamepad(*gamepad, Key(place, "gamepad"));
    if (const auto mouse = object.find("mouse"); mouse != object.end())
        axis.mouse = ReadMouse(*mouse, Key(place, "mouse"));
    // Each source is optional on its own, and an axis may combine several, but one with none could
    // never receive input from a device.
    if (!axis.keys && !axis.gamepad && !axis.mouse)
        throw Problem{place, "no keys, gamepad or mouse source"};
    return axis;
}

// Here "gamepad" is an array of button names, whereas for an axis it is an object with its own
// settings.
InputConfig::Button ReadButton(const Json& value, const std::string& place, std::set<std::string>& seen) {
    constexpr std::string_view kKeys[] = {"name", "keys", "gamepad"};
    const Json& object = Object(value, place, kKeys);
    InputConfig::Button button;
    button.name = Name(object, place, seen, "button");
    button.keys = Keys(object, "keys", place);
    if (const auto gamepad = object.find("gamepad"); gamepad != object.end())
        button.gamepad =
            Names<GamepadButton>(*gamepad, Key(place, "gamepad"), "gamepad button", GamepadButtonFromName);
    // Catches absent lists and empty arrays alike, since both leave the vectors empty.
    if (button.keys.empty() && button.gamepad.empty())
        throw Problem{place, "no keys or gamepad buttons"};
    return button;
}

// Both lists are optional, so an empty object gives an empty configuration rather than an error.
InputConfig Read(const Json& root) {
    constexpr std::string_view kKeys[] = {"axes", "buttons"};
    Object(root, "", kKeys);
    InputConfig config;
    std::set<std::string> axisNames;
    if (const auto axes = root.find("axes"); axes != root.end()) {
        for (std::size_t i = 0; i < Array(*axes, "axes").size(); ++i)
            config.axes.push_back(ReadAxis((*axes)[i], Index("axes", i), axisNames));
    }
    // A set separate from the axes' one, so a button may share its name with an axis.
    std::set<std::string> buttonNames;
    if (const auto buttons = root.find("buttons"); buttons != root.end()) {
        for (std::size_t i = 0; i < Array(*buttons, "buttons").size(); ++i)
            config.buttons.push_back(ReadButton((*buttons)[i], Index("buttons", i), buttonNames));
    }
    return config;
}

}  // namespace

// `problem` is written only on failure; on success it keeps whatever it held before.
std::optional<InputConfig> ParseInputConfig(std::string_view text, const std::string& file,
                                            ContentProblem& problem) {
    Json root;
    // Syntax errors are handled apart from the reading below, because they come with the library's
    // own message and have no path in the tree.
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        problem = ContentProblem::MalformedJson(file, error.what());
        return std::nullopt;
    }
    try {
        return Read(root);
    } catch (const Problem& found) {
        // The file name is added here, since the readers know only paths inside the document.
        problem = {file, found.place, found.message};
        return std::nullopt;
    }
}

}  // namespace eng::detail
