#pragma once

#include "engine/render/detail/ShadowMap.h"
#include "engine/render/detail/ShadowView.h"

namespace eng::detail {

/// The sun's shadow map in two layers of one size. The settled layer holds the casters that stand
/// still, drawn once for a view and kept while that view serves; the frame layer, which the shaders
/// sample, is a copy of it with the moving casters of the frame drawn over it. Each frame copies back
/// only the texels the last moving casters drew into. Needs a current context.
class ShadowLayers {
public:
    explicit ShadowLayers(int size);

    int size() const { return settled_.size(); }
    /// Binds the settled layer for drawing, cleared; the next BeginMoving copies all of it.
    void BeginSettled();
    /// Brings the frame layer back to the settled one wherever it differs, then binds it for drawing
    /// the moving casters inside `area` (nothing when it is empty), which the next frame copies back.
    void BeginMoving(const TexelRect& area);
    /// Ends drawing into a layer.
    void End() const;
    /// The frame layer, for sampling.
    unsigned texture() const { return frame_.texture(); }

private:
    ShadowMap settled_;
    ShadowMap frame_;
    TexelRect stale_;  // where the frame layer may differ from the settled one
};

}  // namespace eng::detail
