#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace eng::detail {

/// A linked GLSL program. Compile or link errors are logged with the driver's message and leave
/// the program unusable (`valid()` false, drawing with it does nothing). Needs a current context.
class GlProgram {
public:
    /// Each stage's source is the concatenation of its parts.
    GlProgram(const char* name, std::initializer_list<const char*> vertexParts,
              std::initializer_list<const char*> fragmentParts);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return program_ != 0; }
    /// Makes it the current program.
    void Use() const;

    // Set uniforms of the current program; names it does not have are ignored.
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, Vector2 value);
    void Set(const char* name, Vector3 value);
    void Set(const char* name, Color value);
    void Set(const char* name, const Matrix4x4& value);

private:
    int Location(const char* name);

    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace eng::detail
