#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/Mesh.h"

namespace eng {

class World;

/// A world's meshes by name: a built-in shape ("box", "sphere", "capsule", "cylinder", "plane",
/// "quad") or a JSON mesh file under the content root:
/// `{"vertices": [[x, y, z], ...], "normals": [...], "uvs": [[u, v], ...], "triangles": [i, ...]}`
/// (normals and uvs optional). Each is made once per world. A name that resolves to nothing is
/// logged once and gets a box, which the renderer draws with the magenta checker.
class MeshLibrary {
public:
    explicit MeshLibrary(World&) {}

    /// The mesh, or the stand-in box for an unknown or broken one (see IsMissing).
    std::shared_ptr<const Mesh> Get(const std::string& name);
    bool IsMissing(const std::string& name) const { return missing_.count(name) > 0; }

private:
    std::shared_ptr<const Mesh> Load(const std::string& name, std::string& error) const;

    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes_;
    std::set<std::string, std::less<>> missing_;
    std::shared_ptr<const Mesh> standIn_;
};

}  // namespace eng
