/*
 * Owns an offscreen framebuffer that frames are drawn into, then copied to the window or read back
 * as an image. Bind creates the buffers on first use and again when the size changes, so it comes
 * before BlitToWindow or a useful Read. All three change the framebuffer binding and leave it
 * changed, so later drawing must bind its own target.
 */
#include "engine/render/detail/FrameTarget.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

namespace eng::detail {

FrameTarget::~FrameTarget() {
    Free();
}

// Works before the first Bind too, as GL ignores the name 0 in delete calls. Zeroing the names
// makes Bind rebuild and lets Free run again harmlessly.
void FrameTarget::Free() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

void FrameTarget::Bind(int width, int height) {
    if (width != width_ || height != height_ || !framebuffer_) {
        Free();
        width_ = width;
        height_ = height;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Set on every Bind, even when the buffers are reused, because other passes may have changed
    // the viewport.
    glViewport(0, 0, width_, height_);
}

void FrameTarget::BlitToWindow(int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied. Linear filtering is allowed for colour, but GL rejects it for blits
    // that include depth.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Texture FrameTarget::Read() const {
    if (!framebuffer_)
        return Texture(1, 1, {255, 255, 255, 255});
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows are packed without padding, which the row size computed above assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL counts rows from the bottom; images from the top.
    std::vector<std::uint8_t> row_copy(row);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* top = &pixels[static_cast<std::size_t>(y) * row];
        std::uint8_t* bottom = &pixels[static_cast<std::size_t>(height_ - 1 - y) * row];
        std::memcpy(row_copy.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, row_copy.data(), row);
    }
    // Transparent surfaces leave alpha below 1 in the buffer; the picture itself is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return Texture(width_, height_, std::move(pixels));
}

}  // namespace eng::detail
