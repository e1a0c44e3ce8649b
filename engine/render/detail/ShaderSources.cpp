/*
 * Holds the GLSL text that is joined into the programs for lit meshes, terrain, static batches,
 * shadow passes, sky and effects. Parts use names declared in earlier ones: the lit vertex mains
 * call PassShadowCoordinates, and the lit fragment mains call Shade and Fog. The outputs of a
 * vertex part must match its fragment part's inputs in name and type.
 */
#include "engine/render/detail/ShaderSources.h"

namespace eng::detail::shaders {

// World positions stay in the engine's left-handed axes; only the projection matrices map them to
// OpenGL's clip space.

const char* const kVersion = "#version 330 core\n";

const char* const kTerrainDefine = "#define KELVANE_TERRAIN 1\n";

// Turns vUv into a vec3 in kMeshFragment, so it goes with kBakedVertex, which writes a vec3, and
// not with kMeshVertex, which writes a vec2.
const char* const kLayeredDefine = "#define KELVANE_LAYERED 1\n";

// These locations repeat the constants in the header; a change on one side alone would feed
// attributes from the wrong arrays.
const char* const kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;
layout(location = 9) in vec4 aWeights;
)";

const char* const kShadowCoordinates = R"(
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
out vec3 vShadow;
// Where a surface point lies in the shadow map (uv and depth), pushed off the surface along its
// normal so that it does not shadow itself. The sun's projection is orthographic, so this is linear
// in the position and may be worked out per vertex.
void PassShadowCoordinates(vec3 world, vec3 normal) {
    vec3 n = normal * inversesqrt(max(dot(normal, normal), 1e-24));
    vShadow = (uLightViewProj * vec4(world + n * uShadowNormalOffset, 1.0)).xyz * 0.5 + 0.5;
}
)";

// With a scale of (2, 1, 1), the normal (1, 1, 0) is divided by (4, 1, 1) to (0.25, 1, 0), and the
// matrix takes it to (0.5, 1, 0), still square to the stretched surface. It is not unit length, so
// its users normalise it.
const char* const kMeshVertex = R"(
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#ifdef KELVANE_TERRAIN
out vec2 vLayerUv;
out vec4 vWeights;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // For a translate-rotate-scale matrix, dividing by the squared column lengths turns the model
    // matrix into the inverse transpose that normals need.
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                       dot(model[2].xyz, model[2].xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-12)));
    vWorld = world.xyz;
    PassShadowCoordinates(vWorld, vNormal);
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = iColor;
#ifdef KELVANE_TERRAIN
    vLayerUv = aUv;
    vWeights = aWeights;
#endif
    gl_Position = uViewProj * world;
}
)";

// Points outside the shadow map count as lit. The small depth bias works against self-shadowing,
// and four samples half a texel off centre soften the edge: with two of them lit and a strength of
// 0.8, the light is mix(1, 0.5, 0.8) = 0.6. Surfaces turned from the sun skip the lookup, as their
// sun terms are zero anyway. Fog starts at uFog.x, is full at uFog.y and is switched by uFog.z:
// from 50 to 150, a distance of 100 gives half fog.
const char* const kLighting = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
in vec3 vShadow;

float ShadowLight() {
    if (uShadowStrength <= 0.0)
        return 1.0;
    vec3 s = vShadow;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0)
        return 1.0;
    float depth = s.z - 0.0008;
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(s.xy + vec2(-0.5, -0.5) * uShadowTexel, depth));
    lit += texture(uShadowMap, vec3(s.xy + vec2(0.5, -0.5) * uShadowTexel, depth));
    lit += texture(uShadowMap, vec3(s.xy + vec2(-0.5, 0.5) * uShadowTexel, depth));
    lit += texture(uShadowMap, vec3(s.xy + vec2(0.5, 0.5) * uShadowTexel, depth));
    return mix(1.0, lit * 0.25, uShadowStrength);
}

// `toEye` is the unit vector from the surface to the camera.
vec3 Shade(vec3 albedo, vec3 n, vec3 toEye) {
    float facing = max(dot(n, -uLightDirection), 0.0);
    float lit = facing > 0.0 ? ShadowLight() : 1.0;
    vec3 halfway = normalize(toEye - uLightDirection);
    // The 48th power by squaring: far cheaper than pow on a software rasteriser.
    float h = max(dot(n, halfway), 0.0);
    float h6 = h * h * h;
    h6 *= h6;
    float h24 = h6 * h6;
    h24 *= h24;
    float specular = h24 * h24 * 0.12 * facing;
    return albedo * (uAmbient + uLightColor * facing * lit) + uLightColor * specular * lit;
}

// `distance` is from the camera to the surface.
vec3 Fog(vec3 color, float distance) {
    if (uFog.z < 0.5)
        return color;
    float f = clamp((distance - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    return mix(color, uFogColor, f);
}
)";

const char* const kMeshFragment = R"(
#ifdef KELVANE_LAYERED
uniform sampler2DArray uMainTexture;
in vec3 vUv;
#else
uniform sampler2D uMainTexture;
in vec2 vUv;
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uMainTexture, vUv) * vColor;
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 toEye = uCameraPosition - vWorld;
    float distance = length(toEye);
    fragColor = vec4(Fog(Shade(albedo.rgb, n, toEye / distance), distance), albedo.a);
}
)";

// Weights are scaled to sum to 1, so (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). The floor leaves
// all-zero weights with a black albedo instead of a division by zero.
const char* const kTerrainFragment = R"(
uniform sampler2D uLayer0;
uniform sampler2D uLayer1;
uniform sampler2D uLayer2;
uniform sampler2D uLayer3;
uniform vec2 uTiling[4];
uniform vec4 uLayerColor[4];
in vec3 vWorld;
in vec3 vNormal;
in vec2 vLayerUv;
in vec4 vWeights;
out vec4 fragColor;
void main() {
    vec4 w = vWeights / max(dot(vWeights, vec4(1.0)), 1e-5);
    vec3 albedo = texture(uLayer0, vLayerUv * uTiling[0]).rgb * uLayerColor[0].rgb * w.x
                + texture(uLayer1, vLayerUv * uTiling[1]).rgb * uLayerColor[1].rgb * w.y
                + texture(uLayer2, vLayerUv * uTiling[2]).rgb * uLayerColor[2].rgb * w.z
                + texture(uLayer3, vLayerUv * uTiling[3]).rgb * uLayerColor[3].rgb * w.w;
    vec3 toEye = uCameraPosition - vWorld;
    float distance = length(toEye);
    fragColor = vec4(Fog(Shade(albedo, normalize(vNormal), toEye / distance), distance), 1.0);
}
)";

// Declares its own inputs, so kMeshInputs must be left out or aPosition would be declared twice.
// There is no model matrix, so moving a baked item means making its vertices again.
const char* const kBakedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aUv;  // the third part is the texture's layer
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    vUv = aUv;
    vColor = aColor;
    PassShadowCoordinates(aPosition, aNormal);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kBakedShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// aPosition and the iModel columns come from kMeshInputs, which must precede this part.
const char* const kShadowVertex = R"(
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

const char* const kShadowFragment = R"(
void main() {}
)";

// Vertex IDs 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), one triangle that covers
// the screen without any vertex attributes. It lies on the far plane, so a depth test against a
// buffer cleared to 1 must accept equal values.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Unprojects a far-plane point to find the view direction. Below the horizon the colour reaches
// the ground tone once `up` is -1/6; at -0.1 it is 60% of the way.
const char* const kSkyFragment = R"(
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    float up = direction.y;
    vec3 sky = mix(uHorizon, uTop, pow(clamp(up, 0.0, 1.0), 0.6));
    vec3 ground = uHorizon * 0.55;
    fragColor = vec4(up >= 0.0 ? sky : mix(uHorizon, ground, clamp(-up * 6.0, 0.0, 1.0)), 1.0);
}
)";

const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// A soft effect fades by the square of 1 - r: at r = 0.5 alpha is scaled by 0.25 * 1.6 = 0.4, and
// from r = 1 outwards it is 0. The fog formula repeats Fog in kLighting, so both must change
// together to keep matching.
const char* const kEffectFragment = R"(
uniform float uSoft;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main() {
    float alpha = vColor.a;
    if (uSoft > 0.5) {
        float r = length(vUv * 2.0 - 1.0);
        alpha *= clamp(1.0 - r, 0.0, 1.0) * clamp(1.0 - r, 0.0, 1.0) * 1.6;
    }
    vec3 color = vColor.rgb;
    if (uFog.z > 0.5) {
        float f = clamp((length(vWorld - uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, alpha);
}
)";

}  // namespace eng::detail::shaders
