#pragma once

namespace eng {

class Behaviour;
class Component;
class GameObject;

/// The activation rules: Awake on first activation, OnEnable/OnDisable on every transition of
/// "active in hierarchy and enabled", Start queued before the first update.
class Lifecycle {
public:
    /// Recomputes activeInHierarchy for the object and its subtree and runs the hooks of every
    /// component whose state changed.
    static void Refresh(GameObject& object);
    /// Runs Awake (once) and OnEnable (if enabled) for a component on an active object.
    static void Wake(Component& component);
    /// Runs OnDisable when the component was enabled in the world. `objectLeaving` also stops the
    /// behaviour's routines (the object is being switched off or destroyed).
    static void Sleep(Component& component, bool objectLeaving);
    static void SetEnabled(Behaviour& behaviour, bool enabled);

private:
    static void Refresh(GameObject& object, bool parentActive);
};

}  // namespace eng
