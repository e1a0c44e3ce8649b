#pragma once

#include "engine/core/object/Component.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace eng {

template <class T>
class TypeBuilder;

/// Bakes its world's nav mesh from every NavMeshSource on an active object of its own scene, for
/// the agent its settings describe; once when it wakes (before the scene's first Start), and
/// again on BuildNavMesh. The bake comes from the world's cache when nothing changed.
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
