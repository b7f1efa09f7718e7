#pragma once

// What the player feels in the hand where the device can vibrate: a short pulse on a crash, a
// longer one on a medal. It goes with the sound: none while the sound switch is off.
enum class Buzz { Crash, Medal };

void buzz(Buzz kind);
