#pragma once
#include <array>

#include "common/language.hpp"
#include "host/core/component.hpp"
#include "host/core/math.hpp"
#include "menu/records_table.hpp"
#include "ui/screen_cover.hpp"

namespace host {
class GameObject;
class Image;
class Text;
} // namespace host

// The records page over the menu: the levels' figures a few rows at a time, scrolled by a
// finger dragging the list or by its up and down buttons (which the keys and pads reach), and
// the totals under them.
class RecordsPage : public host::Component {
public:
    static constexpr int SHOWN_ROWS = 7;
    struct RowView {
        host::GameObject* row = nullptr;
        host::Text *name = nullptr, *best = nullptr, *timeLeft = nullptr, *played = nullptr, *cleared = nullptr;
        std::array<host::Image*, 3> medals{};
        std::array<host::Image*, 3> medalBacks{}; // blue behind a medal won with assist
    };
    std::array<RowView, SHOWN_ROWS> rows{};
    host::Text* totalsText = nullptr;
    common::Language language = common::Language::English;
    ScreenCover cover;
    float rowHeight = 1;       // canvas reference units
    float referenceHeight = 1; // of the canvas, for a drag in screen pixels
    host::Color ink{1, 1, 1, 1}, assistInk{1, 1, 1, 1}, noMedal{1, 1, 1, 1}, noBack{0, 0, 0, 0};

    void showButton();
    void upButton();
    void downButton();
    void closeButton();
    int firstRow() const { return first_; }

    void update() override;
    void onDisable() override;

private:
    void scrollTo(int first);
    void showRows();

    menu::RecordsTable table_;
    int first_ = 0;
    bool dragging_ = false;
    float dragRows_ = 0;   // dragged so far, in rows not yet scrolled
    float lastPointerY_ = 0;
};
