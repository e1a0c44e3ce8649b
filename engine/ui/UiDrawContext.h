#pragma once

#include "engine/core/math/Rect.h"

namespace eng {

class GlyphAtlas;

/// What a graphic needs to know to build what it draws.
struct UiDrawContext {
    GlyphAtlas& atlas;
    /// Screen pixels per local unit of the element (its scale on screen), for drawing text sharp.
    float pixelsPerUnit = 1;
    /// The element's rectangle in its local space, as laid out.
    Rect rect;
};

}  // namespace eng
