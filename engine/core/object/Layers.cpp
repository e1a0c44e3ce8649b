#include "engine/core/object/Layers.h"

#include <array>

#include "engine/core/log/Log.h"

namespace eng {
namespace {

constexpr std::array<std::string_view, Layers::Count> kNames = [] {
    std::array<std::string_view, Layers::Count> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Player";
    names[9] = "EnemyDamagable";
    names[10] = "Vehicle";
    return names;
}();

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty())
        return -1;
    for (int i = 0; i < Count; ++i) {
        if (kNames[i] == name)
            return i;
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    return layer >= 0 && layer < Count ? kNames[layer] : std::string_view{};
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Error("LayerMask: unknown layer name \"" + std::string(name) + "\"");
            continue;
        }
        mask.value |= 1u << layer;
    }
    return mask;
}

}  // namespace eng
