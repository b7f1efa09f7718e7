#pragma once
#include <vector>

namespace host {
class GameObject;
}

// What a full-screen panel stands in for while it shows: hidden as it opens, shown again as it
// was when it closes (what was hidden already stays hidden).
class ScreenCover {
public:
    std::vector<host::GameObject*> covered;

    void hide();
    void restore();

private:
    std::vector<host::GameObject*> hidden_;
};
