// A real level drawn in a window at 1280x720 with the buffer swap: the game's
// Level20 (the skinned character with its blend shapes and outfit, the handle
// markers and destination rings, the level's UI with outlined text) through the
// engine's renderer, against a bare SDL2 + OpenGL 3.3 program drawing the same
// frame with minimal code. Needs a display; under Xvfb this measures Mesa's
// software renderer:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/LevelRenderBench
//
// EngineVsBare: the scene is stepped into its idle pose and held; what its frame
// holds is read once from the scene's public data (each mesh with its world
// matrix or bone matrices and blend-shape weights, its material's colours, the
// markers' and the UI's quads, the glyphs of its texts) and handed to the bare
// program, which uploads it and draws it each frame with its own shaders (GPU
// skinning and blend shapes, the lit meshes, alpha-blended quads, its own text
// atlas). Both draw into the same window, each with its own context, in turns
// (engine, bare, engine, ...); engine_ms and bare_ms are the medians of a frame
// (drawing, swap, glFinish; *_submit_ms the part before the swap), ratio is the
// median of each engine frame over the bare frame after it (target: within 1.1x).
// `unmatched` counts things in the frame the bare program cannot draw (0 here).
// A blur level's frame (LIMBER_BENCH_LEVEL=Level7) is blurred by both: the bare
// program draws the level into a texture of its own and blurs it with the same
// passes at the same size and taps, in its own GL, before its UI goes on top.
// The figures move with the machine's load: compare those of one run.
//
// FirstFrameAfterLoad: Level20 loaded again (a restart or the next level), then
// its frames in the window (logic, drawing, swap); first_ms is the first frame
// after the load, next_ms the median of the nine after it, ratio the two (target:
// within 1.2x); *_logic_ms their logic alone, mesh_uploads the meshes uploaded to
// the GPU per load (0: the body and the props are kept from the last load).
//
// LIMBER_BENCH_FRAME=dir writes the engine's and the bare program's frame there
// (level_engine.png, level_bare.png) to compare by eye.
#include "app/GameApp.h"
#include "engine/core/Runtime.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ContactShadows.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderList.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteMarker.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IconShapes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "platform/sdl/BlurPass.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/GlyphSheet.h"
#include "platform/sdl/GlWindow.h"
#include "platform/sdl/GpuMesh.h"
#include "platform/sdl/Screenshot.h"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include "platform/sdl/GlApi.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>
#include <set>
#include <map>
#include <memory>
#include <optional>
#include <stb_truetype.h>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace limber {
namespace {

namespace fs = std::filesystem;
// Both programs draw at this size: the Fixture gives up if the window's drawable area differs, the
// multisample resolve copies exactly this rectangle, and the UI's y axis is flipped against
// frameHeight.
constexpr int frameWidth = 1280;
constexpr int frameHeight = 720;
// LIMBER_BENCH_LEVEL names another level (Level7 for a blur level).
const char* const levelScene = std::getenv("LIMBER_BENCH_LEVEL") ? std::getenv("LIMBER_BENCH_LEVEL") : "Level20";

// ---------------------------------------------------------------------------
// What one frame of the level holds, read from the scene's public data.

struct Pixels {
    // Rows are packed with no padding, so data holds width * height * 4 bytes, or width * height
    // when alpha is set. The first row goes to v = 0 on upload.
    int width = 0, height = 0;
    // Uploaded as GL_R8 and without mipmaps whatever the flags below say; the text shader reads
    // the red channel as a signed distance.
    bool alpha = false;   // one coverage byte a pixel instead of RGBA
    bool linear = true;   // linear filtering, else nearest
    bool mipmaps = true;  // with linear filtering
    bool repeat = false;
    std::vector<std::uint8_t> data;
};

struct MeshDraw {
    // The pictures, meshes and textures of a frame are referred to by index, so Frame's vectors
    // may grow while it is being captured but must keep their order afterwards.
    int mesh = 0; // index into Frame::meshes
    // Counted in indices, not bytes: draw() multiplies indexStart by 4 for the 32-bit index
    // buffer, so a start of 300 becomes byte offset 1200.
    std::uint32_t indexStart = 0, indexCount = 0;
    // Selects the shader variant through KIND: 0 is the plain colour, 1 the skin zones, 2 the eye
    // and 3 the outfit zones. It is also part of the key in programOf.
    int kind = 0; // MaterialShading
    glm::vec4 color{1.f}, emission{0.f};
    float gloss = 0.f;
    // What a slot means depends on kind: ten skin colours, four eye colours or five outfit
    // colours, in the order of the name lists in Capture::meshes. The unused slots stay zero and
    // are uploaded as well.
    std::array<glm::vec4, 10> zones{};
    // For kind 2: eye[0] packs pupil size, iris size, outer sharpness and inner sharpness, and
    // eye[1].xy shifts the centre of the inner colour.
    std::array<glm::vec4, 2> eye{};
    // -1 means none. A texture of 0 or above turns on the TEXTURED variant of the shader, while
    // the accessory is switched by a uniform.
    int texture = -1, accessory = -1; // into Frame::textures
    bool deformed = false;
    glm::mat4 model{1.f};
    std::vector<glm::mat4> bones; // deformed: the skin matrices (the model matrix alone without bones)
    // Entry i belongs to entry i of the mesh's CapturedMesh::shapes, and so to range i of the
    // uploaded mesh. The three must stay in step.
    std::vector<float> weights;   // deformed: per uploaded shape of the mesh
    // From the centre of the renderer's world bounds to the camera, used for sorting alone; every
    // submesh of one renderer gets the same value.
    float distance = 0.f;
};

struct CapturedMesh {
    // Shared ownership keeps the mesh alive between the capture and the upload, even if the scene
    // drops it.
    std::shared_ptr<const Mesh> mesh;
    std::vector<int> shapes; // the shapes with a weight in this frame
};

struct QuadVertex {
    // World space for shadow and scene quads; for the UI, screen pixels with y down and z = 0. The
    // struct is uploaded as it stands and its attributes are found with offsetof, so a new field
    // also needs its pointer in BareProgram's constructor and an input in the quad shader.
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    float mode; // 0 texture, 1 glyph (signed distances, with its outline), 2 disc, 3 ring, 4 soft dot, 5 flat
    glm::vec4 outline{0.f};
    float outlineDistance = 0.f; // in the atlas's units
};

struct QuadRun {
    // A run is a stretch of neighbouring quads that one draw call can cover, because they share a
    // texture and a depth-test setting.
    int texture; // into Frame::textures
    // `first` counts from the start of the run's own list (shadow, scene or UI), not of the joined
    // buffer; BareProgram::quads adds where that list begins.
    int first, count; // quads
    bool depthTest = false;
};

struct Frame {
    // Its alpha is not used: drawFrame clears with an alpha of 1.
    glm::vec4 clearColor{0.f};
    glm::mat4 viewProjection{1.f};
    glm::vec3 eye{0.f};
    // At most 4, the size of the arrays below. The shaders are compiled for this number, with 1 as
    // the least.
    int lights = 0;
    // Unit vectors in the direction the light travels; the shader negates them to get the way
    // towards the light. The colours already include the intensity.
    std::array<glm::vec3, 4> lightDirection{}, lightColor{};
    std::array<float, 4> lightRim{};
    glm::vec3 ambient{0.f};
    std::vector<CapturedMesh> meshes;
    // Opaque draws run from near to far and transparent ones from far to near; drawFrame goes
    // through them in the order stored.
    std::vector<MeshDraw> opaque, transparent;
    // Three lists because they are drawn at different moments: shadows after the opaque meshes,
    // scene quads after the transparent meshes, and the UI last, on top of any blur.
    std::vector<QuadVertex> shadowQuads, sceneQuads, uiQuads;
    std::vector<QuadRun> shadowRuns, sceneRuns, uiRuns;
    int samples = 1;        // per pixel, as the engine drew its frame
    float blurAmount = 0.f; // of the camera's picture, under the UI
    bool shadows = true;    // contact shadows, as the engine draws them
    // Entry 0 is the single white texel that Capture::run adds first; quads without a picture
    // point at it.
    std::vector<Pixels> textures;
    int unmatched = 0;
    int glyphs = 0;
};

Pixels pixelsOf(const Texture& t) {
    // alpha and mipmaps keep their defaults, so a texture with linear filtering is uploaded as
    // RGBA with a full mipmap chain and one with nearest filtering gets none.
    Pixels p;
    p.width = t.width();
    p.height = t.height();
    p.linear = t.filter == TextureFilter::Linear;
    p.repeat = t.repeat;
    p.data = t.pixels();
    return p;
}

// The same white disc with a soft edge that rounded rectangles are cut from.
Pixels circle(int size) {
    // All bytes start at 255, so the colour is white throughout and just the alpha byte is
    // rewritten. That way filtering at the rim blends white with white and leaves no dark fringe.
    Pixels p;
    p.width = p.height = size;
    p.data.resize(static_cast<size_t>(size * size * 4), 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec2 q = (glm::vec2(x, y) + 0.5f) / static_cast<float>(size) * 2.f - 1.f;
            // q runs from -1 to 1 over the picture, so the divisor 3 / size is one and a half
            // pixels of the radius. With size 128 it is 0.0234: a pixel at length 0.99 gets 0.01 /
            // 0.0234 = 0.43, stored as 109, anything past the circle clamps to 0 and the inside to
            // 255.
            float a = std::clamp((1.f - glm::length(q)) / (3.f / static_cast<float>(size)), 0.f, 1.f);
            p.data[static_cast<size_t>((y * size + x) * 4 + 3)] = static_cast<std::uint8_t>(std::lround(a * 255.f));
        }
    return p;
}

// An ASCII atlas of signed distances per font at the engine's reference size for the text's
// size (GlyphSheet::sizeFor), which it scales to the size drawn, with its metrics at that size.
struct DistanceFont {
    // `reference` is the pixel height at which the atlas was made, and `padding` the number of
    // atlas pixels around a glyph over which its distances fall off.
    int texture = -1, reference = 0, padding = 0;
    struct Char {
        // A width of 0 means there is nothing to draw, as for the space, but the advance still
        // counts.
        int x = 0, y = 0, w = 0, h = 0, xoff = 0, yoff = 0; // in the atlas, at the reference size
        float advance = 0.f;                                 // unscaled font units
    };
    // Indexed by character code minus 32, for the codes 32 to 127: 'A' (65) is entry 33.
    std::array<Char, 96> chars{};
    float unitsToReference = 1.f;
    // In font units with y up, so the descent is normally negative and the height of a line is
    // ascent minus descent.
    float ascentUnits = 0.f, descentUnits = 0.f;
};
struct SizedFont {
    // Points into Capture::fonts_. A std::map does not move its nodes when others are added, so
    // the pointer holds as long as the Capture does.
    DistanceFont* font = nullptr;
    float scale = 1.f; // the drawn size over the reference
    float ascent = 0.f, descent = 0.f;
};

// A picture that a camera drew into a texture lives on the GPU only: readBack gets its pixels.
using ReadBack = std::function<Pixels(const std::shared_ptr<const Texture>&)>;

class Capture {
public:
    // Keeps references to the runtime and the frame, so both must outlive it. The read-back
    // function needs the engine's GL context current when it is called.
    Capture(Runtime& rt, Frame& f, ReadBack readBack) : rt_(rt), f_(f), readBack_(std::move(readBack)) {}

    void run() {
        // Must come before the rest: markers, shadows, plain UI rectangles and texture(nullptr)
        // all use this index.
        white_ = addTexture(solid());
        Camera* camera = Camera::main(rt_);
        // Without a main camera the frame keeps its defaults, and the one count in `unmatched`
        // shows that nothing was captured.
        if (!camera) return void(++f_.unmatched);
        std::vector<Camera*> cameras;
        Camera::activeCameras(rt_, cameras);
        // The bare program draws one camera straight to the window, so a second active camera or
        // one that draws into a texture cannot be matched.
        if (cameras.size() != 1 || camera->target()) ++f_.unmatched;
        // One blur for the one camera: its own, else the strongest of those on no camera.
        for (BlurEffect* b : RenderList<BlurEffect>::items(rt_))
            if (b->isActiveAndEnabled() && !b->sceneObject().getComponent<Camera>()) f_.blurAmount = std::max(f_.blurAmount, b->blurAmount);
        // The camera's own blur replaces the value found above even when it is weaker: 0.2 on the
        // camera wins over 0.8 elsewhere.
        if (BlurEffect* own = camera->sceneObject().getComponent<BlurEffect>(); own && own->isActiveAndEnabled())
            f_.blurAmount = own->blurAmount;
        f_.clearColor = camera->backgroundColor;
        f_.viewProjection = camera->viewProjectionMatrix();
        // Has to be set before meshes() and markers(), which sort by the distance to it.
        f_.eye = camera->transform().position();
        lights(*camera);
        meshes(*camera);
        if (f_.shadows) shadows(*camera);
        markers(*camera);
        ui();
        // The bare program's index buffer covers 4096 quads of 4 vertices, 16384 vertices in all.
        // The three lists together are held to that limit, though each run is drawn with indices
        // that start again at 0.
        if (f_.shadowQuads.size() + f_.sceneQuads.size() + f_.uiQuads.size() > 4 * 4096) ++f_.unmatched;
    }

private:
    static Pixels solid() {
        Pixels p;
        p.width = p.height = 1;
        p.data = {255, 255, 255, 255};
        return p;
    }
    // Adding may move the vector's storage, so a reference into f_.textures holds just until the
    // next call; keep the returned index instead.
    int addTexture(Pixels p) {
        f_.textures.push_back(std::move(p));
        return static_cast<int>(f_.textures.size() - 1);
    }
    // Textures are keyed by address, so one shared by several materials is captured and uploaded
    // once. The 0 put into the map is a placeholder, replaced when the entry is new. A null
    // texture gives the white texel.
    int texture(const std::shared_ptr<const Texture>& t) {
        if (!t) return white_;
        auto [it, fresh] = textureIndex_.try_emplace(t.get(), 0);
        if (fresh) it->second = addTexture(t->drawnByCamera ? readBack_(t) : pixelsOf(*t));
        return it->second;
    }

    void lights(const Camera& camera) {
        for (Light* l : RenderList<Light>::items(rt_)) {
            if (!l->isActiveAndEnabled() || !camera.drawsLayer(l->sceneObject().layer())) continue;
            // Ambient light is summed before the limit of four is checked, so a fifth light still
            // adds its ambient part but no direction, colour or rim.
            f_.ambient += glm::vec3(l->ambient);
            if (f_.lights == 4) continue;
            f_.lightDirection[static_cast<size_t>(f_.lights)] = glm::normalize(l->direction());
            f_.lightRim[static_cast<size_t>(f_.lights)] = std::max(0.f, l->rim);
            // The counter moves on here, so this has to stay the last of the three writes for a
            // light.
            f_.lightColor[static_cast<size_t>(f_.lights++)] = glm::vec3(l->color) * l->intensity;
        }
        // The shader is then built for one light whose values are all zero, which leaves the
        // ambient sum, also zero, and the emission.
        if (f_.lights == 0) ++f_.unmatched;
    }

    void meshes(const Camera& camera) {
        // The position in each of these lists is the index into uZone in the fragment shader: for
        // skin, 0 and 1 are the tone and undertone, 2 to 6 the zone colours and 7 to 9 the
        // accessory's. Reordering a list without the shader swaps colours silently.
        static constexpr std::array<const char*, 10> skin = {
            "_SkinTone", "_SkinUnderTone", "_BrowColor", "_LashesColor", "_FuzzColor", "_UnderwearBottomColor_Opacity",
            "_UnderwearTopColor_Opacity", "_Acc_Color_1", "_Acc_Color_2", "_Acc_Color_3"};
        static constexpr std::array<const char*, 4> eye = {"_InnerColor", "_OuterColor", "_PupilColor", "_ScleraColor"};
        static constexpr std::array<const char*, 5> outfit = {"_Color_1", "_Color_2", "_Color_3", "_Color_4", "_Color_5"};
        // Finds a mesh that several renderers share, so that it enters f_.meshes, and later the
        // GPU, once.
        std::map<const Mesh*, int> index;
        for (MeshRenderer* r : RenderList<MeshRenderer>::items(rt_)) {
            const auto& mesh = r->sharedMesh();
            if (!r->isActiveAndEnabled() || !mesh || !camera.drawsLayer(r->sceneObject().layer())) continue;
            // The bare shader reads a normal for each vertex, so a mesh whose normals do not match
            // its vertices is counted and left out, like one that fails validation.
            if (!mesh->validate().empty() || mesh->normals.size() != mesh->vertexCount()) {
                ++f_.unmatched;
                continue;
            }
            SkinnedMeshRenderer* skinned = r->asSkinned();
            auto [at, fresh] = index.try_emplace(mesh.get(), static_cast<int>(f_.meshes.size()));
            if (fresh) f_.meshes.push_back({mesh, {}});
            CapturedMesh& captured = f_.meshes[static_cast<size_t>(at->second)];
            MeshDraw d;
            d.mesh = at->second;
            // A skinned renderer without bones counts as deformed if its mesh has blend shapes. It
            // then gets its model matrix as bone 0, and the upload gives unskinned meshes the
            // weights (1, 0, 0, 0), so the shader's sum of four bones comes down to uBones[0], the
            // model matrix.
            d.deformed = skinned && (skinned->usesBones() || mesh->blendShapeCount() > 0);
            d.model = r->transform().worldMatrix();
            if (d.deformed) {
                if (skinned->usesBones()) skinned->skinMatrices(d.bones);
                else d.bones = {d.model};
                // The shader's uBones array has 64 entries; draw() uploads no more than that.
                if (d.bones.size() > 64) ++f_.unmatched;
                // The list of shapes belongs to the mesh and the weights to the draw. A second
                // renderer of a mesh that already has shapes would need a list of its own, so the
                // frame is counted as not matched.
                if (!fresh && !captured.shapes.empty()) ++f_.unmatched; // one set of weights per mesh
                for (int s = 0; s < mesh->blendShapeCount(); ++s) {
                    // Scaled so that a shape at fullWeight becomes 1, the factor by which the
                    // vertex shader multiplies the offsets.
                    float w = skinned->blendShapeWeight(s) / SkinnedMeshRenderer::fullWeight;
                    // A shape at zero moves nothing; leaving it out saves its upload and one turn
                    // of the loop for each vertex. Both lists are filled together below, which
                    // keeps their indices equal.
                    if (w == 0.f) continue;
                    captured.shapes.push_back(s);
                    d.weights.push_back(w);
                }
                // The shader has eight slots for shapes, and draw() sends the first eight at most.
                if (d.weights.size() > 8) ++f_.unmatched;
            }
            Bounds b = r->worldBounds();
            d.distance = glm::length(b.center - f_.eye);
            const auto& materials = r->sharedMaterials();
            for (int s = 0; s < mesh->subMeshCount(); ++s) {
                SubMesh sub = mesh->subMesh(s);
                // Each submesh becomes a draw of its own with a copy of the renderer's matrices
                // and weights, since its material and index range differ.
                MeshDraw item = d;
                item.indexStart = sub.indexStart;
                item.indexCount = sub.indexCount;
                // With fewer materials than submeshes the last one is used again: with 2
                // materials, submesh 3 takes min(3, 1) = 1. Without materials the draw keeps its
                // defaults, plain white with no gloss.
                const Material* m = materials.empty() ? nullptr : materials[std::min(static_cast<size_t>(s), materials.size() - 1)].get();
                if (m) {
                    item.color = m->baseColor();
                    item.emission = m->emission();
                    item.gloss = m->glossiness();
                    item.kind = static_cast<int>(m->shading());
                    // Without a main texture the index stays -1 rather than the white texel's, so
                    // the variant of the shader that samples no texture is used.
                    if (m->mainTexture()) item.texture = texture(m->mainTexture());
                    if (item.kind == 1) {
                        for (size_t z = 0; z < skin.size(); ++z) item.zones[z] = m->getColor(skin[z]);
                        if (auto acc = m->getTexture("_Accessory")) item.accessory = texture(acc);
                    } else if (item.kind == 2) {
                        for (size_t z = 0; z < eye.size(); ++z) item.zones[z] = m->getColor(eye[z]);
                        // The fallbacks apply when the material lacks the property. The order x,
                        // y, z, w is the one in which the eye branch of the fragment shader reads
                        // uEye[0].
                        item.eye[0] = {m->getFloat("_PupilSize", 0.4f), m->getFloat("_IrisSize", 0.6f),
                                       m->getFloat("_OuterIrisColorSharpness", 2.f), m->getFloat("_InnerIrisColorShapness", 2.f)};
                        item.eye[1] = m->getVector("_InnerIrisColorOffset");
                    } else if (item.kind == 3) {
                        for (size_t z = 0; z < outfit.size(); ++z) item.zones[z] = m->getColor(outfit[z]);
                    }
                }
                (item.kind == 0 && item.color.a < 0.999f ? f_.transparent : f_.opaque).push_back(std::move(item));
            }
        }
        // Near to far lets the depth test reject hidden pixels before they are shaded. The
        // transparent list, which holds plain materials (kind 0) with an alpha below 0.999, needs
        // far to near because blending depends on what is already in the picture.
        std::sort(f_.opaque.begin(), f_.opaque.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
        std::sort(f_.transparent.begin(), f_.transparent.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
    }

    // Appends four vertices to a list and counts the quad in its runs. uv holds two corners, (x,
    // y) and (z, w): c[0] gets (x, y), c[1] (z, y), c[2] (z, w) and c[3] (x, w), so callers must
    // pass the corners around the quad in that order. The index buffer then splits it into the
    // triangles 0 1 2 and 0 2 3.
    void quad(std::vector<QuadVertex>& to, std::vector<QuadRun>& runs, const glm::vec3 (&c)[4], const glm::vec4& uv,
              const glm::vec4& color, float mode, int tex, bool depthTest = false, const glm::vec4& outline = glm::vec4(0.f),
              float outlineDistance = 0.f) {
        // Read before the vertices are added, so it is the index of the quad about to be written.
        int quads = static_cast<int>(to.size() / 4);
        // Only neighbours are joined, which keeps the drawing order that blending relies on: quads
        // with the textures 0, 0, 5, 0 give three runs of 2, 1 and 1.
        if (runs.empty() || runs.back().texture != tex || runs.back().depthTest != depthTest) runs.push_back({tex, quads, 0, depthTest});
        ++runs.back().count;
        to.push_back({c[0], {uv.x, uv.y}, color, mode, outline, outlineDistance});
        to.push_back({c[1], {uv.z, uv.y}, color, mode, outline, outlineDistance});
        to.push_back({c[2], {uv.z, uv.w}, color, mode, outline, outlineDistance});
        to.push_back({c[3], {uv.x, uv.w}, color, mode, outline, outlineDistance});
    }

    // The engine's contact shadows, worked out by the same rule, as flat quads on the ground.
    void shadows(const Camera& camera) {
        std::vector<ContactShadow> blobs;
        ContactShadows().gather(rt_, camera.cullingMask, blobs);
        for (const ContactShadow& b : blobs) {
            // Lifted slightly off the ground, so that the quad and the floor do not fight over the
            // same depth.
            glm::vec3 c = b.center + glm::vec3(0.f, 0.004f, 0.f);
            float r = b.radius;
            const glm::vec3 corners[4] = {c + glm::vec3(-r, 0, -r), c + glm::vec3(r, 0, -r), c + glm::vec3(r, 0, r), c + glm::vec3(-r, 0, r)};
            // Mode 6 fades the opacity by (1 - r²)² from the middle to the rim: halfway out, at r
            // = 0.5, 0.5625 of it is left. The depth test is on, so whatever stands in front of
            // the ground hides the shadow.
            quad(f_.shadowQuads, f_.shadowRuns, corners, {0, 0, 1, 1}, {0.f, 0.f, 0.f, b.opacity}, 6.f, white_, true);
        }
    }

    void markers(const Camera& camera) {
        // The first two columns of the inverted view matrix are the camera's right and up axes in
        // world space, which turn a quad to face the camera.
        glm::mat4 toWorld = glm::inverse(camera.viewMatrix());
        glm::vec3 right = glm::vec3(toWorld[0]), up = glm::vec3(toWorld[1]);
        for (ParticleEffect* e : RenderList<ParticleEffect>::items(rt_)) {
            if (!e->isActiveAndEnabled() || !camera.drawsLayer(e->sceneObject().layer())) continue;
            bool square = e->shape == ParticleShape::Square;
            for (const Particle& p : e->particles()) {
                // t is the share of its life a particle has used up. With fadeOut on, the alpha
                // falls in a straight line: at t = 0.25 three quarters of it are left.
                float t = p.age / p.lifetime, half = p.size * 0.5f;
                glm::vec4 c = p.color;
                if (e->fadeOut) c.a *= 1.f - t;
                if (half <= 0.f || c.a <= 0.f) continue;
                float angle = square ? p.spin + p.age * 6.f : 0.f;
                // a and b are half the quad's width and height as world vectors, turned by the
                // angle within the camera's plane. Dots are round, so their angle stays 0.
                glm::vec3 a = (right * std::cos(angle) + up * std::sin(angle)) * half;
                glm::vec3 b = (up * std::cos(angle) - right * std::sin(angle)) * half;
                // Squeezes a square along one axis as it ages, by a factor between 0.2 and 1, so
                // it seems to tumble without ever shrinking to a line.
                if (square) b *= std::abs(std::cos(p.spin * 3.f + p.age * 9.f)) * 0.8f + 0.2f;
                const glm::vec3 corners[4] = {p.position - a - b, p.position + a - b, p.position + a + b, p.position - a + b};
                quad(f_.sceneQuads, f_.sceneRuns, corners, {0, 0, 1, 1}, c, square ? 5.f : 4.f, white_, true);
            }
        }
        std::vector<const SpriteMarker*> list;
        for (SpriteMarker* m : RenderList<SpriteMarker>::items(rt_))
            if (m->isActiveAndEnabled() && camera.drawsLayer(m->sceneObject().layer())) list.push_back(m);
        auto distance = [&](const SpriteMarker* m) { return glm::length(m->transform().position() - f_.eye); };
        // Markers drawn on top come last, whatever their sorting order; within each group a lower
        // sortingOrder goes first, and equal ones run from far to near for blending. The particles
        // were added before them and lie underneath.
        std::sort(list.begin(), list.end(), [&](const SpriteMarker* a, const SpriteMarker* b) {
            if (a->onTop != b->onTop) return !a->onTop;
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return distance(a) > distance(b);
        });
        for (const SpriteMarker* m : list) {
            glm::vec3 center = m->transform().position(), r = right, u = up;
            if (!m->faceCamera) {
                // Normalised to take the transform's scale out of the axes, as the quad's size
                // comes from worldSize() alone.
                r = glm::normalize(m->transform().right());
                u = glm::normalize(m->transform().up());
            }
            float half = m->worldSize() * 0.5f;
            const glm::vec3 corners[4] = {center + (-r - u) * half, center + (r - u) * half, center + (r + u) * half, center + (-r + u) * half};
            // A sprite wins over the shape. Otherwise a ring is mode 3, a square the flat mode 5,
            // and anything else the disc of mode 2.
            float mode = m->sprite ? 0.f : m->shape == MarkerShape::Ring ? 3.f : m->shape == MarkerShape::Square ? 5.f : 2.f;
            // A marker that is not on top is depth tested, so meshes can hide it; one on top shows
            // through them.
            quad(f_.sceneQuads, f_.sceneRuns, corners, {0, 0, 1, 1}, m->color, mode, m->sprite ? texture(m->sprite) : white_, !m->onTop);
        }
    }

    // UI elements, each in its own frame: pixels from its bottom-left corner, y up, onto
    // the screen in pixels with y down.
    struct ElementFrame {
        // x and y are unit vectors on the screen, so px and py stay in pixels even when the
        // element is turned. Upright, y is (0, -1): with the origin at (100, 620) and a height of
        // 50, the top-left corner comes out at (100, 570).
        glm::vec2 origin, x, y, size;
        glm::vec3 operator()(float px, float py) const {
            glm::vec2 p = origin + px * x + py * y;
            return {p.x, p.y, 0.f};
        }
    };
    void rect(const ElementFrame& e, glm::vec2 lo, glm::vec2 hi, const glm::vec4& uv, const glm::vec4& color, float mode, int tex) {
        // Bottom left, bottom right, top right, top left, which puts uv.y at the bottom edge and
        // uv.w at the top.
        const glm::vec3 c[4] = {e(lo.x, lo.y), e(hi.x, lo.y), e(hi.x, hi.y), e(lo.x, hi.y)};
        quad(f_.uiQuads, f_.uiRuns, c, uv, color, mode, tex);
    }
    void rounded(const ElementFrame& e, glm::vec2 lo, glm::vec2 hi, float radius, const glm::vec4& color) {
        // A radius over half the shorter side would make the corners overlap, so it is cut down: a
        // box of 100 by 40 with a radius of 30 gets 20.
        radius = std::min({radius, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f});
        if (radius <= 0.f) return rect(e, lo, hi, {0, 0, 1, 1}, color, 0.f, white_);
        // The disc is made when the first rounded element asks for it and shared by the others,
        // whatever their radius, as it is scaled to fit.
        if (circle_ < 0) circle_ = addTexture(circle(128));
        // Cuts the box into nine parts. The corners show the four quarters of the disc, and the
        // middle strips repeat its centre line at 0.5, so the soft rim runs on along the straight
        // edges. For a box of 100 by 40 with radius 20 the ys are 0, 20, 20, 40: the middle row
        // has no height and is skipped, which leaves six quads.
        const float xs[4] = {lo.x, lo.x + radius, hi.x - radius, hi.x}, ys[4] = {lo.y, lo.y + radius, hi.y - radius, hi.y};
        const float us[4] = {0.f, 0.5f, 0.5f, 1.f};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    rect(e, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], us[j], us[i + 1], us[j + 1]}, color, 0.f, circle_);
    }
    // Looks for a loaded texture of that name, then for an icon drawn in code. An empty name gives
    // null, which texture() turns into the white texel; a name that neither knows gives null too
    // but is counted each time it is asked for.
    std::shared_ptr<const Texture> sprite(const std::string& name) {
        if (name.empty()) return nullptr;
        if (auto t = rt_.assets().get<Texture>(name)) return t;
        // A reference into the map, so an icon made here is kept: later uses get the same object
        // and therefore the same captured texture.
        auto& made = icons_[name];
        if (!made) made = icons::make(name, 128);
        if (!made) ++f_.unmatched;
        return made;
    }
    std::optional<SizedFont> font(const std::string& face, int pixels) {
        // "Mono" is looked for first, so a face whose name holds both words gets the monospaced
        // file.
        std::string file = face.find("Mono") != std::string::npos ? "DejaVuSansMono.ttf"
                           : face.find("Bold") != std::string::npos ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
        const GlyphSheet::Size size = GlyphSheet::sizeFor(pixels);
        // Text sizes that share a reference size share one atlas and differ in the scale returned
        // below.
        auto key = std::make_pair(file, size.referencePixels);
        std::vector<unsigned char>& data = fontFiles_[file];
        // The bytes must stay where they are while `info` is in use, as stb_truetype reads the
        // glyphs from them. They are cached by file because several reference sizes can come from
        // one font.
        if (data.empty()) {
            std::ifstream in(FontLocator::find(file), std::ios::binary);
            data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        stbtt_fontinfo info;
        // A file that is missing or cannot be read as a font ends here, and text() counts the
        // whole text as unmatched.
        if (data.empty() || !stbtt_InitFont(&info, data.data(), 0)) return std::nullopt;
        auto [it, fresh] = fonts_.try_emplace(key);
        DistanceFont& d = it->second;
        if (fresh) {
            d.reference = size.referencePixels;
            d.padding = size.padding;
            d.unitsToReference = stbtt_ScaleForPixelHeight(&info, static_cast<float>(d.reference));
            int ascent = 0, descent = 0, gap = 0;
            stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
            d.ascentUnits = static_cast<float>(ascent);
            d.descentUnits = static_cast<float>(descent);
            Pixels p;
            // A larger reference size needs more room for the 96 glyphs, so the atlas then has
            // sides of 1024 instead of 512.
            p.width = p.height = d.reference > 32 ? 1024 : 512;
            p.alpha = true;
            p.data.resize(static_cast<size_t>(p.width * p.height));
            // Glyphs are packed in rows: x and y are the next free place and `row` the height of
            // the tallest glyph in the current row. At x = 500 in an atlas 512 wide, a glyph of 30
            // starts a new row below, with one texel between neighbours so that linear filtering
            // does not mix them.
            int x = 0, y = 0, row = 0;
            for (int c = 32; c < 128; ++c) {
                DistanceFont::Char& ch = d.chars[static_cast<size_t>(c - 32)];
                int advance = 0, bearing = 0;
                stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
                ch.advance = static_cast<float>(advance);
                // The outline of the letter is stored as 128, and the value changes by 127 /
                // padding for each atlas pixel, higher inside and lower outside. The fragment
                // shader subtracts 128, and text() uses the same 127 and padding to size the
                // outline, so the numbers have to change together.
                unsigned char* sdf = stbtt_GetCodepointSDF(&info, d.unitsToReference, c, d.padding, 128, 127.f / static_cast<float>(d.padding),
                                                           &ch.w, &ch.h, &ch.xoff, &ch.yoff);
                // stb returns null for a glyph with no shape, such as the space. The advance was
                // stored above, so the pen still moves.
                if (!sdf) continue;
                if (x + ch.w > p.width) {
                    x = 0;
                    y += row + 1;
                    row = 0;
                }
                if (y + ch.h > p.height) {
                    ++f_.unmatched;
                    // No room left: with a width of 0 the character is passed over when drawn,
                    // while its advance keeps the rest of the text in place.
                    ch.w = 0;
                } else {
                    for (int r = 0; r < ch.h; ++r)
                        std::copy_n(sdf + r * ch.w, ch.w, p.data.begin() + (y + r) * p.width + x);
                    ch.x = x;
                    ch.y = y;
                    x += ch.w + 1;
                    row = std::max(row, ch.h);
                }
                stbtt_FreeSDF(sdf, nullptr);
            }
            // Moves the finished pixels into the frame, so the atlas must be complete by here.
            d.texture = addTexture(std::move(p));
        }
        SizedFont sized;
        sized.font = &d;
        // With a reference of 32, for example, text of 24 pixels is drawn at 0.75 of the atlas's
        // size.
        sized.scale = static_cast<float>(pixels) / static_cast<float>(d.reference);
        const float units = d.unitsToReference * sized.scale;
        sized.ascent = d.ascentUnits * units;
        sized.descent = d.descentUnits * units;
        return sized;
    }
    void text(const ElementFrame& e, const Text& t, float scale) {
        if (t.text.empty() || t.color.a <= 0.f) return;
        if (Canvas* canvas = t.rootCanvas()) {
            // `scale` already holds the canvas's factor, so just the text's own scale relative to
            // the canvas is added: a text at twice its canvas's scale is drawn twice as large. A
            // zero or negative scale leaves the factor alone.
            float base = canvas->transform().lossyScale().y, own = t.transform().lossyScale().y;
            if (base > 0.f && own > 0.f) scale *= own / base;
        }
        // The font size is a whole number of pixels, at least 1, so the same text at slightly
        // different scales may end up at the same size.
        std::optional<SizedFont> sized = font(t.font, std::max(1, static_cast<int>(std::lround(static_cast<float>(t.fontSize) * scale))));
        if (!sized) return void(++f_.unmatched);
        const DistanceFont& d = *sized->font;
        const float toPixels = sized->scale, advanceScale = d.unitsToReference * sized->scale;
        // Safe to hold as a reference because no texture is added before the end of this method.
        const Pixels& atlas = f_.textures[static_cast<size_t>(d.texture)];
        // The width is measured first, since centred and right-aligned text needs it to find the
        // start. Both loops pass over the same bytes, those below 32 and from 128 up, so what is
        // measured is what is drawn. Each such byte counts as unmatched, which for UTF-8 means
        // each byte of a multi-byte character.
        float width = 0.f;
        for (unsigned char ch : t.text) {
            if (ch < 32 || ch >= 128) ++f_.unmatched;
            else width += d.chars[static_cast<size_t>(ch - 32)].advance * advanceScale;
        }
        // The box's top-left corner, y down from there.
        glm::vec2 origin = glm::vec2(e(0.f, e.size.y));
        glm::vec2 down = -e.y;
        // Upright text starts on a whole pixel so its edges stay sharp. Turned text is left alone,
        // because rounding would shift it without lining anything up.
        if (e.x == glm::vec2(1.f, 0.f) && down == glm::vec2(0.f, 1.f)) origin = glm::round(origin);
        int h = t.horizontalAlignment(), v = t.verticalAlignment();
        // Negative is left, zero centred and positive right: a text 120 wide in a box of 200
        // starts at 40 when centred. Vertically, positive is the top, as y0 is measured down from
        // the top edge.
        float x0 = h < 0 ? 0.f : h == 0 ? (e.size.x - width) * 0.5f : e.size.x - width;
        float total = sized->ascent - sized->descent;
        float y0 = v > 0 ? 0.f : v == 0 ? (e.size.y - total) * 0.5f : e.size.y - total;
        // The outline in the atlas's units: 127 of them span its padding.
        const float outlinePixels = t.outlineColor.a > 0.f ? t.outlineWidth * scale : 0.f;
        // Atlas units that one screen pixel spans. With a scale of 0.5 and a padding of 8 it is
        // 127 / 4 = 31.75, so an outline of 2 pixels becomes 63.5. The limit, here 127 - 31.75 =
        // 95.25, leaves one screen pixel for the outline's soft edge before the stored distances
        // run out.
        const float perPixel = 127.f / (toPixels * static_cast<float>(d.padding));
        const float outline = std::clamp(outlinePixels * perPixel, 0.f, std::max(0.f, 127.f - perPixel));
        const glm::vec4 ring = outline > 0.f ? t.outlineColor : glm::vec4(0.f);
        // The start and the baseline are rounded once; the advances after that are added
        // unrounded, so the spacing does not drift from the measured width.
        float x = std::round(x0), baseline = std::round(y0 + sized->ascent);
        const float iw = 1.f / static_cast<float>(atlas.width), ih = 1.f / static_cast<float>(atlas.height);
        for (unsigned char ch : t.text) {
            if (ch < 32 || ch >= 128) continue;
            const DistanceFont::Char& g = d.chars[static_cast<size_t>(ch - 32)];
            if (g.w > 0) {
                float gx0 = x + static_cast<float>(g.xoff) * toPixels, gy0 = baseline + static_cast<float>(g.yoff) * toPixels;
                float gx1 = gx0 + static_cast<float>(g.w) * toPixels, gy1 = gy0 + static_cast<float>(g.h) * toPixels;
                auto at = [&](float px, float py) { return glm::vec3(origin + px * e.x + py * down, 0.f); };
                // y runs down here, so gy1 is the bottom edge and comes first to match the corner
                // order of quad(). The uv rectangle is turned to suit: its first y is the glyph's
                // last row in the atlas.
                const glm::vec3 c[4] = {at(gx0, gy1), at(gx1, gy1), at(gx1, gy0), at(gx0, gy0)};
                glm::vec4 uv{static_cast<float>(g.x) * iw, static_cast<float>(g.y + g.h) * ih, static_cast<float>(g.x + g.w) * iw,
                             static_cast<float>(g.y) * ih};
                quad(f_.uiQuads, f_.uiRuns, c, uv, t.color, 1.f, d.texture, false, ring, outline);
                ++f_.glyphs;
            }
            // Outside the test above, so that characters without a picture still take up their
            // space.
            x += g.advance * advanceScale;
        }
    }
    void image(const ElementFrame& e, const Image& image, float scale) {
        glm::vec4 color = image.color;
        if (Button* button = image.sceneObject().getComponent<Button>()) {
            // A button that cannot be used is dimmed and half transparent. The tint of a pressed
            // button is not copied here, so it is counted instead.
            if (!button->interactable) color *= glm::vec4(0.78f, 0.78f, 0.78f, 0.5f);
            else if (button->pressed()) ++f_.unmatched;
        }
        if (color.a <= 0.f) return;
        auto tex = sprite(image.sprite);
        glm::vec2 lo{0.f}, hi = e.size;
        // Fits the picture inside the box without stretching it and centres it. A square picture
        // in a box of 200 by 100: 2 > 1, so the height decides, the size is 100 by 100 and lo is
        // (50, 0).
        if (image.preserveAspect && tex && tex->width() > 0 && tex->height() > 0) {
            float aspect = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
            glm::vec2 size = e.size.x / e.size.y > aspect ? glm::vec2(e.size.y * aspect, e.size.y) : glm::vec2(e.size.x, e.size.x / aspect);
            lo = (e.size - size) * 0.5f;
            hi = lo + size;
        }
        float f = image.clampedFill();
        if (f <= 0.f) return;
        // Rounded corners apply to plain coloured boxes; an image with a sprite name is drawn as a
        // rectangle.
        float radius = image.sprite.empty() ? image.cornerRadius * scale : 0.f;
        // The bevel takes at most 40% of the height, so the face drawn over it keeps at least 60%.
        float bevel = std::clamp(image.bevel * scale, 0.f, (hi.y - lo.y) * 0.4f);
        if (bevel > 0.f) {
            // A darker copy of the whole shape goes down first. Raising lo.y, the bottom edge,
            // then makes the face shorter, and the dark part left below it reads as the button's
            // thickness.
            rounded(e, lo, hi, radius, glm::vec4(glm::vec3(color) * 0.62f, color.a));
            lo.y += bevel;
        }
        glm::vec4 uv{0, 0, 1, 1};
        // The quad and its uv are cut by the same share, so the picture is cropped rather than
        // squeezed: a fill of 0.25 on a width of 200 draws 50 pixels with uv.z = 0.25. Other fill
        // methods and origins are counted and drawn in full.
        if (f < 1.f) {
            if (image.fillMethod == Image::FillMethod::Horizontal && image.fillOrigin == 0) {
                hi.x = lo.x + (hi.x - lo.x) * f;
                uv.z = f;
            } else {
                ++f_.unmatched;
            }
        }
        if (radius > 0.f) rounded(e, lo, hi, radius, color);
        else rect(e, lo, hi, uv, color, 0.f, texture(tex));
    }
    void ui() {
        std::vector<Graphic*> graphics;
        // The UI is drawn without a depth test, so this order alone decides what covers what.
        UiSystem::of(rt_).collectDrawOrder(graphics);
        for (Graphic* g : graphics) {
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            std::array<glm::vec2, 4> c = rt->laidOutScreenCorners();
            // The laid-out corners have y up and the screen's pixels y down: with a height of 720,
            // y = 100 becomes 620. By their use here, corner 0 is the bottom left, 1 the top left
            // and 3 the bottom right.
            auto down = [](glm::vec2 p) { return glm::vec2(p.x, static_cast<float>(frameHeight) - p.y); };
            glm::vec2 right = down(c[3]) - down(c[0]), up = down(c[1]) - down(c[0]);
            float w = glm::length(right), h = glm::length(up);
            // Written as a negation so that a NaN size is rejected as well; the lengths are
            // divided by just below.
            if (!(w > 0.f) || !(h > 0.f)) continue;
            ElementFrame e{down(c[0]), right / w, up / h, {w, h}};
            Canvas* canvas = g->rootCanvas();
            float scale = canvas ? canvas->scaleFactor() : 1.f;
            if (auto* t = dynamic_cast<Text*>(g)) text(e, *t, scale);
            else if (auto* i = dynamic_cast<Image*>(g)) image(e, *i, scale);
            else if (auto* r = dynamic_cast<RawImage*>(g)) {
                if (r->color.a <= 0.f) continue;
                // uvRect is a position and a size, while rect() takes two corners: (0.25, 0, 0.5,
                // 1) becomes (0.25, 0, 0.75, 1).
                const glm::vec4& u = r->uvRect;
                auto tex = r->shownTexture() ? r->shownTexture() : sprite(r->texture);
                rect(e, {0.f, 0.f}, e.size, {u.x, u.y, u.x + u.z, u.y + u.w}, r->color, 0.f, texture(tex));
            }
        }
    }

    Runtime& rt_;
    Frame& f_;
    ReadBack readBack_;
    // Indices into Frame::textures, -1 until the texture is made.
    int white_ = -1, circle_ = -1;
    std::map<const Texture*, int> textureIndex_;
    // Holding the icons here also keeps their addresses from being used again, which textureIndex_
    // relies on to tell textures apart.
    std::map<std::string, std::shared_ptr<Texture>> icons_;
    std::map<std::string, std::vector<unsigned char>> fontFiles_;
    // Keyed by file name and reference size. SizedFont keeps pointers to the values, so entries
    // must not be erased while a text is being laid out.
    std::map<std::pair<std::string, int>, DistanceFont> fonts_;
};

// ---------------------------------------------------------------------------
// The bare program: the captured frame uploaded once, drawn each frame.

const char* const bareMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uvec4 aBones;
layout(location = 4) in vec4 aWeights;
layout(location = 5) in float aZone;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#ifdef DEFORMED
uniform mat4 uBones[64];
uniform sampler2D uShapes;     // per shape: its moved vertices' position offsets, then their normal offsets
uniform int uShapeCount;
uniform ivec4 uShapeRange[8];  // first texel, first vertex, vertex count, first normal texel or -1
uniform float uShapeWeight[8];
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out int vZone;
#ifdef DEFORMED
vec3 shape(int i) { return texelFetch(uShapes, ivec2(i % 1024, i / 1024), 0).xyz; }
#endif
void main() {
    vec3 p = aPosition, n = aNormal;
    vUv = aUv;
    vZone = int(aZone + 0.5);
#ifdef DEFORMED
    for (int i = 0; i < uShapeCount; ++i) {
        int at = gl_VertexID - uShapeRange[i].y;
        if (at < 0 || at >= uShapeRange[i].z) continue;
        p += shape(uShapeRange[i].x + at) * uShapeWeight[i];
        if (uShapeRange[i].w >= 0) n += shape(uShapeRange[i].w + at) * uShapeWeight[i];
    }
    mat4 skin = uBones[aBones.x] * aWeights.x + uBones[aBones.y] * aWeights.y + uBones[aBones.z] * aWeights.z + uBones[aBones.w] * aWeights.w;
    vec4 world = skin * vec4(p, 1.0);
    vNormal = mat3(skin) * n;
#else
    vec4 world = uModel * vec4(p, 1.0);
    vNormal = uNormalMatrix * n;
#endif
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// The game's look written out: hemisphere ambient, directional lights with a highlight,
// and the colour zones of skin, eyes and outfits.
const char* const bareMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in int vZone;
uniform vec4 uColor, uEmission;
uniform float uGloss;
uniform vec4 uZone[10];
uniform vec4 uEye[2];
uniform bool uHasAccessory;
uniform sampler2D uTexture, uAccessory;
uniform vec3 uLightDirection[LIGHTS], uLightColor[LIGHTS], uAmbient, uCamera;
uniform float uLightRim[LIGHTS];
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCamera - vWorld);
    float facing = max(dot(n, toEye), 0.0);
    vec4 base = uColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
#if KIND == 1
    vec3 skin = mix(uZone[0].rgb, uZone[1].rgb, 0.7 * pow(1.0 - facing, 2.0));
    if (vZone == 1) skin = uZone[2].rgb;
    else if (vZone == 2) skin = uZone[3].rgb;
    else if (vZone == 3) skin *= vec3(0.86, 0.5, 0.5);
    else if (vZone == 4) skin = mix(skin, uZone[6].rgb, clamp(uZone[6].a, 0.0, 1.0));
    else if (vZone == 5) skin = mix(skin, uZone[5].rgb, clamp(uZone[5].a, 0.0, 1.0));
    else if (vZone == 6 && uHasAccessory) {
        vec4 a = texture(uAccessory, vUv);
        float w = a.r + a.g + a.b;
        if (w > 0.001) skin = mix(skin, (a.r * uZone[7].rgb + a.g * uZone[8].rgb + a.b * uZone[9].rgb) / w, clamp(a.a, 0.0, 1.0));
    }
    base = vec4(skin, 1.0);
#elif KIND == 2
    float r = clamp((1.0 - vUv.y) * 2.0, 0.0, 2.0), phi = vUv.x * 6.2831853;
    vec2 q = r * vec2(cos(phi), sin(phi));
    float iris = max(uEye[0].y, 0.001), pupil = iris * clamp(uEye[0].x, 0.0, 1.0), edge = fwidth(r) + 0.01;
    float inIris = 1.0 - smoothstep(iris - edge, iris + edge, r), inPupil = 1.0 - smoothstep(pupil - edge, pupil + edge, r);
    vec3 c = mix(uZone[0].rgb, uZone[1].rgb, pow(clamp(length(q - uEye[1].xy) / iris, 0.0, 1.0), max(uEye[0].w, 0.05)));
    c = mix(c, uZone[1].rgb * 0.7, pow(r / iris, max(uEye[0].z, 0.05) * 4.0) * inIris);
    base = vec4(mix(mix(uZone[3].rgb, c, inIris), uZone[2].rgb, inPupil), 1.0);
#endif
    float sheen = 1.0; // 0 for an outfit's lining (zones from 8): in shade, no highlight, no rim
    vec3 rimTint = vec3(1.0);
#if KIND == 3
    if (vZone >= 8) sheen = 0.0;
    base = vec4(uZone[clamp(vZone >= 8 ? vZone - 8 : vZone, 0, 4)].rgb * mix(0.55, 1.0, sheen), 1.0);
    rimTint = mix(vec3(1.0), base.rgb, 0.7);
#endif
    vec3 color = base.rgb * uAmbient * (0.8 + 0.2 * n.y);
    float shininess = mix(8.0, 96.0, uGloss);
    for (int i = 0; i < LIGHTS; ++i) {
        float d = max(dot(n, -uLightDirection[i]), 0.0);
        color += base.rgb * uLightColor[i] * d * (0.5 + 0.5 * sheen);
        if (d > 0.0) color += uLightColor[i] * pow(max(dot(n, normalize(toEye - uLightDirection[i])), 0.0), shininess) * uGloss * 0.6 * sheen;
#ifdef DEFORMED
        color += uLightColor[i] * uLightRim[i] * pow(1.0 - facing, 3.0) * clamp(0.6 - dot(n, uLightDirection[i]), 0.0, 1.0) * sheen * rimTint;
#endif
    }
#if KIND == 1
    color += uZone[4].rgb * uZone[4].a * pow(1.0 - facing, 4.0);
#endif
    fragColor = vec4(color + uEmission.rgb, base.a);
}
)";

// One vertex shader for every quad: uTransform is the view-projection matrix for shadows and
// markers, and a pixel projection for the UI. The mode travels as a float attribute and is rounded
// to a whole number, then passed on flat so that it is not interpolated.
const char* const bareQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
layout(location = 4) in vec4 aOutline;
layout(location = 5) in float aOutlineDistance;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
out vec4 vOutline;
out float vOutlineDistance;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = int(aMode + 0.5);
    vOutline = aOutline;
    vOutlineDistance = aOutlineDistance;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// r is the distance from the middle of the quad, 1 at the middle of its edges, and fwidth makes
// the soft edges about as wide on the screen at any size. Mode 5 has no branch, so the colour
// stays as given. Mode 2 darkens the rim from 0.82 outwards, and mode 3 keeps just the band
// between 0.62 and 1. Pixels that are almost clear are discarded.
const char* const bareQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
in vec4 vOutline;
in float vOutlineDistance;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    float r = length(vUv * 2.0 - 1.0), aa = max(fwidth(r), 1e-4) * 1.5;
    if (vMode == 0) c *= texture(uTexture, vUv);
    else if (vMode == 1) {
        // The letter over its outline from one signed distance, edges a screen pixel wide.
        float d = texture(uTexture, vUv).r * 255.0 - 128.0, w = max(length(vec2(dFdx(d), dFdy(d))), 1e-3) * 0.75;
        float fill = smoothstep(-w, w, d), ring = smoothstep(-w, w, d + vOutlineDistance) * vOutline.a * (1.0 - fill);
        c = vec4(fill + ring > 0.0 ? (vColor.rgb * fill + vOutline.rgb * ring) / (fill + ring) : vColor.rgb, vColor.a * (fill + ring));
    }
    else if (vMode == 2) {
        c.a *= 1.0 - smoothstep(1.0 - aa, 1.0, r);
        c.rgb *= mix(1.0, 0.55, smoothstep(0.82 - aa, 0.82, r));
    } else if (vMode == 3) c.a *= (1.0 - smoothstep(1.0 - aa, 1.0, r)) * smoothstep(0.62 - aa, 0.62, r);
    else if (vMode == 4) c.a *= pow(clamp(1.0 - r, 0.0, 1.0), 1.2);
    else if (vMode == 6) c.a *= (1.0 - min(r * r, 1.0)) * (1.0 - min(r * r, 1.0));
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// The blur: one triangle over the target, a copy or one direction of a 9-tap Gaussian
// read in 5 bilinear fetches.
const char* const bareScreenVertex = R"(
out vec2 vUv;
void main() {
    vUv = vec2(gl_VertexID == 1 ? 2.0 : 0.0, gl_VertexID == 2 ? 2.0 : 0.0);
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The weights add up to 1 (0.227 + 2 * 0.316 + 2 * 0.070), so repeated passes keep the brightness.
// The offsets fall between texels, where linear filtering blends two taps in one fetch; the source
// must therefore be filtered linearly. uStep points along one axis, so a full blur takes a pass
// across and a pass down.
const char* const bareBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
#ifdef COPY
    fragColor = texture(uSource, vUv);
#else
    vec4 c = texture(uSource, vUv) * 0.2270270270;
    c += (texture(uSource, vUv + uStep * 1.3846153846) + texture(uSource, vUv - uStep * 1.3846153846)) * 0.3162162162;
    c += (texture(uSource, vUv + uStep * 3.2307692308) + texture(uSource, vUv - uStep * 3.2307692308)) * 0.0702702703;
    fragColor = c;
#endif
}
)";

// Puts the version line and the defines in front of both sources, as the version must come first
// and one text serves several variants. A failed compile prints its log to stderr. The shaders are
// marked for deletion once attached, and GL frees them together with the program.
GLuint program(const char* vertex, const char* fragment, const std::string& defines) {
    GLuint p = glCreateProgram();
    for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
        std::string text = "#version 330 core\n" + defines + source;
        const char* s = text.c_str();
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &s, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetShaderInfoLog(shader, sizeof log, nullptr, log);
            std::fprintf(stderr, "bare shader: %s\n", log);
        }
        glAttachShader(p, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(p);
    return p;
}

class BareProgram {
public:
    // Creates GL objects, so the bare context must be current, and it must be the same one in
    // frame() and the destructor. The frame is kept by reference and has to outlive this object.
    explicit BareProgram(const Frame& frame) : frame_(frame) {
        // Joined in the order shadows, scene, UI. drawFrame works out where each list starts from
        // the sizes of those before it, so the order must be the same in both places.
        quadData_ = frame.shadowQuads;
        quadData_.insert(quadData_.end(), frame.sceneQuads.begin(), frame.sceneQuads.end());
        quadData_.insert(quadData_.end(), frame.uiQuads.begin(), frame.uiQuads.end());
        for (const Pixels& p : frame.textures) textures_.push_back(upload(p));
        for (const CapturedMesh& m : frame.meshes) meshes_.push_back(upload(*m.mesh, m.shapes));
        // Builds the shader variants the frame needs up front, so that no compile falls into a
        // timed frame.
        for (const auto* list : {&frame.opaque, &frame.transparent})
            for (const MeshDraw& d : *list) programOf(d);
        quads_ = program(bareQuadVertex, bareQuadFragment, "");
        quadTransform_ = glGetUniformLocation(quads_, "uTransform");
        glGenVertexArrays(1, &quadVao_);
        glGenBuffers(2, quadBuffers_);
        glBindVertexArray(quadVao_);
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffers_[0]);
        // With a buffer bound, GL takes the pointer argument as a byte offset into that buffer.
        auto at = [](size_t o) { return reinterpret_cast<const void*>(o); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), at(offsetof(QuadVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), at(offsetof(QuadVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), at(offsetof(QuadVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), at(offsetof(QuadVertex, mode)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), at(offsetof(QuadVertex, outline)));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), at(offsetof(QuadVertex, outlineDistance)));
        // Each quad is the triangles 0 1 2 and 0 2 3, moved on by 4: quad 1 gives 4 5 6 4 6 7. The
        // highest index is 4095 * 4 + 3 = 16383, which fits 16 bits.
        std::vector<std::uint16_t> indices;
        for (std::uint16_t q = 0; q < 4096; ++q)
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(q * 4 + k));
        // The vertex array records this binding, so it has to be made while quadVao_ is still
        // bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadBuffers_[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }

    // Drawn with as many samples a pixel as the engine's frames (4 where the context has
    // them) and resolved into the window, as the engine does.
    void ensureSamples() {
        // Made on the first frame and kept. When the frame has fewer than 2 samples samplesFbo_
        // stays 0, which is the window's own framebuffer, so the drawing code can bind it either
        // way.
        if (samplesFbo_) return;
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        samples_ = std::min(frame_.samples, static_cast<int>(most));
        if (samples_ < 2) return;
        glGenFramebuffers(1, &samplesFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, samplesFbo_);
        glGenRenderbuffers(2, samplesBuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, samplesBuffers_[0]);
        // Colour and depth need the same number of samples, or the framebuffer is not complete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, frameWidth, frameHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, samplesBuffers_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, samplesBuffers_[1]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, frameWidth, frameHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, samplesBuffers_[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    int samples() const { return samples_; }

    // Draws one frame into the window's back buffer without swapping, so the caller can time or
    // read it first.
    void frame() {
        ensureSamples();
        drawFrame();
        if (samplesFbo_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, samplesFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // Resolves the samples to one colour a pixel. A multisampled source must be copied
            // without scaling, so both rectangles are the same.
            glBlitFramebuffer(0, 0, frameWidth, frameHeight, 0, 0, frameWidth, frameHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            // Leaves the window bound for a read-back or swap that follows, and for the next
            // frame's start.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }

    void drawFrame() {
        const Frame& f = frame_;
        // A blur this weak is treated as none and costs no extra passes.
        const bool blurred = f.blurAmount > 0.004f;
        // Goes before the bind below, because making the targets leaves framebuffer 0 bound.
        if (blurred) ensureBlur();
        // A blurred picture is drawn into a texture of its own first.
        glBindFramebuffer(GL_FRAMEBUFFER, blurred ? blur_.scene.fbo : samplesFbo_);
        glViewport(0, 0, frameWidth, frameHeight);
        // The last frame may have left depth writes off, and glClear skips the depth buffer while
        // they are.
        glDepthMask(GL_TRUE);
        glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        // The meshes have their front faces wound clockwise; with GL's default the culling would
        // remove the visible side.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        // The frame's quads go up again each frame, as they would when anything in them moves:
        // the scene's, then the UI's, in one buffer.
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffers_[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadData_.size() * sizeof(QuadVertex)), quadData_.data(), GL_STREAM_DRAW);
        for (const MeshDraw& d : f.opaque) draw(d);
        glEnable(GL_BLEND);
        // Alpha has its own factors: it gathers coverage, instead of being multiplied by itself as
        // the colour factors would do.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are tested against the opaque depth but write none, so they do not cut
        // holes into one another.
        glDepthMask(GL_FALSE);
        // The quads are not wound to one fixed side as seen from the camera, so culling is off
        // while they are drawn.
        glDisable(GL_CULL_FACE);
        quads(f.shadowRuns, 0, f.viewProjection);
        glEnable(GL_CULL_FACE);
        // quads() leaves the depth test as its last run set it, so it is switched on again for the
        // transparent meshes.
        glEnable(GL_DEPTH_TEST);
        for (const MeshDraw& d : f.transparent) draw(d);
        glDisable(GL_CULL_FACE);
        const int shadowQuads = static_cast<int>(f.shadowQuads.size() / 4);
        quads(f.sceneRuns, shadowQuads, f.viewProjection);
        glDisable(GL_DEPTH_TEST);
        // After everything in the scene and before the UI, so the UI stays sharp. It also moves
        // the drawing back to the frame's own target.
        if (blurred) blur();
        // The UI's quads follow the shadow and scene quads in the buffer. The projection has its
        // bottom at 720 and its top at 0, which puts (0, 0) in the top-left corner with y down.
        quads(f.uiRuns, shadowQuads + static_cast<int>(f.sceneQuads.size() / 4),
              glm::ortho(0.f, static_cast<float>(frameWidth), static_cast<float>(frameHeight), 0.f));
        glDepthMask(GL_TRUE);
    }

    // Needs the bare context current. GL ignores the name 0 when deleting, so blur targets that
    // were never made need no check.
    ~BareProgram() {
        for (Target* t : {&blur_.scene, &blur_.half, &blur_.small[0], &blur_.small[1]}) {
            glDeleteFramebuffers(1, &t->fbo);
            glDeleteTextures(1, &t->texture);
            glDeleteRenderbuffers(1, &t->depth);
        }
        glDeleteProgram(blur_.blur);
        glDeleteProgram(blur_.copy);
        glDeleteVertexArrays(1, &blur_.vao);
        if (samplesFbo_) {
            glDeleteFramebuffers(1, &samplesFbo_);
            glDeleteRenderbuffers(2, samplesBuffers_);
        }
        for (const Drawable& m : meshes_) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(7, m.buffers);
            glDeleteTextures(1, &m.shapes);
        }
        for (auto& [key, p] : programs_) glDeleteProgram(p.id);
        glDeleteProgram(quads_);
        glDeleteVertexArrays(1, &quadVao_);
        glDeleteBuffers(2, quadBuffers_);
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    }

private:
    struct Target {
        // depth stays 0 for targets that just take a full-screen pass.
        GLuint fbo = 0, texture = 0, depth = 0;
        int width = 0, height = 0;
    };
    // The blur's targets and shaders, and its plan: halved once (scale 2) or twice
    // (scale 4), then `passes` times blurred across and down with taps `spacing` apart.
    struct Blur {
        // The two small targets take turns as source and target, since a pass cannot read the
        // texture it draws into.
        Target scene, half, small[2];
        GLuint blur = 0, copy = 0, vao = 0;
        GLint step = -1;
        int passes = 1, scale = 2;
        float spacing = 0.f;
    };

    static Target target(int width, int height, bool depth) {
        Target t;
        t.width = width;
        t.height = height;
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glGenTextures(1, &t.texture);
        glBindTexture(GL_TEXTURE_2D, t.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Linear filtering is what the blur shader's offsets between texels rely on, and clamping
        // keeps the opposite edge of the picture from bleeding in.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
        if (depth) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return t;
    }

    void ensureBlur() {
        // The vertex array doubles as the sign that everything is built, which is why it is made
        // last.
        if (blur_.vao) return;
        // The blur is scaled to the height of the frame: an amount of 0.5 gives 0.5 * 720 / 25 =
        // 14.4. BlurPass::plan turns it into the passes, spacing and scale, so both programs
        // follow the same plan.
        BlurPass::plan(frame_.blurAmount * static_cast<float>(frameHeight) / 25.f, blur_.passes, blur_.spacing, blur_.scale);
        blur_.scene = target(frameWidth, frameHeight, true);
        // At scale 4 the picture goes from 1280x720 through 640x360 to 320x180. Each step halves
        // it, so linear filtering averages whole blocks of four pixels instead of skipping some.
        if (blur_.scale == 4) blur_.half = target(frameWidth / 2, frameHeight / 2, false);
        for (Target& t : blur_.small) t = target(frameWidth / blur_.scale, frameHeight / blur_.scale, false);
        blur_.blur = program(bareScreenVertex, bareBlurFragment, "");
        blur_.copy = program(bareScreenVertex, bareBlurFragment, "#define COPY\n");
        blur_.step = glGetUniformLocation(blur_.blur, "uStep");
        glGenVertexArrays(1, &blur_.vao);
    }

    // The picture in blur_.scene, blurred, over the frame's samples; the UI then goes on top.
    void blur() {
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        // Holds no attributes, as the corners come from gl_VertexID, but a core profile needs a
        // vertex array bound to draw.
        glBindVertexArray(blur_.vao);
        glActiveTexture(GL_TEXTURE0);
        // Fills a target from a texture with one oversized triangle. The depth test must be off,
        // which drawFrame sees to before calling blur().
        auto pass = [](const Target& to, GLuint from) {
            glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
            glViewport(0, 0, to.width, to.height);
            glBindTexture(GL_TEXTURE_2D, from);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        };
        glUseProgram(blur_.copy);
        GLuint from = blur_.scene.texture;
        if (blur_.scale == 4) {
            pass(blur_.half, from);
            from = blur_.half.texture;
        }
        pass(blur_.small[0], from);
        // With the taps practically on top of each other the passes would change nothing, so the
        // picture is just scaled down and up again.
        if (blur_.spacing > 0.01f) {
            glUseProgram(blur_.blur);
            const auto w = static_cast<float>(blur_.small[0].width), h = static_cast<float>(blur_.small[0].height);
            for (int p = 0; p < blur_.passes; ++p) {
                // The step is given in texture coordinates: a spacing of 1.5 texels on a width of
                // 640 is about 0.0023. Each turn of the loop goes across into small[1] and down
                // back into small[0], so the result is in small[0] after any number of passes.
                glUniform2f(blur_.step, blur_.spacing / w, 0.f);
                pass(blur_.small[1], blur_.small[0].texture);
                glUniform2f(blur_.step, 0.f, blur_.spacing / h);
                pass(blur_.small[0], blur_.small[1].texture);
            }
        }
        glUseProgram(blur_.copy);
        // Wraps the frame's own framebuffer as a target, which also sets the viewport back to the
        // full size for the UI. With samplesFbo_ at 0 this is the window.
        pass(Target{samplesFbo_, 0, 0, frameWidth, frameHeight}, blur_.small[0].texture);
        glBindVertexArray(0);
        glEnable(GL_BLEND);
    }

    struct Drawable {
        // The buffers are, in order, positions, normals, uvs, bone indices, bone weights, zones
        // and, last, the triangle indices. The first six match the attribute locations 0 to 5.
        GLuint vao = 0, buffers[7] = {}, shapes = 0;
        // One for each captured shape: first texel, first vertex, vertex count, and first normal
        // texel or -1. The shader reads them as uShapeRange.
        std::vector<glm::ivec4> ranges;
    };
    struct Program {
        GLuint id = 0;
        // A uniform that a variant does not have gets location -1, and GL ignores writes to it, so
        // draw() can set them without asking which variant it has.
        GLint model, normal, color, emission, gloss, zone, eye, accessory, bones, count, range, weight;
    };

    static GLuint upload(const Pixels& p) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        // Rows are packed tightly, while GL expects them to start at multiples of 4 bytes unless
        // told otherwise.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, p.alpha ? GL_R8 : GL_RGBA8, p.width, p.height, 0, p.alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, p.data.data());
        // Distance atlases go without mipmaps: averaged distances of neighbouring glyphs would no
        // longer describe either shape.
        bool mip = p.linear && p.mipmaps && !p.alpha;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mip ? GL_LINEAR_MIPMAP_LINEAR : p.linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, p.linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, p.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, p.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        if (mip) glGenerateMipmap(GL_TEXTURE_2D);
        return t;
    }

    // Fills a buffer and ties it to an attribute of the bound vertex array. With `integer` set the
    // shader gets whole numbers, as bone indices need; otherwise values are turned into floats
    // without normalising, so zone byte 3 arrives as 3.0.
    template <class T>
    static void attribute(GLuint buffer, GLuint index, const std::vector<T>& data, int size, GLenum type, bool integer) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(index);
        if (integer) glVertexAttribIPointer(index, size, type, 0, nullptr);
        else glVertexAttribPointer(index, size, type, GL_FALSE, 0, nullptr);
    }

    static Drawable upload(const Mesh& m, const std::vector<int>& shapes) {
        Drawable d;
        glGenVertexArrays(1, &d.vao);
        glGenBuffers(7, d.buffers);
        glBindVertexArray(d.vao);
        attribute(d.buffers[0], 0, m.positions, 3, GL_FLOAT, false);
        attribute(d.buffers[1], 1, m.normals, 3, GL_FLOAT, false);
        if (!m.uvs.empty()) attribute(d.buffers[2], 2, m.uvs, 2, GL_FLOAT, false);
        if (m.isSkinned()) {
            attribute(d.buffers[3], 3, m.boneIndices, 4, GL_UNSIGNED_SHORT, true);
            attribute(d.buffers[4], 4, m.boneWeights, 4, GL_FLOAT, false);
        } else {
            // With the arrays off, the shader reads these constants: bone 0 with the full weight.
            // A mesh with blend shapes but no bones then moves by its first matrix alone.
            glVertexAttribI4ui(3, 0, 0, 0, 0);
            glVertexAttrib4f(4, 1.f, 0.f, 0.f, 0.f);
        }
        if (!m.zones.empty()) attribute(d.buffers[5], 5, m.zones, 1, GL_UNSIGNED_BYTE, false);
        // Bound while the mesh's vertex array is, which therefore remembers it for draw().
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.buffers[6]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4), m.indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        // The shapes in use, each as the run of vertices it moves.
        std::vector<glm::vec3> texels;
        for (int s : shapes) {
            const BlendShape& shape = m.blendShapes[static_cast<size_t>(s)];
            // A vertex belongs to the run if its position or its normal changes; a shape may have
            // no normals at all, hence the check on the size.
            auto moved = [&](size_t v) {
                return shape.deltaPositions[v] != glm::vec3(0.f) || (v < shape.deltaNormals.size() && shape.deltaNormals[v] != glm::vec3(0.f));
            };
            // Trims the vertices that do not move from both ends; those in between are kept, so
            // one first vertex and one count describe the shape. If vertices 300 to 449 of 1000
            // move, first is 300 and the count 150.
            size_t first = 0, end = shape.deltaPositions.size();
            while (first < end && !moved(first)) ++first;
            while (end > first && !moved(end - 1)) --end;
            bool normals = !shape.deltaNormals.empty();
            int at = static_cast<int>(texels.size()), count = static_cast<int>(end - first);
            // Positions go first, then as many normals. For 150 vertices from 300 on, the first
            // shape is (0, 300, 150, 150): vertex 310 reads its position offset from texel 10 and
            // its normal offset from texel 160. The next shape starts at texel 300.
            d.ranges.emplace_back(at, static_cast<int>(first), count, normals ? at + count : -1);
            texels.insert(texels.end(), shape.deltaPositions.begin() + static_cast<long>(first), shape.deltaPositions.begin() + static_cast<long>(end));
            if (normals) texels.insert(texels.end(), shape.deltaNormals.begin() + static_cast<long>(first), shape.deltaNormals.begin() + static_cast<long>(end));
        }
        if (!texels.empty()) {
            // Filled up to whole rows of 1024 texels, the width the shader assumes when it turns
            // an index into a column and a row: 2500 texels become 3072, or three rows.
            texels.resize((texels.size() + 1023) / 1024 * 1024);
            glGenTextures(1, &d.shapes);
            glBindTexture(GL_TEXTURE_2D, d.shapes);
            // The texels are offsets, not colours, and are read one by one with texelFetch.
            // Without mipmaps the default minifying filter would leave the texture incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB32F, 1024, static_cast<GLsizei>(texels.size() / 1024), 0, GL_RGB, GL_FLOAT, texels.data());
        }
        return d;
    }

    Program& programOf(const MeshDraw& d) {
        // Packs kind, deformed and textured into one number: kind 1, deformed, no texture gives (1
        // * 2 + 1) * 2 + 0 = 6. Anything new that changes the defines below has to enter the key
        // too.
        int key = (d.kind * 2 + (d.deformed ? 1 : 0)) * 2 + (d.texture >= 0 ? 1 : 0);
        auto [it, fresh] = programs_.try_emplace(key);
        Program& p = it->second;
        if (!fresh) return p;
        // GLSL does not allow an array of length 0, so a frame without lights is built for one.
        std::string defines = "#define LIGHTS " + std::to_string(std::max(1, frame_.lights)) + "\n#define KIND " + std::to_string(d.kind) + "\n";
        if (d.deformed) defines += "#define DEFORMED\n";
        if (d.texture >= 0) defines += "#define TEXTURED\n";
        p.id = program(bareMeshVertex, bareMeshFragment, defines);
        auto u = [&](const char* name) { return glGetUniformLocation(p.id, name); };
        p.model = u("uModel");
        p.normal = u("uNormalMatrix");
        p.color = u("uColor");
        p.emission = u("uEmission");
        p.gloss = u("uGloss");
        p.zone = u("uZone");
        p.eye = u("uEye");
        p.accessory = u("uHasAccessory");
        p.bones = u("uBones");
        p.count = u("uShapeCount");
        p.range = u("uShapeRange");
        p.weight = u("uShapeWeight");
        // The camera, the lights and the texture units stay the same for the whole captured frame,
        // so they are set once here; uniforms keep their values with the program. draw() sets what
        // differs from mesh to mesh.
        glUseProgram(p.id);
        glUniform1i(u("uTexture"), 0);
        glUniform1i(u("uAccessory"), 1);
        glUniform1i(u("uShapes"), 2);
        int lights = std::max(1, frame_.lights);
        glUniformMatrix4fv(u("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame_.viewProjection));
        glUniform3fv(u("uLightDirection"), lights, glm::value_ptr(frame_.lightDirection[0]));
        glUniform3fv(u("uLightColor"), lights, glm::value_ptr(frame_.lightColor[0]));
        glUniform1fv(u("uLightRim"), lights, frame_.lightRim.data());
        glUniform3fv(u("uAmbient"), 1, glm::value_ptr(frame_.ambient));
        glUniform3fv(u("uCamera"), 1, glm::value_ptr(frame_.eye));
        return p;
    }

    void draw(const MeshDraw& d) {
        const Program& p = programOf(d);
        const Drawable& m = meshes_[static_cast<size_t>(d.mesh)];
        glUseProgram(p.id);
        glUniform4fv(p.color, 1, glm::value_ptr(d.color));
        glUniform4fv(p.emission, 1, glm::value_ptr(d.emission));
        glUniform1f(p.gloss, d.gloss);
        glUniform4fv(p.zone, 10, glm::value_ptr(d.zones[0]));
        glUniform4fv(p.eye, 2, glm::value_ptr(d.eye[0]));
        glUniform1i(p.accessory, d.accessory >= 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, d.texture >= 0 ? textures_[static_cast<size_t>(d.texture)] : 0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, d.accessory >= 0 ? textures_[static_cast<size_t>(d.accessory)] : 0);
        if (d.deformed) {
            // Held to the size of the shader's array. Matrix 0 exists for each deformed draw, as a
            // renderer without bones was given its model matrix.
            glUniformMatrix4fv(p.bones, static_cast<GLsizei>(std::min<size_t>(d.bones.size(), 64)), GL_FALSE, glm::value_ptr(d.bones[0]));
            auto shapes = static_cast<GLsizei>(std::min<size_t>(d.weights.size(), 8));
            glUniform1i(p.count, shapes);
            if (shapes > 0) {
                // Range i and weight i describe the same shape, because the capture added shapes
                // and weights side by side.
                glUniform4iv(p.range, shapes, glm::value_ptr(m.ranges[0]));
                glUniform1fv(p.weight, shapes, d.weights.data());
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, m.shapes);
            }
        } else {
            // The inverse transpose keeps normals at right angles to the surface when the model is
            // scaled unevenly. Deformed meshes use the skin matrix itself in the shader.
            glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
            glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(d.model));
            glUniformMatrix3fv(p.normal, 1, GL_FALSE, glm::value_ptr(normal));
        }
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(d.indexStart) * 4));
    }

    // Draws the runs of one list from the joined buffer. firstQuad is the number of quads in the
    // lists before it. The depth test is left as the last run needed it, so the caller sets it
    // again.
    void quads(const std::vector<QuadRun>& runs, int firstQuad, const glm::mat4& transform) {
        if (runs.empty()) return;
        glUseProgram(quads_);
        glUniformMatrix4fv(quadTransform_, 1, GL_FALSE, glm::value_ptr(transform));
        glBindVertexArray(quadVao_);
        glActiveTexture(GL_TEXTURE0);
        for (const QuadRun& r : runs) {
            if (r.depthTest) glEnable(GL_DEPTH_TEST);
            else glDisable(GL_DEPTH_TEST);
            glBindTexture(GL_TEXTURE_2D, textures_[static_cast<size_t>(r.texture)]);
            // The indices start at 0 for each run, and the base vertex moves them to the right
            // place: with 10 quads before this list and a run that begins at quad 5, it is (10 +
            // 5) * 4 = 60.
            glDrawElementsBaseVertex(GL_TRIANGLES, r.count * 6, GL_UNSIGNED_SHORT, nullptr, (firstQuad + r.first) * 4);
        }
        glBindVertexArray(0);
    }

    const Frame& frame_;
    std::vector<GLuint> textures_;
    std::vector<Drawable> meshes_;
    std::map<int, Program> programs_;
    // The three quad lists in one block, uploaded again in each frame from here.
    std::vector<QuadVertex> quadData_;
    GLuint quads_ = 0, quadVao_ = 0, quadBuffers_[2] = {};
    GLint quadTransform_ = -1;
    // 0 while drawing goes straight to the window.
    GLuint samplesFbo_ = 0, samplesBuffers_[2] = {};
    int samples_ = 1;
    Blur blur_;
};

// ---------------------------------------------------------------------------

double milliseconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> v) {
    // Takes its argument by value, because sorting must not disturb the caller's order. With an
    // even count the two middle values are averaged: 1, 2, 3, 4 gives 2.5.
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) * 0.5;
}

// The game as it starts headless, the level loaded and settled into its idle pose,
// drawn by the engine's renderer into a window; the bare program has a context of
// its own on the same window.
struct Fixture {
    // A folder of this process's own for the game's data; the destructor removes it once the app
    // is gone.
    fs::path data;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    // Both the captured scene and the source that BareProgram refers to, so it must not change
    // after `bare` is made.
    Frame frame;
    SDL_GLContext bareContext = nullptr;
    // Doubles as the sign that the setup went through: ready() tests it, and fail() clears it.
    std::unique_ptr<BareProgram> bare;
    std::string error;

    // Built by the first benchmark that asks and shared by the others, so starting the game is
    // paid for once. A benchmark that changes the scene changes it for those after it as well.
    static Fixture& get() {
        static Fixture f;
        return f;
    }
    Runtime& rt() { return app->runtime(); }

    Fixture() {
        data = fs::temp_directory_path() / ("limber-level-render-bench-" + std::to_string(::getpid()));
        AppOptions o;
        o.headless = true;
        o.scene = "GameEntry";
        o.dataDir = data;
        o.assetsDir = LIMBER_SOURCE_ASSETS;
        app = std::make_unique<GameApp>(o);
        if (!app->start() || !rt().loadSceneNow(levelScene)) {
            fail("the game did not start");
            return;
        }
        GlWindowSettings settings;
        settings.title = "LevelRenderBench";
        settings.width = frameWidth;
        settings.height = frameHeight;
        settings.resizable = false;
        // With vsync on, each swap could wait for the display and the frame times would show its
        // refresh rate.
        settings.vsync = false;
        window = GlWindow::open(settings, &error);
        if (!window) {
            fail(error);
            return;
        }
        int w = 0, h = 0;
        // The drawable area can differ from the size asked for, for instance on a scaled display,
        // and the captured quads and targets assume exactly this size.
        window->drawableSize(w, h);
        if (w != frameWidth || h != frameHeight) {
            fail("the window is " + std::to_string(w) + "x" + std::to_string(h));
            return;
        }
        renderer = std::make_unique<GlRenderer>();
        if (!renderer->init()) {
            fail("the renderer's shaders do not build");
            return;
        }
        // What the new looks cost: LIMBER_BENCH_SAMPLES=1 draws without multisampling,
        // LIMBER_BENCH_SHADOWS=0 without contact shadows (both programs alike).
        const char* samples = std::getenv("LIMBER_BENCH_SAMPLES");
        const char* shadows = std::getenv("LIMBER_BENCH_SHADOWS");
        // Unset or empty means 4 samples. What the renderer really uses is read back after some
        // frames have been drawn, and the bare program follows that number.
        renderer->setSamples(samples && *samples ? std::atoi(samples) : 4);
        frame.shadows = !(shadows && std::string(shadows) == "0");
        renderer->setContactShadows(frame.shadows);
        // Gives the runtime this renderer for its offscreen pictures. The destructor takes it back
        // before the renderer is destroyed, so the runtime is not left with a dangling pointer.
        rt().provide<OffscreenCapture>(renderer.get());
        Screen::of(rt()).setSize(frameWidth, frameHeight);
        // Two seconds of the level in the window: the intro is over, everything is uploaded.
        for (int i = 0; i < 120; ++i) engineStep();
        // Read after the frames above, so it tells what the engine drew with rather than what was
        // asked for.
        frame.samples = renderer->frameSamples();
        // Runs while the engine's context is still current from the last engineStep, which the
        // read-back below needs. The scene is not stepped again before the comparison, so both
        // programs show the same moment.
        Capture(rt(), frame, [this](const std::shared_ptr<const Texture>& t) {
            Pixels p;
            p.width = t->width();
            p.height = t->height();
            p.mipmaps = false;
            p.data.resize(static_cast<size_t>(p.width * p.height * 4));
            glBindTexture(GL_TEXTURE_2D, renderer->cache().texture(t));
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.data.data());
            glBindTexture(GL_TEXTURE_2D, 0);
            return p;
        }).run();

        bareContext = SDL_GL_CreateContext(window->sdlWindow());
        if (!bareContext) {
            fail(std::string("no second context: ") + SDL_GetError());
            return;
        }
        SDL_GL_MakeCurrent(window->sdlWindow(), bareContext);
        // The swap interval belongs to the context, so the setting made for the engine's does not
        // cover this one.
        SDL_GL_SetSwapInterval(0);
        bare = std::make_unique<BareProgram>(frame);
        // Untimed frames for both, so that work done once, such as making the multisample buffers
        // and blur targets, is over before the measuring starts.
        for (int i = 0; i < 3; ++i) {
            engineFrame();
            bareFrame();
        }
        if (const char* dir = std::getenv("LIMBER_BENCH_FRAME"); dir && *dir) {
            window->makeCurrent();
            renderer->render(rt(), 0, frameWidth, frameHeight);
            // Read before the swap, since the contents of the back buffer are undefined after it.
            Screenshot::writePng(fs::path(dir) / "level_engine.png", Screenshot::read(0, frameWidth, frameHeight));
            window->swap();
            SDL_GL_MakeCurrent(window->sdlWindow(), bareContext);
            bare->frame();
            Screenshot::writePng(fs::path(dir) / "level_bare.png", Screenshot::read(0, frameWidth, frameHeight));
            SDL_GL_SwapWindow(window->sdlWindow());
        }
    }
    void fail(const std::string& why) {
        // Callers return right after this. The message is what SkipWithError shows in each
        // benchmark.
        error = why;
        bare.reset();
    }
    bool ready() const { return bare != nullptr; }

    ~Fixture() {
        // GL objects must be deleted in the context that made them: first the bare program in its
        // own, then, with the engine's context current, the renderer. The window goes last because
        // the contexts depend on it, and the data folder after the app that uses it.
        if (bareContext) {
            SDL_GL_MakeCurrent(window->sdlWindow(), bareContext);
            bare.reset();
            SDL_GL_DeleteContext(bareContext);
        }
        if (window) window->makeCurrent();
        if (app) rt().provide<OffscreenCapture>(nullptr);
        renderer.reset();
        app.reset();
        window.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }

    // One frame as the game's window loop runs it: logic, drawing, swap.
    // Returns the time of the logic alone.
    double engineStep() {
        window->makeCurrent();
        auto t0 = std::chrono::steady_clock::now();
        // A fixed step of a sixtieth of a second, whatever time the frame really takes, so the
        // level goes through the same states in each run.
        rt().step(1.0 / 60.0);
        auto t1 = std::chrono::steady_clock::now();
        renderer->render(rt(), 0, frameWidth, frameHeight);
        window->swap();
        // Waits for the GPU, so that work left over from this frame does not fall into the next
        // one's time.
        glFinish();
        return milliseconds(t0, t1);
    }
    // The whole frame, and in *submit the part before the swap (the commands, and on
    // Mesa's software renderer the vertex shading, which runs on this thread).
    double engineFrame(double* submit = nullptr) {
        // The switch of context comes before the clock starts, here and in bareFrame, so neither
        // program is charged for it.
        window->makeCurrent();
        auto t0 = std::chrono::steady_clock::now();
        renderer->render(rt(), 0, frameWidth, frameHeight);
        auto t1 = std::chrono::steady_clock::now();
        window->swap();
        glFinish();
        if (submit) *submit = milliseconds(t0, t1);
        return milliseconds(t0, std::chrono::steady_clock::now());
    }
    double bareFrame(double* submit = nullptr) {
        // Mirrors engineFrame step by step; a change to what one of them times has to be made in
        // the other too.
        SDL_GL_MakeCurrent(window->sdlWindow(), bareContext);
        auto t0 = std::chrono::steady_clock::now();
        bare->frame();
        auto t1 = std::chrono::steady_clock::now();
        SDL_GL_SwapWindow(window->sdlWindow());
        glFinish();
        if (submit) *submit = milliseconds(t0, t1);
        return milliseconds(t0, std::chrono::steady_clock::now());
    }
};

void EngineVsBare(benchmark::State& state) {
    Fixture& f = Fixture::get();
    if (!f.ready()) return state.SkipWithError(f.error.c_str());
    std::vector<double> engine, bare, engineSubmit, bareSubmit, ratios;
    for (auto _ : state) {
        double submit = 0;
        // The scene is not stepped between frames, so each turn of the loop draws the same
        // picture.
        engine.push_back(f.engineFrame(&submit));
        engineSubmit.push_back(submit);
        bare.push_back(f.bareFrame(&submit));
        bareSubmit.push_back(submit);
        ratios.push_back(engine.back() / bare.back());
    }
    state.counters["engine_ms"] = median(engine);
    state.counters["bare_ms"] = median(bare);
    state.counters["engine_submit_ms"] = median(engineSubmit);
    state.counters["bare_submit_ms"] = median(bareSubmit);
    // Each engine frame against the bare one right after it, so that the load of a
    // shared machine, which changes over seconds, falls on both alike.
    state.counters["ratio"] = median(ratios);
    // From the engine's last frame, and the same for the others as the scene stands still.
    state.counters["triangles"] = static_cast<double>(f.renderer->stats().triangles);
    state.counters["draw_calls"] = static_cast<double>(f.renderer->stats().drawCalls);
    state.counters["glyphs"] = f.frame.glyphs;
    state.counters["unmatched"] = f.frame.unmatched;
    state.counters["blur_amount"] = f.frame.blurAmount;
    state.counters["samples"] = f.frame.samples;
    state.counters["bare_samples"] = f.bare->samples();
    state.counters["shadows"] = static_cast<double>(f.frame.shadowQuads.size() / 4);
    // GPU memory of the dressed character: its meshes as uploaded, and what their blend shapes
    // alone took when every shape went up for every vertex as RGBA32F positions and normals.
    if (auto* level = f.rt().findObjectOfType<LevelManager>(); level && level->Player) {
        // The last frame drawn was the bare one, while the engine's mesh cache belongs to the
        // engine's context.
        f.window->makeCurrent();
        std::set<const Mesh*> counted;
        double uploaded = 0, everyShape = 0;
        for (MeshRenderer* r : level->Player->getComponentsInChildren<MeshRenderer>()) {
            const std::shared_ptr<const Mesh>& mesh = r->sharedMesh();
            // Renderers can share a mesh, and its memory is counted once.
            if (!mesh || !counted.insert(mesh.get()).second) continue;
            if (const GpuMesh* gpu = f.renderer->cache().mesh(mesh)) uploaded += static_cast<double>(gpu->bytes());
            // 32 bytes are two RGBA32F texels, each 4 floats of 4 bytes. A mesh of 10000 vertices
            // with 20 shapes would take 6.4 MB.
            everyShape += static_cast<double>(mesh->vertexCount()) * mesh->blendShapeCount() * 32.0;
        }
        state.counters["character_meshes"] = static_cast<double>(counted.size());
        state.counters["character_gpu_mb"] = uploaded / 1e6;
        state.counters["character_every_shape_mb"] = everyShape / 1e6;
    }
}
// Measured by the clock rather than by the thread's CPU time, as waiting for the GPU and the swap
// are part of a frame.
BENCHMARK(EngineVsBare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// What the level's texts cost in its frame: the engine's frame as it is, with the
// texts' outlines taken off, and with the texts hidden, in turns; text_ms and
// outline_ms are the medians of the differences within each turn, *_cpu_ms the same
// in the CPU time of the whole process (the driver's rasterising threads included),
// which the load of a shared machine moves far less than the time on the clock.
void TextCost(benchmark::State& state) {
    Fixture& f = Fixture::get();
    if (!f.ready()) return state.SkipWithError(f.error.c_str());
    // What a text had before the benchmark changed it. The scene is shared with the other
    // benchmarks, so both values are put back after the loop.
    struct Saved {
        Text* text;
        float outline, alpha;
    };
    std::vector<Saved> texts;
    std::vector<Graphic*> graphics;
    UiSystem::of(f.rt()).collectDrawOrder(graphics);
    for (Graphic* g : graphics)
        if (auto* t = dynamic_cast<Text*>(g); t && !t->text.empty() && t->color.a > 0.f) texts.push_back({t, t->outlineWidth, t->color.a});
    // Works out each state from the saved values, not the current ones, so the states can follow
    // each other in any order. Hiding sets the alpha to 0 and leaves the text in the scene.
    auto set = [&](bool outlines, bool shown) {
        for (Saved& s : texts) {
            s.text->outlineWidth = outlines ? s.outline : 0.f;
            s.text->color.a = shown ? s.alpha : 0.f;
        }
    };
    auto cpu = [] {
        // Counts the CPU time of all threads in the process, so with several threads busy it can
        // exceed the time on the clock.
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    };
    // One frame in each state: its time on the clock and the process's CPU time.
    auto frame = [&](bool outlines, bool shown, double& clockMs, double& cpuMs) {
        set(outlines, shown);
        // Taken after the texts are changed, so the cost of changing them is not part of the
        // figures.
        double c0 = cpu();
        clockMs = f.engineFrame();
        cpuMs = cpu() - c0;
    };
    std::vector<double> whole, text, outline, wholeCpu, textCpu, outlineCpu;
    for (auto _ : state) {
        double all, plain, none, allCpu, plainCpu, noneCpu;
        frame(true, true, all, allCpu);
        frame(false, true, plain, plainCpu);
        frame(false, false, none, noneCpu);
        whole.push_back(all);
        // Differences are taken within one turn, where the machine's load is about the same. With
        // 10 ms for the whole frame, 9 without outlines and 7 without texts, the texts cost 3 ms
        // and the outlines 1 of those.
        text.push_back(all - none);
        outline.push_back(all - plain);
        wholeCpu.push_back(allCpu);
        textCpu.push_back(allCpu - noneCpu);
        outlineCpu.push_back(allCpu - plainCpu);
    }
    set(true, true);
    state.counters["frame_ms"] = median(whole);
    state.counters["text_ms"] = median(text);
    state.counters["outline_ms"] = median(outline);
    state.counters["frame_cpu_ms"] = median(wholeCpu);
    state.counters["text_cpu_ms"] = median(textCpu);
    state.counters["outline_cpu_ms"] = median(outlineCpu);
    state.counters["texts"] = static_cast<double>(texts.size());
}
// Each turn draws three frames, so it is given more time than the comparison above to gather
// enough turns.
BENCHMARK(TextCost)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(6.0);

void FirstFrameAfterLoad(benchmark::State& state) {
    Fixture& f = Fixture::get();
    if (!f.ready()) return state.SkipWithError(f.error.c_str());
    std::vector<double> first, next, ratios, firstLogic, nextLogic;
    // The cache's count keeps growing from the start of the program, so the uploads of this
    // benchmark are the difference from here.
    const int uploads = f.renderer->cache().meshUploads();
    for (auto _ : state) {
        f.window->makeCurrent();
        // Outside the frame times below, which start with the first step after it. The reload
        // replaces the scene that the bare program's frame was captured from, so this benchmark
        // belongs after EngineVsBare.
        f.rt().loadSceneNow(levelScene);
        std::vector<double> frames, logic;
        for (int i = 0; i < 10; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            // engineStep returns the logic's time, while the clock around it takes in the drawing
            // and the swap as well.
            logic.push_back(f.engineStep());
            frames.push_back(milliseconds(t0, std::chrono::steady_clock::now()));
        }
        // Leaves out frame 0, so a slow first frame cannot raise the value it is compared with.
        double after = median(std::vector<double>(frames.begin() + 1, frames.end()));
        first.push_back(frames[0]);
        next.push_back(after);
        ratios.push_back(frames[0] / after);
        firstLogic.push_back(logic[0]);
        nextLogic.push_back(median(std::vector<double>(logic.begin() + 1, logic.end())));
    }
    state.counters["first_ms"] = median(first);
    state.counters["next_ms"] = median(next);
    state.counters["ratio"] = median(ratios);
    // Of which the logic (the scene's components starting, in the first frame).
    state.counters["first_logic_ms"] = median(firstLogic);
    state.counters["next_logic_ms"] = median(nextLogic);
    // Averaged over the loads, so a value of 1 would mean one mesh sent to the GPU again at each
    // load.
    state.counters["mesh_uploads"] = static_cast<double>(f.renderer->cache().meshUploads() - uploads) / static_cast<double>(state.iterations());
}
// A fixed number of loads, because the benchmark library would otherwise choose the count from the
// time of a whole turn, load included.
BENCHMARK(FirstFrameAfterLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

} // namespace
} // namespace limber
