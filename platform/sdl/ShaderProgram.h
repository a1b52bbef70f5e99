#pragma once
// A linked GLSL program. Sources are written once for both desktop GL 3.3 and
// GL ES 3.0: the version line (and precision defaults) is added here, plus
// any #defines selecting a variant.
#include <string>
#include <string_view>

namespace limber {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Logs the compiler's message as an error and returns false on failure.
    bool build(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines = {});
    bool valid() const { return program_ != 0; }
    unsigned id() const { return program_; }
    void use() const;
    // -1 for a name the program does not use; look names up once, at build.
    int uniform(const char* name) const;

    // The first lines of every shader for the current context.
    static std::string header();

private:
    unsigned program_ = 0;
};

} // namespace limber
