/*
 * Stores the controller's data as the constructor moves it in and answers two index lookups by
 * linear search, where the first match wins.
 */
#include "engine/anim/AnimatorController.h"

namespace eng {

AnimatorController::AnimatorController(std::string name, std::vector<Parameter> parameters,
                                       std::vector<Layer> layers,
                                       std::vector<std::shared_ptr<const AnimationClip>> clips)
    : name_(std::move(name)),
      parameters_(std::move(parameters)),
      layers_(std::move(layers)),
      clips_(std::move(clips)) {}

int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash)
            return static_cast<int>(i);
    }
    return -1;
}

// A layer outside the list gives -1, the same as an unknown name, so a caller needs only one test
// for both.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size())
        return -1;
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace eng
