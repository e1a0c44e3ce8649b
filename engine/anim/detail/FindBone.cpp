/*
 * Searches a hierarchy by name in pre-order: a child's whole subtree is tried before the child's
 * next sibling.
 */
#include "engine/anim/detail/FindBone.h"

#include "engine/core/object/Transform.h"

namespace eng::detail {

Transform* FindBone(const Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->name() == name)
            return child;
        if (Transform* found = FindBone(*child, name))
            return found;
    }
    return nullptr;
}

}  // namespace eng::detail
