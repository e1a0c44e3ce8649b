#pragma once

#include "game/framework/core/Base.h"

namespace Zorvik::Pool {

/// A component whose copies are handed out and taken back by the pools instead of being created
/// and destroyed during play.
class PoolableElement : public Core::Base {
public:
    /// When handed out: add event handlers.
    virtual void Subscribe() {}
    /// First step of a return: remove them. Whatever the copy's hierarchy is still subscribed to once
    /// the return's hooks have run is removed by the pool, with a warning each, so a subscription made
    /// in Awake by a component of the copy does not outlive its first return.
    virtual void Unsubscribe() {}
    virtual void OnRetrieved() {}
    /// Second step of a return.
    virtual void OnReturned() {}

protected:
    PoolableElement() = default;
};

}  // namespace Zorvik::Pool
