/*
 * Turns debug segments into coloured vertices and draws them as blended lines in one call. The
 * constructor builds the shader program and fixes the vertex layout; each Draw then refills the
 * CPU array, uploads it whole and issues the call. The layout is stated in three places that must
 * agree: kVertexFloats, the attribute pointers and the order in which Draw writes the floats.
 */
#include "engine/render/detail/DebugLinePass.h"

#include <epoxy/gl.h>

#include "engine/core/math/Matrix4x4.h"
#include "engine/render/DebugLines.h"
#include "engine/render/RenderStats.h"
#include "engine/render/detail/GlProgram.h"

namespace eng::detail {
namespace {

constexpr std::size_t kVertexFloats = 7;  // position 3, colour 4

constexpr const char* kVersion = "#version 330 core\n";
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
constexpr const char* kFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

}  // namespace

DebugLinePass::DebugLinePass()
    : program_(std::make_unique<GlProgram>("debug lines",
                                           std::initializer_list<const char*>{kVersion, kVertex},
                                           std::initializer_list<const char*>{kVersion, kFragment})) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A vertex is 7 floats, so the stride is 28 bytes and the colour starts at byte 12, after the
    // position.
    constexpr auto stride = static_cast<GLsizei>(kVertexFloats * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

DebugLinePass::~DebugLinePass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

void DebugLinePass::Draw(const DebugLines& lines, const Matrix4x4& viewProjection, RenderStats& stats) {
    const auto& segments = lines.segments();
    if (segments.empty())
        return;
    // Clearing keeps the capacity, so later frames of similar size need no new allocation.
    vertices_.clear();
    vertices_.reserve(segments.size() * 2 * kVertexFloats);
    // Each segment becomes two vertices of the same colour, 14 floats in all.
    for (const DebugLines::Segment& s : segments) {
        const Color c = s.color;
        vertices_.insert(vertices_.end(), {s.a.x, s.a.y, s.a.z, c.r, c.g, c.b, c.a});
        vertices_.insert(vertices_.end(), {s.b.x, s.b.y, s.b.z, c.r, c.g, c.b, c.a});
    }
    // The program must be current before its uniform is set, because glUniform calls act on the
    // current program.
    program_->Use();
    program_->Set("uViewProj", viewProjection);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(segments.size() * 2));
    glBindVertexArray(0);
    // Blending is left off and depth testing on, whatever they were before the call, so the code
    // that draws next must expect those settings.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    ++stats.drawCalls;
}

}  // namespace eng::detail
