/*
 * Turns raw contact and overlap reports into enter, stay and exit calls. Reports update a Pair;
 * collect compares each pair with what was last reported and queues the calls; deliver hands them
 * to both sides. Solid contacts are counted up and down across steps, while an overlap mark has to
 * be set anew before each collect.
 */
#include "host/physics/pairs.hpp"

#include "host/physics/body.hpp"
#include "host/physics/contact.hpp"

namespace host::physics {

ContactBook::Pair& ContactBook::pair(Collider2D& x, Collider2D& y, bool trigger)
{
    // The collider with the lower serial becomes a, so a pair has one key whichever way round it
    // is reported.
    bool inOrder = x.serial() < y.serial();
    Collider2D& a = inOrder ? x : y;
    Collider2D& b = inOrder ? y : x;
    auto [it, made] = pairs_.try_emplace(Key{a.serial(), b.serial()});
    if (made) {
        it->second.a = &a;
        it->second.b = &b;
        it->second.trigger = trigger;
    }
    return it->second;
}

ContactBook::Pair* ContactBook::find(Collider2D& x, Collider2D& y)
{
    auto key = x.serial() < y.serial() ? Key{x.serial(), y.serial()} : Key{y.serial(), x.serial()};
    auto it = pairs_.find(key);
    return it == pairs_.end() ? nullptr : &it->second;
}

void ContactBook::solidBegan(Collider2D& a, Collider2D& b, Vec2 normalFromAToB, const std::array<Vec2, 2>& points,
                             int pointCount)
{
    Pair& p = pair(a, b, false);
    // Several fixtures of two colliders can touch at once. The first sets the normal and points,
    // which then stay until the count has been back to zero.
    if (p.solidContacts++ > 0) return;
    p.normal = p.a == &a ? normalFromAToB : normalFromAToB * -1.0f;
    p.points = points;
    p.pointCount = pointCount;
}

void ContactBook::solidEnded(Collider2D& a, Collider2D& b)
{
    if (Pair* p = find(a, b); p && p->solidContacts > 0) --p->solidContacts;
}

void ContactBook::overlapping(Collider2D& a, Collider2D& b) { pair(a, b, true).overlapping = true; }

ContactBook::Call ContactBook::call(Kind kind, const Pair& p)
{
    bool ending = kind == Kind::CollisionExit || kind == Kind::TriggerExit;
    if (ending) return {kind, p.a, p.b, {}, {}, 0};
    return {kind, p.a, p.b, p.normal, p.points, p.pointCount};
}

void ContactBook::collect()
{
    std::vector<Call> began, stayed, ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        bool now = p.solidContacts > 0 || p.overlapping;
        // Spent here: without a new mark before the next collect, a trigger pair ends.
        p.overlapping = false;
        if (!now) {
            // A pair that began and ended between two collects was never touching and goes without
            // a call.
            if (p.touching) ended.push_back(call(p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p));
            it = pairs_.erase(it);
            continue;
        }
        if (!p.touching) {
            p.touching = true;
            began.push_back(call(p.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, p));
        } else if (p.trigger) {
            stayed.push_back(call(Kind::TriggerStay, p));
        }
        ++it;
    }
    // Across all pairs, enters are queued before stays and stays before exits.
    for (auto* group : {&began, &stayed, &ended}) calls_.insert(calls_.end(), group->begin(), group->end());
}

void ContactBook::forget(Collider2D& c)
{
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.a != &c && p.b != &c) {
            ++it;
            continue;
        }
        if (p.touching) calls_.push_back(call(p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p));
        it = pairs_.erase(it);
    }
}

void ContactBook::deliver()
{
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        // A copy, because a growing vector may move its storage and leave a reference dangling.
        Call c = calls_[i]; // listeners may queue more calls
        Collider2D* a = c.a.get();
        Collider2D* b = c.b.get();
        if (!a || !b) continue;
        // With a below b the stored normal is (0, 1): a is told (0, -1) and b is told (0, 1), each
        // pointing from the other to itself.
        notifySide(c, *a, *b, c.normal * -1.0f);
        notifySide(c, *b, *a, c.normal);
    }
    calls_.clear();
}

void ContactBook::notifySide(const Call& c, Collider2D& self, Collider2D& other, Vec2 normal)
{
    GameObject& obj = self.gameObject();
    // The other object need only not be destroyed: one that was just deactivated still gives this
    // side its exit.
    if (obj.destroyed() || !obj.activeInHierarchy() || other.gameObject().destroyed()) return;
    Collision2D collision{other, self, normal, c.points, c.pointCount};
    auto callListenersOf = [&](GameObject& target) {
        const auto& components = target.components();
        // The count is taken first, so components that a listener adds get no call for this event.
        for (std::size_t i = 0, n = components.size(); i < n; ++i) {
            Component* component = components[i].get();
            if (!component->isActiveAndEnabled()) continue;
            auto* listener = dynamic_cast<ContactListener*>(component);
            if (!listener) continue;
            switch (c.kind) {
            case Kind::CollisionEnter: listener->onCollisionEnter2D(collision); break;
            case Kind::CollisionExit: listener->onCollisionExit2D(collision); break;
            case Kind::TriggerEnter: listener->onTriggerEnter2D(other); break;
            case Kind::TriggerStay: listener->onTriggerStay2D(other); break;
            case Kind::TriggerExit: listener->onTriggerExit2D(other); break;
            }
        }
    };
    callListenersOf(obj);
    if (Rigidbody2D* body = self.attachedRigidbody(); body && &body->gameObject() != &obj) callListenersOf(body->gameObject());
}

} // namespace host::physics
