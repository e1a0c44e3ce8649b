#pragma once

#include <vector>

#include "engine/core/object/Component.h"
#include "game/player/TextureType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace Kelvane {

/// The footsteps' table of grounds, searched in order: a data-only component on a prefab that the
/// characters' footstep components share.
class FootsetpData final : public eng::Component {
public:
    std::vector<TextureType> textureTypes;

    static void Reflect(eng::TypeBuilder<FootsetpData>& type);

protected:
    /// Loads the clips the file names.
    void OnValidate() override;
};

}  // namespace Kelvane
