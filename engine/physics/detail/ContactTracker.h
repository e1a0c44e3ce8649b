#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Object.h"
#include "engine/physics/ContactPoint.h"
#include "engine/physics/detail/ContactDispatcher.h"
#include "engine/physics/detail/PairRules.h"

class btCollisionDispatcher;

namespace eng {
class Collider;
}

namespace eng::detail {

/// The touching collider pairs of a world and the messages they send. After each step it reads
/// the pairs from Bullet's contact manifolds and sends, for every pair that reports (PairRules),
/// exits for pairs that stopped touching, then enters for new pairs and stays for the others. Each
/// message goes to the behaviours of both colliders' objects and of their bodies' objects.
/// A collider leaving the world ends its pairs at once, so no message ever names a collider that
/// is not in the world.
class ContactTracker {
public:
    void Update(btCollisionDispatcher& dispatcher);
    /// Sends the exits of every pair with `collider` now and forgets them.
    void EndPairsOf(Collider& collider);
    /// Whether the two colliders touch as a reporting pair (either order).
    bool Touching(const Collider& a, const Collider& b) const;

private:
    struct Pair {
        std::uint64_t idA = 0;  // a's instance id < b's, so the order is the same on every run
        std::uint64_t idB = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        ObjectHandle handleA;  // to notice a collider a hook destroyed
        ObjectHandle handleB;
        Report report = Report::None;  // None once ended
        std::uint32_t firstContact = 0;
        std::uint32_t contactCount = 0;
        Vector3 impulse;  // towards a
    };
    struct Touch {
        Pair pair;
        ContactPoint contact;  // normal towards a
        float impulse = 0;
        std::uint32_t order = 0;  // place in the gathering
    };

    void Gather(btCollisionDispatcher& dispatcher);
    void Send(Pair& pair, ContactPhase phase);
    void SendSide(Collider& self, Collider& other, Report report, ContactPhase phase, const Pair& pair,
                  bool flip);

    std::vector<Touch> touches_;
    std::vector<Pair> pairs_;   // touching now
    std::vector<Pair> ending_;  // stopped touching, exits being sent
    std::vector<Pair> last_;    // scratch: the previous step's pairs
    std::vector<ContactPoint> contacts_;
    std::vector<ContactPoint> flipped_;
    std::vector<char> isNew_;  // by index in pairs_
};

}  // namespace eng::detail
