/*
 * Compiles a vertex and a fragment source, links them and owns the resulting GL program. build()
 * puts the same header and defines before both stages and replaces the held program only once the
 * new one has linked, so a failed rebuild leaves the previous one usable. The GL context must be
 * current for building, use, lookups and destruction.
 */
#include "platform/sdl/ShaderProgram.h"

#include "engine/core/Log.h"

#include "platform/sdl/GlApi.h"
#include <vector>

namespace limber {

namespace {
unsigned compile(GLenum kind, const std::string& source, std::string_view name) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // At least one byte, so that log.data() is a valid, terminated string even when the driver
        // reports an empty log.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::error("Shader " + std::string(name) + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

std::string ShaderProgram::header() {
    // GLSL 3.30 accepts precision qualifiers, so the same body serves ES 3.00.
    if (glContextIsEs()) return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
    return "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines) {
    // The version directive has to precede other code, so the defines go after the header and
    // before the body.
    std::string prefix = header() + std::string(defines);
    unsigned vs = compile(GL_VERTEX_SHADER, prefix + std::string(vertex), name);
    unsigned fs = compile(GL_FRAGMENT_SHADER, prefix + std::string(fragment), name);
    // Both stages are compiled before this check, so one build logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL keeps an attached shader alive until its program is deleted, so from here deleting the
    // program frees the shaders too, also when linking failed.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(p, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::error("Shader " + std::string(name) + " does not link: " + log.data());
        glDeleteProgram(p);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = p;
    return true;
}

void ShaderProgram::use() const { glUseProgram(program_); }

// Locations belong to one linked program: after another successful build() they must be looked up
// again.
int ShaderProgram::uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }

} // namespace limber
