/*
 * Turns a button's name into a pointer press at its centre, or into a reason why it cannot be
 * pressed. tapTarget() checks the button's own state, lays out its canvas, then casts at the
 * centre to see what lies in front. Taps works through its queue in update(): one call presses,
 * the next releases. Each tap that starts ends in one settle() call, which logs it and tells
 * onTap.
 */
#include "host/ui/taps.hpp"

#include "host/core/log.hpp"
#include "host/core/time.hpp"
#include "host/core/world.hpp"
#include "host/input/input.hpp"
#include "host/ui/button.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/events.hpp"
#include "host/ui/graphic.hpp"
#include "host/ui/group.hpp"
#include "host/ui/rect.hpp"

namespace host {

namespace {

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The active button of that name, else any button of that name, else nothing.
Button* buttonNamed(const World& world, std::string_view name)
{
    // An inactive match is kept only as a fallback, so that refusalOf() can tell why it is hidden
    // instead of the name seeming unknown.
    Button* found = nullptr;
    for (const auto& o : world.objects()) {
        if (o->name() != name || o->destroyed()) continue;
        Button* b = o->getComponent<Button>();
        if (b && o->activeInHierarchy()) return b;
        if (b && !found) found = b;
    }
    return found;
}

bool objectNamed(const World& world, std::string_view name)
{
    for (const auto& o : world.objects())
        if (o->name() == name && !o->destroyed()) return true;
    return false;
}

// The object itself or the nearest ancestor that is switched off.
const GameObject* inactiveAt(const GameObject& object)
{
    const GameObject* off = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (!o->activeSelf()) off = o;
    return off;
}

// Applies the same test as groupsAllowInteraction() but returns the object that carries the group,
// for the message. The two must stay in step.
const GameObject* refusingGroup(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->isActiveAndEnabled() && !g->interactable) return o;
    return nullptr;
}

// Why the pointer cannot press `b` as it stands, before looking at the screen.
std::string refusalOf(const Button& b)
{
    // The order decides which reason is given when several hold, and an empty string means none
    // does. The canvas check here is what lets tapTarget() use Canvas::of() without a null test.
    const GameObject& o = b.gameObject();
    if (!o.activeInHierarchy()) return "hidden (" + inQuotes(inactiveAt(o)->name()) + " is inactive)";
    if (!b.isActiveAndEnabled()) return "its button is disabled";
    if (!b.interactable) return "not interactable";
    if (const GameObject* g = refusingGroup(o)) return "not interactable (the canvas group on " + inQuotes(g->name()) + ")";
    if (!Canvas::of(o)) return "not on a canvas";
    return {};
}

Vec2 centreOf(GameObject& object)
{
    // The rectangle's space has the pivot at (0, 0), so the centre depends on it: size 100 by 40
    // with pivot (0, 0) gives (50, 20) before the transform.
    const RectTransform& r = rectOf(object);
    return object.transform().transformPoint({r.rect().center(), 0}).xy();
}

bool onScreen(Vec2 p)
{
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Input::screenWidth()) &&
           p.y <= static_cast<float>(Input::screenHeight());
}

// The button a graphic hands a press to.
const Button* ownerButton(const Graphic& g)
{
    // The nearest button upwards wins, so a graphic inside a nested button belongs to the inner
    // one.
    for (const GameObject* o = &g.gameObject(); o; o = o->parent())
        if (const Button* b = o->getComponent<Button>()) return b;
    return nullptr;
}

} // namespace

TapTarget tapTarget(const World& world, std::string_view name)
{
    Button* b = buttonNamed(world, name);
    if (!b) return {.refusal = objectNamed(world, name) ? "it is not a button" : "no button has that name"};
    return tapTarget(world, *b);
}

TapTarget tapTarget(const World& world, Button& button)
{
    Button* b = &button;
    if (std::string why = refusalOf(*b); !why.empty()) return {.refusal = why};
    // Laid out before the centre is read, so that the point and the ray cast use the same, current
    // places.
    Canvas::of(b->gameObject())->layout();
    const Vec2 point = centreOf(b->gameObject());
    if (!onScreen(point)) return {.point = point, .refusal = "its centre is off the screen"};
    const auto hits = raycastAll(world, point);
    // Only the front hit counts. It may be a child of the button, such as its caption, since
    // ownerButton() climbs from it.
    if (!hits.empty() && ownerButton(*hits.front()) == b) return {.button = b, .point = point, .refusal = {}};
    // A hit of this button further back means something else covers it; no hit at all means its
    // graphics let the pointer through.
    for (const Graphic* g : hits)
        if (ownerButton(*g) == b) return {.point = point, .refusal = "covered by " + inQuotes(hits.front()->gameObject().name())};
    return {.point = point, .refusal = "the pointer passes through it (no graphic of it takes the pointer there)"};
}

// This can call onTap, so whatever the handler uses must still be alive here.
Taps::~Taps()
{
    // A run that ends between a press and its release still says how the press went.
    if (pressing_) release();
}

void Taps::update()
{
    // A call that releases starts nothing new, so a press and its release fall in separate calls
    // and the event system can see the button held between them.
    if (pressing_) return release();
    if (queue_.empty()) return;
    std::string name = std::move(queue_.front());
    queue_.pop_front();
    start(std::move(name));
}

void Taps::start(std::string name)
{
    Record record{Time::frameCount(), std::move(name), false};
    Input::state().beganTap(record.name);
    // The name has already left the queue, so this tap is refused, not put off.
    if (Input::pointerHeld()) return settle(std::move(record), "the pointer is held down by an earlier press");
    TapTarget target = tapTarget(world_, record.name);
    if (!target.button) return settle(std::move(record), target.refusal);
    Input::state().press(target.point, Origin::Tap);
    // The button is kept as a Ref because it may be gone by the time release() runs.
    pressing_ = Pressing{target.button, std::move(record)};
}

void Taps::release()
{
    Pressing p = std::move(*pressing_);
    // Cleared before settle(), so an onTap handler that asks idle() no longer finds this tap under
    // way.
    pressing_.reset();
    const Button* b = p.button.get();
    // Read while the pointer is still down, since the release on the next line ends the press.
    const bool reached = b && b->isPressed();
    // Sent even when the button is gone, so that the pointer does not stay held and block later
    // taps.
    Input::state().release(Origin::Tap);
    if (!b) return settle(std::move(p.record), "it went before the press came up");
    if (!reached) return settle(std::move(p.record), "the press did not reach it (taken by something over the interface)");
    p.record.pressed = true;
    settle(std::move(p.record), {});
}

void Taps::settle(Record record, const std::string& refusal)
{
    // An empty refusal stands for success, so each refusing caller must pass some text.
    if (refusal.empty()) log("tap " + inQuotes(record.name) + ": pressed");
    else logError("tap " + inQuotes(record.name) + " not pressed: " + refusal);
    if (onTap) onTap(record);
}

} // namespace host
