#pragma once

namespace Kelvane {

class TPSCamera;

/// One state of the third-person camera: entered, updated after every frame's updates, left.
class CameraState {
public:
    explicit CameraState(TPSCamera& camera) : tpsCamera(&camera) {}
    virtual ~CameraState() = default;
    CameraState(const CameraState&) = delete;
    CameraState& operator=(const CameraState&) = delete;

    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}

protected:
    TPSCamera* tpsCamera;
};

/// The camera of a dead player: it stays where it was.
class NoMovementState final : public CameraState {
public:
    using CameraState::CameraState;
};

}  // namespace Kelvane
