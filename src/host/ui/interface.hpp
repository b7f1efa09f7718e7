#pragma once

namespace host {

class Display;
class Runtime;

// Draws the runtime's canvases, then its immediate-mode labels (the onGUI calls), after
// the cameras of each frame on the display.
void showInterface(Display& display, Runtime& runtime);

} // namespace host
