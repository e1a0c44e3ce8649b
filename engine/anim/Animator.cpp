/*
 * Connects an object to an animator controller: it holds the parameters, layer playback and layer
 * weights, and is registered with the animator system while enabled. LoadController resolves the
 * asset and SetController rebuilds what depends on it, so layers_ and layerWeights_ match the
 * controller's layers by index. Parameters are addressed by hashed name, and their getters and
 * setters go through Parameter, which checks id and type. Bad requests warn once per key and then
 * do nothing or return a neutral value.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/detail/AnimatorSystem.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"

namespace eng {
namespace {

const EngineType<Animator, Behaviour> kAnimatorType("Animator");
// The name getters return references, so they need a string that outlives the call when there is
// no state to name.
const std::string kNoName;

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Reflect(TypeBuilder<Animator>& type) {
    type.Field<&Animator::controllerAsset_>("controller")
        .Field<&Animator::speed_>("speed")
        .Field<&Animator::applyRootMotion_>("applyRootMotion");
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, so ids may be kept in constants.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended, which would make the hash
        // depend on whether char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::Awake() {
    LoadController();
}

void Animator::OnValidate() {
    // Written as a negation so that NaN, for which each comparison is false, is caught as well.
    if (!(speed_ >= 0)) {
        Log::Error("Animator on \"" + name() + "\": speed must be at least 0; it is set to 1");
        speed_ = 1;
    }
    LoadController();
}

void Animator::OnEnable() {
    // Kept so that OnDisable removes the animator from the same system it was added to; null means
    // it is not registered.
    system_ = &gameObject().world().Service<detail::AnimatorSystem>();
    system_->Add(*this);
}

void Animator::OnDisable() {
    if (system_)
        system_->Remove(*this);
    system_ = nullptr;
}

void Animator::LoadController() {
    // The path names the controller when there is one (a scene file may have just set it); a copy
    // of an animator whose controller was set in code carries only the asset.
    if (!controllerAsset_.path.empty())
        controllerAsset_.asset =
            gameObject().world().Service<AnimationLibrary>().Controller(controllerAsset_.path);
    // The library returns the same object for the same path, so validating again without a new
    // controller leaves the running layers alone.
    if (controllerAsset_.asset != controller_)
        SetController(controllerAsset_.asset);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // A controller set from code drops the stored path, or the next LoadController would bring the
    // old one back. When LoadController itself makes the call, the asset already matches and the
    // path stays.
    if (controllerAsset_.asset != controller_)
        controllerAsset_ = {std::string(), controller_};
    // Cleared before the null test, so an animator without a controller has no layers and the
    // layer getters return their fallbacks.
    layers_.clear();
    layerWeights_.clear();
    bound_ = false;
    if (!controller_)
        return;
    parameters_.Reset(*controller_);
    layers_.resize(controller_->layers().size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].Start(controller_->layers()[i]);
        // The controller gives the starting weight; a value from SetLayerWeight lasts until a
        // controller is set again.
        layerWeights_.push_back(controller_->layers()[i].weight);
    }
}

void Animator::SetSpeed(float speed) {
    // NaN is refused here too. A bad value keeps the previous speed, whereas OnValidate falls back
    // to 1.
    if (!(speed >= 0)) {
        WarnOnce(
            StringToHash("speed"),
            "Animator on \"" + name() + "\": speed must be at least 0; it stays " + std::to_string(speed_));
        return;
    }
    speed_ = speed;
}

void Animator::WarnOnce(int key, const std::string& message) const {
    // Parameter ids, hashed state names and layer keys share this one list, and SetController does
    // not clear it.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end())
        return;
    warned_.push_back(key);
    Log::Warning(message);
}

// Gives the index in the controller's parameter list, or -1 after a warning. Types are not
// converted: GetFloat on an int parameter warns and returns 0.
int Animator::Parameter(int id, AnimatorController::ParameterType type, const char* what) const {
    const int index = controller_ ? controller_->FindParameter(id) : -1;
    if (index < 0) {
        WarnOnce(id,
                 "Animator on \"" + name() + "\": no " + what + " parameter with id " + std::to_string(id) +
                     (controller_ ? " in controller \"" + controller_->name() + "\"" : " (no controller)"));
        return -1;
    }
    if (controller_->parameters()[static_cast<std::size_t>(index)].type != type) {
        WarnOnce(id, "Animator on \"" + name() + "\": parameter \"" +
                         controller_->parameters()[static_cast<std::size_t>(index)].name + "\" is not a " +
                         what);
        return -1;
    }
    return index;
}

void Animator::SetFloat(int id, float value) {
    if (const int i = Parameter(id, AnimatorController::ParameterType::Float, "float"); i >= 0)
        parameters_.SetFloat(i, value);
}

float Animator::GetFloat(int id) const {
    const int i = Parameter(id, AnimatorController::ParameterType::Float, "float");
    return i >= 0 ? parameters_.Float(i) : 0.0f;
}

void Animator::SetBool(int id, bool value) {
    if (const int i = Parameter(id, AnimatorController::ParameterType::Bool, "bool"); i >= 0)
        parameters_.SetBool(i, value);
}

bool Animator::GetBool(int id) const {
    const int i = Parameter(id, AnimatorController::ParameterType::Bool, "bool");
    return i >= 0 && parameters_.Bool(i);
}

void Animator::SetInteger(int id, int value) {
    if (const int i = Parameter(id, AnimatorController::ParameterType::Int, "int"); i >= 0)
        parameters_.SetInt(i, value);
}

int Animator::GetInteger(int id) const {
    const int i = Parameter(id, AnimatorController::ParameterType::Int, "int");
    return i >= 0 ? parameters_.Int(i) : 0;
}

void Animator::SetTriggerValue(int id, bool value) {
    // A trigger is stored like a bool, but the type check keeps SetBool away from triggers and
    // this method away from plain bools.
    if (const int i = Parameter(id, AnimatorController::ParameterType::Trigger, "trigger"); i >= 0)
        parameters_.SetBool(i, value);
}

bool Animator::HasParameter(int id) const {
    // Asks the controller directly and not through Parameter, so testing for an optional parameter
    // logs nothing.
    return controller_ && controller_->FindParameter(id) >= 0;
}

int Animator::layerCount() const {
    return static_cast<int>(layers_.size());
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount())
        return 0;
    return layerWeights_[static_cast<std::size_t>(layer)];
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The weight of layer 0 stays as the controller set it, and attempts to change it are ignored
    // silently. Other invalid layers warn under a key of their own: layer 3 uses -4.
    if (layer <= 0 || layer >= layerCount()) {
        if (layer != 0)
            WarnOnce(-1 - layer, "Animator on \"" + name() + "\": no layer " + std::to_string(layer));
        return;
    }
    // NaN has no order, so clamp could not bring it into range; it becomes 0 first.
    layerWeights_[static_cast<std::size_t>(layer)] =
        std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount())
        return kNoName;
    // A negative index means that the layer has no current state. The name returned otherwise
    // belongs to the controller, so the reference is valid only as long as that controller lives.
    const int state = layers_[static_cast<std::size_t>(layer)].current().state;
    return state < 0 ? kNoName
                     : controller_->layers()[static_cast<std::size_t>(layer)]
                           .states[static_cast<std::size_t>(state)]
                           .name;
}

const std::string& Animator::GetNextStateName(int layer) const {
    // The transition test has to come first, because the next state is used as an index below
    // without a check of its own.
    if (layer < 0 || layer >= layerCount() || !layers_[static_cast<std::size_t>(layer)].inTransition())
        return kNoName;
    const int state = layers_[static_cast<std::size_t>(layer)].next().state;
    return controller_->layers()[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(state)]
        .name;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].inTransition();
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount())
        return 0;
    return layers_[static_cast<std::size_t>(layer)].current().time;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // An index of 0 or more is also taken as proof that the layer exists: layers_ is indexed with
    // it below without another range test.
    const int index = controller_ ? controller_->FindState(layer, state) : -1;
    if (index < 0) {
        WarnOnce(StringToHash(state), "Animator on \"" + name() + "\": no state \"" + std::string(state) +
                                          "\" in layer " + std::to_string(layer));
        return;
    }
    layers_[static_cast<std::size_t>(layer)].Play(index, normalizedTime);
}

}  // namespace eng
