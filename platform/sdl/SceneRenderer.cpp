/*
 * Turns the drawables of one runtime into GL calls for one camera. A frame gathers lights, then
 * meshes into sorted lists of items, uploads their skin matrices in one texture and draws opaque
 * meshes, contact shadows, see-through meshes, particles and markers in that order. The light
 * count is part of a shader variant's number, so lights must be gathered before meshes. Programs
 * are built when a variant is first asked for and take the view's uniforms once per view number.
 * The gathered lists outlive the call that fills them, which lets a digest be followed by a draw
 * that does not gather again.
 */
#include "platform/sdl/SceneRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderList.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteMarker.h"
#include "platform/sdl/ShaderSources.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include "platform/sdl/GlApi.h"
#include <glm/gtc/type_ptr.hpp>

namespace limber {

namespace {
// Both shape arrays are uploaded at this full length once a mesh has a shape in use, so the
// shader's uShapeRange and uShapeWeight need room for as many.
constexpr int maxShapes = 8;

// The six planes of a view's frustum, pointing inwards (Gribb and Hartmann's extraction).
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    // glm stores columns, so row i is picked out of the four of them. The planes are left
    // unnormalised: outside() looks only at a sign, which the length of the normal does not
    // change.
    glm::vec4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    return {row[3] + row[0], row[3] - row[0], row[3] + row[1], row[3] - row[1], row[3] + row[2], row[3] - row[2]};
}

// Tests the box corner farthest along each inward normal. For the plane x >= -5, a box centred at
// x = -7 with half-width 1 gives -7 + 5 + 1 = -1 and is out; centred at -5.5 it gives 0.5 and
// stays. A box near a frustum corner can be kept though it is out of view, but one that reaches
// inside is not dropped.
bool outside(const std::array<glm::vec4, 6>& planes, const Bounds& b) {
    for (const glm::vec4& p : planes) {
        glm::vec3 n(p);
        float reach = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + reach < 0.f) return true;
    }
    return false;
}
// Each sampler keeps one unit for the life of its program. Code that selects another unit goes
// back to MainUnit afterwards, because drawItems binds the main texture without selecting a unit
// first.
enum TextureUnit { MainUnit = 0, BoneUnit = 1, ShapeUnit = 2, AccessoryUnit = 3 };

// Property names per zone of the zoned materials, in the order the shader reads them.
constexpr std::array<const char*, 10> skinZones = {
    "_SkinTone",    "_SkinUnderTone", "_BrowColor", "_LashesColor", "_FuzzColor", "_UnderwearBottomColor_Opacity",
    "_UnderwearTopColor_Opacity", "_Acc_Color_1", "_Acc_Color_2", "_Acc_Color_3"};
// Entry i of a zone list lands in Resolved::zones[i]. That array has ten slots, as many as the
// skin list fills, so a longer list needs a larger array.
constexpr std::array<const char*, 4> eyeZones = {"_InnerColor", "_OuterColor", "_PupilColor", "_ScleraColor"};
constexpr std::array<const char*, 5> outfitZones = {"_Color_1", "_Color_2", "_Color_3", "_Color_4", "_Color_5"};
} // namespace

// Looks up one set of names for all variants. A uniform that a variant lacks gets location -1,
// which glUniform calls ignore, so callers need not know what each variant contains.
bool SceneRenderer::Program::build(const std::string& name, const std::string& defines) {
    if (!shader.build(name, shaders::meshVertex, shaders::meshFragment, defines)) return false;
    model = shader.uniform("uModel");
    normalMatrix = shader.uniform("uNormalMatrix");
    viewProjection = shader.uniform("uViewProjection");
    color = shader.uniform("uColor");
    emission = shader.uniform("uEmission");
    gloss = shader.uniform("uGloss");
    lightDirection = shader.uniform("uLightDirection");
    lightColor = shader.uniform("uLightColor");
    lightRim = shader.uniform("uLightRim");
    ambient = shader.uniform("uAmbient");
    cameraPosition = shader.uniform("uCameraPosition");
    firstBone = shader.uniform("uFirstBone");
    shapeCount = shader.uniform("uShapeCount");
    shapeRange = shader.uniform("uShapeRange");
    shapeWeight = shader.uniform("uShapeWeight");
    zone = shader.uniform("uZone");
    eye = shader.uniform("uEye");
    hasAccessory = shader.uniform("uHasAccessory");
    // glUniform1i writes to the program in use, so this must come before the sampler units are
    // set. They are set once, as they are part of the program's own state.
    shader.use();
    glUniform1i(shader.uniform("uAccessory"), AccessoryUnit);
    glUniform1i(shader.uniform("uMainTex"), MainUnit);
    glUniform1i(shader.uniform("uBoneTex"), BoneUnit);
    glUniform1i(shader.uniform("uShapeTex"), ShapeUnit);
    return true;
}

// The names are still 0 if init() never created the textures, and then no GL call is made here.
// Otherwise the context must be current.
SceneRenderer::~SceneRenderer() {
    if (boneTexture_) glDeleteTextures(1, &boneTexture_);
    if (noShapes_) glDeleteTextures(1, &noShapes_);
}

// Leaves the variant's program in use. A variant that failed to build is remembered and gives null
// from then on, so a broken shader is not compiled again for each item. view_ must be set, since
// the view's uniforms are read through it.
SceneRenderer::Program* SceneRenderer::use(int variant) {
    if (variant < 0 || variant >= variantCount || failed_[static_cast<size_t>(variant)]) return nullptr;
    auto& slot = programs_[static_cast<size_t>(variant)];
    if (!slot) {
        // The number is taken apart as variantOf() put it together. With four lights at most, 25
        // is kind 25 / 16 = 1, deformed as 25 / 8 = 3 is odd, untextured as 25 / 4 = 6 is even,
        // with 25 % 4 + 1 = 2 lights.
        bool deformed = deformedVariant(variant);
        bool textured = texturedVariant(variant);
        int lights = lightsOfVariant(variant);
        int kind = kindOfVariant(variant);
        std::string defines = "#define LIGHTS " + std::to_string(lights) + "\n#define KIND " + std::to_string(kind) +
                              "\n#define BONES_PER_ROW " + std::to_string(bonesPerRow) + "\n";
        if (deformed) defines += "#define DEFORMED 1\n";
        if (textured) defines += "#define TEXTURED 1\n";
        auto p = std::make_unique<Program>();
        if (!p->build("mesh (" + std::string(deformed ? "deformed, " : "") + (textured ? "textured, " : "") +
                          std::to_string(lights) + " lights, shading " + std::to_string(kind) + ")",
                      defines)) {
            failed_[static_cast<size_t>(variant)] = true;
            return nullptr;
        }
        slot = std::move(p);
        ++programsBuilt_;
    }
    Program* p = slot.get();
    p->shader.use();
    // Uniforms stay in a program between uses, so camera and lights are sent only the first time
    // it is used in a view. A change to them within one view number would not reach a program
    // already used.
    if (p->view != viewNumber_) {
        p->view = viewNumber_;
        glm::mat4 vp = view_->viewProjection();
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
        glUniform3fv(p->lightDirection, lightCount_, glm::value_ptr(lightDirections_[0]));
        glUniform3fv(p->lightColor, lightCount_, glm::value_ptr(lightColors_[0]));
        if (p->lightRim >= 0) glUniform1fv(p->lightRim, lightCount_, lightRims_.data());
        glUniform3fv(p->ambient, 1, glm::value_ptr(ambient_));
        glUniform3fv(p->cameraPosition, 1, glm::value_ptr(view_->position));
    }
    return p;
}

bool SceneRenderer::init(bool buildShaders) {
    if (buildShaders) {
        // The common case is built now, so that a broken shader shows at start.
        CameraView probe;
        // use() reads the camera through view_, so a default one stands in while the program is
        // built. The first draw() raises the view number, which replaces the uniforms set from it.
        view_ = &probe;
        bool ok = use(0) != nullptr;
        view_ = nullptr;
        if (!ok) return false;
    }
    // A second call ends here, so the textures are created once.
    if (boneTexture_) return true;
    // Float textures are read with texelFetch only: OpenGL ES does not filter them.
    glGenTextures(1, &boneTexture_);
    glBindTexture(GL_TEXTURE_2D, boneTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const std::vector<glm::mat4> row(bonesPerRow, glm::mat4(1.f));
    // A matrix takes four RGBA texels, one per column, so 64 matrices make a row 256 texels wide.
    // Matrix 70 lies in row 1 at texels 24 to 27.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, bonesPerRow * 4, 1, 0, GL_RGBA, GL_FLOAT, row.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenTextures(1, &noShapes_);
    GpuMesh::specifyShapeTexture(noShapes_, 1, nullptr);
    noAccessory_ = std::make_unique<GpuTexture>();
    // Clear, so that a skin without an accessory shows none even if its flag were wrong.
    Texture none(2, 2, glm::vec4(0.f));
    none.repeat = true;
    noAccessory_->upload(none);
    skin_.reserve(64);
    bones_.reserve(256);
    opaque_.reserve(512);
    transparent_.reserve(128);
    markers_.reserve(64);
    return true;
}

// Sets the state of the pass it imitates, draws, then turns culling off and depth writes on.
// Blending stays as the chosen pass had it; draw() sets its own before each pass.
bool SceneRenderer::warmUp(int variant, bool seeThrough, const GpuMesh& mesh, unsigned texture) {
    CameraView probe;
    view_ = &probe;
    Program* p = use(variant);
    view_ = nullptr;
    if (!p) return false;
    p->view = -1; // the next view sets its own uniforms
    // These settings repeat those of draw() and must change with them, or the driver prepares code
    // for a state that no frame uses.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    if (seeThrough) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glActiveTexture(GL_TEXTURE0 + AccessoryUnit);
    glBindTexture(GL_TEXTURE_2D, noAccessory_ ? noAccessory_->id() : texture);
    glActiveTexture(GL_TEXTURE0 + MainUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
    const glm::mat4 identity(1.f);
    glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, glm::value_ptr(glm::mat3(1.f)));
    if (deformedVariant(variant)) {
        // One row of skin matrices, as a view with bones uploads them.
        bones_.assign(bonesPerRow, identity);
        glActiveTexture(GL_TEXTURE0 + BoneUnit);
        glBindTexture(GL_TEXTURE_2D, boneTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, bonesPerRow * 4, 1, 0, GL_RGBA, GL_FLOAT, bones_.data());
        // This is the buffer that digest() fills, so a warm-up must not come between a digest()
        // and the prepared draw that relies on it.
        bones_.clear();
        glActiveTexture(GL_TEXTURE0 + ShapeUnit);
        glBindTexture(GL_TEXTURE_2D, mesh.shapeTexture());
        glActiveTexture(GL_TEXTURE0 + MainUnit);
        glUniform1i(p->firstBone, 0);
        glUniform1i(p->shapeCount, 0);
    }
    mesh.bind();
    mesh.draw(0);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    // glClear obeys the depth mask: left off, the next depth clear would do nothing.
    glDepthMask(GL_TRUE);
    return true;
}

// Copies a material's properties once per revision and returns the copy until the revision
// changes. Items keep the address of the result; an unordered_map leaves elements in place when it
// grows, so only erasing an entry breaks such a pointer.
const SceneRenderer::Resolved& SceneRenderer::resolve(const Material* material) {
    if (!material) return defaultMaterial_;
    Resolved& r = materials_[material->id()];
    r.usedAt = viewNumber_;
    if (r.revision != material->revision()) {
        r.revision = material->revision();
        r.color = material->baseColor();
        r.emission = material->emission();
        r.gloss = material->glossiness();
        r.texture = material->mainTexture();
        r.kind = static_cast<int>(material->shading());
        // Zones and accessory are emptied first, so that a material that changed its shading kind
        // keeps none of the old kind's colours or texture.
        r.zones.fill(glm::vec4(0.f));
        r.accessory.reset();
        switch (material->shading()) {
        case MaterialShading::Plain: break;
        case MaterialShading::Skin:
            for (size_t i = 0; i < skinZones.size(); ++i) r.zones[i] = material->getColor(skinZones[i]);
            r.accessory = material->getTexture("_Accessory");
            break;
        case MaterialShading::Eye:
            for (size_t i = 0; i < eyeZones.size(); ++i) r.zones[i] = material->getColor(eyeZones[i]);
            r.eye[0] = {material->getFloat("_PupilSize", 0.4f), material->getFloat("_IrisSize", 0.6f),
                        material->getFloat("_OuterIrisColorSharpness", 2.f), material->getFloat("_InnerIrisColorShapness", 2.f)};
            r.eye[1] = material->getVector("_InnerIrisColorOffset");
            break;
        case MaterialShading::Outfit:
            for (size_t i = 0; i < outfitZones.size(); ++i) r.zones[i] = material->getColor(outfitZones[i]);
            break;
        }
    }
    return r;
}

// With 100 views and view number 500, an entry last used at 399 goes and one used at 400 stays.
// The gathered lists may still point at erased entries until the next collect() clears them, so
// they must not be drawn after that.
void SceneRenderer::forgetUnusedMaterials(long long views) {
    for (auto it = materials_.begin(); it != materials_.end();)
        it = it->second.usedAt + views < viewNumber_ ? materials_.erase(it) : std::next(it);
}

// Needs lightCount_ from gatherLights(), as it goes into each item's variant. Clearing the lists
// keeps their storage for the next view.
void SceneRenderer::collect(const Runtime& runtime, const CameraView& view) {
    opaque_.clear();
    transparent_.clear();
    bones_.clear();
    const auto planes = frustumPlanes(view.viewProjection());
    for (MeshRenderer* r : RenderList<MeshRenderer>::items(runtime)) {
        // The list can hold renderers of other runtimes, hence the comparison by address.
        if (&r->runtime() != &runtime || !r->isActiveAndEnabled() || !view.draws(r->sceneObject().layer())) continue;
        const GpuMesh* mesh = cache_.mesh(r->sharedMesh());
        if (!mesh) continue;
        SkinnedMeshRenderer* skinned = r->asSkinned();
        // A skinned renderer with neither bones in use nor shapes in its mesh is drawn, and
        // culled, as a rigid one.
        bool deformed = skinned && (skinned->usesBones() || mesh->blendShapeCount() > 0);
        Bounds bounds = r->worldBounds();
        // A skinned body's box is its bind pose; a pose far from it must not vanish at the edge.
        if (!deformed && outside(planes, bounds)) continue;
        float distance = glm::length(bounds.center - view.position);
        int firstBone = -1;
        if (deformed && skinned->usesBones()) {
            skinned->skinMatrices(skin_);
            // The position in the shared buffer before appending. Two bodies with 30 and 50
            // matrices get 0 and 30, and the shader adds this offset through uFirstBone.
            firstBone = static_cast<int>(bones_.size());
            bones_.insert(bones_.end(), skin_.begin(), skin_.end());
        }
        const auto& materials = r->sharedMaterials();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            // Submeshes past the end of the material list reuse its last entry: three submeshes
            // with two materials take 0, 1 and 1. An empty list gives null, which resolve()
            // answers with the default material.
            const Material* m = materials.empty() ? nullptr
                                                  : materials[std::min(static_cast<size_t>(s), materials.size() - 1)].get();
            const Resolved& resolved = resolve(m);
            int variant = variantOf(resolved.kind, deformed, resolved.texture != nullptr, lightCount_);
            Item item{r, mesh, &resolved, s, variant, distance, firstBone};
            // Only the plain kind can be see-through; skin, eye and outfit materials go to the
            // opaque list whatever their alpha. The limit just under 1 keeps rounding from moving
            // a solid colour to the blended pass.
            bool seeThrough = resolved.kind == 0 && resolved.color.a < 0.999f;
            (seeThrough ? transparent_ : opaque_).push_back(item);
        }
    }
    // Near to far, so that the depth test rejects hidden pixels before they are shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        // Variant comes before distance, so a program is switched to once in the pass at most.
        if (a.variant != b.variant) return a.variant < b.variant;
        return a.distance < b.distance;
    });
    // Blending depends on order, so see-through items go strictly far to near, even if that means
    // switching programs more often.
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void SceneRenderer::gatherLights(const Runtime& runtime, const CameraView& view) {
    ambient_ = glm::vec3(0.f);
    int count = 0;
    for (Light* l : RenderList<Light>::items(runtime)) {
        if (&l->runtime() != &runtime || !l->isActiveAndEnabled()) continue;
        // A light lights the views that draw its layer, so that a preview stage keeps its own lighting.
        if (!view.draws(l->sceneObject().layer())) continue;
        ambient_ += glm::vec3(l->ambient);
        // Goes on rather than stopping: lights past the fourth give no direct light but still add
        // their ambient above.
        if (count == maxLights) continue;
        glm::vec3 d = l->direction();
        // Normalising a zero vector would give NaN and spoil the shading, so a light without a
        // direction shines straight down.
        lightDirections_[static_cast<size_t>(count)] = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0, -1, 0);
        lightColors_[static_cast<size_t>(count)] = glm::vec3(l->color) * l->intensity;
        lightRims_[static_cast<size_t>(count)] = std::max(0.f, l->rim);
        ++count;
    }
    if (count == 0) {
        // No light in the scene: light from over the viewer's shoulder so that shapes still read.
        glm::vec3 right = glm::normalize(glm::cross(view.up, view.forward));
        // For a camera looking along +z with +y up, this is (0.4, -0.8, 1) before normalising,
        // about (0.30, -0.60, 0.75). The up vector must not be parallel to forward, or there is no
        // right vector to use.
        lightDirections_[0] = glm::normalize(view.forward - view.up * 0.8f + right * 0.4f);
        lightColors_[0] = glm::vec3(0.75f);
        lightRims_[0] = Light::defaultRim;
        ambient_ = glm::vec3(0.4f);
        count = 1;
    }
    // Stays within 1 to 4. A count of 0 would make variantOf() subtract one and land on the
    // variant before.
    lightCount_ = count;
}

// Called with the program in use, once per renderer rather than per submesh. The item must come
// from a skinned renderer, which collect() ensures by giving deformed variants to no other.
void SceneRenderer::setDeformation(const Program& p, const Item& item) {
    SkinnedMeshRenderer& r = *item.renderer->asSkinned();
    const GpuMesh& mesh = *item.mesh;
    // -1: placed by the renderer's own transform.
    glUniform1i(p.firstBone, item.firstBone);
    // Each sampler always has a texture of its kind, even one the draw does not read: what
    // a software renderer's code is built for includes every sampler's texture, and the
    // code built ahead (warmUp) then serves.
    glActiveTexture(GL_TEXTURE0 + BoneUnit);
    glBindTexture(GL_TEXTURE_2D, boneTexture_);
    // The strongest few shapes that move something; the rest are too many to add per vertex.
    std::array<glm::ivec4, maxShapes> range{};
    std::array<float, maxShapes> weight{};
    int used = 0;
    // The renderer's weights and the mesh's shapes can differ in number; only indices present in
    // both are read.
    int shapes = std::min(mesh.blendShapeCount(), static_cast<int>(r.blendShapeWeights.size()));
    for (int s = 0; s < shapes; ++s) {
        float w = r.blendShapeWeights[static_cast<size_t>(s)] / SkinnedMeshRenderer::fullWeight;
        const glm::ivec4* at = mesh.uploaded(s);
        // A NaN or infinite weight would ruin the vertex positions, and a shape without an
        // uploaded range has no data to point at.
        if (w == 0.f || !std::isfinite(w) || !at) continue;
        if (used < maxShapes) {
            range[static_cast<size_t>(used)] = *at;
            weight[static_cast<size_t>(used++)] = w;
            continue;
        }
        // Reached only with all slots taken, so no unused zero is mistaken for the weakest.
        // Strength ignores sign: -0.3 replaces a held 0.05, while an equal weight leaves the held
        // one.
        auto weakest = std::min_element(weight.begin(), weight.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
        if (std::abs(w) > std::abs(*weakest)) {
            range[static_cast<size_t>(weakest - weight.begin())] = *at;
            *weakest = w;
        }
    }
    glUniform1i(p.shapeCount, used);
    if (used > 0) {
        glUniform4iv(p.shapeRange, maxShapes, glm::value_ptr(range[0]));
        glUniform1fv(p.shapeWeight, maxShapes, weight.data());
    }
    glActiveTexture(GL_TEXTURE0 + ShapeUnit);
    glBindTexture(GL_TEXTURE_2D, mesh.shapeTexture() ? mesh.shapeTexture() : noShapes_);
    glActiveTexture(GL_TEXTURE0 + MainUnit);
}

// Remembers what was last set and sends only what differs from it. The memory starts empty on each
// call, since other passes may have changed the program, textures or vertex array in between.
void SceneRenderer::drawItems(std::vector<Item>& items, FrameStats& stats) {
    int currentVariant = -1;
    Program* p = nullptr;
    const Resolved* material = nullptr;
    const GpuMesh* mesh = nullptr;
    MeshRenderer* renderer = nullptr;
    glActiveTexture(GL_TEXTURE0 + MainUnit);
    for (const Item& item : items) {
        if (item.variant != currentVariant) {
            currentVariant = item.variant;
            p = use(item.variant);
            // Material and renderer uniforms belong to a program, so both are sent again after a
            // switch. The bound mesh is not program state and is kept.
            material = nullptr;
            renderer = nullptr;
        }
        // Items whose program did not build are left out; the others still draw.
        if (!p) continue;
        if (item.material != material) {
            material = item.material;
            glUniform4fv(p->color, 1, glm::value_ptr(material->color));
            glUniform4fv(p->emission, 1, glm::value_ptr(material->emission));
            glUniform1f(p->gloss, material->gloss);
            if (material->kind != 0) {
                glUniform4fv(p->zone, static_cast<GLsizei>(material->zones.size()), glm::value_ptr(material->zones[0]));
                glUniform4fv(p->eye, static_cast<GLsizei>(material->eye.size()), glm::value_ptr(material->eye[0]));
            }
            if (material->kind == static_cast<int>(MaterialShading::Skin)) {
                glUniform1i(p->hasAccessory, material->accessory ? 1 : 0);
                glActiveTexture(GL_TEXTURE0 + AccessoryUnit);
                glBindTexture(GL_TEXTURE_2D, material->accessory ? cache_.texture(material->accessory) : noAccessory_->id());
                glActiveTexture(GL_TEXTURE0 + MainUnit);
            }
            // Nothing is unbound for a material without a texture: its variant is compiled without
            // TEXTURED.
            if (material->texture) glBindTexture(GL_TEXTURE_2D, cache_.texture(material->texture));
        }
        if (item.mesh != mesh) {
            mesh = item.mesh;
            mesh->bind();
        }
        if (item.renderer != renderer) {
            renderer = item.renderer;
            glm::mat4 model = renderer->transform().worldMatrix();
            // The inverse transpose keeps normals at right angles to the surface under uneven
            // scale: a stretch of 2 along x turns into 0.5 for the normal's x.
            glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(model));
            glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
            if (deformedVariant(item.variant)) setDeformation(*p, item);
        }
        stats.add(mesh->draw(item.subMesh));
    }
    // The index buffer binding is stored in the vertex array, so one left bound could be altered
    // by a later buffer upload.
    glBindVertexArray(0);
}

void SceneRenderer::drawShadows(const Runtime& runtime, const CameraView& view, FrameStats& stats) {
    if (!contactShadows_) return;
    shadowCasters_.gather(runtime, view.cullingMask, shadows_);
    if (shadows_.empty()) return;
    // Just above the ground, so that the depth test keeps them on it and off what stands on it.
    constexpr float lift = 0.004f;
    batch_.begin(view.viewProjection(), &stats);
    unsigned white = cache_.whiteTexture();
    for (const ContactShadow& s : shadows_) {
        // The quad lies flat in the xz plane with sides of twice the radius, centred on the
        // caster.
        glm::vec3 c = s.center + glm::vec3(0.f, lift, 0.f);
        float r = s.radius;
        const glm::vec3 corners[4] = {c + glm::vec3(-r, 0, -r), c + glm::vec3(r, 0, -r), c + glm::vec3(r, 0, r), c + glm::vec3(-r, 0, r)};
        batch_.quad(corners, {0, 0, 1, 1}, {0.f, 0.f, 0.f, s.opacity}, QuadMode::Shadow, white);
    }
    batch_.flush();
}

void SceneRenderer::drawParticles(const Runtime& runtime, const CameraView& view, FrameStats& stats) {
    const auto& effects = RenderList<ParticleEffect>::items(runtime);
    if (effects.empty()) return;
    // The first two columns of the inverse view matrix are the camera's right and up axes in the
    // world; quads built on them face the viewer.
    glm::mat4 toWorld = glm::inverse(view.view);
    glm::vec3 right = glm::vec3(toWorld[0]), up = glm::vec3(toWorld[1]);
    batch_.begin(view.viewProjection(), &stats);
    unsigned white = cache_.whiteTexture();
    for (ParticleEffect* e : effects) {
        if (&e->runtime() != &runtime || !e->isActiveAndEnabled() || !view.draws(e->sceneObject().layer())) continue;
        bool square = e->shape == ParticleShape::Square;
        for (const Particle& p : e->particles()) {
            float t = p.age / p.lifetime;
            glm::vec4 c = p.color;
            // Fades in a straight line over the lifetime: a colour alpha of 0.8 is 0.6 after a
            // quarter of it.
            if (e->fadeOut) c.a *= 1.f - t;
            float half = p.size * 0.5f;
            if (half <= 0.f || c.a <= 0.f) continue;
            float angle = square ? p.spin + p.age * 6.f : 0.f;
            // a and b are half-edges at right angles, turned together by the angle. Squares then
            // have b scaled by 0.2 to 1, so the quad gets thin but does not vanish.
            glm::vec3 a = (right * std::cos(angle) + up * std::sin(angle)) * half;
            glm::vec3 b = (up * std::cos(angle) - right * std::sin(angle)) * half;
            // Tumbling confetti: the quad narrows and widens as if it turned over.
            if (square) b *= std::abs(std::cos(p.spin * 3.f + p.age * 9.f)) * 0.8f + 0.2f;
            const glm::vec3 corners[4] = {p.position - a - b, p.position + a - b, p.position + a + b, p.position - a + b};
            batch_.quad(corners, {0, 0, 1, 1}, c, square ? QuadMode::Flat : QuadMode::SoftDot, white);
        }
    }
    batch_.flush();
}

void SceneRenderer::drawMarkers(const Runtime& runtime, const CameraView& view, FrameStats& stats) {
    markers_.clear();
    for (SpriteMarker* m : RenderList<SpriteMarker>::items(runtime))
        if (&m->runtime() == &runtime && m->isActiveAndEnabled() && view.draws(m->sceneObject().layer()))
            markers_.push_back({m, glm::length(m->transform().position() - view.position)});
    if (markers_.empty()) return;
    // Markers under the scene first, then the ones drawn on top; far before near within each.
    std::sort(markers_.begin(), markers_.end(), [](const MarkerItem& a, const MarkerItem& b) {
        // The split by onTop comes first, so the depth test is switched once at most. A marker on
        // top with order 0 is still drawn after one under the scene with order 5.
        if (a.marker->onTop != b.marker->onTop) return !a.marker->onTop;
        if (a.marker->sortingOrder != b.marker->sortingOrder) return a.marker->sortingOrder < b.marker->sortingOrder;
        return a.distance > b.distance;
    });
    glm::mat4 toWorld = glm::inverse(view.view);
    glm::vec3 camRight = glm::vec3(toWorld[0]), camUp = glm::vec3(toWorld[1]);
    batch_.begin(view.viewProjection(), &stats);
    bool depthOff = false;
    glEnable(GL_DEPTH_TEST);
    for (const MarkerItem& item : markers_) {
        const SpriteMarker& m = *item.marker;
        if (m.onTop != depthOff) {
            // Quads wait in the batch until a flush, so those queued so far must be drawn before
            // the depth test changes under them.
            batch_.flush();
            depthOff = m.onTop;
            if (depthOff) glDisable(GL_DEPTH_TEST);
            else glEnable(GL_DEPTH_TEST);
        }
        glm::vec3 center = m.transform().position();
        glm::vec3 right = camRight, up = camUp;
        if (!m.faceCamera) {
            // Normalised, so that the transform's scale does not stretch the axes; the size comes
            // from worldSize() alone.
            right = glm::normalize(m.transform().right());
            up = glm::normalize(m.transform().up());
        }
        float half = m.worldSize() * 0.5f;
        const glm::vec3 corners[4] = {center + (-right - up) * half, center + (right - up) * half, center + (right + up) * half,
                                      center + (-right + up) * half};
        QuadMode mode = m.sprite ? QuadMode::Texture
                        : m.shape == MarkerShape::Ring   ? QuadMode::Ring
                        : m.shape == MarkerShape::Square ? QuadMode::Flat
                                                         : QuadMode::Disc;
        batch_.quad(corners, {0, 0, 1, 1}, m.color, mode, m.sprite ? cache_.texture(m.sprite) : cache_.whiteTexture());
    }
    batch_.flush();
    // The last markers may have left the depth test off.
    glEnable(GL_DEPTH_TEST);
}

namespace {
// FNV-1a over the bytes of plain values.
struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        // Hashes the raw bytes, so T must have no padding: its undefined contents could make equal
        // values differ.
        bytes(&v, sizeof v);
    }
};
} // namespace

// Gathers lights and meshes as draw() does and leaves them in place, so a draw of the same view
// may follow as prepared. When particles or markers make it return 0, nothing was gathered and
// that draw must gather for itself.
std::uint64_t SceneRenderer::digest(const Runtime& runtime, const CameraView& view) {
    for (ParticleEffect* e : RenderList<ParticleEffect>::items(runtime))
        if (&e->runtime() == &runtime && e->isActiveAndEnabled() && view.draws(e->sceneObject().layer())) return 0;
    for (SpriteMarker* m : RenderList<SpriteMarker>::items(runtime))
        if (&m->runtime() == &runtime && m->isActiveAndEnabled() && view.draws(m->sceneObject().layer())) return 0;
    gatherLights(runtime, view);
    collect(runtime, view);
    Digest d;
    d.add(view.view);
    d.add(view.projection);
    d.add(view.clearColor);
    d.add(view.clear);
    d.add(lightCount_);
    d.add(ambient_);
    d.add(lightDirections_);
    d.add(lightColors_);
    for (const auto* items : {&opaque_, &transparent_})
        for (const Item& item : *items) {
            // Addresses stand for identity here, so a digest can be compared only with others from
            // the same run.
            d.add(item.renderer);
            d.add(item.mesh);
            d.add(item.subMesh);
            d.add(item.variant);
            d.add(item.firstBone);
            d.add(item.renderer->transform().worldMatrix());
            const Resolved& m = *item.material;
            d.add(&m);
            d.add(m.revision);
            // Textures carry their own revisions, which catches pixels that change while the
            // material stays as it was.
            if (m.texture) d.add(m.texture->revision());
            if (m.accessory) d.add(m.accessory->revision());
            if (SkinnedMeshRenderer* skinned = item.renderer->asSkinned())
                d.bytes(skinned->blendShapeWeights.data(), skinned->blendShapeWeights.size() * sizeof(float));
        }
    d.bytes(bones_.data(), bones_.size() * sizeof(glm::mat4));
    // 0 is kept for views that cannot be summed up, so a sum that happens to be 0 becomes 1.
    return d.h == 0 ? 1 : d.h;
}

void SceneRenderer::draw(const Runtime& runtime, const CameraView& view, FrameStats& stats, bool prepared) {
    // A new number makes each program's uniforms out of date, so use() sends them again, even for
    // the same camera.
    ++viewNumber_;
    view_ = &view;
    if (!prepared) {
        gatherLights(runtime, view);
        collect(runtime, view);
    }
    if (!bones_.empty()) {
        // Whole rows, as many as a power of two: a software renderer builds its vertex code
        // anew for a texture whose size is one and not the other.
        size_t rows = std::bit_ceil((bones_.size() + bonesPerRow - 1) / bonesPerRow);
        // The upload reads whole rows, so the buffer must be as long. 150 matrices need 3 rows,
        // rounded up to 4, and 106 identities fill the 256. They go at the end, so the offsets
        // held by items stay right.
        bones_.resize(rows * bonesPerRow, glm::mat4(1.f));
        glActiveTexture(GL_TEXTURE0 + BoneUnit);
        glBindTexture(GL_TEXTURE_2D, boneTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, bonesPerRow * 4, static_cast<GLsizei>(rows), 0, GL_RGBA, GL_FLOAT, bones_.data());
        glActiveTexture(GL_TEXTURE0 + MainUnit);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // see the winding in Mesh.h under the engine's axes
    glDisable(GL_BLEND);
    drawItems(opaque_, stats);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still hidden by opaque ones but do not write depth, so they cannot
    // cut out what is blended after them.
    glDepthMask(GL_FALSE);
    // The batch's quads are drawn without culling, so their winding and the side they are seen
    // from do not matter. It is on again only for the see-through meshes.
    glDisable(GL_CULL_FACE);
    // Drawn once the opaque meshes have filled the depth buffer, and before see-through meshes so
    // that these blend over the shadows.
    drawShadows(runtime, view, stats);
    glEnable(GL_CULL_FACE);
    drawItems(transparent_, stats);
    glDisable(GL_CULL_FACE);
    drawParticles(runtime, view, stats);
    drawMarkers(runtime, view, stats);
    // Depth writes go back on for the caller, whose next depth clear depends on them.
    glDepthMask(GL_TRUE);
}

} // namespace limber
