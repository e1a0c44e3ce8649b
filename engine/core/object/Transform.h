#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"

namespace eng {

template <class T>
class TypeBuilder;
namespace detail {
class Lifecycle;
class TransformChangeLog;
}  // namespace detail

/// Position, rotation and scale of a GameObject and its place in the hierarchy. Every GameObject
/// has exactly one (its first component). World values are derived from the parent chain on request.
class Transform : public Component {
public:
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(const Quaternion& r) {
        localRotation_ = r;
        Changed();
    }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Changed();
    }
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    /// World scale as the product of the chain's local scales (ignores skew from rotated parents).
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    void Translate(const Vector3& delta, bool relativeToSelf = true);
    /// Rotates by Euler degrees, about local axes (default) or world axes.
    void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);

    Transform* parent() const { return parent_; }
    Transform& root();
    /// Reparents; with `worldPositionStays` the world pose is kept (the scale as closely as a
    /// non-uniformly scaled new parent allows), otherwise the local values. Parenting under itself or
    /// a descendant is refused with an error, and so is any change while this object or the new
    /// parent is being destroyed (from the hooks of their destruction). Changes of the parent's
    /// active state propagate at once (OnEnable/OnDisable, Awake on first activation).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    /// Moves among its siblings; the index is clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Finds a descendant by a '/'-separated path of child names (inactive children included).
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    virtual bool IsRect() const { return false; }

    /// From now on every change of this transform's local values or parent, and of those of every
    /// transform that can move it (its ancestors now, and those it gets when it or an ancestor is
    /// reparented), is recorded in its world's change log: a system that mirrors the world poses of
    /// what it watches looks only below what changed. Objects that nobody watches (shots, effects,
    /// markers) move without being recorded. Values written through reflection are not recorded
    /// (only newly made objects get them).
    void Watch();
    /// Whether it or a descendant is watched.
    bool watched() const { return watched_; }

    static void Reflect(TypeBuilder<Transform>& type);

protected:
    friend class GameObject;
    friend class World;
    friend class detail::Lifecycle;
    friend class detail::TransformChangeLog;
    Transform() = default;

    void RecordChange() { Changed(); }

    // Set by RectTransform, whose origin in the parent is offset by its anchors.
    bool rect_ = false;

private:
    void DetachFromParent();
    /// Where the local position is measured from in the parent's space: the parent's origin, or for a
    /// rectangle the reference point of its anchors.
    Vector3 AnchorOffset() const;
    /// A local vector in world space: scaled and rotated by the whole chain, not moved.
    Vector3 TransformVector(const Vector3& local) const;

    // Inline, so that a change of a transform nobody watches, or of one already in the log, costs
    // two tests.
    void Changed() {
        if (watched_ && changeSlot_ == kNotLogged)
            LogChange();
    }
    void LogChange();
    static constexpr std::uint32_t kNotLogged = ~std::uint32_t{0};

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint32_t changeSlot_ = kNotLogged;  // its entry in the world's change log
    bool watched_ = false;                   // then so is every ancestor
};

}  // namespace eng
