/*
 * Creates and drops Box2D joints as their settings and bodies change. Setters store a value and
 * drop the joint; tryMake, run for enabled joints before a step, builds it again through the
 * subclass's make once the bodies it needs exist. Anchors stay in game units up to make, which
 * turns them into metres in each body's frame.
 */
#include "host/physics/joint.hpp"

#include "host/core/transform.hpp"
#include "host/physics/body.hpp"
#include "host/physics/convert.hpp"
#include "host/physics/world.hpp"

namespace host::physics {

void Joint2D::setConnectedBody(Rigidbody2D* body)
{
    connected_ = body;
    // Remembers that a body was asked for even after connected_ has gone null, so tryMake waits
    // instead of tying the joint to the ground.
    hasConnected_ = body != nullptr;
    dropJoint();
}

void Joint2D::setAnchor(Vec2 local)
{
    anchor_ = local;
    dropJoint();
}

void Joint2D::setConnectedAnchor(Vec2 point)
{
    connectedAnchor_ = point;
    dropJoint();
}

void Joint2D::setAutoConfigureConnectedAnchor(bool on)
{
    autoConfigure_ = on;
    dropJoint();
}

void Joint2D::onEnable()
{
    physics_ = PhysicsWorld::of(gameObject().world());
    if (physics_) physics_->add(*this);
}

void Joint2D::onDisable()
{
    dropJoint();
    if (physics_) physics_->remove(*this);
    physics_ = nullptr;
}

void Joint2D::dropJoint()
{
    if (!joint_) return;
    joint_->GetBodyA()->GetWorld()->DestroyJoint(joint_);
    // DestroyJoint does not call SayGoodbye, so the pointer is cleared here.
    joint_ = nullptr;
}

void Joint2D::tryMake(b2World& world, b2Body& ground)
{
    Rigidbody2D* own = gameObject().getComponent<Rigidbody2D>();
    if (!own || !own->body_) return;
    Rigidbody2D* other = connected_.get();
    if (hasConnected_ && (!other || !other->body_)) return;

    Vec2 anchorA = transform().transformPoint(Vec3(anchor_)).xy();
    if (autoConfigure_) {
        connectedAnchor_ = other ? other->transform().inverseTransformPoint(Vec3(anchorA)).xy() : anchorA;
        // Turned off once used, so a joint made again keeps this anchor instead of taking the
        // bodies' new placement.
        autoConfigure_ = false;
    }
    Vec2 anchorB = other ? other->transform().transformPoint(Vec3(connectedAnchor_)).xy() : connectedAnchor_;
    b2Body& bodyB = other ? *other->body_ : ground;
    joint_ = make(world, *own->body_, bodyB, anchorA, anchorB);
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    // Box2D does not wake bodies for a new joint, and sleeping ones would not react to it.
    own->body_->SetAwake(true);
    bodyB.SetAwake(true);
}

b2Joint* HingeJoint2D::make(b2World& world, b2Body& a, b2Body& b, Vec2 anchorA, Vec2 anchorB)
{
    b2RevoluteJointDef def;
    def.bodyA = &a;
    def.bodyB = &b;
    def.localAnchorA = a.GetLocalPoint(toMetres(anchorA));
    def.localAnchorB = b.GetLocalPoint(toMetres(anchorB));
    def.referenceAngle = b.GetAngle() - a.GetAngle();
    return world.CreateJoint(&def);
}

void DistanceJoint2D::setDistance(float units)
{
    distance_ = units;
    dropJoint();
}

void DistanceJoint2D::setAutoConfigureDistance(bool on)
{
    autoDistance_ = on;
    dropJoint();
}

void DistanceJoint2D::setMaxDistanceOnly(bool on)
{
    maxOnly_ = on;
    dropJoint();
}

b2Joint* DistanceJoint2D::make(b2World& world, b2Body& a, b2Body& b, Vec2 anchorA, Vec2 anchorB)
{
    if (autoDistance_) {
        distance_ = (anchorB - anchorA).length();
        autoDistance_ = false;
    }
    b2DistanceJointDef def;
    def.bodyA = &a;
    def.bodyB = &b;
    def.localAnchorA = a.GetLocalPoint(toMetres(anchorA));
    def.localAnchorB = b.GetLocalPoint(toMetres(anchorB));
    // With anchors 30 units apart the length is 3 m: the limits are 3 and 3 for a rod, 0 and 3 for
    // a rope.
    def.length = toMetres(distance_);
    def.maxLength = def.length;
    // With no stiffness and a shorter minimum, only the maximum holds: a rope.
    def.minLength = maxOnly_ ? 0.0f : def.length;
    return world.CreateJoint(&def);
}

} // namespace host::physics
