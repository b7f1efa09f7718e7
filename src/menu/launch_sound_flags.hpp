#pragma once
#include "host/core/component.hpp"

// Remembers, for the whole run, the two sound flags stored when the game started.
class LaunchSoundFlags : public host::Component {
public:
    bool bFirstTime = false;
    static inline bool _bSoundOn = false;
    static inline bool _bMusicOn = false;

    void awake() override;
};
