#include "host/ui/focus.hpp"

#include <algorithm>
#include <cmath>

#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/core/world.hpp"
#include "host/ui/button.hpp"
#include "host/ui/graphic.hpp"
#include "host/ui/image.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/taps.hpp"

namespace host {

namespace {

// Buttons whose centres are this close in height (a share of the screen's) are one row.
constexpr float rowShare = 0.04f;
// The frame stands out this far around its button, in canvas units.
constexpr Vec2 frameMargin{40, 40};
// Going sideways costs this much more than going the way asked.
constexpr float sidewaysCost = 2;

struct Spot {
    Button* button;
    Vec2 at;
};

// Nothing to see: a touch surface (a held finger stirs what lies under it) or a picture not yet
// revealed is no stop for keys.
bool unseen(const Button& b)
{
    const Graphic* g = b.gameObject().getComponent<Graphic>();
    return g && g->showsNothing();
}

std::vector<Spot> pressable(const World& world)
{
    std::vector<Spot> spots;
    for (const auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (Button* b : o->getComponents<Button>())
            if (TapTarget t = tapTarget(world, *b); t.button && !unseen(*b)) spots.push_back({b, t.point});
    }
    const float row = rowShare * static_cast<float>(Input::screenHeight());
    std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.at.y > b.at.y; });
    // Rows from the top; inside a row, from the left.
    for (std::size_t start = 0; start < spots.size();) {
        std::size_t end = start + 1;
        while (end < spots.size() && spots[start].at.y - spots[end].at.y <= row) ++end;
        std::sort(spots.begin() + static_cast<long>(start), spots.begin() + static_cast<long>(end),
                  [](const Spot& a, const Spot& b) { return a.at.x < b.at.x; });
        start = end;
    }
    return spots;
}

Vec2 directionOf(FocusStep s)
{
    switch (s) {
    case FocusStep::Up: return {0, 1};
    case FocusStep::Down: return {0, -1};
    case FocusStep::Left: return {-1, 0};
    case FocusStep::Right: return {1, 0};
    default: return {};
    }
}

// The nearest spot the way `d` goes from `from`, going sideways as little as may be.
const Spot* towards(const std::vector<Spot>& spots, const Spot& from, Vec2 d)
{
    const Spot* best = nullptr;
    float bestCost = 0;
    for (const Spot& s : spots) {
        const Vec2 off{s.at.x - from.at.x, s.at.y - from.at.y};
        const float ahead = off.x * d.x + off.y * d.y;
        if (ahead <= 0) continue;
        const float cost = ahead + sidewaysCost * std::abs(off.x * d.y - off.y * d.x);
        if (!best || cost < bestCost) best = &s, bestCost = cost;
    }
    return best;
}

} // namespace

std::vector<Button*> focusOrder(const World& world)
{
    std::vector<Button*> order;
    for (const Spot& s : pressable(world)) order.push_back(s.button);
    return order;
}

Image& FocusNavigator::frame()
{
    // Made again if it went with a button it framed.
    if (Image* f = frame_.get()) return *f;
    GameObject& o = gameObject().world().create("focusFrame", &gameObject());
    Image& f = o.addComponent<Image>();
    f.raycastTarget = false;
    frame_ = &f;
    return f;
}

void FocusNavigator::update()
{
    Input::State& state = Input::state();
    state.focusWanted = !wanted || wanted();
    if (!state.focusWanted) return hide();
    // A touch or a click hides the focus; a tap by name does not (it may be the focus's own
    // press, or that press replayed from a recording).
    if (state.down && state.pressOrigin == Origin::Touch) hide();
    // Ray casting every button is not free: only a focus shown or asked for pays it.
    if (!shown_ && state.focusSteps.empty()) return;
    const std::vector<Spot> spots = pressable(gameObject().world());
    auto at = std::find_if(spots.begin(), spots.end(), [&](const Spot& s) { return s.button == focus_.get(); });
    // The focused button went (hidden, dimmed, covered): the focus moves to the first there is.
    if (shown_ && at == spots.end()) {
        if (spots.empty()) return hide();
        show(spots.front().button);
        at = spots.begin();
    }
    for (FocusStep s : state.focusSteps) {
        if (spots.empty()) break;
        // A step the focus takes is told to the state; a press is told as the tap it makes.
        if (!shown_) {
            show(spots.front().button);
            at = spots.begin();
            state.tookFocusStep(s);
            continue;
        }
        if (s == FocusStep::Press) {
            press(*at->button);
            continue;
        }
        const auto index = at - spots.begin();
        const auto n = static_cast<long>(spots.size());
        if (s == FocusStep::Next) at = spots.begin() + (index + 1) % n;
        else if (s == FocusStep::Previous) at = spots.begin() + (index + n - 1) % n;
        else if (const Spot* to = towards(spots, *at, directionOf(s))) at = spots.begin() + (to - spots.data());
        show(at->button);
        state.tookFocusStep(s);
    }
}

void FocusNavigator::onDisable()
{
    Input::state().focusWanted = false;
    hide();
}

void FocusNavigator::press(Button& b)
{
    const auto& tap = Runtime::current().hooks().tap;
    if (!tap) return logError("focus: nothing here presses buttons, " + b.gameObject().name() + " is not pressed");
    tap(b.gameObject().name());
}

void FocusNavigator::show(Button* b)
{
    focus_ = b;
    shown_ = true;
    Image& f = frame();
    GameObject& o = f.gameObject();
    o.setParent(&b->gameObject(), false);
    RectTransform& r = rectOf(o);
    r.setAnchorMin({0, 0});
    r.setAnchorMax({1, 1});
    r.setPivot({0.5f, 0.5f});
    r.setSizeDelta(frameMargin);
    r.setAnchoredPosition({0, 0});
    f.color = frameColor;
    o.setActive(true);
}

void FocusNavigator::hide()
{
    if (!shown_) return;
    shown_ = false;
    if (Image* frame = frame_.get()) {
        frame->gameObject().setActive(false);
        frame->gameObject().setParent(&gameObject(), false);
    }
}

} // namespace host
