#include "engine/platform/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace eng {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

/// Reads `text`, the value of `option`, as a whole number from `low` to `high`; false, with `error`
/// saying so (the number's unit in `of`), otherwise.
bool ParseWholeNumber(const std::string& option, const std::string& text, std::string_view of, int low,
                      int high, int& out, std::string& error) {
    if (ParseNumber(text, out) && out >= low && out <= high)
        return true;
    error = option + " needs a whole number" + std::string(of) + " from " + std::to_string(low) + " to " +
            std::to_string(high) + ", not \"" + text + "\"";
    return false;
}

/// Sets the views named in a comma-separated list; false, with `error` set, on an unknown or empty name.
bool ParseDebugViews(std::string_view list, CommandLine& cl, std::string& error) {
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        const std::string_view name =
            list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
        if (name == "physics") {
            cl.debugDrawPhysics = true;
        } else if (name == "nav") {
            cl.debugDrawNavigation = true;
        } else if (name == "ai") {
            cl.debugDrawAI = true;
        } else {
            error = "--debug-draw knows the views \"physics\", \"nav\" and \"ai\" (comma-separated), not \"" +
                    std::string(name) + "\"";
            return false;
        }
        if (comma == std::string_view::npos)
            return true;
        start = comma + 1;
    }
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: kelvane [options]\n"
           "  --headless          no window or audio device; runs as fast as it can\n"
           "  --scene NAME        start in this scene (default: build index 0)\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --fixed-dt S        every frame lasts exactly S seconds (deterministic)\n"
           "  --seed N            seed of the random generator\n"
           "  --data-dir DIR      where the preference store lives\n"
           "  --width W           window or frame width in pixels (320-7680, default 1280)\n"
           "  --height H          window or frame height in pixels (240-4320, default 720)\n"
           "  --fullscreen        fill the screen\n"
           "  --touch-ui          play with the on-screen touch controls (on by itself when the\n"
           "                      platform reports a touch screen); the mouse can work them too\n"
           "  --screenshot FILE   save the last frame as a PNG (rendered offscreen with --headless)\n"
           "  --benchmark NAME    run a named scenario and print its statistics as one line of JSON:\n"
           "                      render (a city drawn offscreen), crowd (agents chasing a target\n"
           "                      through static boxes while bullets fly, headless) or soldiers\n"
           "                      (armed soldiers round the player in a yard with cover, headless)\n"
           "  --agents N          crowd, soldiers: how many agents or soldiers (1-512, default 97)\n"
           "  --bullets N         crowd, soldiers: how many bullets fly (0-100000, default 300)\n"
           "  --debug-draw VIEWS  draw debug views from the start, a comma-separated list of physics\n"
           "                      (colliders, contacts), nav (nav mesh, agents' paths) and ai (enemies'\n"
           "                      view cones, hearing, paths, aim); F3, F4 and F5 switch them while\n"
           "                      running\n"
           "  --validate          check every scene and prefab, report problems, exit non-zero on any\n"
           "  --help              this text\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--validate") {
            cl.validate = true;
        } else if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--fullscreen") {
            cl.fullscreen = true;
        } else if (arg == "--touch-ui") {
            cl.touchUi = true;
        } else if (arg == "--width" || arg == "--height") {
            const bool width = arg == "--width";
            int n = 0;
            if (!value(v) || !ParseWholeNumber(arg, v, " of pixels", width ? kMinWidth : kMinHeight,
                                               width ? kMaxWidth : kMaxHeight, n, error))
                return std::nullopt;
            (width ? cl.width : cl.height) = n;
        } else if (arg == "--screenshot") {
            if (!value(cl.screenshot))
                return std::nullopt;
            if (cl.screenshot.size() < 5 || cl.screenshot.substr(cl.screenshot.size() - 4) != ".png") {
                error = "--screenshot needs a file name ending in .png, not \"" + cl.screenshot + "\"";
                return std::nullopt;
            }
        } else if (arg == "--benchmark") {
            if (!value(cl.benchmark))
                return std::nullopt;
            if (cl.benchmark != "render" && cl.benchmark != "crowd" && cl.benchmark != "soldiers") {
                error = "--benchmark knows the scenarios \"render\", \"crowd\" and \"soldiers\", not \"" +
                        cl.benchmark + "\"";
                return std::nullopt;
            }
        } else if (arg == "--agents" || arg == "--bullets") {
            const bool agents = arg == "--agents";
            int n = 0;
            if (!value(v) ||
                !ParseWholeNumber(arg, v, "", agents ? 1 : 0, agents ? kMaxAgents : kMaxBullets, n, error))
                return std::nullopt;
            (agents ? cl.agents : cl.bullets) = n;
        } else if (arg == "--debug-draw") {
            if (!value(v) || !ParseDebugViews(v, cl, error))
                return std::nullopt;
        } else if (arg == "--scene") {
            if (!value(cl.scene))
                return std::nullopt;
            if (cl.scene.empty()) {
                error = "--scene needs a scene name";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!value(cl.dataDir))
                return std::nullopt;
        } else if (arg == "--frames") {
            std::int64_t n = 0;
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, 0 or more, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0) {
                error = "--seconds needs a number of seconds, 0 or more, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.seconds = s;
        } else if (arg == "--fixed-dt") {
            float s = 0;
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > 1) {
                error = "--fixed-dt needs a frame time above 0 and at most 1 second, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.fixedDt = s;
        } else if (arg == "--seed") {
            std::uint32_t n = 0;
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber(v, n)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.seed = n;
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if ((cl.agents || cl.bullets) && cl.benchmark != "crowd" && cl.benchmark != "soldiers") {
        error = std::string(cl.agents ? "--agents" : "--bullets") +
                " is a setting of --benchmark crowd or soldiers";
        return std::nullopt;
    }
    return cl;
}

}  // namespace eng
