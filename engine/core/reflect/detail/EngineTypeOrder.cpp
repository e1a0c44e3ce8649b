#include "engine/core/reflect/detail/EngineTypeOrder.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/core/log/Log.h"

namespace eng::reflect {

std::vector<PendingEngineType> InRegistrationOrder(std::vector<PendingEngineType> types) {
    std::unordered_map<std::type_index, std::type_index> baseOf;
    for (const PendingEngineType& t : types) baseOf.emplace(t.type, t.base);

    struct Ranked {
        int ancestors;
        PendingEngineType type;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(types.size());
    for (const PendingEngineType& t : types) {
        if (t.base != typeid(void) && !baseOf.count(t.base)) {
            Log::Error(std::string("TypeRegistry: engine type \"") + t.name +
                       "\" derives from a type that is not an engine type; registered without its base");
        }
        int ancestors = 0;
        for (auto it = baseOf.find(t.base); it != baseOf.end(); it = baseOf.find(it->second)) ++ancestors;
        ranked.push_back({ancestors, t});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return std::tuple(a.ancestors, std::string_view(a.type.name)) <
               std::tuple(b.ancestors, std::string_view(b.type.name));
    });

    std::vector<PendingEngineType> ordered;
    ordered.reserve(ranked.size());
    for (const Ranked& r : ranked) ordered.push_back(r.type);
    return ordered;
}

}  // namespace eng::reflect
