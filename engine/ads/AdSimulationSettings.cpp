/*
 * Turns the content's ads.json into settings and falls back to the built-in defaults when there is
 * no root, no file or no valid content, so callers get a complete set of values.
 */
#include "engine/ads/AdSimulationSettings.h"

#include <fstream>
#include <sstream>

#include "engine/ads/detail/AdSettingsParser.h"
#include "engine/core/content/Content.h"
#include "engine/core/content/ContentProblem.h"
#include "engine/core/log/Log.h"

namespace eng {

AdSimulationSettings AdSimulationSettings::Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Info(file + ": not found; the simulated ad networks use their built-in settings");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    ContentProblem problem;
    // One problem discards the whole file: a bad key under pylon also drops the valid values under
    // kestrel.
    if (auto settings = detail::ParseAdSettings(text.str(), file, problem))
        return std::move(*settings);
    Log::Error(problem.ToString() + " (the simulated ad networks use their built-in settings)");
    return {};
}

AdSimulationSettings AdSimulationSettings::LoadFromContent() {
    if (Content::Root().empty())
        return {};
    return Load(Content::Root() + "/ads.json");
}

}  // namespace eng
