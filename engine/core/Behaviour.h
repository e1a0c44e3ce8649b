#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

class Collision;
class Collider;

/// A component with an enabled switch, per-frame hooks and routines.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    /// Switching runs OnEnable/OnDisable at once when the object is active in the hierarchy.
    void SetEnabled(bool value);
    bool IsEnabledSelf() const override { return enabled_; }
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine owned by this behaviour: it runs at once up to its first wait, then resumes
    /// as its waits complete. It stops when the object is switched off or destroyed. Starting on an
    /// inactive object logs an error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops a routine of this behaviour; an empty or finished handle is ignored.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Calls the named operation (no argument) after `delay` scaled seconds; a negative or zero delay
    /// calls it on the next frame. Unknown names log an error.
    void Invoke(const std::string& operation, float delay);
    /// Calls it after `delay` and then every `repeatRate` scaled seconds until cancelled.
    void InvokeRepeating(const std::string& operation, float delay, float repeatRate);
    void CancelInvoke(const std::string& operation);
    void CancelInvoke();
    bool IsInvoking(const std::string& operation) const;

protected:
    Behaviour() = default;

    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

private:
    friend class World;
    friend class Lifecycle;

    enum Hook : std::uint8_t { HookUpdate = 1, HookLateUpdate = 2, HookFixedUpdate = 4 };

    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    std::uint8_t unusedHooks_ = 0;          // hooks this type does not override, learnt on first call
    std::int32_t slots_[3] = {-1, -1, -1};  // positions in the world's dispatch lists
};

}  // namespace eng
