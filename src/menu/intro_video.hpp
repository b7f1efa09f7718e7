#pragma once
#include "host/core/component.hpp"
#include "host/core/object.hpp"

class MenuController;

// Plays the intro video the first time the menu shows in a run; on later visits the menu's
// music starts at once. Sits on the menu's object tagged "videointro", which survives scene
// loads: a later visit finds two such objects and the newcomer goes.
class IntroVideo : public host::Component {
public:
    static constexpr const char* TAG = "videointro";

    static inline bool introVideoPlayed = false;
    host::Ref<MenuController> e;

    void awake() override;
};
