#include "engine/input/InputConfig.h"

#include <fstream>
#include <sstream>

#include "engine/core/content/Content.h"
#include "engine/core/log/Log.h"
#include "engine/input/detail/InputConfigParser.h"

namespace eng {
namespace {

InputConfig::Axis Movement(std::string name, std::vector<KeyCode> negative, std::vector<KeyCode> positive,
                           GamepadAxis stick) {
    return {.name = std::move(name),
            .keys =
                InputConfig::KeySource{
                    .negative = std::move(negative), .positive = std::move(positive), .snap = true},
            .gamepad = InputConfig::GamepadSource{.axis = stick}};
}

InputConfig::Axis Look(std::string name, InputConfig::MouseSource::Direction direction, GamepadAxis stick) {
    return {.name = std::move(name),
            .gamepad = InputConfig::GamepadSource{.axis = stick},
            .mouse = InputConfig::MouseSource{.direction = direction}};
}

}  // namespace

InputConfig InputConfig::Defaults() {
    using K = KeyCode;
    using G = GamepadButton;
    InputConfig config;
    config.axes = {
        Movement("Horizontal", {K::A, K::LeftArrow}, {K::D, K::RightArrow}, GamepadAxis::LeftX),
        Movement("Vertical", {K::S, K::DownArrow}, {K::W, K::UpArrow}, GamepadAxis::LeftY),
        Look("Mouse X", MouseSource::Direction::X, GamepadAxis::RightX),
        Look("Mouse Y", MouseSource::Direction::Y, GamepadAxis::RightY),
    };
    config.buttons = {
        {"Fire1", {K::LeftControl, K::Mouse0}, {G::RightShoulder}},
        {"Fire2", {K::LeftAlt, K::Mouse1}, {G::LeftShoulder}},
        {"Fire3", {K::LeftShift, K::Mouse2}, {G::West}},
        {"Jump", {K::Space}, {G::South}},
        {"Submit", {K::Return, K::KeypadEnter}, {G::South}},
        {"Cancel", {K::Escape}, {G::East}},
    };
    return config;
}

InputConfig InputConfig::Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Info(file + ": not found; using the built-in input axes and buttons");
        return Defaults();
    }
    std::ostringstream text;
    text << in.rdbuf();
    ContentProblem problem;
    if (auto config = detail::ParseInputConfig(text.str(), file, problem))
        return std::move(*config);
    Log::Error(problem.ToString() + " (using the built-in input axes and buttons)");
    return Defaults();
}

InputConfig InputConfig::LoadFromContent() {
    if (Content::Root().empty())
        return Defaults();
    return Load(Content::Root() + "/input.json");
}

}  // namespace eng
