#include "engine/nav/NavMeshSurface.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/GameObjectQueries.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSources.h"
#include "engine/nav/Navigation.h"

namespace eng {

const EngineType<NavMeshSurface, Component> kNavMeshSurfaceType("NavMeshSurface");

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& type) {
    type.Field<&NavMeshSurface::settings_>("settings").Op<&NavMeshSurface::Bake>("BuildNavMesh");
}

void NavMeshSurface::Awake() {
    BuildNavMesh();
}

bool NavMeshSurface::BuildNavMesh() {
    World& world = gameObject().world();
    NavMeshSources sources;
    for (GameObject* root : world.Roots(gameObject().scene())) {
        for (NavMeshSource* source : root->GetComponentsInChildren<NavMeshSource>(false))
            source->AddTo(sources);
    }
    return world.Service<Navigation>().Bake(sources, settings_);
}

}  // namespace eng
