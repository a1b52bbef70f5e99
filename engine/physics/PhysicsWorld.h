#pragma once
// The rigid-body world of a runtime, created on first use by a collider or a
// rigid body. It steps at a fixed rate in the systems' beforeUpdate:
//
//   scaled frame time is accumulated; for each fixed step (at most maxSubSteps a
//   frame, the rest is dropped so a stall never snowballs):
//     1. kinematic bodies, static colliders and triggers take their transforms;
//        a dynamic body whose transform was set by code is moved there
//     2. the simulation advances one fixed step
//     3. dynamic bodies write their pose to their transforms (no interpolation)
//     4. triggers are tested for exact overlap; contacts are read
//     5. onTriggerExit, onTriggerEnter and onCollisionEnter run on every active,
//        enabled component of both objects, once per start or end of a touch
//
// Trigger and collision moments go to the collider's object, and also to its
// rigid body's object when that is an ancestor. A trigger reports only objects
// where at least one side has a rigid body. A collider or body switched off or
// destroyed leaves the world at once, without exit moments; a moment whose
// peer went away during the same pass is skipped.
#include "engine/core/Runtime.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <memory>

namespace limber {

class CharacterJoint;
class Collider;
class Rigidbody;

class PhysicsWorld : public RuntimeSystem {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& of(Runtime& runtime);

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);
    double fixedStep() const { return fixedStep_; }
    static constexpr int maxSubSteps = 4;
    long long stepCount() const { return stepCount_; }

    // Whether objects on these two layers touch (both ways; every pair does until told).
    // Applies to solid contacts and to triggers alike; a body's layer is its own object's.
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // The nearest solid collider (and trigger, when asked) along the ray within maxDistance.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit = nullptr,
                 bool hitTriggers = false);

    // Advances by this much game time in fixed steps; beforeUpdate calls it with the frame's scaled time.
    void simulate(double seconds);
    // One fixed step, whatever time has been accumulated.
    void stepOnce();

    FrameSlot frameSlot() const override { return FrameSlot::Physics; }
    void beforeUpdate() override;

private:
    friend class CharacterJoint;
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void add(Collider& collider);
    void remove(Collider& collider);
    void changed(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void changed(Rigidbody& body);
    void motionChanged(Rigidbody& body);
    void add(CharacterJoint& joint);
    void remove(CharacterJoint& joint);
    void changed(CharacterJoint& joint);

    Runtime& runtime_;
    std::unique_ptr<Impl> impl_;
    double fixedStep_;
    double accumulator_ = 0;
    long long stepCount_ = 0;
    unsigned long long nextSerial_ = 0;
};

} // namespace limber
