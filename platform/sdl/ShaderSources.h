#pragma once
// GLSL bodies shared by desktop GL 3.3 and GL ES 3.0 (ShaderProgram adds the
// version line).
namespace limber::shaders {

// Lit meshes; see the variants next to the source.
extern const char* const meshVertex;
extern const char* const meshFragment;
// Coloured, textured quads in any space: sprites, particles, the user interface, text.
extern const char* const batchVertex;
extern const char* const batchFragment;
// A triangle covering the screen, and the passes drawn with it.
extern const char* const screenVertex;
extern const char* const blurFragment;
extern const char* const copyFragment;

} // namespace limber::shaders
