#pragma once
// Inside the physics library only: the game never sees Box2D or metres.
#include <box2d/box2d.h>

#include "host/physics/units.hpp"

namespace host::physics {

class Collider2D;
class Rigidbody2D;
class Joint2D;

inline b2Vec2 toMetres(Vec2 v) { return {v.x / unitsPerMetre, v.y / unitsPerMetre}; }
inline float toMetres(float units) { return units / unitsPerMetre; }
inline Vec2 toUnits(b2Vec2 v) { return {v.x * unitsPerMetre, v.y * unitsPerMetre}; }
inline float toUnits(float metres) { return metres * unitsPerMetre; }

inline Collider2D* colliderOf(b2Fixture& f) { return reinterpret_cast<Collider2D*>(f.GetUserData().pointer); }
// Null for the static body a collider without a rigid body hangs on.
inline Rigidbody2D* rigidbodyOf(b2Body& b) { return reinterpret_cast<Rigidbody2D*>(b.GetUserData().pointer); }
inline Joint2D* jointOf(b2Joint& j) { return reinterpret_cast<Joint2D*>(j.GetUserData().pointer); }

// Moves a body at once. Box2D does not wake bodies resting on one that is moved, so they
// are woken here: nothing is left floating where its support was.
inline void teleport(b2Body& body, b2Vec2 position, float angle)
{
    body.SetTransform(position, angle);
    body.SetAwake(true);
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

} // namespace host::physics
