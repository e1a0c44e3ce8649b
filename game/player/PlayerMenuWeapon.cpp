/*
 * Looks up the PlayerBehaviour on its own object at start and has it select the menu weapon;
 * without one it logs an error and selects nothing.
 */
#include "game/player/PlayerMenuWeapon.h"

#include "engine/core/log/Log.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

void PlayerMenuWeapon::Start() {
    PlayerBehaviour* player = GetComponent<PlayerBehaviour>();
    if (!player) {
        eng::Log::Error("PlayerMenuWeapon on \"" + name() + "\": no PlayerBehaviour on the object");
        return;
    }
    PlayerBehaviour::SelectMenuWeaponUtil(*player).SelectMenuWeapon();
}

}  // namespace Kelvane
