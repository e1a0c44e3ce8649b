#pragma once

#include <vector>

#include "engine/core/object/Object.h"
#include "engine/core/object/Ref.h"

namespace eng {

class Behaviour;
class Component;
class GameObject;
class World;

namespace detail {

/// The life of a world's objects from waking to dying, in one place.
/// Waking: Awake on first activation, OnEnable/OnDisable on every transition of "active in
/// hierarchy and enabled", Start queued before the first update.
/// Dying: destruction queued for the end of the frame (or after a delay), then OnDisable for what
/// was enabled, OnDestroy for what woke, the end of the component's routines and invokes, and the
/// object's memory.
class Lifecycle {
public:
    explicit Lifecycle(World& world) : world_(world) {}

    /// Recomputes activeInHierarchy for the object and its subtree and runs the hooks of every
    /// component whose state changed.
    void Refresh(GameObject& object);
    /// Runs Awake (once) and OnEnable (if enabled) for a component on an active object.
    void Wake(Component& component);
    /// Runs OnDisable when the component was enabled in the world. `objectLeaving` also stops the
    /// behaviour's routines (the object is being switched off or destroyed).
    void Sleep(Component& component, bool objectLeaving);
    void SetEnabled(Behaviour& behaviour, bool enabled);

    /// Queues destruction at the end of the frame, or once `delay` scaled seconds have passed.
    /// A Transform cannot be destroyed on its own (logged and ignored).
    void QueueDestroy(Object* object, float delay);
    /// The end-of-frame pass: due delayed destructions join the queue, then everything queued goes,
    /// including what OnDestroy hooks queue meanwhile.
    void ProcessDestruction();
    /// Tears down an object and its subtree now.
    void DestroyNow(GameObject& root);
    /// Tears down one component now (a Transform is refused with an error).
    void DestroyNow(Component& component);

private:
    void Refresh(GameObject& object, bool parentActive);
    /// Sets activeInHierarchy over the subtree and notes, in order, every object whose flag changed.
    void Mark(GameObject& object, bool parentActive);
    /// OnDestroy (for a woken component), then the end of its routines and pending invokes.
    void EndComponent(Component& component);
    void DestroyComponent(Component& component);

    struct DelayedDestroy {
        double time;
        ObjectHandle object;
    };

    struct Change {
        Ref<GameObject> object;
        bool active;
    };

    World& world_;
    std::vector<Change> changed_;  // the refreshes in progress, outermost first
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<ObjectHandle> destroyBatch_;  // kept to reuse its storage
    std::vector<DelayedDestroy> delayedDestroy_;
};

}  // namespace detail
}  // namespace eng
