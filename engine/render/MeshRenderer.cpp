/*
 * Ties an object's mesh and material settings to the shared resources that are drawn. Setters and
 * OnValidate only clear `resolved_`; the next ResolvedMesh or ResolvedTexture call does the lookup
 * through Resolve. Enabling and disabling add the renderer to the world's RenderScene and take it
 * out again.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderScene.h"
#include "engine/render/TextureLibrary.h"

namespace eng {

void Material::Reflect(reflect::RecordBuilder<Material>& record) {
    record.Field<&Material::color>("color")
        .Field<&Material::texture>("texture")
        .Field<&Material::tiling>("tiling")
        .Field<&Material::transparent>("transparent");
}

const EngineType<MeshRenderer, Behaviour> kMeshRendererType("MeshRenderer");

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Field<&MeshRenderer::meshName_>("mesh")
        .Field<&MeshRenderer::material_>("material")
        .Field<&MeshRenderer::castShadows_>("castShadows");
}

void MeshRenderer::SetMesh(std::string name) {
    meshName_ = std::move(name);
    meshFromCode_ = false;
    resolved_ = false;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    meshName_.clear();
    meshFromCode_ = mesh_ != nullptr;
    resolved_ = false;
}

void MeshRenderer::SetMaterial(Material material) {
    material_ = std::move(material);
    resolved_ = false;
}

const std::shared_ptr<const Mesh>& MeshRenderer::ResolvedMesh() {
    Resolve();
    return mesh_;
}

const std::shared_ptr<const Texture>& MeshRenderer::ResolvedTexture() {
    Resolve();
    return texture_;
}

void MeshRenderer::Resolve() {
    if (resolved_)
        return;
    resolved_ = true;
    World& world = gameObject().world();
    auto& meshes = world.Service<MeshLibrary>();
    auto& textures = world.Service<TextureLibrary>();
    // Get must run before IsMissing below, since Get is what records a name as missing. A mesh
    // made in code skips the library and stays in `mesh_`.
    if (!meshFromCode_)
        mesh_ = meshes.Get(meshName_);
    // A missing mesh shows the checker even when the material names a good texture.
    texture_ =
        !meshFromCode_ && meshes.IsMissing(meshName_) ? textures.checker() : textures.Get(material_.texture);
}

void MeshRenderer::OnEnable() {
    gameObject().world().Service<RenderScene>().Add(*this);
}

void MeshRenderer::OnDisable() {
    gameObject().world().Service<RenderScene>().Remove(*this);
}

// Reflected fields are bound directly to the members, bypassing the setters, so the cached lookup
// is dropped here.
void MeshRenderer::OnValidate() {
    resolved_ = false;
}

}  // namespace eng
