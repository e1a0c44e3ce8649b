#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RigDefinition.h"

namespace eng {

class World;

/// A world's animation assets, each read once from the content root on first use and shared
/// afterwards. Every problem of a file is logged as one error `file: place: message` when the file
/// is read; what could not be read is left out, so a broken file still gives a usable asset (an
/// unreadable one an empty asset: a clip that moves nothing, a controller without layers, a rig
/// without bones).
class AnimationLibrary {
public:
    explicit AnimationLibrary(World& world);

    /// A controller by its path under the content root ("anim/controllers/Player.json").
    std::shared_ptr<const AnimatorController> Controller(const std::string& path);
    /// A clip by name: the file `anim/clips/<name>.json` under the content root.
    std::shared_ptr<const AnimationClip> Clip(const std::string& name);
    /// A rig by its path under the content root ("anim/rigs/Humanoid.json").
    std::shared_ptr<const RigDefinition> Rig(const std::string& path);

    static std::string ClipPath(const std::string& name);

private:
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const RigDefinition>, std::less<>> rigs_;
};

}  // namespace eng
