#include "fluid/fluid_solver.hpp"

#include <algorithm>
#include <utility>

#if defined(__GNUC__) && !defined(__clang__)
#define SCALAR_LOOP __attribute__((optimize("no-tree-vectorize")))
#else
#define SCALAR_LOOP
#endif

namespace {

// Fewer sweeps than the published 20 keep a step cheap; the projection stays unconverged.
constexpr int RELAXATION_SWEEPS = 2;
// Pressure gradient gain per column (the published solver has 0.5 per cell); it makes up in
// part for the unconverged projection.
constexpr float PRESSURE_GAIN = 5.0f;

// One in-place relaxation sweep. Cells on one anti-diagonal i + j = s never read each
// other, and every cell still reads its left and lower neighbours after their update and
// its right and upper ones before it, exactly as in the column-by-column order: the values
// are the same bit for bit. Walking diagonals gives the CPU independent cells to overlap
// instead of one long chain down each column. Down a diagonal, a cell's lower neighbour is
// the next cell's left one and its right neighbour the next one's upper: kept in registers,
// each cell loads three values instead of five (the loads are what bound the sweep).
void relaxSweep(float* __restrict x, const float* __restrict x0, int nx, int ny, int w, float a,
                float invC)
{
    for (int s = 2; s <= nx + ny; ++s) {
        const int iFirst = std::max(1, s - ny);
        const int iLast = std::min(nx, s - 1);
        int k = iFirst + w * (s - iFirst);
        float left = x[k - 1], upper = x[k + w];
        for (int i = iFirst; i <= iLast; ++i, k -= w - 1) {
            const float right = x[k + 1], lower = x[k - w];
            x[k] = invC * (x0[k] + a * (left + right + lower + upper));
            left = lower;
            upper = right;
        }
    }
}

float mirrored(float value, bool negate) { return negate ? -value : value; }

// The lower bound first, then the upper one; a NaN trace (a field that has blown up) goes
// to the lower bound instead of indexing outside the arrays.
float clampTrace(float x, float upper)
{
    x = x > 0.5f ? x : 0.5f;
    return x < upper ? x : upper;
}

// Where each cell of row j came from: its lower-left sample and the fractions toward the
// next column and row. Kept apart from the sampling so that it vectorises.
void traceRow(const float* u, const float* v, int j, int nx, int ny, int w, float s,
              FluidSolver::Trace& trace)
{
    int* __restrict cells = trace.cell.data();
    float* __restrict fxs = trace.fx.data();
    float* __restrict fys = trace.fy.data();
    const float xMax = nx + 0.5f;
    const float yMax = ny + 0.5f;
    for (int n = 0; n < nx; ++n) {
        const float xb = clampTrace(float(n + 1) - s * u[n], xMax);
        const float yb = clampTrace(float(j) - s * v[n], yMax);
        const int i0 = static_cast<int>(xb);
        const int j0 = static_cast<int>(yb);
        fxs[n] = xb - i0;
        fys[n] = yb - j0;
        cells[n] = i0 + w * j0;
    }
}

// Bilinear sampling of d0 at one row's traced points. Four scattered samples a cell: the
// vectoriser's emulated gathers are slower here than plain loads (the whole 64 x 384 cycle
// measured 0.69 ms with them, 0.63 ms without), so this loop stays scalar.
SCALAR_LOOP void sampleRow(const float* d0, const FluidSolver::Trace& trace, int nx, int w, float* __restrict d)
{
    for (int n = 0; n < nx; ++n) {
        const int k0 = trace.cell[n];
        const float fx = trace.fx[n];
        const float fy = trace.fy[n];
        d[n] = (1 - fx) * ((1 - fy) * d0[k0] + fy * d0[k0 + w])
             + fx * ((1 - fy) * d0[k0 + 1] + fy * d0[k0 + 1 + w]);
    }
}

} // namespace

FluidSolver::FluidSolver(int nx, int ny)
    : NX(nx), NY(ny)
{
    createFields();
}

void FluidSolver::createFields()
{
    Nadd2 = NX + 2;
    const std::size_t size = std::size_t(NX + 2) * std::size_t(NY + 2);
    for (Field* field : {&velocityX, &velocityY, &forceX, &forceY, &density, &dens0})
        field->assign(size, 0.0f);
    trace_.cell.resize(NX);
    trace_.fx.resize(NX);
    trace_.fy.resize(NX);
}

void FluidSolver::velStep(Field& u, Field& v, Field& u0, Field& v0, float visc, float dt)
{
    addSource(u, u0, dt);
    addSource(v, v0, dt);
    swap(u0, u);
    diffuse(HORIZONTAL, u, u0, visc, dt);
    swap(v0, v);
    diffuse(VERTICAL, v, v0, visc, dt);
    project(u, v, u0, v0);
    swap(u0, u);
    swap(v0, v);
    advect(HORIZONTAL, u, u0, u0, v0, dt);
    advect(VERTICAL, v, v0, u0, v0, dt);
    project(u, v, u0, v0);
}

void FluidSolver::densStep(Field& x, Field& x0, Field& u, Field& v, float diff, float dt)
{
    addSource(x, x0, dt);
    swap(x0, x);
    diffuse(SCALAR, x, x0, diff, dt);
    swap(x0, x);
    advect(SCALAR, x, x0, u, v, dt);
}

void FluidSolver::addSource(Field& x, const Field& s, float dt) const
{
    float* __restrict xp = x.data();
    const float* __restrict sp = s.data();
    const std::size_t size = x.size();
    for (std::size_t k = 0; k < size; ++k)
        xp[k] += dt * sp[k];
}

void FluidSolver::diffuse(int b, Field& x, const Field& x0, float rate, float dt) const
{
    const float a = rate * dt * NX * NY;
    linSolve(b, x, x0, a, 1 + 4 * a);
}

void FluidSolver::advect(int b, Field& d, const Field& d0, const Field& u, const Field& v,
                         float dt)
{
    const int w = Nadd2;
    const float s = dt * NX;
    for (int j = 1; j <= NY; ++j) {
        const int rowStart = 1 + w * j;
        traceRow(u.data() + rowStart, v.data() + rowStart, j, NX, NY, w, s, trace_);
        sampleRow(d0.data(), trace_, NX, w, d.data() + rowStart);
    }
    setBnd(b, d);
}

void FluidSolver::project(Field& u, Field& v, Field& p, Field& div) const
{
    float* __restrict up = u.data();
    float* __restrict vp = v.data();
    const float* pp = p.data();
    float* __restrict divp = div.data();
    const int w = Nadd2;

    const float h = 1.0f / ((NX + NY) * 0.5f);
    for (int j = 1; j <= NY; ++j) {
        for (int i = 1; i <= NX; ++i) {
            const int k = i + w * j;
            divp[k] = h * (-0.5f * (up[k + 1] - up[k - 1] + vp[k + w] - vp[k - w]));
        }
    }
    // The border is overwritten by setBnd below, so zeroing it too changes nothing.
    std::fill(p.begin(), p.end(), 0.0f);
    setBnd(SCALAR, div);
    setBnd(SCALAR, p);
    linSolve(SCALAR, p, div, 1, 4);

    const float gain = PRESSURE_GAIN * NX;
    for (int j = 1; j <= NY; ++j) {
        for (int i = 1; i <= NX; ++i) {
            const int k = i + w * j;
            up[k] = up[k] - gain * (pp[k + 1] - pp[k - 1]);
            vp[k] = vp[k] - gain * (pp[k + w] - pp[k - w]);
        }
    }
    setBnd(HORIZONTAL, u);
    setBnd(VERTICAL, v);
}

void FluidSolver::setBnd(int b, Field& field) const
{
    float* x = field.data();
    const int w = Nadd2;
    const int top = w * (NY + 1);
    for (int j = 1; j <= NY; ++j) {
        x[w * j] = mirrored(x[1 + w * j], b == HORIZONTAL);
        x[NX + 1 + w * j] = mirrored(x[NX + w * j], b == HORIZONTAL);
    }
    for (int i = 1; i <= NX; ++i) {
        x[i] = mirrored(x[i + w], b == VERTICAL);
        x[i + top] = mirrored(x[i + top - w], b == VERTICAL);
    }
    x[0] = 0.5f * (x[1] + x[w]);
    x[top] = 0.5f * (x[1 + top] + x[top - w]);
    x[NX + 1] = 0.5f * (x[NX] + x[NX + 1 + w]);
    x[NX + 1 + top] = 0.5f * (x[NX + top] + x[NX + 1 + top - w]);
}

void FluidSolver::linSolve(int b, Field& x, const Field& x0, float a, float c) const
{
    const float invC = 1 / c;
    for (int sweep = 0; sweep < RELAXATION_SWEEPS; ++sweep) {
        relaxSweep(x.data(), x0.data(), NX, NY, Nadd2, a, invC);
        setBnd(b, x);
    }
}

void FluidSolver::swap(Field& x, Field& x0) { std::swap(x, x0); }
