/*
 * Finds a bone's index by scanning for an exact name; the first match wins.
 */
#include "engine/anim/RigDefinition.h"

namespace eng {

int RigDefinition::Find(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace eng
