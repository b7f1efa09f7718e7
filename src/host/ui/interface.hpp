#pragma once

namespace host {

class Display;
class Painter;
class Runtime;
class World;

// The world's overlay canvases, then its immediate-mode labels (the onGUI calls).
void drawInterface(Painter& painter, World& world);
// Draws the runtime's interface after the cameras of each frame on the display.
void showInterface(Display& display, Runtime& runtime);

} // namespace host
