#pragma once

#include "engine/core/object/Ref.h"
#include "game/framework/core/Base.h"

namespace eng {
class Animator;
}

namespace Kelvane {

class WeaponPickUp;

/// Shows a weapon lying in the level at double size and animated, and in the hand at its own size
/// and still.
class WeaponPickUpAdditional : public Zorvik::Core::Base {
public:
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPickedUp();
    void OnDropped();

    eng::Ref<eng::Animator> _animator;
    eng::Ref<WeaponPickUp> _pickUp;
};

}  // namespace Kelvane
