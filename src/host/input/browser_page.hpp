#pragma once

namespace host {

class World;

// In a browser, the page around the game (tools/web/page.js) says what the phone's browser did
// to it and is told what the game wants of the device. Called once a frame, after the device's
// own input:
// - the browser's back (a phone's back button or gesture) is the back key;
// - a pause the page asks for (it shows the rotate card over a phone turned on its side, or it
//   is being left) pauses as a lost focus does;
// - the screen is kept on while the game asks for it (Input::keepAwake) and the page is seen;
// - a vibration the game asked for is played where the device can;
// - a quit leaves the page (it never ends the frames: the page may still be returned to);
// - the page offers to reload into a newer build only while `updateAllowed`.
void followPage(World& world, bool updateAllowed);

} // namespace host
