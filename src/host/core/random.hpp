#pragma once
#include <cstdint>
#include <random>

#include "host/core/math.hpp"

namespace host {

// Process-wide seedable chance. Real draws include both ends; integer draws include the
// low end and exclude the high end.
class Random {
public:
    static void seed(std::uint32_t s);
    static float value(); // [0, 1]
    static float range(float a, float b);
    static int range(int a, int b);
    static Vec3 insideUnitSphere();

private:
    static std::mt19937& engine();
};

} // namespace host
