/*
 * Turns JSON values into typed C++ values and stores them in reflected fields through raw
 * addresses. SetValue picks the conversion from the field's kind and calls itself for array
 * elements and, by way of SetRecord, for record members, extending the place by one index or key
 * per level. The Read functions return an empty optional once a problem has been added, so a bad
 * value does not stop the walk and later problems are still found. References other than null are
 * only checked for their shape and queued, to be resolved by the caller.
 */
#include "engine/core/content/detail/FieldReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

#include "engine/core/content/detail/FileOrderMap.h"
#include "engine/core/content/detail/FilePlace.h"
#include "engine/core/content/detail/FileProblems.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/object/Layers.h"
#include "engine/core/reflect/TypeInfo.h"

namespace eng {

// The loader's JSON value type (SceneLoader.cpp); the only one the reader is compiled for.
using LoaderJson = nlohmann::basic_json<FileOrderMap>;

using problem_text::Quoted;

namespace {

/// {"path": "Root/Child"} or {"prefab": "Name"}.
bool IsNamedReference(const LoaderJson& value) {
    // The size check also guards begin(), which has no member to point at in an empty object. An
    // object with both "path" and "prefab" is refused here because it has two members.
    if (!value.is_object() || value.size() != 1)
        return false;
    const auto only = value.begin();
    return (only.key() == "path" || only.key() == "prefab") && only->is_string();
}

// The address carries no type, so T must be exactly the type of the field's storage. An empty
// optional means the problem is already reported, and the old value stays.
template <class T>
void Store(void* address, std::optional<T> read) {
    if (read)
        *static_cast<T*>(address) = std::move(*read);
}

}  // namespace

template <class Json>
void FieldReader<Json>::SetValue(const FieldInfo& f, void* address, const Json& value,
                                 const FilePlace& place) {
    switch (f.kind) {
        case FieldKind::Bool:
            Store(address, ReadBool(value, place));
            break;
        case FieldKind::Int:
            Store(address, ReadInt(value, place));
            break;
        case FieldKind::Float:
            Store(address, ReadFloat(value, place));
            break;
        case FieldKind::String:
            Store(address, ReadString(value, place));
            break;
        case FieldKind::AssetRef:
            // The field's own accessor finds the path string inside the storage, so this case need
            // not know the concrete type of the asset reference.
            if (auto path = ReadString(value, place, "an asset path"))
                *f.assetPath(address) = std::move(*path);
            break;
        case FieldKind::Enum:
            SetEnum(f, address, value, place);
            break;
        case FieldKind::Vector2:
            Store(address, ReadVector<Vector2>(value, place));
            break;
        case FieldKind::Vector3:
            Store(address, ReadVector<Vector3>(value, place));
            break;
        case FieldKind::Vector4:
            Store(address, ReadVector<Vector4>(value, place));
            break;
        case FieldKind::Quaternion:
            Store(address, ReadRotation(value, place));
            break;
        case FieldKind::Color:
            Store(address, ReadColor(value, place));
            break;
        case FieldKind::LayerMask:
            Store(address, ReadMask(value, place));
            break;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            QueueReference(f, address, value, place);
            break;
        case FieldKind::Array:
            if (!value.is_array()) {
                problems_.Expected(place, "an array", value);
                break;
            }
            // Sized once here: element addresses are kept for the reference pass.
            f.resize(address, value.size());
            // The array takes the file's length even when elements are bad. For an array of
            // integers, [1, "x", 3] gives three elements, reports the one at index 1 and leaves
            // that element as resize made it.
            for (std::size_t i = 0; i < value.size(); ++i) {
                SetValue(*f.element, f.at(address, i), value[i], place.Index(i));
            }
            break;
        case FieldKind::Record:
            SetRecord(*f.record(), address, value, place);
            break;
    }
}

template <class Json>
void FieldReader<Json>::SetRecord(const RecordInfo& record, void* address, const Json& value,
                                  const FilePlace& place) {
    if (!value.is_object()) {
        problems_.Expected(place, "an object of field values", value);
        return;
    }
    // Only the members present in the file are visited, so a field the file does not mention keeps
    // its value. An unknown key is reported and skipped, and the members after it are still set.
    for (const auto& [key, inner] : value.items()) {
        const FieldInfo* field = record.FindField(key);
        if (!field) {
            problems_.Add(place.Key(key), "no field " + Quoted(key) + " in this record");
            continue;
        }
        // The temporary place refers to the parent place and the key's text, and both last for the
        // whole of this call.
        SetValue(*field, field->access(address), inner, place.Key(key));
    }
}

template <class Json>
void FieldReader<Json>::SetEnum(const FieldInfo& f, void* address, const Json& value,
                                const FilePlace& place) {
    // An integer has to fit an int but is not compared here with the registered names, so enums
    // without registered names can still be set.
    if (value.is_number_integer()) {
        if (auto v = ReadInt(value, place))
            f.setEnum(address, *v);
        return;
    }
    if (!value.is_string()) {
        problems_.Expected(place, "an enum value name or integer", value);
        return;
    }
    const EnumInfo* info = f.enumInfo();
    if (!info) {
        problems_.Add(place, "this enum has no registered value names; give the value as an integer");
        return;
    }
    if (const std::int64_t* v = info->Find(value.template get_ref<const std::string&>())) {
        f.setEnum(address, *v);
        return;
    }
    // The problem lists the accepted names in registration order as values holds them, with the
    // comma put before every name but the first: names A and B give "A, B".
    std::string names;
    for (const auto& [name, v] : info->values) names += (names.empty() ? "" : ", ") + name;
    problems_.Add(place, info->name + " has no value " + value.dump() + " (values: " + names + ")");
}

template <class Json>
void FieldReader<Json>::QueueReference(const FieldInfo& f, void* address, const Json& value,
                                       const FilePlace& place) {
    // Null needs no target, so it is set at once and never reaches the queue.
    if (value.is_null()) {
        f.setRef(address, nullptr);
        return;
    }
    if (value.is_number_integer()) {
        // ReadId is called only for its range check and its problem. The number itself is dropped,
        // as the queued entry points at the JSON value.
        if (!ReadId(value, place))
            return;
    } else if (!IsNamedReference(value)) {
        problems_.Expected(place, "null, an id, {\"path\": \"Root/Child\"} or {\"prefab\": \"Name\"}", value);
        return;
    }
    // The field description, the storage and the JSON value are held by pointer, so all three must
    // stay where they are until the entry is resolved. An array that holds queued references must
    // therefore not be resized in between. Until resolution the field keeps its old value.
    references_.push_back({&f, address, &value, place.ToString()});
}

template <class Json>
std::optional<bool> FieldReader<Json>::ReadBool(const Json& value, const FilePlace& place) {
    // There is no conversion from numbers: 0 and 1 are reported like any other wrong type.
    if (!value.is_boolean()) {
        problems_.Expected(place, "true or false", value);
        return std::nullopt;
    }
    return value.template get<bool>();
}

template <class Json>
std::optional<std::string> FieldReader<Json>::ReadString(const Json& value, const FilePlace& place,
                                                         std::string_view what) {
    if (!value.is_string()) {
        problems_.Expected(place, what, value);
        return std::nullopt;
    }
    return value.template get<std::string>();
}

template <class Json>
std::optional<int> FieldReader<Json>::ReadInt(const Json& value, const FilePlace& place) {
    // The test is on how the number is written, so 3.0 is refused although its value is whole.
    if (!value.is_number_integer()) {
        problems_.Expected(place, "an integer", value);
        return std::nullopt;
    }
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // form is compared in its own 64-bit type. Without the check get<int>() would narrow silently:
    // 4294967295 would typically arrive as -1.
    const bool tooBig =
        value.is_number_unsigned()
            ? value.template get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
            : value.template get<std::int64_t>() < std::numeric_limits<int>::min() ||
                  value.template get<std::int64_t>() > std::numeric_limits<int>::max();
    if (tooBig) {
        problems_.Add(place, "integer " + value.dump() + " is out of range");
        return std::nullopt;
    }
    return value.template get<int>();
}

template <class Json>
std::optional<float> FieldReader<Json>::ReadFloat(const Json& value, const FilePlace& place) {
    if (!value.is_number()) {
        problems_.Expected(place, "a number", value);
        return std::nullopt;
    }
    // Integers of any size fit a float's range; a double may not.
    const double number = value.template get<double>();
    // The check comes before the cast because converting a double beyond the float range is
    // undefined behaviour. 1e39 is refused, while a number that merely has too many digits is
    // rounded.
    if (value.is_number_float() && std::abs(number) > std::numeric_limits<float>::max()) {
        problems_.Add(place, "number " + value.dump() + " is out of range for a float");
        return std::nullopt;
    }
    return static_cast<float>(number);
}

template <class Json>
std::optional<std::int64_t> FieldReader<Json>::ReadId(const Json& value, const FilePlace& place) {
    if (!value.is_number_integer()) {
        problems_.Expected(place, "an integer", value);
        return std::nullopt;
    }
    // Only the unsigned form can exceed the signed 64-bit range: 9223372036854775808 is refused.
    // Negative ids pass this check.
    if (value.is_number_unsigned() &&
        value.template get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
        problems_.Add(place, "integer " + value.dump() + " is out of range");
        return std::nullopt;
    }
    return value.template get<std::int64_t>();
}

template <class Json>
bool FieldReader<Json>::ReadNumbers(const Json& value, std::size_t count, float* out,
                                    const FilePlace& place) {
    // A wrong length is reported once for the whole array, and `out` is left untouched. Otherwise
    // `out` must have room for `count` floats.
    if (!value.is_array() || value.size() != count) {
        problems_.Expected(place, "an array of " + std::to_string(count) + " numbers", value);
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        // Each element is read before `ok` is consulted, so two bad elements give two problems. A
        // bad one leaves 0 in its slot, and callers must discard `out` when the result is false.
        auto n = ReadFloat(value[i], place.Index(i));
        ok = ok && n;
        out[i] = n.value_or(0);
    }
    return ok;
}

template <class Json>
template <class V>
std::optional<V> FieldReader<Json>::ReadVector(const Json& value, const FilePlace& place) {
    // Sized for the largest vector; the smaller ones use only the first two or three slots.
    float n[4] = {0, 0, 0, 0};
    if constexpr (std::is_same_v<V, Vector2>) {
        if (ReadNumbers(value, 2, n, place))
            return Vector2(n[0], n[1]);
    } else if constexpr (std::is_same_v<V, Vector3>) {
        if (ReadNumbers(value, 3, n, place))
            return Vector3(n[0], n[1], n[2]);
    } else {
        // Stops a new vector type from being silently read as four numbers.
        static_assert(std::is_same_v<V, Vector4>);
        if (ReadNumbers(value, 4, n, place))
            return Vector4(n[0], n[1], n[2], n[3]);
    }
    return std::nullopt;
}

template <class Json>
std::optional<Quaternion> FieldReader<Json>::ReadRotation(const Json& value, const FilePlace& place) {
    if (value.is_array() && value.size() == 3) {
        if (auto euler = ReadVector<Vector3>(value, place))
            return Quaternion::Euler(*euler);
        // ReadVector has already reported the bad element, so falling through to the general
        // message would report it twice.
        return std::nullopt;
    }
    // Four members and all four names present means there are no others. The names must be checked
    // first, because indexing a const JSON object with a missing key is undefined.
    if (value.is_object() && value.size() == 4 && value.contains("x") && value.contains("y") &&
        value.contains("z") && value.contains("w")) {
        // All four components are read before any is tested, so every bad one is reported. They
        // are passed on as read, without normalising.
        std::optional<float> c[4] = {
            ReadFloat(value["x"], place.Key("x")), ReadFloat(value["y"], place.Key("y")),
            ReadFloat(value["z"], place.Key("z")), ReadFloat(value["w"], place.Key("w"))};
        if (!c[0] || !c[1] || !c[2] || !c[3])
            return std::nullopt;
        return Quaternion(*c[0], *c[1], *c[2], *c[3]);
    }
    problems_.Expected(place, "Euler degrees [x, y, z] or a quaternion {\"x\", \"y\", \"z\", \"w\"}", value);
    return std::nullopt;
}

template <class Json>
std::optional<Color> FieldReader<Json>::ReadColor(const Json& value, const FilePlace& place) {
    if (value.is_string()) {
        // A string that FromHex does not accept falls through to the message at the end, which
        // lists the accepted forms.
        if (auto c = Color::FromHex(value.template get_ref<const std::string&>()))
            return c;
    } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha starts at 1 and is overwritten only by a fourth number: [1, 0.5, 0] gives (1, 0.5,
        // 0, 1). Components are not clamped here.
        float c[4] = {0, 0, 0, 1};
        if (!ReadNumbers(value, value.size(), c, place))
            return std::nullopt;
        return Color(c[0], c[1], c[2], c[3]);
    }
    problems_.Expected(place, "[r, g, b], [r, g, b, a], \"#RRGGBB\" or \"#RRGGBBAA\"", value);
    return std::nullopt;
}

template <class Json>
std::optional<int> FieldReader<Json>::ReadLayer(const Json& value, const FilePlace& place) {
    if (value.is_string()) {
        const int layer = Layers::NameToLayer(value.template get_ref<const std::string&>());
        if (layer < 0)
            problems_.Add(place, "no layer named " + value.dump());
        return layer < 0 ? std::nullopt : std::optional<int>(layer);
    }
    // The range is tested in 64 bits before narrowing to int. An unsigned value too large for the
    // signed type turns negative and fails the first test: 18446744073709551615 becomes -1.
    if (value.is_number_integer() && value.template get<std::int64_t>() >= 0 &&
        value.template get<std::int64_t>() < Layers::Count) {
        return value.template get<int>();
    }
    problems_.Expected(place, "a layer name or a layer number 0-31", value);
    return std::nullopt;
}

template <class Json>
std::optional<LayerMask> FieldReader<Json>::ReadMask(const Json& value, const FilePlace& place) {
    // Negative numbers are stored as signed, so -1 is not accepted as a way to write a full mask.
    if (value.is_number_unsigned() && value.template get<std::uint64_t>() <= 0xffffffffu) {
        return LayerMask(value.template get<std::uint32_t>());
    }
    if (!value.is_array()) {
        problems_.Expected(place, "a mask (0 to 4294967295) or a list of layer names", value);
        return std::nullopt;
    }
    LayerMask mask;
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& name = value[i];
        // A non-string entry shares the -1 of an unknown name, and the code below picks the
        // message. Layer numbers are thus not accepted inside a list.
        const int layer =
            name.is_string() ? Layers::NameToLayer(name.template get_ref<const std::string&>()) : -1;
        if (layer >= 0) {
            // Names for layers 3 and 5 add 8 and 32. A repeated name sets the same bit again and
            // changes nothing.
            mask.value |= 1u << layer;
            continue;
        }
        // One bad entry rejects the whole mask, but the loop goes on so that the others are
        // checked too.
        ok = false;
        if (name.is_string()) {
            problems_.Add(place.Index(i), "no layer named " + name.dump());
        } else {
            problems_.Expected(place.Index(i), "a layer name", name);
        }
    }
    return ok ? std::optional<LayerMask>(mask) : std::nullopt;
}

// The member bodies exist only in this file, so other files link against these instantiations.
// Instantiating the class does not cover its member template ReadVector, which is why each vector
// type is listed separately.
template class FieldReader<LoaderJson>;
template std::optional<Vector2> FieldReader<LoaderJson>::ReadVector(const LoaderJson&, const FilePlace&);
template std::optional<Vector3> FieldReader<LoaderJson>::ReadVector(const LoaderJson&, const FilePlace&);
template std::optional<Vector4> FieldReader<LoaderJson>::ReadVector(const LoaderJson&, const FilePlace&);

}  // namespace eng
