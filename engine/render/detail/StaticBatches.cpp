#include "engine/render/detail/StaticBatches.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/BakedGeometry.h"
#include "engine/render/detail/ShaderSources.h"
#include "engine/render/detail/TextureLayers.h"

namespace eng::detail {
namespace {

using Layout = std::initializer_list<BakedGeometry::Attribute>;
// The uv's third part is the layer of the item's texture in its group's texture array.
const Layout kLitLayout = {
    {shaders::kPosition, 3}, {shaders::kNormal, 3}, {shaders::kUv, 3}, {shaders::kColor, 4}};
constexpr std::size_t kLitFloats = 13;
// Layers a texture array may have on every OpenGL 3.3 driver.
constexpr std::size_t kMaxLayers = 256;
const Layout kPositionLayout = {{shaders::kPosition, 3}};

/// A mesh's triangles over its distinct positions: a box's 24 vertices become its 8 corners.
struct Corners {
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;
    bool closed = false;  // every edge joins two triangles that run along it opposite ways
};

bool IsClosed(const std::vector<std::uint32_t>& indices) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;  // +1 one way, -1 the other
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = indices[t + static_cast<std::size_t>(k)];
            const std::uint32_t b = indices[t + static_cast<std::size_t>((k + 1) % 3)];
            edges[{std::min(a, b), std::max(a, b)}] += a < b ? 1 : -1;
        }
    }
    return std::all_of(edges.begin(), edges.end(), [](const auto& edge) { return edge.second == 0; });
}

Corners Weld(const Mesh& mesh) {
    Corners corners;
    std::map<std::array<float, 3>, std::uint32_t> seen;
    std::vector<std::uint32_t> remap;
    remap.reserve(mesh.positions().size());
    for (const Vector3 p : mesh.positions()) {
        const auto [found, added] =
            seen.try_emplace({p.x, p.y, p.z}, static_cast<std::uint32_t>(corners.positions.size()));
        if (added)
            corners.positions.push_back(p);
        remap.push_back(found->second);
    }
    corners.indices.reserve(mesh.indices().size());
    for (const std::uint32_t i : mesh.indices()) corners.indices.push_back(remap[i]);
    corners.closed = IsClosed(corners.indices);
    return corners;
}

/// World positions and the triangles over them, gathered while baking.
struct PositionBuffers {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
};

void AppendPositions(const Matrix4x4& model, const Corners& corners, PositionBuffers& out) {
    const auto base = static_cast<std::uint32_t>(out.vertices.size() / 3);
    for (const Vector3 c : corners.positions) {
        const Vector3 p = model.MultiplyPoint3x4(c);
        out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
    }
    for (const std::uint32_t i : corners.indices) out.indices.push_back(base + i);
}

/// What the lit vertices of one texture size gather while baking.
struct LitGroup {
    int width = 1;
    int height = 1;
    std::vector<const Texture*> layers;  // null for plain white
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;

    float LayerOf(const Texture* image) {
        auto found = std::find(layers.begin(), layers.end(), image);
        if (found == layers.end())
            found = layers.insert(layers.end(), image);
        return static_cast<float>(found - layers.begin());
    }
};

// One group for each texture size among the items, in the order they come.
std::vector<LitGroup> GroupsBySize(const std::vector<DrawItem>& items) {
    std::vector<LitGroup> groups;
    for (const DrawItem& item : items) {
        if (item.bakedSlot < 0 || !item.image)
            continue;
        const int w = item.image->width();
        const int h = item.image->height();
        if (std::none_of(groups.begin(), groups.end(),
                         [w, h](const LitGroup& g) { return g.width == w && g.height == h; }))
            groups.push_back({w, h, {}, {}, {}});
    }
    if (groups.empty())
        groups.emplace_back();
    return groups;
}

// The group of the image's size that has it or room for it, made when there is none; plain white
// is a layer of the first group's size.
std::size_t GroupFor(std::vector<LitGroup>& groups, const Texture* image) {
    const int w = image ? image->width() : groups[0].width;
    const int h = image ? image->height() : groups[0].height;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const LitGroup& group = groups[g];
        if (group.width == w && group.height == h &&
            (group.layers.size() < kMaxLayers ||
             std::find(group.layers.begin(), group.layers.end(), image) != group.layers.end()))
            return g;
    }
    groups.push_back({w, h, {}, {}, {}});
    return groups.size() - 1;
}

void AppendLit(const DrawItem& item, const Mesh& mesh, float layer, LitGroup& out) {
    const Matrix4x4& model = item.model;
    // For a translate-rotate-scale matrix, dividing by the squared column lengths turns the model
    // matrix into the inverse transpose that normals need.
    const Vector3 scale2{model.MultiplyVector(Vector3::right).sqrMagnitude(),
                         model.MultiplyVector(Vector3::up).sqrMagnitude(),
                         model.MultiplyVector(Vector3::forward).sqrMagnitude()};
    const Vector3 inverseScale2{1 / std::max(scale2.x, 1e-12f), 1 / std::max(scale2.y, 1e-12f),
                                1 / std::max(scale2.z, 1e-12f)};
    const auto base = static_cast<std::uint32_t>(out.vertices.size() / kLitFloats);
    for (std::size_t i = 0; i < mesh.positions().size(); ++i) {
        const Vector3 p = model.MultiplyPoint3x4(mesh.positions()[i]);
        const Vector3 n = model.MultiplyVector(Vector3::Scale(mesh.normals()[i], inverseScale2));
        const Vector2 uv = mesh.uvs()[i];
        const Vector4& t = item.uvTransform;
        const Color& c = item.color;
        out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x * t.x + t.z,
                                                 uv.y * t.y + t.w, layer, c.r, c.g, c.b, c.a});
    }
    for (const std::uint32_t i : mesh.indices()) out.indices.push_back(base + i);
}

}  // namespace

StaticBatches::StaticBatches() = default;
StaticBatches::~StaticBatches() = default;

void StaticBatches::Bake(const std::vector<DrawItem>& items) {
    ++bakes_;
    slots_.clear();
    std::vector<LitGroup> lit = GroupsBySize(items);
    PositionBuffers shapes[2];  // open, closed
    std::unordered_map<std::uint64_t, Corners> corners;
    for (const DrawItem& item : items) {
        if (item.bakedSlot < 0)
            continue;
        Slot slot{};
        slot.group = GroupFor(lit, item.image);
        LitGroup& group = lit[slot.group];
        const float layer = group.LayerOf(item.image);
        slot.litFirst = static_cast<std::uint32_t>(group.indices.size());
        AppendLit(item, *item.source, layer, group);
        slot.litCount = static_cast<std::uint32_t>(group.indices.size()) - slot.litFirst;
        slot.distantFirst = static_cast<std::uint32_t>(group.indices.size());
        if (const Mesh* distant = item.source->distant().get())
            AppendLit(item, *distant, layer, group);
        slot.distantCount = static_cast<std::uint32_t>(group.indices.size()) - slot.distantFirst;
        const Mesh* versions[2] = {item.source, item.source->distant().get()};
        for (int v = 0; v < 2 && item.castShadows && versions[v]; ++v) {
            auto found = corners.find(versions[v]->id());
            if (found == corners.end())
                found = corners.emplace(versions[v]->id(), Weld(*versions[v])).first;
            Outline& outline = slot.shadow[v];
            outline.closed = found->second.closed;
            PositionBuffers& shape = shapes[outline.closed ? 1 : 0];
            outline.first = static_cast<std::uint32_t>(shape.indices.size());
            AppendPositions(item.model, found->second, shape);
            outline.count = static_cast<std::uint32_t>(shape.indices.size()) - outline.first;
        }
        slots_.push_back(slot);
    }
    groups_.clear();
    layers_.clear();
    for (LitGroup& group : lit) {
        groups_.push_back(
            std::make_unique<BakedGeometry>(group.vertices, kLitLayout, std::move(group.indices)));
        layers_.push_back(std::make_unique<TextureLayers>(group.width, group.height, group.layers));
    }
    for (int closed = 0; closed < 2; ++closed) {
        shapes_[closed] = std::make_unique<BakedGeometry>(shapes[closed].vertices, kPositionLayout,
                                                          std::move(shapes[closed].indices));
    }
}

void StaticBatches::DrawLit(const std::vector<DrawItem>& items, const std::vector<std::uint32_t>& chosen,
                            Vector3 eye, RenderStats& stats) {
    order_.clear();
    for (const std::uint32_t i : chosen) {
        if (items[i].bakedSlot >= 0)
            order_.push_back(i);
    }
    // Nearer surfaces drawn first hide the ones behind before they are shaded.
    std::sort(order_.begin(), order_.end(), [&items, eye](std::uint32_t a, std::uint32_t b) {
        return (items[a].center - eye).sqrMagnitude() < (items[b].center - eye).sqrMagnitude();
    });
    std::uint32_t picked = 0;
    for (const std::uint32_t i : order_) {
        const Slot& slot = slots_[static_cast<std::size_t>(items[i].bakedSlot)];
        const bool distant = items[i].distant && slot.distantCount > 0;
        const std::uint32_t count = distant ? slot.distantCount : slot.litCount;
        groups_[slot.group]->Pick(distant ? slot.distantFirst : slot.litFirst, count);
        stats.triangles += count / 3;
        if ((picked += count) >= kLitIndicesPerSubmit) {
            DrawPickedLit(stats);
            picked = 0;
        }
    }
    DrawPickedLit(stats);
}

void StaticBatches::DrawPickedLit(RenderStats& stats) {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        if (!groups_[g]->HasPicked())
            continue;
        layers_[g]->Bind();
        groups_[g]->Draw();
        ++stats.drawCalls;
    }
    glFlush();
}

void StaticBatches::DrawPositions(const std::vector<DrawItem>& items,
                                  const std::vector<std::uint32_t>& chosen, float distantBelow,
                                  RenderStats& stats) {
    if (!shapes_[0])
        return;
    std::uint32_t picked = 0;
    for (const std::uint32_t i : chosen) {
        if (items[i].bakedSlot < 0)
            continue;
        const Slot& slot = slots_[static_cast<std::size_t>(items[i].bakedSlot)];
        const bool distant = slot.shadow[1].count > 0 && 2 * items[i].radius < distantBelow;
        const Outline& outline = slot.shadow[distant ? 1 : 0];
        shapes_[outline.closed ? 1 : 0]->Pick(outline.first, outline.count);
        stats.triangles += outline.count / 3;
        if ((picked += outline.count) >= kPositionIndicesPerSubmit) {
            DrawPickedPositions(stats);
            picked = 0;
        }
    }
    DrawPickedPositions(stats);
}

void StaticBatches::DrawPickedPositions(RenderStats& stats) {
    for (int closed = 0; closed < 2; ++closed) {
        if (!shapes_[closed]->HasPicked())
            continue;
        if (closed)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        shapes_[closed]->Draw();
        ++stats.drawCalls;
    }
    glDisable(GL_CULL_FACE);
    glFlush();
}

}  // namespace eng::detail
