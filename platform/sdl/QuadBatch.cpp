/*
 * Gathers quads as vertices in memory and sends them to GL in batches, each with one texture, one
 * transform and one draw call. The quad, glyph and rectangle calls all end in add(), which flushes
 * by itself when the texture changes or the batch is full; begin() flushes when the transform
 * changes hands. The last batch waits until someone calls flush(). Batches share one vertex
 * buffer, filled from front to back, and one fixed index buffer.
 */
#include "platform/sdl/QuadBatch.h"

#include "platform/sdl/ShaderSources.h"

#include <cstddef>
#include "platform/sdl/GlApi.h"
#include <glm/gtc/type_ptr.hpp>

namespace limber {

// The vertex array and the vertex buffer must both be bound, since each pointer call records the
// buffer bound at that moment. A vertex is 15 floats, 60 bytes, so with first = 8 positions start
// at byte 480 and uv at 492.
void QuadBatch::pointAttributesAt(size_t first) {
    auto at = [&](size_t member) { return reinterpret_cast<const void*>(first * sizeof(Vertex) + member); };
    using V = Vertex;
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, color)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, mode)));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, outline)));
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, outlineDistance)));
}

QuadBatch::~QuadBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

bool QuadBatch::init() {
    if (state_ != State::NotBuilt) return state_ == State::Built;
    // Marked failed up front, so that a shader that does not build is not compiled again at every
    // flush.
    state_ = State::Failed;
    if (!shader_.build("batch", shaders::batchVertex, shaders::batchFragment)) return false;
    transformLocation_ = shader_.uniform("uTransform");
    // glUniform1i writes to the program in use, so the shader is made current before its sampler
    // is set to texture unit 0.
    shader_.use();
    glUniform1i(shader_.uniform("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * 4 * maxQuads), nullptr, GL_STREAM_DRAW);
    for (GLuint a = 0; a < 6; ++a) glEnableVertexAttribArray(a);
    pointAttributesAt(0);
    std::vector<std::uint16_t> indices;
    indices.reserve(maxQuads * 6);
    for (int q = 0; q < maxQuads; ++q) {
        // Quad 1 gets the indices 4, 5, 6 and 4, 6, 7. The highest index is 4095 * 4 + 3 = 16383,
        // which fits 16 bits; a larger maxQuads must stay within 65536 vertices.
        auto b = static_cast<std::uint16_t>(q * 4);
        indices.insert(indices.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2), b,
                                       static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)});
    }
    // The vertex array remembers this binding, so it is made while the array is bound, and flush()
    // gets the indices by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    vertices_.reserve(4 * maxQuads);
    state_ = State::Built;
    return true;
}

void QuadBatch::begin(const glm::mat4& transform, FrameStats* stats) {
    // Pending quads belong to the old transform and the old stats, so they are drawn before either
    // is replaced.
    flush();
    transform_ = transform;
    stats_ = stats;
}

void QuadBatch::quad(const glm::vec3 corners[4], const glm::vec4& uv, const glm::vec4& color, QuadMode mode, unsigned texture) {
    add(corners, uv, color, mode, texture, glm::vec4(0.f), 0.f);
}

void QuadBatch::glyph(const glm::vec3 corners[4], const glm::vec4& uv, const glm::vec4& color, const glm::vec4& outline,
                      float outlineDistance, unsigned texture) {
    add(corners, uv, color, QuadMode::Glyph, texture, outline, outlineDistance);
}

void QuadBatch::add(const glm::vec3 corners[4], const glm::vec4& uv, const glm::vec4& color, QuadMode mode, unsigned texture,
                    const glm::vec4& outline, float outlineDistance) {
    // The flush has to come before texture_ changes, because it draws the pending quads with the
    // old value. The size test keeps a batch to 16384 vertices, what the vertex and index buffers
    // hold.
    if (texture != texture_ || vertices_.size() >= 4 * maxQuads) {
        flush();
        texture_ = texture;
    }
    // One quad of another mode sends the whole batch to the general program.
    if (mode != QuadMode::Flat) flatOnly_ = false;
    auto m = static_cast<float>(mode);
    vertices_.push_back({corners[0], {uv.x, uv.y}, color, m, outline, outlineDistance});
    vertices_.push_back({corners[1], {uv.z, uv.y}, color, m, outline, outlineDistance});
    vertices_.push_back({corners[2], {uv.z, uv.w}, color, m, outline, outlineDistance});
    vertices_.push_back({corners[3], {uv.x, uv.w}, color, m, outline, outlineDistance});
}

void QuadBatch::rect(const glm::vec2& lo, const glm::vec2& hi, const glm::vec4& uv, const glm::vec4& color, QuadMode mode,
                     unsigned texture) {
    const glm::vec3 corners[4] = {{lo.x, lo.y, 0.f}, {hi.x, lo.y, 0.f}, {hi.x, hi.y, 0.f}, {lo.x, hi.y, 0.f}};
    quad(corners, uv, color, mode, texture);
}

void QuadBatch::flush() {
    if (vertices_.empty()) return;
    if (!init()) {
        // Without a program the quads are dropped; keeping them would let the list grow and carry
        // them into later batches.
        vertices_.clear();
        flatOnly_ = true;
        return;
    }
    if (flatOnly_ && flatState_ == State::NotBuilt) {
        // Tried once, like init(): after a failure flat batches go on to the general program
        // below.
        flatState_ = State::Failed;
        if (flatShader_.build("batch flat", shaders::batchVertex, shaders::batchFragment, "#define FLAT_ONLY 1\n")) {
            flatTransformLocation_ = flatShader_.uniform("uTransform");
            flatState_ = State::Built;
        }
    }
    if (flatOnly_ && flatState_ == State::Built) {
        flatShader_.use();
        glUniformMatrix4fv(flatTransformLocation_, 1, GL_FALSE, glm::value_ptr(transform_));
    } else {
        shader_.use();
        glUniformMatrix4fv(transformLocation_, 1, GL_FALSE, glm::value_ptr(transform_));
    }
    flatOnly_ = true;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t capacity = 4 * static_cast<size_t>(maxQuads);
    // With 16000 vertices used, a batch of 400 would end at 16400, past 16384, so it starts again
    // at 0 in new storage. A batch alone always fits, because add() limits its size.
    if (used_ + vertices_.size() > capacity) {
        // Orphaning the full buffer lets the driver hand out fresh memory instead of waiting for the draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * capacity), nullptr, GL_STREAM_DRAW);
        used_ = 0;
    }
    // Appended after the quads drawn before: nothing drawn so far reads this range.
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(used_ * sizeof(Vertex)), bytes, vertices_.data());
    // The indices of each draw start at 0, so the attributes are moved to where this batch was
    // written.
    pointAttributesAt(used_);
    auto quads = static_cast<GLsizei>(vertices_.size() / 4);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    used_ += vertices_.size();
    glBindVertexArray(0);
    // Counted in triangles, two for each quad.
    if (stats_) stats_->add(quads * 2);
    vertices_.clear();
}

} // namespace limber
