#pragma once

#include "engine/core/object/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace Kelvane {

/// Sets the application's target frame rate when its object is created.
class DesiredFrameRate : public eng::Behaviour {
public:
    static void Reflect(eng::TypeBuilder<DesiredFrameRate>& type);

    /// Frames per second.
    int frameRate = 60;

protected:
    void Awake() override;
};

}  // namespace Kelvane
