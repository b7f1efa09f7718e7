/*
 * Sets a label's text and draws it at once with the painter that the innermost living GuiPass
 * keeps in a shared pointer.
 */
#include "host/ui/label.hpp"

#include "host/render/painter.hpp"

namespace host {

namespace {
Painter* current = nullptr;
} // namespace

// Saving the earlier painter lets passes nest, provided they end in reverse order.
GuiPass::GuiPass(Painter& painter) : previous_(current) { current = &painter; }

GuiPass::~GuiPass() { current = previous_; }

void guiLabel(Rect area, std::string_view text, const GuiStyle& style)
{
    if (!current) return;
    const TextStyle ts{style.textColor, static_cast<float>(style.fontSize), 1, style.alignment, style.wordWrap, 1, true};
    const Typeset set = typeset(text, ts, area.width);
    if (!set.image) return;
    const float screenH = static_cast<float>(current->height());
    const float down = (area.height - set.height()) * (1 - anchorFraction(style.alignment).y);
    // The area counts y from the top, the painter from the bottom: height 600, y 20 and down 0
    // give 580.
    const Quad q{{area.x + set.left, screenH - area.y - down}, {set.width(), set.height()}, {0, 1}};
    current->draw(set.image, {0, 0, set.width(), set.height()}, q, {1, 1, 1, style.textColor.a});
}

} // namespace host
