#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/picture_writer.hpp"
#include "host/render/sdl_input.hpp"
#include "host/render/target.hpp"
#include "host/render/window.hpp"

namespace host {

class Runtime;
class Texture;
class World;

// The screen the game is shown on, a window or an offscreen surface, and the frame's
// drawing: cameras by depth (each with its post-processing pass), then the overlays (the
// interface), then any screenshot due.
class Display {
public:
    static std::unique_ptr<Display> headless(int width = Window::defaultWidth, int height = Window::defaultHeight);
    // Empty (logged) when no window can be opened.
    static std::unique_ptr<Display> windowed(const std::string& title, int width = Window::defaultWidth,
                                             int height = Window::defaultHeight);

    // Takes the runtime's render and input hooks; the screen is this display's size from now.
    void install(Runtime& runtime);
    void addOverlay(std::function<void(Painter&)> pass) { overlays_.push_back(std::move(pass)); }

    // Every `frames` frames a PNG "frame-NNNNNN.png" goes to `dir`, written while the frames go
    // on (each one's line is logged a few screenshots later, or at the end); F12 saves there too.
    void screenshotEvery(int frames, std::filesystem::path dir);
    // Whether a screenshot could take the file name `name`: a frame's, taken every `every`
    // frames (none when 0), or in a window one that F12 takes.
    static bool screenshotMayBeNamed(std::string_view name, int every, bool windowed);
    void setScreenshotDir(std::filesystem::path dir) { screenshotDir_ = std::move(dir); }
    // Written before it returns.
    bool saveScreenshot(const std::filesystem::path& file);
    // Once every screenshot taken is written: whether one could not be (its line is logged;
    // none are taken after it), and how many were.
    bool screenshotFailed();
    int screenshotsSaved();
    // An offscreen display then rasterises only the frames a screenshot is taken of; the
    // rest of the frame's drawing (culling, layout, text setting, labels) still runs.
    void drawOnlyCaptured(bool on) { drawOnlyCaptured_ = on; }

    // Every frame, once drawn, goes to `sink` (a video being made). While there is a sink the
    // display draws every frame, headless or not.
    void captureFrames(std::function<void(const Texture&)> sink) { frameSink_ = std::move(sink); }
    bool drawsEveryFrame() const { return static_cast<bool>(frameSink_); }

    Target& target() { return window_ ? window_->target() : *offscreen_; }
    Window* window() { return window_.get(); }

    void poll(World& world);
    void render(World& world);

private:
    Display() = default;
    bool screenshotDue() const;
    void takeScreenshot(const std::filesystem::path& file);
    // Logs the pictures written of the first `count` handed over.
    void noteWritten(std::size_t count);
    std::unique_ptr<Window> window_;
    std::unique_ptr<Target> offscreen_;
    SdlInput input_;
    std::vector<std::function<void(Painter&)>> overlays_;
    std::function<void(const Texture&)> frameSink_;
    int screenshotInterval_ = 0;
    std::filesystem::path screenshotDir_ = ".";
    int screenshotsTaken_ = 0; // by F12
    int screenshotsSaved_ = 0;
    bool screenshotFailed_ = false;
    bool drawOnlyCaptured_ = false;
    std::unique_ptr<PictureWriter> shots_; // once the first is taken
    std::size_t shotsLogged_ = 0;
    Texture captured_{0, 0}; // each frame's pixels, for the sink
};

} // namespace host
