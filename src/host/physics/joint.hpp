#pragma once
#include "host/core/component.hpp"
#include "host/core/math.hpp"
#include "host/core/object.hpp"

class b2Body;
class b2Joint;
class b2World;

namespace host::physics {

class PhysicsWorld;
class Rigidbody2D;

// Ties the rigid body on its own object to a connected body, or to a point fixed in the
// world when none is set. Made in the physics world as soon as both bodies are there (at
// the latest before the next step), and made again if one of them leaves and comes back.
// Joined bodies do not collide with each other.
class Joint2D : public Component {
public:
    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    // In the object's local space.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 local);
    // In the connected body's local space, or in the world without one.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 point);
    // When on (the default) the connected anchor is put where the anchor is the first time
    // the joint is made, so the bodies keep the placement they had then; it then turns off.
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool on);

    bool connected() const { return joint_ != nullptr; }

    void onEnable() final;
    void onDisable() final;

protected:
    Joint2D() = default;
    // Anchors in world units.
    virtual b2Joint* make(b2World& world, b2Body& a, b2Body& b, Vec2 anchorA, Vec2 anchorB) = 0;
    // A setting changed: the joint is made again before the next step.
    void dropJoint();

private:
    friend class PhysicsWorld;
    void tryMake(b2World& world, b2Body& ground);
    void lost() { joint_ = nullptr; }

    PhysicsWorld* physics_ = nullptr;
    b2Joint* joint_ = nullptr;
    Ref<Rigidbody2D> connected_;
    bool hasConnected_ = false;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConfigure_ = true;
    std::size_t slot_ = 0;
};

// The two bodies turn freely about the shared anchor: a hinge, as between chain links.
class HingeJoint2D final : public Joint2D {
private:
    b2Joint* make(b2World& world, b2Body& a, b2Body& b, Vec2 anchorA, Vec2 anchorB) override;
};

// Keeps the anchors `distance` apart, or, with maxDistanceOnly, at most that far: a rope.
class DistanceJoint2D final : public Joint2D {
public:
    float distance() const { return distance_; }
    void setDistance(float units);
    // When on (the default) the distance is the one between the anchors the first time the
    // joint is made; it then turns off.
    bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool on);
    bool maxDistanceOnly() const { return maxOnly_; }
    void setMaxDistanceOnly(bool on);

private:
    b2Joint* make(b2World& world, b2Body& a, b2Body& b, Vec2 anchorA, Vec2 anchorB) override;
    float distance_ = 1;
    bool autoDistance_ = true;
    bool maxOnly_ = false;
};

} // namespace host::physics
