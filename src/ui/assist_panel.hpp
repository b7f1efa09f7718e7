#pragma once
#include "common/language.hpp"
#include "data/assist.hpp"
#include "host/core/component.hpp"
#include "ui/screen_cover.hpp"

namespace host {
class Text;
}

// The assist panel, over the start screen or the pause panel: the explanation and one button
// per setting, each press changing the setting at once (in the store, or the run's own).
class AssistPanel : public host::Component {
public:
    host::Text* speedText = nullptr;
    host::Text* moreTimeText = nullptr;
    host::Text* gentleText = nullptr;
    common::Language language = common::Language::English;
    ScreenCover cover; // what the panel stands in for while it shows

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
};
