#pragma once

#include <string>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"

namespace eng {

namespace reflect {
template <class R>
class RecordBuilder;
}

/// How a surface looks: a colour (alpha is the opacity of transparent surfaces), an optional main
/// texture by name (see TextureLibrary) repeated `tiling` times across the mesh's uvs, and whether
/// it is blended over what is behind it.
struct Material {
    Color color = Color::white;
    std::string texture;  // empty: the colour alone
    Vector2 tiling{1, 1};
    bool transparent = false;

    static void Reflect(reflect::RecordBuilder<Material>& record);
};

}  // namespace eng
