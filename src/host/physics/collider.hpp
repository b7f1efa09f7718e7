#pragma once
#include <array>
#include <cstdint>

#include "host/core/component.hpp"
#include "host/core/math.hpp"

class b2Body;
class b2Fixture;

namespace host::physics {

class PhysicsWorld;
class Rigidbody2D;

// An axis-aligned box in world units.
struct Bounds {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
};

// The boxes and circles a collider is made of.
struct Piece {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center{};
    Vec2 halfSize{}; // box
    float radius = 0; // circle
    float angle = 0;  // box, degrees
};

struct Pieces {
    std::array<Piece, 3> items{};
    int count = 0;
    void add(const Piece& p) { items[count++] = p; }
    const Piece* begin() const { return items.data(); }
    const Piece* end() const { return items.data() + count; }
};

// A shape that touches others: solid, or a trigger that only reports overlaps. Carried by
// the nearest enabled rigid body on its object or an ancestor; without one it is static.
// Its size follows its object's scale.
class Collider2D : public Component {
public:
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    // The body carrying it in the physics world; out of it, the one that would.
    Rigidbody2D* attachedRigidbody() const;
    // World placement, worked out from the object's transform.
    Pieces pieces() const;
    Bounds bounds() const;

    // Creation order: contacts are reported in it, so runs repeat exactly.
    std::uint64_t serial() const { return serial_; }

    void onEnable() final;
    void onDisable() final;

protected:
    Collider2D();
    // The shape around the collider's centre, sized by the object's (absolute) scale, not
    // yet turned with the object.
    virtual void shape(Vec2 scale, Pieces& out) const = 0;
    // Size or kind changed: rebuilt at once when in the world.
    void reshape();

private:
    friend class PhysicsWorld;
    bool needsBinding() const;
    Rigidbody2D* nearestRigidbody() const; // enabled, on its object or an ancestor
    void build(b2Body& frame, const Pieces& local);
    void dropFixtures();
    void fixturesLost();

    PhysicsWorld* physics_ = nullptr;
    Vec2 offset_{};
    bool trigger_ = false;
    std::uint64_t serial_;
    // Box2D side, kept up by the physics world.
    b2Body* frame_ = nullptr;     // the body its fixtures hang on
    b2Body* ownStatic_ = nullptr; // that body, when no rigid body carries the collider
    std::array<b2Fixture*, 3> fixtures_{};
    int fixtureCount_ = 0;
    Pieces built_; // the fixtures' shapes, in the frame's metres
    std::uint64_t seenRevision_ = 0;
    int seenLayer_ = 0;
    bool dirty_ = true;
    std::size_t slot_ = 0;
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

private:
    void shape(Vec2 scale, Pieces& out) const override;
    Vec2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    void shape(Vec2 scale, Pieces& out) const override;
    float radius_ = 0.5f;
};

// Two half-circles joined by a box; `size` is the whole outline.
class CapsuleCollider2D final : public Collider2D {
public:
    enum class Direction { Vertical, Horizontal };
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

private:
    void shape(Vec2 scale, Pieces& out) const override;
    Vec2 size_{0.5f, 1};
    Direction direction_ = Direction::Vertical;
};

} // namespace host::physics
