/*
 * Makes GL objects for engine meshes and textures on first use and hands back the held ones
 * afterwards. A lookup finds its entry by the object's id(), fills or refreshes the GL side when
 * needed, and stores a weak pointer, so the cache keeps no engine object alive. A texture drawn by
 * a camera goes through renderTarget() rather than having its pixels uploaded. What a lookup
 * returns lasts at longest until collect() or clear() drops the entry.
 */
#include "platform/sdl/GpuCache.h"

#include "engine/core/Log.h"

#include "platform/sdl/GlApi.h"

namespace limber {

const GpuMesh* GpuCache::mesh(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    MeshEntry& e = meshes_[mesh->id()];
    // A broken entry stays in the map, so a mesh that failed validate() is neither checked nor
    // warned about again while its entry lives.
    if (e.gpu || e.broken) return e.broken ? nullptr : e.gpu.get();
    e.source = mesh;
    std::string problem = mesh->validate();
    if (!problem.empty()) {
        Log::warning("Mesh \"" + mesh->name + "\" is not drawn: " + problem);
        e.broken = true;
        e.gpu.reset();
        return nullptr;
    }
    e.broken = false;
    e.gpu = std::make_unique<GpuMesh>();
    e.gpu->upload(*mesh);
    ++meshUploads_;
    return e.gpu.get();
}

std::size_t GpuCache::meshBytes() const {
    std::size_t total = 0;
    for (const auto& [id, e] : meshes_)
        if (e.gpu) total += e.gpu->bytes();
    return total;
}

unsigned GpuCache::whiteTexture() {
    if (!white_) {
        white_ = std::make_unique<GpuTexture>();
        white_->upload(Texture(1, 1, glm::vec4(1.f)));
    }
    return white_->id();
}

RenderTarget* GpuCache::renderTarget(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return nullptr;
    TargetEntry& e = targets_[texture->id()];
    bool fresh = !e.target;
    if (fresh) {
        e.source = texture;
        e.target = std::make_unique<RenderTarget>();
    }
    // Compared before ensure() is given the new size: a resized target must be cleared just like a
    // fresh one.
    bool resized = e.target->width() != texture->width() || e.target->height() != texture->height();
    if (!e.target->ensure(texture->width(), texture->height(), true)) return nullptr;
    if (fresh || resized) {
        // Nothing drawn yet shows as transparent, not as whatever the memory held. This may
        // run in the middle of drawing something else: the binding and viewport are restored.
        GLint framebuffer = 0, viewport[4] = {0, 0, 0, 0};
        // The clear colour is context state too, so it is saved here and put back after the
        // transparent clear.
        GLfloat clear[4] = {0.f, 0.f, 0.f, 0.f};
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        e.target->bind();
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
    }
    return e.target.get();
}

unsigned GpuCache::texture(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return whiteTexture();
    if (texture->drawnByCamera) {
        RenderTarget* target = renderTarget(texture);
        return target ? target->colorTexture() : whiteTexture();
    }
    TextureEntry& e = textures_[texture->id()];
    if (!e.gpu) e.gpu = std::make_unique<GpuTexture>();
    // Pixels are sent again only when the revision differs from the one last uploaded.
    if (e.revision != texture->revision()) {
        e.source = texture;
        e.revision = texture->revision();
        e.gpu->upload(*texture);
    }
    return e.gpu->id();
}

// Erasing an entry destroys its GL objects, so the context that made them must be current, as for
// clear().
void GpuCache::collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second.source.expired() ? meshes_.erase(it) : std::next(it);
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.source.expired() ? textures_.erase(it) : std::next(it);
    for (auto it = targets_.begin(); it != targets_.end();)
        it = it->second.source.expired() ? targets_.erase(it) : std::next(it);
}

void GpuCache::clear() {
    meshes_.clear();
    textures_.clear();
    targets_.clear();
    white_.reset();
}

} // namespace limber
