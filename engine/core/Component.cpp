/*
 * Answers a component's object-level queries by asking its GameObject, so the owner must be set
 * before these are called.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->CompareTag(t);
}
// typeid on *this gives the most derived type, even through a base reference.
const TypeInfo* Component::Type() const {
    return TypeRegistry::Find(std::type_index(typeid(*this)));
}

}  // namespace eng
