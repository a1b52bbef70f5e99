#include "platform/sdl/GpuCache.h"

#include "engine/core/Log.h"

namespace limber {

const GpuMesh* GpuCache::mesh(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    MeshEntry& e = meshes_[mesh->id()];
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

unsigned GpuCache::texture(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return whiteTexture();
    TextureEntry& e = textures_[texture->id()];
    if (!e.gpu) e.gpu = std::make_unique<GpuTexture>();
    if (e.revision != texture->revision()) {
        e.source = texture;
        e.revision = texture->revision();
        e.gpu->upload(*texture);
    }
    return e.gpu->id();
}

void GpuCache::collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second.source.expired() ? meshes_.erase(it) : std::next(it);
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.source.expired() ? textures_.erase(it) : std::next(it);
}

void GpuCache::clear() {
    meshes_.clear();
    textures_.clear();
    white_.reset();
}

} // namespace limber
