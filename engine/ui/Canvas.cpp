#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"

namespace eng {

const EngineType<Canvas, Behaviour> kCanvasType("Canvas");

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    RegisterEnum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                            {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                            {"WorldSpace", RenderMode::WorldSpace}});
    type.Field<&Canvas::renderMode_>("renderMode")
        .Field<&Canvas::worldCamera_>("worldCamera")
        .Field<&Canvas::planeDistance_>("planeDistance")
        .Field<&Canvas::sortingOrder_>("sortingOrder");
}

Camera* Canvas::eventCamera() const {
    return renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>())
            return false;
    }
    return true;
}

void Canvas::OnEnable() {
    World& world = gameObject().world();
    world.Service<CanvasSystem>().Add(*this);
    // Pointers and keys reach the interface as soon as there is one.
    world.Service<EventSystem>();
}

void Canvas::OnDisable() {
    gameObject().world().Service<CanvasSystem>().Remove(*this);
}

void Canvas::OnValidate() {
    planeDistance_ = std::max(planeDistance_, 0.01f);
}

}  // namespace eng
