/*
 * Answers questions about the other side of a contact by asking its collider afresh, so the result
 * is as of the call.
 */
#include "host/physics/contact.hpp"

#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"

namespace host::physics {

GameObject& Collision2D::gameObject() const { return collider.gameObject(); }

Rigidbody2D* Collision2D::rigidbody() const { return collider.attachedRigidbody(); }

Vec2 Collision2D::otherVelocity() const
{
    Rigidbody2D* body = rigidbody();
    return body ? body->velocity() : Vec2{};
}

} // namespace host::physics
