#pragma once

#include <cstdint>
#include <optional>

namespace eng {

class Window;
class World;

/// Application services and the frame loop of a run.
class Application {
public:
    /// Ends the run after the current frame.
    static void Quit();
    static bool IsQuitting();

    struct Limits {
        std::optional<std::int64_t> frames;
        std::optional<double> gameSeconds;
    };
    /// Steps the world until a limit is reached or Quit is called (SIGINT and SIGTERM call it too).
    /// With a capture frame time set on the world's clock every frame lasts exactly that long and
    /// frames run back to back; otherwise frames take the wall time measured between them and are
    /// held to the clock's target frame rate when it has one.
    /// With a window, each frame starts by pumping its events (see EventPump) and ends by presenting
    /// what the frame drew.
    /// Returns the number of frames run.
    static std::int64_t Run(World& world, const Limits& limits, Window* window = nullptr);
};

}  // namespace eng
