/*
 * Solves a fluid on a grid of NX by NY cells with a one-cell border, and turns a band of it into
 * colours. A frame runs velStep, then densStep with the new velocity, then drawDensity. The steps
 * reuse the source arrays as scratch space, so those must be cleared and refilled before the next
 * frame.
 */
#include "reference_fluid.hpp"

#include <algorithm>
#include <cmath>

// Needs at least one key, in rising time order; outside the keys the end values hold. With keys
// (0, 1) and (0.25, 0.96), t = 0.125 gives u = 0.5, a blend of 0.5 and the value 0.98.
float ReferenceCurve::operator()(float t) const
{
    if (t <= keys.front().time)
        return keys.front().value;
    for (std::size_t n = 1; n < keys.size(); ++n) {
        const Key& a = keys[n - 1];
        const Key& b = keys[n];
        if (t <= b.time) {
            // Earlier tests leave t above a.time, so the divisor is positive even when two keys
            // share a time.
            const float u = (t - a.time) / (b.time - a.time);
            return a.value + (b.value - a.value) * (3 * u * u - 2 * u * u * u);
        }
    }
    return keys.back().value;
}

ReferenceFluid::ReferenceFluid(int nx, int ny)
    : NX(nx), NY(ny), Nadd2(nx + 2)
{
    const int size = (NX + 2) * (NY + 2);
    velocityX = velocityY = forceX = forceY = density = dens0 = Field(size, 0.0f);
    colors.resize(NX * NY / 3);
}

void ReferenceFluid::clearSources(Field& d, Field& u, Field& v)
{
    const int size = (NX + 2) * (NY + 2);
    for (int i = 0; i < size; i++) {
        d[i] = 0;
        v[i] = 0;
        u[i] = 0;
    }
}

// Each swap exchanges the arrays' contents, so u and v still name the result for the caller. Both
// must be swapped before the first advect, because each component is carried by the same old
// velocity pair. The projections overwrite u0 and v0 with pressure and divergence.
void ReferenceFluid::velStep(Field& u, Field& v, Field& u0, Field& v0, float visc, float dt)
{
    addSource(u, u0, dt);
    addSource(v, v0, dt);
    swap(u0, u);
    diffuse(1, u, u0, visc, dt);
    swap(v0, v);
    diffuse(2, v, v0, visc, dt);
    project(u, v, u0, v0);
    swap(u0, u);
    swap(v0, v);
    advect(1, u, u0, u0, v0, dt);
    advect(2, v, v0, u0, v0, dt);
    project(u, v, u0, v0);
}

void ReferenceFluid::densStep(Field& x, Field& x0, Field& u, Field& v, float diff, float dt)
{
    addSource(x, x0, dt);
    swap(x0, x);
    diffuse(0, x, x0, diff, dt);
    swap(x0, x);
    advect(0, x, x0, u, v, dt);
}

void ReferenceFluid::drawDensity(int idLineRef, bool damp, const ReferenceCurve& animR,
                                 const ReferenceCurve& animG, const ReferenceCurve& animB)
{
    for (int c = 0; c < NX; c++) {
        // Counts rows from the start of the band, not the grid: its first row lands in colors[c],
        // the next in colors[c + NX].
        int p = c;
        for (int r = 0; r < NY; r++) {
            const int q = IX(c + 1, r + 1);
            // Damping covers every inner cell, not just the band, and comes before the colour is
            // read.
            if (damp)
                density[q] = density[q] * 0.96f;
            if (r >= idLineRef && r < idLineRef + NY / 3) {
                const float d = density[q];
                // Opacity rises in tenths: d = 0.45 gives ceil(3.5) / 10 = 0.4, and 1.1 or more
                // gives 1.
                const float alpha =
                    d < 0.1f ? 0 : std::ceil((std::min(d, 1.1f) - 0.1f) * 10) / 10.0f;
                // Above 1 the curve is read backwards: d = 2 gives t = 0.75, and 4 or more gives
                // 0.5.
                float t = d;
                if (d > 1)
                    t = 1 - std::min(d, 4.0f) / 8;
                colors[p] = {animR(t), animG(t), animB(t), alpha};
                p += NX;
            }
        }
    }
}

void ReferenceFluid::addSource(Field& x, Field& s, float dt)
{
    const int size = (NX + 2) * (NY + 2);
    for (int k = 0; k < size; k++)
        x[k] = x[k] + dt * s[k];
}

void ReferenceFluid::diffuse(int b, Field& x, Field& x0, float rate, float dt)
{
    const float a = rate * dt * NX * NY;
    linSolve(b, x, x0, a, 1 + 4 * a);
}

// Traces each cell back to where its content came from and blends the four cells there. For i = 10
// and s * u = 2.25, xb is 7.75: a quarter from column 7, three quarters from column 8. d and d0
// must be different arrays.
void ReferenceFluid::advect(int b, Field& d, Field& d0, Field& u, Field& v, float dt)
{
    const float s = dt * NX;
    for (int i = 1; i <= NX; i++) {
        for (int j = 1; j <= NY; j++) {
            float xb = i - s * u[IX(i, j)];
            float yb = j - s * v[IX(i, j)];
            if (!(xb >= 0.5f)) // NaN too, or it would index outside the arrays
                xb = 0.5f;
            // Keeps i0 at NX or below, so i0 + 1 reaches no further than the border column.
            if (xb > NX + 0.5f)
                xb = NX + 0.5f;
            if (!(yb >= 0.5f))
                yb = 0.5f;
            if (yb > NY + 0.5f)
                yb = NY + 0.5f;
            const int i0 = (int)xb;
            const int j0 = (int)yb;
            const float fx = xb - i0;
            const float fy = yb - j0;
            d[IX(i, j)] = (1 - fx) * ((1 - fy) * d0[IX(i0, j0)] + fy * d0[IX(i0, j0 + 1)])
                        + fx * ((1 - fy) * d0[IX(i0 + 1, j0)] + fy * d0[IX(i0 + 1, j0 + 1)]);
        }
    }
    setBnd(b, d);
}

// Reduces the velocity's divergence: solves for a pressure p from div, then subtracts its
// gradient. p starts at zero because linSolve takes its current content as the first guess.
void ReferenceFluid::project(Field& u, Field& v, Field& p, Field& div)
{
    const float h = 1.0f / ((NX + NY) * 0.5f);
    for (int i = 1; i <= NX; i++) {
        for (int j = 1; j <= NY; j++) {
            div[IX(i, j)] = h * (-0.5f * (u[IX(i + 1, j)] - u[IX(i - 1, j)] + v[IX(i, j + 1)]
                                          - v[IX(i, j - 1)]));
            p[IX(i, j)] = 0;
        }
    }
    setBnd(0, div);
    setBnd(0, p);
    linSolve(0, p, div, 1, 4);
    for (int i = 1; i <= NX; i++) {
        for (int j = 1; j <= NY; j++) {
            u[IX(i, j)] = u[IX(i, j)] - 5 * NX * (p[IX(i + 1, j)] - p[IX(i - 1, j)]);
            v[IX(i, j)] = v[IX(i, j)] - 5 * NX * (p[IX(i, j + 1)] - p[IX(i, j - 1)]);
        }
    }
    setBnd(1, u);
    setBnd(2, v);
}

// b = 1 flips the sign at the left and right walls and b = 2 at the other two, so flow through a
// wall averages to zero; 0 copies the neighbour. Corners come last, as they average border cells
// set just before.
void ReferenceFluid::setBnd(int b, Field& x)
{
    for (int j = 1; j <= NY; j++) {
        x[IX(0, j)] = b == 1 ? -x[IX(1, j)] : x[IX(1, j)];
        x[IX(NX + 1, j)] = b == 1 ? -x[IX(NX, j)] : x[IX(NX, j)];
    }
    for (int i = 1; i <= NX; i++) {
        x[IX(i, 0)] = b == 2 ? -x[IX(i, 1)] : x[IX(i, 1)];
        x[IX(i, NY + 1)] = b == 2 ? -x[IX(i, NY)] : x[IX(i, NY)];
    }
    x[IX(0, 0)] = 0.5f * (x[IX(1, 0)] + x[IX(0, 1)]);
    x[IX(0, NY + 1)] = 0.5f * (x[IX(1, NY + 1)] + x[IX(0, NY)]);
    x[IX(NX + 1, 0)] = 0.5f * (x[IX(NX, 0)] + x[IX(NX + 1, 1)]);
    x[IX(NX + 1, NY + 1)] = 0.5f * (x[IX(NX, NY + 1)] + x[IX(NX + 1, NY)]);
}

// Updates in place, so each cell already uses the new values of the neighbours visited before it.
// Changing the loop order or the number of sweeps would change the resulting bits.
void ReferenceFluid::linSolve(int b, Field& x, Field& x0, float a, float c)
{
    const float invC = 1 / c;
    for (int sweep = 0; sweep < 2; sweep++) {
        for (int i = 1; i <= NX; i++) {
            for (int j = 1; j <= NY; j++) {
                x[IX(i, j)] = invC * (x0[IX(i, j)] + a * (x[IX(i - 1, j)] + x[IX(i + 1, j)]
                                                          + x[IX(i, j - 1)] + x[IX(i, j + 1)]));
            }
        }
        setBnd(b, x);
    }
}
