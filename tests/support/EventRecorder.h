#pragma once

#include <tuple>
#include <vector>

#include "game/framework/events/Event.h"

namespace test {

/// Records every raise of one game event while it lives: the payload of each raise, in order.
template <typename... Args>
class EventRecorder {
public:
    explicit EventRecorder(Zorvik::Event<Args...>& event) : event_(event) {
        event_ += {this, &EventRecorder::On};
    }
    ~EventRecorder() { event_ -= {this, &EventRecorder::On}; }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::size_t count() const { return raises.size(); }

    std::vector<std::tuple<Args...>> raises;

private:
    void On(Args... args) { raises.emplace_back(args...); }

    Zorvik::Event<Args...>& event_;
};

}  // namespace test
