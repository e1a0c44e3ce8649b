#pragma once

#include <typeindex>

#include "engine/core/reflect/TypeRegistry.h"

namespace eng {

namespace reflect {

/// An engine type collected for registration: its C++ type, its base (`void` for a root type) and
/// the call that registers it under `name`.
struct PendingEngineType {
    const char* name;
    std::type_index type;
    std::type_index base;
    void (*add)(const char* name);
};

/// Queues the type for the registry's first use; registers it at once when the registry is already
/// in use.
void AddEngineType(const PendingEngineType& type);

}  // namespace reflect

/// The registration of an engine component type, a namespace-scope constant in the source file
/// beside the class's own definitions:
///
///     const EngineType<Transform, Component> kTransformType("Transform");
///
/// Registrations are collected during static initialisation and applied on the registry's first
/// use, before any type the game registers: every base before the types derived from it, otherwise
/// by name, so the order depends neither on the link order nor on the order of static
/// initialisation. `Base` must itself be an engine type (or `void`); `T::Reflect` is called as for
/// RegisterType. The engine modules are linked whole, so the registration of a type that no code
/// names is linked in too. No static initialiser may use the registry: a registration that comes
/// after its first use is added at once, out of that order.
template <class T, class Base = void>
class EngineType {
public:
    explicit EngineType(const char* name) {
        reflect::AddEngineType(
            {name, typeid(T), typeid(Base), [](const char* n) { RegisterType<T, Base>(n); }});
    }
};

}  // namespace eng
