#include "game/ui/hud/EnemyHeadshot.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "engine/tween/Easing.h"
#include "game/framework/events/Events.h"
#include "game/missions/ProgressKeys.h"
#include "game/missions/SocureCount.h"
#include "game/missions/SocureCountA.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

namespace {
constexpr float kFadeTime = 0.3f;
constexpr float kHoldTime = 1.5f;
}  // namespace

void EnemyHeadshot::Reflect(eng::TypeBuilder<EnemyHeadshot>& type) {
    type.Field<&EnemyHeadshot::info>("info");
}

void EnemyHeadshot::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::SceneLoaded, {this, &EnemyHeadshot::ShowPanel}, on);
    Subscription(Events::EnemyHeadshot, {this, &EnemyHeadshot::OnHeadshot}, on);
    Subscription(Events::ZombieHeadshot, {this, &EnemyHeadshot::OnHeadshot}, on);
}

void EnemyHeadshot::OnStartShowing() {
    if (info)
        info->SetFade(0);
}

void EnemyHeadshot::OnHeadshot() {
    ++SocureCount::headshot;
    ++SocureCountA::headshotA;
    ProgressKeys::Add(ProgressKeys::Cash, HeadshotReward);
    if (!info)
        return;
    info->KillSequences(false);
    info->SetFade(0);
    info->Sequence({info->Fade(1, kFadeTime).SetEase(eng::Ease::InSine), info->Delay(kHoldTime),
                    info->Fade(0, kFadeTime).SetEase(eng::Ease::InSine)});
}

}  // namespace Kelvane::UI
