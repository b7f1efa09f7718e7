#pragma once
#include <utility>
#include <vector>

// The stable-fluid solver written straight from its description: plain loops, column by
// column, no tuning. The game's FluidSolver must give the same bits, faster.

// A keyed curve with flat tangents, evaluated the plain way.
struct ReferenceCurve {
    struct Key {
        float time, value;
    };
    std::vector<Key> keys;
    float operator()(float t) const;
};

struct ReferenceColor {
    float r = 0, g = 0, b = 0, a = 0;
};

class ReferenceFluid {
public:
    using Field = std::vector<float>;

    ReferenceFluid(int NX, int NY);

    int NX, NY, Nadd2;
    Field velocityX, velocityY, forceX, forceY, density, dens0;
    std::vector<ReferenceColor> colors;

    int IX(int i, int j) const { return i + Nadd2 * j; }

    // Clears the three source arrays, as getFromInput does before writing its sources.
    void clearSources(Field& d, Field& u, Field& v);
    void velStep(Field& u, Field& v, Field& u0, Field& v0, float visc, float dt);
    void densStep(Field& x, Field& x0, Field& u, Field& v, float diff, float dt);
    void drawDensity(int idLineRef, bool damp, const ReferenceCurve& animR,
                     const ReferenceCurve& animG, const ReferenceCurve& animB);

    void addSource(Field& x, Field& s, float dt);
    void diffuse(int b, Field& x, Field& x0, float rate, float dt);
    void advect(int b, Field& d, Field& d0, Field& u, Field& v, float dt);
    void project(Field& u, Field& v, Field& p, Field& div);
    void setBnd(int b, Field& x);
    void linSolve(int b, Field& x, Field& x0, float a, float c);
    void swap(Field& x, Field& x0) { std::swap(x, x0); }
};
