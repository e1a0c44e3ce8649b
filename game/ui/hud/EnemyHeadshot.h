#pragma once

#include "engine/core/object/Ref.h"
#include "game/framework/core/Base.h"
#include "game/ui/hud/HudPanel.h"

namespace Kelvane::UI {

/// The headshot notice: every headshot of a soldier or a zombie counts, pays HeadshotReward into
/// "cash" and flashes the notice (fade in, hold, fade out), restarting it when one is showing.
class EnemyHeadshot : public HudPanel {
public:
    static constexpr int HeadshotReward = 40;

    eng::Ref<Zorvik::Core::Base> info;

    static void Reflect(eng::TypeBuilder<EnemyHeadshot>& type);

protected:
    void OnStartShowing() override;

private:
    void Subscriptions(bool on) override;
    void OnHeadshot();
};

}  // namespace Kelvane::UI
