#pragma once

#include <cstdint>

#include "engine/core/content/SceneManager.h"
#include "engine/core/object/Behaviour.h"

namespace Zorvik::Core {

/// Turns the application's pause, resume and focus notifications and every scene load into
/// registry events. One per process, on its own object kept across scene loads.
class ApplicationManager final : public eng::Behaviour {
protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void OnSceneLoaded(const eng::Scene& scene, eng::LoadSceneMode mode);

    std::uint64_t sceneLoadedListener_ = 0;
};

}  // namespace Zorvik::Core
