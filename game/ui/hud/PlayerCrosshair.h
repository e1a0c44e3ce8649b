#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/ui/Image.h"
#include "game/ui/hud/HudPanel.h"

namespace Kelvane {
class PlayerBehaviour;
}  // namespace Kelvane

namespace Kelvane::UI {

/// What of the player's state decides the crosshair.
struct AimState {
    bool running = false;
    bool unarmed = false;
    bool throwingGrenade = false;
    bool drivingVehicle = false;
    bool aiming = false;
    /// The weapon in hand aims through a first-person scope.
    bool firstPersonScope = false;
    /// What the player's aim ray hit, or null.
    eng::Transform* hitObject = nullptr;

    static AimState Of(const PlayerBehaviour& player);
};

/// The crosshair in the middle of the screen; it turns into the enemy crosshair while the aim is on a
/// soldier or a zombie, and disappears while it would be in the way (running when so set, unarmed,
/// throwing, driving, looking through a scope).
class PlayerCrosshair : public HudPanel {
public:
    eng::Ref<eng::Image> peacefulCrosshair;
    eng::Ref<eng::Image> enemyCrosshair;
    bool showCrosshairWhileRunning = true;

    /// Shows the crosshair that fits `state`.
    void UpdateAim(const AimState& state);

    static void Reflect(eng::TypeBuilder<PlayerCrosshair>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void Subscriptions(bool on) override;
    void SetImages(bool peaceful, bool enemy);

    eng::Ref<PlayerBehaviour> _player;
};

}  // namespace Kelvane::UI
