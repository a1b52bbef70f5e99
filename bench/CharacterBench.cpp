// Dressing a character: loading a record of six pieces (two skinned, each with its
// own skeleton to rebind and destroy) and one frame of a dressed character whose
// pieces follow all 47 body shapes, in jeans and in a skirt (whose panels swing
// clear of the legs every frame). The frame counts heap allocations.
//   build/CharacterBench --benchmark_min_time=1
#include "engine/anim/Animator.h"
#include "engine/anim/FullBodyIK.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/Outfit.h"
#include "game/character/OutfitFollowBlendShapes.h"
#include "game/character/OutfitSystem.h"

#include <atomic>
#include "support/HeapCount.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <unistd.h>

namespace limber {
namespace {

namespace fs = std::filesystem;

struct Dressing {
    fs::path data = fs::temp_directory_path() / ("limber-character-bench-" + std::to_string(::getpid()));
    Runtime runtime{options()};
    SceneObject* rig = nullptr;
    OutfitSystem* system = nullptr;
    std::shared_ptr<LUMO_CharacterObject> records[2];

    static RuntimeOptions options() {
        RuntimeOptions o;
        o.dataDir = fs::temp_directory_path() / ("limber-character-bench-" + std::to_string(::getpid()));
        return o;
    }

    explicit Dressing(const char* bottom = "Outfit_Bottom_Jeans") {
        rig = runtime.instantiate(*runtime.assets().loadTemplate("CharacterRig"));
        system = rig->getComponent<OutfitSystem>();
        std::vector<OufitParam> pieces;
        for (auto [slot, name] : {std::pair{OutfitType::Top, "Outfit_Top_Hoodie"}, {OutfitType::Bottom, bottom},
                                  {OutfitType::Hat, "Outfit_Hat_Cap"}, {OutfitType::HairBack, "Outfit_HairBack_Short"},
                                  {OutfitType::HairFront, "Outfit_HairFront_Bangs"}, {OutfitType::Face, "Outfit_Face_Glasses"}}) {
            OufitParam p;
            p.type = slot;
            p.outfit = runtime.assets().loadTemplate(name);
            p.colors.fill(glm::vec4(0.5f, 0.4f, 0.3f, 1));
            pieces.push_back(p);
        }
        // Two records of one look, so that every load dresses the character anew.
        for (auto& r : records) {
            r = std::make_shared<LUMO_CharacterObject>();
            r->setOutfitParams(pieces);
            r->SkinColor.assign(LUMO_CharacterObject::skinColorCount, glm::vec4(0.9f, 0.7f, 0.6f, 1));
            r->EyeColor.assign(LUMO_CharacterObject::eyeColorCount, glm::vec4(0.3f, 0.5f, 0.8f, 1));
            r->EyeSocketPosition = {0, 0, -0.032f};
            r->Gender = 40;
        }
        runtime.step();
    }
    ~Dressing() {
        runtime.shutdown();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
};

void BM_LoadFromObject(benchmark::State& state) {
    Dressing d;
    int which = 0;
    for (auto _ : state) {
        d.system->LoadFromObject(d.records[which]);
        which ^= 1;
        state.PauseTiming();
        d.runtime.step(); // the replaced pieces are freed at the end of a frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFromObject)->Unit(benchmark::kMicrosecond);

// A piece whose 47 blend shapes are named after the body's, so that it follows every one.
void addFollowingSuit(Dressing& d) {
    const Mesh& body = *d.system->CharacterBody->sharedMesh();
    SceneObject* suit = d.runtime.createObject("Suit", d.rig);
    suit->setActive(false);
    auto* outfit = suit->addComponent<Outfit>();
    outfit->Type = OutfitType::Gloves;
    outfit->AttachPoint = "Root";
    auto* r = suit->addComponent<SkinnedMeshRenderer>();
    Mesh m;
    m.positions = {{0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}};
    m.indices = {0, 1, 2};
    for (int i = 0; i < body.blendShapeCount(); ++i) {
        std::string name = body.blendShapeName(i);
        m.blendShapes.push_back({"Suit" + name.substr(name.find('.')), std::vector<glm::vec3>(3, glm::vec3(0.001f)), {}});
    }
    r->setSharedMesh(std::make_shared<const Mesh>(std::move(m)));
    suit->addComponent<OutfitFollowBlendShapes>();
    suit->setActive(true);
}

// One frame of the dressed character's own logic (its animator and solver are engine
// work measured elsewhere): every piece follows the body's shapes.
// One frame of a dressed character: in jeans (0), or in a skirt (1), whose panels swing clear of the legs.
void BM_DressedCharacterFrame(benchmark::State& state) {
    Dressing d(state.range(0) == 0 ? "Outfit_Bottom_Jeans" : "Outfit_Bottom_Skirt");
    d.system->LoadFromObject(d.records[0]);
    addFollowingSuit(d);
    d.rig->getComponent<Animator>()->setEnabled(false);
    d.rig->getComponent<FullBodyIK>()->setEnabled(false);
    for (int i = 0; i < 3; ++i) d.runtime.step();
    size_t followed = 0;
    for (auto* f : d.rig->getComponentsInChildren<OutfitFollowBlendShapes>()) followed += f->shapes().size();
    long long before = bench::heapAllocations();
    long long frames = 0;
    float weight = 0;
    for (auto _ : state) {
        d.system->CharacterBody->setBlendShapeWeight(OutfitSystem::GenderShape, weight += 0.5f);
        d.runtime.step();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::heapAllocations() - before) / static_cast<double>(frames);
    state.counters["shapes_followed"] = static_cast<double>(followed);
}
BENCHMARK(BM_DressedCharacterFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace limber
