#pragma once

#include <memory>
#include <string>

#include "engine/core/object/Behaviour.h"
#include "engine/render/Material.h"

namespace eng {

template <class T>
class TypeBuilder;
class Mesh;
class Texture;

/// Draws a mesh at its transform with a material. Renderers that share a mesh and a texture are
/// drawn together in one instanced call, whatever their colours.
class MeshRenderer final : public Behaviour {
public:
    /// A built-in shape or a mesh file (see MeshLibrary).
    const std::string& meshName() const { return meshName_; }
    void SetMesh(std::string name);
    /// Uses a mesh made in code instead of a named one.
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    const Material& material() const { return material_; }
    void SetMaterial(Material material);
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }

    /// The mesh and texture to draw, looked up in the world's libraries on first use after a change;
    /// a missing mesh or texture gives the stand-in and the magenta checker.
    const std::shared_ptr<const Mesh>& ResolvedMesh();
    const std::shared_ptr<const Texture>& ResolvedTexture();

    static void Reflect(TypeBuilder<MeshRenderer>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    void Resolve();

    std::string meshName_ = "box";
    Material material_;
    bool castShadows_ = true;
    bool resolved_ = false;
    bool meshFromCode_ = false;
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<const Texture> texture_;
};

}  // namespace eng
