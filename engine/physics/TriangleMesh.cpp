#include "engine/physics/TriangleMesh.h"

#include <algorithm>

namespace eng {

bool TriangleMesh::IsValid() const {
    const auto count = static_cast<std::int32_t>(vertices.size());
    return indices.size() % 3 == 0 && std::all_of(indices.begin(), indices.end(),
                                                  [count](std::int32_t i) { return i >= 0 && i < count; });
}

}  // namespace eng
