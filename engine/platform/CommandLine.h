#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// The options of the `kelvane` command line.
struct CommandLine {
    bool headless = false;
    bool validate = false;
    bool help = false;
    std::string scene;  // empty: build index 0
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;  // game seconds
    std::optional<float> fixedDt;   // every frame lasts exactly this long
    std::optional<std::uint32_t> seed;
    std::string dataDir;  // empty: the default data dir
    int width = 1280;     // window or offscreen frame, pixels
    int height = 720;
    bool fullscreen = false;
    bool touchUi = false;  // the on-screen touch controls instead of keyboard and mouse
    std::string screenshot;            // PNG written from the last frame; empty: none
    std::string benchmark;             // named scenario; empty: a normal run
    std::optional<int> agents;         // the crowd scenario's agents, the soldiers scenario's soldiers
    std::optional<int> bullets;        // the crowd and soldiers scenarios' bullets
    bool debugDrawPhysics = false;     // colliders and contacts drawn from the start
    bool debugDrawNavigation = false;  // the nav mesh and agents' paths drawn from the start
    bool debugDrawAI = false;          // the enemies' senses, paths and aim drawn from the start

    static constexpr int kMinWidth = 320;
    static constexpr int kMaxWidth = 7680;
    static constexpr int kMinHeight = 240;
    static constexpr int kMaxHeight = 4320;
    /// The crowd and soldiers scenarios' counts: agents up to what one crowd holds.
    static constexpr int kMaxAgents = 512;
    static constexpr int kMaxBullets = 100000;

    /// Parses argv[1..]; on a bad option or value returns nothing and sets `error` to one clear line.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace eng
