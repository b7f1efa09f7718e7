#pragma once
#include <vector>

#include "common/language.hpp"
#include "data/assist.hpp"
#include "host/core/component.hpp"

namespace host {
class GameObject;
class Text;
} // namespace host

// The assist panel, over the start screen or the pause panel: the explanation and one button
// per setting, each press changing the setting at once (in the store, or the run's own).
class AssistPanel : public host::Component {
public:
    host::Text* speedText = nullptr;
    host::Text* moreTimeText = nullptr;
    host::Text* gentleText = nullptr;
    common::Language language = common::Language::English;
    // What the panel stands in for while it shows (hidden, then shown again as it was).
    std::vector<host::GameObject*> covered;

    void showButton();
    void speedButton();
    void moreTimeButton();
    void gentleButton();
    void closeButton();

    void onEnable() override { showSettings(); }
    // Its screen going away closes it: it never waits open under the next pause.
    void onDisable() override;

private:
    void change(const data::Assist& settings);
    void showSettings();

    std::vector<host::GameObject*> hidden_;
};
