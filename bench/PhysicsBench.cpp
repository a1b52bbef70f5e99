// Cost of one physics step with a pile of spheres falling into a walled pit,
// with and without trigger zones watching them.
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace limber;

// Puts one static box into the pit; it gets no Rigidbody, unlike the spheres. The trigger flag
// defaults to false, so the floor and walls stay solid and the zones have to ask for it.
void addBox(Runtime& rt, const glm::vec3& position, const glm::vec3& size, bool trigger = false) {
    SceneObject* o = rt.createObject("Box");
    o->transform().setPosition(position);
    auto* box = o->addComponent<BoxCollider>();
    box->setSize(size);
    box->setTrigger(trigger);
}

// Resets each sphere to a grid cell and clears its speed, so a new drop starts from rest. Every
// object passed in must carry a Rigidbody, because the result of getComponent is used unchecked.
void dropAll(const std::vector<SceneObject*>& spheres) {
    for (size_t i = 0; i < spheres.size(); ++i) {
        // Index digits choose the cell: i = 57 gives column 7 and row 5, so x = 2.7 and z = 0.5.
        // Neighbours sit 1.1 apart, which leaves a 0.1 gap between spheres of radius 0.5.
        float x = static_cast<float>(i % 10) * 1.1f - 5.f, z = static_cast<float>(i / 10 % 10) * 1.1f - 5.f;
        spheres[i]->transform().setPosition({x, 1.f + static_cast<float>(i / 100) * 1.1f + 0.05f * static_cast<float>(i % 7), z});
        spheres[i]->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
    }
}

void StepSpheres(benchmark::State& state) {
    Runtime rt;
    PhysicsWorld& physics = PhysicsWorld::of(rt);
    addBox(rt, {0, -0.5f, 0}, {14, 1, 14});
    // Two passes, with side -1 and then +1, add opposite walls centred 7 units from the middle.
    for (int side = -1; side <= 1; side += 2) {
        addBox(rt, {7.f * static_cast<float>(side), 2, 0}, {1, 5, 14});
        addBox(rt, {0, 2, 7.f * static_cast<float>(side)}, {14, 5, 1});
    }
    // Zones fill rows of four, 3 units apart: t = 5 lands at x = -1.5, z = -1.5.
    for (int t = 0; t < state.range(1); ++t) addBox(rt, {static_cast<float>(t % 4) * 3 - 4.5f, 0.5f, static_cast<float>(t / 4) * 3 - 4.5f}, {2, 1, 2}, true);
    std::vector<SceneObject*> spheres;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* o = rt.createObject("Sphere");
        o->addComponent<SphereCollider>()->setRadius(0.5f);
        o->addComponent<Rigidbody>();
        spheres.push_back(o);
    }
    dropAll(spheres);
    int steps = 0;
    for (auto _ : state) {
        physics.stepOnce();
        // Re-dropped every two seconds so that the pile keeps moving instead of going to sleep.
        if (++steps % 120 == 0) {
            state.PauseTiming();
            dropAll(spheres);
            state.ResumeTiming();
        }
    }
    // Counts one item per sphere per step, so the reported rate is sphere-steps per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(StepSpheres)->Args({100, 0})->Args({100, 8})->Unit(benchmark::kMicrosecond);

} // namespace
