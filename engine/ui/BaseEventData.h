#pragma once

namespace eng {

/// What every interface event carries: whether a handler has used it. A used event goes no further
/// (a back event that a panel used reaches no other handler).
class BaseEventData {
public:
    virtual ~BaseEventData() = default;

    bool used() const { return used_; }
    void Use() { used_ = true; }
    /// Made fresh for a new delivery.
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace eng
