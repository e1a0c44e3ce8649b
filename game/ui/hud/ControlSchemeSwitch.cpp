#include "game/ui/hud/ControlSchemeSwitch.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "engine/input/Input.h"

namespace Kelvane::UI {

void ControlSchemeSwitch::Reflect(eng::TypeBuilder<ControlSchemeSwitch>& type) {
    type.Field<&ControlSchemeSwitch::touchControls>("touchControls")
        .Field<&ControlSchemeSwitch::desktopControls>("desktopControls");
}

// Only objects below this one are removed: they have not woken yet, and the activation now running
// skips what is gone, whereas this object itself or one outside it may be in the middle of its hooks.
void ControlSchemeSwitch::Awake() {
    const auto& unused = eng::Input::touchSupported() ? desktopControls : touchControls;
    for (const eng::Ref<eng::GameObject>& entry : unused) {
        eng::GameObject* object = entry.Get();
        if (!object)
            continue;
        if (&object->transform() == &transform() || !object->transform().IsChildOf(transform())) {
            eng::Log::Error("ControlSchemeSwitch on \"" + name() + "\": \"" + object->name() +
                            "\" is not below it and is left as it is");
            continue;
        }
        gameObject().world().DestroyImmediate(*object);
    }
}

}  // namespace Kelvane::UI
