#include "game/ui/hud/PanelFocus.h"

#include "engine/core/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace Kelvane::UI {

void FocusFirstButton(eng::GameObject& panel) {
    for (eng::Button* button : panel.GetComponentsInChildren<eng::Button>())
        if (button->interactable()) {
            eng::EventSystem::current().SetSelectedGameObject(&button->gameObject());
            return;
        }
}

}  // namespace Kelvane::UI
