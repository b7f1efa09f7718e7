#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/keyed_curve.hpp"
#include "fluid/fluid_solver.hpp"
#include "host/core/component.hpp"
#include "host/core/math.hpp"
#include "level/level_controller.hpp"

namespace host {
class RawImage;
class Texture;
class Transform;
} // namespace host

// The level's fluid field: every frame it turns the ship, the player's touch and the
// flickering emitters into forces and density, steps the solver and paints the band of rows
// around the camera into a small texture shown behind the level. The level enables it when
// it places the ship, which becomes source 0.
class FluidField : public host::Component, public FluidSolver {
public:
    host::RawImage* raw = nullptr;
    float diff = 0, visc = 0;
    float force = 5;      // gain of the ship's push
    float forceEnemy = 1; // gain of the emitters' push
    float source = 100;   // density written at an emitting cell
    std::shared_ptr<host::Texture> tex;
    std::vector<host::Color> colors;
    std::vector<host::Vec3> pos0; // per source, where its last pass saw it
    int energySourceMaxCount = 0;
    std::vector<host::Transform*> tEnergySources; // 0 is the ship
    std::vector<float> lapsEnergySources;
    std::vector<bool> energySources; // true while an emitter is off
    host::Transform* tcamera = nullptr;
    int idLinePlayer = 0, idLineScroll = 0, idLineRef = 0;
    common::KeyedCurve animR, animG, animB;
    std::string showme;
    int i = 0, j = 0, k = 0;
    host::Vec3 pos{};
    host::Transform* tPosMin = nullptr;
    host::Transform* tPosMax = nullptr;
    int interval = 1;
    int myTimeFrameCount = 0;
    float avgFrameRate = 0;
    GameState oldState = GameState::None;
    float lightR = 0, lightG = 0, lightB = 0;

    void start() override;
    void update() override;

private:
    void clearData();
    void getFromInput(Field& d, Field& u, Field& v);
    void drawDensity();
    void drawDensityNoDamp();

    void emitterRule(int n, Field& d, Field& u, Field& v);
    void shipRule(Field& d, Field& u, Field& v);
    void pushFromShip(Field& u, Field& v);
    void paintBand(bool damp);
    // The sources processed: no more than the scene gave.
    int sourceCount() const;
    host::Transform* RisingSource(int n) const;
    int columnOf(float x) const;
    int rowOf(float y) const;
    bool inGrid(int column, int row) const { return column >= 0 && row >= 0 && column < NX && row < NY; }
};
