#pragma once
// Collects coloured, textured quads and draws them in as few calls as the
// texture changes allow. Used for sprite markers, particles, the user
// interface and text; the transform says which space the corners are in.
// A call of flat quads alone (QuadMode::Flat) runs a program that only
// colours them: the same pixels, at a fraction of a software renderer's time
// for a panel that covers the screen.
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/ShaderProgram.h"

#include <glm/glm.hpp>
#include <vector>

namespace limber {

// An affine map of the plane: (x, y) to origin + x * xAxis + y * yAxis. Lets text and
// images be laid out in an element's own frame and land turned and scaled as it is.
struct QuadMapping {
    glm::vec2 origin{0.f};
    glm::vec2 xAxis{1.f, 0.f};
    glm::vec2 yAxis{0.f, 1.f};
    glm::vec3 operator()(float x, float y) const {
        glm::vec2 p = origin + x * xAxis + y * yAxis;
        return {p.x, p.y, 0.f};
    }
    bool axisAligned() const { return xAxis == glm::vec2(1.f, 0.f) && yAxis == glm::vec2(0.f, 1.f); }
};

enum class QuadMode { Texture = 0, Glyph = 1, Disc = 2, Ring = 3, SoftDot = 4, Flat = 5, Shadow = 6 };

class QuadBatch {
public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Builds the shader and buffers; the first flush does it when nobody did. False
    // (logged) when the shader does not build; asking again gives the same answer.
    bool init();
    // Starts a run of quads drawn with this transform (flushes what is pending).
    void begin(const glm::mat4& transform, FrameStats* stats);
    // Corners in order: bottom-left, bottom-right, top-right, top-left; uv from (u0, v0) at the
    // first to (u1, v1) at the third.
    void quad(const glm::vec3 corners[4], const glm::vec4& uvRect, const glm::vec4& color, QuadMode mode, unsigned texture);
    // A glyph of a signed-distance sheet (see GlyphSheet): its fill in `color` over its
    // outline, `outlineDistance` of the sheet's units wide, in `outline` (transparent: none).
    void glyph(const glm::vec3 corners[4], const glm::vec4& uvRect, const glm::vec4& color, const glm::vec4& outline,
               float outlineDistance, unsigned texture);
    // An axis-aligned rectangle at z = 0.
    void rect(const glm::vec2& min, const glm::vec2& max, const glm::vec4& uvRect, const glm::vec4& color, QuadMode mode,
              unsigned texture);
    void flush();

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
        float mode;
        glm::vec4 outline;
        float outlineDistance;
    };
    static constexpr int maxQuads = 4096;
    // Points the vertex attributes at the vertex `first` on: each flush's quads start at
    // index 0 of the shared index buffer (OpenGL ES has no base-vertex draw).
    static void pointAttributesAt(size_t first);
    void add(const glm::vec3 corners[4], const glm::vec4& uvRect, const glm::vec4& color, QuadMode mode, unsigned texture,
             const glm::vec4& outline, float outlineDistance);

    enum class State { NotBuilt, Built, Failed };
    State state_ = State::NotBuilt;
    ShaderProgram shader_;
    int transformLocation_ = -1;
    // Built at the first call that can use it; the general program draws those calls
    // when it does not build.
    State flatState_ = State::NotBuilt;
    ShaderProgram flatShader_;
    int flatTransformLocation_ = -1;
    bool flatOnly_ = true; // every quad pending is flat
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    // Each flush appends its quads to the vertex buffer after the ones already drawn,
    // so that no draw waits for earlier ones reading the same memory; the buffer gets
    // new storage only when it is full.
    size_t used_ = 0; // vertices written to the buffer's storage
    std::vector<Vertex> vertices_;
    unsigned texture_ = 0;
    glm::mat4 transform_{1.f};
    FrameStats* stats_ = nullptr;
};

} // namespace limber
