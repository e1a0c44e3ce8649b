#pragma once

#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/core/object/Ref.h"
#include "game/framework/core/IAutoLoadable.h"
#include "game/framework/scriptable/AutoLoadableScriptable.h"

namespace Zorvik::Scriptable {

/// The configuration assets of the resource store, one per concrete type, built once at start-up.
class ScriptableManager final : public Core::IAutoLoadable {
public:
    ScriptableManager() = delete;

    /// The asset registered for T: throws std::out_of_range when none was loaded; null when the
    /// stored asset is not a T.
    template <class T>
    static T* GetScriptableObject() {
        return dynamic_cast<T*>(scriptables.at(std::type_index(typeid(T))).Get());
    }

    /// The start-up build (auto-loaded). Throws std::invalid_argument when two assets share a
    /// concrete type.
    static void Initialize();

    static std::unordered_map<std::type_index, eng::Ref<AutoLoadableScriptable>> scriptables;
};

}  // namespace Zorvik::Scriptable
