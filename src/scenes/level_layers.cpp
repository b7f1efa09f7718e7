#include "scenes/level_layers.hpp"

#include <algorithm>
#include <initializer_list>

#include "common/layers.hpp"
#include "host/physics/layers.hpp"
#include "host/physics/world.hpp"

namespace scenes {

namespace {

// A layer that meets only the layers listed; every layer not listed here meets every other
// layer except the pairs below. Two layers meet when neither rules the other out, so the
// order of the rows does not matter.
struct MeetsOnly {
    int layer;
    std::initializer_list<int> others;
};

constexpr int S = layers::SHIP, G = layers::GROUND, W = layers::WALLS, R = layers::MOVING_ROCKS, C = layers::CHARACTERS,
              WS = layers::WALKING_SURFACES, HH = layers::HOOK_HEAD;

const MeetsOnly MEETS_ONLY[] = {
    {layers::SHIP_AFTER_END, {C}}, // the ship leaving the level meets only those it may still take
    {WS, {C, S, HOOK_FOOT_LAYER, CHAIN_LAYER, HH}}, // walking surfaces meet characters, the ship, the hook
    {COIN_LAYER, {S, HH}},
    {LYING_HOOK_LAYER, {S}},
    {HOOK_FOOT_LAYER, {G, W, R, WS}},
    {CHAIN_LAYER, {G, W, R, WS}},
    {HH, {G, W, R, WS, C, COIN_LAYER}},
};

struct Pair {
    int a, b;
};
// Ground pieces lie against each other and the walls.
const Pair NEVER[] = {{G, G}, {G, W}};

bool allows(int layer, int other)
{
    for (const MeetsOnly& row : MEETS_ONLY)
        if (row.layer == layer) return std::find(row.others.begin(), row.others.end(), other) != row.others.end();
    return true;
}

bool meets(int a, int b)
{
    for (const Pair& p : NEVER)
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return false;
    return allows(a, b) && allows(b, a);
}

} // namespace

void setLevelCollisions(host::physics::PhysicsWorld& physics)
{
    constexpr int n = host::physics::LayerMatrix::layerCount;
    for (int a = 0; a < n; ++a)
        for (int b = a; b < n; ++b) physics.setLayerCollision(a, b, meets(a, b));
}

} // namespace scenes
