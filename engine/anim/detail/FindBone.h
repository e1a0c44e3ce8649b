#pragma once

#include <string_view>

namespace eng {
class Transform;
}

namespace eng::detail {

/// The first descendant of `root` with this name, depth first (`root` itself excluded); null when
/// there is none. Inactive objects count: a bone is a bone whether it is drawn or not.
Transform* FindBone(const Transform& root, std::string_view name);

}  // namespace eng::detail
