/*
 * Lays the advert card out from the screen's size, turns a touch on its corner into a close press
 * and paints it over the whole screen. Update and draw each compute the layout anew, one from the
 * input's screen size and the other from the painter's, so the two sizes must agree for the
 * touched corner to match the drawn one. Both do nothing while the service has no card.
 */
#include "host/ads/card_view.hpp"

#include "host/input/input.hpp"
#include "host/render/painter.hpp"
#include "host/ui/label.hpp"

#include <string>

namespace host::ads {

namespace {

// Sizes as fractions of the screen's width, so the card reads the same on any portrait screen.
constexpr float kMargin = 0.04f;
constexpr float kCornerSide = 0.13f;
constexpr float kPanelWidth = 0.84f, kPanelHeight = 0.36f;
constexpr float kTitleSize = 0.09f;
constexpr float kCountdownSize = 0.08f;
constexpr float kCloseSize = 0.1f;
constexpr std::string_view kCloseMark = "\u00d7";

constexpr Color kBackground{0.07f, 0.08f, 0.11f, 1};
constexpr Color kPanel{0.16f, 0.18f, 0.25f, 1};
constexpr Color kTitleColor{1, 1, 1, 1};
constexpr Color kCountdownColor{0.75f, 0.77f, 0.82f, 1};
constexpr Color kCloseBox{0.93f, 0.93f, 0.95f, 1};
constexpr Color kCloseMarkColor{0.07f, 0.08f, 0.11f, 1};

Quad quadOf(Rect r) { return {{r.x, r.y}, {r.width, r.height}, {0, 0}}; }

// Text centred in `area`; guiLabel measures from the screen's top.
void centredText(const Painter& painter, Rect area, std::string_view text, float size, Color color)
{
    // Flips the vertical axis: on a screen 1000 high, an area from 800 to 900 starts 100 below the
    // top.
    const Rect fromTop{area.x, static_cast<float>(painter.height()) - area.yMax(), area.width, area.height};
    guiLabel(fromTop, text, {.fontSize = static_cast<int>(size), .textColor = color, .alignment = TextAnchor::MiddleCenter});
}

} // namespace

CardLayout CardLayout::of(float width, float height)
{
    const float margin = kMargin * width, side = kCornerSide * width;
    // Heights also scale with the width. A 1000 × 2000 screen gives a panel of 840 × 360 at (80,
    // 820) and a corner of side 130 at (830, 1830).
    const Rect panel{width * (1 - kPanelWidth) / 2, (height - kPanelHeight * width) / 2, kPanelWidth * width,
                     kPanelHeight * width};
    return {.panel = panel, .corner = {width - margin - side, height - margin - side, side, side}};
}

void CardView::update()
{
    if (!service_.card()) return;
    const CardLayout layout = CardLayout::of(static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight()));
    // The card itself ignores a press before its countdown is over.
    if (Input::pointerDown() && layout.corner.contains(Input::pointerPosition())) service_.pressClose();
    // Comes after the press has been read, and runs in the closing frame too, so the touch that
    // closes the card doesn't reach the game.
    Input::state().takeNewTouches();
}

void CardView::draw(Painter& painter) const
{
    const Card* card = service_.card();
    if (!card) return;
    const float width = static_cast<float>(painter.width());
    const CardLayout layout = CardLayout::of(width, static_cast<float>(painter.height()));
    // Stays in scope to the end of the function, so the early return during the countdown ends it
    // as well.
    GuiPass pass(painter);
    painter.fill(quadOf({0, 0, width, static_cast<float>(painter.height())}), kBackground);
    painter.fill(quadOf(layout.panel), kPanel);
    centredText(painter, layout.panel, Card::kTitle, kTitleSize * width, kTitleColor);
    if (!card->closeEnabled()) {
        centredText(painter, layout.corner, std::to_string(card->secondsLeft()), kCountdownSize * width, kCountdownColor);
        return;
    }
    painter.fill(quadOf(layout.corner), kCloseBox);
    centredText(painter, layout.corner, kCloseMark, kCloseSize * width, kCloseMarkColor);
}

} // namespace host::ads
