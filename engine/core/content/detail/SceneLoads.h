#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/content/SceneManager.h"
#include "engine/core/world/SceneHandle.h"

namespace eng {

class ContentDocument;
class World;

namespace detail {

/// The scene loading of one world (a world service): the pending load request carried out at the
/// end of the frame, the background loads, and the scene-loaded listeners. Main thread only.
class SceneLoads {
public:
    explicit SceneLoads(World& world);
    ~SceneLoads();
    SceneLoads(const SceneLoads&) = delete;
    SceneLoads& operator=(const SceneLoads&) = delete;

    /// Replaces the pending request (the last one of a frame wins).
    void Request(std::string name, int buildIndex, LoadSceneMode mode);
    /// Reads the file on a background thread; the operation reports the progress.
    void StartAsync(std::shared_ptr<AsyncOperation> operation, std::string name, int buildIndex);
    /// Loads at once; false when the file has problems (logged).
    bool LoadNow(const std::string& name, int buildIndex, LoadSceneMode mode);

    std::uint64_t AddListener(SceneManager::SceneLoadedListener listener);
    void RemoveListener(std::uint64_t id);

private:
    /// A load waiting for the end of the frame: a file to read, or a scene a background load staged.
    struct Pending {
        std::string name;
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        SceneHandle staged;
        std::shared_ptr<AsyncOperation> operation;
    };
    struct Background {
        std::shared_ptr<AsyncOperation> operation;
        std::string name;
        int buildIndex;
        std::future<std::shared_ptr<const ContentDocument>> reading;
        SceneHandle staged;
    };
    struct Listener {
        std::uint64_t id;
        SceneManager::SceneLoadedListener call;
    };

    /// Builds the scene dormant beside the current one, so that a bad file leaves the current scene
    /// as it is. Logs every problem; nullopt when there were any.
    std::optional<SceneHandle> Stage(const ContentDocument& document, const std::string& name, int buildIndex);
    /// Puts a staged scene in place: for a single load the active scene goes first; then the new
    /// roots wake and the listeners hear of it.
    void Activate(SceneHandle scene, LoadSceneMode mode);
    void AdvanceBackground();
    void CarryOutPending();

    World& world_;
    std::uint64_t advanceSystem_;
    std::uint64_t pendingSystem_;
    std::optional<Pending> pending_;
    std::vector<Background> background_;
    std::vector<Listener> listeners_;
    std::uint64_t nextListenerId_ = 1;
};

}  // namespace detail
}  // namespace eng
