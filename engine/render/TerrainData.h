#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Vector4.h"

namespace eng {

/// A terrain's height map and layer weight map: `resolution` x `resolution` samples over the
/// terrain, row by row from its -Z edge, each row from its -X edge. Heights are 0 to 1 of the
/// terrain's height; each sample's weights give up to four layers' shares (x is layer 0).
class TerrainData {
public:
    /// Resolutions below 2, or sample counts that do not match, give a flat terrain of layer 0
    /// (check with Validate first).
    TerrainData(int resolution, std::vector<float> heights, std::vector<Vector4> weights);

    /// An empty string when the data can make a terrain, else what is wrong with it.
    static std::string Validate(int resolution, std::size_t heights, std::size_t weights);
    /// Reads `{"resolution": N, "heights": [...], "weights": [[w0, w1, w2, w3], ...]}` (weights of
    /// one to four layers per sample); null with `error` saying why when it cannot.
    static std::shared_ptr<const TerrainData> Load(const std::string& path, std::string& error);

    int resolution() const { return resolution_; }
    /// Bilinear height (0 to 1) at u, v in [0, 1] across the terrain (clamped).
    float HeightAt(float u, float v) const;
    /// Bilinear layer weights at u, v in [0, 1] (clamped), scaled to add up to 1.
    Vector4 WeightsAt(float u, float v) const;
    float height(int column, int row) const {
        return heights_[static_cast<std::size_t>(row * resolution_ + column)];
    }
    Vector4 weights(int column, int row) const {
        return weights_[static_cast<std::size_t>(row * resolution_ + column)];
    }

private:
    int resolution_;
    std::vector<float> heights_;
    std::vector<Vector4> weights_;
};

}  // namespace eng
