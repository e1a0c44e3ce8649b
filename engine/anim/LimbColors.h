#pragma once

#include "engine/core/math/Color.h"

namespace eng {

namespace reflect {
template <class R>
class RecordBuilder;
}

/// The colours a RigLimbs draws a humanoid in, by body region: `skin` for the neck, head and
/// hands, `legs` for the hips and legs, `feet` for the feet, `helmet` for the helmet, and `body`
/// for the spine, chest, arms and any bone a humanoid rig does not name.
struct LimbColors {
    Color body{0.6f, 0.6f, 0.6f, 1};
    Color legs{0.4f, 0.4f, 0.45f, 1};
    Color feet{0.2f, 0.2f, 0.2f, 1};
    Color skin{0.85f, 0.68f, 0.55f, 1};
    Color helmet{0.35f, 0.38f, 0.25f, 1};

    static void Reflect(reflect::RecordBuilder<LimbColors>& record);
};

}  // namespace eng
