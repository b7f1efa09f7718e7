#pragma once
#include "host/core/component.hpp"

// Remembers, for the whole run, the two sound flags stored when the game started.
class LaunchSoundFlags : public host::Component {
public:
    bool firstTime = false;
    static inline bool isSoundOn = false;
    static inline bool isMusicOn = false;

    void awake() override;
};
