#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RigDefinition.h"
#include "engine/core/content/ContentProblem.h"

namespace eng {
class FileProblems;
}

namespace eng::detail {

/// Reads the animation content files (clips, controllers, rigs). Every problem is appended to
/// `problems` at its place; what could not be read is left out (a key, an event, a transition, a
/// state's motion), and a file that cannot be read at all gives an empty result, so a broken file
/// still yields something safe to play.
class AnimationFileReader {
public:
    /// Finds a clip named by a controller; reports a missing one to `problems` at `place`.
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(
        const std::string& clipName, const std::string& place, FileProblems& problems)>;

    static AnimationClip ReadClip(const std::string& file, const std::string& name,
                                  std::vector<ContentProblem>& problems);
    static AnimatorController ReadController(const std::string& file, const std::string& name,
                                             const ClipSource& clips, std::vector<ContentProblem>& problems);
    static RigDefinition ReadRig(const std::string& file, std::vector<ContentProblem>& problems);
};

}  // namespace eng::detail
