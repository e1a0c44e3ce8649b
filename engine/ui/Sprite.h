#pragma once

#include <string>

namespace eng {

/// A 2D image asset for interface images. The renderer gives it its texture; until then it is
/// known by name only.
struct Sprite {
    std::string name;
};

}  // namespace eng
