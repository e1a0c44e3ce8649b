#pragma once

#include "engine/core/object/Ref.h"
#include "game/framework/core/Base.h"
#include "game/framework/ui/CanvasElement.h"

namespace Kelvane::UI {

/// The headshot notice: every headshot of a soldier or a zombie counts, pays HeadshotReward into
/// "cash" and flashes the notice (fade in, hold, fade out), restarting it when one is showing.
class EnemyHeadshot : public Zorvik::UI::CanvasElement {
public:
    static constexpr int HeadshotReward = 40;

    eng::Ref<Zorvik::Core::Base> info;

    void Subscribe() override;
    void Unsubscribe() override;

    static void Reflect(eng::TypeBuilder<EnemyHeadshot>& type);

protected:
    void OnStartShowing() override;

private:
    void Subscriptions(bool on);
    void ShowPanel() { Show(); }
    void OnHeadshot();
};

}  // namespace Kelvane::UI
