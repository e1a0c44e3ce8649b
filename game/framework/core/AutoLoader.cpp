#include "game/framework/core/AutoLoader.h"

#include <typeindex>
#include <unordered_set>

#include "engine/core/log/Guarded.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/Startup.h"

namespace Zorvik::Core {

void AutoLoader::LoadAutoLoadableObjects() {
    // A type initialised once is never initialised again, even if start-up is asked to run twice.
    static std::unordered_set<std::type_index> initialised;
    for (const eng::TypeInfo* type : eng::TypeRegistry::All()) {
        if (!type->autoLoad || !initialised.insert(type->type).second)
            continue;
        // A service whose set-up fails is logged; the services after it still start.
        eng::Guarded(type->autoLoad);
    }
}

void RegisterFrameworkStartup() {
    eng::Startup::Register(&AutoLoader::LoadAutoLoadableObjects);
}

}  // namespace Zorvik::Core
