/*
 * Draws from one shared engine with a fixed starting seed, so the same calls in the same order
 * repeat their results.
 */
#include "host/core/random.hpp"

#include <limits>

namespace host {

std::mt19937& Random::engine()
{
    static std::mt19937 e{12345u};
    return e;
}

void Random::seed(std::uint32_t s) { engine().seed(s); }

float Random::value()
{
    // Dividing by the largest draw makes both 0 and 1 reachable.
    constexpr double top = static_cast<double>(std::mt19937::max());
    return static_cast<float>(static_cast<double>(engine()()) / top);
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

int Random::range(int a, int b)
{
    // An empty range returns `a` without using up a draw.
    if (b <= a) return a;
    // Both ends are included here, hence b - 1: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(engine());
}

Vec3 Random::insideUnitSphere()
{
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        // Points of the cube outside the sphere are redrawn, which keeps the spread even.
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

} // namespace host
