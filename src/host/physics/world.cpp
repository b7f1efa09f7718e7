/*
 * Ties each runtime world to one Box2D world through a process-wide list, and drives that Box2D
 * world from the runtime's physics step. The add and remove calls keep the engine's lists of
 * bodies, colliders and joints. The trigger pass walks the colliders, and the destructor walks all
 * three lists to cut loose components that are still alive.
 */
#include "host/physics/world.hpp"

#include <algorithm>
#include <vector>

#include "host/core/runtime.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/physics/engine.hpp"
#include "host/physics/joint.hpp"

namespace host::physics {

namespace {
// Box2D's defaults, which the host engine uses too.
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;

std::vector<std::pair<const World*, PhysicsWorld*>>& registry()
{
    static std::vector<std::pair<const World*, PhysicsWorld*>> worlds;
    return worlds;
}
} // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime), engine_(std::make_unique<Engine>())
{
    registry().emplace_back(&runtime.world(), this);
    // The hook holds a bare this, so the destructor clears it before anything else goes.
    runtime.hooks().physicsStep = [this](float seconds) { step(seconds); };
}

PhysicsWorld::~PhysicsWorld()
{
    runtime_.hooks().physicsStep = nullptr;
    std::erase_if(registry(), [this](const auto& entry) { return entry.second == this; });
    // Components that outlive the world let go of it; Box2D frees its own objects.
    for (Rigidbody2D* b : engine_->bodies) {
        b->detach();
        b->physics_ = nullptr;
    }
    for (Collider2D* c : engine_->colliders) {
        c->fixturesLost();
        // Only the pointer is dropped: the static body belongs to the Box2D world, which goes with
        // engine_.
        c->ownStatic_ = nullptr;
        c->physics_ = nullptr;
    }
    for (Joint2D* j : engine_->joints) {
        j->lost();
        j->physics_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::of(const World& world)
{
    for (const auto& [w, physics] : registry()) {
        if (w == &world) return physics;
    }
    return nullptr;
}

void PhysicsWorld::step(float seconds)
{
    Engine& e = *engine_;
    // Order matters. Triggers are tested where the step left the bodies, and objects are moved
    // before listeners run, so listeners see the new positions. Delivery comes last because Box2D
    // refuses to create or destroy bodies inside Step.
    e.prepare();
    e.world.Step(seconds, velocityIterations, positionIterations);
    e.afterStep();
    findTriggers();
    e.writeBack();
    e.book.collect();
    e.book.deliver();
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide)
{
    // A refused layer leaves the table as it was, so the flag is not raised.
    if (engine_->layers.set(layerA, layerB, collide)) engine_->layersChanged = true;
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const { return engine_->layers.collides(layerA, layerB); }

std::size_t PhysicsWorld::touchingPairs() const { return engine_->book.touchingPairs(); }

void PhysicsWorld::add(Rigidbody2D& body)
{
    // The Box2D body must exist before the colliders below are bound again.
    body.attach(engine_->world);
    // The index the body is about to take: with three listed, it gets 3.
    body.slot_ = engine_->bodies.size();
    engine_->bodies.push_back(&body);
    // Colliders below it that hung on another body, or on none, move onto it.
    std::vector<Collider2D*> carried;
    body.gameObject().collectComponentsInChildren(carried);
    for (Collider2D* c : carried) {
        if (c->physics_) bind(*c);
    }
}

void PhysicsWorld::remove(Rigidbody2D& body)
{
    // Read before detach, as the Box2D body is still to be destroyed once the component has let
    // go.
    b2Body* b = body.body_;
    body.detach();
    engine_->beforeRemoving();
    engine_->world.DestroyBody(b);
    engine_->removeFrom(engine_->bodies, body);
}

void PhysicsWorld::add(Collider2D& collider)
{
    collider.slot_ = engine_->colliders.size();
    collider.seenLayer_ = collider.gameObject().layer();
    engine_->colliders.push_back(&collider);
    bind(collider);
}

void PhysicsWorld::bind(Collider2D& collider) { engine_->bind(collider); }

void PhysicsWorld::remove(Collider2D& collider)
{
    engine_->beforeRemoving();
    // Box2D ends a fixture's contacts while destroying it, so the book forgets the collider only
    // afterwards.
    collider.dropFixtures();
    if (collider.ownStatic_) {
        engine_->world.DestroyBody(collider.ownStatic_);
        collider.ownStatic_ = nullptr;
    }
    engine_->book.forget(collider);
    engine_->removeFrom(engine_->colliders, collider);
}

void PhysicsWorld::add(Joint2D& joint)
{
    joint.slot_ = engine_->joints.size();
    engine_->joints.push_back(&joint);
}

void PhysicsWorld::remove(Joint2D& joint) { engine_->removeFrom(engine_->joints, joint); }

} // namespace host::physics
