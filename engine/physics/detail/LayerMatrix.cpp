#include "engine/physics/detail/LayerMatrix.h"

#include <string>

#include "engine/core/log/Log.h"

namespace eng::detail {

LayerMatrix::LayerMatrix() {
    rows_.fill(0xffffffffu);
}

void LayerMatrix::Ignore(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
                   " must both be 0-31; ignored");
        return;
    }
    if (ignore) {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    } else {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    }
}

bool LayerMatrix::Ignored(int a, int b) const {
    return a >= 0 && a <= 31 && b >= 0 && b <= 31 && !Collide(a, b);
}

}  // namespace eng::detail
