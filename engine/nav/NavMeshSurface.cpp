#include "engine/nav/NavMeshSurface.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/GameObjectQueries.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSources.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/detail/ColliderGeometry.h"
#include "engine/physics/Collider.h"

namespace eng {
namespace {

/// Switched on itself and through all its ancestors. Unlike activeInHierarchy this holds for the
/// objects of a scene still waking, so a surface that wakes before the rest of its scene sees all
/// of it.
bool SwitchedOn(const GameObject& object) {
    if (object.IsDestroyQueued())
        return false;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf())
            return false;
    }
    return true;
}

}  // namespace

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
        for (NavMeshSource* source : root->GetComponentsInChildren<NavMeshSource>(true)) {
            if (SwitchedOn(source->gameObject()))
                source->AddTo(sources);
        }
        // An object with a NavMeshSource is described by it alone, so a source can stand in for
        // its object's colliders (to keep agents off it, say).
        for (Collider* collider : root->GetComponentsInChildren<Collider>(true)) {
            const GameObject& object = collider->gameObject();
            if (collider->enabled() && SwitchedOn(object) && !object.GetComponent<NavMeshSource>())
                detail::ColliderGeometry::AddTo(*collider, sources);
        }
    }
    return world.Service<Navigation>().Bake(sources, settings_);
}

}  // namespace eng
