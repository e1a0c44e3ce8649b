/*
 * Tops a set of live bullets up to a fixed count on every frame. Configure supplies the bullet,
 * muzzles and target; Update then drops references that have gone empty and instantiates
 * replacements, with next_ carrying the turn from one frame to the next.
 */
#include "BulletVolley.h"

#include <algorithm>
#include <utility>

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"

namespace {

constexpr float kSpread = 4;  // metres round the target's chest

}  // namespace

void BulletVolley::Configure(const eng::GameObject& bullet, std::vector<eng::Transform*> muzzles,
                             eng::Transform& target, int count, std::uint32_t seed) {
    bullet_ = &bullet;
    muzzles_.clear();
    for (eng::Transform* muzzle : muzzles) muzzles_.emplace_back(muzzle);
    target_ = &target;
    count_ = count;
    // The constant starts this sequence apart from a generator seeded with the bare seed.
    random_.InitState(seed ^ 0xb011e7u);
    bullets_.reserve(static_cast<std::size_t>(count));
}

void BulletVolley::Update() {
    // Must come first: the loop below compares the list's size with count_.
    std::erase_if(bullets_, [](const eng::Ref<eng::GameObject>& b) { return !b; });
    const eng::Transform* target = target_.Get();
    if (!bullet_ || !target || muzzles_.empty())
        return;
    const eng::Vector3 chest = target->position() + eng::Vector3{0, 1.3f, 0};
    // A muzzle whose soldier is gone is passed over; after one round of misses the frame gives up.
    for (std::size_t misses = 0; static_cast<int>(bullets_.size()) < count_ && misses < muzzles_.size();) {
        const eng::Transform* muzzle = muzzles_[next_].Get();
        next_ = (next_ + 1) % muzzles_.size();
        if (!muzzle) {
            // Misses add up over the frame and a shot does not reset them: with 4 muzzles, one of
            // them gone, the fourth miss ends the frame after 9 to 12 bullets.
            ++misses;
            continue;
        }
        const eng::Vector3 aim =
            chest + eng::Vector3{random_.Range(-kSpread, kSpread), random_.Range(-1.0f, 1.0f),
                                 random_.Range(-kSpread, kSpread)};
        const eng::Vector3 from = muzzle->position();
        bullets_.emplace_back(&eng::Instantiate(*bullet_, from, eng::Quaternion::LookRotation(aim - from)));
    }
}
