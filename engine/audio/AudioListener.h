#pragma once

#include "engine/core/object/Behaviour.h"

namespace eng {

namespace detail {
class AudioSystem;
}

/// The ears of the world: 3D sounds are placed and attenuated relative to its object (the game
/// puts it on the camera). With several enabled, the most recently enabled one is heard through.
class AudioListener final : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::AudioSystem;
    detail::AudioSystem* system_ = nullptr;  // set while enabled
};

}  // namespace eng
