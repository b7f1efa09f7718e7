#pragma once
#include <functional>
#include <vector>

#include "host/core/component.hpp"
#include "host/core/object.hpp"
#include "host/input/input.hpp"

namespace host {

class Button;
class Image;
class World;

// The buttons a touch at their centre would press now (the pointer's ray cast and the
// buttons' own rules decide: a hidden, covered or dimmed button is not among them, nor one
// whose picture shows nothing), in
// reading order: rows from the top of the screen, each from the left.
std::vector<Button*> focusOrder(const World& world);

// A keyboard and pad focus over the interface's buttons. While `wanted` says so (always
// when empty) the arrows, Tab and the D-pad move it (see FocusStep) and Enter, Space or A
// press the focused button by name through the input script's tap hook, as a touch at its
// centre; a touch or a click hides it again (a tap by name does not). The focus shows as a
// light frame over the button. The steps it takes are told to the input state as they happen.
class FocusNavigator : public Component {
public:
    std::function<bool()> wanted;
    Color frameColor{1, 0.95f, 0.45f, 0.45f};

    Button* focused() const { return shown_ ? focus_.get() : nullptr; }

    void update() override;
    void onDisable() override;

private:
    Image& frame();
    void press(Button& b);
    void show(Button* b);
    void hide();

    Ref<Button> focus_;
    Ref<Image> frame_;
    bool shown_ = false;
};

} // namespace host
