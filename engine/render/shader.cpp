// See shader.h.
#include "engine/render/shader.h"

#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl.h"

namespace pw {

namespace {
// Shaders are written once, in the common part of GLSL 3.30 and GLSL ES 3.00; only the version
// line differs. ES has no default float precision in fragment shaders, so it is given here.
#ifdef __EMSCRIPTEN__
constexpr const char* kVersionLine = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kVersionLine = "#version 330 core\n";
#endif

// GLSL wants the version line ahead of the code, so it is passed as the first of two strings that
// the driver joins. Shader sources must therefore not carry their own. On failure the shader
// object is deleted before the throw, as the caller never gets its id.
GLuint Compile(GLenum kind, const char* source, const char* name) {
    GLuint s = glCreateShader(kind);
    const char* sources[] = {kVersionLine, source};
    glShaderSource(s, 2, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader '") + name + "' does not compile: " + log);
    }
    return s;
}
}  // namespace

// Compiles both stages, then links them.
Shader::Shader(const char* vertexSource, const char* fragmentSource, const char* name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    } catch (...) {
        // Nothing owns the vertex shader yet, so it is released by hand before the error travels
        // on.
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // GL merely marks attached shaders for deletion, and they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        // A constructor that throws gets no destructor call, so the program has to be deleted
        // here.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader '") + name + "' does not link: " + log);
    }
}

Shader::~Shader() { glDeleteProgram(program_); }

void Shader::Use() const { glUseProgram(program_); }

// Looks a name up in the driver once and remembers the answer. A missing uniform is remembered
// too, as -1, which GL silently ignores when set.
int Shader::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const int loc = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

// The setters write to the program in use, so call Use first. GLM stores matrices by column as GL
// does, hence no transpose.
void Shader::Set(const char* name, const Mat4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m)); }
void Shader::Set(const char* name, const Vec3& v) { glUniform3fv(Uniform(name), 1, glm::value_ptr(v)); }
void Shader::Set(const char* name, const Vec4& v) { glUniform4fv(Uniform(name), 1, glm::value_ptr(v)); }
void Shader::Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
void Shader::Set(const char* name, int v) { glUniform1i(Uniform(name), v); }

}  // namespace pw
