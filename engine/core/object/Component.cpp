/*
 * Gives components access to their object's identity and to their own reflected type. The
 * accessors follow the back pointer that GameObject sets on attachment, so they must not be called
 * before then, for instance from a constructor.
 */
#include "engine/core/object/Component.h"

#include <typeinfo>

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace eng {

const EngineType<Component> kComponentType("Component");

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
const TypeInfo* Component::Type() const {
    // typeid on a polymorphic object yields the most derived type. Only a successful lookup is
    // cached; an unregistered type is searched for again on the next call.
    if (!type_)
        type_ = TypeRegistry::Find(std::type_index(typeid(*this)));
    return type_;
}

}  // namespace eng
