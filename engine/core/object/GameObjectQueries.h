#pragma once

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"

namespace eng {

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy())
            continue;
        if (T* found = go.GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* found = GetComponent<T>())
        return found;
    for (const Transform* child : transform_->children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto visit = [&](auto& self, const GameObject& go) -> void {
        if (!includeInactive && !go.activeInHierarchy())
            return;
        go.GetComponents(out);
        for (const Transform* child : go.transform().children()) self(self, child->gameObject());
    };
    visit(visit, *this);
    return out;
}

}  // namespace eng
