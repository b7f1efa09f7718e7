/*
 * Times one physics step of a level at two sizes and reports how many contact calls a step brings.
 * The level fills a host world row by row, and each object placed gets a collider and a call
 * counter of its own. A step moves the walkers through their transforms first, then advances the
 * physics world directly, without running a whole frame. The benchmark warms the level up untimed
 * and notes the calls made so far, so that the calls of landing stay out of the average.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/physics/contact.hpp"
#include "host/physics/world.hpp"

// One physics step of a populated level per iteration: characters walking along platforms
// (kinematic triggers moved by their transforms, as the game does), things fallen onto the
// platforms (dynamic solids) and the platform pieces (static solids), every one of them
// listening for its contact calls.

namespace {

using host::Vec2;
using namespace host::physics;

constexpr int piecesPerRow = 10;       // per row of platform: 10 static pieces
constexpr int walkersPerRow = 15;      // 15 kinematic triggers
constexpr int fallersPerRow = 5;       // 5 dynamic bodies
constexpr Vec2 pieceSize{12, 12.75f};  // a map cell
constexpr Vec2 walkerSize{6, 10};
constexpr float rowGap = 60;
constexpr float walkSpeed = 8;          // units/s
constexpr int warmUpSteps = 100;        // fallers land and settle

// Solid contacts count only when they begin and end, as no stay call is overridden for them;
// trigger overlaps also count while they last.
struct Counter : host::Component, ContactListener {
    long calls = 0;
    void onCollisionEnter2D(const Collision2D&) override { ++calls; }
    void onCollisionExit2D(const Collision2D&) override { ++calls; }
    void onTriggerEnter2D(Collider2D&) override { ++calls; }
    void onTriggerStay2D(Collider2D&) override { ++calls; }
    void onTriggerExit2D(Collider2D&) override { ++calls; }
};

struct Walker {
    host::Transform* transform;
    float xMin, xMax, direction;
};

struct Level {
    host::Runtime rt;
    // Built from rt, so it must be declared after it; it is then also destroyed before it.
    PhysicsWorld physics{rt};
    std::vector<Walker> walkers;
    std::vector<Counter*> counters;

    explicit Level(int rows)
    {
        float width = piecesPerRow * pieceSize.x;
        for (int r = 0; r < rows; ++r) {
            float y = r * rowGap;
            for (int i = 0; i < piecesPerRow; ++i) place("piece", {i * pieceSize.x, y}, pieceSize, std::nullopt, false);
            for (int i = 0; i < walkersPerRow; ++i) {
                auto& o = place("walker", {i * width / walkersPerRow, y + 8}, walkerSize, BodyType::Kinematic, true);
                // Neighbours start 120 / 15 = 8 units apart, the odd ones going right and the even
                // ones left.
                walkers.push_back({&o.transform(), 0, width - pieceSize.x, i % 2 ? 1.0f : -1.0f});
            }
            for (int i = 0; i < fallersPerRow; ++i)
                place("faller", {(i + 0.5f) * width / fallersPerRow, y + 30}, {4, 4}, BodyType::Dynamic, false);
        }
    }

    host::GameObject& place(const char* name, Vec2 at, Vec2 size, std::optional<BodyType> type, bool trigger)
    {
        auto& o = rt.world().create(name);
        o.transform().setPosition(at);
        // Without a type the object gets no Rigidbody2D, only its collider, which is what makes
        // the pieces static.
        if (type) o.addComponent<Rigidbody2D>().setBodyType(*type);
        auto& c = o.addComponent<BoxCollider2D>();
        c.setSize(size);
        c.setTrigger(trigger);
        counters.push_back(&o.addComponent<Counter>());
        return o;
    }

    void step()
    {
        for (Walker& w : walkers) {
            host::Vec3 p = w.transform->position();
            p.x += w.direction * walkSpeed * host::Time::fixedStep;
            // Only the direction changes here; the position past the bound is still written.
            // Walker 0 starts at 0 heading left, so its first step ends just below 0 and the next
            // one brings it back.
            if (p.x < w.xMin || p.x > w.xMax) w.direction = -w.direction;
            w.transform->setPosition(p);
        }
        physics.step(host::Time::fixedStep);
    }

    long calls() const
    {
        long n = 0;
        for (const Counter* c : counters) n += c->calls;
        return n;
    }
};

void physicsStep(benchmark::State& state)
{
    const int rows = int(state.range(0));
    Level level(rows);
    for (int i = 0; i < warmUpSteps; ++i) level.step();
    long callsBefore = level.calls();
    for (auto _ : state) level.step();
    state.counters["bodies"] = double(rows * (piecesPerRow + walkersPerRow + fallersPerRow));
    state.counters["calls/step"] = double(level.calls() - callsBefore) / double(state.iterations());
    state.counters["touching"] = double(level.physics.touchingPairs());
}

} // namespace

// 10 rows: 300 bodies (50 dynamic, 150 kinematic triggers, 100 static); 100 rows: 3,000.
BENCHMARK(physicsStep)->Name("PhysicsStep")->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
