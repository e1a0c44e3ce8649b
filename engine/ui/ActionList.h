#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/reflect/TypeInfo.h"
#include "engine/ui/OperationCall.h"

namespace eng {

/// What an interface event runs: the calls set in the scene file (named operations, see
/// OperationCall), then the listeners code added, in the order added. `Args` is the event's value:
/// none for a click, `float` for a slider, `bool` for a toggle, `int` for an index.
///
/// In files the list is the array of its calls: `"onClick": [{"target": ..., "operation": ...}]`.
/// Copying copies the calls only: listeners belong to the object that added them.
template <class... Args>
class ActionList {
    static_assert(sizeof...(Args) <= 1, "an action list passes at most one value");

public:
    using Listener = std::function<void(Args...)>;

    ActionList() = default;
    ActionList(const ActionList& other) : calls_(other.calls_) {}
    ActionList& operator=(const ActionList& other) {
        calls_ = other.calls_;
        warned_.clear();
        return *this;
    }

    /// Adds a listener; returns its id for RemoveListener.
    std::uint64_t AddListener(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    /// Removes a listener; an unknown id is ignored.
    void RemoveListener(std::uint64_t id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    const std::vector<OperationCall>& calls() const { return calls_; }
    void AddCall(OperationCall call) { calls_.push_back(std::move(call)); }

    /// Runs every call, then every listener. A call that cannot run (its target gone, no such
    /// operation) is skipped and logged once. Listeners added or removed meanwhile take effect at the
    /// next Invoke.
    void Invoke(Args... args) const {
        const OpArg value = ValueOf(args...);
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            if (calls_[i].Invoke(value))
                continue;
            std::string problem;
            if (!calls_[i].Check(kValueKind, problem))
                WarnOnce(i, problem);
        }
        const auto listeners = listeners_;
        for (const auto& [id, listener] : listeners) listener(args...);
    }

    /// Appends, for every call that cannot run, "`field`[i]: why".
    void Check(const std::string& field, std::vector<std::string>& problems) const {
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            std::string problem;
            if (!calls_[i].Check(kValueKind, problem))
                problems.push_back(field + "[" + std::to_string(i) + "]: " + problem);
        }
    }

    // The array the reflection system reads files into.
    std::size_t size() const { return calls_.size(); }
    void resize(std::size_t count) { calls_.resize(count); }
    OperationCall& operator[](std::size_t index) { return calls_[index]; }

private:
    template <class V>
    static constexpr ArgKind KindOf() {
        if constexpr (std::is_same_v<V, int>)
            return ArgKind::Int;
        else if constexpr (std::is_same_v<V, float>)
            return ArgKind::Float;
        else if constexpr (std::is_same_v<V, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_same_v<V, std::string>)
            return ArgKind::String;
        else
            static_assert(sizeof(V) == 0, "an action list passes an int, float, bool or string");
    }
    static constexpr ArgKind ValueKind() {
        if constexpr (sizeof...(Args) == 0)
            return ArgKind::None;
        else
            return KindOf<std::remove_cvref_t<Args>...>();
    }
    static constexpr ArgKind kValueKind = ValueKind();

    static OpArg ValueOf() { return {}; }
    template <class V>
    static OpArg ValueOf(const V& v) {
        OpArg arg;
        arg.kind = kValueKind;
        if constexpr (std::is_same_v<V, int>)
            arg.i = v;
        else if constexpr (std::is_same_v<V, float>)
            arg.f = v;
        else if constexpr (std::is_same_v<V, bool>)
            arg.b = v;
        else
            arg.s = v;
        return arg;
    }

    void WarnOnce(std::size_t index, const std::string& problem) const {
        if (index >= warned_.size())
            warned_.resize(index + 1, false);
        if (warned_[index])
            return;
        warned_[index] = true;
        Log::Error("ActionList: " + problem);
    }

    std::vector<OperationCall> calls_;
    std::vector<std::pair<std::uint64_t, Listener>> listeners_;
    std::uint64_t nextId_ = 1;
    mutable std::vector<bool> warned_;
};

namespace reflect {
template <class T>
struct IsVector;
template <class... Args>
struct IsVector<ActionList<Args...>> : std::true_type {
    using Element = OperationCall;
};
}  // namespace reflect

}  // namespace eng
