/*
 * Creates point pop-ups and plays their short life as one sequence, started when the object is
 * enabled. The sequence waits its turn through the shared waitNext, then grows, holds and fades
 * the number while advance moves it up. Each pop-up adds its delay to waitNext and takes it off
 * again before it is destroyed.
 */
#include "population/points_popup.hpp"

#include <array>

#include "host/core/time.hpp"
#include "host/core/runtime.hpp"
#include "host/core/world.hpp"
#include "host/ui/world_text.hpp"

namespace {

struct ZoomStep {
    std::int32_t above;
    float zoom;
};
// Highest threshold first, as zoomFor takes the first match: 21 gives 2, 20 gives 1.5, and 4 or
// less, losses included, gives 1.
constexpr std::array<ZoomStep, 3> ZOOMS{{{20, 2}, {10, 1.5f}, {4, 1.25f}}};

// Progress past the end of a phase is carried into the next one.
void carry(float& p)
{
    while (p > 1) p -= 1;
}

} // namespace

PointsPopup& PointsPopup::create(const host::Template& objectTemplate, host::Vec3 at, float score)
{
    auto& p = *host::world().instantiate(objectTemplate, at).getComponent<PointsPopup>();
    p.value = static_cast<std::int32_t>(score);
    return p;
}

float PointsPopup::zoomFor(std::int32_t value)
{
    for (const ZoomStep& s : ZOOMS)
        if (value > s.above) return s.zoom;
    return 1;
}

std::string PointsPopup::textFor(std::int32_t value, bool isTime)
{
    if (value >= 1) return "+" + std::to_string(value);
    return std::to_string(value) + (isTime ? " sec" : "");
}

void PointsPopup::onEnable()
{
    tmpValue = gameObject().getComponent<host::WorldText>();
    startSequence(lifeAndDeathValue());
}

host::Sequence PointsPopup::lifeAndDeathValue()
{
    setScale(0);
    bonusZoom = 1;
    co_await host::nextFrame(); // the creator sets `value` meanwhile
    bonusZoom = zoomFor(value);
    // Three pop-ups made in the same frame wait 0, 0.075 and 0.15 s.
    myWaitNext = waitNext;
    waitNext += PACING;
    co_await host::seconds(myWaitNext);

    showValue();
    float p = 0;
    while (p < 1) {
        setScale(bonusZoom * p);
        advance(p, RISE_SPEED);
        co_await host::nextFrame();
    }
    // The loop stops short of full size, since the last scale it set came from a progress below 1.
    setScale(bonusZoom);
    carry(p);
    while (p < 1) {
        advance(p, RISE_SPEED);
        co_await host::nextFrame();
    }
    carry(p);
    while (p < 1) {
        setOpacity(1 - p);
        advance(p, FADE_RISE_SPEED);
        co_await host::nextFrame();
    }
    setOpacity(0);
    // Without this, later pop-ups would wait longer and longer.
    waitNext -= PACING;
    gameObject().world().destroy(gameObject());
}

void PointsPopup::showValue()
{
    tmpValue->text = textFor(value, isTime);
    tmpValue->color = value >= 1 ? GAIN_COLOR : LOSS_COLOR;
}

void PointsPopup::setScale(float s) { transform().setLocalScale({s, s, s}); }

void PointsPopup::setOpacity(float a) { tmpValue->color.a = a; }

void PointsPopup::advance(float& p, float riseSpeed)
{
    const float dt = host::Time::deltaTime();
    p += PHASE_RATE * dt;
    host::Vec3 at = transform().localPosition();
    at.y += riseSpeed * dt;
    transform().setLocalPosition(at);
}
