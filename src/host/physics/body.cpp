/*
 * Keeps an object's transform and its Box2D body in step, converting between units and degrees on
 * one side and metres and radians on the other. Outside the physics world body_ is null and
 * settings wait in fields; attach builds a body from them and detach saves the velocities back.
 * The transform's revision and the last synced pose tell which side has moved: followTransform
 * carries the game's changes to the body, writeTransform carries the body's pose back, and both
 * finish with noteSynced.
 */
#include "host/physics/body.hpp"

#include <algorithm>
#include <numbers>

#include "host/core/object.hpp"
#include "host/core/transform.hpp"
#include "host/physics/convert.hpp"
#include "host/physics/world.hpp"

namespace host::physics {

namespace {
// The host engine's defaults, which the game's tuning assumes.
constexpr float angularDrag = 0.05f;
// Box2D replaces a mass of 0 or less with 1, so a very light body is held just above 0 instead.
constexpr float smallestMass = 0.0001f;
constexpr float unitsSquaredPerMetreSquared = unitsPerMetre * unitsPerMetre;

b2BodyType toBox2D(BodyType type)
{
    // Indexed by the enum's value, so the entries must stay in BodyType's order: Static,
    // Kinematic, Dynamic.
    constexpr b2BodyType table[] = {b2_staticBody, b2_kinematicBody, b2_dynamicBody};
    return table[static_cast<int>(type)];
}

// The angle equal to `target` (radians) nearest `current`: a body never spins a whole turn
// because the transform reports angles from 0 to 360 degrees.
float nearestTurn(float target, float current)
{
    // In degrees: with the body at 350 and a target of 10, (350 - 10) / 360 rounds to 1 and the
    // result is 370, a turn of 20 forward instead of 340 back.
    constexpr float turn = 2 * std::numbers::pi_v<float>;
    return target + turn * std::round((current - target) / turn);
}
} // namespace

void Rigidbody2D::onEnable()
{
    physics_ = PhysicsWorld::of(gameObject().world());
    if (physics_) physics_->add(*this);
}

void Rigidbody2D::onDisable()
{
    if (physics_) physics_->remove(*this);
    physics_ = nullptr;
}

void Rigidbody2D::attach(b2World& world)
{
    b2BodyDef def;
    def.type = toBox2D(type_);
    def.position = toMetres(transform().position().xy());
    def.angle = degToRad(transform().rotation());
    def.linearVelocity = toMetres(velocity_);
    def.angularVelocity = degToRad(angularVelocity_);
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag;
    def.gravityScale = gravityScale_;
    // The body points back at this component, so the component must stay at the same address while
    // attached.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.CreateBody(&def);
    // With no fixtures yet there is no shape inertia, so unless inertia_ is set the body cannot
    // turn until a collider's build calls applyMass again.
    applyMass();
    noteSynced();
}

void Rigidbody2D::detach()
{
    // The getters read from the Box2D body while body_ is set, so this must run before that body
    // is destroyed and before the pointer is cleared.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    body_ = nullptr;
}

void Rigidbody2D::setBodyType(BodyType type)
{
    type_ = type;
    if (!body_) return;
    body_->SetType(toBox2D(type));
    applyMass();
}

void Rigidbody2D::still(BodyType type)
{
    // The zero inertia outlasts this call: a body made dynamic later still does not turn until
    // setInertia gives it a positive value.
    setBodyType(type);
    setAngularVelocity(0);
    setInertia(0);
    setRotation(0);
    setVelocity({});
}

Vec2 Rigidbody2D::velocity() const { return body_ ? toUnits(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 v)
{
    if (body_) body_->SetLinearVelocity(toMetres(v));
    else velocity_ = v;
}

float Rigidbody2D::angularVelocity() const { return body_ ? radToDeg(body_->GetAngularVelocity()) : angularVelocity_; }

void Rigidbody2D::setAngularVelocity(float degreesPerSecond)
{
    if (body_) body_->SetAngularVelocity(degToRad(degreesPerSecond));
    else angularVelocity_ = degreesPerSecond;
}

Vec2 Rigidbody2D::position() const { return body_ ? toUnits(body_->GetPosition()) : transform().position().xy(); }

void Rigidbody2D::setPosition(Vec2 p)
{
    // The transform is written first so that noteSynced records its new revision; otherwise
    // followTransform would take this move for a fresh one.
    transform().setPosition({p.x, p.y, transform().position().z});
    if (!body_) return;
    teleport(*body_, toMetres(p), body_->GetAngle());
    noteSynced();
}

float Rigidbody2D::rotation() const { return body_ ? radToDeg(body_->GetAngle()) : transform().rotation(); }

void Rigidbody2D::setRotation(float degrees)
{
    transform().setRotation(degrees);
    if (!body_) return;
    // Where the object stands now: game code may have moved it since the last step.
    teleport(*body_, toMetres(transform().position().xy()), degToRad(degrees));
    noteSynced();
}

void Rigidbody2D::setMass(float mass)
{
    mass_ = std::max(mass, smallestMass);
    applyMass();
}

float Rigidbody2D::inertia() const
{
    if (!body_ || body_->GetType() != b2_dynamicBody) return inertia_.value_or(0.0f);
    b2Vec2 c = body_->GetLocalCenter();
    // Box2D gives inertia about the body's origin. Taking off mass × distance² brings it to the
    // centre of mass: with mass 2 and a centre 0.5 m away, 0.5 is removed.
    return (body_->GetInertia() - body_->GetMass() * b2Dot(c, c)) * unitsSquaredPerMetreSquared;
}

void Rigidbody2D::setInertia(float inertia)
{
    inertia_ = std::max(inertia, 0.0f);
    applyMass();
}

void Rigidbody2D::setLinearDrag(float drag)
{
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setGravityScale(float scale)
{
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    // A sleeping body is left out of the step and would not feel the new gravity.
    body_->SetAwake(true);
}

void Rigidbody2D::addForce(Vec2 force)
{
    // `true` wakes the body. Without a body the force is dropped, not kept for later.
    if (body_) body_->ApplyForceToCenter(toMetres(force), true);
}

void Rigidbody2D::addImpulse(Vec2 impulse)
{
    if (body_) body_->ApplyLinearImpulseToCenter(toMetres(impulse), true);
}

// Box2D works mass out from the fixtures' density whenever fixtures or the type change; the
// host engine keeps the mass it was given and scales the colliders' inertia to it.
void Rigidbody2D::applyMass()
{
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // The body still holds the figures of the last SetMassData; they must be worked out from the
    // fixtures again before they are read, or the scaling below would start from an already scaled
    // inertia.
    body_->ResetMassData();
    b2MassData fromShapes;
    body_->GetMassData(&fromShapes);
    b2Vec2 c = fromShapes.center;
    float shapeInertia = fromShapes.I - fromShapes.mass * b2Dot(c, c);
    // Shapes weighing 4 with inertia 2 about their centre, on a body of mass 1, give 2 × 1 / 4 =
    // 0.5.
    float centreInertia = inertia_ ? *inertia_ / unitsSquaredPerMetreSquared : shapeInertia * mass_ / fromShapes.mass;
    b2MassData data;
    data.mass = mass_;
    data.center = c;
    // Box2D takes inertia about the body origin, and 0 for a body that must not turn.
    data.I = centreInertia > 0 ? centreInertia + mass_ * b2Dot(c, c) : 0.0f;
    body_->SetMassData(&data);
}

void Rigidbody2D::noteSynced()
{
    syncedX_ = body_->GetPosition().x;
    syncedY_ = body_->GetPosition().y;
    syncedAngle_ = body_->GetAngle();
    seenRevision_ = transform().revision();
}

void Rigidbody2D::followTransform()
{
    if (transform().revision() == seenRevision_) return;
    Vec2 p = transform().position().xy();
    teleport(*body_, toMetres(p), nearestTurn(degToRad(transform().rotation()), body_->GetAngle()));
    noteSynced();
}

bool Rigidbody2D::movedByStep() const
{
    // Exact comparison works because noteSynced copied these same floats: a body the step left
    // alone still has identical values.
    const b2Vec2& p = body_->GetPosition();
    return p.x != syncedX_ || p.y != syncedY_ || body_->GetAngle() != syncedAngle_;
}

void Rigidbody2D::writeTransform()
{
    Vec2 p = toUnits(body_->GetPosition());
    transform().setPosition({p.x, p.y, transform().position().z});
    transform().setRotation(radToDeg(body_->GetAngle()));
    // Writing the transform changes its revision; recording it here keeps followTransform from
    // sending the step's own result back to the body.
    noteSynced();
}

} // namespace host::physics
