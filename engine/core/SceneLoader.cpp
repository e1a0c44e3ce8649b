/*
 * Turns JSON content files into dormant object trees, either for a scene or as a prefab template.
 * Read parses a file into a document; a FileBuilder then walks its nodes, creating objects and
 * components, setting fields and noting ids. References are resolved once the whole tree stands,
 * so they may point forward in the file, and OnValidate runs last, on a build without problems.
 * Problems are collected instead of ending the build at the first one. Nested prefabs come from
 * PrefabStore, which calls back into BuildPrefab with a builder of their own.
 */
#include "engine/core/SceneLoader.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Content.h"
#include "engine/core/FieldReader.h"
#include "engine/core/FileProblems.h"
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

// The result of reading one file. When reading or parsing fails, json stays null and problems
// holds the reason.
class ContentDocument {
public:
    std::string path;
    Json json;
    std::vector<ContentProblem> problems;
};

using problem_text::Index;
using problem_text::Key;
using problem_text::Quoted;

namespace {

// Gives null for an absent key, and also when the value is not an object. A key that holds JSON
// null is present and gives a pointer.
const Json* Member(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

/// Builds one file's objects and collects its problems.
class SceneLoader::FileBuilder {
public:
    FileBuilder(const ContentDocument& document, SceneHandle scene, std::vector<ContentProblem>& problems)
        : document_(document),
          scene_(scene),
          problems_(document.path, problems),
          values_(problems_),
          world_(World::Current()) {}

    // Returns true only when the whole file was built without problems. On failure the objects
    // made so far remain in the scene, as nothing is destroyed here.
    bool BuildScene() {
        const Json* objects = Top("objects", "an object with an \"objects\" array");
        if (!objects)
            return false;
        if (!objects->is_array()) {
            problems_.Expected("objects", "an array of objects", *objects);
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
            // A template with problems is not kept, not even in part. The root is null when the
            // root node itself could not be built.
            if (built)
                world_.DestroyImmediate(*built);
            return nullptr;
        }
        return built;
    }

private:
    struct IdEntry {
        Object* target;  // null when what it named could not be built (already reported)
        // Where the id was first used, quoted when a second use is reported.
        std::string place;
    };

    // Reports misspelt keys that would otherwise have no effect. The list must name each key the
    // caller reads, so a new key has to be added there too. Callers check beforehand that the
    // value is a JSON object.
    void CheckKeys(const Json& object, const std::string& place,
                   std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found)
                problems_.Add(Key(place, key), "unknown key");
        }
    }

    const Json* Top(std::string_view key, std::string_view shape) {
        // Problems from Read end the build here, so a file that is missing or malformed is not
        // reported a second time as having the wrong shape.
        if (!document_.problems.empty()) {
            std::vector<ContentProblem>& list = problems_.list();
            list.insert(list.end(), document_.problems.begin(), document_.problems.end());
            return nullptr;
        }
        const Json& json = document_.json;
        const Json* member = json.is_object() ? Member(json, key) : nullptr;
        if (!member) {
            // The empty place stands for the file as a whole.
            problems_.Expected("", shape, json);
            return nullptr;
        }
        CheckKeys(json, "", {key});
        return member;
    }

    bool Finish() {
        // Must come before the check below, since a reference that cannot be resolved adds a
        // problem. OnValidate then runs only on objects whose fields and references are all set.
        ResolveReferences();
        if (!problems_.Clean())
            return false;
        for (GameObject* root : roots_) ValidateTree(*root);
        return true;
    }

    // Visits an object before its children, including those copied from prefabs, whose fields an
    // override may have changed. Both loops read the current size on each step, so components or
    // children appended by OnValidate are visited too.
    void ValidateTree(GameObject& object) {
        for (std::size_t i = 0; i < object.components().size(); ++i) Validate(*object.components()[i]);
        for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
            ValidateTree(object.transform().GetChild(i)->gameObject());
        }
    }

    // --- objects -----------------------------------------------------------------------------

    GameObject* BuildNode(const Json& json, Transform* parent, const std::string& place) {
        if (!json.is_object()) {
            problems_.Expected(place, "an object", json);
            return nullptr;
        }
        // The "prefab" key alone decides the form of the node. With it, keys such as "components"
        // or "children" are unknown, because an instance takes those from its template.
        if (json.contains("prefab"))
            return BuildInstance(json, parent, place);
        CheckKeys(json, place,
                  {"id", "name", "tag", "layer", "active", "rect", "transform", "components", "children"});

        // A node without a usable name is still built under this one, so that problems further
        // down in it are found in the same pass.
        std::string name = "GameObject";
        if (const Json* v = Member(json, "name")) {
            if (auto read = values_.ReadString(*v, Key(place, "name")))
                name = std::move(*read);
        } else {
            problems_.Add(place, "missing \"name\"");
        }
        // Read ahead of the other settings because CreateObject needs it. A value that is not a
        // bool counts as false.
        bool rect = false;
        if (const Json* v = Member(json, "rect"))
            rect = values_.ReadBool(*v, Key(place, "rect")).value_or(false);

        GameObject& object = world_.CreateObject(std::move(name), rect, scene_, true);
        // Attached before the settings are applied, so the object already sits under its dormant
        // root when SetActive is called on it.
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

    // Copies the template and then applies the node's settings and overrides to the copy, so the
    // template stays as loaded for other instances.
    GameObject* BuildInstance(const Json& json, Transform* parent, const std::string& place) {
        CheckKeys(json, place, {"prefab", "id", "name", "tag", "layer", "active", "transform", "overrides"});
        const Json& prefab = json["prefab"];
        GameObject* source = nullptr;
        if (prefab.is_string()) {
            source = Template(prefab.get<std::string>(), Key(place, "prefab"));
        } else {
            problems_.Expected(Key(place, "prefab"), "a prefab name", prefab);
        }
        if (!source) {
            // The id is recorded without a target. A reference to it is then skipped, and is not
            // reported as an unknown id on top of the real problem.
            RegisterId(json, nullptr, place);
            return nullptr;
        }
        CopyOptions options;
        options.scene = scene_;
        // The copy is made without a parent, and Lifecycle::Refresh treats a parentless object as
        // having an active parent. Being dormant keeps it from waking before it is placed.
        options.dormant = true;
        options.cloneSuffix = false;
        GameObject& object = Copy(*source, nullptr, options);
        Place(object, parent);
        // Optional here, unlike for a plain object, as the template already has a name.
        if (const Json* v = Member(json, "name")) {
            if (auto name = values_.ReadString(*v, Key(place, "name")))
                object.SetName(std::move(*name));
        }
        ApplyObjectSettings(json, object, place);
        // Ids belong to one file. Those used inside the prefab's own file are unknown here, so
        // this file reaches the inner objects by path.
        RegisterId(json, &object, place);
        if (const Json* list = Member(json, "overrides")) {
            ForEach(*list, Key(place, "overrides"),
                    [&](const Json& o, const std::string& at) { ApplyOverride(o, object, at); });
        }
        return &object;
    }

    /// The keys a plain object and a prefab instance share.
    void ApplyObjectSettings(const Json& json, GameObject& object, const std::string& place) {
        // A key that is absent leaves the object as it is, so an instance keeps the template's
        // value.
        if (const Json* v = Member(json, "tag")) {
            if (auto tag = values_.ReadString(*v, Key(place, "tag")))
                object.SetTag(std::move(*tag));
        }
        if (const Json* v = Member(json, "layer")) {
            if (auto layer = values_.ReadLayer(*v, Key(place, "layer")))
                object.SetLayer(*layer);
        }
        if (const Json* v = Member(json, "active")) {
            if (auto active = values_.ReadBool(*v, Key(place, "active")))
                object.SetActive(*active);
        }
        if (const Json* v = Member(json, "transform"))
            ApplyTransform(*v, object, Key(place, "transform"));
    }

    // Only parentless objects go into the roots, in file order. Validation and path lookup start
    // there and reach the others through their parents.
    void Place(GameObject& object, Transform* parent) {
        if (parent) {
            AttachDormant(object, *parent);
        } else {
            roots_.push_back(&object);
        }
    }

    // A value that is not an array is reported once and nothing is visited. Items are passed on
    // unchecked, so each visitor tests the type of its item itself.
    template <class Visit>
    void ForEach(const Json& list, const std::string& place, Visit visit) {
        if (!list.is_array()) {
            problems_.Expected(place, "an array", list);
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) visit(list[i], Index(place, i));
    }

    // Objects and components share one set of ids per file, and the id is optional. The first use
    // wins: if two nodes have id 7, emplace keeps the first entry, and the second node is reported
    // together with the place of the first.
    void RegisterId(const Json& json, Object* target, const std::string& place) {
        const Json* id = Member(json, "id");
        if (!id)
            return;
        // A number written as 7.0 is parsed as floating point and is refused here.
        if (!id->is_number_integer()) {
            problems_.Expected(Key(place, "id"), "an integer", *id);
            return;
        }
        const auto [it, added] = ids_.emplace(id->get<std::int64_t>(), IdEntry{target, place});
        if (!added) {
            problems_.Add(Key(place, "id"),
                          "duplicate id " + id->dump() + " (first used at " + it->second.place + ")");
        }
    }

    // Applies the keys in file order. A value that cannot be read is skipped, and the remaining
    // keys still take effect.
    void ApplyTransform(const Json& json, GameObject& object, const std::string& place) {
        if (!json.is_object()) {
            problems_.Expected(place, "an object", json);
            return;
        }
        Transform& t = object.transform();
        RectTransform* rect = object.rectTransform();
        using RectSetter = void (RectTransform::*)(const Vector2&);
        // The keys that need a RectTransform, each with its setter. Another Vector2 property takes
        // one more row and no new branch.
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
                if (auto p = values_.ReadVector<Vector3>(value, at))
                    t.SetLocalPosition(*p);
                continue;
            }
            if (key == "rotation") {
                if (auto r = values_.ReadRotation(value, at))
                    t.SetLocalRotation(*r);
                continue;
            }
            if (key == "scale") {
                // One number scales all axes alike: 2 becomes (2, 2, 2).
                if (value.is_number()) {
                    const float s = value.get<float>();
                    t.SetLocalScale({s, s, s});
                } else if (auto s = values_.ReadVector<Vector3>(value, at)) {
                    t.SetLocalScale(*s);
                }
                continue;
            }
            // Points into the static table, so it stays valid after the loop.
            const RectSetter* setter = nullptr;
            for (const auto& [name, set] : kRectKeys) {
                if (name == key)
                    setter = &set;
            }
            // The name is tested before the transform kind. A misspelt key is thus called unknown
            // on any object, while a known rect key on a plain object gets the hint about "rect".
            if (!setter) {
                problems_.Add(at, "unknown key");
            } else if (!rect) {
                problems_.Add(at, "needs a RectTransform (set \"rect\": true on the object)");
            } else if (auto v = values_.ReadVector<Vector2>(value, at)) {
                (rect->**setter)(*v);
            }
        }
    }

    // --- components --------------------------------------------------------------------------

    void BuildComponent(const Json& json, GameObject& object, const std::string& place) {
        if (!json.is_object()) {
            problems_.Expected(place, "an object", json);
            return;
        }
        CheckKeys(json, place, {"type", "id", "enabled", "fields"});
        const Json* typeName = Member(json, "type");
        // The chain below reports at most one problem about the type. After it, type is set only
        // if a component of that type can be created and listed here.
        const TypeInfo* type = nullptr;
        if (!typeName) {
            problems_.Add(place, "missing \"type\"");
        } else if (!typeName->is_string()) {
            problems_.Expected(Key(place, "type"), "a component type name", *typeName);
        } else if (!(type = TypeRegistry::Find(typeName->get<std::string>()))) {
            problems_.Add(Key(place, "type"), "unknown component type " + typeName->dump());
        } else if (type->IsA(*TypeRegistry::Of<Transform>())) {
            // IsA also catches RectTransform, which is registered with Transform as its base.
            problems_.Add(Key(place, "type"),
                          "the Transform is set by the object's \"transform\", not listed as a component");
            type = nullptr;
        } else if (!type->create) {
            problems_.Add(Key(place, "type"),
                          "type " + typeName->dump() + " cannot be added (abstract or not a component)");
            type = nullptr;
        }
        if (!type) {
            // Recorded without a target, so that references to this id do not add a second
            // problem.
            RegisterId(json, nullptr, place);
            return;
        }
        // The object is inactive during the build, so Awake waits until activation and finds the
        // fields and references already set.
        Component& component = object.AddComponent(type->create());
        RegisterId(json, &component, place);
        ApplyComponentSettings(json, component, place);
    }

    // Changes a component that the copy already has. One that the target lacks is a problem; an
    // override adds neither components nor objects.
    void ApplyOverride(const Json& json, GameObject& instance, const std::string& place) {
        if (!json.is_object()) {
            problems_.Expected(place, "an object", json);
            return;
        }
        CheckKeys(json, place, {"path", "component", "enabled", "fields"});
        std::string path;
        if (const Json* v = Member(json, "path")) {
            if (!v->is_string()) {
                problems_.Expected(Key(place, "path"), "a path of child names", *v);
                return;
            }
            path = v->get<std::string>();
        }
        // An absent or empty path means the root of the instance.
        Transform* target = path.empty() ? &instance.transform() : instance.transform().Find(path);
        if (!target) {
            problems_.Add(Key(place, "path"), "no object at " + Quoted(path) + " inside the prefab instance");
            return;
        }
        const Json* typeName = Member(json, "component");
        if (!typeName) {
            problems_.Add(place, "missing \"component\"");
            return;
        }
        if (!typeName->is_string()) {
            problems_.Expected(Key(place, "component"), "a component type name", *typeName);
            return;
        }
        const std::string& name = typeName->get_ref<const std::string&>();
        // Looked up separately so that a misspelt type name is told apart from a registered type
        // that this object does not have.
        if (!TypeRegistry::Find(name)) {
            problems_.Add(Key(place, "component"), "unknown component type " + Quoted(name));
            return;
        }
        Component* component = target->gameObject().GetComponentByTypeName(name);
        if (!component) {
            problems_.Add(Key(place, "component"), Quoted(target->name()) + " has no " + name + " component");
            return;
        }
        ApplyComponentSettings(json, *component, place);
    }

    /// The keys a listed component and an override share.
    void ApplyComponentSettings(const Json& json, Component& component, const std::string& place) {
        // Both keys are optional; what is left out keeps the component's default or the template's
        // value.
        if (const Json* v = Member(json, "enabled"))
            SetEnabled(component, *v, Key(place, "enabled"));
        if (const Json* v = Member(json, "fields"))
            SetFields(*v, component, Key(place, "fields"));
    }

    void SetEnabled(Component& component, const Json& value, const std::string& place) {
        // The enabled switch belongs to Behaviour, so the key is a problem on other components,
        // whatever its value.
        auto* behaviour = dynamic_cast<Behaviour*>(&component);
        if (!behaviour) {
            problems_.Add(place, component.Type()->name + " has no enabled switch");
        } else if (auto enabled = values_.ReadBool(value, place)) {
            // Runs no OnEnable or OnDisable, as the object is not active in the hierarchy during
            // the build.
            behaviour->SetEnabled(*enabled);
        }
    }

    void SetFields(const Json& fields, Component& component, const std::string& place) {
        if (!fields.is_object()) {
            problems_.Expected(place, "an object of field values", fields);
            return;
        }
        const TypeInfo& type = *component.Type();
        void* owner = &component;
        for (const auto& [key, value] : fields.items()) {
            // An unknown field is reported and skipped, and the fields after it are still set.
            const FieldInfo* field = type.FindField(key);
            if (!field) {
                problems_.Add(Key(place, key), type.name + " has no field " + Quoted(key));
                continue;
            }
            // A reference is only recorded at this point, with the address of its field, because
            // its target may come later in the file. That address must stay valid until
            // ResolveReferences has run.
            values_.SetValue(*field, field->access(owner), value, Key(place, key));
        }
    }

    // --- references --------------------------------------------------------------------------

    void ResolveReferences() {
        // A recorded value is an integer id, an object with "path" or an object with "prefab". The
        // last branch reads "prefab" without testing for it, so a new form needs its own branch
        // before that one.
        for (const FieldReader<Json>::Reference& ref : values_.references()) {
            const Json& value = *ref.value;
            Object* target = nullptr;
            std::string named;
            if (value.is_number_integer()) {
                named = "id " + value.dump();
                auto it = ids_.find(value.get<std::int64_t>());
                // No entry means that the file never uses the id. An entry with a null target
                // means that its node failed to build, and that case is skipped further down.
                if (it == ids_.end()) {
                    problems_.Add(ref.place, "no object or component with " + named + " in this file");
                    continue;
                }
                target = it->second.target;
            } else if (const Json* path = Member(value, "path")) {
                named = "path " + path->dump();
                // Searches only the trees of this file, in which prefab instances are included.
                target = FindPath(path->get_ref<const std::string&>());
                if (!target) {
                    problems_.Add(ref.place, "no object at " + named);
                    continue;
                }
            } else {
                const std::string& name = value["prefab"].get_ref<const std::string&>();
                named = "prefab " + Quoted(name);
                // The field gets the template itself, or a component on its root, and not a copy.
                // The prefab is loaded now if this is its first use.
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
        // The file may name an object where the field wants a component, or the other way round.
        // For example, the id of an object fits a component field if the object has such a
        // component.
        auto* component = dynamic_cast<Component*>(&target);
        // An object field given a component takes the object that the component sits on.
        if (f.kind == FieldKind::ObjectRef)
            return component ? &component->gameObject() : &target;
        const TypeInfo* wanted = TypeRegistry::Find(f.refType);
        if (!wanted) {
            problems_.Add(place, "the field refers to an unregistered component type");
            return nullptr;
        }
        // A component named directly must itself be of the wanted type or derive from it. Its
        // neighbours on the same object are not searched.
        if (component) {
            const TypeInfo* type = component->Type();
            if (type && type->IsA(*wanted))
                return component;
            problems_.Add(place, named + " is a " + (type ? type->name : "unregistered component") +
                                     ", not a " + wanted->name);
            return nullptr;
        }
        // Targets come from registered ids, paths and templates, which give only components and
        // objects. What is not a Component is therefore a GameObject, and another kind of target
        // would break this cast.
        auto& object = static_cast<GameObject&>(target);
        if (Component* found = object.GetComponentByTypeName(wanted->name))
            return found;
        problems_.Add(
            place, named + " (object " + Quoted(object.name()) + ") has no " + wanted->name + " component");
        return nullptr;
    }

    /// "Root/Child/Grandchild" from the file's roots.
    GameObject* FindPath(std::string_view path) const {
        // For "Root/Child/Grandchild" the slash is at 4, so first is "Root" and the search below
        // it gets "Child/Grandchild". Without a slash, first is the whole path.
        const std::size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name() != first)
                continue;
            if (slash == std::string_view::npos)
                return root;
            // Roots may share a name. If the rest of the path is not found under this one, the
            // loop goes on to the next root with that name.
            if (Transform* found = root->transform().Find(path.substr(slash + 1)))
                return &found->gameObject();
        }
        return nullptr;
    }

    // Returns the template root, or null after adding a problem at the place that asked for it.
    // Problems inside the prefab's file go into the same list through Get.
    GameObject* Template(const std::string& name, const std::string& place) {
        const PrefabStore::Result result = PrefabStore::Of(world_).Get(name, problems_.list());
        switch (result.status) {
            case PrefabStore::Status::Loaded:
                return result.root;
            case PrefabStore::Status::Missing:
                problems_.Add(place,
                              "no prefab " + Quoted(name) + " (" + Content::PrefabPath(name) + " not found)");
                break;
            case PrefabStore::Status::Broken:
                // The prefab's own problems were listed when it was first loaded, so only the
                // place of use is added.
                problems_.Add(place, "prefab " + Quoted(name) + " has problems");
                break;
            case PrefabStore::Status::Recursive:
                problems_.Add(place, "prefab " + Quoted(name) + " contains itself (" + result.chain + ")");
                break;
        }
        return nullptr;
    }

    // Held by reference, and the recorded references point into its JSON, so the document must
    // outlive the builder. The temporary that PrefabStore passes lives until the end of the full
    // expression, which is long enough.
    const ContentDocument& document_;
    SceneHandle scene_;
    // Must stay declared before values_, which is constructed from it; members are initialised in
    // the order of declaration.
    FileProblems problems_;
    FieldReader<Json> values_;
    World& world_;
    std::vector<GameObject*> roots_;
    std::unordered_map<std::int64_t, IdEntry> ids_;
};

// Returns a document in each case. A failure is recorded in it and reaches the caller's list when
// a build starts from it.
std::shared_ptr<const ContentDocument> SceneLoader::Read(std::string path) {
    auto document = std::make_shared<ContentDocument>();
    document->path = std::move(path);
    // Binary mode passes the bytes on as stored, without line-ending conversion.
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

// The builder lives for this one call, so ids and roots do not carry over from one file to the
// next.
bool SceneLoader::BuildScene(const ContentDocument& document, SceneHandle scene,
                             std::vector<ContentProblem>& problems) {
    return FileBuilder(document, scene, problems).BuildScene();
}

GameObject* SceneLoader::BuildPrefab(const ContentDocument& document, SceneHandle scene,
                                     std::vector<ContentProblem>& problems) {
    return FileBuilder(document, scene, problems).BuildPrefab();
}

// The parent must already be in a dormant tree, since its inactive state is what keeps the child
// asleep from here on.
void SceneLoader::AttachDormant(GameObject& child, Transform& parent) {
    child.transform().SetParent(&parent, false);
    // Cleared only after SetParent, as a parentless object that is not dormant counts as active.
    // With the flag left on the root alone, clearing it there is enough to let the whole tree
    // wake.
    child.dormant_ = false;
}

// Runs the hook through Guarded, as Lifecycle does with its own.
void SceneLoader::Validate(Component& component) {
    Guarded([&component] { component.OnValidate(); });
}

}  // namespace eng
