#pragma once
#include <memory>

namespace host {
class Runtime;
class World;
} // namespace host

namespace host::physics {

class Collider2D;
class Joint2D;
class Rigidbody2D;

// The Box2D world of one runtime. Made after the runtime and before any object with a
// body or collider, it installs itself as the runtime's physics step: each fixed step it
// moves bodies whose objects were moved, steps Box2D, finds trigger overlaps, moves the
// objects of moving bodies and then delivers the step's contact calls.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of the runtime `world` belongs to, if it has one.
    static PhysicsWorld* of(const World& world);

    void step(float seconds);

    // The layer collision matrix (layers 0 to 31); every pair collides until set.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    // Collider pairs touching after the last step.
    std::size_t touchingPairs() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    struct Engine;

    void add(Rigidbody2D& body);
    void remove(Rigidbody2D& body);
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void bind(Collider2D& collider);
    void add(Joint2D& joint);
    void remove(Joint2D& joint);
    void findTriggers();

    Runtime& runtime_;
    std::unique_ptr<Engine> engine_;
};

} // namespace host::physics
