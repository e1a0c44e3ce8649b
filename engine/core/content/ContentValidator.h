#pragma once

#include <string>
#include <vector>

namespace eng {

/// Checks the content under Content::Root() without touching the running game.
class ContentValidator {
public:
    /// Checks build.json (and that every scene it lists has a file), every prefab under prefabs/ and
    /// every scene of the build list, building each in a temporary World that is discarded; what
    /// components report about their own settings (ContentNotes) counts as a problem too. Logs
    /// nothing; returns one line per problem, `file: place: message`, every problem of every file.
    static std::vector<std::string> ValidateAll();
};

}  // namespace eng
