#pragma once

namespace menu {

// The mixer ceilings the stored sound switches give; a switch never set is on, and is stored so.
struct SwitchCeilings {
    float effects = 0;
    float music = 0;
};

SwitchCeilings storedSwitchCeilings();

// The music at `level` decibels, under its switch's ceiling.
void setMusicLevel(float musicCeiling, float level);

} // namespace menu
