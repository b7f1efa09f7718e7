#include "scenes/fluid_field_builder.hpp"

#include <vector>

#include "data/keys.hpp"
#include "fluid/fluid_band_image.hpp"
#include "fluid/fluid_field.hpp"
#include "host/render/camera.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/image.hpp"
#include "host/ui/rect.hpp"
#include "level/rising_source.hpp"
#include "level/level_controller.hpp"

namespace scenes {

namespace {

// 64 x 276 cells over the level's 228 x 960 units, nearly square (3.56 x 3.48 units). Rows
// that tall put the drawn band (a third of the grid's rows, 320 units) from just below the
// view's bottom edge to 100 units above the camera, where the ship's mostly downward push
// carries the fluid. Tall grids keep the unconverged projection calm; 92 columns over as many
// rows already run away.
constexpr int FLUID_NX = 64, FLUID_NY = 276;
constexpr float FLUID_DIFF = 0.0001f, FLUID_VISC = 0.0001f;

// Over the close background (-10), under the ground (0).
constexpr int FLUID_ORDER = -5;

// Emitters rise from these places in their level.
struct LevelEmitters {
    int level;
    std::vector<host::Vec3> at;
};
const LevelEmitters EMITTERS[] = {
    {2, {{-84, -440, 0}, {84, -300, 0}}},
};

std::vector<host::Vec3> emittersOf(int level)
{
    for (const LevelEmitters& l : EMITTERS)
        if (l.level == level)
            return l.at;
    return {};
}

host::RawImage& bandImage(host::World& w, host::Camera& cam, const FluidField& fluid)
{
    host::GameObject& canvas = w.create("FluidCanvas");
    auto& behind = canvas.addComponent<host::Canvas>();
    behind.worldCamera = &cam;
    behind.sortingOrder = FLUID_ORDER;
    host::GameObject& o = w.create("FluidRawImg", &canvas);
    host::rectOf(o);
    auto& band = o.addComponent<FluidBandImage>();
    band.fluid = &fluid;
    band.cam = &cam;
    auto& raw = o.addComponent<host::RawImage>();
    raw.raycastTarget = false;
    return raw;
}

} // namespace

void buildFluidField(host::World& w, LevelController& e)
{
    host::GameObject& o = w.create("Fluid");
    auto& fluid = o.addComponent<FluidField>();
    fluid.setEnabled(false);
    fluid.NX = FLUID_NX;
    fluid.NY = FLUID_NY;
    fluid.diff = FLUID_DIFF;
    fluid.visc = FLUID_VISC;
    // The grid spans what characters and coins map their fluid samples over.
    fluid.tPosMin = &w.find("LimitDownLeft")->transform();
    fluid.tPosMax = &w.find("LimitTopRight")->transform();
    host::Camera& cam = *w.find("Main Camera")->getComponent<host::Camera>();
    fluid.tcamera = &cam.transform();
    fluid.raw = &bandImage(w, cam, fluid);

    fluid.tEnergySources = {nullptr}; // the ship, once the level places it
    for (host::Vec3 at : emittersOf(host::prefs().getInt(data::keys::currentLevel))) {
        host::GameObject& emitter = w.create("EnergySource");
        emitter.transform().setPosition(at);
        emitter.addComponent<RisingSource>();
        fluid.tEnergySources.push_back(&emitter.transform());
    }
    fluid.energySourceMaxCount = static_cast<int>(fluid.tEnergySources.size());
    e.fluid = &o;
}

} // namespace scenes
