/*
 * Builds a shader program from source parts and sets its uniforms by name. The constructor
 * compiles both stages and links them; a failure is logged and leaves program_ at 0, which the
 * other methods tolerate. Use must come before Set, because a uniform is written to whichever
 * program is current. Location looks each name up once and remembers the answer.
 */
#include "engine/render/detail/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/log/Log.h"

namespace eng::detail {
namespace {

// Returns the shader name, or 0 after logging the driver's message. GL joins the parts in order,
// reading each as a null-terminated string.
GLuint Compile(const char* name, GLenum stage, std::initializer_list<const char*> parts) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.begin(), nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char keeps the text a valid empty string when the driver gives no
        // log.
        std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
        Log::Error(std::string("shader ") + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, std::initializer_list<const char*> vertexParts,
                     std::initializer_list<const char*> fragmentParts) {
    // Both stages are compiled before either result is tested, so errors in both reach the log in
    // one run.
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexParts);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentParts);
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // The linked program keeps what it needs. The shaders are still attached, so GL only marks
    // them here and frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::vector<char> text(4096);
        glGetProgramInfoLog(program_, static_cast<GLsizei>(text.size()), nullptr, text.data());
        Log::Error(std::string("shader ") + name + " does not link: " + text.data());
        glDeleteProgram(program_);
        program_ = 0;
    }
}

GlProgram::~GlProgram() {
    if (program_)
        glDeleteProgram(program_);
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

// A name the program lacks gives -1, which is cached like any other location; glUniform calls
// silently ignore -1. Caching holds because the program is linked only once.
int GlProgram::Location(const char* name) {
    if (!program_)
        return -1;
    auto found = locations_.find(name);
    if (found == locations_.end())
        found = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
    return found->second;
}

void GlProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, Vector2 value) {
    glUniform2f(Location(name), value.x, value.y);
}
void GlProgram::Set(const char* name, Vector3 value) {
    glUniform3f(Location(name), value.x, value.y, value.z);
}
void GlProgram::Set(const char* name, Color value) {
    glUniform4f(Location(name), value.r, value.g, value.b, value.a);
}
void GlProgram::Set(const char* name, const Matrix4x4& value) {
    // GL_FALSE means the matrix is passed untransposed, so its floats must already be in
    // column-major order.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, value.m.data());
}

}  // namespace eng::detail
