#pragma once

#include <cmath>

namespace eng::detail {

/// A percussive amplitude envelope stepped once per sample: a linear rise over `attack` seconds,
/// then an exponential fall that loses 1/e every `decay` seconds.
class Envelope {
public:
    Envelope(float attack, float decay, int rate)
        : rise_(attack > 0 ? 1.0f / (attack * static_cast<float>(rate)) : 1.0f),
          fall_(std::exp(-1.0f / (decay * static_cast<float>(rate)))) {}

    float Next() {
        if (rising_) {
            level_ += rise_;
            if (level_ >= 1) {
                level_ = 1;
                rising_ = false;
            }
            return level_;
        }
        level_ *= fall_;
        return level_;
    }

private:
    float rise_;
    float fall_;
    float level_ = 0;
    bool rising_ = true;
};

}  // namespace eng::detail
