/*
 * Runs the camera rig as a state machine: player events choose the on-foot, aiming, vehicle or
 * no-movement state, and LateUpdate lets the current one move the rig. Crouching and firing work
 * beside the states, through tween sequences on the pivot and the camera transform that are found
 * again by their ids. A shot also kicks the view through whichever on-foot state is current. Awake
 * builds the states and records the resting pivot position that crouching and standing rely on.
 */
#include "game/player/TPSCamera.h"

#include "engine/core/log/Log.h"
#include "engine/core/math/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/framework/events/Events.h"
#include "game/player/CameraOnFootState.h"
#include "game/player/CameraVehicleState.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"

namespace Kelvane {

using Zorvik::Events;

TPSCamera::TPSCamera() = default;
// Defined here, where the includes provide the full state types that unique_ptr needs to destroy
// them.
TPSCamera::~TPSCamera() = default;

void TPSCamera::Reflect(eng::TypeBuilder<TPSCamera>& type) {
    type.Field<&TPSCamera::target>("target")
        .Field<&TPSCamera::pivot>("pivot")
        .Field<&TPSCamera::cameraContainer>("cameraContainer")
        .Field<&TPSCamera::cameraTransform>("cameraTransform")
        .Field<&TPSCamera::playerCameraSettings>("playerCameraSettings")
        .Field<&TPSCamera::vehicleCameraSettings>("vehicleCameraSettings");
}

eng::Camera* TPSCamera::Camera() const {
    return _camera.Get();
}

PlayerBehaviour* TPSCamera::Player() {
    return PlayerBehaviour::GetInstance();
}

void TPSCamera::OnValidate() {
    if (playerCameraSettings.Validate())
        eng::Log::Warning("TPSCamera \"" + name() + "\": player camera settings brought into their ranges");
    if (vehicleCameraSettings.Validate())
        eng::Log::Warning("TPSCamera \"" + name() + "\": vehicle camera settings brought into their ranges");
}

void TPSCamera::Awake() {
    Events::PlayerAimActivated += {this, &TPSCamera::OnPlayerAimActivated};
    Events::PlayerAimDeactivated += {this, &TPSCamera::OnPlayerAimDeactivated};
    Events::PlayerGetInVehicle += {this, &TPSCamera::OnPlayerGetInVehicle};
    Events::PlayerGetOutVehicle += {this, &TPSCamera::OnPlayerGetOutVehicle};
    Events::PlayerCrouch += {this, &TPSCamera::OnPlayerCrouch};
    Events::PlayerStand += {this, &TPSCamera::OnPlayerStand};
    Events::PlayerFire += {this, &TPSCamera::OnPlayerFire};
    Events::PlayerDied += {this, &TPSCamera::OnPlayerDied};

    // Only reported: the fallbacks below still let the states be built, while LateUpdate,
    // MovePivot and FireCameraShake check the links they use.
    if (!pivot || !cameraContainer || !cameraTransform)
        eng::Log::Error("TPSCamera \"" + name() +
                        "\": the rig needs its pivot, cameraContainer and cameraTransform");
    _camera = cameraTransform ? cameraTransform->GetComponent<eng::Camera>() : nullptr;
    // Taken before any crouch moves the pivot. Crouch and stand targets are both computed from it,
    // so repeated crouching does not make the pivot drift.
    cachedPivotLocalPos = pivot ? pivot->localPosition() : eng::Vector3::zero;
    const eng::Vector3 containerLocalPos =
        cameraContainer ? cameraContainer->localPosition() : eng::Vector3::zero;
    playerState = std::make_unique<CameraPlayerState>(*this, containerLocalPos);
    playerAimingState = std::make_unique<CameraPlayerAimingState>(*this);
    vehicleState = std::make_unique<CameraVehicleState>(*this);
    noMovementState = std::make_unique<NoMovementState>(*this);
    // Has to follow the creation of noMovementState: if that and currentState were both null, the
    // guard in ChangeState would match and no state would be entered.
    ChangeState(*playerState);
}

void TPSCamera::OnDestroy() {
    // Mirrors the list in Awake; a handler added there needs its removal here, or the event would
    // keep a handler for a destroyed camera.
    Events::PlayerAimActivated -= {this, &TPSCamera::OnPlayerAimActivated};
    Events::PlayerAimDeactivated -= {this, &TPSCamera::OnPlayerAimDeactivated};
    Events::PlayerGetInVehicle -= {this, &TPSCamera::OnPlayerGetInVehicle};
    Events::PlayerGetOutVehicle -= {this, &TPSCamera::OnPlayerGetOutVehicle};
    Events::PlayerCrouch -= {this, &TPSCamera::OnPlayerCrouch};
    Events::PlayerStand -= {this, &TPSCamera::OnPlayerStand};
    Events::PlayerFire -= {this, &TPSCamera::OnPlayerFire};
    Events::PlayerDied -= {this, &TPSCamera::OnPlayerDied};
}

void TPSCamera::ChangeState(CameraState& state) {
    // Death is final for this camera: once the no-movement state is current, later aim or vehicle
    // events change nothing.
    if (currentState == noMovementState.get())
        return;
    // Asking for the state that is already current still exits and enters it again, so OnEnter and
    // OnExit must cope with that.
    if (currentState)
        currentState->OnExit();
    // Set before OnEnter, so code reached from there already sees the new state as current.
    currentState = &state;
    currentState->OnEnter();
}

void TPSCamera::LateUpdate() {
    // A rig missing one of its links (reported when it woke) stands still.
    if (pivot && cameraContainer && cameraTransform)
        currentState->OnUpdate();
}

void TPSCamera::OnPlayerAimActivated() {
    ChangeState(*playerAimingState);
}

void TPSCamera::OnPlayerAimDeactivated() {
    ChangeState(*playerState);
}

void TPSCamera::OnPlayerGetInVehicle() {
    ChangeState(*vehicleState);
}

void TPSCamera::OnPlayerGetOutVehicle() {
    ChangeState(*playerState);
}

void TPSCamera::OnPlayerDied() {
    ChangeState(*noMovementState);
}

void TPSCamera::OnPlayerCrouch() {
    MovePivot(cachedPivotLocalPos + playerCameraSettings.crouchPivotPositionOffset);
}

void TPSCamera::OnPlayerStand() {
    MovePivot(cachedPivotLocalPos);
}

void TPSCamera::MovePivot(const eng::Vector3& localPosition) {
    // Ends a crouch or stand move still in progress, so that standing up quickly does not leave
    // two tweens pulling the pivot to different heights.
    KillSequence(CrouchSequenceID, false);
    if (!pivot)
        return;
    Sequence({eng::TweenShortcuts::MoveLocal(*pivot, localPosition, kCrouchTime).SetEase(eng::Ease::InSine)})
        .SetId(CrouchSequenceID);
}

void TPSCamera::OnPlayerFire() {
    // Looked up at each shot, so the kick uses the values of the weapon now in hand; with no
    // player or no weapon nothing moves.
    const PlayerBehaviour* player = Player();
    const PlayerWeapon* weapon = player ? player->CurrentWeaponBehaviour() : nullptr;
    if (!weapon)
        return;
    FireCameraShake(weapon->ShootFrequency, weapon->CameraShakeForce);
    FireCameraDeviation(weapon->MinDeviationAlongY, weapon->MaxDeviationAlongY, weapon->DeviationAlongX);
}

void TPSCamera::FireCameraShake(float shootFrequency, float force) {
    // A shake that is still running is left to finish, so overlapping shots don't start competing
    // rolls on the same transform.
    if (ContainsSequence(FireShakeSequenceID) || !cameraTransform)
        return;
    // Rolls to either side with roughly even chance.
    const float roll = eng::Random::Range(0, 100) > 50 ? force : -force;
    // Half the shot interval rolls out and half rolls back, so the shake fits between two shots.
    // An interval of 0.14 and a force of 3 give 0.07 seconds to 3 or -3 degrees and 0.07 back to
    // 0.
    const float half = shootFrequency * 0.5f;
    Sequence(
        {eng::TweenShortcuts::RotateLocal(*cameraTransform, {0, 0, roll}, half).SetEase(eng::Ease::OutSine),
         eng::TweenShortcuts::RotateLocal(*cameraTransform, {0, 0, 0}, half).SetEase(eng::Ease::InSine)})
        .SetId(FireShakeSequenceID);
}

void TPSCamera::FireCameraDeviation(float minAlongY, float maxAlongY, float alongX) {
    // The vertical kick stays between its two bounds, while the horizontal one may go either way:
    // alongX of 0.1 gives -0.1 to 0.1.
    const float pitchKick = eng::Random::Range(minAlongY, maxAlongY);
    const float yawKick = eng::Random::Range(-alongX, alongX);
    CameraOnFootState* onFoot = nullptr;
    if (currentState == playerState.get())
        onFoot = playerState.get();
    else if (currentState == playerAimingState.get())
        onFoot = playerAimingState.get();
    // In the vehicle and no-movement states the view is not kicked, although FireCameraShake has
    // already been called for the shot.
    if (!onFoot)
        return;
    onFoot->RotateCameraRig(yawKick);
    onFoot->RotatePlayerPivot(pitchKick);
    // Goes through the aiming state even when the plain on-foot state is current, and follows both
    // rotations so that it runs with the rig already kicked.
    playerAimingState->UpdatePlayerRotation();
}

}  // namespace Kelvane
