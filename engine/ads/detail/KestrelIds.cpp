/*
 * Checks Kestrel ids made of a prefix, ten digits, a colon and six digits, and cuts out the ten
 * digits so that an application and its ad units can be compared by publisher. Sample units are
 * matched by their whole id instead.
 */
#include "engine/ads/detail/KestrelIds.h"

#include <algorithm>

#include "engine/ads/KestrelSampleIds.h"

namespace eng::detail {
namespace {

bool Digits(std::string_view text, std::size_t count) {
    return text.size() == count && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// `<prefix><10 digits>:<6 digits>` gives the 10 digits.
std::optional<std::string> Publisher(std::string_view id, std::string_view prefix) {
    if (!id.starts_with(prefix))
        return std::nullopt;
    id.remove_prefix(prefix.size());
    // The first colon after the prefix splits the id. A second colon would fall into the last part
    // and fail its digit check, as would a missing or extra digit.
    const std::size_t colon = id.find(':');
    if (colon == std::string_view::npos || !Digits(id.substr(0, colon), 10) ||
        !Digits(id.substr(colon + 1), 6))
        return std::nullopt;
    return std::string(id.substr(0, colon));
}

}  // namespace

std::optional<std::string> KestrelAppPublisher(std::string_view appId) {
    return Publisher(appId, "kestrel-app:");
}

std::optional<std::string> KestrelUnitPublisher(std::string_view unitId) {
    return Publisher(unitId, "kestrel-unit:");
}

bool IsKestrelSampleUnit(std::string_view unitId) {
    for (const char* sample : {KestrelSampleIds::Banner, KestrelSampleIds::Interstitial,
                               KestrelSampleIds::Rewarded, KestrelSampleIds::NativeAdvanced}) {
        if (unitId == sample)
            return true;
    }
    return false;
}

}  // namespace eng::detail
