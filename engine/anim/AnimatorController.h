#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BlendTree.h"

namespace eng {

/// The state machines an Animator runs: parameters, layers of states joined by transitions, and
/// the clips the states play. Immutable once loaded; shared by every animator that uses it.
class AnimatorController {
public:
    enum class ParameterType : std::uint8_t { Float, Int, Bool, Trigger };
    struct Parameter {
        std::string name;
        int hash = 0;  // Animator::StringToHash(name)
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };

    enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
    /// Triggers use If: the trigger is set (and the transition that fires consumes it).
    struct Condition {
        int parameter = -1;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };

    struct Transition {
        int destination = -1;
        std::vector<Condition> conditions;  // all must hold
        /// When set, the transition waits until the source's normalised time reaches exitTime
        /// (on every loop of a looping state when below 1).
        std::optional<float> exitTime;
        float duration = 0;  // cross-fade, seconds
        float offset = 0;    // the destination's normalised start time
    };

    struct State {
        std::string name;
        int clip = -1;                       // a single clip, or
        std::optional<BlendTree> blendTree;  // a blend of clips; neither: the layer contributes nothing
        float speed = 1;
        std::vector<Transition> transitions;
    };

    struct Layer {
        std::string name;
        /// Layers above the first override the ones below by this weight, only on the bones of
        /// their mask and only as far as their current states animate those bones.
        float weight = 1;
        std::vector<std::string> mask;  // bone names the layer drives; empty: every bone
        bool ikPass = false;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyState;  // checked before the current state's own
    };

    AnimatorController() = default;
    AnimatorController(std::string name, std::vector<Parameter> parameters, std::vector<Layer> layers,
                       std::vector<std::shared_ptr<const AnimationClip>> clips);

    const std::string& name() const { return name_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }

    /// The parameter's index, or -1.
    int FindParameter(int hash) const;
    /// The state's index in the layer, or -1.
    int FindState(int layer, std::string_view name) const;

private:
    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace eng
