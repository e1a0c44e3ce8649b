#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Transform;

namespace detail {

/// The watched transforms of one world whose local values or parent changed since its reader (the
/// world's physics) last cleared the log: each once, in the order of their first change. A
/// transform that is destroyed or forgotten leaves a null entry, so a reader walking the entries by
/// index may meet new ones appended behind it but never a freed one. Main thread only.
class TransformChangeLog {
public:
    TransformChangeLog() = default;
    TransformChangeLog(const TransformChangeLog&) = delete;
    TransformChangeLog& operator=(const TransformChangeLog&) = delete;

    /// Entries, nulls included.
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Transform* operator[](std::size_t index) const { return entries_[index]; }
    /// Whether the transform changed since the last Clear (and was not forgotten).
    bool Contains(const Transform& transform) const;

    /// Records a change of a watched transform of this world; a second one before Clear adds nothing.
    void Add(Transform& transform);
    /// Takes the transform out (its entry turns null); nothing when it is not in the log.
    void Forget(Transform& transform);
    void Clear();

private:
    std::vector<Transform*> entries_;
};

}  // namespace detail
}  // namespace eng
