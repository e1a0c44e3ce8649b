/*
 * Gives a behaviour its enabling, routines and delayed calls by forwarding to Lifecycle and to the
 * current World, which is looked up on each call. The state touched directly here is the enabled
 * flag, which is read, and the set of unused hooks.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

void Behaviour::SetEnabled(bool value) {
    Lifecycle::SetEnabled(*this, value);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

// The base hooks run only for types that do not override them; the first call takes the behaviour
// out of that dispatch list so that unused hooks cost nothing afterwards.
void Behaviour::Update() {
    // An override that calls this base version would take itself off the update list. The same
    // goes for the two hooks below.
    unusedHooks_ |= HookUpdate;
    World::Current().DropHook(*this, World::UpdateList);
}

void Behaviour::LateUpdate() {
    unusedHooks_ |= HookLateUpdate;
    World::Current().DropHook(*this, World::LateUpdateList);
}

void Behaviour::FixedUpdate() {
    unusedHooks_ |= HookFixedUpdate;
    World::Current().DropHook(*this, World::FixedUpdateList);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Log::Error("StartRoutine: \"" + name() + "\" is inactive; the routine does not run");
        // The caller gets a default handle, and the routine is discarded.
        return {};
    }
    return World::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    // Only the handle is passed on; whether this behaviour started the routine is not checked
    // here.
    World::Current().routines().Stop(handle);
}
void Behaviour::StopAllRoutines() {
    World::Current().routines().StopAll(*this);
}

void Behaviour::Invoke(const std::string& operation, float delay) {
    // A repeat rate of 0 marks a single call, which is why InvokeRepeating refuses it.
    World::Current().invokes().Add(*this, operation, delay, 0);
}

void Behaviour::InvokeRepeating(const std::string& operation, float delay, float repeatRate) {
    if (repeatRate <= 0) {
        Log::Error("InvokeRepeating: repeat rate must be positive for \"" + operation + "\"");
        return;
    }
    World::Current().invokes().Add(*this, operation, delay, repeatRate);
}

void Behaviour::CancelInvoke(const std::string& operation) {
    World::Current().invokes().Cancel(*this, operation);
}
void Behaviour::CancelInvoke() {
    World::Current().invokes().Cancel(*this, {});
}
bool Behaviour::IsInvoking(const std::string& operation) const {
    return World::Current().invokes().IsInvoking(*this, operation);
}

}  // namespace eng
