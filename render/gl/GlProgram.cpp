/*
 * Compiles a vertex and a fragment shader, links them into a program and owns the result. Build
 * logs the driver's message on failure and sets the id only after a successful link. A GL context
 * must be current for each call that reaches GL, including the destructor once a program exists.
 */
#include "render/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/core/Log.h"

namespace {
// Returns 0 on failure, which GL never uses for a real shader.
GLuint Compile(GLenum kind, const char* source, const std::string& name) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // Holds at least one zeroed char, so data() is a valid string even when the driver has no
        // log.
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error("Shader '" + name + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

bool GlProgram::Build(const std::string& name, const char* vertexSource,
                      const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    // Skipped when the vertex shader failed, so only the first error is logged.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Only marks them for deletion: while attached, they live as long as the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
        glGetProgramInfoLog(program, length, nullptr, log.data());
        Log::Error("Shader '" + name + "' does not link: " + log.data());
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

// GL gives -1 for a name that is not an active uniform.
int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}
