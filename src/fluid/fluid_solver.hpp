#pragma once
#include <vector>

// Stam's stable fluids on an NX × NY grid with a one-cell border, in 32-bit floats.
// The steps exchange arrays instead of copying them, so after a step a field may hold
// another field's former array: read the fields at the moment of use, keep no reference.
// Nothing is allocated after construction.
class FluidSolver {
public:
    using Field = std::vector<float>;

    // Boundary modes of setBnd.
    static constexpr int SCALAR = 0;
    static constexpr int HORIZONTAL = 1;
    static constexpr int VERTICAL = 2;

    FluidSolver() = default;
    // Creates the six fields, zeroed, for NX × NY interior cells.
    FluidSolver(int NX, int NY);
    // Creates them anew, zeroed, for the current NX and NY, with the row stride.
    void createFields();

    int NX = 0;
    int NY = 0;
    int Nadd2 = 2; // row stride NX + 2

    Field velocityX, velocityY;
    Field forceX, forceY; // forces before a velocity step; pressure and divergence after it
    Field density;
    Field dens0; // density to add before a density step; scratch after it

    int index(int i, int j) const { return i + Nadd2 * j; }

    void velStep(Field& u, Field& v, Field& u0, Field& v0, float visc, float dt);
    void densStep(Field& x, Field& x0, Field& u, Field& v, float diff, float dt);

    void addSource(Field& x, const Field& s, float dt) const;
    void diffuse(int b, Field& x, const Field& x0, float rate, float dt) const;
    void advect(int b, Field& d, const Field& d0, const Field& u, const Field& v, float dt);
    void project(Field& u, Field& v, Field& p, Field& div) const;
    void setBnd(int b, Field& x) const;
    void linSolve(int b, Field& x, const Field& x0, float a, float c) const;
    static void swap(Field& x, Field& x0);

    // One row of advection's trace-back, kept between its two passes.
    struct Trace {
        std::vector<int> cell;
        Field fx, fy;
    };

private:
    Trace trace_;
};
