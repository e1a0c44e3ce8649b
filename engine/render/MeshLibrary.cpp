/*
 * Resolves mesh names to shared meshes and remembers each answer. Get tries its cache, then the
 * built-in shapes, then a JSON file through Load. Load reports failure by returning null with a
 * phrase in `error`, which Get completes into a log message before it falls back to a box.
 */
#include "engine/render/MeshLibrary.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/content/Content.h"
#include "engine/core/log/Log.h"
#include "engine/render/PrimitiveMeshes.h"

namespace eng {

std::shared_ptr<const Mesh> MeshLibrary::Get(const std::string& name) {
    if (auto found = meshes_.find(name); found != meshes_.end())
        return found->second;
    // Built-in shapes come first, so a file with the same name as one is not reached.
    std::shared_ptr<const Mesh> mesh = PrimitiveMeshes::ByName(name);
    if (!mesh) {
        std::string error;
        mesh = Load(name, error);
        if (!mesh) {
            Log::Error("mesh \"" + name + "\" " + error + "; drawn as a box with a magenta checker");
            missing_.insert(name);
            // One box serves all the failed names.
            if (!standIn_)
                standIn_ = PrimitiveMeshes::Box();
            mesh = standIn_;
        }
    }
    // Failures are cached too, under the failed name, so a broken file is neither read nor logged
    // again on later calls.
    meshes_.emplace(name, mesh);
    return mesh;
}

std::shared_ptr<const Mesh> MeshLibrary::Load(const std::string& name, std::string& error) const {
    if (name.empty()) {
        error = "is not named (give a built-in shape or a mesh file)";
        return nullptr;
    }
    const std::string path = (std::filesystem::path(Content::Root()) / name).string();
    std::ifstream in(path);
    if (!in) {
        error = "is neither a built-in shape nor a file (" + path + ")";
        return nullptr;
    }
    // With exceptions off, bad syntax gives a discarded value, which the is_object check below
    // turns into an error.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    try {
        if (!json.is_object())
            throw std::runtime_error("is not a JSON object");
        // A missing key, a short vertex or a value that is not a number throws here and ends in
        // the catch below.
        for (const auto& v : json.at("vertices")) positions.emplace_back(v.at(0), v.at(1), v.at(2));
        for (const auto& v : json.value("normals", nlohmann::json::array()))
            normals.emplace_back(v.at(0), v.at(1), v.at(2));
        for (const auto& v : json.value("uvs", nlohmann::json::array())) uvs.emplace_back(v.at(0), v.at(1));
        for (const auto& i : json.at("triangles")) indices.push_back(i.get<std::uint32_t>());
    } catch (const std::exception& e) {
        error = "in " + path + " cannot be read: " + e.what();
        return nullptr;
    }
    // This must come before the Mesh is made, because its constructor follows the indices
    // unchecked when it computes normals.
    if (const std::string problem = Mesh::Validate(positions, normals, uvs, indices); !problem.empty()) {
        error = "in " + path + " is unusable: " + problem;
        return nullptr;
    }
    return std::make_shared<const Mesh>(std::move(positions), std::move(normals), std::move(uvs),
                                        std::move(indices));
}

}  // namespace eng
