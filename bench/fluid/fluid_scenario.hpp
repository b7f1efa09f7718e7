#pragma once
#include <random>
#include <vector>

// A seeded run of fluid sources for comparing solvers: the ship flying a loop over the grid
// with the touch held now and then, and one flickering emitter. Each frame gives the cells
// getFromInput would write and the first row of the drawn band.
class FluidScenario {
public:
    struct Write {
        int k;
        float u, v, d;
    };

    FluidScenario(int NX, int NY, unsigned seed);

    void next();
    const std::vector<Write>& writes() const { return writes_; }
    int idLineRef() const { return idLineRef_; }

    // Writes this frame's sources into source arrays that were just cleared.
    template <class Field>
    void apply(Field& d, Field& u, Field& v) const
    {
        for (const Write& write : writes_) {
            u[write.k] = write.u;
            v[write.k] = write.v;
            d[write.k] = write.d;
        }
    }

    static constexpr float FRAME_TIME = 1.0f / 60;
    static constexpr float DT = 10 * FRAME_TIME; // the step time the driver gives the solver
    static constexpr float VISC = 0.0001f;
    static constexpr float DIFF = 0.0001f;

private:
    struct Point {
        float x, y;
    };
    Point shipAt(int frame) const;
    Point emitterAt(int frame) const;
    float noise();
    void addShip(Point pos);
    void addEmitter(Point pos);
    int kOf(int i, int j) const { return i + (NX_ + 2) * j; }
    bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < NX_ && j < NY_; }

    int NX_, NY_;
    float width_, height_;
    std::mt19937 random_;
    int frame_ = 0;
    bool held_ = false;
    bool emitterOff_ = false;
    float emitterLap_ = 0.2f;
    Point shipPos0_, emitterPos0_;
    int idLineRef_ = 0;
    std::vector<Write> writes_;
};
