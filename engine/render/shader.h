// A linked GLSL program with cached uniform locations. Compile or link errors throw
// std::runtime_error with the driver's log: shaders are part of the program, a fault is a bug.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/math.h"

namespace pw {

class Shader {
public:
    Shader(const char* vertexSource, const char* fragmentSource, const char* name);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const;
    int Uniform(const char* name);
    void Set(const char* name, const Mat4& m);
    void Set(const char* name, const Vec3& v);
    void Set(const char* name, const Vec4& v);
    void Set(const char* name, float v);
    void Set(const char* name, int v);

private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace pw
