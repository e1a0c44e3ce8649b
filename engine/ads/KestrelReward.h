#pragma once

#include <string>

namespace eng {

/// What a finished Kestrel rewarded video pays.
struct KestrelReward {
    std::string type;
    double amount = 0;
};

}  // namespace eng
