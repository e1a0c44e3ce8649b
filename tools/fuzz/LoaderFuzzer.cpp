// Feeds arbitrary bytes to the scene loader as a scene file and as a prefab file, the way
// `kelvane --validate` checks content: read, built dormant in a world of its own with every engine
// and game type registered, every problem written out, then thrown away. Prefab instances in the
// input resolve against the shipped content. Any crash, hang, leak or sanitizer report is a finding.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/ContentProblem.h"
#include "engine/core/content/PrefabStore.h"
#include "engine/core/content/detail/SceneLoader.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/world/World.h"
#include "game/GameTypes.h"

namespace {

const std::string& InputPath() {
    static const std::string path = "/tmp/kelvane-fuzz-" + std::to_string(::getpid()) + ".json";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Content::SetRoot(KELVANE_CONTENT_DIR);
    Kelvane::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(InputPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto document = eng::SceneLoader::Read(InputPath());

    eng::LogCapture quiet;  // problems of shipped prefabs and OnValidate messages
    eng::World world;
    std::vector<eng::ContentProblem> problems;
    const eng::SceneHandle scene = world.CreateScene("Fuzz", 0);
    eng::SceneLoader::BuildScene(world, *document, scene, problems);
    world.UnloadScene(scene);

    if (eng::GameObject* root =
            eng::SceneLoader::BuildPrefab(world, *document, eng::PrefabStore::Of(world).scene(), problems)) {
        world.DestroyImmediate(*root);
    }
    // Written out as the validator prints them, so that the formatting runs too.
    for (const eng::ContentProblem& p : problems) static_cast<void>(p.ToString());
    return 0;
}
