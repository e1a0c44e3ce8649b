#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/RandomGenerator.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

/// Keeps a number of enemy bullets in flight besides the soldiers' own shots: each frame it makes
/// up those that ended, each from the next muzzle in turn, aimed within a few metres of the target,
/// so that many miss it and fly on to cover, walls or the end of their life.
class BulletVolley final : public eng::Behaviour {
public:
    void Configure(const eng::GameObject& bullet, std::vector<eng::Transform*> muzzles,
                   eng::Transform& target, int count, std::uint32_t seed);

    /// Bullets alive at the last frame's end.
    int inFlight() const { return static_cast<int>(bullets_.size()); }

protected:
    void Update() override;

private:
    const eng::GameObject* bullet_ = nullptr;
    std::vector<eng::Ref<eng::Transform>> muzzles_;
    eng::Ref<eng::Transform> target_;
    std::vector<eng::Ref<eng::GameObject>> bullets_;
    std::size_t next_ = 0;
    int count_ = 0;
    eng::RandomGenerator random_;
};
