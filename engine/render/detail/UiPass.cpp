#include "engine/render/detail/UiPass.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "engine/render/RenderStats.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/detail/FrameLighting.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/ShaderSources.h"

namespace eng::detail {
namespace {

constexpr const char* kVersion = "#version 330 core\n";
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kWorldDefine = "#define WORLD\n";
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
#ifdef WORLD
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;
#endif
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = vColor * (uCoverage != 0 ? vec4(1.0, 1.0, 1.0, texel.r) : texel);
#ifdef WORLD
    if (uFog.z > 0.5) {
        float f = clamp((length(vWorld - uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        fragColor.rgb = mix(fragColor.rgb, uFogColor, f);
    }
#endif
}
)";

// GPU copies of images no batch has drawn for this many frames are freed.
constexpr std::int64_t kKeepUnusedFrames = 600;

/// Describes the vertex layout of `Vertex` (a 2D or 3D position, then u, v and rgba) to a new vertex
/// array over new buffers, at the attribute locations given.
template <class Vertex>
void MakeBuffers(unsigned& vertexArray, unsigned& vertexBuffer, unsigned& indexBuffer, int positionSize,
                 unsigned uvLocation, unsigned colorLocation) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, positionSize, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(uvLocation);
    glVertexAttribPointer(uvLocation, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(colorLocation);
    glVertexAttribPointer(colorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);
}

/// Streams this frame's vertices and indices into the buffers and leaves the vertex array bound.
template <class Vertex>
void Stream(unsigned vertexArray, unsigned vertexBuffer, unsigned indexBuffer,
            const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
}

void Clamped(bool mipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

UiPass::UiPass()
    : program_(std::make_unique<GlProgram>("interface", std::initializer_list<const char*>{kVersion, kVertex},
                                           std::initializer_list<const char*>{kVersion, kFragment})),
      worldProgram_(std::make_unique<GlProgram>(
          "world interface", std::initializer_list<const char*>{kVersion, shaders::kEffectVertex},
          std::initializer_list<const char*>{kVersion, kWorldDefine, kFragment})) {
    MakeBuffers<UiVertex>(screen_.vertexArray, screen_.vertexBuffer, screen_.indexBuffer, 2, 1, 2);
    // The world triangles go through the effects' vertex program, which takes its inputs where meshes do.
    MakeBuffers<UiWorldVertex>(world_.vertexArray, world_.vertexBuffer, world_.indexBuffer, 3, shaders::kUv,
                               shaders::kColor);
    glGenTextures(1, &atlas_);
}

UiPass::~UiPass() {
    for (Buffers* b : {&screen_, &world_}) {
        glDeleteVertexArrays(1, &b->vertexArray);
        glDeleteBuffers(1, &b->vertexBuffer);
        glDeleteBuffers(1, &b->indexBuffer);
    }
    glDeleteTextures(1, &atlas_);
    for (auto& [id, upload] : textures_) glDeleteTextures(1, &upload.name);
}

unsigned UiPass::TextureFor(const UiDrawList& list, const UiBatch& batch) {
    if (!batch.texture) {
        const UiDrawList::Atlas& atlas = list.atlas();
        if (atlas.version != atlasVersion_ && atlas.coverage) {
            glBindTexture(GL_TEXTURE_2D, atlas_);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                         atlas.coverage);
            Clamped(false);
            atlasVersion_ = atlas.version;
        }
        return atlas_;
    }
    Upload& upload = textures_[batch.texture->id()];
    if (!upload.name) {
        glGenTextures(1, &upload.name);
        glBindTexture(GL_TEXTURE_2D, upload.name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, batch.texture->width(), batch.texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, batch.texture->pixels().data());
        glGenerateMipmap(GL_TEXTURE_2D);
        Clamped(true);
    }
    upload.lastUsed = frame_;
    return upload.name;
}

void UiPass::Collect() {
    std::erase_if(textures_, [this](auto& entry) {
        if (frame_ - entry.second.lastUsed < kKeepUnusedFrames)
            return false;
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

void UiPass::DrawBatches(const UiDrawList& list, const std::vector<UiBatch>& batches, GlProgram& program,
                         RenderStats& stats) {
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& batch : batches) {
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(batch.clip.x), static_cast<GLint>(batch.clip.y),
                      static_cast<GLsizei>(batch.clip.width + 0.5f),
                      static_cast<GLsizei>(batch.clip.height + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(list, batch));
        program.Set("uCoverage", batch.texture ? 0 : 1);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstIndex) *
                                                     sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(batch.indexCount / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void UiPass::DrawWorld(const UiDrawList& list, const FrameLighting& lighting, RenderStats& stats) {
    if (list.worldBatches().empty())
        return;
    worldProgram_->Use();
    worldProgram_->Set("uViewProj", lighting.viewProjection);
    worldProgram_->Set("uCameraPosition", lighting.cameraPosition);
    worldProgram_->Set("uFogColor", lighting.fogColor);
    worldProgram_->Set("uFog", lighting.fog);
    worldProgram_->Set("uTexture", 0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Stream(world_.vertexArray, world_.vertexBuffer, world_.indexBuffer, list.worldVertices(),
           list.worldIndices());
    DrawBatches(list, list.worldBatches(), *worldProgram_, stats);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void UiPass::Draw(const UiDrawList& list, int width, int height, RenderStats& stats) {
    ++frame_;
    if (frame_ % kKeepUnusedFrames == 0)
        Collect();
    if (list.batches().empty())
        return;
    program_->Use();
    program_->Set("uScreen", Vector2(static_cast<float>(width), static_cast<float>(height)));
    program_->Set("uTexture", 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Stream(screen_.vertexArray, screen_.vertexBuffer, screen_.indexBuffer, list.vertices(), list.indices());
    DrawBatches(list, list.batches(), *program_, stats);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

}  // namespace eng::detail
