#include "game/player/FloatingLabel.h"

#include "engine/core/object/Transform.h"
#include "engine/render/Camera.h"

namespace Kelvane {

void FloatingLabel::Reflect(eng::TypeBuilder<FloatingLabel>& type) {
    type.Field<&FloatingLabel::height>("height").Field<&FloatingLabel::towardCamera>("towardCamera");
}

void FloatingLabel::LateUpdate() {
    eng::Transform& t = transform();
    const eng::Camera* camera = eng::Camera::main();
    if (const eng::Transform* parent = t.parent()) {
        const eng::Vector3 above = parent->position() + eng::Vector3(0, height, 0);
        const eng::Vector3 toCamera =
            camera ? (camera->transform().position() - above).normalized() : eng::Vector3();
        t.SetPosition(above + toCamera * towardCamera);
    }
    if (camera)
        t.SetRotation(camera->transform().rotation());
}

}  // namespace Kelvane
