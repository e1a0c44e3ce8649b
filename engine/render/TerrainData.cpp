#include "engine/render/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

Vector4 Normalised(Vector4 w) {
    const float sum = w.x + w.y + w.z + w.w;
    return sum > 1e-6f ? w * (1.0f / sum) : Vector4(1, 0, 0, 0);
}

template <class T, class Sample>
T Bilinear(int resolution, float u, float v, Sample sample) {
    const float x = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(resolution - 1);
    const float y = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(resolution - 1);
    const int x0 = std::min(static_cast<int>(x), resolution - 2);
    const int y0 = std::min(static_cast<int>(y), resolution - 2);
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const T near = sample(x0, y0) * (1 - fx) + sample(x0 + 1, y0) * fx;
    const T far = sample(x0, y0 + 1) * (1 - fx) + sample(x0 + 1, y0 + 1) * fx;
    return near * (1 - fy) + far * fy;
}

}  // namespace

TerrainData::TerrainData(int resolution, std::vector<float> heights, std::vector<Vector4> weights)
    : resolution_(resolution), heights_(std::move(heights)), weights_(std::move(weights)) {
    if (!Validate(resolution_, heights_.size(), weights_.size()).empty()) {
        resolution_ = 2;
        heights_.assign(4, 0.0f);
        weights_.assign(4, Vector4(1, 0, 0, 0));
    }
    for (float& h : heights_) h = std::isfinite(h) ? std::clamp(h, 0.0f, 1.0f) : 0.0f;
    for (Vector4& w : weights_)
        w = Normalised({std::max(w.x, 0.0f), std::max(w.y, 0.0f), std::max(w.z, 0.0f), std::max(w.w, 0.0f)});
}

std::string TerrainData::Validate(int resolution, std::size_t heights, std::size_t weights) {
    if (resolution < 2 || resolution > 4097)
        return "its resolution " + std::to_string(resolution) + " is outside 2 to 4097";
    const auto samples = static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
    if (heights != samples)
        return "it has " + std::to_string(heights) +
               " heights, not resolution x resolution = " + std::to_string(samples);
    if (weights != samples)
        return "it has " + std::to_string(weights) +
               " weights, not resolution x resolution = " + std::to_string(samples);
    return "";
}

std::shared_ptr<const TerrainData> TerrainData::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "there is no file " + path;
        return nullptr;
    }
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    int resolution = 0;
    std::vector<float> heights;
    std::vector<Vector4> weights;
    try {
        if (!json.is_object())
            throw std::runtime_error("it is not a JSON object");
        resolution = json.at("resolution").get<int>();
        heights = json.at("heights").get<std::vector<float>>();
        for (const auto& w : json.at("weights")) {
            Vector4 v;
            for (std::size_t k = 0; k < std::min<std::size_t>(w.size(), 4); ++k)
                v[static_cast<int>(k)] = w.at(k).get<float>();
            weights.push_back(v);
        }
    } catch (const std::exception& e) {
        error = path + " cannot be read: " + e.what();
        return nullptr;
    }
    if (const std::string problem = Validate(resolution, heights.size(), weights.size()); !problem.empty()) {
        error = path + " is unusable: " + problem;
        return nullptr;
    }
    return std::make_shared<const TerrainData>(resolution, std::move(heights), std::move(weights));
}

float TerrainData::HeightAt(float u, float v) const {
    return Bilinear<float>(resolution_, u, v, [this](int c, int r) { return height(c, r); });
}

Vector4 TerrainData::WeightsAt(float u, float v) const {
    return Normalised(Bilinear<Vector4>(resolution_, u, v, [this](int c, int r) { return weights(c, r); }));
}

}  // namespace eng
