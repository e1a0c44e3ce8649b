#include "engine/core/world/Startup.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

struct Hook {
    void (*run)();
    bool done;
};

std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}

}  // namespace

void Startup::Register(void (*hook)()) {
    auto& hooks = Hooks();
    if (std::none_of(hooks.begin(), hooks.end(), [hook](const Hook& h) { return h.run == hook; })) {
        hooks.push_back({hook, false});
    }
}

void Startup::RunOnce() {
    auto& hooks = Hooks();
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        if (hooks[i].done)
            continue;
        hooks[i].done = true;
        hooks[i].run();
    }
}

}  // namespace eng
