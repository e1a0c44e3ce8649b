#include "engine/render/RenderScene.h"

#include "engine/render/Camera.h"

namespace eng {

Camera* RenderScene::mainCamera() const {
    const auto& cameras = All<Camera>();
    for (Camera* camera : cameras) {
        if (camera->CompareTag("MainCamera"))
            return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

Light* RenderScene::sun() const {
    const auto& lights = All<Light>();
    return lights.empty() ? nullptr : lights.front();
}

RenderEnvironment* RenderScene::environment() const {
    const auto& environments = All<RenderEnvironment>();
    return environments.empty() ? nullptr : environments.front();
}

}  // namespace eng
