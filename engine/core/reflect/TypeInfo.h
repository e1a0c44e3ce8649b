#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

class Component;
class GameObject;
class Object;
struct RecordInfo;
struct EnumInfo;

/// The kinds of value a reflected field can hold.
enum class FieldKind : std::uint8_t {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    LayerMask,
    ObjectRef,     // Ref<GameObject>
    ComponentRef,  // Ref<SomeComponent>
    AssetRef,      // AssetRef<SomeAsset>
    Array,         // std::vector<element>
    Record,        // a plain settings struct with its own fields
};

const char* ToString(FieldKind kind);

/// One reflected field: where it lives in its owner and how to read, write and copy it without
/// knowing its C++ type. `access` maps the owner (component or record) to the field's address.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    void* (*access)(void* owner) = nullptr;
    void (*copy)(void* dstField, const void* srcField) = nullptr;

    // Enum
    const EnumInfo* (*enumInfo)() = nullptr;
    std::int64_t (*getEnum)(const void* field) = nullptr;
    void (*setEnum)(void* field, std::int64_t value) = nullptr;
    // ObjectRef / ComponentRef: the referenced type (GameObject or a component type)
    std::type_index refType = typeid(void);
    Object* (*getRef)(const void* field) = nullptr;
    void (*setRef)(void* field, Object* target) = nullptr;
    // AssetRef: the asset type; the path is a std::string inside the field
    std::type_index assetType = typeid(void);
    std::string* (*assetPath)(void* field) = nullptr;
    void (*setAsset)(void* field, std::shared_ptr<void> asset) = nullptr;
    // Array
    std::size_t (*size)(const void* field) = nullptr;
    void (*resize)(void* field, std::size_t count) = nullptr;
    void* (*at)(void* field, std::size_t index) = nullptr;
    std::shared_ptr<FieldInfo> element;  // access is the identity for elements
    // Record
    const RecordInfo* (*record)() = nullptr;
};

/// A plain settings struct's fields.
struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view name) const;
};

/// Names and values of a reflected enum.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, std::int64_t>> values;
    const std::int64_t* Find(std::string_view name) const;
    const std::string* NameOf(std::int64_t value) const;
};

/// Argument kinds of a named operation.
enum class ArgKind : std::uint8_t { None, Int, Float, String, Bool, Object };

/// "no argument", "an int", "a float", "a string", "a bool" or "an object", for messages.
const char* ToString(ArgKind kind);

/// The argument of a call by name; only the member matching the operation's ArgKind is read.
struct OpArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    GameObject* object = nullptr;
};

/// A named operation callable by name (animation events, delayed invokes, button bindings).
struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    void (*invoke)(Component& target, const OpArg& arg) = nullptr;
};

/// A registered type: a component type (with a factory), or a static service that is only
/// auto-loadable. Fields and operations of registered base types are inherited.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;
    std::vector<FieldInfo> fields;  // own fields; see ForEachField for inherited ones
    std::vector<OpInfo> ops;
    void (*autoLoad)() = nullptr;  // static initialisation run by the start-up auto-loader
    bool abstract = false;

    bool IsA(const TypeInfo& other) const;
    /// Own or inherited field by name.
    const FieldInfo* FindField(std::string_view fieldName) const;
    /// Own or inherited operation by name; a derived type's operation hides the base's.
    const OpInfo* FindOp(std::string_view opName) const;
    /// Visits inherited fields first, then own fields.
    void ForEachField(const std::function<void(const FieldInfo&)>& visit) const;
};

}  // namespace eng
