#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/object/Behaviour.h"
#include "engine/render/TerrainLayer.h"

namespace eng {

template <class T>
class TypeBuilder;
class Mesh;
class TerrainData;

/// A height-mapped ground of up to four texture layers blended by a weight map. It covers
/// `size.x` by `size.z` world units from its transform's position towards +X and +Z, rising up to
/// `size.y`; the transform's rotation and scale do not apply.
class Terrain final : public Behaviour {
public:
    static constexpr int kMaxLayers = 4;

    Vector3 size() const { return size_; }
    /// Each side at least 0.01 world units.
    void SetSize(Vector3 size);
    /// Replaces the height and weight maps (null: flat, all layer 0).
    void SetData(std::shared_ptr<const TerrainData> data);
    const std::shared_ptr<const TerrainData>& data() const { return data_; }
    const std::vector<TerrainLayer>& layers() const { return layers_; }
    /// Layers past the fourth are logged and dropped.
    void SetLayers(std::vector<TerrainLayer> layers);

    /// World height of the surface above the point (the nearest edge outside the terrain).
    float SampleHeight(Vector3 worldPoint) const;
    /// The layers' shares of the surface at the point (x is layer 0; they add up to 1), or nothing
    /// when the point is outside the terrain's area.
    std::optional<Vector4> LayerWeightsAt(Vector3 worldPoint) const;
    /// The layer with the largest share at the point; -1 outside the terrain.
    int DominantLayerAt(Vector3 worldPoint) const;

    /// The surface as a mesh relative to the transform's position, with per-vertex layer weights;
    /// made again after each change.
    const std::shared_ptr<const Mesh>& mesh();

    static void Reflect(TypeBuilder<Terrain>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    const TerrainData& Data();
    bool ToUv(Vector3 worldPoint, float& u, float& v) const;

    Vector3 size_{50, 10, 50};
    std::string dataPath_;  // under the content root; empty: flat
    std::vector<TerrainLayer> layers_;
    std::shared_ptr<const TerrainData> data_;
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace eng
