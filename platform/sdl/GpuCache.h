#pragma once
// GPU copies of meshes and textures, keyed by the engine object's identity.
// A mesh never changes once shared, so it is uploaded once; a texture is
// refreshed when its revision changes. Entries whose engine object is gone are
// dropped by collect().
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "platform/sdl/GpuMesh.h"
#include "platform/sdl/GpuTexture.h"
#include "platform/sdl/RenderTarget.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace limber {

class GpuCache {
public:
    // Null, with one warning per revision, for a mesh whose arrays disagree.
    const GpuMesh* mesh(const std::shared_ptr<const Mesh>& mesh);
    // Meshes uploaded since the cache was made, and the bytes the held ones take.
    int meshUploads() const { return meshUploads_; }
    std::size_t meshBytes() const;
    // A white texel when texture is null. A texture drawn by a camera is its render target's colour.
    unsigned texture(const std::shared_ptr<const Texture>& texture);
    // The render target of a texture drawn by a camera, at the texture's size; null when the driver refuses it.
    RenderTarget* renderTarget(const std::shared_ptr<const Texture>& texture);
    unsigned whiteTexture();
    void collect();
    void clear();

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> source;
        std::unique_ptr<GpuMesh> gpu;
        bool broken = false;
    };
    struct TextureEntry {
        std::weak_ptr<const Texture> source;
        std::uint64_t revision = 0;
        std::unique_ptr<GpuTexture> gpu;
    };
    std::unordered_map<std::uint64_t, MeshEntry> meshes_;
    std::unordered_map<std::uint64_t, TextureEntry> textures_;
    struct TargetEntry {
        std::weak_ptr<const Texture> source;
        std::unique_ptr<RenderTarget> target;
    };
    std::unordered_map<std::uint64_t, TargetEntry> targets_;
    std::unique_ptr<GpuTexture> white_;
    int meshUploads_ = 0;
};

} // namespace limber
