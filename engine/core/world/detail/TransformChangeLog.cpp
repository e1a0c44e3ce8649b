#include "engine/core/world/detail/TransformChangeLog.h"

#include "engine/core/object/Transform.h"

namespace eng::detail {

bool TransformChangeLog::Contains(const Transform& transform) const {
    const std::uint32_t slot = transform.changeSlot_;
    return slot < entries_.size() && entries_[slot] == &transform;
}

void TransformChangeLog::Add(Transform& transform) {
    if (Contains(transform))
        return;
    transform.changeSlot_ = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(&transform);
}

void TransformChangeLog::Forget(Transform& transform) {
    if (!Contains(transform))
        return;
    entries_[transform.changeSlot_] = nullptr;
    transform.changeSlot_ = Transform::kNotLogged;
}

void TransformChangeLog::Clear() {
    for (Transform* transform : entries_) {
        if (transform)
            transform->changeSlot_ = Transform::kNotLogged;
    }
    entries_.clear();
}

}  // namespace eng::detail
