/*
 * Builds scene objects, keeps their components and finds active objects by name or tag. The
 * constructor puts the Transform in the first slot of components_, and Attach appends the others
 * behind it. Activity changes and the waking of new components go to the world's lifecycle, while
 * the searches scan the current world's objects.
 */
#include "engine/core/object/GameObject.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "engine/core/world/detail/Lifecycle.h"

namespace eng {

GameObject& GameObject::Create(std::string name, bool rect) {
    World& world = World::Current();
    return world.CreateObject(std::move(name), rect, world.activeScene());
}

GameObject::GameObject(World& world, std::string name, bool rect) : name_(std::move(name)), world_(&world) {
    // The Transform bypasses Attach, which refuses transforms. components_ owns it and transform_
    // is only a shortcut to it; the destructor relies on it staying at index 0.
    std::unique_ptr<Component> t(rect ? static_cast<Transform*>(new RectTransform()) : new Transform());
    t->gameObject_ = this;
    transform_ = static_cast<Transform*>(t.get());
    components_.push_back(std::move(t));
}

// Popping from the back destroys components in reverse order of attachment, an order that clear()
// alone would not promise.
GameObject::~GameObject() {
    // The transform goes last: other components may still look at it while they are destroyed.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::Count) {
        Log::Error("GameObject \"" + name_ + "\": layer " + std::to_string(layer) + " is outside 0-31");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value)
        return;
    // Stored before Refresh so that the lifecycle sees the new value when it works out the
    // object's state.
    activeSelf_ = value;
    world_->lifecycle().Refresh(*this);
}

RectTransform* GameObject::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform_);
}

SceneHandle GameObject::scene() const {
    return scene_;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("GameObject \"" + name_ + "\" already has a Transform; the second one is not added");
        return *transform_;
    }
    // Taken before the move empties the pointer. The reference stays valid if the vector
    // reallocates, because the component itself lives on the heap.
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    // Runs last because Awake and OnEnable may use gameObject() or look up components, which need
    // the back pointer and the list entry. On an inactive object no callback runs here.
    if (activeInHierarchy_)
        world_->lifecycle().Wake(c);
    return c;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    if (!wanted)
        return nullptr;
    for (const auto& c : components_) {
        const TypeInfo* type = c->Type();
        // A component whose type is not registered is skipped. Matches are tried in attachment
        // order, so the first one wins.
        if (type && type->IsA(*wanted))
            return c.get();
    }
    return nullptr;
}

namespace {

/// Active objects of every loaded scene that pass `keep`, the first one only when `first`.
template <class Keep>
std::vector<GameObject*> FindActive(Keep keep, bool first) {
    std::vector<GameObject*> found;
    for (const auto& go : World::Current().objects()) {
        // The activity test comes first, so keep is never called for an inactive object.
        if (!go->activeInHierarchy() || !keep(*go))
            continue;
        found.push_back(go.get());
        if (first)
            break;
    }
    return found;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    // With duplicate names the result is the first match in the world's object order. The captured
    // view is used only during this call.
    auto found = FindActive([name](const GameObject& go) { return go.name() == name; }, true);
    return found.empty() ? nullptr : found.front();
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto found = FindActive([tag](const GameObject& go) { return go.CompareTag(tag); }, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    // Passing false scans the whole list; the result is empty when nothing matches, and its
    // pointers do not own the objects.
    return FindActive([tag](const GameObject& go) { return go.CompareTag(tag); }, false);
}

}  // namespace eng
