#pragma once

#include <vector>

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}  // namespace eng

namespace Kelvane::UI {

/// Keeps the controls of the way the game is played and removes the others when it wakes: on a touch
/// screen (eng::Input::touchSupported) the objects of `desktopControls` are destroyed, otherwise those
/// of `touchControls`. It sits on an interface's root, before the root's CanvasManager, so that the
/// panels removed are never gathered or subscribed. Objects that are not below its own are left as
/// they are (and reported once).
class ControlSchemeSwitch final : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> touchControls;
    std::vector<eng::Ref<eng::GameObject>> desktopControls;

    static void Reflect(eng::TypeBuilder<ControlSchemeSwitch>& type);

protected:
    void Awake() override;
};

}  // namespace Kelvane::UI
