#include "game/player/MenuSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/Events.h"

namespace Kelvane {

void MenuSoundManager::Reflect(eng::TypeBuilder<MenuSoundManager>& type) {
    type.Field<&MenuSoundManager::clickSource>("clickSource");
}

void MenuSoundManager::Awake() {
    Zorvik::Events::MenuClickSound += {this, &MenuSoundManager::OnMenuClickSound};
}

void MenuSoundManager::OnDestroy() {
    Zorvik::Events::MenuClickSound -= {this, &MenuSoundManager::OnMenuClickSound};
}

void MenuSoundManager::OnMenuClickSound() {
    if (eng::AudioSource* source = clickSource.Get())
        source->Play();
}

}  // namespace Kelvane
