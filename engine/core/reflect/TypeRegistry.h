#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Layers.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflect/AssetRef.h"
#include "engine/core/reflect/TypeInfo.h"

namespace eng {

class Component;
class GameObject;

/// The process-wide registry of reflected types, in registration order. The engine's types
/// (declared beside their classes with EngineType) come first, added on the registry's first use;
/// the game registers its types once at start-up, in definition order, which is also the order in
/// which the auto-loader initialises auto-loadable types.
class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Of() {
        return Find(std::type_index(typeid(T)));
    }
    /// Every registered type in registration order.
    static const std::vector<const TypeInfo*>& All();
    static const EnumInfo* FindEnum(std::type_index type);

    /// Adds a type; a second registration of the same name or C++ type is logged and ignored
    /// (the first stays). `base` must already be registered (null for root types).
    static TypeInfo* Add(std::unique_ptr<TypeInfo> info);
    static void AddEnum(std::type_index type, std::unique_ptr<EnumInfo> info);

    /// Calls the named operation on the component; logs and returns false when the type has no
    /// such operation or the argument kind does not match.
    static bool Invoke(Component& target, std::string_view operation, const OpArg& arg = {});
};

namespace reflect {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {
    using Asset = T;
};
template <class T>
concept Reflectable = requires {
    T::Reflect;
};

template <class Owner>
Owner* OwnerCast(void* owner) {
    if constexpr (std::is_base_of_v<Component, Owner>) {
        return static_cast<Owner*>(static_cast<Component*>(owner));
    } else {
        return static_cast<Owner*>(owner);
    }
}

template <class M>
void FillLeaf(FieldInfo& f);

template <class R>
const RecordInfo* RecordOf();

/// Fills kind and the type-erased operations for a value of type M.
template <class M>
void FillValue(FieldInfo& f) {
    f.copy = [](void* d, const void* s) { *static_cast<M*>(d) = *static_cast<const M*>(s); };
    if constexpr (std::is_same_v<M, bool>) {
        f.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<M, int>) {
        f.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<M, float>) {
        f.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<M, std::string>) {
        f.kind = FieldKind::String;
    } else if constexpr (std::is_enum_v<M>) {
        f.kind = FieldKind::Enum;
        f.enumInfo = [] { return TypeRegistry::FindEnum(typeid(M)); };
        f.getEnum = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const M*>(p)); };
        f.setEnum = [](void* p, std::int64_t v) { *static_cast<M*>(p) = static_cast<M>(v); };
    } else if constexpr (std::is_same_v<M, Vector2>) {
        f.kind = FieldKind::Vector2;
    } else if constexpr (std::is_same_v<M, Vector3>) {
        f.kind = FieldKind::Vector3;
    } else if constexpr (std::is_same_v<M, Vector4>) {
        f.kind = FieldKind::Vector4;
    } else if constexpr (std::is_same_v<M, Quaternion>) {
        f.kind = FieldKind::Quaternion;
    } else if constexpr (std::is_same_v<M, Color>) {
        f.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<M, LayerMask>) {
        f.kind = FieldKind::LayerMask;
    } else if constexpr (IsRef<M>::value) {
        using Target = typename IsRef<M>::Target;
        f.kind = std::is_same_v<Target, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
        f.refType = typeid(Target);
        f.getRef = [](const void* p) -> Object* { return static_cast<const M*>(p)->Get(); };
        f.setRef = [](void* p, Object* target) { *static_cast<M*>(p) = M(dynamic_cast<Target*>(target)); };
    } else if constexpr (IsAssetRef<M>::value) {
        using Asset = typename IsAssetRef<M>::Asset;
        f.kind = FieldKind::AssetRef;
        f.assetType = typeid(Asset);
        f.assetPath = [](void* p) { return &static_cast<M*>(p)->path; };
        f.setAsset = [](void* p, std::shared_ptr<void> a) {
            static_cast<M*>(p)->asset = std::static_pointer_cast<Asset>(a);
        };
    } else if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        f.kind = FieldKind::Array;
        f.size = [](const void* p) { return static_cast<const M*>(p)->size(); };
        f.resize = [](void* p, std::size_t n) { static_cast<M*>(p)->resize(n); };
        f.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
        f.element = std::make_shared<FieldInfo>();
        f.element->name = "element";
        f.element->access = [](void* p) { return p; };
        FillValue<E>(*f.element);
    } else if constexpr (Reflectable<M>) {
        f.kind = FieldKind::Record;
        f.record = &RecordOf<M>;
    } else {
        static_assert(sizeof(M) == 0, "this field type cannot be reflected");
    }
}

template <auto Member>
struct MemberTraits;
template <class Owner, class M, M Owner::*Member>
struct MemberTraits<Member> {
    using OwnerType = Owner;
    using ValueType = M;
};

template <class Owner, auto Member>
FieldInfo MakeField(std::string name) {
    FieldInfo f;
    f.name = std::move(name);
    f.access = [](void* owner) -> void* { return &(OwnerCast<Owner>(owner)->*Member); };
    FillValue<typename MemberTraits<Member>::ValueType>(f);
    return f;
}

/// Builds the field list of a record (plain settings struct) inside its static Reflect.
template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}
    template <auto Member>
    RecordBuilder& Field(std::string name) {
        info_.fields.push_back(MakeField<R, Member>(std::move(name)));
        return *this;
    }

private:
    RecordInfo& info_;
};

template <class R>
const RecordInfo* RecordOf() {
    static const RecordInfo info = [] {
        RecordInfo r;
        r.name = typeid(R).name();
        RecordBuilder<R> builder(r);
        R::Reflect(builder);
        return r;
    }();
    return &info;
}

template <class Arg>
constexpr ArgKind ArgKindOf() {
    using A = std::remove_cvref_t<Arg>;
    if constexpr (std::is_same_v<A, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<A, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<A, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<A, GameObject*>)
        return ArgKind::Object;
    else
        static_assert(sizeof(A) == 0,
                      "operations take no argument or one int, float, string, bool or GameObject*");
}

template <auto Fn>
struct OpTraits;
template <class Owner, void (Owner::*Fn)()>
struct OpTraits<Fn> {
    static constexpr ArgKind kind = ArgKind::None;
    static void Invoke(Component& c, const OpArg&) { (static_cast<Owner&>(c).*Fn)(); }
};
template <class Owner, class A, void (Owner::*Fn)(A)>
struct OpTraits<Fn> {
    static constexpr ArgKind kind = ArgKindOf<A>();
    static void Invoke(Component& c, const OpArg& arg) {
        Owner& o = static_cast<Owner&>(c);
        if constexpr (kind == ArgKind::Int)
            (o.*Fn)(arg.i);
        else if constexpr (kind == ArgKind::Float)
            (o.*Fn)(arg.f);
        else if constexpr (kind == ArgKind::Bool)
            (o.*Fn)(arg.b);
        else if constexpr (kind == ArgKind::String)
            (o.*Fn)(arg.s);
        else
            (o.*Fn)(arg.object);
    }
};

}  // namespace reflect

/// Describes a type being registered: its fields and named operations.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo* info) : info_(info) {}

    /// A serialized field: settable from scene files, copied by Instantiate, remapped if a reference.
    template <auto Member>
    TypeBuilder& Field(std::string name) {
        if (info_)
            info_->fields.push_back(reflect::MakeField<T, Member>(std::move(name)));
        return *this;
    }
    /// An operation callable by name; takes no argument or one int, float, string, bool or GameObject*.
    template <auto Fn>
    TypeBuilder& Op(std::string name) {
        if (info_) {
            info_->ops.push_back(
                {std::move(name), reflect::OpTraits<Fn>::kind, &reflect::OpTraits<Fn>::Invoke});
        }
        return *this;
    }
    /// Marks the type auto-loadable: `init` runs once at start-up, before the first scene.
    TypeBuilder& AutoLoad(void (*init)()) {
        if (info_)
            info_->autoLoad = init;
        return *this;
    }

private:
    TypeInfo* info_;
};

/// Registers component type T (derived from registered `Base`, or `void` for none) under `name`,
/// calling `T::Reflect(TypeBuilder<T>&)` when T declares one. Abstract types get no factory.
template <class T, class Base = void>
TypeBuilder<T> RegisterType(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        info->base = TypeRegistry::Of<Base>();
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
            info->abstract = true;
        } else {
            info->create = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
        }
    }
    TypeInfo* added = TypeRegistry::Add(std::move(info));
    TypeBuilder<T> builder(added);
    if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) {
        if (added)
            T::Reflect(builder);
    }
    return builder;
}

/// Registers the names of an enum type used in fields.
template <class E>
void RegisterEnum(std::string name, std::vector<std::pair<std::string, E>> values) {
    auto info = std::make_unique<EnumInfo>();
    info->name = std::move(name);
    for (auto& [n, v] : values) info->values.emplace_back(std::move(n), static_cast<std::int64_t>(v));
    TypeRegistry::AddEnum(typeid(E), std::move(info));
}

}  // namespace eng
