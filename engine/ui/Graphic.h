#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/object/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

/// Base of the interface's visible elements: something drawn in a colour.
class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    /// Whether pointers hit this graphic (an invisible, alpha-0 graphic is hit too). Only hit graphics
    /// receive pointer events and stop them from reaching the game.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    static void Reflect(TypeBuilder<Graphic>& type);

protected:
    Graphic() = default;

private:
    Color color_ = Color::white;
    bool raycastTarget_ = true;
};

}  // namespace eng
