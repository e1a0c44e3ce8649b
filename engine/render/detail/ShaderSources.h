#pragma once

namespace eng::detail::shaders {

// Vertex attribute locations shared by every mesh program and the vertex arrays of GpuMeshCache.
inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kUv = 2;
inline constexpr unsigned kModel = 3;  // four columns, 3 to 6, one per instance
inline constexpr unsigned kColor = 7;  // per instance for meshes, per vertex for static batches and effects
inline constexpr unsigned kUvTransform = 8;
inline constexpr unsigned kWeights = 9;

// Programs are made from several of these parts, in order: the version line, for mesh vertex
// programs the mesh inputs, for lit vertex programs the shadow coordinates, for lit fragment
// programs the lighting functions, then the main part.
extern const char* const kVersion;
extern const char* const kMeshInputs;
/// Placed before the mesh inputs, makes the mesh vertex program pass on the terrain's layer uvs
/// and weights.
extern const char* const kTerrainDefine;
/// Placed before the lighting functions, makes the mesh fragment program take its texture from a
/// texture array, the layer in the third uv part.
extern const char* const kLayeredDefine;
extern const char* const kLighting;
/// Placed before the main part of a lit vertex program: `PassShadowCoordinates(world, normal)`.
extern const char* const kShadowCoordinates;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kTerrainFragment;
/// Vertex programs for static batches, whose vertices are already in world space (the lit one for the
/// layered mesh fragment program).
extern const char* const kBakedVertex;
extern const char* const kBakedShadowVertex;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;

}  // namespace eng::detail::shaders
