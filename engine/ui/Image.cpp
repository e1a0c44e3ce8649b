#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiMesh.h"

namespace eng {

const EngineType<Image, Graphic> kImageType("Image");

namespace {

/// Maps points of the element's rectangle linearly onto a rectangle of texture coordinates.
class UvMap {
public:
    UvMap(const Rect& area, const Rect& uv) : area_(area), uv_(uv) {}
    Vector2 At(Vector2 p) const {
        const float fx = area_.width != 0 ? (p.x - area_.x) / area_.width : 0;
        const float fy = area_.height != 0 ? (p.y - area_.y) / area_.height : 0;
        return {uv_.x + uv_.width * fx, uv_.y + uv_.height * fy};
    }
    /// The texture coordinates of a part of the area.
    Rect Of(const Rect& part) const {
        const Vector2 a = At(part.min());
        const Vector2 b = At(part.max());
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

private:
    Rect area_;
    Rect uv_;
};

/// The sprite's texture coordinates: bottom-left corner and size (v runs down the image).
Rect SpriteUv(const Sprite& sprite) {
    const float w = static_cast<float>(sprite.texture->width());
    const float h = static_cast<float>(sprite.texture->height());
    const float u0 = sprite.rect.xMin() / w;
    const float u1 = sprite.rect.xMax() / w;
    const float vBottom = 1 - sprite.rect.yMin() / h;
    const float vTop = 1 - sprite.rect.yMax() / h;
    return {u0, vBottom, u1 - u0, vTop - vBottom};
}

Rect FitAspect(const Rect& area, float aspect) {
    if (aspect <= 0 || area.height <= 0)
        return area;
    if (area.width / area.height > aspect) {
        const float w = area.height * aspect;
        return {area.x + (area.width - w) * 0.5f, area.y, w, area.height};
    }
    const float h = area.width / aspect;
    return {area.x, area.y + (area.height - h) * 0.5f, area.width, h};
}

void AddSliced(UiMesh& mesh, const Rect& area, const Rect& uv, const Sprite& sprite, std::uint32_t rgba) {
    // Borders in texture coordinates and in local units (a pixel of the sprite is a unit), shrunk when
    // the rectangle is smaller than the two borders together.
    const Vector4 b = sprite.border;
    const float shrinkX = b.x + b.z > area.width && b.x + b.z > 0 ? area.width / (b.x + b.z) : 1.0f;
    const float shrinkY = b.y + b.w > area.height && b.y + b.w > 0 ? area.height / (b.y + b.w) : 1.0f;
    const float xs[4] = {area.xMin(), area.xMin() + b.x * shrinkX, area.xMax() - b.z * shrinkX, area.xMax()};
    const float ys[4] = {area.yMin(), area.yMin() + b.y * shrinkY, area.yMax() - b.w * shrinkY, area.yMax()};
    const float du = uv.width / sprite.rect.width;
    const float dv = uv.height / sprite.rect.height;
    const float us[4] = {uv.xMin(), uv.xMin() + b.x * du, uv.xMax() - b.z * du, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + b.y * dv, uv.yMax() - b.w * dv, uv.yMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
                continue;
            mesh.AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                         {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, rgba);
        }
    }
}

/// The point where a ray from the centre at `angle` (radians, counter-clockwise from +x) leaves the
/// square [-1, 1]^2.
Vector2 SquareEdge(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float reach = std::max(std::abs(c), std::abs(s));
    return {c / reach, s / reach};
}

void AddRadial(UiMesh& mesh, const Rect& area, const UvMap& uv, int origin, bool clockwise, float amount,
               std::uint32_t rgba) {
    static constexpr float kStart[4] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};
    const float start = kStart[origin >= 0 && origin < 4 ? origin : 0];
    const float sweep = amount * 2 * Mathf::PI * (clockwise ? -1.0f : 1.0f);
    const Vector2 center = area.center();
    const Vector2 half = area.size() * 0.5f;
    auto place = [&](Vector2 n) {
        const Vector2 p(center.x + n.x * half.x, center.y + n.y * half.y);
        return mesh.AddVertex(p, uv.At(p), rgba);
    };
    const std::uint32_t hub = place({0, 0});
    // The edge points along the sweep: its two ends and the square's corners between them (at most
    // four corners in a full turn), kept off the heap as the image is built again every frame.
    std::array<float, 6> angles{start};
    std::size_t count = 1;
    const float quarter = Mathf::PI / 2;
    const float step = clockwise ? -quarter : quarter;
    // The first corner past the start in the direction of the sweep (corners sit at 45 + k * 90 degrees).
    float corner =
        (std::floor((start - quarter / 2) / quarter) + (clockwise ? 0.0f : 1.0f)) * quarter + quarter / 2;
    if (std::abs(corner - start) < 1e-6f)
        corner += step;
    while (count < angles.size() - 1 && (clockwise ? corner > start + sweep : corner < start + sweep)) {
        angles[count++] = corner;
        corner += step;
    }
    angles[count++] = start + sweep;
    std::uint32_t previous = place(SquareEdge(angles[0]));
    for (std::size_t i = 1; i < count; ++i) {
        const std::uint32_t next = place(SquareEdge(angles[i]));
        mesh.AddTriangle(hub, previous, next);
        previous = next;
    }
}

}  // namespace

void Image::Reflect(TypeBuilder<Image>& type) {
    RegisterEnum<ImageType>(
        "ImageType",
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                            {"Vertical", FillMethod::Vertical},
                                            {"Radial360", FillMethod::Radial360}});
    type.Field<&Image::sprite_>("sprite")
        .Field<&Image::type_>("type")
        .Field<&Image::fillMethod_>("fillMethod")
        .Field<&Image::fillOrigin_>("fillOrigin")
        .Field<&Image::fillClockwise_>("fillClockwise")
        .Field<&Image::fillAmount_>("fillAmount")
        .Field<&Image::preserveAspect_>("preserveAspect");
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0.0f;
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_.path = sprite ? sprite->name : std::string();
    sprite_.asset = std::move(sprite);
}

void Image::SetSprite(const std::string& name) {
    sprite_.path = name;
    sprite_.asset = gameObject().world().Service<SpriteLibrary>().Get(name);
}

void Image::Resolve() {
    if (!sprite_.path.empty() && (!sprite_.asset || sprite_.asset->name != sprite_.path))
        sprite_.asset = gameObject().world().Service<SpriteLibrary>().Get(sprite_.path);
}

void Image::Awake() {
    Resolve();
}

void Image::OnValidate() {
    SetFillAmount(fillAmount_);
    Resolve();
}

void Image::Populate(UiMesh& mesh, UiDrawContext& context) {
    const Sprite* sprite = sprite_.asset && sprite_.asset->texture ? sprite_.asset.get() : nullptr;
    const std::uint32_t rgba = PackColor(drawColor());
    Rect area = context.rect;
    Rect uv;
    if (sprite) {
        mesh.texture = sprite->texture.get();
        uv = SpriteUv(*sprite);
        if (preserveAspect_ && type_ != ImageType::Sliced && sprite->rect.height > 0)
            area = FitAspect(area, sprite->rect.width / sprite->rect.height);
    } else {
        mesh.texture = nullptr;
        const Vector2 white = context.atlas.whiteUv();
        uv = {white.x, white.y, 0, 0};
    }
    if (type_ == ImageType::Sliced && sprite) {
        AddSliced(mesh, area, uv, *sprite, rgba);
        return;
    }
    if (type_ != ImageType::Filled || fillAmount_ >= 1) {
        mesh.AddQuad(area, uv, rgba);
        return;
    }
    if (fillAmount_ <= 0)
        return;
    const UvMap map(area, uv);
    Rect part = area;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            part.width = area.width * fillAmount_;
            if (fillOrigin_ == 1)
                part.x = area.xMax() - part.width;
            break;
        case FillMethod::Vertical:
            part.height = area.height * fillAmount_;
            if (fillOrigin_ == 1)
                part.y = area.yMax() - part.height;
            break;
        case FillMethod::Radial360:
            AddRadial(mesh, area, map, fillOrigin_, fillClockwise_, fillAmount_, rgba);
            return;
    }
    mesh.AddQuad(part, map.Of(part), rgba);
}

}  // namespace eng
