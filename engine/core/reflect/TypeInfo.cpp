#include "engine/core/reflect/TypeInfo.h"

namespace eng {

const char* ToString(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::String:
            return "a string";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Object:
            return "an object";
    }
    return "?";
}

const char* ToString(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::Vector2:
            return "Vector2";
        case FieldKind::Vector3:
            return "Vector3";
        case FieldKind::Vector4:
            return "Vector4";
        case FieldKind::Quaternion:
            return "Quaternion";
        case FieldKind::Color:
            return "Color";
        case FieldKind::LayerMask:
            return "LayerMask";
        case FieldKind::ObjectRef:
            return "object reference";
        case FieldKind::ComponentRef:
            return "component reference";
        case FieldKind::AssetRef:
            return "asset reference";
        case FieldKind::Array:
            return "array";
        case FieldKind::Record:
            return "record";
    }
    return "?";
}

const FieldInfo* RecordInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName)
            return &f;
    }
    return nullptr;
}

const std::int64_t* EnumInfo::Find(std::string_view valueName) const {
    for (const auto& [n, v] : values) {
        if (n == valueName)
            return &v;
    }
    return nullptr;
}

const std::string* EnumInfo::NameOf(std::int64_t value) const {
    for (const auto& [n, v] : values) {
        if (v == value)
            return &n;
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other)
            return true;
    }
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName)
                return &f;
        }
    }
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view opName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const OpInfo& op : t->ops) {
            if (op.name == opName)
                return &op;
        }
    }
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& visit) const {
    if (base)
        base->ForEachField(visit);
    for (const FieldInfo& f : fields) visit(f);
}

}  // namespace eng
