#include "engine/render/Terrain.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/content/Content.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderScene.h"
#include "engine/render/TerrainData.h"

namespace eng {

void TerrainLayer::Reflect(reflect::RecordBuilder<TerrainLayer>& record) {
    record.Field<&TerrainLayer::texture>("texture")
        .Field<&TerrainLayer::tiling>("tiling")
        .Field<&TerrainLayer::color>("color");
}

const EngineType<Terrain, Behaviour> kTerrainType("Terrain");

void Terrain::Reflect(TypeBuilder<Terrain>& type) {
    type.Field<&Terrain::size_>("size").Field<&Terrain::dataPath_>("data").Field<&Terrain::layers_>("layers");
}

void Terrain::SetSize(Vector3 size) {
    size_ = {std::max(size.x, 0.01f), std::max(size.y, 0.01f), std::max(size.z, 0.01f)};
    mesh_.reset();
}

void Terrain::SetData(std::shared_ptr<const TerrainData> data) {
    data_ = std::move(data);
    mesh_.reset();
}

void Terrain::SetLayers(std::vector<TerrainLayer> layers) {
    if (layers.size() > kMaxLayers) {
        Log::Error("Terrain \"" + name() + "\" has " + std::to_string(layers.size()) +
                   " layers; only the first 4 are drawn");
        layers.resize(kMaxLayers);
    }
    layers_ = std::move(layers);
}

bool Terrain::ToUv(Vector3 worldPoint, float& u, float& v) const {
    const Vector3 origin = transform().position();
    u = (worldPoint.x - origin.x) / size_.x;
    v = (worldPoint.z - origin.z) / size_.z;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

float Terrain::SampleHeight(Vector3 worldPoint) const {
    float u = 0;
    float v = 0;
    ToUv(worldPoint, u, v);
    const float h = data_ ? data_->HeightAt(u, v) : 0.0f;
    return transform().position().y + h * size_.y;
}

std::optional<Vector4> Terrain::LayerWeightsAt(Vector3 worldPoint) const {
    float u = 0;
    float v = 0;
    if (!ToUv(worldPoint, u, v))
        return std::nullopt;
    return data_ ? data_->WeightsAt(u, v) : Vector4(1, 0, 0, 0);
}

int Terrain::DominantLayerAt(Vector3 worldPoint) const {
    const std::optional<Vector4> weights = LayerWeightsAt(worldPoint);
    if (!weights)
        return -1;
    int best = 0;
    for (int k = 1; k < kMaxLayers; ++k) {
        if ((*weights)[k] > (*weights)[best])
            best = k;
    }
    return best;
}

const std::shared_ptr<const Mesh>& Terrain::mesh() {
    if (mesh_)
        return mesh_;
    static const TerrainData flat(2, {0, 0, 0, 0}, {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}});
    const TerrainData& data = data_ ? *data_ : flat;
    const int n = data.resolution();
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Vector4> weights;
    const float cellX = size_.x / static_cast<float>(n - 1);
    const float cellZ = size_.z / static_cast<float>(n - 1);
    auto heightAt = [&](int c, int r) {
        return data.height(std::clamp(c, 0, n - 1), std::clamp(r, 0, n - 1)) * size_.y;
    };
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            positions.emplace_back(static_cast<float>(c) * cellX, heightAt(c, r),
                                   static_cast<float>(r) * cellZ);
            const float dx = (heightAt(c + 1, r) - heightAt(c - 1, r)) / (2 * cellX);
            const float dz = (heightAt(c, r + 1) - heightAt(c, r - 1)) / (2 * cellZ);
            normals.push_back(Vector3(-dx, 1, -dz).normalized());
            uvs.emplace_back(static_cast<float>(c) / static_cast<float>(n - 1),
                             static_cast<float>(r) / static_cast<float>(n - 1));
            weights.push_back(data.weights(c, r));
        }
    }
    std::vector<std::uint32_t> indices;
    for (int r = 0; r + 1 < n; ++r) {
        for (int c = 0; c + 1 < n; ++c) {
            const auto i = static_cast<std::uint32_t>(r * n + c);
            const auto w = static_cast<std::uint32_t>(n);
            indices.insert(indices.end(), {i, i + w, i + w + 1, i, i + w + 1, i + 1});
        }
    }
    mesh_ = std::make_shared<const Mesh>(std::move(positions), std::move(normals), std::move(uvs),
                                         std::move(indices), std::move(weights));
    return mesh_;
}

void Terrain::OnEnable() {
    gameObject().world().Service<RenderScene>().Add(*this);
}

void Terrain::OnDisable() {
    gameObject().world().Service<RenderScene>().Remove(*this);
}

void Terrain::OnValidate() {
    SetSize(size_);
    SetLayers(std::move(layers_));
    if (dataPath_.empty()) {
        SetData(nullptr);
        return;
    }
    std::string error;
    auto data = TerrainData::Load((std::filesystem::path(Content::Root()) / dataPath_).string(), error);
    if (!data)
        Log::Error("Terrain \"" + name() + "\": " + error + "; the terrain is flat");
    SetData(std::move(data));
}

}  // namespace eng
