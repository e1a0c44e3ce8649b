#include "game/framework/core/ApplicationManagerLoader.h"

#include "engine/core/object/GameObject.h"
#include "game/framework/core/ApplicationManager.h"

namespace Zorvik::Core {

void ApplicationManagerLoader::Initialize() {
    eng::GameObject::Create("ApplicationManager").AddComponent<ApplicationManager>();
}

}  // namespace Zorvik::Core
