/*
 * Names the settings' fields for reflection and makes a usable set of values from whatever was
 * entered. Corrected works on a copy and passes each field through Correct, which changes it in
 * place and logs a warning when it had to. The limits of later fields come from earlier corrected
 * ones.
 */
#include "engine/nav/NavMeshBuildSettings.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace eng {
namespace {

/// Clamps `value` into [low, high] (NaN becomes `fallback`), logging when it changes.
void Correct(float& value, float low, float high, float fallback, std::string_view owner,
             std::string_view name) {
    const float corrected = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
    // A NaN or infinity never equals its finite replacement, so it is reported too.
    if (corrected == value)
        return;
    std::ostringstream message;
    message << owner << ": nav mesh setting " << name << " " << value << " is outside " << low << " to "
            << high << "; using " << corrected;
    Log::Warning(message.str());
    value = corrected;
}

}  // namespace

void NavMeshBuildSettings::Reflect(reflect::RecordBuilder<NavMeshBuildSettings>& record) {
    record.Field<&NavMeshBuildSettings::agentRadius>("agentRadius")
        .Field<&NavMeshBuildSettings::agentHeight>("agentHeight")
        .Field<&NavMeshBuildSettings::agentMaxClimb>("agentMaxClimb")
        .Field<&NavMeshBuildSettings::agentMaxSlope>("agentMaxSlope")
        .Field<&NavMeshBuildSettings::cellSize>("cellSize");
}

NavMeshBuildSettings NavMeshBuildSettings::Corrected(std::string_view owner) const {
    const NavMeshBuildSettings defaults;
    NavMeshBuildSettings s = *this;
    // Cell size goes first because it is the lower limit of radius and height: 5 becomes 2, which
    // then lifts a radius of 0.5 to 2.
    Correct(s.cellSize, kMinCellSize, kMaxCellSize, defaults.cellSize, owner, "cellSize");
    // The fallback has to meet the limit too: with cells of 1 m a NaN radius becomes 1, not the
    // default 0.5.
    Correct(s.agentRadius, s.cellSize, 100.0f, std::max(defaults.agentRadius, s.cellSize), owner,
            "agentRadius");
    Correct(s.agentHeight, s.cellSize, 100.0f, std::max(defaults.agentHeight, s.cellSize), owner,
            "agentHeight");
    // Needs the final height: a height of 0.3 brings the default climb of 0.4 down to 0.3.
    Correct(s.agentMaxClimb, 0.0f, s.agentHeight, std::min(defaults.agentMaxClimb, s.agentHeight), owner,
            "agentMaxClimb");
    Correct(s.agentMaxSlope, 0.0f, 89.0f, defaults.agentMaxSlope, owner, "agentMaxSlope");
    return s;
}

}  // namespace eng
