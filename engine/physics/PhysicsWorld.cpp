/*
 * Steps a Bullet world at a fixed rate for the components registered with it and reports touches
 * back to them. Registration and change calls mostly mark work as dirty; refresh does it later in
 * the order colliders, bodies, joints, because each stage uses what the one before it made. A step
 * copies transforms in, runs Bullet, copies poses out, compares the touching pairs with those of
 * the step before and raises events from the differences. The component lists hold plain pointers,
 * so a component has to be removed before it dies; events hold weak handles instead.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/RuntimeModule.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <new>
#include <utility>

namespace limber {

namespace {

// Two objects pair up only if each one's group is in the other's mask. Static and kinematic
// objects use kStaticGroup with the mask kAll ^ kStaticGroup, so they don't pair among themselves,
// while dynamic bodies accept all groups.
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kAll = btBroadphaseProxy::AllFilter;

// A trigger touches when the shapes meet within this. Solid contacts count from the moment Bullet
// keeps a contact point (a couple of centimetres ahead), since its solver already acts on them there.
constexpr float kTouchDistance = 1e-3f;
// Keeps a shape from collapsing when an object is scaled to zero along an axis.
constexpr float kMinScale = 1e-4f;

using PairKey = std::pair<Collider*, Collider*>;


// Carries no scale, because a Bullet transform is meant to be rigid; scale goes into the shape
// instead, in makeShape.
btTransform poseOf(const Transform& t) { return btTransform(toBt(t.rotation()), toBt(t.position())); }

// The centre is scaled first and rotated after, as a point in the object's frame is. With position
// (1, 0, 0), a quarter turn about z, scale 2 and centre (1, 0, 0), the offset becomes (2, 0, 0),
// then (0, 2, 0), and the pose sits at (1, 2, 0).
btTransform colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return btTransform(toBt(t.rotation()), toBt(t.position() + t.rotation() * (c.center() * t.lossyScale())));
}

// True for a drift below 1e-5 units and a negligible turn. The absolute value is needed because q
// and -q are the same rotation, yet their dot product is -1.
bool samePose(const Transform& t, const glm::vec3& position, const glm::quat& rotation) {
    glm::vec3 d = t.position() - position;
    return glm::dot(d, d) < 1e-10f && std::abs(glm::dot(t.rotation(), rotation)) > 1.f - 1e-6f;
}

glm::vec3 absScale(const glm::vec3& s) {
    return glm::max(glm::abs(s), glm::vec3(kMinScale));
}

// Bakes the object's scale into a new shape. Bullet wants half extents for a box and, for a
// capsule, the length without its caps. Spheres stay round by taking the largest scale. A mirrored
// object has the same shape as its unmirrored twin, since the scale's sign is dropped.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s, const glm::vec3& scale) {
    glm::vec3 k = absScale(scale);
    switch (s.kind) {
    case ColliderShape::Kind::Box: return std::make_unique<btBoxShape>(toBt(s.size * k * 0.5f));
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(s.radius * std::max({k.x, k.y, k.z}));
    case ColliderShape::Kind::Capsule: {
        int axis = std::clamp(s.axis, 0, 2);
        // The radius follows the larger of the two scales across the axis. A capsule along y with
        // radius 0.5, height 2 and scale (2, 1, 1) gets across = 2 and radius 1, so straight =
        // max(0, 2 - 2) = 0 and it ends up as a ball of radius 1.
        float across = std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
        float radius = s.radius * across;
        float straight = std::max(0.f, s.height * k[axis] - 2.f * radius);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
        return std::make_unique<btCapsuleShape>(radius, straight);
    }
    }
    return std::make_unique<btSphereShape>(0.5f);
}

// Bullet's damping keeps (1 - d)^dt of the velocity each step; drag keeps 1 / (1 + drag dt).
float bulletDamping(float drag, double step) {
    if (drag <= 0) return 0;
    // Solves (1 - d)^step = keep for d. With drag 1 and a step of 1/60, keep is 60/61, about
    // 0.984, and d = 1 - keep^60, about 0.63. The result depends on the step length, which is why
    // the step is passed down to wherever a body is built.
    double keep = 1.0 / (1.0 + drag * step);
    return static_cast<float>(std::clamp(1.0 - std::pow(keep, 1.0 / step), 0.0, 1.0));
}

// Calls each component that is still alive, active and enabled when its turn comes, so one
// switched off by an earlier call is passed over and one added meanwhile is not called. The
// scratch list belongs to the caller, which lets its memory be reused.
void raiseOn(SceneObject& object, std::vector<Ref<Component>>& scratch, const auto& call) {
    // A snapshot: moments may add or remove components.
    scratch.clear();
    for (auto& c : object.components()) scratch.emplace_back(c.get());
    for (auto& r : scratch)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) call(*c);
}

// An object without an owner counts as layer 0; the bodies of warmUp are such objects. A body uses
// the layer of the object that holds its Rigidbody, even for parts that sit on child objects.
int layerOf(const btCollisionObject* object) {
    auto* owner = static_cast<const PhysicsOwner*>(object->getUserPointer());
    if (!owner) return 0;
    if (owner->collider) return owner->collider->sceneObject().layer();
    if (owner->body) return owner->body->sceneObject().layer();
    return 0;
}

// The rotation that takes x (a ball joint's twist axis) or z (a hinge's axis) onto the joint's axis.
btMatrix3x3 axisBasis(const glm::vec3& axis, bool hinge) {
    // For a ball joint with axis (0, 1, 0) the result turns x onto y. The axis must not have zero
    // length, because it is normalized by dividing by that length.
    const glm::vec3 from = hinge ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::quat q = glm::rotation(from, glm::normalize(axis));
    return btMatrix3x3(toBt(q));
}

} // namespace

// Bullet allocates through its own allocator (malloc by default); sent through operator new
// instead, its allocations are the program's like any other, seen by whatever counts or
// checks those. Set before the first world makes any Bullet object, so that every block
// Bullet frees came from here.
namespace {
void* bulletAllocate(size_t size) { return ::operator new(size); }
void bulletFree(void* block) { ::operator delete(block); }
struct BulletAllocator {
    BulletAllocator() {
        // Bullet's allocator hook is global to the process, so it is installed once however many
        // worlds are made.
        static std::once_flag once;
        std::call_once(once, [] { btAlignedAllocSetCustom(bulletAllocate, bulletFree); });
    }
};
} // namespace

struct PhysicsWorld::Impl {
    BulletAllocator allocator; // first: before the Bullet members below
    // Broadphase pairs of layers told not to collide are never made.
    struct LayerFilter : btOverlapFilterCallback {
        // Points at layerMasks of the same Impl. It has to be set before an object joins the
        // world, since allowed reads through it without a null check.
        const std::array<std::uint32_t, 32>* masks = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            // An installed callback replaces Bullet's own group and mask test, so that test is
            // repeated here before the layers are looked at.
            bool collides = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
            if (!collides) return false;
            return allowed(static_cast<btCollisionObject*>(p0->m_clientObject), static_cast<btCollisionObject*>(p1->m_clientObject));
        }
        bool allowed(const btCollisionObject* a, const btCollisionObject* b) const {
            // Layers outside 0 to 31 are clamped so that the index and the shift stay in range.
            // Looking up one direction is enough, because setLayersCollide writes both halves of
            // the table.
            const int la = std::clamp(layerOf(a), 0, 31), lb = std::clamp(layerOf(b), 0, 31);
            return ((*masks)[static_cast<size_t>(la)] >> lb & 1u) != 0;
        }
    };

    // The order of these members matters: the dispatcher takes the config, and the world takes all
    // four before it. Destruction runs in reverse, so the world goes before the parts it points
    // to.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    // Set whenever something waits to be built; refresh returns at once while it is false.
    bool dirty = false;
    bool rehome = false; // a rigid body came or went: colliders may belong elsewhere now

    // One contact point between two colliders. A pair can have several of these until
    // detectContacts keeps the one with the smallest distance.
    struct Touch {
        PairKey key;
        float distance = 0;
        glm::vec3 point{0.f};
        glm::vec3 normal{0.f}; // towards key.first
    };
    // triggerPairs holds the last step's overlaps and triggerNow collects the current ones. Both
    // lists are sorted by keyLess before they are searched, because the comparison uses
    // binary_search.
    std::vector<PairKey> triggerPairs, triggerNow;
    std::vector<btCollisionObject*> candidates;
    std::vector<Touch> contactNow;
    // contactPairs is the previous step's list of touching pairs; contactKeys is filled with the
    // current one and then swapped in.
    std::vector<PairKey> contactPairs, contactKeys;

    enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };
    // Addressed to one side of a pair: self is told about other. Each touch therefore produces two
    // events, with the roles exchanged.
    struct Event {
        EventKind kind;
        Ref<Collider> self, other;
        Collision collision;
    };
    std::vector<Event> events, dispatching;
    std::vector<Ref<Component>> scratch;
    std::vector<CharacterJoint*> joints;
    std::array<std::uint32_t, 32> layerMasks;
    LayerFilter layerFilter;

    // The masks and the filter are in place before warmUp runs, because the bodies it adds already
    // pass through the filter.
    Impl() {
        layerMasks.fill(0xFFFFFFFFu);
        layerFilter.masks = &layerMasks;
        world.getPairCache()->setOverlapFilterCallback(&layerFilter);
        warmUp();
    }
    // Bullet's solver and island lists grow the first time bodies move and touch, which
    // in a level is the middle of play (the ball kicked, a prop let go). A pile of bodies
    // stepped here, out of sight and gone again, grows them to more than a level asks for.
    void warmUp() {
        constexpr int side = 4; // side x side balls on a floor, each touching its neighbours
        btBoxShape floorShape({btScalar(side), btScalar(0.5), btScalar(side)});
        btSphereShape ball(0.5f);
        btCollisionObject floor;
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
        world.addCollisionObject(&floor, kStaticGroup, kAll ^ kStaticGroup);
        btVector3 inertia(0, 0, 0);
        ball.calculateLocalInertia(1.f, inertia);
        std::vector<std::unique_ptr<btRigidBody>> balls;
        // Sixteen balls of radius 0.5 stand 0.99 apart with their centres at 0.49, above a floor
        // whose top is at 0. Each therefore overlaps its neighbours and the floor by 0.01, which
        // gives the solver contacts from the first step.
        for (int i = 0; i < side * side; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(i == 0 ? 0.f : 1.f, nullptr, &ball, i == 0 ? btVector3(0, 0, 0) : inertia);
            info.m_startWorldTransform.setOrigin({btScalar(i % side) * 0.99f, 0.49f, btScalar(i / side) * 0.99f});
            balls.push_back(std::make_unique<btRigidBody>(info));
            if (i == 0) { // a kinematic body among them, as a level has
                balls[0]->setCollisionFlags((balls[0]->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                            ~btCollisionObject::CF_STATIC_OBJECT);
                balls[0]->setActivationState(DISABLE_DEACTIVATION);
                world.addRigidBody(balls[0].get(), kStaticGroup, kAll ^ kStaticGroup);
            } else {
                world.addRigidBody(balls.back().get(), kDynamicGroup, kAll);
            }
        }
        for (int i = 0; i < 2; ++i) world.stepSimulation(btScalar(1.0 / 60.0), 0, btScalar(1.0 / 60.0));
        // The balls, their shape and the floor are locals of this function, so they have to leave
        // the world before it returns or the world would keep dangling pointers.
        for (auto& b : balls) world.removeRigidBody(b.get());
        world.removeCollisionObject(&floor);
    }
    void buildJoint(CharacterJoint& j);
    void destroyJoint(CharacterJoint& j);

    Rigidbody* findAttached(Collider& c) const;
    void destroyBody(Rigidbody& rb);
    void buildBody(Rigidbody& rb, double step);
    void setMotion(Rigidbody& rb, double step);
    void rebuildCollider(Collider& c, Rigidbody* attached);
    void removeObject(ColliderBinding& b);
    void refresh(double step);
    void syncIn(double step);
    void syncOut();
    Collider* resolve(const btCollisionObject* object, int index) const;
    void detectTriggers();
    void detectContacts();
    void raiseEvents();
    void forget(Collider& c);
    // The older collider comes first, so the moments of a pair run in the order the colliders were made.
    static PairKey makeKey(Collider* a, Collider* b);
    // Pairs in the order their colliders were made, so that moments run in a repeatable order.
    static bool keyLess(const PairKey& a, const PairKey& b);
    bool hasTriggers() const {
        return std::any_of(colliders.begin(), colliders.end(), [](Collider* c) { return c->isTrigger(); });
    }
};

bool PhysicsWorld::Impl::keyLess(const PairKey& a, const PairKey& b) {
    // Reads both bindings without a check, so a pair list must not keep a collider that has left
    // the world; forget sees to that. Serials are compared rather than addresses, which would
    // differ from run to run.
    auto serials = [](const PairKey& k) { return std::pair(k.first->binding_->serial, k.second->binding_->serial); };
    return serials(a) < serials(b);
}

PairKey PhysicsWorld::Impl::makeKey(Collider* a, Collider* b) {
    return a->binding_->serial < b->binding_->serial ? PairKey{a, b} : PairKey{b, a};
}

// ---- building ---------------------------------------------------------------

Rigidbody* PhysicsWorld::Impl::findAttached(Collider& c) const {
    // Walks from the collider's own object up through its parents. A Rigidbody without a binding
    // is not in this world and is stepped over, so the collider joins the next one further up, or
    // becomes static if there is none.
    for (SceneObject* o = &c.sceneObject(); o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->binding_) return rb;
    return nullptr;
}

// Takes the Bullet body apart and leaves the component registered, marked for rebuilding at the
// next refresh. The colliders' shapes survive, because their bindings own them. Calling it again
// before the rebuild is harmless: with no body left it just sets the flags.
void PhysicsWorld::Impl::destroyBody(Rigidbody& rb) {
    BodyBinding& b = *rb.binding_;
    b.dirty = true;
    dirty = true;
    if (!b.body) return;
    // Joints hold the Bullet body: they go before it.
    for (CharacterJoint* j : joints)
        if (j->binding_->constraint && (&j->sceneObject() == &rb.sceneObject() || j->connectedBody.get() == &rb)) destroyJoint(*j);
    // The speeds live in Bullet while the body does. They are saved here so that buildBody can
    // give them to the next body; without this, changing a collider in flight would stop the body.
    if (!rb.isKinematic_) {
        rb.velocity_ = toGlm(b.body->getLinearVelocity());
        rb.angularVelocity_ = toGlm(b.body->getAngularVelocity());
    }
    world.removeRigidBody(b.body.get());
    b.body.reset();
    b.compound.reset();
    b.placeholder.reset();
    b.parts.clear();
}

// Expects destroyBody to have run, so parts is empty, and expects the colliders' shapes and
// attached pointers to be current. It collects the solid parts, picks a shape, creates the body
// and adds it to the world.
void PhysicsWorld::Impl::buildBody(Rigidbody& rb, double step) {
    BodyBinding& b = *rb.binding_;
    b.dirty = false;
    b.motionDirty = false;
    for (Collider* c : colliders)
        if (c->binding_->attached == &rb && !c->isTrigger()) b.parts.push_back(c);

    const Transform& t = rb.transform();
    btTransform pose = poseOf(t);
    btCollisionShape* shape = nullptr;
    if (b.parts.empty()) {
        b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
    } else if (b.parts.size() == 1 && &b.parts[0]->sceneObject() == &rb.sceneObject() && b.parts[0]->center() == glm::vec3(0.f)) {
        shape = b.parts[0]->binding_->shape.get();
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
        // Children are placed relative to the body's pose. They are added in the order of parts,
        // and resolve depends on that to turn a child index back into a collider.
        btTransform inverse = pose.inverse();
        for (Collider* c : b.parts) b.compound->addChildShape(inverse * colliderPose(*c), c->binding_->shape.get());
        shape = b.compound.get();
    }

    // A mass of 0 is how Bullet marks a body that forces don't move. The body's origin is also its
    // centre of mass, so mass is balanced about the object's position, not about the middle of its
    // parts.
    float mass = rb.isKinematic_ ? 0.f : rb.mass_;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    b.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b.body;
    body.setUserPointer(&b.owner);
    b.owner = {nullptr, &rb};
    // Recording the pose used here stops the next syncIn from taking the new body for one that was
    // moved by code.
    b.lastPosition = t.position();
    b.lastRotation = t.rotation();

    int group = kDynamicGroup, mask = kAll;
    if (rb.isKinematic_) {
        // Never Bullet's static kind (which a mass of 0 gives it): the body stays in the
        // world's list of moving bodies, so that it can turn dynamic in place (setMotion).
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
        group = kStaticGroup;
        mask = kAll ^ kStaticGroup;
    } else {
        // Damping is worked out for this step length, so it holds only as long as the world keeps
        // stepping at that rate.
        body.setDamping(bulletDamping(rb.drag_, step), bulletDamping(rb.angularDrag_, step));
        if (!rb.useGravity_) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        auto frozen = [&](RigidbodyConstraints f) { return hasConstraint(rb.constraints_, f) ? 0.f : 1.f; };
        using C = RigidbodyConstraints;
        // A factor of 0 on an axis cancels motion along or about it, and 1 leaves it free. The
        // saved velocities below are multiplied by the same factors, so a body rebuilt with a
        // newly frozen axis doesn't keep sliding along it.
        body.setLinearFactor({frozen(C::FreezePositionX), frozen(C::FreezePositionY), frozen(C::FreezePositionZ)});
        body.setAngularFactor({frozen(C::FreezeRotationX), frozen(C::FreezeRotationY), frozen(C::FreezeRotationZ)});
        body.setLinearVelocity(toBt(rb.velocity_) * body.getLinearFactor());
        body.setAngularVelocity(toBt(rb.angularVelocity_) * body.getAngularFactor());
        if (rb.pendingForce_ != glm::vec3(0.f)) body.applyCentralForce(toBt(rb.pendingForce_));
        if (rb.pendingTorque_ != glm::vec3(0.f)) body.applyTorque(toBt(rb.pendingTorque_));
        // Swept tests keep a fast small body from tunnelling through thin floors.
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extents = hi - lo;
        // Half the thinnest side of the bounds sets the scale. A ball of radius 0.1 gives extent
        // 0.1, so a move of more than 0.05 in one step is swept, using a sphere of radius 0.08.
        float extent = 0.5f * extents[extents.minAxis()];
        if (extent > 0) {
            body.setCcdMotionThreshold(extent * 0.5f);
            body.setCcdSweptSphereRadius(extent * 0.8f);
        }
    }
    // The pending force and torque were handed to the body above, or are dropped if it is
    // kinematic. Clearing them keeps a later rebuild from applying them twice.
    rb.pendingForce_ = rb.pendingTorque_ = glm::vec3(0.f);
    if (b.parts.empty()) {
        // Nothing to touch: it only falls.
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // With an empty mask the body forms no pairs, and both the trigger search and raycast pass
        // it over, since they test the mask as well.
        mask = 0;
    }
    float bounce = 0;
    for (Collider* c : b.parts) bounce = std::max(bounce, c->bounciness());
    body.setRestitution(bounce);
    // Comes after the flags are set, because Bullet reads them at this moment to decide whether
    // the body joins its list of moving bodies and receives the world's gravity.
    world.addRigidBody(&body, group, mask);
    if (!rb.useGravity_ && !rb.isKinematic_) body.setGravity({0, 0, 0});
}

// Kinematic or dynamic, with or without gravity: switched on the live body, which keeps
// its place in the world, its pairs' algorithms and its joints. Rebuilding it instead
// (a new body, a new broadphase proxy) would allocate in the middle of play (a kick, a
// ball let go).
void PhysicsWorld::Impl::setMotion(Rigidbody& rb, double step) {
    BodyBinding& b = *rb.binding_;
    b.motionDirty = false;
    btRigidBody& body = *b.body;
    const bool wasKinematic = body.isKinematicObject();
    const Transform& t = rb.transform();
    // Whether a joint holds depends on its bodies' kinds: its joints are made again (refresh).
    for (CharacterJoint* j : joints)
        if (&j->sceneObject() == &rb.sceneObject() || j->connectedBody.get() == &rb) destroyJoint(*j);
    int group = kDynamicGroup, mask = kAll;
    body.setFlags(rb.useGravity_ || rb.isKinematic_ ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                                    : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (rb.isKinematic_) {
        // The order matters: setting a mass of 0 makes Bullet raise its static flag, which the
        // next statement then clears.
        body.setMassProps(0.f, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
        body.setLinearVelocity({0, 0, 0});
        body.setAngularVelocity({0, 0, 0});
        body.forceActivationState(DISABLE_DEACTIVATION);
        group = kStaticGroup;
        mask = kAll ^ kStaticGroup;
    } else {
        btVector3 inertia(0, 0, 0);
        // Inertia comes from the current shape, as it was zero while the body was kinematic. The
        // world-space tensor is then brought up to date from the new values.
        body.getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(rb.mass_, inertia);
        body.updateInertiaTensor();
        body.setDamping(bulletDamping(rb.drag_, step), bulletDamping(rb.angularDrag_, step));
        // A body that was dynamic already, with just its gravity switched, skips this block and
        // keeps the pose and speed Bullet has for it.
        if (wasKinematic) {
            // It starts from where its transform put it, moving as it was told to.
            btTransform pose = poseOf(t);
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            b.lastPosition = t.position();
            b.lastRotation = t.rotation();
            body.setLinearVelocity(toBt(rb.velocity_) * body.getLinearFactor());
            body.setAngularVelocity(toBt(rb.angularVelocity_) * body.getAngularFactor());
            body.setInterpolationLinearVelocity(body.getLinearVelocity());
            body.setInterpolationAngularVelocity(body.getAngularVelocity());
        }
        // Has to be the forcing call: setActivationState leaves a body in DISABLE_DEACTIVATION as
        // it is, and the body could then never fall asleep.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    // Follows setMassProps because Bullet stores gravity as a force, computed from the mass the
    // body has at the time of the call.
    body.setGravity(rb.useGravity_ && !rb.isKinematic_ ? world.getGravity() : btVector3(0, 0, 0));
    if (!rb.isKinematic_) {
        if (rb.pendingForce_ != glm::vec3(0.f)) body.applyCentralForce(toBt(rb.pendingForce_));
        if (rb.pendingTorque_ != glm::vec3(0.f)) body.applyTorque(toBt(rb.pendingTorque_));
        rb.pendingForce_ = rb.pendingTorque_ = glm::vec3(0.f);
    }
    if (b.parts.empty()) mask = 0;
    if (btBroadphaseProxy* proxy = body.getBroadphaseHandle()) {
        proxy->m_collisionFilterGroup = group;
        proxy->m_collisionFilterMask = mask;
        // Pairs made under the old filter go; the broadphase pairs the body afresh.
        world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    }
}

void PhysicsWorld::Impl::removeObject(ColliderBinding& b) {
    if (!b.object) return;
    world.removeCollisionObject(b.object.get());
    b.object.reset();
}

// The caller must already have destroyed the body that used the old shape, because assigning the
// new one frees it. A standalone object holds the shape too, which is why removeObject comes
// first.
void PhysicsWorld::Impl::rebuildCollider(Collider& c, Rigidbody* attached) {
    ColliderBinding& b = *c.binding_;
    removeObject(b);
    b.dirty = false;
    b.attached = attached;
    b.builtScale = c.transform().lossyScale();
    b.shape = makeShape(c.shape(), b.builtScale);
    b.owner = {&c, nullptr};
    // Stops with object left null: the shape will be picked up by buildBody. A trigger on a body
    // goes on and gets an object of its own, which follows the body.
    if (attached && !c.isTrigger()) return; // a part of the body's shape
    b.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *b.object;
    o.setCollisionShape(b.shape.get());
    o.setWorldTransform(colliderPose(c));
    o.setUserPointer(&b.owner);
    o.setRestitution(c.bounciness());
    if (c.isTrigger()) {
        o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Triggers run an overlap test of their own after each step, so the broadphase pairs them only with each other.
        world.addCollisionObject(&o, kTriggerGroup, kTriggerGroup);
    } else {
        world.addCollisionObject(&o, kStaticGroup, kAll ^ kStaticGroup);
    }
}

// Brings Bullet up to date with the marked changes. Several dirty colliders on one body cost one
// rebuild, since destroyBody finds no Bullet body after the first and buildBody runs later, once
// for each dirty body.
void PhysicsWorld::Impl::refresh(double step) {
    if (!dirty) return;
    dirty = false;
    if (rehome) {
        rehome = false;
        // When a rigid body arrives or leaves, the nearest one above a collider may have changed,
        // so each collider is placed again.
        for (Collider* c : colliders) c->binding_->dirty = true;
    }
    for (Collider* c : colliders) {
        ColliderBinding& b = *c->binding_;
        if (!b.dirty) continue;
        // Its shape is about to be replaced: the body that uses it goes first.
        if (b.attached) destroyBody(*b.attached);
        // The collider may be moving from one body to another. The old owner was taken apart above
        // and the new one is here, so that both are built again with the right parts.
        Rigidbody* now = findAttached(*c);
        if (now) destroyBody(*now);
        rebuildCollider(*c, now);
    }
    // Remembers that a Bullet body was made, because joints that found one of their bodies missing
    // are no longer dirty and would otherwise not be tried again.
    bool rebuilt = false;
    for (Rigidbody* rb : bodies)
        if (rb->binding_->dirty) {
            buildBody(*rb, step);
            rebuilt = true;
        } else if (rb->binding_->motionDirty) {
            setMotion(*rb, step);
        }
    // A joint waiting for its bodies tries again whenever a body is made.
    for (CharacterJoint* j : joints)
        if (j->binding_->dirty || (rebuilt && !j->binding_->constraint)) buildJoint(*j);
    // Cleared a second time because destroyBody and destroyJoint set it during the loops above,
    // for work that this same pass has finished.
    dirty = false;
}

// Marks the joint for another try and frees its constraint if it has one. The constraint leaves
// the world before it is deleted, since the world keeps a pointer to it.
void PhysicsWorld::Impl::destroyJoint(CharacterJoint& j) {
    JointBinding& b = *j.binding_;
    b.dirty = true;
    dirty = true;
    if (!b.constraint) return;
    world.removeConstraint(b.constraint.get());
    b.constraint.reset();
}

void PhysicsWorld::Impl::buildJoint(CharacterJoint& j) {
    JointBinding& jb = *j.binding_;
    // Cleared even if no constraint can be made below. The joint then waits without being retried
    // on each refresh, until a body is built or the joint is marked again.
    jb.dirty = false;
    Rigidbody* self = j.sceneObject().getComponent<Rigidbody>();
    Rigidbody* other = j.connectedBody.get();
    auto live = [](Rigidbody* rb) { return rb && rb->binding_ && rb->binding_->body ? rb->binding_->body.get() : nullptr; };
    btRigidBody* b = live(self);
    btRigidBody* a = live(other);
    // A constraint needs two different live bodies, at least one of them dynamic, as it could not
    // move a kinematic one.
    if (!a || !b || a == b || (self->isKinematic_ && other->isKinematic_)) return;
    // Places the joint at the origin of its own object, with the constraint's main axis turned
    // onto axis_. frameA is the same frame as seen from the connected body, so the two coincide in
    // the rest pose and the angles there are zero.
    btTransform frameB(axisBasis(j.axis_, j.hinge_), btVector3(0, 0, 0));
    // The frames come from the pose the two had when the joint was switched on, so the limits
    // keep to the rig's rest pose whatever pose it is in when it goes limp.
    btTransform frameA = btTransform(toBt(j.restRotation_), toBt(j.restPosition_)) * frameB;
    if (j.hinge_) {
        auto hinge = std::make_unique<btHingeConstraint>(*a, *b, frameA, frameB);
        hinge->setLimit(glm::radians(j.lowLimit_), glm::radians(j.highLimit_));
        jb.constraint = std::move(hinge);
    } else {
        auto cone = std::make_unique<btConeTwistConstraint>(*a, *b, frameA, frameB);
        const float swing = glm::radians(j.swingLimit_);
        cone->setLimit(swing, swing, glm::radians(j.twistLimit_));
        jb.constraint = std::move(cone);
    }
    // The second argument switches off collisions between the two linked bodies, whose shapes
    // often overlap at the joint.
    world.addConstraint(jb.constraint.get(), true);
}

// ---- stepping ---------------------------------------------------------------

void PhysicsWorld::Impl::syncIn(double step) {
    // Scale is part of the shape, so a changed scale means a rebuild and not just a new pose. This
    // check runs before refresh so that the new shape is ready for the same step.
    for (Collider* c : colliders)
        if (c->transform().lossyScale() != c->binding_->builtScale) {
            c->binding_->dirty = true;
            dirty = true;
        }
    refresh(step);
    for (Rigidbody* rb : bodies) {
        BodyBinding& b = *rb->binding_;
        if (!b.body) continue;
        const Transform& t = rb->transform();
        // Compares with the pose last exchanged, so just the bodies whose transform was changed
        // from outside get written. Writing the others too would wake sleeping bodies on each
        // step.
        if (samePose(t, b.lastPosition, b.lastRotation)) continue;
        b.lastPosition = t.position();
        b.lastRotation = t.rotation();
        b.body->setWorldTransform(poseOf(t));
        // A kinematic body keeps its old interpolation pose on purpose: Bullet works out the
        // body's velocity from the difference between the two, and that velocity is what pushes
        // the things it meets.
        if (!rb->isKinematic_) {
            // Moved by code: a teleport, not a sweep.
            b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
            b.body->activate(true);
        }
    }
    for (Collider* c : colliders)
        if (c->binding_->object) c->binding_->object->setWorldTransform(colliderPose(*c));
}

void PhysicsWorld::Impl::syncOut() {
    for (Rigidbody* rb : bodies) {
        BodyBinding& b = *rb->binding_;
        // Kinematic bodies are led by their transform, and sleeping ones have not moved, so
        // neither is written back.
        if (!b.body || rb->isKinematic_ || !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        Transform& t = rb->transform();
        t.setPosition(toGlm(pose.getOrigin()));
        t.setRotation(toGlm(pose.getRotation()));
        // Read back from the transform rather than copied from Bullet, so that rounding in setting
        // it is not taken for a move by code at the next syncIn.
        b.lastPosition = t.position();
        b.lastRotation = t.rotation();
    }
    // Triggers carried by a moving body follow it before they are tested.
    for (Collider* c : colliders)
        if (c->binding_->object && c->binding_->attached) c->binding_->object->setWorldTransform(colliderPose(*c));
}

// Turns a Bullet object, plus a child index for compounds, into the collider it stands for. An
// index of -1 or one out of range falls back to the first part; a body without parts gives null,
// which the callers skip.
Collider* PhysicsWorld::Impl::resolve(const btCollisionObject* object, int index) const {
    auto* owner = static_cast<const PhysicsOwner*>(object->getUserPointer());
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    if (!owner->body || !owner->body->binding_) return nullptr;
    const BodyBinding& b = *owner->body->binding_;
    if (b.parts.empty()) return nullptr;
    if (b.compound && index >= 0 && index < static_cast<int>(b.parts.size())) return b.parts[static_cast<size_t>(index)];
    return b.parts[0];
}

void PhysicsWorld::Impl::detectTriggers() {
    // A boolean overlap is all a trigger needs: GJK alone answers it, without the
    // penetration depth a contact test would work out for every body deep inside.
    struct Candidates : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*>* out = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            // Keeps objects whose mask accepts triggers. Other triggers do, and so do static
            // colliders and bodies with parts; a body on its placeholder has mask 0 and is left
            // out.
            if (proxy->m_collisionFilterMask & kTriggerGroup) out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    };
    auto touching = [](const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb) {
        // GJK works on convex shapes only. A compound is not one, so the loop below passes in its
        // children one at a time.
        if (!a->isConvex() || !b->isConvex()) return false;
        auto* ca = static_cast<const btConvexShape*>(a);
        auto* cb = static_cast<const btConvexShape*>(b);
        // Distance between the cores, margins left out (a sphere's core is its centre).
        btGjkEpaSolver2::sResults result;
        bool apart = btGjkEpaSolver2::Distance(ca, ta, cb, tb, tb.getOrigin() - ta.getOrigin(), result);
        // Two balls of radius 0.5 with centres 1.0005 apart have cores 1.0005 apart; taking off
        // both margins leaves 0.0005, which is within kTouchDistance. Cores that overlap make
        // Distance return false, and that counts as touching.
        return !apart || result.distance - ca->getMargin() - cb->getMargin() <= kTouchDistance;
    };
    triggerNow.clear();
    for (Collider* c : colliders) {
        ColliderBinding& b = *c->binding_;
        if (!c->isTrigger() || !b.object) continue;
        const btTransform& pose = b.object->getWorldTransform();
        btVector3 lo, hi;
        b.shape->getAabb(pose, lo, hi);
        candidates.clear();
        Candidates query;
        query.out = &candidates;
        broadphase.aabbTest(lo, hi, query);
        for (btCollisionObject* other : candidates) {
            // The layer test is repeated here because aabbTest walks the bounds directly and does
            // not go through the pair filter.
            if (other == b.object.get() || !layerFilter.allowed(b.object.get(), other)) continue;
            const btCollisionShape* shape = other->getCollisionShape();
            int children = shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getNumChildShapes() : 1;
            for (int i = 0; i < children; ++i) {
                const btCollisionShape* part = shape;
                btTransform partPose = other->getWorldTransform();
                if (shape->isCompound()) {
                    auto* compound = static_cast<const btCompoundShape*>(shape);
                    part = compound->getChildShape(i);
                    partPose = partPose * compound->getChildTransform(i);
                }
                Collider* peer = resolve(other, shape->isCompound() ? i : -1);
                if (!peer || peer == c) continue;
                if (b.attached == peer->binding_->attached) continue; // parts of one body, or two static colliders
                if (touching(b.shape.get(), pose, part, partPose)) triggerNow.push_back(makeKey(c, peer));
            }
        }
    }
    // Two triggers find each other once from each side, and makeKey turns both finds into the same
    // key, so one of them is dropped here. Sorting first is needed by both unique and
    // binary_search.
    std::sort(triggerNow.begin(), triggerNow.end(), keyLess);
    triggerNow.erase(std::unique(triggerNow.begin(), triggerNow.end()), triggerNow.end());

    // With AB and AC overlapping before and AC and AD now, this loop raises exits for AB and the
    // next one enters for AD, while AC stays silent. Exits go in front of enters, and each side of
    // a pair gets its own event.
    for (const PairKey& k : triggerPairs)
        if (!std::binary_search(triggerNow.begin(), triggerNow.end(), k, keyLess))
            for (int side = 0; side < 2; ++side)
                events.push_back({EventKind::TriggerExit, side ? k.second : k.first, side ? k.first : k.second, {}});
    for (const PairKey& k : triggerNow)
        if (!std::binary_search(triggerPairs.begin(), triggerPairs.end(), k, keyLess))
            for (int side = 0; side < 2; ++side)
                events.push_back({EventKind::TriggerEnter, side ? k.second : k.first, side ? k.first : k.second, {}});
    std::swap(triggerPairs, triggerNow);
}

// Reads the contact points Bullet kept from the step and raises an event for each pair that was
// not touching before. There is no event for parting: a pair that separates just drops out of the
// list and can enter again later.
void PhysicsWorld::Impl::detectContacts() {
    contactNow.clear();
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Leaves out triggers and bodies without parts, both of which carry the no-response flag.
        if (!o0->hasContactResponse() || !o1->hasContactResponse()) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& cp = m->getContactPoint(p);
            Collider* c0 = resolve(o0, cp.m_index0);
            Collider* c1 = resolve(o1, cp.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Touch t;
            t.key = makeKey(c0, c1);
            t.distance = cp.getDistance();
            t.point = toGlm((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from B towards A.
            glm::vec3 towardsA = toGlm(cp.m_normalWorldOnB);
            // Stored as pointing towards the key's first collider, whichever of the two Bullet
            // happened to call A.
            t.normal = t.key.first == c0 ? towardsA : -towardsA;
            contactNow.push_back(t);
        }
    }
    std::sort(contactNow.begin(), contactNow.end(),
              [](const Touch& a, const Touch& b) { return a.key != b.key ? keyLess(a.key, b.key) : a.distance < b.distance; });
    contactKeys.clear();
    for (size_t i = 0; i < contactNow.size(); ++i) {
        const Touch& t = contactNow[i];
        if (i > 0 && contactNow[i - 1].key == t.key) continue; // the deepest point of each pair comes first
        bool known = std::binary_search(contactPairs.begin(), contactPairs.end(), t.key, keyLess);
        contactKeys.push_back(t.key);
        if (known) continue;
        // Uses the speed from before the step because the solver has already changed the current
        // one. A collider without a body counts as standing still.
        auto velocity = [](Collider* c) {
            Rigidbody* rb = c->binding_->attached;
            return rb && rb->binding_->body ? toGlm(rb->binding_->velocityBeforeStep) : glm::vec3(0.f);
        };
        glm::vec3 v0 = velocity(t.key.first), v1 = velocity(t.key.second);
        // Take a static floor, added first, and a ball that met it at (0, -5, 0). The floor's
        // event has relative velocity (0, -5, 0) and normal (0, -1, 0); the ball's has (0, 5, 0)
        // and (0, 1, 0).
        Collision first{t.key.second, t.key.second->binding_->attached, t.point, t.normal, v1 - v0};
        Collision second{t.key.first, t.key.first->binding_->attached, t.point, -t.normal, v0 - v1};
        events.push_back({EventKind::CollisionEnter, t.key.first, t.key.second, first});
        events.push_back({EventKind::CollisionEnter, t.key.second, t.key.first, second});
    }
    std::swap(contactPairs, contactKeys);
}

void PhysicsWorld::Impl::raiseEvents() {
    // Moments may switch objects off or destroy them, which changes the lists above;
    // the events hold weak handles, so a peer that went away is skipped.
    dispatching.swap(events);
    for (Event& e : dispatching) {
        Collider* self = e.self.get();
        Collider* other = e.other.get();
        // Checked at dispatch, since an earlier event in the same list may have switched one of
        // the two off.
        if (!self || !other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled()) continue;
        SceneObject* targets[2] = {&self->sceneObject(), nullptr};
        // The body's object hears about touches of its child colliders as well. It is left out if
        // it is the collider's own object, which would otherwise be told twice.
        if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->sceneObject() != targets[0]) targets[1] = &rb->sceneObject();
        for (SceneObject* target : targets) {
            if (!target) continue;
            raiseOn(*target, scratch, [&](Component& c) {
                // Fetched again for each component, because the one called before may have
                // destroyed the peer.
                Collider* peer = e.other.get();
                if (!peer) return;
                switch (e.kind) {
                case EventKind::TriggerEnter: c.onTriggerEnter(*peer); break;
                case EventKind::TriggerExit: c.onTriggerExit(*peer); break;
                case EventKind::CollisionEnter: c.onCollisionEnter(e.collision); break;
                }
            });
        }
    }
    dispatching.clear();
}

// Drops the pairs of a collider that is leaving, because sorting and searching read the serial
// from its binding. Its overlaps end without an exit event, and the order of the remaining pairs
// is kept.
void PhysicsWorld::Impl::forget(Collider& c) {
    auto involves = [&](const PairKey& k) { return k.first == &c || k.second == &c; };
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
}

// ---- the world --------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>()),
      fixedStep_(runtime.options().fixedDelta > 0 ? runtime.options().fixedDelta : 1.0 / 60.0) {
    // A starting value, in force until setGravity is called, for instance by a PhysicsSettings
    // component.
    impl_->world.setGravity({0.f, -9.81f, 0.f});
    // Chains of joints (a ragdoll) stay together better with more passes; a few bodies make this cheap.
    impl_->world.getSolverInfo().m_numIterations = 20;
    // Room for the touches of a busy scene up front: the first pile-up of play grows nothing.
    constexpr size_t touches = 64;
    for (auto* pairs : {&impl_->triggerPairs, &impl_->triggerNow, &impl_->contactPairs, &impl_->contactKeys}) pairs->reserve(touches);
    impl_->contactNow.reserve(touches);
    impl_->candidates.reserve(touches);
    impl_->events.reserve(touches);
    impl_->dispatching.reserve(touches);
    impl_->scratch.reserve(16);
    // The livelier surface sets the bounce (Bullet multiplies, so a ball would never bounce on a dead floor).
    gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
        // A ball of 0.8 on a floor of 0 gets 0.8, where the product would be 0. The callback is
        // one global pointer for the process, so it captures nothing and serves each world alike.
        return std::max(a->getRestitution(), b->getRestitution());
    };
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world forget it; Bullet objects leave the world before they go.
    for (CharacterJoint* j : impl_->joints) {
        // Constraints go before the bodies they join, which are removed in the last loop.
        if (j->binding_->constraint) impl_->world.removeConstraint(j->binding_->constraint.get());
        delete j->binding_;
        j->binding_ = nullptr;
        j->world_ = nullptr;
    }
    for (Collider* c : impl_->colliders) {
        impl_->removeObject(*c->binding_);
        c->binding_.reset();
        // With world_ null, the collider's destructor and its shapeChanged no longer call into
        // this world.
        c->world_ = nullptr;
    }
    for (Rigidbody* rb : impl_->bodies) {
        if (rb->binding_->body) impl_->world.removeRigidBody(rb->binding_->body.get());
        rb->binding_.reset();
        rb->world_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::of(Runtime& runtime) { return runtimeModule<PhysicsWorld>(runtime); }

glm::vec3 PhysicsWorld::gravity() const { return toGlm(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::warning("Physics gravity must be finite; kept as it was");
        return;
    }
    impl_->world.setGravity(toBt(gravity));
    for (Rigidbody* rb : impl_->bodies)
        if (rb->binding_->body) rb->binding_->body->activate(true);
}

void PhysicsWorld::beforeUpdate() { simulate(runtime_.time().deltaTime); }

void PhysicsWorld::simulate(double seconds) {
    if (impl_->colliders.empty() && impl_->bodies.empty()) {
        accumulator_ = 0;
        return;
    }
    if (!(seconds > 0)) return;
    accumulator_ += seconds;
    int steps = 0;
    // The small tolerance lets a frame of exactly one step through despite rounding. It can leave
    // the accumulator a hair below zero, which is put back to 0 further down.
    while (accumulator_ + 1e-9 >= fixedStep_ && steps < maxSubSteps) {
        accumulator_ -= fixedStep_;
        ++steps;
    }
    if (accumulator_ >= fixedStep_) accumulator_ = 0; // behind by more than a frame's worth: drop it
    if (accumulator_ < 0) accumulator_ = 0;
    for (int i = 0; i < steps; ++i) stepOnce();
}

// The order is fixed: velocities are saved before the solver changes them, poses are copied out
// before triggers are tested, and events come last because their handlers may add or remove
// components.
void PhysicsWorld::stepOnce() {
    Impl& m = *impl_;
    m.syncIn(fixedStep_);
    for (Rigidbody* rb : m.bodies)
        if (rb->binding_->body) rb->binding_->velocityBeforeStep = rb->binding_->body->getLinearVelocity();
    // Zero substeps tells Bullet to advance once by exactly the time given, leaving the division
    // into steps to simulate.
    m.world.stepSimulation(static_cast<btScalar>(fixedStep_), 0, static_cast<btScalar>(fixedStep_));
    ++stepCount_;
    m.syncOut();
    // Bodies pushed by contacts may have left their predicted bounds: the trigger tests need fresh ones.
    if (m.hasTriggers()) m.world.updateAabbs();
    m.detectTriggers();
    m.detectContacts();
    m.raiseEvents();
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                           bool hitTriggers) {
    // A direction too short to normalize, a non-finite input or a distance that is not positive
    // gives no hit, and hit is left untouched. The negated comparison also catches a NaN distance.
    float length = glm::length(direction);
    if (!std::isfinite(length) || length < 1e-8f || !(maxDistance > 0)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    // An infinite distance is allowed and becomes a million units, so the end point of the ray
    // stays finite.
    maxDistance = std::min(maxDistance, 1e6f);
    // Builds what is still pending, so that a collider switched on since the last step can already
    // be hit.
    impl_->syncIn(fixedStep_);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int child = -1;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a compound, Bullet reports the child's number in m_triangleIndex; for a plain
            // shape there is no local info, and -1 lets resolve pick the first part.
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };
    btVector3 from = toBt(origin), to = toBt(origin + direction / length * maxDistance);
    Callback cb(from, to);
    // A trigger's mask accepts kTriggerGroup alone, so the ray meets triggers only when it carries
    // that group too. Layer masks play no part in a ray test.
    cb.m_collisionFilterGroup = hitTriggers ? (kDynamicGroup | kTriggerGroup) : kDynamicGroup;
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    Collider* c = impl_->resolve(cb.m_collisionObject, cb.child);
    if (!c) return false;
    if (hit) {
        hit->collider = c;
        hit->rigidbody = c->binding_->attached;
        hit->point = toGlm(cb.m_hitPointWorld);
        hit->normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
        // The fraction runs from 0 at the origin to 1 at the end point: 0.25 of a ray 100 long is
        // a distance of 25.
        hit->distance = cb.m_closestHitFraction * maxDistance;
    }
    return true;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::warning("Physics layers are 0 to 31; " + std::to_string(a) + " and " + std::to_string(b) + " left as they were");
        return;
    }
    auto set = [&](int x, int y) {
        // Switching off layers 3 and 5 clears bit 5 in entry 3 and bit 3 in entry 5. Writing both
        // keeps the table symmetric, which the filter relies on.
        std::uint32_t bit = 1u << y;
        impl_->layerMasks[static_cast<size_t>(x)] = collide ? impl_->layerMasks[static_cast<size_t>(x)] | bit
                                                            : impl_->layerMasks[static_cast<size_t>(x)] & ~bit;
    };
    set(a, b);
    set(b, a);
    // Pairs made under the old rule go; the broadphase asks again on the next step.
    btCollisionObjectArray& objects = impl_->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle())
            impl_->world.getPairCache()->cleanProxyFromPairs(proxy, &impl_->dispatcher);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // Layers out of range have no entry in the table and are reported as colliding, in line with
    // the masks' starting state.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (impl_->layerMasks[static_cast<size_t>(a)] >> b & 1u) != 0;
}

// ---- membership -------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
    // A binding marks membership, so adding twice does nothing. This only registers the collider;
    // its shape is made at the next refresh.
    if (c.binding_) return;
    c.world_ = this;
    c.binding_ = std::make_unique<ColliderBinding>();
    // A collider that leaves and joins again gets a new, higher serial, and so moves to the end of
    // the event order.
    c.binding_->serial = ++nextSerial_;
    impl_->colliders.push_back(&c);
    impl_->dirty = true;
}

void PhysicsWorld::remove(Collider& c) {
    if (!c.binding_) return;
    Impl& m = *impl_;
    // The body goes first because its Bullet shape is, or contains, this collider's shape. It is
    // built again without this part at the next refresh.
    if (c.binding_->attached) m.destroyBody(*c.binding_->attached);
    m.removeObject(*c.binding_);
    std::erase(m.colliders, &c);
    m.forget(c);
    c.binding_.reset();
    c.world_ = nullptr;
    m.dirty = true;
}

void PhysicsWorld::changed(Collider& c) {
    if (!c.binding_) return;
    c.binding_->dirty = true;
    impl_->dirty = true;
}

void PhysicsWorld::add(Rigidbody& rb) {
    if (rb.binding_) return;
    rb.world_ = this;
    rb.binding_ = std::make_unique<BodyBinding>();
    impl_->bodies.push_back(&rb);
    // rehome makes the next refresh look again for the owner of each collider, since those on this
    // object or below it may now belong to the new body.
    impl_->dirty = impl_->rehome = true;
}

void PhysicsWorld::remove(Rigidbody& rb) {
    if (!rb.binding_) return;
    Impl& m = *impl_;
    m.destroyBody(rb);
    // Clears the pointers to the departing body, because refresh calls destroyBody through
    // attached and attachedRigidbody returns it.
    for (Collider* c : m.colliders)
        if (c->binding_->attached == &rb) c->binding_->attached = nullptr;
    std::erase(m.bodies, &rb);
    rb.binding_.reset();
    rb.world_ = nullptr;
    m.dirty = m.rehome = true;
}

void PhysicsWorld::changed(Rigidbody& rb) {
    if (!rb.binding_) return;
    // Takes the body down at once and keeps its velocity in the component; refresh then builds a
    // new one from the changed settings.
    impl_->destroyBody(rb);
}

void PhysicsWorld::motionChanged(Rigidbody& rb) {
    if (!rb.binding_) return;
    if (!rb.binding_->body) return; // built as it is now when it is built
    // The lighter path beside changed: the Bullet body stays, and refresh runs setMotion on it. If
    // the body is marked for rebuilding as well, buildBody covers both.
    rb.binding_->motionDirty = true;
    impl_->dirty = true;
}

void PhysicsWorld::add(CharacterJoint& j) {
    if (j.binding_) return;
    j.world_ = this;
    j.binding_ = new JointBinding();
    impl_->joints.push_back(&j);
    impl_->dirty = true;
}

void PhysicsWorld::remove(CharacterJoint& j) {
    if (!j.binding_) return;
    // Needs the binding and the world, so it runs before either is let go. The binding is held by
    // a plain pointer and is deleted by hand.
    impl_->destroyJoint(j);
    std::erase(impl_->joints, &j);
    delete j.binding_;
    j.binding_ = nullptr;
    j.world_ = nullptr;
}

void PhysicsWorld::changed(CharacterJoint& j) {
    if (!j.binding_) return;
    // Frees the constraint now; the next refresh makes a new one with the joint's current axis and
    // limits.
    impl_->destroyJoint(j);
}

} // namespace limber
