#pragma once

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace Kelvane {

class PlayerBehaviour;
class Vehicle;

/// The player's side of driving: announces when a usable car is under the crosshair within reach,
/// gets into it and out of it on the use request, and keeps the player on the driver's seat.
class PlayerVehicleAbility : public eng::Behaviour {
public:
    /// Hide `skin` while driving.
    bool hideSkinWhileDriving = true;
    /// The character model.
    eng::Ref<eng::GameObject> skin;
    /// Reach, in units, from the player to the aimed part of a car.
    float minVehicleDistance = 3;

    static void Reflect(eng::TypeBuilder<PlayerVehicleAbility>& type);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnUseVehicleRequested();
    void CheckVehicleDetection();
    bool CheckNearbyVehicles() const;
    Vehicle* AimedVehicle() const;
    void GetInVehicle();
    void GetOutVehicle();
    void UpdatePlayerPositionInVehicle();

    eng::Ref<PlayerBehaviour> player;
    bool _isDriving = false;
    bool _isCarDetected = false;
    eng::Ref<Vehicle> currentVechicleBehaviour;
};

}  // namespace Kelvane
