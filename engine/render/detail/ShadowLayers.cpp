/*
 * Tracks which texels of the frame layer may have drifted from the settled one.
 */
#include "engine/render/detail/ShadowLayers.h"

#include <epoxy/gl.h>

namespace eng::detail {

ShadowLayers::ShadowLayers(int size) : settled_(size), frame_(size) {}

void ShadowLayers::BeginSettled() {
    settled_.BeginDraw();
    stale_ = {0, 0, size(), size()};
}

void ShadowLayers::BeginMoving(const TexelRect& area) {
    moving_ = !area.empty();
    // stale_ is kept through a frame without moving casters, since the frame layer is not touched.
    if (!moving_)
        return;
    if (!stale_.empty())
        frame_.CopyFrom(settled_, stale_);
    stale_ = area;
    frame_.BeginDrawInside(area);
}

void ShadowLayers::End() const {
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace eng::detail
