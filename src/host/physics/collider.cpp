/*
 * Describes box, circle and capsule colliders as simple pieces and turns those into Box2D
 * fixtures. A subclass's shape lists scaled pieces around the collider's centre; pieces places
 * them in the world and bounds encloses them. Setters for size, radius, direction and offset go
 * through reshape, which marks the collider dirty and asks the physics world to bind it. build
 * hangs fixtures on a body and dropFixtures takes them off, and both have the carrying rigid body
 * work out its mass again.
 */
#include "host/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "host/core/object.hpp"
#include "host/core/transform.hpp"
#include "host/physics/body.hpp"
#include "host/physics/convert.hpp"
#include "host/physics/world.hpp"

namespace host::physics {

namespace {
// Numbers are not reused, and a collider keeps its own through being disabled and enabled. The
// counter is a plain variable, so colliders must not be created from several threads at once.
std::uint64_t nextSerial = 1;
// The host engine's default surface.
constexpr float friction = 0.4f;
// Box2D cannot work with shapes of no area; a collider scaled to nothing keeps this size.
constexpr float smallestExtentMetres = b2_linearSlop;

// Turns counter-clockwise: (1, 0) by 90 degrees becomes (0, 1).
Vec2 rotated(Vec2 v, float degrees)
{
    float r = degToRad(degrees);
    float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
} // namespace

Collider2D::Collider2D() : serial_(nextSerial++) {}

void Collider2D::onEnable()
{
    physics_ = PhysicsWorld::of(gameObject().world());
    if (physics_) physics_->add(*this);
}

void Collider2D::onDisable()
{
    if (physics_) physics_->remove(*this);
    physics_ = nullptr;
}

void Collider2D::setTrigger(bool trigger)
{
    // Setting the same value again must not end and restart the contacts.
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    // Its contacts change kind: they end, and begin again as the new kind.
    if (!physics_) return;
    physics_->remove(*this);
    physics_->add(*this);
}

void Collider2D::setOffset(Vec2 offset)
{
    offset_ = offset;
    reshape();
}

// While fixtures exist, the answer follows the body they hang on, even if a nearer rigid body has
// been enabled since they were built.
Rigidbody2D* Collider2D::attachedRigidbody() const { return frame_ ? rigidbodyOf(*frame_) : nearestRigidbody(); }

Rigidbody2D* Collider2D::nearestRigidbody() const
{
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* body = o->getComponent<Rigidbody2D>(); body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

Pieces Collider2D::pieces() const
{
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    Pieces out;
    // Absolute scale keeps sizes positive on a mirrored object.
    shape({std::abs(scale.x), std::abs(scale.y)}, out);
    Vec2 centre = t.transformPoint(Vec3(offset_)).xy();
    float angle = t.rotation();
    for (int i = 0; i < out.count; ++i) {
        Piece& p = out.items[i];
        // The offset is already in `centre`, so only the piece's own place is turned: a capsule
        // end at (0, 1) on an object turned by 90 degrees lands at centre + (-1, 0).
        p.center = centre + rotated(p.center, angle);
        p.angle += angle;
    }
    return out;
}

Bounds Collider2D::bounds() const
{
    // Starts inside out, so the first piece sets all four sides.
    Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Piece& p : pieces()) {
        Vec2 reach{p.radius, p.radius};
        if (p.kind == Piece::Kind::Box) {
            float r = degToRad(p.angle);
            float c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
            // Half the width and height of the upright box around a turned one: half sizes 2 by 1
            // give 1 by 2 at 90 degrees and about 2.12 both ways at 45.
            reach = {c * p.halfSize.x + s * p.halfSize.y, s * p.halfSize.x + c * p.halfSize.y};
        }
        b.min = {std::min(b.min.x, p.center.x - reach.x), std::min(b.min.y, p.center.y - reach.y)};
        b.max = {std::max(b.max.x, p.center.x + reach.x), std::max(b.max.y, p.center.y + reach.y)};
    }
    return b;
}

void Collider2D::reshape()
{
    // Outside the physics world only the mark is left, and needsBinding reports it later.
    dirty_ = true;
    if (physics_) physics_->bind(*this);
}

bool Collider2D::needsBinding() const { return dirty_ || transform().revision() != seenRevision_; }

// `local` is in the frame's own metres, not world units. Fixtures are appended from fixtureCount_
// and the array holds three, so earlier ones must be dropped or forgotten first.
void Collider2D::build(b2Body& frame, const Pieces& local)
{
    b2FixtureDef def;
    // On a dynamic rigid body the density only sets how the pieces weigh against each other, since
    // applyMass replaces the total with the body's own mass.
    def.density = 1;
    def.friction = friction;
    def.isSensor = trigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const Piece& p : local) {
        b2PolygonShape box;
        b2CircleShape circle;
        if (p.kind == Piece::Kind::Box) {
            box.SetAsBox(std::max(p.halfSize.x, smallestExtentMetres), std::max(p.halfSize.y, smallestExtentMetres),
                         {p.center.x, p.center.y}, degToRad(p.angle));
            def.shape = &box;
        } else {
            circle.m_p = {p.center.x, p.center.y};
            circle.m_radius = std::max(p.radius, smallestExtentMetres);
            def.shape = &circle;
        }
        // CreateFixture copies the shape, so the local box and circle may go out of scope
        // afterwards.
        fixtures_[fixtureCount_++] = frame.CreateFixture(&def);
    }
    frame_ = &frame;
    built_ = local;
    if (Rigidbody2D* body = rigidbodyOf(frame)) body->applyMass();
}

void Collider2D::dropFixtures()
{
    if (!frame_) return;
    for (int i = 0; i < fixtureCount_; ++i) frame_->DestroyFixture(fixtures_[i]);
    fixtureCount_ = 0;
    // Destroying fixtures makes Box2D recompute the mass, so the body's set mass is put back while
    // frame_ still leads to it.
    if (Rigidbody2D* body = rigidbodyOf(*frame_)) body->applyMass();
    frame_ = nullptr;
}

// For fixtures Box2D has already destroyed, as it does along with their body: the pointers are
// forgotten without being used, and the dirty mark asks for a new binding.
void Collider2D::fixturesLost()
{
    fixtureCount_ = 0;
    frame_ = nullptr;
    dirty_ = true;
}

void BoxCollider2D::setSize(Vec2 size)
{
    size_ = size;
    reshape();
}

void BoxCollider2D::shape(Vec2 scale, Pieces& out) const
{
    out.add({.kind = Piece::Kind::Box, .halfSize = {size_.x * scale.x * 0.5f, size_.y * scale.y * 0.5f}});
}

void CircleCollider2D::setRadius(float radius)
{
    radius_ = radius;
    reshape();
}

void CircleCollider2D::shape(Vec2 scale, Pieces& out) const
{
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, 3)
    // gives 1.5.
    out.add({.kind = Piece::Kind::Circle, .radius = radius_ * std::max(scale.x, scale.y)});
}

void CapsuleCollider2D::setSize(Vec2 size)
{
    size_ = size;
    reshape();
}

void CapsuleCollider2D::setDirection(Direction d)
{
    direction_ = d;
    reshape();
}

void CapsuleCollider2D::shape(Vec2 scale, Pieces& out) const
{
    // Proportions are taken after scaling. A vertical 1 by 3 capsule has radius 0.5 and straight
    // 1.5 - 0.5 = 1: a box of half size (0.5, 1) with circles at (0, 1) and (0, -1), 3 high in
    // all.
    bool vertical = direction_ == Direction::Vertical;
    Vec2 size{size_.x * scale.x, size_.y * scale.y};
    float radius = (vertical ? size.x : size.y) * 0.5f;
    // Half the straight part between the two round ends; none when it is no longer than wide.
    float straight = std::max(0.0f, (vertical ? size.y : size.x) * 0.5f - radius);
    // A vertical 2 by 1 capsule ends here as one circle of radius 1, taller than the size asked
    // for.
    if (straight <= 0) {
        out.add({.kind = Piece::Kind::Circle, .radius = radius});
        return;
    }
    Vec2 end = vertical ? Vec2{0, straight} : Vec2{straight, 0};
    out.add({.kind = Piece::Kind::Box, .halfSize = vertical ? Vec2{radius, straight} : Vec2{straight, radius}});
    out.add({.kind = Piece::Kind::Circle, .center = end, .radius = radius});
    out.add({.kind = Piece::Kind::Circle, .center = end * -1.0f, .radius = radius});
}

} // namespace host::physics
