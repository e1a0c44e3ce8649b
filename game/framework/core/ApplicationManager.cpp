#include "game/framework/core/ApplicationManager.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/world/World.h"
#include "game/framework/events/Events.h"

namespace Zorvik::Core {

void ApplicationManager::Awake() {
    eng::DontDestroyOnLoad(gameObject());
    sceneLoadedListener_ = eng::SceneManager::AddSceneLoadedListener(
        [this](const eng::Scene& scene, eng::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void ApplicationManager::OnDestroy() {
    eng::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_);
}

void ApplicationManager::OnSceneLoaded(const eng::Scene&, eng::LoadSceneMode) {
    Events::SceneLoaded.Call();
}

void ApplicationManager::OnApplicationFocus(bool focused) {
    if (focused) {
        Events::ApplicationResumed.Call();
    } else {
        Events::ApplicationPaused.Call();
    }
}

void ApplicationManager::OnApplicationPause(bool paused) {
    if (paused) {
        Events::ApplicationPaused.Call();
    } else {
        Events::ApplicationResumed.Call();
    }
}

}  // namespace Zorvik::Core
