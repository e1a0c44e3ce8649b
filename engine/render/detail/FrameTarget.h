#pragma once

#include "engine/render/Texture.h"

namespace eng::detail {

/// The framebuffer a frame is drawn into: an RGBA colour texture and a depth buffer of the frame's
/// size, independent of any window, so frames can be read back and saved. Needs a current context.
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    /// Binds it for drawing at this size (pixels), remaking the buffers when the size changed.
    void Bind(int width, int height);
    /// Copies the frame to the default framebuffer, scaled to `width` x `height`.
    void BlitToWindow(int width, int height) const;
    /// The frame as an image, rows from the top; 1 x 1 white before the first frame.
    Texture Read() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Free();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace eng::detail
