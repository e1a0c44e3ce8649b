/*
 * Indexes configuration components by their concrete type so that a lookup needs only the type.
 * Each start-up build empties the map, then walks all loaded templates; one template may
 * contribute several assets.
 */
#include "game/framework/scriptable/ScriptableManager.h"

#include <vector>

#include "engine/core/content/Resources.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Zorvik::Scriptable {

std::unordered_map<std::type_index, eng::Ref<AutoLoadableScriptable>> ScriptableManager::scriptables;

void ScriptableManager::Initialize() {
    scriptables.clear();
    for (eng::GameObject* template_ : eng::Resources::LoadAll("")) {
        std::vector<AutoLoadableScriptable*> assets;
        template_->GetComponents(assets);
        for (AutoLoadableScriptable* asset : assets) {
            const std::type_index type(typeid(*asset));
            const auto [entry, added] = scriptables.emplace(type, eng::Ref<AutoLoadableScriptable>(asset));
            // A failed emplace leaves the earlier asset in place, so entry names the first holder
            // of the type and asset the second. Two components of one type on the same template
            // clash as well.
            if (!added) {
                const eng::TypeInfo* info = eng::TypeRegistry::Find(type);
                throw std::invalid_argument("ScriptableManager: \"" + entry->second->name() + "\" and \"" +
                                            asset->name() + "\" are both configuration assets of type " +
                                            (info ? info->name : std::string(type.name())) +
                                            " (duplicate key)");
            }
        }
    }
}

}  // namespace Zorvik::Scriptable
