#pragma once

namespace eng {

class World;

/// Drains the window system's event queue once a frame. Every event goes to the input module first;
/// then a close request quits the application, focus changes become World::SendApplicationFocus and
/// minimising and restoring become World::SendApplicationPause.
class EventPump {
public:
    explicit EventPump(World& world) : world_(world) {}

    /// Handles every event queued since the last call.
    void Pump();
    bool paused() const { return paused_; }

private:
    void SetPaused(bool paused);

    World& world_;
    bool paused_ = false;
};

}  // namespace eng
