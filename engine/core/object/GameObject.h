#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/core/world/SceneHandle.h"

namespace eng {

class Transform;
class RectTransform;
class World;
namespace detail {
class Lifecycle;
class ObjectCopier;
class SceneRegistry;
}  // namespace detail

/// A named node of the scene: tag, layer, active switch, one Transform and any components.
/// Objects are owned by the World; create them with GameObject::Create or Instantiate and end
/// them with Destroy.
class GameObject final : public Object {
public:
    /// Creates an active object at the origin in the active scene (a root). With `rect` its transform
    /// is a RectTransform. Its components' Awake runs as they are added.
    static GameObject& Create(std::string name = "GameObject", bool rect = false);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    /// Layers outside 0-31 are logged and ignored.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its ancestors, and live in the world (not a prefab template, an object
    /// whose scene is still loading, or one being destroyed).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object; on every transition of activeInHierarchy the components of the affected
    /// subtree get Awake (first time), OnEnable or OnDisable at once.
    void SetActive(bool value);

    /// The world that owns the object.
    World& world() const { return *world_; }
    Transform& transform() const { return *transform_; }
    /// The RectTransform, or null for a world object.
    RectTransform* rectTransform() const;
    SceneHandle scene() const;

    /// Adds a component. On an object active in the hierarchy its Awake and OnEnable run before this
    /// returns. Adding a second Transform is refused (null) with an error.
    template <class T>
    T& AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        std::unique_ptr<T> made = MakeComponent<T>();
        T& component = *made;
        Attach(std::move(made));
        return component;
    }
    /// Adds a component made by the reflection registry (scene files, copies).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
    }
    /// On this object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    /// On this object or a descendant, depth first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* GetComponentByTypeName(std::string_view typeName) const;

    /// First active object with this name, over every loaded scene; null when none.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    /// Whether Destroy has been called on it (it lives until the end of the frame).
    bool IsDestroyQueued() const { return destroyQueued_; }

private:
    friend class World;
    friend class Transform;
    friend class SceneLoader;
    friend class detail::Lifecycle;
    friend class detail::ObjectCopier;
    friend class detail::SceneRegistry;

    GameObject(World& world, std::string name, bool rect);
    Component& Attach(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dormant_ = false;  // root of a prefab template or of a scene still being built
    bool destroyQueued_ = false;
    bool destroying_ = false;  // being torn down now: never active again, its hierarchy fixed
    bool listedAsRoot_ = false;  // in its scene's list of roots
    World* world_;
    SceneHandle scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t worldIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace eng

#include "engine/core/object/GameObjectQueries.h"
