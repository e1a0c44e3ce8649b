/*
 * Provides one shared generator, constructed on the first call.
 */
#include "engine/core/Random.h"

namespace eng {

RandomGenerator& Random::Global() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace eng
