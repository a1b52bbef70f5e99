#pragma once
// GPU copies of meshes and textures, keyed by the engine object's identity and
// refreshed when its revision changes. Entries whose engine object is gone
// are dropped by collect().
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "platform/sdl/GpuMesh.h"
#include "platform/sdl/GpuTexture.h"
#include "platform/sdl/RenderTarget.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace limber {

class GpuCache {
public:
    // Null, with one warning per revision, for a mesh whose arrays disagree.
    const GpuMesh* mesh(const std::shared_ptr<Mesh>& mesh);
    // A white texel when texture is null. A texture drawn by a camera is its render target's colour.
    unsigned texture(const std::shared_ptr<const Texture>& texture);
    // The render target of a texture drawn by a camera, at the texture's size; null when the driver refuses it.
    RenderTarget* renderTarget(const std::shared_ptr<const Texture>& texture);
    unsigned whiteTexture();
    void collect();
    void clear();

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        std::uint64_t revision = 0;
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
};

} // namespace limber
