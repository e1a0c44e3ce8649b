#include "engine/core/SceneLoader.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Instantiate.h"
#include "engine/core/PrefabStore.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace eng {

// Objects keep the file's key order so that fields are set and problems listed in reading order.
using Json = nlohmann::ordered_json;

class ContentDocument {
public:
    std::string path;
    Json json;
    std::vector<ContentProblem> problems;
};

namespace {

std::string Key(const std::string& place, std::string_view key) {
    return place.empty() ? std::string(key) : place + "." + std::string(key);
}

std::string Index(const std::string& place, std::size_t index) {
    return place + "[" + std::to_string(index) + "]";
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

/// A JSON value as a message shows it: scalars as written, containers by their kind.
std::string Shown(const Json& value) {
    if (value.is_array())
        return "an array";
    if (value.is_object())
        return "an object";
    std::string text = value.dump();
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

const Json* Member(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

/// Builds one file's objects and collects its problems.
class SceneLoader::FileBuilder {
public:
    FileBuilder(const ContentDocument& document, SceneHandle scene, std::vector<ContentProblem>& problems)
        : document_(document),
          scene_(scene),
          problems_(problems),
          problemsBefore_(problems.size()),
          world_(World::Current()) {}

    bool BuildScene() {
        const Json* objects = Top("objects", "an object with an \"objects\" array");
        if (!objects)
            return false;
        if (!objects->is_array()) {
            Expected("objects", "an array of objects", *objects);
            return false;
        }
        for (std::size_t i = 0; i < objects->size(); ++i)
            BuildNode((*objects)[i], nullptr, Index("objects", i));
        return Finish();
    }

    GameObject* BuildPrefab() {
        const Json* root = Top("root", "an object with a \"root\" object");
        if (!root)
            return nullptr;
        GameObject* built = BuildNode(*root, nullptr, "root");
        if (!Finish()) {
            if (built)
                world_.DestroyImmediate(*built);
            return nullptr;
        }
        return built;
    }

private:
    struct IdEntry {
        Object* target;  // null when what it named could not be built (already reported)
        std::string place;
    };
    struct PendingRef {
        const FieldInfo* field;
        void* address;
        const Json* value;
        std::string place;
    };

    bool Clean() const { return problems_.size() == problemsBefore_; }

    void Problem(std::string place, std::string message) {
        problems_.push_back({document_.path, std::move(place), std::move(message)});
    }

    void Expected(std::string place, std::string_view what, const Json& got) {
        Problem(std::move(place), "expected " + std::string(what) + ", got " + Shown(got));
    }

    void CheckKeys(const Json& object, const std::string& place,
                   std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found)
                Problem(Key(place, key), "unknown key");
        }
    }

    const Json* Top(std::string_view key, std::string_view shape) {
        if (!document_.problems.empty()) {
            problems_.insert(problems_.end(), document_.problems.begin(), document_.problems.end());
            return nullptr;
        }
        const Json& json = document_.json;
        const Json* member = json.is_object() ? Member(json, key) : nullptr;
        if (!member) {
            Expected("", shape, json);
            return nullptr;
        }
        CheckKeys(json, "", {key});
        return member;
    }

    bool Finish() {
        ResolveReferences();
        if (!Clean())
            return false;
        for (GameObject* root : roots_) ValidateTree(*root);
        return true;
    }

    void ValidateTree(GameObject& object) {
        for (std::size_t i = 0; i < object.components().size(); ++i) Validate(*object.components()[i]);
        for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
            ValidateTree(object.transform().GetChild(i)->gameObject());
        }
    }

    // --- objects -----------------------------------------------------------------------------

    GameObject* BuildNode(const Json& json, Transform* parent, const std::string& place) {
        if (!json.is_object()) {
            Expected(place, "an object", json);
            return nullptr;
        }
        if (json.contains("prefab"))
            return BuildInstance(json, parent, place);
        CheckKeys(json, place,
                  {"id", "name", "tag", "layer", "active", "rect", "transform", "components", "children"});

        std::string name = "GameObject";
        if (const Json* v = Member(json, "name")) {
            if (v->is_string()) {
                name = v->get<std::string>();
            } else {
                Expected(Key(place, "name"), "a string", *v);
            }
        } else {
            Problem(place, "missing \"name\"");
        }
        bool rect = false;
        if (const Json* v = Member(json, "rect"))
            ReadBool(*v, Key(place, "rect"), rect);

        GameObject& object = world_.CreateObject(std::move(name), rect, scene_, true);
        Place(object, parent);
        ApplyObjectSettings(json, object, place);
        RegisterId(json, &object, place);
        if (const Json* list = Member(json, "components")) {
            ForEach(*list, Key(place, "components"),
                    [&](const Json& c, const std::string& at) { BuildComponent(c, object, at); });
        }
        if (const Json* list = Member(json, "children")) {
            ForEach(*list, Key(place, "children"),
                    [&](const Json& c, const std::string& at) { BuildNode(c, &object.transform(), at); });
        }
        return &object;
    }

    GameObject* BuildInstance(const Json& json, Transform* parent, const std::string& place) {
        CheckKeys(json, place, {"prefab", "id", "name", "tag", "layer", "active", "transform", "overrides"});
        const Json& prefab = json["prefab"];
        GameObject* source = nullptr;
        if (prefab.is_string()) {
            source = Template(prefab.get<std::string>(), Key(place, "prefab"));
        } else {
            Expected(Key(place, "prefab"), "a prefab name", prefab);
        }
        if (!source) {
            RegisterId(json, nullptr, place);
            return nullptr;
        }
        CopyOptions options;
        options.scene = scene_;
        options.dormant = true;
        options.cloneSuffix = false;
        GameObject& object = Copy(*source, nullptr, options);
        Place(object, parent);
        if (const Json* v = Member(json, "name")) {
            if (v->is_string()) {
                object.SetName(v->get<std::string>());
            } else {
                Expected(Key(place, "name"), "a string", *v);
            }
        }
        ApplyObjectSettings(json, object, place);
        RegisterId(json, &object, place);
        if (const Json* list = Member(json, "overrides")) {
            ForEach(*list, Key(place, "overrides"),
                    [&](const Json& o, const std::string& at) { ApplyOverride(o, object, at); });
        }
        return &object;
    }

    /// The keys a plain object and a prefab instance share.
    void ApplyObjectSettings(const Json& json, GameObject& object, const std::string& place) {
        if (const Json* v = Member(json, "tag")) {
            if (v->is_string()) {
                object.SetTag(v->get<std::string>());
            } else {
                Expected(Key(place, "tag"), "a string", *v);
            }
        }
        if (const Json* v = Member(json, "layer")) {
            if (auto layer = ReadLayer(*v, Key(place, "layer")))
                object.SetLayer(*layer);
        }
        if (const Json* v = Member(json, "active")) {
            bool active = true;
            if (ReadBool(*v, Key(place, "active"), active))
                object.SetActive(active);
        }
        if (const Json* v = Member(json, "transform"))
            ApplyTransform(*v, object, Key(place, "transform"));
    }

    void Place(GameObject& object, Transform* parent) {
        if (parent) {
            AttachDormant(object, *parent);
        } else {
            roots_.push_back(&object);
        }
    }

    template <class Visit>
    void ForEach(const Json& list, const std::string& place, Visit visit) {
        if (!list.is_array()) {
            Expected(place, "an array", list);
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) visit(list[i], Index(place, i));
    }

    void RegisterId(const Json& json, Object* target, const std::string& place) {
        const Json* id = Member(json, "id");
        if (!id)
            return;
        if (!id->is_number_integer()) {
            Expected(Key(place, "id"), "an integer", *id);
            return;
        }
        const auto [it, added] = ids_.emplace(id->get<std::int64_t>(), IdEntry{target, place});
        if (!added) {
            Problem(Key(place, "id"),
                    "duplicate id " + id->dump() + " (first used at " + it->second.place + ")");
        }
    }

    void ApplyTransform(const Json& json, GameObject& object, const std::string& place) {
        if (!json.is_object()) {
            Expected(place, "an object", json);
            return;
        }
        Transform& t = object.transform();
        RectTransform* rect = object.rectTransform();
        using RectSetter = void (RectTransform::*)(const Vector2&);
        static const std::pair<std::string_view, RectSetter> kRectKeys[] = {
            {"anchoredPosition", &RectTransform::SetAnchoredPosition},
            {"sizeDelta", &RectTransform::SetSizeDelta},
            {"anchorMin", &RectTransform::SetAnchorMin},
            {"anchorMax", &RectTransform::SetAnchorMax},
            {"pivot", &RectTransform::SetPivot},
        };
        for (const auto& [key, value] : json.items()) {
            const std::string at = Key(place, key);
            if (key == "position") {
                if (auto p = ReadVector<Vector3>(value, at))
                    t.SetLocalPosition(*p);
                continue;
            }
            if (key == "rotation") {
                if (auto r = ReadRotation(value, at))
                    t.SetLocalRotation(*r);
                continue;
            }
            if (key == "scale") {
                if (value.is_number()) {
                    const float s = value.get<float>();
                    t.SetLocalScale({s, s, s});
                } else if (auto s = ReadVector<Vector3>(value, at)) {
                    t.SetLocalScale(*s);
                }
                continue;
            }
            const RectSetter* setter = nullptr;
            for (const auto& [name, set] : kRectKeys) {
                if (name == key)
                    setter = &set;
            }
            if (!setter) {
                Problem(at, "unknown key");
            } else if (!rect) {
                Problem(at, "needs a RectTransform (set \"rect\": true on the object)");
            } else if (auto v = ReadVector<Vector2>(value, at)) {
                (rect->**setter)(*v);
            }
        }
    }

    // --- components --------------------------------------------------------------------------

    void BuildComponent(const Json& json, GameObject& object, const std::string& place) {
        if (!json.is_object()) {
            Expected(place, "an object", json);
            return;
        }
        CheckKeys(json, place, {"type", "id", "enabled", "fields"});
        const Json* typeName = Member(json, "type");
        const TypeInfo* type = nullptr;
        if (!typeName) {
            Problem(place, "missing \"type\"");
        } else if (!typeName->is_string()) {
            Expected(Key(place, "type"), "a component type name", *typeName);
        } else if (!(type = TypeRegistry::Find(typeName->get<std::string>()))) {
            Problem(Key(place, "type"), "unknown component type " + typeName->dump());
        } else if (type->IsA(*TypeRegistry::Of<Transform>())) {
            Problem(Key(place, "type"),
                    "the Transform is set by the object's \"transform\", not listed as a component");
            type = nullptr;
        } else if (!type->create) {
            Problem(Key(place, "type"),
                    "type " + typeName->dump() + " cannot be added (abstract or not a component)");
            type = nullptr;
        }
        if (!type) {
            RegisterId(json, nullptr, place);
            return;
        }
        Component& component = object.AddComponent(type->create());
        RegisterId(json, &component, place);
        if (const Json* v = Member(json, "enabled"))
            SetEnabled(component, *v, Key(place, "enabled"));
        if (const Json* v = Member(json, "fields"))
            SetFields(*v, component, Key(place, "fields"));
    }

    void ApplyOverride(const Json& json, GameObject& instance, const std::string& place) {
        if (!json.is_object()) {
            Expected(place, "an object", json);
            return;
        }
        CheckKeys(json, place, {"path", "component", "enabled", "fields"});
        std::string path;
        if (const Json* v = Member(json, "path")) {
            if (!v->is_string()) {
                Expected(Key(place, "path"), "a path of child names", *v);
                return;
            }
            path = v->get<std::string>();
        }
        Transform* target = path.empty() ? &instance.transform() : instance.transform().Find(path);
        if (!target) {
            Problem(Key(place, "path"), "no object at " + Quoted(path) + " inside the prefab instance");
            return;
        }
        const Json* typeName = Member(json, "component");
        if (!typeName) {
            Problem(place, "missing \"component\"");
            return;
        }
        if (!typeName->is_string()) {
            Expected(Key(place, "component"), "a component type name", *typeName);
            return;
        }
        const std::string& name = typeName->get_ref<const std::string&>();
        if (!TypeRegistry::Find(name)) {
            Problem(Key(place, "component"), "unknown component type " + Quoted(name));
            return;
        }
        Component* component = target->gameObject().GetComponentByTypeName(name);
        if (!component) {
            Problem(Key(place, "component"), Quoted(target->name()) + " has no " + name + " component");
            return;
        }
        if (const Json* v = Member(json, "enabled"))
            SetEnabled(*component, *v, Key(place, "enabled"));
        if (const Json* v = Member(json, "fields"))
            SetFields(*v, *component, Key(place, "fields"));
    }

    void SetEnabled(Component& component, const Json& value, const std::string& place) {
        auto* behaviour = dynamic_cast<Behaviour*>(&component);
        bool enabled = true;
        if (!behaviour) {
            Problem(place, component.Type()->name + " has no enabled switch");
        } else if (ReadBool(value, place, enabled)) {
            behaviour->SetEnabled(enabled);
        }
    }

    void SetFields(const Json& fields, Component& component, const std::string& place) {
        if (!fields.is_object()) {
            Expected(place, "an object of field values", fields);
            return;
        }
        const TypeInfo& type = *component.Type();
        void* owner = &component;
        for (const auto& [key, value] : fields.items()) {
            const FieldInfo* field = type.FindField(key);
            if (!field) {
                Problem(Key(place, key), type.name + " has no field " + Quoted(key));
                continue;
            }
            SetValue(*field, field->access(owner), value, Key(place, key));
        }
    }

    // --- values ------------------------------------------------------------------------------

    void SetValue(const FieldInfo& f, void* address, const Json& value, const std::string& place) {
        switch (f.kind) {
            case FieldKind::Bool:
                ReadBool(value, place, *static_cast<bool*>(address));
                break;
            case FieldKind::Int:
                if (auto i = ReadInt(value, place))
                    *static_cast<int*>(address) = *i;
                break;
            case FieldKind::Float:
                if (auto n = ReadFloat(value, place))
                    *static_cast<float*>(address) = *n;
                break;
            case FieldKind::String:
            case FieldKind::AssetRef:
                if (!value.is_string()) {
                    Expected(place, f.kind == FieldKind::String ? "a string" : "an asset path", value);
                } else if (f.kind == FieldKind::String) {
                    *static_cast<std::string*>(address) = value.get<std::string>();
                } else {
                    *f.assetPath(address) = value.get<std::string>();
                }
                break;
            case FieldKind::Enum:
                SetEnum(f, address, value, place);
                break;
            case FieldKind::Vector2:
                if (auto v = ReadVector<Vector2>(value, place))
                    *static_cast<Vector2*>(address) = *v;
                break;
            case FieldKind::Vector3:
                if (auto v = ReadVector<Vector3>(value, place))
                    *static_cast<Vector3*>(address) = *v;
                break;
            case FieldKind::Vector4:
                if (auto v = ReadVector<Vector4>(value, place))
                    *static_cast<Vector4*>(address) = *v;
                break;
            case FieldKind::Quaternion:
                if (auto q = ReadRotation(value, place))
                    *static_cast<Quaternion*>(address) = *q;
                break;
            case FieldKind::Color:
                if (auto c = ReadColor(value, place))
                    *static_cast<Color*>(address) = *c;
                break;
            case FieldKind::LayerMask:
                if (auto m = ReadMask(value, place))
                    *static_cast<LayerMask*>(address) = *m;
                break;
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef:
                QueueReference(f, address, value, place);
                break;
            case FieldKind::Array:
                if (!value.is_array()) {
                    Expected(place, "an array", value);
                    break;
                }
                // Sized once here: element addresses are kept for the reference pass.
                f.resize(address, value.size());
                for (std::size_t i = 0; i < value.size(); ++i) {
                    SetValue(*f.element, f.at(address, i), value[i], Index(place, i));
                }
                break;
            case FieldKind::Record:
                SetRecord(*f.record(), address, value, place);
                break;
        }
    }

    void SetRecord(const RecordInfo& record, void* address, const Json& value, const std::string& place) {
        if (!value.is_object()) {
            Expected(place, "an object of field values", value);
            return;
        }
        for (const auto& [key, inner] : value.items()) {
            const FieldInfo* field = record.FindField(key);
            if (!field) {
                Problem(Key(place, key), "no field " + Quoted(key) + " in this record");
                continue;
            }
            SetValue(*field, field->access(address), inner, Key(place, key));
        }
    }

    bool ReadBool(const Json& value, const std::string& place, bool& out) {
        if (!value.is_boolean()) {
            Expected(place, "true or false", value);
            return false;
        }
        out = value.get<bool>();
        return true;
    }

    std::optional<int> ReadInt(const Json& value, const std::string& place) {
        if (!value.is_number_integer()) {
            Expected(place, "an integer", value);
            return std::nullopt;
        }
        const bool tooBig = value.is_number_unsigned()
                                ? value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                                : value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                      value.get<std::int64_t>() > std::numeric_limits<int>::max();
        if (tooBig) {
            Problem(place, "integer " + value.dump() + " is out of range");
            return std::nullopt;
        }
        return value.get<int>();
    }

    std::optional<float> ReadFloat(const Json& value, const std::string& place) {
        if (!value.is_number()) {
            Expected(place, "a number", value);
            return std::nullopt;
        }
        return value.get<float>();
    }

    /// Reads `count` numbers from an array into `out`.
    bool ReadNumbers(const Json& value, std::size_t count, float* out, const std::string& place) {
        if (!value.is_array() || value.size() != count) {
            Expected(place, "an array of " + std::to_string(count) + " numbers", value);
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < count; ++i) {
            auto n = ReadFloat(value[i], Index(place, i));
            ok = ok && n;
            out[i] = n.value_or(0);
        }
        return ok;
    }

    template <class V>
    std::optional<V> ReadVector(const Json& value, const std::string& place) {
        float n[4] = {0, 0, 0, 0};
        if constexpr (std::is_same_v<V, Vector2>) {
            if (ReadNumbers(value, 2, n, place))
                return Vector2(n[0], n[1]);
        } else if constexpr (std::is_same_v<V, Vector3>) {
            if (ReadNumbers(value, 3, n, place))
                return Vector3(n[0], n[1], n[2]);
        } else {
            static_assert(std::is_same_v<V, Vector4>);
            if (ReadNumbers(value, 4, n, place))
                return Vector4(n[0], n[1], n[2], n[3]);
        }
        return std::nullopt;
    }

    std::optional<Quaternion> ReadRotation(const Json& value, const std::string& place) {
        if (value.is_array() && value.size() == 3) {
            if (auto euler = ReadVector<Vector3>(value, place))
                return Quaternion::Euler(*euler);
            return std::nullopt;
        }
        if (value.is_object() && value.size() == 4 && value.contains("x") && value.contains("y") &&
            value.contains("z") && value.contains("w")) {
            std::optional<float> c[4] = {
                ReadFloat(value["x"], Key(place, "x")), ReadFloat(value["y"], Key(place, "y")),
                ReadFloat(value["z"], Key(place, "z")), ReadFloat(value["w"], Key(place, "w"))};
            if (!c[0] || !c[1] || !c[2] || !c[3])
                return std::nullopt;
            return Quaternion(*c[0], *c[1], *c[2], *c[3]);
        }
        Expected(place, "Euler degrees [x, y, z] or a quaternion {\"x\", \"y\", \"z\", \"w\"}", value);
        return std::nullopt;
    }

    std::optional<Color> ReadColor(const Json& value, const std::string& place) {
        if (value.is_string()) {
            if (auto c = ParseHexColor(value.get_ref<const std::string&>()))
                return c;
        } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
            float c[4] = {0, 0, 0, 1};
            if (!ReadNumbers(value, value.size(), c, place))
                return std::nullopt;
            return Color(c[0], c[1], c[2], c[3]);
        }
        Expected(place, "[r, g, b], [r, g, b, a], \"#RRGGBB\" or \"#RRGGBBAA\"", value);
        return std::nullopt;
    }

    std::optional<int> ReadLayer(const Json& value, const std::string& place) {
        if (value.is_string()) {
            const int layer = Layers::NameToLayer(value.get_ref<const std::string&>());
            if (layer < 0)
                Problem(place, "no layer named " + value.dump());
            return layer < 0 ? std::nullopt : std::optional<int>(layer);
        }
        if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
            value.get<std::int64_t>() < Layers::Count) {
            return value.get<int>();
        }
        Expected(place, "a layer name or a layer number 0-31", value);
        return std::nullopt;
    }

    std::optional<LayerMask> ReadMask(const Json& value, const std::string& place) {
        if (value.is_number_unsigned() && value.get<std::uint64_t>() <= 0xffffffffu) {
            return LayerMask(value.get<std::uint32_t>());
        }
        if (!value.is_array()) {
            Expected(place, "a mask (0 to 4294967295) or a list of layer names", value);
            return std::nullopt;
        }
        LayerMask mask;
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Json& name = value[i];
            const int layer = name.is_string() ? Layers::NameToLayer(name.get_ref<const std::string&>()) : -1;
            if (layer >= 0) {
                mask.value |= 1u << layer;
                continue;
            }
            ok = false;
            if (name.is_string()) {
                Problem(Index(place, i), "no layer named " + name.dump());
            } else {
                Expected(Index(place, i), "a layer name", name);
            }
        }
        return ok ? std::optional<LayerMask>(mask) : std::nullopt;
    }

    void SetEnum(const FieldInfo& f, void* address, const Json& value, const std::string& place) {
        if (value.is_number_integer()) {
            f.setEnum(address, value.get<std::int64_t>());
            return;
        }
        if (!value.is_string()) {
            Expected(place, "an enum value name or integer", value);
            return;
        }
        const EnumInfo* info = f.enumInfo();
        if (!info) {
            Problem(place, "this enum has no registered value names; give the value as an integer");
            return;
        }
        if (const std::int64_t* v = info->Find(value.get_ref<const std::string&>())) {
            f.setEnum(address, *v);
            return;
        }
        std::string names;
        for (const auto& [name, v] : info->values) names += (names.empty() ? "" : ", ") + name;
        Problem(place, info->name + " has no value " + value.dump() + " (values: " + names + ")");
    }

    // --- references --------------------------------------------------------------------------

    void QueueReference(const FieldInfo& f, void* address, const Json& value, const std::string& place) {
        if (value.is_null()) {
            f.setRef(address, nullptr);
            return;
        }
        const Json* path = value.is_object() ? Member(value, "path") : nullptr;
        const Json* prefab = value.is_object() ? Member(value, "prefab") : nullptr;
        const bool valid =
            value.is_number_integer() || (value.is_object() && value.size() == 1 &&
                                          ((path && path->is_string()) || (prefab && prefab->is_string())));
        if (!valid) {
            Expected(place, "null, an id, {\"path\": \"Root/Child\"} or {\"prefab\": \"Name\"}", value);
            return;
        }
        references_.push_back({&f, address, &value, place});
    }

    void ResolveReferences() {
        for (const PendingRef& ref : references_) {
            const Json& value = *ref.value;
            Object* target = nullptr;
            std::string named;
            if (value.is_number_integer()) {
                named = "id " + value.dump();
                auto it = ids_.find(value.get<std::int64_t>());
                if (it == ids_.end()) {
                    Problem(ref.place, "no object or component with " + named + " in this file");
                    continue;
                }
                target = it->second.target;
            } else if (const Json* path = Member(value, "path")) {
                named = "path " + path->dump();
                target = FindPath(path->get_ref<const std::string&>());
                if (!target) {
                    Problem(ref.place, "no object at " + named);
                    continue;
                }
            } else {
                const std::string& name = value["prefab"].get_ref<const std::string&>();
                named = "prefab " + Quoted(name);
                target = Template(name, ref.place);
            }
            if (!target)
                continue;  // what it names was not built; that problem is reported already
            if (Object* fitting = Fit(*ref.field, *target, named, ref.place))
                ref.field->setRef(ref.address, fitting);
        }
    }

    /// The object or component the field takes for a reference target.
    Object* Fit(const FieldInfo& f, Object& target, const std::string& named, const std::string& place) {
        auto* component = dynamic_cast<Component*>(&target);
        if (f.kind == FieldKind::ObjectRef)
            return component ? &component->gameObject() : &target;
        const TypeInfo* wanted = TypeRegistry::Find(f.refType);
        if (!wanted) {
            Problem(place, "the field refers to an unregistered component type");
            return nullptr;
        }
        if (component) {
            const TypeInfo* type = component->Type();
            if (type && type->IsA(*wanted))
                return component;
            Problem(place, named + " is a " + (type ? type->name : "unregistered component") + ", not a " +
                               wanted->name);
            return nullptr;
        }
        auto& object = static_cast<GameObject&>(target);
        if (Component* found = object.GetComponentByTypeName(wanted->name))
            return found;
        Problem(place,
                named + " (object " + Quoted(object.name()) + ") has no " + wanted->name + " component");
        return nullptr;
    }

    /// "Root/Child/Grandchild" from the file's roots.
    GameObject* FindPath(std::string_view path) const {
        const std::size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name() != first)
                continue;
            if (slash == std::string_view::npos)
                return root;
            if (Transform* found = root->transform().Find(path.substr(slash + 1)))
                return &found->gameObject();
        }
        return nullptr;
    }

    GameObject* Template(const std::string& name, const std::string& place) {
        const PrefabStore::Result result = PrefabStore::Of(world_).Get(name, problems_);
        switch (result.status) {
            case PrefabStore::Status::Loaded:
                return result.root;
            case PrefabStore::Status::Missing:
                Problem(place,
                        "no prefab " + Quoted(name) + " (" + Content::PrefabPath(name) + " not found)");
                break;
            case PrefabStore::Status::Broken:
                Problem(place, "prefab " + Quoted(name) + " has problems");
                break;
            case PrefabStore::Status::Recursive:
                Problem(place, "prefab " + Quoted(name) + " contains itself (" + result.chain + ")");
                break;
        }
        return nullptr;
    }

    const ContentDocument& document_;
    SceneHandle scene_;
    std::vector<ContentProblem>& problems_;
    const std::size_t problemsBefore_;
    World& world_;
    std::vector<GameObject*> roots_;
    std::unordered_map<std::int64_t, IdEntry> ids_;
    std::vector<PendingRef> references_;
};

std::shared_ptr<const ContentDocument> SceneLoader::Read(std::string path) {
    auto document = std::make_shared<ContentDocument>();
    document->path = std::move(path);
    std::ifstream in(document->path, std::ios::binary);
    if (!in) {
        document->problems.push_back({document->path, "", "file not found"});
        return document;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        document->json = Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        document->problems.push_back(ContentProblem::MalformedJson(document->path, e.what()));
    }
    return document;
}

bool SceneLoader::BuildScene(const ContentDocument& document, SceneHandle scene,
                             std::vector<ContentProblem>& problems) {
    return FileBuilder(document, scene, problems).BuildScene();
}

GameObject* SceneLoader::BuildPrefab(const ContentDocument& document, SceneHandle scene,
                                     std::vector<ContentProblem>& problems) {
    return FileBuilder(document, scene, problems).BuildPrefab();
}

void SceneLoader::AttachDormant(GameObject& child, Transform& parent) {
    child.transform().SetParent(&parent, false);
    child.dormant_ = false;
}

void SceneLoader::Validate(Component& component) {
    Guarded([&component] { component.OnValidate(); });
}

}  // namespace eng
