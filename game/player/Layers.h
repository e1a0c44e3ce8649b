#pragma once

#include <string_view>

namespace Kelvane {

/// Names of the physics layers the game's masks are built from.
class Layers {
public:
    Layers() = delete;

    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view EnemyDamagable = "EnemyDamagable";
    static constexpr std::string_view Vehicle = "Vehicle";
};

}  // namespace Kelvane
