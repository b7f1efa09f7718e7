#pragma once
#include <cstdint>
#include <optional>

#include "host/core/component.hpp"
#include "host/core/math.hpp"

class b2Body;
class b2World;

namespace host::physics {

class PhysicsWorld;

enum class BodyType { Static, Kinematic, Dynamic };

// A 2D rigid body, in game units and degrees. It lives in the physics world while its object
// is active and the component enabled; what is set meanwhile is kept and applied when it
// comes back. Colliders on its object and on descendants without a body of their own are
// carried by it.
class Rigidbody2D final : public Component {
public:
    BodyType bodyType() const { return type_; }
    // A static body stops; a kinematic one keeps its velocity and ignores forces.
    void setBodyType(BodyType type);
    // The "stilled" set-ups: the body becomes `type`, then its angular velocity, inertia,
    // rotation and velocity are set to 0.
    void still(BodyType type);

    Vec2 velocity() const;
    void setVelocity(Vec2 unitsPerSecond);
    float angularVelocity() const; // degrees/s
    void setAngularVelocity(float degreesPerSecond);

    // Setting the position or rotation moves the object (and with it its children) at once.
    Vec2 position() const;
    void setPosition(Vec2 p);
    float rotation() const; // degrees, not wrapped
    void setRotation(float degrees);

    float mass() const { return mass_; }
    void setMass(float mass);
    // About the centre of mass, in mass x units². Worked out from the colliders and the mass
    // until set; 0 keeps the body from turning.
    float inertia() const;
    void setInertia(float inertia);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);

    // A force (mass x units/s²) that acts through the next step only; dynamic bodies only.
    void addForce(Vec2 force);
    // An instant change of momentum (mass x units/s); dynamic bodies only.
    void addImpulse(Vec2 impulse);

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;
    void attach(b2World& world);
    void detach();
    void applyMass();
    void followTransform();
    bool movedByStep() const;
    void writeTransform();
    void noteSynced();

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1;
    std::optional<float> inertia_;
    float linearDrag_ = 0;
    float gravityScale_ = 1;
    Vec2 velocity_{};      // kept while out of the world
    float angularVelocity_ = 0;
    std::uint64_t seenRevision_ = 0;
    float syncedX_ = 0, syncedY_ = 0, syncedAngle_ = 0; // body pose the transform last matched
    std::size_t slot_ = 0;
};

} // namespace host::physics
