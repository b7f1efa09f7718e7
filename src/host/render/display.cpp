/*
 * Connects a window or offscreen target to the runtime: the poll hook refreshes input and screen
 * size, the render hook draws cameras and overlays, then feeds screenshots and the frame sink. Key
 * screenshots are saved on the spot. Interval ones go to a picture writer, and their logging and
 * counting catch up later through noteWritten. A failure on either path ends the interval ones.
 */
#include "host/render/display.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/render/camera.hpp"

namespace host {

namespace {

constexpr const char* FRAME_PREFIX = "frame";
constexpr const char* KEY_PREFIX = "screenshot";
constexpr std::string_view SHOT_EXTENSION = ".png";
constexpr std::size_t SHOT_DIGITS = 6;

std::string numbered(const char* prefix, unsigned long long n)
{
    char name[64];
    // Six is a minimum width: 42 gives frame-000042.png and 1234567 gives frame-1234567.png.
    std::snprintf(name, sizeof name, "%s-%0*llu%s", prefix, static_cast<int>(SHOT_DIGITS), n, SHOT_EXTENSION.data());
    return name;
}

// The number in `name` when it is `prefix`'s numbered name, as numbered() writes it.
std::optional<unsigned long long> numberIn(std::string_view name, std::string_view prefix)
{
    const std::string head = std::string(prefix) + "-";
    if (!name.starts_with(head) || !name.ends_with(SHOT_EXTENSION)) return std::nullopt;
    // The prefix holds no dot, so it cannot overlap the extension and the length cannot fall below
    // zero.
    const std::string_view digits = name.substr(head.size(), name.size() - head.size() - SHOT_EXTENSION.size());
    unsigned long long n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Parsing must use up all the digits, and an overflowing number is an error too. With the next
    // check each number has one spelling: 000042 passes, 42 and 0000042 do not.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.size() < SHOT_DIGITS) return std::nullopt;
    if (digits.size() > SHOT_DIGITS && digits.front() == '0') return std::nullopt; // numbered() pads to six only
    return n;
}

} // namespace

bool Display::screenshotMayBeNamed(std::string_view name, int every, bool windowed)
{
    const auto frame = numberIn(name, FRAME_PREFIX);
    // The same test as screenshotDue: with every at 50, frame 100 matches and 120 does not.
    // Checking every first avoids a division by zero.
    if (frame && every > 0 && *frame % static_cast<unsigned long long>(every) == 0) return true;
    return windowed && numberIn(name, KEY_PREFIX);
}

std::unique_ptr<Display> Display::headless(int width, int height)
{
    auto target = Target::offscreen(width, height);
    if (!target) return nullptr;
    // The constructor is private, so make_unique cannot be used.
    std::unique_ptr<Display> d(new Display);
    d->offscreen_ = std::move(target);
    return d;
}

std::unique_ptr<Display> Display::windowed(const std::string& title, int width, int height)
{
    auto window = Window::open(title, width, height);
    if (!window) return nullptr;
    std::unique_ptr<Display> d(new Display);
    d->window_ = std::move(window);
    d->input_.watchPads();
    return d;
}

void Display::install(Runtime& runtime)
{
    // Set here as well as in poll, so code that runs before the first poll has the right size.
    Input::state().screenWidth = target().width();
    Input::state().screenHeight = target().height();
    // Both hooks keep bare references, so the display and the runtime must outlive their use.
    runtime.hooks().pollInput = [this, &runtime] { poll(runtime.world()); };
    runtime.hooks().render = [this, &runtime] { render(runtime.world()); };
}

void Display::screenshotEvery(int frames, std::filesystem::path dir)
{
    screenshotInterval_ = frames;
    screenshotDir_ = std::move(dir);
}

bool Display::saveScreenshot(const std::filesystem::path& file)
{
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!target().save(file)) {
        // One line says why; the rest of the run takes no more pictures.
        screenshotInterval_ = 0;
        screenshotFailed_ = true;
        return false;
    }
    ++screenshotsSaved_;
    log("screenshot: " + file.string());
    return true;
}

void Display::takeScreenshot(const std::filesystem::path& file)
{
    if (!shots_) shots_ = std::make_unique<PictureWriter>();
    // The one written a few screenshots ago is logged now, however fast it was written: the
    // log reads the same at every speed.
    const std::size_t handed = shots_->handedOver();
    // If kWaiting were 4, the fourth call would find 3 handed over and log nothing, and the fifth
    // would log the first picture.
    if (handed >= PictureWriter::kWaiting) noteWritten(handed + 1 - PictureWriter::kWaiting);
    // Tested after noteWritten, which may just have learned of a failure.
    if (screenshotFailed_) return;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    shots_->write(target().capture(), file);
}

void Display::noteWritten(std::size_t count)
{
    if (!shots_) return;
    const PictureWriter::Written w = shots_->written(count);
    // shotsLogged_ carries over between calls, so no picture is logged or counted twice. With 2
    // logged, a count of 4 and 3 files written, only the third is logged.
    for (; shotsLogged_ < std::min(w.files.size(), count); ++shotsLogged_) {
        ++screenshotsSaved_;
        log("screenshot: " + w.files[shotsLogged_].string());
    }
    if (w.failed) {
        // One line said why; the rest of the run takes no more pictures.
        screenshotInterval_ = 0;
        // Never cleared, so takeScreenshot still returns early if screenshotEvery sets a new
        // interval.
        screenshotFailed_ = true;
    }
}

bool Display::screenshotFailed()
{
    // Asks about everything handed over, not just the older pictures, so the answer covers the
    // last ones too.
    if (shots_) noteWritten(shots_->handedOver());
    return screenshotFailed_;
}

int Display::screenshotsSaved()
{
    if (shots_) noteWritten(shots_->handedOver());
    return screenshotsSaved_;
}

void Display::poll(World& world)
{
    Input::State& state = Input::state();
    state.screenWidth = target().width();
    state.screenHeight = target().height();
    if (!window_) return;
    const SdlInput::Requests asked = input_.poll(state, window_->pixelsPerPoint());
    if (asked.toggleFullscreen) window_->toggleFullscreen();
    if (asked.screenshot) saveScreenshot(screenshotDir_ / numbered(KEY_PREFIX, ++screenshotsTaken_));
    if (asked.paused || asked.hidden) {
        // Hidden is tested first because paused may be empty when only hidden was asked.
        const bool paused = asked.hidden || *asked.paused;
        world.forEachLive([paused](Component& c) { c.onApplicationPause(paused); });
    }
}

void Display::render(World& world)
{
    Painter& painter = target().painter();
    // Decided once, before drawing, so that a frame to be captured is also rasterised.
    const bool due = screenshotDue();
    painter.setRasterising(window_ || !drawOnlyCaptured_ || due || drawsEveryFrame());
    // Screen areas outside every camera's viewport stay black.
    painter.clear({0, 0, 0, 1});
    for (const Camera* camera : Camera::all(world)) camera->render(painter);
    for (const auto& pass : overlays_) pass(painter);
    if (due) takeScreenshot(screenshotDir_ / numbered(FRAME_PREFIX, Time::frameCount()));
    if (frameSink_) {
        // The same texture is refilled each frame, so a sink that keeps a picture must copy it.
        target().capture(captured_);
        frameSink_(captured_);
    }
    target().present();
}

bool Display::screenshotDue() const
{
    // Frame 0 counts as due.
    return screenshotInterval_ > 0 && Time::frameCount() % static_cast<std::uint64_t>(screenshotInterval_) == 0;
}

} // namespace host
