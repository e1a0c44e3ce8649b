#pragma once

namespace eng::detail {

struct TexelRect;

/// A square depth texture the sun's view of the scene is drawn into, sampled with depth comparison.
/// Needs a current context.
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Binds it for drawing and clears it.
    void BeginDraw() const;
    /// Binds it for drawing over what it holds, inside `area` only (the scissor test stays on).
    void BeginDrawInside(const TexelRect& area) const;
    /// Copies the depths inside `area` from `source`, a map of the same size.
    void CopyFrom(const ShadowMap& source, const TexelRect& area) const;
    unsigned texture() const { return texture_; }
    int size() const { return size_; }

private:
    int size_;
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
};

}  // namespace eng::detail
