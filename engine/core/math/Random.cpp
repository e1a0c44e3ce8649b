/*
 * Holds the one generator behind Random, constructed on first use.
 */
#include "engine/core/math/Random.h"

namespace eng {

RandomGenerator& Random::Global() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace eng
