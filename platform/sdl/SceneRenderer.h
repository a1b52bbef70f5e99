#pragma once
// Draws the 3D part of a frame for one camera: lit meshes (rigid, and
// deformed by blend shapes and bones on the GPU), the contact shadows under
// them, then see-through meshes, particles and sprite markers. The caller
// binds the target and sets the viewport.
#include "engine/render/ContactShadows.h"
#include "platform/sdl/CameraView.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/GpuCache.h"
#include "platform/sdl/GpuTexture.h"
#include "platform/sdl/QuadBatch.h"
#include "platform/sdl/ShaderProgram.h"

#include <array>
#include <cstdint>
#include <string>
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

    // Needs the GL context current. Without buildShaders nothing is compiled yet:
    // each shader is built the first time a frame draws with it. Safe to call again.
    bool init(bool buildShaders = true);
    // With `prepared`, the view's drawables are those the last digest() gathered.
    void draw(const Runtime& runtime, const CameraView& view, FrameStats& stats, bool prepared = false);
    // Gathers what the view would draw and sums it up: the same digest, the same picture
    // (cameras, lights, meshes, their poses, skins, blend shapes, materials and textures).
    // 0 when the view holds something the digest does not follow (particles, markers).
    std::uint64_t digest(const Runtime& runtime, const CameraView& view);
    // Forgets the materials no view drew in the last `views` views, and the textures they
    // held: scene loads bring new materials, and the old ones must not outlive their scene.
    void forgetUnusedMaterials(long long views);
    // Contact shadows under characters and props (on by default).
    void setContactShadows(bool on) { contactShadows_ = on; }

    // Mesh programs, one per shading kind, deformation, texture and light count.
    static constexpr int programVariants() { return variantCount; }
    // Draws `mesh` (a triangle or so, deformed or not as the variant asks) with the
    // program of `variant` into the bound target, opaque or see-through as a frame draws
    // with it, `texture` in every colour slot: the driver then has its code for that
    // program in that state before a scene needs it. False when the program does not build.
    bool warmUp(int variant, bool seeThrough, const GpuMesh& mesh, unsigned texture);
    static constexpr bool deforms(int variant) { return deformedVariant(variant); }
    // Programs built so far.
    int programsBuilt() const { return programsBuilt_; }

private:
    struct Program {
        ShaderProgram shader;
        int model = -1, normalMatrix = -1, viewProjection = -1, color = -1, emission = -1, gloss = -1;
        int lightDirection = -1, lightColor = -1, lightRim = -1, ambient = -1, cameraPosition = -1;
        int firstBone = -1, shapeCount = -1, shapeRange = -1, shapeWeight = -1;
        int zone = -1, eye = -1, hasAccessory = -1;
        long long view = -1; // the view whose uniforms it holds
        bool build(const std::string& name, const std::string& defines);
    };
    static constexpr int maxLights = 4;
    static constexpr int shadingKinds = 4; // MaterialShading
    // shading kind x deformed x textured x light count
    static constexpr int variantCount = shadingKinds * 2 * 2 * maxLights;
    static constexpr int variantOf(int kind, bool deformed, bool textured, int lights) {
        return ((kind * 2 + (deformed ? 1 : 0)) * 2 + (textured ? 1 : 0)) * maxLights + (lights - 1);
    }
    static constexpr bool deformedVariant(int variant) { return variant / (2 * maxLights) % 2 != 0; }
    static constexpr bool texturedVariant(int variant) { return variant / maxLights % 2 != 0; }
    static constexpr int kindOfVariant(int variant) { return variant / (4 * maxLights); }
    static constexpr int lightsOfVariant(int variant) { return variant % maxLights + 1; }
    struct Resolved {
        std::uint64_t revision = 0;
        glm::vec4 color{1.f};
        glm::vec4 emission{0.f};
        float gloss = 0.f;
        std::shared_ptr<const Texture> texture;
        // Zoned materials: the kind (Material's MaterialShading), their colours and eye values.
        int kind = 0;
        std::array<glm::vec4, 10> zones{};
        std::array<glm::vec4, 2> eye{};
        std::shared_ptr<const Texture> accessory;
        long long usedAt = 0; // the view that last drew with it
    };
    struct Item {
        MeshRenderer* renderer;
        const GpuMesh* mesh;
        const Resolved* material;
        int subMesh;
        int variant;
        float distance;
        int firstBone; // its skin matrices in the view's bone buffer; -1 without bones
    };

    const Resolved& resolve(const Material* material);
    void collect(const Runtime& runtime, const CameraView& view);
    void gatherLights(const Runtime& runtime, const CameraView& view);
    // The variant's program with this view's uniforms set; null when it does not build.
    Program* use(int variant);
    void drawItems(std::vector<Item>& items, FrameStats& stats);
    void setDeformation(const Program& p, const Item& item);
    void drawShadows(const Runtime& runtime, const CameraView& view, FrameStats& stats);
    void drawParticles(const Runtime& runtime, const CameraView& view, FrameStats& stats);
    void drawMarkers(const Runtime& runtime, const CameraView& view, FrameStats& stats);

    GpuCache& cache_;
    QuadBatch& batch_;
    std::array<std::unique_ptr<Program>, variantCount> programs_;
    std::array<bool, variantCount> failed_{};
    int programsBuilt_ = 0;
    long long viewNumber_ = 0;
    const CameraView* view_ = nullptr;
    int lightCount_ = 1;
    std::array<glm::vec3, maxLights> lightDirections_{}, lightColors_{};
    std::array<float, maxLights> lightRims_{};
    glm::vec3 ambient_{0.f};
    // Every skin matrix of a view, uploaded once before it draws into a float texture
    // of bonesPerRow matrices a row (a texel a column): the texture gets new storage
    // each time, so the driver never waits for draws still reading the last.
    static constexpr int bonesPerRow = 64;
    unsigned boneTexture_ = 0;
    // What the shape and accessory samplers read for a mesh without shapes, a skin without an accessory.
    unsigned noShapes_ = 0;
    std::unique_ptr<GpuTexture> noAccessory_;
    std::vector<Item> opaque_, transparent_;
    std::vector<glm::mat4> skin_, bones_;
    std::unordered_map<std::uint64_t, Resolved> materials_;
    Resolved defaultMaterial_;
    struct MarkerItem {
        const class SpriteMarker* marker;
        float distance;
    };
    std::vector<MarkerItem> markers_;
    bool contactShadows_ = true;
    ContactShadows shadowCasters_;
    std::vector<ContactShadow> shadows_;
};

} // namespace limber
