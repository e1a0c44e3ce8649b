/*
 * Owns a world's nav mesh and moves the agents on it. Bake derives a key from geometry and
 * settings, then tries the mesh in use, the cache and finally a fresh build; a new mesh goes in
 * through Replace, which carries the agents over. StepCrowd then drives the crowd, with agents
 * acting before and after its update. Agents are held by plain pointer, so one must be taken out
 * with RemoveAgent before it is destroyed while this object lives.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>

#include "engine/core/log/Log.h"
#include "engine/core/world/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshSources.h"
#include "engine/nav/detail/NavCrowd.h"
#include "engine/nav/detail/NavMeshBuilder.h"
#include "engine/nav/detail/NavMeshCache.h"
#include "engine/nav/detail/NavMeshKey.h"
#include "engine/nav/detail/NavMeshRuntime.h"
#include "engine/nav/detail/TriangleSoup.h"

namespace eng {

Navigation::Navigation(World& world)
    : world_(world), systemId_(world.AddSystem(FramePhase::AfterUpdate, [this] { StepCrowd(); })) {}

Navigation::~Navigation() {
    // The system's callback captures this, so it is removed before anything else is torn down.
    world_.RemoveSystem(systemId_);
    // Agents outlive the world's services; they must not reach back here.
    for (NavMeshAgent* agent : agents_) agent->Leave();
}

void Navigation::SetCacheDirectory(std::string directory) {
    cacheDirectory_ = std::move(directory);
}

bool Navigation::Bake(const NavMeshSources& sources, const NavMeshBuildSettings& settings) {
    const NavMeshBuildSettings corrected = settings.Corrected("nav mesh bake");
    const detail::TriangleSoup soup = detail::TriangleSoup::From(sources);
    // Built from the corrected settings, so inputs that correct to the same values share one key
    // and one cache file.
    const std::uint64_t key = detail::NavMeshKey(soup, corrected);
    // Without a mesh key_ is 0, so runtime_ is tested as well: a computed key of 0 must not pass
    // for a finished bake.
    if (runtime_ && key == key_)
        return true;

    const detail::NavMeshCache cache(cacheDirectory_);
    detail::NavMeshCache::Loaded loaded = cache.Load(key);
    // A cached mesh that the runtime cannot load does not end the bake; control falls through to a
    // fresh build.
    if (loaded.outcome == detail::NavMeshCache::Outcome::Loaded) {
        if (auto runtime = detail::NavMeshRuntime::Load(loaded.mesh)) {
            ++counters_.loadedFromCache;
            Log::Info("nav mesh: loaded from the cache " + cache.PathFor(key));
            Replace(std::move(runtime), key);
            return true;
        }
    }
    if (loaded.outcome == detail::NavMeshCache::Outcome::Rejected)
        ++counters_.rejectedCacheFiles;

    ++counters_.baked;
    const detail::BakedNavMesh baked = detail::NavMeshBuilder::Build(soup, corrected);
    if (baked.empty()) {
        Log::Warning("nav mesh bake: nothing walkable in " + std::to_string(sources.triangleCount()) +
                     " source triangles; agents have no path");
        Replace(nullptr, 0);
        return false;
    }
    auto runtime = detail::NavMeshRuntime::Load(baked);
    if (!runtime) {
        Replace(nullptr, 0);
        return false;
    }
    // Stored only after the runtime has loaded it, so a bake that fails to load is not written to
    // the cache.
    cache.Store(key, baked);
    Replace(std::move(runtime), key);
    return true;
}

void Navigation::Clear() {
    Replace(nullptr, 0);
}

void Navigation::Replace(std::unique_ptr<detail::NavMeshRuntime> runtime, std::uint64_t key) {
    // The order matters: agents let go of the old crowd, the crowd goes, then the mesh it was
    // built on. The new crowd in turn needs the new mesh in place before agents attach.
    for (NavMeshAgent* agent : agents_) agent->Detach();
    crowd_.reset();
    runtime_ = std::move(runtime);
    key_ = key;
    if (!runtime_)
        return;
    crowd_ = std::make_unique<detail::NavCrowd>(*runtime_);
    for (NavMeshAgent* agent : agents_) agent->Attach();
}

std::optional<Vector3> Navigation::SamplePosition(const Vector3& point, const Vector3& extent) const {
    if (!runtime_)
        return std::nullopt;
    const auto found = runtime_->Nearest(point, extent);
    if (!found)
        return std::nullopt;
    return found->position;
}

void Navigation::AddAgent(NavMeshAgent& agent) {
    // With no crowd yet the agent just waits in the list, and the next Replace that brings a mesh
    // attaches it.
    agents_.push_back(&agent);
    if (crowd_)
        agent.Attach();
}

void Navigation::RemoveAgent(NavMeshAgent& agent) {
    agent.Detach();
    std::erase(agents_, &agent);
}

const NavMeshAgent* Navigation::AgentInSlot(int slot) const {
    return slot >= 0 && slot < static_cast<int>(slots_.size()) ? slots_[slot] : nullptr;
}

void Navigation::StepCrowd() {
    const float seconds = world_.clock().deltaTime();
    if (!crowd_ || seconds <= 0)
        return;
    // Refilled on each step from the agents' current index_; a negative index_ means the agent
    // holds no slot.
    slots_.assign(detail::NavCrowd::kCapacity, nullptr);
    for (NavMeshAgent* agent : agents_) {
        if (agent->index_ >= 0)
            slots_[agent->index_] = agent;
        agent->BeforeStep();
    }
    crowd_->Update(seconds);
    for (NavMeshAgent* agent : agents_) agent->AfterStep(seconds);
}

}  // namespace eng
