#pragma once
// Draws the 3D part of a frame for one camera: lit meshes (rigid, and
// deformed by blend shapes and bones on the GPU), then particles, then sprite
// markers. The caller binds the target and sets the viewport.
#include "platform/sdl/CameraView.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/GpuCache.h"
#include "platform/sdl/QuadBatch.h"
#include "platform/sdl/ShaderProgram.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace limber {

class Runtime;
class Material;
class MeshRenderer;
class SkinnedMeshRenderer;

class SceneRenderer {
public:
    SceneRenderer(GpuCache& cache, QuadBatch& batch) : cache_(cache), batch_(batch) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init();
    void draw(const Runtime& runtime, const CameraView& view, FrameStats& stats);

private:
    struct Program {
        ShaderProgram shader;
        int model = -1, normalMatrix = -1, viewProjection = -1, color = -1, emission = -1, gloss = -1;
        int lightCount = -1, lightDirection = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
        int useBones = -1, vertexCount = -1, shapeCount = -1, shapeIndex = -1, shapeWeight = -1;
        bool build(const char* name, const char* defines);
    };
    struct Resolved {
        std::uint64_t revision = 0;
        glm::vec4 color{1.f};
        glm::vec4 emission{0.f};
        float gloss = 0.f;
        std::shared_ptr<const Texture> texture;
    };
    struct Item {
        MeshRenderer* renderer;
        const GpuMesh* mesh;
        const Resolved* material;
        int subMesh;
        bool deformed;
        float distance;
    };

    const Resolved& resolve(const Material* material);
    void collect(const Runtime& runtime, const CameraView& view);
    void setFrameUniforms(const Runtime& runtime, const CameraView& view);
    void drawItems(std::vector<Item>& items, FrameStats& stats);
    void setDeformation(const Program& p, SkinnedMeshRenderer& r, const GpuMesh& mesh);
    void drawParticles(const Runtime& runtime, const CameraView& view, FrameStats& stats);
    void drawMarkers(const Runtime& runtime, const CameraView& view, FrameStats& stats);

    GpuCache& cache_;
    QuadBatch& batch_;
    Program rigid_, deformed_;
    unsigned boneTexture_ = 0;
    std::vector<Item> opaque_, transparent_;
    std::vector<glm::mat4> skin_;
    std::unordered_map<std::uint64_t, Resolved> materials_;
    Resolved defaultMaterial_;
    struct MarkerItem {
        const class SpriteMarker* marker;
        float distance;
    };
    std::vector<MarkerItem> markers_;
};

} // namespace limber
