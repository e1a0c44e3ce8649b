#pragma once

#include <string>

#include "engine/core/object/Object.h"

namespace eng {

class Behaviour;
class GameObject;
class Transform;
struct TypeInfo;
namespace detail {
class DispatchLists;
class Lifecycle;
}  // namespace detail

/// Base of everything attached to a GameObject. The owning GameObject creates, owns and destroys its
/// components; never delete one directly (use Destroy).
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// Plain components are always enabled; Behaviour adds a switch.
    virtual bool IsEnabledSelf() const { return true; }

    template <class T>
    T* GetComponent() const;

    /// Whether Destroy has been called on it (it lives until the end of the frame).
    bool IsDestroyQueued() const { return destroyQueued_; }

    /// The reflected type, or null for a type that was never registered.
    const TypeInfo* Type() const;

    /// This component as a behaviour, or null: cheaper than a cast on the lifecycle's hot paths.
    virtual Behaviour* AsBehaviour() { return nullptr; }
    const Behaviour* AsBehaviour() const { return const_cast<Component*>(this)->AsBehaviour(); }

protected:
    Component() = default;

    /// Creation: once, the first time the object is active in the hierarchy.
    virtual void Awake() {}
    /// Every transition to active-and-enabled.
    virtual void OnEnable() {}
    /// Every transition away from active-and-enabled, including before destruction.
    virtual void OnDisable() {}
    /// Before the component is freed; only for components whose Awake ran.
    virtual void OnDestroy() {}
    /// After a scene or prefab file has set this component's fields.
    virtual void OnValidate() {}

private:
    friend class GameObject;
    friend class SceneLoader;
    friend class detail::DispatchLists;
    friend class detail::Lifecycle;

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool enabledInWorld_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyQueued_ = false;
    // Registered types are never removed, so a found entry stays valid for the component's life.
    mutable const TypeInfo* type_ = nullptr;
};

}  // namespace eng
