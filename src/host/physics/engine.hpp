#pragma once
// Inside the physics library only: the Box2D side of a physics world.
#include <vector>

#include "host/physics/convert.hpp"
#include "host/physics/layers.hpp"
#include "host/physics/pairs.hpp"
#include "host/physics/world.hpp"

namespace host::physics {

struct PhysicsWorld::Engine final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    Engine();

    // Game code moved objects, made or changed colliders and bodies, changed layers: Box2D
    // catches up before it steps.
    void prepare();
    // After the step the objects of moving bodies follow them.
    void writeBack();
    // Puts the collider's fixtures on the body that carries it now, shaped as it is now.
    void bind(Collider2D& c);
    // Call before fixtures or bodies go, and after each step.
    void beforeRemoving();
    void afterStep() { fixturesSinceStep_ = 0; }

    template <class T>
    static void removeFrom(std::vector<T*>& list, T& item)
    {
        T* last = list.back();
        list[item.slot_] = last;
        last->slot_ = item.slot_;
        list.pop_back();
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    b2World world{toMetres(gravity)};
    LayerMatrix layers;
    bool layersChanged = false;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Joint2D*> joints;
    ContactBook book;

private:
    b2Body& groundBody();
    b2Body& ownStatic(Collider2D& c);
    void refilterIfLayerChanged(Collider2D& c);

    b2Body* ground_ = nullptr; // what joints without a connected body hang on
    int fixturesSinceStep_ = 0;
    std::vector<Rigidbody2D*> moved_;
};

} // namespace host::physics
