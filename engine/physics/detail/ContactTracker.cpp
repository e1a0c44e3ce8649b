#include "engine/physics/detail/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <tuple>

#include "engine/core/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/ProxyOwner.h"

namespace eng::detail {
namespace {

// Bullet keeps points a little apart before they touch; closer than this counts as touching.
constexpr float kTouchDistance = 0.01f;

bool Before(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return std::tie(a1, b1) < std::tie(a2, b2);
}

}  // namespace

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    touches_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            const bool trigger =
                !(manifold.getBody0()->hasContactResponse() && manifold.getBody1()->hasContactResponse());
            if (point.getDistance() > (trigger ? 0.0f : kTouchDistance))
                continue;
            ColliderProxy* a = ColliderHit(*manifold.getBody0(), point.m_index0);
            ColliderProxy* b = ColliderHit(*manifold.getBody1(), point.m_index1);
            if (!a || !b || a->collider == b->collider)
                continue;
            const Report report = ReportFor(SideOf(*a), SideOf(*b));
            if (report == Report::None)
                continue;
            Touch touch;
            touch.pair.a = a->collider;
            touch.pair.b = b->collider;
            touch.pair.idA = a->collider->InstanceId();
            touch.pair.idB = b->collider->InstanceId();
            touch.pair.handleA = a->collider->Handle();
            touch.pair.handleB = b->collider->Handle();
            touch.pair.report = report;
            touch.contact.point = FromBullet(point.getPositionWorldOnB());
            touch.contact.normal = FromBullet(point.m_normalWorldOnB);
            touch.contact.separation = point.getDistance();
            touch.impulse = point.getAppliedImpulse();
            if (touch.pair.idA > touch.pair.idB) {
                std::swap(touch.pair.a, touch.pair.b);
                std::swap(touch.pair.idA, touch.pair.idB);
                std::swap(touch.pair.handleA, touch.pair.handleB);
                touch.contact.point = FromBullet(point.getPositionWorldOnA());
                touch.contact.normal = -touch.contact.normal;
            }
            touch.contact.thisCollider = touch.pair.a;
            touch.contact.otherCollider = touch.pair.b;
            touch.order = static_cast<std::uint32_t>(touches_.size());
            touches_.push_back(touch);
        }
    }
    // Contacts keep their gathering order within a pair; the order as tie-break lets an in-place sort
    // do that without the buffer a stable sort allocates on every step.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        if (x.pair.idA != y.pair.idA || x.pair.idB != y.pair.idB)
            return Before(x.pair.idA, x.pair.idB, y.pair.idA, y.pair.idB);
        return x.order < y.order;
    });
    last_.swap(pairs_);
    pairs_.clear();
    contacts_.clear();
    for (const Touch& touch : touches_) {
        if (pairs_.empty() || pairs_.back().idA != touch.pair.idA || pairs_.back().idB != touch.pair.idB) {
            pairs_.push_back(touch.pair);
            pairs_.back().firstContact = static_cast<std::uint32_t>(contacts_.size());
        }
        Pair& pair = pairs_.back();
        // A trigger pair and a collision pair of the same colliders cannot both happen; the first
        // point's report stands for the pair.
        contacts_.push_back(touch.contact);
        ++pair.contactCount;
        pair.impulse += touch.contact.normal * touch.impulse;
    }
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
    Gather(dispatcher);
    ending_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    isNew_.assign(pairs_.size(), 1);
    while (i < last_.size() || j < pairs_.size()) {
        if (j == pairs_.size() ||
            (i < last_.size() && Before(last_[i].idA, last_[i].idB, pairs_[j].idA, pairs_[j].idB))) {
            ending_.push_back(last_[i++]);
            ending_.back().contactCount = 0;
        } else if (i == last_.size() || Before(pairs_[j].idA, pairs_[j].idB, last_[i].idA, last_[i].idB)) {
            ++j;
        } else {
            if (last_[i].report == pairs_[j].report) {
                isNew_[j] = 0;
            } else {
                ending_.push_back(last_[i]);
                ending_.back().contactCount = 0;
            }
            ++i;
            ++j;
        }
    }
    for (std::size_t e = 0; e < ending_.size(); ++e) Send(ending_[e], ContactPhase::Exit);
    ending_.clear();
    for (std::size_t p = 0; p < pairs_.size(); ++p)
        Send(pairs_[p], isNew_[p] ? ContactPhase::Enter : ContactPhase::Stay);
    std::erase_if(pairs_, [](const Pair& pair) { return pair.report == Report::None; });
}

void ContactTracker::EndPairsOf(Collider& collider) {
    for (auto* list : {&ending_, &pairs_}) {
        for (std::size_t k = 0; k < list->size(); ++k) {
            Pair& pair = (*list)[k];
            if (pair.report != Report::None && (pair.a == &collider || pair.b == &collider)) {
                pair.contactCount = 0;
                Send(pair, ContactPhase::Exit);
            }
        }
    }
}

bool ContactTracker::Touching(const Collider& a, const Collider& b) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& pair) {
        return pair.report != Report::None &&
               ((pair.a == &a && pair.b == &b) || (pair.a == &b && pair.b == &a));
    });
}

void ContactTracker::Send(Pair& pair, ContactPhase phase) {
    if (pair.report == Report::None)
        return;
    const Report report = pair.report;
    // An exit is the pair's last message: marking it first keeps a hook that switches a collider
    // off from ending it a second time.
    if (phase == ContactPhase::Exit)
        pair.report = Report::None;
    const Pair copy = pair;
    SendSide(*copy.a, *copy.b, report, phase, copy, false);
    // The first side's hooks may have ended the pair or destroyed a collider.
    if ((phase != ContactPhase::Exit && pair.report == Report::None) || !Object::Resolve(copy.handleA) ||
        !Object::Resolve(copy.handleB))
        return;
    SendSide(*copy.b, *copy.a, report, phase, copy, true);
}

void ContactTracker::SendSide(Collider& self, Collider& other, Report report, ContactPhase phase,
                              const Pair& pair, bool flip) {
    GameObject& own = self.gameObject();
    Rigidbody* body = self.attachedRigidbody();
    GameObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
    const ObjectHandle selfHandle = self.Handle();
    const ObjectHandle otherHandle = other.Handle();
    const ObjectHandle bodyHandle = bodyObject ? bodyObject->Handle() : ObjectHandle{};
    const auto stillThere = [&] {
        return bodyObject && Object::Resolve(bodyHandle) && Object::Resolve(selfHandle) &&
               Object::Resolve(otherHandle);
    };
    if (report == Report::Trigger) {
        ContactDispatcher::SendTrigger(own, phase, other);
        if (stillThere())
            ContactDispatcher::SendTrigger(*bodyObject, phase, other);
        return;
    }
    Collision collision;
    collision.collider = &other;
    collision.impulse = flip ? -pair.impulse : pair.impulse;
    const std::span<const ContactPoint> points(contacts_.data() + pair.firstContact, pair.contactCount);
    if (flip) {
        flipped_.assign(points.begin(), points.end());
        for (ContactPoint& point : flipped_) {
            point.normal = -point.normal;
            std::swap(point.thisCollider, point.otherCollider);
        }
        collision.contacts = flipped_;
    } else {
        collision.contacts = points;
    }
    ContactDispatcher::SendCollision(own, phase, collision);
    if (stillThere())
        ContactDispatcher::SendCollision(*bodyObject, phase, collision);
}

}  // namespace eng::detail
