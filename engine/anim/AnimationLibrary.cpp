/*
 * Loads controllers, clips and rigs on first request and hands out the same shared object
 * afterwards. Each lookup tries its map, then has the file reader build the asset, logs the
 * problems found and stores the result. Controllers fetch their clips through the same clip map,
 * so two that name one clip share it.
 */
#include "engine/anim/AnimationLibrary.h"

#include <filesystem>

#include "engine/anim/detail/AnimationFileReader.h"
#include "engine/core/content/Content.h"
#include "engine/core/content/detail/FileProblems.h"
#include "engine/core/log/Log.h"

namespace eng {
namespace {

std::string Full(const std::string& path) {
    return Content::Root() + "/" + path;
}

void Report(const std::vector<ContentProblem>& problems) {
    for (const ContentProblem& problem : problems) Log::Error(problem.ToString());
}

}  // namespace

AnimationLibrary::AnimationLibrary(World&) {}

std::string AnimationLibrary::ClipPath(const std::string& name) {
    return "anim/clips/" + name + ".json";
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& path) {
    if (const auto found = controllers_.find(path); found != controllers_.end())
        return found->second;
    std::vector<ContentProblem> problems;
    // The reader asks for clips by name through this callback. A missing file is reported at the
    // place that named it and gives null, so no empty clip is cached under that name.
    const auto clips = [this](const std::string& name, const std::string& place,
                              FileProblems& report) -> std::shared_ptr<const AnimationClip> {
        if (!std::filesystem::is_regular_file(Full(ClipPath(name)))) {
            report.Add(place, "no clip " + problem_text::Quoted(name) + " (" + ClipPath(name) + ")");
            return nullptr;
        }
        return Clip(name);
    };
    auto controller = std::make_shared<const AnimatorController>(detail::AnimationFileReader::ReadController(
        Full(path), std::filesystem::path(path).stem().string(), clips, problems));
    Report(problems);
    // Stored even when problems were found, so a broken file is not read and logged again at each
    // request.
    controllers_.emplace(path, controller);
    return controller;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& name) {
    if (const auto found = clips_.find(name); found != clips_.end())
        return found->second;
    std::vector<ContentProblem> problems;
    auto clip = std::make_shared<const AnimationClip>(
        detail::AnimationFileReader::ReadClip(Full(ClipPath(name)), name, problems));
    Report(problems);
    clips_.emplace(name, clip);
    return clip;
}

std::shared_ptr<const RigDefinition> AnimationLibrary::Rig(const std::string& path) {
    if (const auto found = rigs_.find(path); found != rigs_.end())
        return found->second;
    std::vector<ContentProblem> problems;
    auto rig =
        std::make_shared<const RigDefinition>(detail::AnimationFileReader::ReadRig(Full(path), problems));
    Report(problems);
    // The key is the path exactly as given; another spelling of the same path would load a second
    // copy.
    rigs_.emplace(path, rig);
    return rig;
}

}  // namespace eng
