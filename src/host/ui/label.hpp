#pragma once
#include <string_view>

#include "host/render/rect.hpp"
#include "host/ui/typeset.hpp"

namespace host {

class Painter;

struct GuiStyle {
    int fontSize = 13; // pixels
    Color textColor{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
};

// Immediate-mode text, for onGUI: drawn at once in `area`, whose (x, y) is its top-left
// corner in screen pixels from the screen's top-left. Outside onGUI it does nothing.
void guiLabel(Rect area, std::string_view text, const GuiStyle& style = {});

// Lets guiLabel draw with `painter` while it lives; the interface pass holds one around
// the onGUI calls.
class GuiPass {
public:
    explicit GuiPass(Painter& painter);
    ~GuiPass();
    GuiPass(const GuiPass&) = delete;
    GuiPass& operator=(const GuiPass&) = delete;

private:
    Painter* previous_;
};

} // namespace host
