#pragma once
// Inside the physics library only.
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "host/core/math.hpp"
#include "host/core/object.hpp"
#include "host/physics/collider.hpp"

namespace host::physics {

// Which collider pairs touch, and the calls that follow from it. Solid contacts come from
// Box2D, trigger overlaps from the trigger pass; a pair begins, stays and ends by what
// touches at the end of each step, so a body changing type under a contact (Box2D drops
// and remakes its contacts then) reports nothing new.
class ContactBook {
public:
    void solidBegan(Collider2D& a, Collider2D& b, Vec2 normalFromAToB, const std::array<Vec2, 2>& points, int pointCount);
    void solidEnded(Collider2D& a, Collider2D& b);
    void overlapping(Collider2D& a, Collider2D& b);

    // After a step: the calls of the pairs that began, stay or ended.
    void collect();
    // The collider leaves the world: its touching pairs end now.
    void forget(Collider2D& c);
    // Calls the listeners, in the order the calls arose; a call whose objects went or were
    // deactivated meanwhile is skipped. Calls queued during delivery are delivered too.
    void deliver();

    std::size_t touchingPairs() const { return pairs_.size(); }

private:
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
    struct Pair {
        Collider2D* a = nullptr; // the earlier made of the two
        Collider2D* b = nullptr;
        bool trigger = false;
        int solidContacts = 0;
        bool overlapping = false; // found by this step's trigger pass
        bool touching = false;    // as last reported
        Vec2 normal{};            // from a to b
        std::array<Vec2, 2> points{};
        int pointCount = 0;
    };
    struct Call {
        Kind kind;
        Ref<Collider2D> a, b;
        Vec2 normal;
        std::array<Vec2, 2> points;
        int pointCount;
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    Pair& pair(Collider2D& x, Collider2D& y, bool trigger);
    Pair* find(Collider2D& x, Collider2D& y);
    static Call call(Kind kind, const Pair& p);
    static void notifySide(const Call& c, Collider2D& self, Collider2D& other, Vec2 normal);

    std::map<Key, Pair> pairs_; // ordered: calls come in the colliders' creation order
    std::vector<Call> calls_;
};

} // namespace host::physics
