#include "host/physics/collider.hpp"
#include "host/physics/engine.hpp"

namespace host::physics {

namespace {
bool joined(b2Body& a, b2Body& b)
{
    for (b2JointEdge* e = a.GetJointList(); e; e = e->next) {
        if (e->other == &b && !e->joint->GetCollideConnected()) return true;
    }
    return false;
}

// The fixtures near one trigger fixture, from Box2D's broad phase, tested shape on shape.
struct Overlaps final : b2QueryCallback {
    const LayerMatrix& layers;
    ContactBook& book;
    Collider2D* trigger = nullptr;
    b2Fixture* fixture = nullptr;

    Overlaps(const LayerMatrix& l, ContactBook& b) : layers(l), book(b) {}

    bool ReportFixture(b2Fixture* other) override
    {
        Collider2D* c = colliderOf(*other);
        // Two triggers are tested once, from the one made first.
        if (c == trigger || (c->isTrigger() && c->serial() < trigger->serial())) return true;
        // Colliders of one object, like those of one body, never meet each other.
        if (&c->gameObject() == &trigger->gameObject()) return true;
        b2Body* a = fixture->GetBody();
        b2Body* b = other->GetBody();
        if (a == b || joined(*a, *b)) return true;
        if (!layers.collides(trigger->gameObject().layer(), c->gameObject().layer())) return true;
        // The broad phase gives fattened boxes; the tight ones weed out most before the exact test.
        if (!b2TestOverlap(fixture->GetAABB(0), other->GetAABB(0))) return true;
        if (b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, a->GetTransform(), b->GetTransform()))
            book.overlapping(*trigger, *c);
        return true;
    }
};
} // namespace

// Box2D reports no contact between two bodies of which neither is dynamic, and the game
// needs those trigger calls (walking characters meet each other and the surfaces they walk
// on). So every trigger's overlaps are found here, whatever its body, after the step.
void PhysicsWorld::findTriggers()
{
    Overlaps query(engine_->layers, engine_->book);
    for (Collider2D* c : engine_->colliders) {
        if (!c->isTrigger()) continue;
        query.trigger = c;
        for (int i = 0; i < c->fixtureCount_; ++i) {
            query.fixture = c->fixtures_[i];
            engine_->world.QueryAABB(&query, query.fixture->GetAABB(0));
        }
    }
}

} // namespace host::physics
