#pragma once

#include "engine/core/object/Component.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace eng {

template <class T>
class TypeBuilder;

/// Bakes its world's nav mesh from the static geometry of its own scene, for the agent its
/// settings describe: every NavMeshSource and every static solid collider (see
/// detail::ColliderGeometry) on a switched-on object, the colliders of an object with a
/// NavMeshSource left out. It bakes once when it wakes (before the scene's first Start; objects
/// that wake after it in the same scene count), and again on BuildNavMesh. The bake comes from
/// the world's cache when nothing changed.
class NavMeshSurface final : public Component {
public:
    const NavMeshBuildSettings& settings() const { return settings_; }
    void SetSettings(const NavMeshBuildSettings& settings) { settings_ = settings; }

    /// Bakes now; returns whether the world has a nav mesh afterwards.
    bool BuildNavMesh();

    static void Reflect(TypeBuilder<NavMeshSurface>& type);

protected:
    void Awake() override;

private:
    void Bake() { BuildNavMesh(); }

    NavMeshBuildSettings settings_;
};

}  // namespace eng
