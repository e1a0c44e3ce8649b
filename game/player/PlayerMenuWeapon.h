#pragma once

#include "game/framework/core/Base.h"

namespace Kelvane {

/// Starts the level with the weapon last chosen in the menu, on its first frame.
class PlayerMenuWeapon : public Zorvik::Core::Base {
protected:
    void Start() override;
};

}  // namespace Kelvane
