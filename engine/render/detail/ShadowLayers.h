#pragma once

#include "engine/render/detail/ShadowMap.h"
#include "engine/render/detail/ShadowView.h"

namespace eng::detail {

/// The sun's shadow map in two layers of one size. The settled layer holds the casters that stand
/// still, drawn once for a view and kept while that view serves; in frames with moving casters they
/// are drawn over a copy of it, the frame layer, and each such frame copies back only the texels the
/// last moving casters drew into. Needs a current context.
class ShadowLayers {
public:
    explicit ShadowLayers(int size);

    int size() const { return settled_.size(); }
    /// Binds the settled layer for drawing, cleared.
    void BeginSettled();
    /// Starts the frame's moving casters, whose shadows fall inside `area`: when it is empty, the
    /// settled layer is the frame's map; otherwise the frame layer is brought back to the settled one
    /// wherever it differs and bound for drawing inside `area`, what a later frame copies back.
    void BeginMoving(const TexelRect& area);
    /// Ends drawing into a layer.
    void End() const;
    /// The frame's map, for sampling.
    unsigned texture() const { return moving_ ? frame_.texture() : settled_.texture(); }

private:
    ShadowMap settled_;
    ShadowMap frame_;
    TexelRect stale_;  // where the frame layer may differ from the settled one
    bool moving_ = false;
};

}  // namespace eng::detail
