#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object/Ref.h"

namespace eng {

class Behaviour;
class Clock;

/// Calls named operations of behaviours after delays in scaled time (Behaviour::Invoke).
class InvokeScheduler {
public:
    void Attach(const Clock& clock) { clock_ = &clock; }
    void Add(Behaviour& owner, std::string operation, float delay, float repeatRate);
    /// Cancels the owner's pending calls of `operation`, or all of them when it is empty.
    void Cancel(const Behaviour& owner, std::string_view operation);
    bool IsInvoking(const Behaviour& owner, std::string_view operation) const;
    /// Fires every call that is due (never in the frame it was scheduled in).
    void Run();
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        Ref<Behaviour> owner;
        std::string operation;
        double time = 0;
        float repeatRate = 0;
        std::int64_t frame = 0;
        bool cancelled = false;
    };
    const Clock* clock_ = nullptr;
    std::vector<Entry> entries_;
};

}  // namespace eng
