/*
 * Reads scene and prefab files as JSON and builds their objects in a World, collecting problems as
 * text instead of throwing. Read turns a file into a ContentDocument without touching a World, and
 * a FileBuilder made for one call then builds from it. Building loads the templates of the prefabs
 * used, creates objects depth first with their settings, components and children, and notes ids
 * and reference fields on the way. References are resolved after the walk, so a field may name
 * something further down the file. Components are validated last, and only if the file and the
 * prefabs loaded for it added no problem.
 */
#include "engine/core/content/detail/SceneLoader.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "engine/core/content/Content.h"
#include "engine/core/content/ContentNotes.h"
#include "engine/core/content/PrefabStore.h"
#include "engine/core/content/detail/FieldReader.h"
#include "engine/core/content/detail/FileOrderMap.h"
#include "engine/core/content/detail/FilePlace.h"
#include "engine/core/content/detail/FileProblems.h"
#include "engine/core/content/detail/JsonParser.h"
#include "engine/core/log/Guarded.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"

namespace eng {

// Objects keep the file's key order so that fields are set and problems listed in reading order.
using Json = nlohmann::basic_json<FileOrderMap>;

// What Read produces: either a parsed file or the problems that kept it from being parsed.
// Building takes it as const and keeps pointers into `json` until the references are resolved, so
// it must stay alive and unchanged for the whole build.
class ContentDocument {
public:
    std::string path;
    Json json;
    std::vector<ContentProblem> problems;
};

using problem_text::Quoted;

namespace {

// Null when the key is absent and also when `object` is not a JSON object, since find then returns
// end(). The pointer leads into the document and is not a copy.
const Json* Member(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

/// The names of a path of child names ("Root/Child" has 2).
std::size_t NameCount(std::string_view path) {
    // Counts separators plus one, so "A/B/C" gives 3 and an empty path gives 1.
    return static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) + 1;
}

}  // namespace

/// Builds one file's objects and collects its problems.
class SceneLoader::FileBuilder {
public:
    // FileProblems notes the list's length here, so problems the caller already had do not make
    // this file fail.
    FileBuilder(World& world, const ContentDocument& document, SceneHandle scene,
                std::vector<ContentProblem>& problems)
        : document_(document),
          scene_(scene),
          problems_(document.path, problems),
          values_(problems_),
          world_(world) {}

    // True only when the file added no problem. After a failure, objects already built stay in the
    // world; unlike BuildPrefab, this does not destroy them.
    bool BuildScene() {
        try {
            const Json* objects = Top("objects", "an object with an \"objects\" array");
            if (!objects)
                return false;
            const FilePlace place = top_.Key("objects");
            if (!objects->is_array()) {
                problems_.Expected(place, "an array of objects", *objects);
                return false;
            }
            // Must come before the first BuildNode, so that prefab files are loaded while the
            // stack is still shallow.
            LoadTemplates(objects->begin(), objects->end());
            // A node that fails does not end the loop, so one load can list problems from many
            // objects.
            for (std::size_t i = 0; i < objects->size(); ++i)
                BuildNode((*objects)[i], nullptr, place.Index(i), 0);
            return Finish();
        } catch (const std::exception& e) {
            ReportException(e);
            return false;
        }
    }

    // Returns the one root, or null after destroying what was built, so a half-built prefab is not
    // left behind.
    GameObject* BuildPrefab() {
        try {
            const Json* root = Top("root", "an object with a \"root\" object");
            if (!root)
                return nullptr;
            // The single root is passed as a range of one element, with plain pointers as the
            // iterators.
            LoadTemplates(root, root + 1);
            BuildNode(*root, nullptr, top_.Key("root"), 0);
            if (Finish())
                return roots_.empty() ? nullptr : roots_.front();
        } catch (const std::exception& e) {
            ReportException(e);
        }
        // Reached when Finish fails and when an exception ended the build; destroying a root is
        // enough, as its children hang below it.
        for (GameObject* built : roots_) world_.DestroyImmediate(*built);
        return nullptr;
    }

private:
    struct IdEntry {
        Object* target;  // null when what it named could not be built (already reported)
        // Where the id was first used, quoted when a duplicate turns up.
        std::string place;
    };

    // Reported with an empty place, because an exception may come from any step and carries no
    // position in the file.
    void ReportException(const std::exception& e) {
        problems_.Add(std::string(), std::string("loading stopped by an exception: ") + e.what());
    }

    // Reports the unknown keys but does not stop the caller, so the known ones are still applied
    // and checked. `object` must be a JSON object: items() on an array would offer its indexes as
    // keys.
    void CheckKeys(const Json& object, const FilePlace& place,
                   std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found)
                problems_.Add(place.Key(key), "unknown key");
        }
    }

    // Finds the file's one allowed top-level member, or reports why there is none. `shape`
    // describes the whole file for the message, since the thing at fault is the top value itself.
    const Json* Top(std::string_view key, std::string_view shape) {
        if (!document_.problems.empty()) {
            std::vector<ContentProblem>& list = problems_.list();
            // Read's problems already carry their file and place, so they are copied as they are.
            // They are copied at each build from this document, and they also make Clean() false.
            list.insert(list.end(), document_.problems.begin(), document_.problems.end());
            return nullptr;
        }
        const Json& json = document_.json;
        const Json* member = json.is_object() ? Member(json, key) : nullptr;
        if (!member) {
            problems_.Expected(top_, shape, json);
            return nullptr;
        }
        CheckKeys(json, top_, {key});
        return member;
    }

    // The order matters: resolving references can add problems, so it comes before the Clean()
    // test, and OnValidate then runs on components whose fields and references are set.
    bool Finish() {
        // References into a file whose building stopped would only report what was not built.
        if (!stopped_)
            ResolveReferences();
        if (!problems_.Clean())
            return false;
        // A named local, so that it lasts through the validation loop below; as an unnamed
        // temporary it would end on this line.
        const ContentNotes::InFile notesOfThisFile(world_, document_.path);
        for (GameObject* root : roots_) ValidateTree(*root);
        return true;
    }

    // Parents go before children, and an object's components go in list order. Both loops index
    // and ask for the size again at each step, so they hold no iterator while OnValidate runs.
    void ValidateTree(GameObject& object) {
        for (std::size_t i = 0; i < object.components().size(); ++i) Validate(*object.components()[i]);
        for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
            ValidateTree(object.transform().GetChild(i)->gameObject());
        }
    }

    // --- objects -----------------------------------------------------------------------------

    /// Loads the templates of the prefab instances among `nodes` and their children, in the order of
    /// the file, before anything is built: each prefab, and the prefabs it uses in turn, is then
    /// loaded from the top of a file's building, never from deep inside a hierarchy, which keeps the
    /// stack within one file's depth. What cannot be loaded is reported when the instance is built.
    template <class It>
    void LoadTemplates(It first, It last) {
        std::vector<std::pair<const Json*, int>> pending;  // nodes, last first, with their depth
        // Pushes a list backwards so that it is popped in file order. For roots A and B the stack
        // holds B, A: A is popped first, and its children are pushed above B and handled before
        // it.
        const auto push = [&pending](const Json& list, int depth) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) pending.emplace_back(&*it, depth);
        };
        for (It it = last; it != first;) pending.emplace_back(&*--it, 0);
        PrefabStore& store = PrefabStore::Of(world_);
        while (!pending.empty()) {
            // A copy rather than a reference, because pop_back destroys the entry.
            const auto [node, depth] = pending.back();
            pending.pop_back();
            // Skipped silently here; BuildNode reports the same node when it gets to it.
            if (!node->is_object() || depth > kMaxDepth)
                continue;
            // An instance's own "children" are not searched: BuildInstance does not accept that
            // key. A name that is not a string is left for BuildInstance to report.
            if (const Json* prefab = Member(*node, "prefab")) {
                if (prefab->is_string())
                    store.Get(prefab->get_ref<const std::string&>(), problems_.list());
            } else if (const Json* children = Member(*node, "children"); children && children->is_array()) {
                push(*children, depth + 1);
            }
        }
    }

    /// `depth` is the object's level of children below its root.
    GameObject* BuildNode(const Json& json, Transform* parent, const FilePlace& place, int depth) {
        // Once the object limit is hit, the loops above still call this for the remaining
        // siblings; returning at once keeps it to a single message.
        if (stopped_)
            return nullptr;
        if (!json.is_object()) {
            problems_.Expected(place, "an object", json);
            return nullptr;
        }
        // Roots are at depth 0, so a branch may hold kMaxDepth + 1 objects, counting its root.
        if (depth > kMaxDepth) {
            problems_.Add(place, "children nested more than " + std::to_string(kMaxDepth) + " levels deep");
            return nullptr;
        }
        if (json.contains("prefab"))
            return BuildInstance(json, parent, place, depth);
        CheckKeys(json, place,
                  {"id", "name", "tag", "layer", "active", "rect", "transform", "components", "children"});

        // Used when the name is missing or unreadable, so that the rest of the object can still be
        // built and checked.
        std::string name = "GameObject";
        if (const Json* v = Member(json, "name")) {
            if (auto read = values_.ReadString(*v, place.Key("name")))
                name = std::move(*read);
        } else {
            problems_.Add(place, "missing \"name\"");
        }
        // Read ahead of the other settings because CreateObject has to know it. An unreadable
        // value counts as false.
        bool rect = false;
        if (const Json* v = Member(json, "rect"))
            rect = values_.ReadBool(*v, place.Key("rect")).value_or(false);

        // Asked before creating, so the object that would pass the limit is never made.
        if (!Admit(1, place))
            return nullptr;
        GameObject& object = world_.CreateObject(std::move(name), rect, scene_, true, parent);
        // Children are not listed; they are reached through their parent.
        if (!parent)
            roots_.push_back(&object);
        ApplyObjectSettings(json, object, place);
        // Registered before components and children, so if one of them repeats this id, the
        // message names the object as the first use.
        RegisterId(json, &object, place);
        if (const Json* list = Member(json, "components")) {
            ForEach(*list, place.Key("components"),
                    [&](const Json& c, const FilePlace& at) { BuildComponent(c, object, at); });
        }
        if (const Json* list = Member(json, "children")) {
            ForEach(*list, place.Key("children"), [&](const Json& c, const FilePlace& at) {
                BuildNode(c, &object.transform(), at, depth + 1);
            });
        }
        return &object;
    }

    /// Counts `objects` more against the file's limit; past it, reports and stops the building.
    bool Admit(std::size_t objects, const FilePlace& place) {
        // Compares with what is left instead of adding first, so a huge `objects` cannot overflow
        // the sum. created_ never passes kMaxObjects, so the subtraction cannot wrap. With 3 left,
        // an instance of 5 objects is refused whole and created_ stays as it was.
        if (objects <= kMaxObjects - created_) {
            created_ += objects;
            return true;
        }
        problems_.Add(place, "the file makes more than " + std::to_string(kMaxObjects) +
                                 " objects; loading stopped here");
        // Makes later BuildNode calls return at once and Finish skip the references.
        stopped_ = true;
        return false;
    }

    // Copies the prefab's template, places the copy, then lays this file's settings and overrides
    // on it, so they win over the template's values.
    GameObject* BuildInstance(const Json& json, Transform* parent, const FilePlace& place, int depth) {
        CheckKeys(json, place, {"prefab", "id", "name", "tag", "layer", "active", "transform", "overrides"});
        // The key must exist, as operator[] on a const value does not check; BuildNode has tested
        // it with contains().
        const Json& prefab = json["prefab"];
        const FilePlace prefabPlace = place.Key("prefab");
        PrefabStore::Result found;
        if (prefab.is_string()) {
            found = Template(prefab.get_ref<const std::string&>(), prefabPlace);
        } else {
            problems_.Expected(prefabPlace, "a prefab name", prefab);
        }
        // The template's depth counts from its own root, so the two add up: a template 4 levels
        // deep, placed at level 3, reaches level 7.
        if (found.root && depth + found.depth > kMaxDepth) {
            problems_.Add(prefabPlace, "prefab " + prefab.dump() + " puts children more than " +
                                           std::to_string(kMaxDepth) + " levels deep here");
            // Takes the same path as a template that could not be had, which still records the id.
            found.root = nullptr;
        }
        // Counts the template's objects in one go. No id is recorded on refusal, since references
        // are not resolved once building has stopped.
        if (found.root && !Admit(found.objects, place))
            return nullptr;
        GameObject* source = found.root;
        if (!source) {
            // Keeps the id known with no target, so references to it are skipped quietly instead
            // of being reported as unknown.
            RegisterId(json, nullptr, place);
            return nullptr;
        }
        CopyOptions options;
        options.scene = scene_;
        options.dormant = true;
        options.cloneSuffix = false;
        // Copied without a parent; AttachDormant puts a nested instance in place, and one without
        // a parent becomes a root of this file.
        GameObject& object = Copy(*source, nullptr, options);
        if (parent) {
            AttachDormant(object, *parent);
        } else {
            roots_.push_back(&object);
        }
        // Optional here, unlike on a plain object: without it the copy keeps the name it has.
        if (const Json* v = Member(json, "name")) {
            if (auto name = values_.ReadString(*v, place.Key("name")))
                object.SetName(std::move(*name));
        }
        ApplyObjectSettings(json, object, place);
        RegisterId(json, &object, place);
        if (const Json* list = Member(json, "overrides")) {
            // Applied in file order, so when two overrides set the same field, the later one wins.
            ForEach(*list, place.Key("overrides"),
                    [&](const Json& o, const FilePlace& at) { ApplyOverride(o, object, at); });
        }
        return &object;
    }

    /// The keys a plain object and a prefab instance share.
    void ApplyObjectSettings(const Json& json, GameObject& object, const FilePlace& place) {
        // A key that is absent or cannot be read leaves the object's present value, which on an
        // instance is the one copied from the template.
        if (const Json* v = Member(json, "tag")) {
            if (auto tag = values_.ReadString(*v, place.Key("tag")))
                object.SetTag(std::move(*tag));
        }
        if (const Json* v = Member(json, "layer")) {
            if (auto layer = values_.ReadLayer(*v, place.Key("layer")))
                object.SetLayer(*layer);
        }
        if (const Json* v = Member(json, "active")) {
            if (auto active = values_.ReadBool(*v, place.Key("active")))
                object.SetActive(*active);
        }
        if (const Json* v = Member(json, "transform"))
            ApplyTransform(*v, object, place.Key("transform"));
    }

    // Hands each element to `visit` with its indexed place. Only the list itself is checked, so
    // the visitor must check the type of the element.
    template <class Visit>
    void ForEach(const Json& list, const FilePlace& place, Visit visit) {
        if (!list.is_array()) {
            problems_.Expected(place, "an array", list);
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) visit(list[i], place.Index(i));
    }

    // `target` is null when the thing carrying the id could not be built. The ids belong to this
    // file alone: a prefab loaded for it is built with its own table.
    void RegisterId(const Json& json, Object* target, const FilePlace& place) {
        const Json* id = Member(json, "id");
        if (!id)
            return;
        const std::optional<std::int64_t> read = values_.ReadId(*id, place.Key("id"));
        if (!read)
            return;
        // A repeated id leaves the first entry as it was. The place is filled in afterwards, so
        // its text is made only for a new id.
        const auto [it, added] = ids_.try_emplace(*read, IdEntry{target, {}});
        if (added) {
            it->second.place = place.ToString();
        } else {
            problems_.Add(place.Key("id"),
                          "duplicate id " + id->dump() + " (first used at " + it->second.place + ")");
        }
    }

    // Applies keys in file order, so if "position" and "anchoredPosition" are both given, the
    // later one is applied last. A faulty key is reported and the others still take effect.
    void ApplyTransform(const Json& json, GameObject& object, const FilePlace& place) {
        if (!json.is_object()) {
            problems_.Expected(place, "an object", json);
            return;
        }
        Transform& t = object.transform();
        // Null on an object without a RectTransform; the rect keys are then refused below.
        RectTransform* rect = object.rectTransform();
        using RectSetter = void (RectTransform::*)(const Vector2&);
        // These keys all take a Vector2 and differ only in the setter, so another such key needs
        // just a row here.
        static const std::pair<std::string_view, RectSetter> kRectKeys[] = {
            {"anchoredPosition", &RectTransform::SetAnchoredPosition},
            {"sizeDelta", &RectTransform::SetSizeDelta},
            {"anchorMin", &RectTransform::SetAnchorMin},
            {"anchorMax", &RectTransform::SetAnchorMax},
            {"pivot", &RectTransform::SetPivot},
        };
        for (const auto& [key, value] : json.items()) {
            const FilePlace at = place.Key(key);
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
                // One number scales evenly: 2 becomes (2, 2, 2).
                if (value.is_number()) {
                    if (auto s = values_.ReadFloat(value, at))
                        t.SetLocalScale({*s, *s, *s});
                } else if (auto s = values_.ReadVector<Vector3>(value, at)) {
                    t.SetLocalScale(*s);
                }
                continue;
            }
            // Still null after the search when the key is in no row, which tells an unknown key
            // from a rect key on an object without a RectTransform.
            const RectSetter* setter = nullptr;
            for (const auto& [name, set] : kRectKeys) {
                if (name == key)
                    setter = &set;
            }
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

    void BuildComponent(const Json& json, GameObject& object, const FilePlace& place) {
        // Nothing is registered for an entry that is not an object, as it can have no id.
        if (!json.is_object()) {
            problems_.Expected(place, "an object", json);
            return;
        }
        CheckKeys(json, place, {"type", "id", "enabled", "fields"});
        const Json* typeName = Member(json, "type");
        // Stays or is set back to null in each failing case below, so they all meet at the one
        // check that still records the id.
        const TypeInfo* type = nullptr;
        if (!typeName) {
            problems_.Add(place, "missing \"type\"");
        } else if (!typeName->is_string()) {
            problems_.Expected(place.Key("type"), "a component type name", *typeName);
        } else if (!(type = TypeRegistry::Find(typeName->get<std::string>()))) {
            problems_.Add(place.Key("type"), "unknown component type " + typeName->dump());
        } else if (type->IsA(*TypeRegistry::Of<Transform>())) {
            problems_.Add(place.Key("type"),
                          "the Transform is set by the object's \"transform\", not listed as a component");
            // Find succeeded, so the type has to be cleared for the check below to reject it.
            type = nullptr;
        } else if (!type->create) {
            problems_.Add(place.Key("type"),
                          "type " + typeName->dump() + " cannot be added (abstract or not a component)");
            type = nullptr;
        }
        if (!type) {
            RegisterId(json, nullptr, place);
            return;
        }
        Component& component = object.AddComponent(type->create());
        // Registered before the settings, so the id leads to the component even when one of its
        // fields is faulty.
        RegisterId(json, &component, place);
        ApplyComponentSettings(json, component, place);
    }

    // Changes a component the copy already has and never adds one. Each problem with the path or
    // component name ends this override only.
    void ApplyOverride(const Json& json, GameObject& instance, const FilePlace& place) {
        if (!json.is_object()) {
            problems_.Expected(place, "an object", json);
            return;
        }
        CheckKeys(json, place, {"path", "component", "enabled", "fields"});
        std::string path;
        if (const Json* v = Member(json, "path")) {
            if (!v->is_string()) {
                problems_.Expected(place.Key("path"), "a path of child names", *v);
                return;
            }
            path = v->get<std::string>();
        }
        // Names start below the instance's root, so kMaxDepth of them reach the deepest level
        // allowed. Tested before Find, so an overlong path is never searched.
        if (NameCount(path) > static_cast<std::size_t>(kMaxDepth)) {
            problems_.Add(place.Key("path"), TooManyNames(path));
            return;
        }
        // Without a path, the override is for the instance's own root object.
        Transform* target = path.empty() ? &instance.transform() : instance.transform().Find(path);
        if (!target) {
            problems_.Add(place.Key("path"), "no object at " + Quoted(path) + " inside the prefab instance");
            return;
        }
        const Json* typeName = Member(json, "component");
        if (!typeName) {
            problems_.Add(place, "missing \"component\"");
            return;
        }
        if (!typeName->is_string()) {
            problems_.Expected(place.Key("component"), "a component type name", *typeName);
            return;
        }
        const std::string& name = typeName->get_ref<const std::string&>();
        // Separates a misspelt type from a real one that this object lacks, which gets its own
        // message below.
        if (!TypeRegistry::Find(name)) {
            problems_.Add(place.Key("component"), "unknown component type " + Quoted(name));
            return;
        }
        Component* component = target->gameObject().GetComponentByTypeName(name);
        if (!component) {
            problems_.Add(place.Key("component"), Quoted(target->name()) + " has no " + name + " component");
            return;
        }
        ApplyComponentSettings(json, *component, place);
    }

    /// The keys a listed component and an override share.
    void ApplyComponentSettings(const Json& json, Component& component, const FilePlace& place) {
        if (const Json* v = Member(json, "enabled"))
            SetEnabled(component, *v, place.Key("enabled"));
        if (const Json* v = Member(json, "fields"))
            SetFields(*v, component, place.Key("fields"));
    }

    // Only a Behaviour can be switched; on another component the key is a problem even if its
    // value is a proper boolean.
    void SetEnabled(Component& component, const Json& value, const FilePlace& place) {
        auto* behaviour = component.AsBehaviour();
        if (!behaviour) {
            problems_.Add(place, component.Type()->name + " has no enabled switch");
        } else if (auto enabled = values_.ReadBool(value, place)) {
            behaviour->SetEnabled(*enabled);
        }
    }

    // Sets fields in file order; an unknown one is reported and skipped. References are not set
    // here: they are collected in values_ for ResolveReferences.
    void SetFields(const Json& fields, Component& component, const FilePlace& place) {
        if (!fields.is_object()) {
            problems_.Expected(place, "an object of field values", fields);
            return;
        }
        const TypeInfo& type = *component.Type();
        // The address of the Component part, passed on untyped. A field's access function must
        // therefore convert it back to Component first, not straight to the derived type.
        void* owner = &component;
        for (const auto& [key, value] : fields.items()) {
            const FieldInfo* field = type.FindField(key);
            if (!field) {
                problems_.Add(place.Key(key), type.name + " has no field " + Quoted(key));
                continue;
            }
            values_.SetValue(*field, field->access(owner), value, place.Key(key));
        }
    }

    // --- references --------------------------------------------------------------------------

    static std::string TooManyNames(std::string_view path) {
        // Gives kMaxDepth as the limit for both callers, though a path from a root may have one
        // name more than a path inside an instance.
        return "a path of " + std::to_string(NameCount(path)) + " names, but children are nested at most " +
               std::to_string(kMaxDepth) + " levels deep";
    }

    // Handles an integer id, an object with "path" and an object with "prefab". The unchecked
    // get_ref and operator[] calls rely on FieldReader recording no other shape.
    void ResolveReferences() {
        for (const FieldReader<Json>::Reference& ref : values_.references()) {
            const Json& value = *ref.value;
            Object* target = nullptr;
            std::string named;
            if (value.is_number_integer()) {
                named = "id " + value.dump();
                auto it = ids_.find(value.get<std::int64_t>());
                // An id nobody used is reported; an id whose target is null is known, and is
                // passed over further down.
                if (it == ids_.end()) {
                    problems_.Add(ref.place, "no object or component with " + named + " in this file");
                    continue;
                }
                target = it->second.target;
            } else if (const Json* path = Member(value, "path")) {
                const std::string& names = path->get_ref<const std::string&>();
                // One more than in an override, because the first name is the root at level 0.
                // With a limit of 3, "A/B/C/D" has 4 names and ends at level 3.
                if (NameCount(names) > static_cast<std::size_t>(kMaxDepth) + 1) {
                    problems_.Add(ref.place, TooManyNames(names));
                    continue;
                }
                named = "path " + path->dump();
                target = FindPath(names);
                if (!target) {
                    problems_.Add(ref.place, "no object at " + named);
                    continue;
                }
            } else {
                const std::string& name = value["prefab"].get_ref<const std::string&>();
                named = "prefab " + Quoted(name);
                // Refers to the template itself, not to a copy of it. Template has reported the
                // problem if the root is null.
                target = Template(name, ref.place).root;
            }
            if (!target)
                continue;  // what it names was not built; that problem is reported already
            if (Object* fitting = Fit(*ref.field, *target, named, ref.place))
                ref.field->setRef(ref.address, fitting);
        }
    }

    /// The object or component the field takes for a reference target.
    Object* Fit(const FieldInfo& f, Object& target, const std::string& named, const std::string& place) {
        // Null when the target is a GameObject.
        auto* component = dynamic_cast<Component*>(&target);
        // An object field given a component takes the object that owns it.
        if (f.kind == FieldKind::ObjectRef)
            return component ? &component->gameObject() : &target;
        const TypeInfo* wanted = TypeRegistry::Find(f.refType);
        if (!wanted) {
            problems_.Add(place, "the field refers to an unregistered component type");
            return nullptr;
        }
        // A component named directly must itself be of the wanted type; its siblings on the same
        // object are not searched.
        if (component) {
            const TypeInfo* type = component->Type();
            if (type && type->IsA(*wanted))
                return component;
            problems_.Add(place, named + " is a " + (type ? type->name : "unregistered component") +
                                     ", not a " + wanted->name);
            return nullptr;
        }
        // Holds because targets come from the id table, FindPath or a template root, and are
        // therefore either components or GameObjects.
        auto& object = static_cast<GameObject&>(target);
        if (Component* found = object.GetComponentByTypeName(wanted->name))
            return found;
        problems_.Add(
            place, named + " (object " + Quoted(object.name()) + ") has no " + wanted->name + " component");
        return nullptr;
    }

    /// "Root/Child/Grandchild" from the file's roots: the first root of that name that has the rest.
    GameObject* FindPath(std::string_view path) {
        // The keys are views of the roots' names, so no root may be renamed while the map is in
        // use.
        if (rootsByName_.empty()) {
            for (GameObject* root : roots_) rootsByName_[root->name()].push_back(root);
        }
        // For "Root/Child" the slash is at 4: "Root" picks the roots and "Child" is looked up
        // below them. Without a slash, substr takes the whole path.
        const std::size_t slash = path.find('/');
        const auto named = rootsByName_.find(path.substr(0, slash));
        if (named == rootsByName_.end())
            return nullptr;
        // Roots may share a name, so one that lacks the rest of the path does not end the search.
        for (GameObject* root : named->second) {
            if (slash == std::string_view::npos)
                return root;
            if (Transform* found = root->transform().Find(path.substr(slash + 1)))
                return &found->gameObject();
        }
        return nullptr;
    }

    /// The template of a prefab; its root is null when it cannot be had, which is reported at `place`
    /// (a FilePlace, or a reference's place written out).
    template <class Place>
    PrefabStore::Result Template(const std::string& name, const Place& place) {
        // Problems inside the prefab's file go to the shared list under that file; the messages
        // below add where this file uses it.
        PrefabStore::Result result = PrefabStore::Of(world_).Get(name, problems_.list());
        switch (result.status) {
            case PrefabStore::Status::Loaded:
                return result;
            case PrefabStore::Status::Missing:
                problems_.Add(place,
                              "no prefab " + Quoted(name) + " (" + Content::PrefabPath(name) + " not found)");
                break;
            case PrefabStore::Status::Broken:
                problems_.Add(place, "prefab " + Quoted(name) + " has problems");
                break;
            case PrefabStore::Status::Recursive:
                problems_.Add(place, "prefab " + Quoted(name) + " contains itself (" + result.chain + ")");
                break;
            case PrefabStore::Status::TooDeep:
                problems_.Add(place, "prefab " + Quoted(name) + " is nested more than " +
                                         std::to_string(PrefabStore::kMaxNesting) + " prefabs deep");
                break;
        }
        // The failing cases all end here, so callers need to test only the root and not the
        // status.
        return {};
    }

    const ContentDocument& document_;
    SceneHandle scene_;
    // Must be declared before values_, which is constructed from it.
    FileProblems problems_;
    FieldReader<Json> values_;
    World& world_;
    // The top of the file, from which the places of the walk are derived.
    const FilePlace top_;
    // In file order, which decides the order of validation and which of several roots with the
    // same name a path tries first.
    std::vector<GameObject*> roots_;
    /// The roots by name, made for the first path reference (names are final by then).
    std::unordered_map<std::string_view, std::vector<GameObject*>> rootsByName_;
    std::unordered_map<std::int64_t, IdEntry> ids_;
    // Counts the objects inside prefab instances too, not just the nodes written in the file.
    std::size_t created_ = 0;
    bool stopped_ = false;  // at the object limit
};

// Never returns null: a failure is stored in the document's problems and reported when something
// is built from it.
std::shared_ptr<const ContentDocument> SceneLoader::Read(std::string path) {
    auto document = std::make_shared<ContentDocument>();
    document->path = std::move(path);
    try {
        std::ifstream in(document->path, std::ios::binary);
        if (!in) {
            document->problems.push_back({document->path, "", "file not found"});
            return document;
        }
        std::stringstream text;
        text << in.rdbuf();
        // The result can be ignored, since a failed parse leaves its problem in the document,
        // where Top looks first. The view is valid because `text` is not changed during the call.
        JsonParser<Json>::Parse(text.view(), document->json, document->path, document->problems);
    } catch (const std::exception& e) {
        // Drops whatever was parsed before the exception, so the document does not hold part of a
        // file beside its problem.
        document->json = nullptr;
        document->problems.push_back({document->path, "", std::string("could not be read: ") + e.what()});
    }
    return document;
}

// The builder lives for this call only; its ids, places and pending references go with it, while
// the objects stay in the world.
bool SceneLoader::BuildScene(World& world, const ContentDocument& document, SceneHandle scene,
                             std::vector<ContentProblem>& problems) {
    return FileBuilder(world, document, scene, problems).BuildScene();
}

// The prefab's root, or null with the reasons in `problems`.
GameObject* SceneLoader::BuildPrefab(World& world, const ContentDocument& document, SceneHandle scene,
                                     std::vector<ContentProblem>& problems) {
    return FileBuilder(world, document, scene, problems).BuildPrefab();
}

// The flag is cleared only after SetParent, so the child is still dormant while it joins its
// parent.
void SceneLoader::AttachDormant(GameObject& child, Transform& parent) {
    child.transform().SetParent(&parent, false);
    child.dormant_ = false;
}

// Runs OnValidate through Guarded instead of calling it directly from the tree walk.
void SceneLoader::Validate(Component& component) {
    Guarded([&component] { component.OnValidate(); });
}

}  // namespace eng
