#pragma once

#include <string>

namespace eng {

namespace reflect {
template <class R>
class RecordBuilder;
}

/// One step of an AnimatorDemo: `type` "float", "int", "bool" or "trigger" sets the parameter
/// (bools are set when `value` is not 0); "play" jumps layer `value` to the state `parameter`.
struct AnimatorDemoStep {
    std::string parameter;
    std::string type = "trigger";
    float value = 0;

    static void Reflect(reflect::RecordBuilder<AnimatorDemoStep>& record);
};

}  // namespace eng
