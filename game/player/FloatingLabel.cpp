#include "game/player/FloatingLabel.h"

#include "engine/core/object/Transform.h"
#include "engine/render/Camera.h"

namespace Kelvane {

void FloatingLabel::Reflect(eng::TypeBuilder<FloatingLabel>& type) {
    type.Field<&FloatingLabel::height>("height");
}

void FloatingLabel::LateUpdate() {
    eng::Transform& t = transform();
    if (const eng::Transform* parent = t.parent())
        t.SetPosition(parent->position() + eng::Vector3(0, height, 0));
    if (const eng::Camera* camera = eng::Camera::main())
        t.SetRotation(camera->transform().rotation());
}

}  // namespace Kelvane
