#pragma once

#include <algorithm>
#include <tuple>
#include <vector>

namespace eng {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderEnvironment;
class Terrain;
class World;

/// A world's drawable components, as the renderer finds them: each registers while it is active and
/// enabled (OnEnable to OnDisable). Holds no GPU state, so it works without a renderer.
class RenderScene {
public:
    explicit RenderScene(World&) {}

    template <class T>
    void Add(T& component) {
        std::get<std::vector<T*>>(lists_).push_back(&component);
    }
    template <class T>
    void Remove(T& component) {
        auto& list = std::get<std::vector<T*>>(lists_);
        list.erase(std::remove(list.begin(), list.end(), &component), list.end());
    }
    /// Every registered component of the type, in order of registration.
    template <class T>
    const std::vector<T*>& All() const {
        return std::get<std::vector<T*>>(lists_);
    }

    /// The first registered camera tagged "MainCamera", else the first camera; null when none.
    Camera* mainCamera() const;
    /// The light of the scene: the first registered one; null when none.
    Light* sun() const;
    /// The first registered environment; null when none (the defaults apply).
    RenderEnvironment* environment() const;

private:
    std::tuple<std::vector<Camera*>, std::vector<Light*>, std::vector<MeshRenderer*>, std::vector<Terrain*>,
               std::vector<ParticleSystem*>, std::vector<LineRenderer*>, std::vector<RenderEnvironment*>>
        lists_;
};

}  // namespace eng
