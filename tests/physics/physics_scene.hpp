#pragma once
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/physics/contact.hpp"
#include "host/physics/world.hpp"

// Writes every contact call it gets into a shared journal: "<self>: <call> <other>".
class ContactLog : public host::Component, public host::physics::ContactListener {
public:
    using Collision = host::physics::Collision2D;
    using Collider = host::physics::Collider2D;

    explicit ContactLog(std::vector<std::string>& journal) : journal_(journal) {}
    // Runs after the call is written down.
    std::function<void(const std::string& call, Collider& other)> then;

    void onCollisionEnter2D(const Collision& c) override { note("collide", c.collider); }
    void onCollisionExit2D(const Collision& c) override { note("part", c.collider); }
    void onTriggerEnter2D(Collider& other) override { note("enter", other); }
    void onTriggerStay2D(Collider& other) override { note("stay", other); }
    void onTriggerExit2D(Collider& other) override { note("exit", other); }

private:
    void note(const std::string& call, Collider& other)
    {
        journal_.push_back(gameObject().name() + ": " + call + " " + other.gameObject().name());
        if (then) then(call, other);
    }
    std::vector<std::string>& journal_;
};

// A runtime with its physics world, and a few ways to put things in it.
struct PhysicsScene : ::testing::Test {
    using BodyType = host::physics::BodyType;
    using Vec2 = host::Vec2;

    std::vector<std::string> journal; // outlives the runtime, which still calls in while it ends
    host::Runtime rt;
    host::physics::PhysicsWorld physics{rt};

    // A box of `size` at `at`; without a body type it has no rigid body (a plain static
    // collider). Dynamic bodies float (gravity scale 0) unless told otherwise.
    host::GameObject& box(const std::string& name, Vec2 at, std::optional<BodyType> type, bool trigger = false,
                          Vec2 size = {10, 10})
    {
        host::GameObject& o = rt.world().create(name);
        o.transform().setPosition(at);
        if (type) {
            auto& body = o.addComponent<host::physics::Rigidbody2D>();
            body.setBodyType(*type);
            body.setGravityScale(0);
        }
        auto& collider = o.addComponent<host::physics::BoxCollider2D>();
        collider.setSize(size);
        collider.setTrigger(trigger);
        return o;
    }

    ContactLog& logged(host::GameObject& o) { return o.addComponent<ContactLog>(journal); }

    static host::physics::Rigidbody2D& body(host::GameObject& o) { return *o.getComponent<host::physics::Rigidbody2D>(); }

    // One frame of one fixed step: fixed updates, the physics step, its contact calls, the rest.
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) rt.frame(host::Time::fixedStep);
    }

    std::size_t count(const std::string& line) const { return std::count(journal.begin(), journal.end(), line); }
};
