#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/sched/Routine.h"

namespace eng {

class Collision;
class Collider;
struct ControllerColliderHit;
namespace detail {
class ContactDispatcher;
class DispatchLists;
class Lifecycle;
template <class T>
struct HookProbe;
}  // namespace detail

/// A component with an enabled switch, per-frame hooks and routines.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    /// Switching runs OnEnable/OnDisable at once when the object is active in the hierarchy.
    void SetEnabled(bool value);
    bool IsEnabledSelf() const override { return enabled_; }
    Behaviour* AsBehaviour() override { return this; }
    using Component::AsBehaviour;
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

    // The per-frame hooks do nothing here, so an override may call them. Which of them a type
    // overrides is read from the type when the behaviour is made (MakeComponent), and only those
    // are dispatched to it.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

private:
    friend class Animator;  // calls OnAnimatorIK
    friend class World;
    friend class detail::ContactDispatcher;
    friend class detail::DispatchLists;
    friend class detail::Lifecycle;
    template <class T>
    friend struct detail::HookProbe;
    template <class T>
    friend std::unique_ptr<T> MakeComponent();

    // Bit i stands for dispatch list i (Update, LateUpdate, FixedUpdate).
    static constexpr std::uint8_t kAllHooks = 7;

    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    std::uint8_t hooks_ = kAllHooks;        // the per-frame hooks its type overrides
    std::int32_t slots_[3] = {-1, -1, -1};  // positions in the world's dispatch lists
};

namespace detail {

/// Which per-frame hooks T overrides. `&T::Update` names Behaviour's own hook exactly when no
/// class between them overrides it; an override that this probe cannot name (declared protected
/// or private) counts as an override, so the answer errs only towards dispatching.
template <class T>
struct HookProbe {
    template <class Member>
    static constexpr bool Own(Member) {
        return !std::is_same_v<Member, void (Behaviour::*)()>;
    }
    static constexpr bool kUpdate = [] {
        if constexpr (requires { &T::Update; })
            return Own(&T::Update);
        return true;
    }();
    static constexpr bool kLateUpdate = [] {
        if constexpr (requires { &T::LateUpdate; })
            return Own(&T::LateUpdate);
        return true;
    }();
    static constexpr bool kFixedUpdate = [] {
        if constexpr (requires { &T::FixedUpdate; })
            return Own(&T::FixedUpdate);
        return true;
    }();
    static constexpr std::uint8_t kHooks = (kUpdate ? 1 : 0) | (kLateUpdate ? 2 : 0) | (kFixedUpdate ? 4 : 0);
};

}  // namespace detail

/// Makes a component of type T, the one way the engine creates components (AddComponent, scene
/// files, copies): a behaviour learns here which per-frame hooks its type overrides.
template <class T>
std::unique_ptr<T> MakeComponent() {
    auto component = std::make_unique<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>)
        static_cast<Behaviour&>(*component).hooks_ = detail::HookProbe<T>::kHooks;
    return component;
}

}  // namespace eng
