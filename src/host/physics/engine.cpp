#include "host/physics/engine.hpp"

#include <algorithm>
#include <cmath>

#include "host/core/object.hpp"
#include "host/core/transform.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/physics/joint.hpp"

namespace host::physics {

namespace {
// New fixtures since the last step above which a removal first pairs them (see beforeRemoving).
constexpr int kFixturesBeforePairing = 4096;
// How far a rebuilt collider may differ (metres, degrees) and still count as unchanged: the
// float noise of following its body is not a change of shape.
constexpr float shapeTolerance = 1e-5f;
constexpr float angleTolerance = 1e-3f;

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) <= shapeTolerance && std::abs(a.y - b.y) <= shapeTolerance; }

// Pieces are compared by index, so the same shapes in another order count as changed.
bool samePieces(const Pieces& a, const Pieces& b)
{
    if (a.count != b.count) return false;
    for (int i = 0; i < a.count; ++i) {
        const Piece& p = a.items[i];
        const Piece& q = b.items[i];
        if (p.kind != q.kind || !near(p.center, q.center) || !near(p.halfSize, q.halfSize) ||
            std::abs(p.radius - q.radius) > shapeTolerance || std::abs(p.angle - q.angle) > angleTolerance)
            return false;
    }
    return true;
}

// World pieces in a body's frame, in metres.
Pieces inFrame(Pieces pieces, const b2Body& frame)
{
    for (int i = 0; i < pieces.count; ++i) {
        Piece& p = pieces.items[i];
        b2Vec2 local = frame.GetLocalPoint(toMetres(p.center));
        p.center = {local.x, local.y};
        p.halfSize = p.halfSize / unitsPerMetre;
        p.radius = toMetres(p.radius);
        // A piece at 30 degrees on a body turned by 20 is stored at 10, and stays at 10 when both
        // turn together.
        p.angle -= radToDeg(frame.GetAngle());
    }
    return pieces;
}

int depth(const GameObject& o)
{
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}
} // namespace

PhysicsWorld::Engine::Engine()
{
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
}

// Triggers are left to the trigger pass, so Box2D makes solid contacts only.
bool PhysicsWorld::Engine::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    if (a->IsSensor() || b->IsSensor()) return false;
    return layers.collides(colliderOf(*a)->gameObject().layer(), colliderOf(*b)->gameObject().layer());
}

// Runs inside a Box2D step, when the world is locked, so it only records. The normal is a
// direction from fixture A to B and needs no scaling, unlike the points.
void PhysicsWorld::Engine::BeginContact(b2Contact* contact)
{
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    int count = contact->GetManifold()->pointCount;
    std::array<Vec2, 2> points{};
    for (int i = 0; i < count; ++i) points[i] = toUnits(manifold.points[i]);
    book.solidBegan(*colliderOf(*contact->GetFixtureA()), *colliderOf(*contact->GetFixtureB()),
                    {manifold.normal.x, manifold.normal.y}, points, count);
}

// Also called outside a step, when a touching fixture or its body is destroyed, so both colliders
// must still exist then.
void PhysicsWorld::Engine::EndContact(b2Contact* contact)
{
    book.solidEnded(*colliderOf(*contact->GetFixtureA()), *colliderOf(*contact->GetFixtureB()));
}

// A body went, taking its joints and its colliders' fixtures with it.
void PhysicsWorld::Engine::SayGoodbye(b2Joint* joint) { jointOf(*joint)->lost(); }
void PhysicsWorld::Engine::SayGoodbye(b2Fixture* fixture) { colliderOf(*fixture)->fixturesLost(); }

b2Body& PhysicsWorld::Engine::groundBody()
{
    if (!ground_) {
        b2BodyDef def;
        ground_ = world.CreateBody(&def);
    }
    return *ground_;
}

// The static body of a collider that no rigid body carries, at its object's pose.
// Box2D keeps every proxy made since its last step in a buffer that each removed proxy is
// looked for in: thousands made in one frame (a crowded level being built) and then removed
// cost their square. Pairing them up now empties the buffer; the step would begin with just
// that. Below the bound nothing changes, so ordinary levels step exactly as they did.
void PhysicsWorld::Engine::beforeRemoving()
{
    if (fixturesSinceStep_ < kFixturesBeforePairing) return;
    // The contact manager is the world's own, not a constant: only its getter is.
    const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
    fixturesSinceStep_ = 0;
}

// The static body of a collider that no rigid body carries, at its object's pose.
b2Body& PhysicsWorld::Engine::ownStatic(Collider2D& c)
{
    b2Vec2 p = toMetres(c.transform().position().xy());
    float angle = degToRad(c.transform().rotation());
    if (!c.ownStatic_) {
        b2BodyDef def;
        def.position = p;
        def.angle = angle;
        c.ownStatic_ = world.CreateBody(&def);
    } else if (c.ownStatic_->GetPosition() != p || c.ownStatic_->GetAngle() != angle) {
        // Done only when the pose differs: a teleport wakes the bodies in contact, and one every
        // step would keep them from sleeping.
        teleport(*c.ownStatic_, p, angle);
    }
    return *c.ownStatic_;
}

void PhysicsWorld::Engine::bind(Collider2D& c)
{
    Rigidbody2D* body = c.nearestRigidbody();
    b2Body& frame = body && body->body_ ? *body->body_ : ownStatic(c);
    Pieces local = inFrame(c.pieces(), frame);
    if (&frame != c.frame_ || !samePieces(local, c.built_)) {
        beforeRemoving();
        c.dropFixtures();
        c.build(frame, local);
        fixturesSinceStep_ += local.count;
    }
    if (c.ownStatic_ && c.ownStatic_ != &frame) {
        world.DestroyBody(c.ownStatic_);
        c.ownStatic_ = nullptr;
    }
    c.seenRevision_ = c.transform().revision();
    c.dirty_ = false;
}

void PhysicsWorld::Engine::refilterIfLayerChanged(Collider2D& c)
{
    int layer = c.gameObject().layer();
    if (layer == c.seenLayer_ && !layersChanged) return;
    c.seenLayer_ = layer;
    // Refilter makes Box2D ask ShouldCollide again for existing contacts too, so a pair can part
    // or meet without either moving.
    for (int i = 0; i < c.fixtureCount_; ++i) c.fixtures_[i]->Refilter();
}

void PhysicsWorld::Engine::prepare()
{
    // Bodies go first because bind measures colliders against their poses; joints go last because
    // their anchors are worked out from both bodies.
    for (Rigidbody2D* b : bodies) b->followTransform();
    for (Collider2D* c : colliders) {
        if (c->needsBinding()) bind(*c);
        refilterIfLayerChanged(*c);
    }
    layersChanged = false;
    for (Joint2D* j : joints) {
        if (!j->joint_) j->tryMake(world, groundBody());
    }
}

// Parents first: moving a parent carries its children, which are then put in place.
void PhysicsWorld::Engine::writeBack()
{
    moved_.clear();
    for (Rigidbody2D* b : bodies) {
        if (b->body_->GetType() != b2_staticBody && b->movedByStep()) moved_.push_back(b);
    }
    // A body at depth 1 is written before one at depth 3 below it; the other way round, the
    // parent's move would displace the child again.
    std::stable_sort(moved_.begin(), moved_.end(),
                     [](Rigidbody2D* a, Rigidbody2D* b) { return depth(a->gameObject()) < depth(b->gameObject()); });
    for (Rigidbody2D* b : moved_) b->writeTransform();
}

} // namespace host::physics
