#pragma once

#include <string>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"

namespace eng {

namespace reflect {
template <class R>
class RecordBuilder;
}

/// One surface of a terrain: a texture by name (see TextureLibrary) tinted by a colour and repeated
/// `tiling` times across the whole terrain.
struct TerrainLayer {
    std::string texture;
    Vector2 tiling{10, 10};
    Color color = Color::white;

    static void Reflect(reflect::RecordBuilder<TerrainLayer>& record);
};

}  // namespace eng
