#pragma once

#include "game/ui/hud/HudPanel.h"

namespace Kelvane::UI {

/// The touch controls of a driven vehicle: forward, backward, left, right and the hand brake, each
/// writing the input store when pressed and when released (a release writes 0 whatever else is
/// held). Shown while the player drives, hidden on getting out and while the game is paused or
/// finished.
class VehicleMobileInput : public HudPanel {
public:
    void OnVehicleFwdDown();
    void OnVehicleFwdUp();
    void OnVehicleBwdDown();
    void OnVehicleBwdUp();
    void OnVehicleRightDown();
    void OnVehicleRightUp();
    void OnVehicleLeftDown();
    void OnVehicleLeftUp();
    void OnBrakeDown();
    void OnBrakeUp();

    static void Reflect(eng::TypeBuilder<VehicleMobileInput>& type);

protected:
    /// Shows the panel only if the player is driving.
    virtual void OnGameResumed();

private:
    void Subscriptions(bool on) override;
};

}  // namespace Kelvane::UI
