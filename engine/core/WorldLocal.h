#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/World.h"

namespace eng {

/// One T per World for engine services that keep per-world state without the World knowing them.
/// The T is made on first use by `T(World&)` and destroyed when its world shuts down, before the
/// world's objects are. Main thread only.
template <class T>
class WorldLocal {
public:
    static T& Of(World& world) {
        auto& all = All();
        auto it = all.find(&world);
        if (it != all.end())
            return *it->second;
        T& made = *all.emplace(&world, std::make_unique<T>(world)).first->second;
        world.AddShutdownHook([key = &world] { All().erase(key); });
        return made;
    }

private:
    static std::unordered_map<const World*, std::unique_ptr<T>>& All() {
        static std::unordered_map<const World*, std::unique_ptr<T>> all;
        return all;
    }
};

}  // namespace eng
