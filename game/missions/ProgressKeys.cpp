#include "game/missions/ProgressKeys.h"

#include <limits>

#include "engine/platform/Prefs.h"

int ProgressKeys::Get(std::string_view key) {
    return eng::Prefs::GetInt(key, 0);
}
bool ProgressKeys::Set(std::string_view key, int value) {
    return eng::Prefs::SetInt(key, value);
}

bool ProgressKeys::Add(std::string_view key, int amount) {
    // Saturate rather than wrap: a balance that overflowed would turn into a large debt.
    const long long sum = static_cast<long long>(Get(key)) + amount;
    const long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return Set(key, static_cast<int>(sum < lo ? lo : sum > hi ? hi : sum));
}
