#include "engine/core/object/Transform.h"

#include <algorithm>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/core/world/detail/Lifecycle.h"
#include "engine/core/world/detail/SceneRegistry.h"
#include "engine/core/world/detail/TransformChangeLog.h"

namespace eng {

namespace {

Vector3 Div(const Vector3& a, const Vector3& b) {
    auto safe = [](float n, float d) { return d == 0 ? 0.0f : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

const Vector3 kAxes[3] = {Vector3::right, Vector3::up, Vector3::forward};

}  // namespace

const EngineType<Transform, Component> kTransformType("Transform");

void Transform::Reflect(TypeBuilder<Transform>& type) {
    type.Field<&Transform::localPosition_>("localPosition")
        .Field<&Transform::localRotation_>("localRotation")
        .Field<&Transform::localScale_>("localScale");
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation_ = Quaternion::Euler(degrees);
    Changed();
}

Vector3 Transform::AnchorOffset() const {
    if (!rect_)
        return Vector3::zero;
    const Vector2 reference = static_cast<const RectTransform*>(this)->anchorReference();
    return {reference.x, reference.y, 0};
}

// Up the chain in a loop rather than by recursion: the point stays in registers instead of making
// a round trip through memory at every level.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_) {
        p = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, p);
        if (t->rect_)
            p += t->AnchorOffset();
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Div(Quaternion::Inverse(localRotation_) * (p - localPosition_ - AnchorOffset()), localScale_);
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    Vector3 v = local;
    for (const Transform* t = this; t; t = t->parent_)
        v = t->localRotation_ * Vector3::Scale(t->localScale_, v);
    return v;
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::position() const {
    const Vector3 local = localPosition_ + AnchorOffset();
    return parent_ ? parent_->TransformPoint(local) : local;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = (parent_ ? parent_->InverseTransformPoint(p) : p) - AnchorOffset();
    Changed();
}

void Transform::SetRotation(const Quaternion& r) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r;
    Changed();
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

Vector3 Transform::forward() const {
    return rotation() * Vector3::forward;
}
Vector3 Transform::right() const {
    return rotation() * Vector3::right;
}
Vector3 Transform::up() const {
    return rotation() * Vector3::up;
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeToSelf) {
        localRotation_ = localRotation_ * q;
        Changed();
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - position();
    if (direction.sqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(std::size_t index) const {
    if (index >= children_.size()) {
        Log::Error("Transform \"" + name() + "\": child index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    return children_[index];
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

Transform::~Transform() {
    if (changeSlot_ != kNotLogged)
        gameObject().world().transformChanges().Forget(*this);
}

void Transform::LogChange() {
    gameObject().world().transformChanges().Add(*this);
}

void Transform::Watch() {
    for (Transform* t = this; t && !t->watched_; t = t->parent_) t->watched_ = true;
}

void Transform::DetachFromParent() {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
    Changed();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_)
        return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Transform \"" + name() + "\" cannot become a child of itself or of its own descendant");
        return;
    }
    if (gameObject().destroying_ || (newParent && newParent->gameObject().destroying_)) {
        Log::Error("Transform \"" + name() + "\": an object being destroyed cannot change its hierarchy");
        return;
    }
    World& world = gameObject().world();
    if (newParent && &newParent->gameObject().world() != &world) {
        Log::Error("Transform \"" + name() + "\" cannot become a child of an object in another world");
        return;
    }
    Vector3 worldPosition;
    Quaternion worldRotation;
    Vector3 worldAxes[3];
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = rotation();
        for (int i = 0; i < 3; ++i) worldAxes[i] = TransformVector(kAxes[i]);
    }

    DetachFromParent();
    parent_ = newParent;
    Changed();
    if (watched_ && newParent)
        newParent->Watch();
    if (newParent)
        newParent->children_.push_back(this);
    world.scenes().Adopt(gameObject(), newParent ? newParent->gameObject().scene() : gameObject().scene());

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Per axis, the scale that brings the unit local axis closest to its world vector from before:
        // exact unless a non-uniform scale above skews the axes (which no local scale can undo).
        localScale_ = Vector3::one;
        float scale[3];
        for (int i = 0; i < 3; ++i) {
            const Vector3 unit = TransformVector(kAxes[i]);
            const float length = unit.sqrMagnitude();
            scale[i] = length > 0 ? Vector3::Dot(worldAxes[i], unit) / length : 0.0f;
        }
        localScale_ = {scale[0], scale[1], scale[2]};
        Changed();
    }
    world.lifecycle().Refresh(gameObject());
}

int Transform::GetSiblingIndex() const {
    if (!parent_)
        return gameObject().world().scenes().RootIndex(gameObject());
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        gameObject().world().scenes().SetRootIndex(gameObject(), index);
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 1u << 30));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->name() == part) {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace eng
