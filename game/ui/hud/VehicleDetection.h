#pragma once

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "game/ui/hud/HudPanel.h"

namespace Kelvane::UI {

/// The enter and leave buttons of vehicles (both call OnUseVehicleClick): the enter button shows
/// while the player's aim offers a car, the leave button while the player drives. Shown for the whole
/// play, also while paused; hidden when the game is finished.
class VehicleDetection : public HudPanel {
public:
    eng::Ref<eng::GameObject> getInVehichleUI;
    eng::Ref<eng::GameObject> getOutVehicleUI;

    void OnUseVehicleClick();

    static void Reflect(eng::TypeBuilder<VehicleDetection>& type);

protected:
    void OnStartShowing() override;

private:
    void Subscriptions(bool on) override;
    void OnPlayerDetectVehicle();
    void OnPlayerUndetectVehicle();
    void OnPlayerGetInVehicle();
    void OnPlayerGetOutVehicle();
};

}  // namespace Kelvane::UI
