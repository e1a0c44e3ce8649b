/*
 * Forwards a behaviour's switch, routines and timed calls to the services of the world that owns
 * its object. The behaviour passes itself along as the owner when it starts routines or adds
 * invokes, so those records live in the world rather than here. Each call reaches the world
 * through gameObject(), so the behaviour must already be attached.
 */
#include "engine/core/object/Behaviour.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/core/world/detail/Lifecycle.h"

namespace eng {

const EngineType<Behaviour, Component> kBehaviourType("Behaviour");

void Behaviour::SetEnabled(bool value) {
    // enabled_ is not written here; the lifecycle receives the new value together with the
    // behaviour, so the flag and its callbacks are handled in one place.
    gameObject().world().lifecycle().SetEnabled(*this, value);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Tests the object only, not enabled_: a disabled behaviour on an active object can still
    // start routines.
    if (!gameObject().activeInHierarchy()) {
        Log::Error("StartRoutine: \"" + name() + "\" is inactive; the routine does not run");
        return {};
    }
    return gameObject().world().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    gameObject().world().routines().Stop(handle);
}
void Behaviour::StopAllRoutines() {
    gameObject().world().routines().StopAll(*this);
}

void Behaviour::Invoke(const std::string& operation, float delay) {
    // The final 0 is the repeat interval, meaning a single call; InvokeRepeating refuses 0 and
    // below, so the two cases stay distinct.
    gameObject().world().invokes().Add(*this, operation, delay, 0);
}

void Behaviour::InvokeRepeating(const std::string& operation, float delay, float repeatRate) {
    if (repeatRate <= 0) {
        Log::Error("InvokeRepeating: repeat rate must be positive for \"" + operation + "\"");
        return;
    }
    gameObject().world().invokes().Add(*this, operation, delay, repeatRate);
}

void Behaviour::CancelInvoke(const std::string& operation) {
    gameObject().world().invokes().Cancel(*this, operation);
}
void Behaviour::CancelInvoke() {
    gameObject().world().invokes().Cancel(*this, {});
}
bool Behaviour::IsInvoking(const std::string& operation) const {
    return gameObject().world().invokes().IsInvoking(*this, operation);
}

}  // namespace eng
