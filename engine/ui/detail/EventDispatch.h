#pragma once

#include <vector>

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"

namespace eng::detail {

/// Whether a component takes events: an active and enabled behaviour, or any other component of an
/// active object.
inline bool Receives(const Component& component) {
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component))
        return behaviour->isActiveAndEnabled();
    return component.gameObject().activeInHierarchy();
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (dynamic_cast<Handler*>(component.get()) && Receives(*component))
            return true;
    }
    return false;
}

/// Calls `call(handler)` on every component of `object` that implements Handler and takes events,
/// in component order; handlers may destroy or switch off objects meanwhile. Returns whether there
/// was any.
template <class Handler, class Call>
bool Execute(GameObject* object, Call&& call) {
    if (!object)
        return false;
    std::vector<Ref<Component>> found;
    for (const auto& component : object->components()) {
        if (dynamic_cast<Handler*>(component.get()) && Receives(*component))
            found.emplace_back(component.get());
    }
    for (const Ref<Component>& ref : found) {
        Component* component = ref.Get();
        if (component && Receives(*component))
            call(*dynamic_cast<Handler*>(component));
    }
    return !found.empty();
}

/// The object itself or its nearest ancestor that has a Handler taking events; null when none.
template <class Handler>
GameObject* GetEventHandler(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        if (HasHandler<Handler>(t->gameObject()))
            return &t->gameObject();
    }
    return nullptr;
}

/// Executes on GetEventHandler's object; returns it (null when there was none).
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call&& call) {
    GameObject* target = GetEventHandler<Handler>(object);
    Execute<Handler>(target, call);
    return target;
}

}  // namespace eng::detail
