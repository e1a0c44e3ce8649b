/*
 * Connects the application's pause and resume events to a pause and play of all tweens, then sets
 * the tweening library's defaults; the handlers are static and need no instance.
 */
#include "game/framework/core/TweenManager.h"

#include "engine/tween/Tweens.h"
#include "game/framework/events/Events.h"

namespace Zorvik::Core {

void TweenManager::Initialize() {
    Subscribe();
    InitializeTweening();
}

void TweenManager::Subscribe() {
    Events::ApplicationResumed += &TweenManager::OnApplicationResumed;
    Events::ApplicationPaused += &TweenManager::OnApplicationPaused;
}

void TweenManager::InitializeTweening() {
    eng::Tweens::Init(false, false, eng::TweenLogLevel::ErrorsOnly);
    eng::Tweens::SetCapacity(500, 100);
    eng::Tweens::SetDefaultEase(eng::Ease::Linear);
    // Only the default: Base::Sequence switches to Unscaled for objects on the UI layer.
    eng::Tweens::SetDefaultUpdateType(eng::TweenUpdateType::Scaled);
}

void TweenManager::OnApplicationPaused() {
    eng::Tweens::PauseAll();
}
void TweenManager::OnApplicationResumed() {
    eng::Tweens::PlayAll();
}

}  // namespace Zorvik::Core
