#pragma once

#include <string>

#include "engine/core/reflect/TypeInfo.h"

namespace eng {

/// A call made when a clip's playback passes `time` (seconds into the clip): the operation
/// `function` of every component on the animator's object that has one taking `argument`'s kind.
struct AnimationEvent {
    float time = 0;
    std::string function;
    OpArg argument;
};

}  // namespace eng
