/*
 * Fades the interface pieces that overlap something the player has to see. On each late update it
 * gathers the screen rectangles of those things, tests every active panel and the timer against
 * them, and moves each alpha one step towards see-through or full. Outside the Playing state the
 * list is empty, so everything fades back to full.
 */
#include "level/hud_clearance.hpp"

#include <algorithm>

#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/core/world.hpp"
#include "host/render/camera.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/ui/group.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/world_text.hpp"
#include "level/level_controller.hpp"
#include "population/character.hpp"
#include "population/coin.hpp"
#include "population/rock.hpp"

namespace {

host::Rect onScreen(const host::Camera& cam, const host::Rect& world)
{
    return host::Rect::around(cam.worldToScreenPoint({world.x, world.y, 0}), cam.worldToScreenPoint({world.xMax(), world.yMax(), 0}));
}

host::Rect onScreen(const host::RectTransform& r)
{
    // No camera is involved: the interface's own transform is taken to give screen pixels, the
    // same space as the overload above, so the two kinds of rectangle can be compared.
    const host::Rect local = r.rect();
    return host::Rect::around(r.transform().transformPoint({local.x, local.y, 0}).xy(),
                              r.transform().transformPoint({local.xMax(), local.yMax(), 0}).xy());
}

// What the player must see, in screen pixels: walking strips, people, coins.
std::vector<host::Rect> mustSee(const host::World& world, const host::Camera& cam)
{
    std::vector<host::Rect> out;
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        const auto* rock = o->getComponent<Rock>();
        const auto* coin = o->getComponent<Coin>();
        // Rocks count only when they are platforms, and a coin stops counting once it is caught.
        const bool seen = (rock && rock->isPlatform) || o->getComponent<Character>() || (coin && !coin->catchAlready);
        const auto* sprite = seen ? o->getComponent<host::SpriteRenderer>() : nullptr;
        if (!sprite) continue;
        if (auto b = sprite->bounds()) out.push_back(onScreen(cam, *b));
    }
    return out;
}

bool covers(const host::Rect& piece, const std::vector<host::Rect>& under)
{
    return std::any_of(under.begin(), under.end(), [&](const host::Rect& r) { return piece.overlaps(r); });
}

// Stops at the target instead of passing it: from 0.9 towards 1 with a step of 0.2 gives 1, not
// 1.1.
float towards(float alpha, float target, float step)
{
    return alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step);
}

} // namespace

void HudClearance::lateUpdate()
{
    const host::Camera* cam = host::Camera::main();
    if (!cam) return;
    // Only the flight needs the way clear: "Ready!" and the counts show whole before it.
    const bool flying = LevelController::gameState == GameState::Playing;
    const std::vector<host::Rect> under = flying ? mustSee(gameObject().world(), *cam) : std::vector<host::Rect>{};
    // Unscaled time keeps the fade going at the same pace when the game's time is slowed or
    // stopped.
    const float step = fadeSpeed * host::Time::unscaledDeltaTime();
    auto target = [&](const host::Rect& piece) { return covers(piece, under) ? seeThrough : 1.0f; };
    for (host::CanvasGroup* g : panels)
        if (g && g->gameObject().activeInHierarchy()) g->alpha = towards(g->alpha, target(onScreen(host::rectOf(g->gameObject()))), step);
    if (!timer) return;
    // Without bounds the timer keeps its last alpha, which is still written below.
    if (auto b = timer->bounds()) timerAlpha_ = towards(timerAlpha_, target(onScreen(*cam, *b)), step);
    // Written on every frame because LevelController::flashPenalty() assigns the timer's whole
    // colour, alpha included.
    timer->color.a = timerAlpha_;
    // The plate has its own unfaded alpha, so the fade multiplies it: a plate of 0.5 at a fade of
    // 0.4 shows at 0.2. Keeping the fade in timerAlpha_ stops the factor from piling up frame
    // after frame.
    timer->plate.color.a = timerPlateAlpha * timerAlpha_;
}
