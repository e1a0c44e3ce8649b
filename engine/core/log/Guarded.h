#pragma once

#include <exception>
#include <utility>

#include "engine/core/log/Log.h"

namespace eng {

/// Runs a component hook or system callback; an exception it throws is logged at exception level
/// and the frame goes on, so one failing component cannot stop the game.
template <class F>
void Guarded(F&& hook) noexcept {
    try {
        std::forward<F>(hook)();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("a hook threw something that is not a std::exception");
    }
}

}  // namespace eng
