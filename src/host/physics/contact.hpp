#pragma once
#include <array>

#include "host/core/math.hpp"
#include "host/core/object.hpp"

namespace host::physics {

class Collider2D;
class Rigidbody2D;

// A solid contact as one of its two objects sees it. Delivered after the step that made or
// ended it, so velocities read here are the ones after the solver's response.
struct Collision2D {
    Collider2D& collider;    // the other object's collider
    Collider2D& ownCollider; // the collider of the object being called
    Vec2 normal{};           // from the other collider towards this one; zero when it ends
    std::array<Vec2, 2> points{};
    int pointCount = 0;

    GameObject& gameObject() const; // the other object: its layer and tag
    Rigidbody2D* rigidbody() const; // the other's body; null for a collider without one
    Vec2 otherVelocity() const;     // zero without a body
};

// Inherited, beside Component, by game components that want contact calls. Every enabled
// listener on the collider's object gets them, and those on its rigid body's object when
// that is another object (an ancestor).
class ContactListener {
public:
    virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void onCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    // Every step after the first while the two still overlap.
    virtual void onTriggerStay2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}

protected:
    ~ContactListener() = default;
};

} // namespace host::physics
