#pragma once

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"

namespace eng {
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace Kelvane {

/// Plays the menu click whenever a menu button asks for it (Events.MenuClickSound).
class MenuSoundManager final : public eng::Behaviour {
public:
    /// Its clip is the click.
    eng::Ref<eng::AudioSource> clickSource;

    static void Reflect(eng::TypeBuilder<MenuSoundManager>& type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMenuClickSound();
};

}  // namespace Kelvane
