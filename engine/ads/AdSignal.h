#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

/// The handlers of one ad callback, called in the order they were added. The networks raise their
/// signals on the main thread from the frame loop, never from inside the call that caused them.
template <class... Args>
class AdSignal {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
    std::size_t size() const { return handlers_.size(); }

    /// Calls the handlers present when the raise starts; for the networks.
    void Raise(Args... args) const {
        // A handler may add handlers (or drop the last reference to the ad): the copy keeps the raise
        // to the handlers it started with.
        const std::vector<Handler> handlers = handlers_;
        for (const Handler& handler : handlers) handler(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace eng
