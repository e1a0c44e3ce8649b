#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/core/Base.h"

namespace Kelvane {

class PlayerBehaviour;

/// Fires by itself, one request a frame, while the aim ray rests on a living soldier.
class PlayerAutoshoot : public Zorvik::Core::Base {
public:
    bool isEnabled = true;
    /// Take isEnabled from the saved auto-shoot setting at creation.
    bool useSavedData = true;

    static void Reflect(eng::TypeBuilder<PlayerAutoshoot>& type);

protected:
    void Awake() override;
    void Update() override;

private:
    eng::Ref<PlayerBehaviour> player;
};

}  // namespace Kelvane
