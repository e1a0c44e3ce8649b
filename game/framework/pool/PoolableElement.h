#pragma once

#include "game/framework/core/Base.h"

namespace Zorvik::Pool {

/// A component whose copies are handed out and taken back by the pools instead of being created
/// and destroyed during play.
class PoolableElement : public Core::Base {
public:
    /// When handed out: add event handlers.
    virtual void Subscribe() {}
    /// First step of a return: remove them.
    virtual void Unsubscribe() {}
    virtual void OnRetrieved() {}
    /// Second step of a return.
    virtual void OnReturned() {}

protected:
    PoolableElement() = default;
};

}  // namespace Zorvik::Pool
