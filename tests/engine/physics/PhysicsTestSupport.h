/*
 * Objects are made through the runtime and returned as plain pointers for the test to move, extend
 * or destroy. A box gets no Rigidbody and is static until a test adds one, while a ball comes with
 * a body.
 */
#pragma once
// Helpers for the physics tests: objects with colliders in one call, and a
// component that writes down every trigger and collision moment it gets.
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace limber::test {

// Entries keep the order in which the moments arrived, and tests compare the whole list.
class ContactRecorder : public Component {
public:
    std::vector<std::string> journal; // "enter Other", "exit Other", "hit Other"
    // One for each "hit" entry, in the same order.
    std::vector<Collision> hits;

    void onTriggerEnter(Collider& other) override { journal.push_back("enter " + other.sceneObject().name()); }
    void onTriggerExit(Collider& other) override { journal.push_back("exit " + other.sceneObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        // The name is copied as text, so the entry stays readable after the other object is gone.
        journal.push_back("hit " + c.collider->sceneObject().name());
        hits.push_back(c);
    }
    // Matches the whole entry, so "hit Ball" doesn't count "hit Ball2".
    int count(const std::string& entry) const {
        int n = 0;
        for (auto& e : journal) n += e == entry;
        return n;
    }
};

inline SceneObject* makeBox(Runtime& rt, const std::string& name, const glm::vec3& position, const glm::vec3& size,
                            bool trigger = false) {
    SceneObject* o = rt.createObject(name);
    o->transform().setPosition(position);
    auto* box = o->addComponent<BoxCollider>();
    box->setSize(size);
    box->setTrigger(trigger);
    return o;
}

// Dynamic unless told otherwise, so it falls as soon as the runtime plays.
inline SceneObject* makeBall(Runtime& rt, const std::string& name, const glm::vec3& position, float radius = 0.5f,
                             bool kinematic = false) {
    SceneObject* o = rt.createObject(name);
    o->transform().setPosition(position);
    o->addComponent<SphereCollider>()->setRadius(radius);
    o->addComponent<Rigidbody>()->setKinematic(kinematic);
    return o;
}

} // namespace limber::test
