#include "game/framework/scriptable/ScriptableManager.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace Zorvik::Scriptable {

std::unordered_map<std::type_index, eng::Ref<AutoLoadableScriptable>> ScriptableManager::scriptables;

void ScriptableManager::Initialize() {
    scriptables.clear();
    for (eng::GameObject* template_ : eng::Resources::LoadAll("")) {
        std::vector<AutoLoadableScriptable*> assets;
        template_->GetComponents(assets);
        for (AutoLoadableScriptable* asset : assets) {
            const std::type_index type(typeid(*asset));
            if (!scriptables.emplace(type, eng::Ref<AutoLoadableScriptable>(asset)).second) {
                throw std::invalid_argument("ScriptableManager: two configuration assets of type " +
                                            std::string(type.name()) + " (duplicate key)");
            }
        }
    }
}

}  // namespace Zorvik::Scriptable
