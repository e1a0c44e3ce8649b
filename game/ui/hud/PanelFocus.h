#pragma once

namespace eng {
class GameObject;
}  // namespace eng

namespace Kelvane::UI {

/// Gives the keyboard and gamepad focus to the first interactable button under `panel`, so that a
/// menu panel can be worked without a pointer as soon as it shows. Nothing happens without one.
void FocusFirstButton(eng::GameObject& panel);

}  // namespace Kelvane::UI
