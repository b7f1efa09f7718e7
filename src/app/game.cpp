#include "app/game.hpp"

#include "host/core/standard_library.hpp" // floating from_chars / to_chars
#include <chrono>
#include <cstdio>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>
#include <ctime>

#include "app/autoplay.hpp"
#include "app/button_list.hpp"
#include "app/report.hpp"
#include "app/run_assist.hpp"
#include "app/stop_signal.hpp"
#include "app/temporary_store.hpp"
#include "app/window_memory.hpp"
#include "common/scene_names.hpp"
#include "data/keys.hpp"
#include "host/ads/card_view.hpp"
#include "host/ads/service.hpp"
#include "host/audio/mixer.hpp"
#include "host/core/log.hpp"
#include "host/core/random.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/input/recorder.hpp"
#include "host/input/script.hpp"
#include "host/physics/world.hpp"
#include "host/render/display.hpp"
#include "host/render/texture.hpp"
#include "host/render/sdl_input.hpp"
#include "host/ui/events.hpp"
#include "host/ui/interface.hpp"
#include "host/ui/layers.hpp"
#include "host/ui/taps.hpp"
#include "host/video/encoder.hpp"
#include "host/video/screen.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "menu/menu_controller.hpp"
#include "ui/frame_rate_display.hpp"
#ifdef __EMSCRIPTEN__
#include "host/audio/browser_sound.hpp"
#include "host/core/browser_loop.hpp"
#include "host/input/browser_page.hpp"
#include "host/store/browser_saves.hpp"
#endif

#ifndef SKYVALE_ASSETS_DIR
#define SKYVALE_ASSETS_DIR "assets"
#endif
#ifndef SKYVALE_INSTALLED_ASSETS
#define SKYVALE_INSTALLED_ASSETS "../share/skyvale"
#endif

namespace app {

namespace {

// A headless run with no frame count still ends: about a minute of game.
constexpr long headlessDefaultFrames = 3600;
// A headless demo goes on for a few levels: about five minutes of game.
constexpr long demoDefaultFrames = 5 * 3600;
// The window's icon, drawn with the desktop's icons.
constexpr const char* ICON = "Icon";
constexpr double minWindowFrame = 1.0 / 120;
// A cadence this close to whole seconds is said in seconds (a frame time typed as 0.0333333).
constexpr double WHOLE_SECOND_TOLERANCE = 1e-4;
// A window's video is made at this rate, whatever its frames take.
constexpr double windowVideoFrame = 1.0 / 60;

// Lines held back while the store opens, said as they were once the run goes on.
void sayAgain(const std::vector<host::LogCapture::Line>& held)
{
    using Say = void (*)(std::string_view);
    constexpr Say say[] = {host::logDebug, host::log, host::notice, host::logWarning, host::logError};
    for (const auto& line : held) say[static_cast<int>(line.level)](line.text);
}

// Why the store fell back to memory, from its error line ("preferences: WHY; keeping them ...").
std::string inMemoryReason(const host::LogCapture& held)
{
    for (const auto& line : held.lines()) {
        if (!line.error()) continue;
        std::string why = line.text.substr(line.text.rfind("preferences: ", 0) == 0 ? 13 : 0);
        for (const char* tail : {"; keeping them in memory", "; playing on a copy"})
            if (const auto at = why.find(tail); at != std::string::npos) why.resize(at);
        return why;
    }
    return "it could only be kept in memory";
}

// 0 when the store is open; else the run's status: 1 when another game plays on the same data
// folder (the store has said so: two games on one store would score and open each other's
// levels), 2 when the --data-dir named cannot hold the store (said in one line: a run whose
// progress silently goes nowhere would be worse than none).
int setUpStore(const Options& o)
{
    std::filesystem::path dir = o.dataDir.empty() ? host::defaultDataDir() : std::filesystem::path(o.dataDir);
    if (dir.empty()) {
        host::logError("No data directory (neither XDG_DATA_HOME nor HOME is set): progress will not be saved");
        return 0;
    }
    std::vector<host::LogCapture::Line> said;
    {
        const host::LogCapture held;
        host::usePrefs(host::Preferences::open(dir / host::PREFERENCES_FILE));
        if (host::prefs().isInMemory() && !host::prefs().heldByAnotherProcess() && !o.dataDir.empty()) {
            std::fprintf(stderr, "skyvale: bad value for --data-dir: \"%s\" (the store cannot be kept there: %s)\n",
                         o.dataDir.c_str(), inMemoryReason(held).c_str());
            return 2;
        }
        said = held.lines();
    }
    sayAgain(said);
    return host::prefs().heldByAnotherProcess() ? 1 : 0;
}

// The game's own assets: beside the program when it is installed, else in the sources it
// was built from.
std::filesystem::path builtInAssets()
{
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = (program.parent_path() / SKYVALE_INSTALLED_ASSETS).lexically_normal();
        if (std::filesystem::is_directory(installed / "XMLs", ec)) return installed;
    }
    return SKYVALE_ASSETS_DIR;
}

void setUpResources(const Options& o)
{
    std::vector<std::filesystem::path> roots;
    if (!o.assetsDir.empty()) roots.emplace_back(o.assetsDir);
    roots.push_back(builtInAssets());
    host::log("Assets: " + roots.back().string());
    host::resources().setRoots(roots);
}

// The first scene: asked for by name, or the level when a level or pilot was given.
std::string firstScene(const Options& o, const host::Scenes& scenes)
{
    if (!o.scene.empty()) return o.scene;
    if (o.level || o.pilot) return common::LEVEL_SCENE;
    auto names = scenes.names();
    return names.empty() ? std::string() : names.front();
}

void storeLevelChoice(const Options& o)
{
    if (o.level) host::prefs().setInt(data::keys::currentLevel, *o.level);
    if (o.pilot) host::prefs().setInt(data::keys::currentPERSO, *o.pilot);
}

// One event system for every scene, so that any scene's buttons take the pointer.
void keepEventSystem(host::World& world)
{
    host::GameObject& events = world.create("EventSystem");
    events.addComponent<host::EventSystem>();
    world.keepOnLoad(events);
}

// Shortest text that reads back as the same double.
std::string exactNumber(double v)
{
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

// The drawn frames into a video and, where the mix is rendered here (headless), its sound.
std::unique_ptr<host::video::Encoder> startVideo(const std::filesystem::path& file, const Options& o,
                                                 host::Display& display, host::Runtime& runtime)
{
    auto& mixer = host::audio::Mixer::instance();
    const bool windowed = display.window() != nullptr;
    const bool sound = !windowed && mixer.backend() == host::audio::Backend::Loopback;
    auto video = host::video::Encoder::open(file, {.width = display.target().width(),
                                                   .height = display.target().height(),
                                                   .frameTime = windowed ? windowVideoFrame : o.frameTime,
                                                   .soundRate = sound ? host::audio::kOutputSampleRate : 0});
    if (!video) return nullptr;
    display.captureFrames([v = video.get()](const host::Texture& t) {
        v->addPicture(reinterpret_cast<const std::uint8_t*>(t.data()), t.width(), t.height(),
                      host::Time::realtimeSinceStartup());
    });
    if (sound)
        runtime.hooks().audio = [&mixer, v = video.get()](double seconds) {
            mixer.update(seconds);
            v->addSound(mixer.lastBlock());
        };
    return video;
}

void dressWindow(host::Window& window, const WindowPlacement& placement)
{
    if (auto icon = host::loadTexture(ICON)) window.setIcon(*icon);
    if (placement.fullscreen) window.setFullscreen(true);
}

// The frames a run plays when no --frames says: a window until it is closed, a headless run
// (which nobody can close) a while.
long frameLimit(const Options& o, bool windowed)
{
    return o.frames.value_or(windowed ? std::numeric_limits<long>::max() : o.demo ? demoDefaultFrames : headlessDefaultFrames);
}

// What ended a run, as its report says it.
enum class Stop { FrameLimit, Quit, Signal };
constexpr const char* STOP_NAMES[] = {"frame limit", "quit", "signal"};

// A window runs on the wall clock until it is closed (or the frame count is reached); a
// headless run on the fixed frame clock.
Stop runFrames(host::Runtime& runtime, const Options& o, bool windowed, RunReport* report)
{
    using clock = std::chrono::steady_clock;
    const long frames = frameLimit(o, windowed);
    auto last = clock::now();
    // Ctrl-C or a polite kill ends the run at the end of a frame, like a quit.
    for (long i = 0; i < frames; ++i) {
        if (stopSignal()) return Stop::Signal;
        if (host::Input::quitRequested()) return Stop::Quit;
        double seconds = o.frameTime;
        if (windowed) {
            // Without vertical sync a frame still takes its share of a 120 Hz display.
            std::this_thread::sleep_until(last + std::chrono::duration<double>(minWindowFrame));
            auto now = clock::now();
            seconds = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        runtime.frame(seconds);
        if (report) report->afterFrame(runtime);
    }
    return stopSignal() ? Stop::Signal : host::Input::quitRequested() ? Stop::Quit : Stop::FrameLimit;
}

// A script whose later lines the frame limit cut off says which line was the first not to run.
void warnOfUnplayedLines(const host::Runtime& runtime, const Options& o, bool windowed)
{
    const host::InputScript* script = runtime.inputScript();
    const host::InputScript::Event* next = script ? script->next() : nullptr;
    if (!next) return;
    const std::string limit = o.frames ? "--frames " + std::to_string(*o.frames)
                                       : "a headless run without --frames stops there; --frames N runs longer";
    host::logWarning("the run stopped at frame " + std::to_string(frameLimit(o, windowed)) + " (" + limit + "): line " +
                     std::to_string(next->line) + " of " + o.inputFile + ", \"" + next->text +
                     "\", and any line after it did not run");
}

// "level 3", "levels 3, 4 and 5", numbered as the menu numbers them.
std::string levelsText(const std::vector<int>& levels)
{
    std::string text = levels.size() == 1 ? "level " : "levels ";
    for (std::size_t i = 0; i < levels.size(); ++i)
        text += (i == 0 ? "" : i + 1 == levels.size() ? " and " : ", ") + std::to_string(data::keys::buttonOfLevel(levels[i]));
    return text;
}

// The one line a run without a display ends with: what it played and where its pictures are.
std::string headlessSummary(const Options& o, const std::string& scene, const Autoplay* autoplay, bool video,
                            bool sound, int screenshots)
{
    const long frames = static_cast<long>(host::Time::frameCount());
    const long seconds = std::lround(static_cast<double>(frames) * o.frameTime);
    std::string line = o.demo && autoplay && !autoplay->levelsPlayed().empty()
                           ? "The demo played " + levelsText(autoplay->levelsPlayed())
                           : "Ran \"" + scene + "\"";
    line += " (" + std::to_string(seconds) + " s of game, " + std::to_string(frames) + " frames)";
    if (video) line += "; its video" + std::string(sound ? ", with sound," : "") + " is " + o.video;
    if (screenshots > 0)
        line += std::string(video ? ", beside " : "; ") + std::to_string(screenshots) +
                (screenshots == 1 ? " screenshot in " : " screenshots in ") + o.outDir + "/";
    return line;
}

// How often a run takes its pictures, in seconds when they are whole: "a screenshot a second",
// "a screenshot every 10 seconds", else "a screenshot every 45 frames".
std::string cadenceText(int frames, double frameTime)
{
    const double seconds = frames * frameTime;
    const long whole = std::lround(seconds);
    if (whole < 1 || std::abs(seconds - static_cast<double>(whole)) > WHOLE_SECOND_TOLERANCE)
        return "a screenshot every " + std::to_string(frames) + " frames";
    return whole == 1 ? "a screenshot a second" : "a screenshot every " + std::to_string(whole) + " seconds";
}

#ifdef __EMSCRIPTEN__
// A page's frames come from the browser: on its clock, with sound once the page is touched.
// The page's own events follow the device's; it may offer a newer build outside a level only.
[[noreturn]] void runInBrowser(host::Runtime& runtime, RunReport* report)
{
    runtime.hooks().pollInput = [poll = runtime.hooks().pollInput, &runtime] {
        if (poll) poll();
        host::followPage(runtime.world(), runtime.scenes().activeName() != common::LEVEL_SCENE);
    };
    host::runBrowserFrames([&runtime, report](double seconds) {
        host::audio::openSoundOnceTouched();
        runtime.frame(seconds);
        if (report) report->afterFrame(runtime);
    });
}
#endif

} // namespace

std::vector<host::Layer> frameLayers(const FrameParts& parts)
{
    return {
        // A scripted tap is a touch like any other: whatever is on top may take it.
        {[&taps = parts.taps](double) { taps.update(); }, nullptr},
        // The advert events reach the game on the main thread, before the card shows.
        {[&adverts = parts.adverts](double seconds) { adverts.update(seconds); }, nullptr},
        {[&card = parts.card](double) { card.update(); }, [&card = parts.card](host::Painter& p) { card.draw(p); }},
        {[&video = parts.video](double seconds) { video.update(seconds); },
         [&video = parts.video](host::Painter& p) { video.draw(p); }},
        // Its buttons get the touches later, from the event system among the objects.
        {nullptr, [&world = parts.world](host::Painter& p) { host::drawInterface(p, world); }},
    };
}

int runGame(const Options& given, const SceneTable& registerScenes)
{
    Options o = given;
    const std::uint32_t seed = o.seed.value_or(o.headless ? 1u : static_cast<std::uint32_t>(std::time(nullptr)));
    host::Random::seed(seed);
    host::Input::state().language = host::deviceLanguage(o.lang);
    FrameRateDisplay::isEnabled = o.fps;
    MenuController::isDevTools = o.devTools;
#ifdef __EMSCRIPTEN__
    host::keepSavesInBrowser();
#endif
    std::optional<TemporaryStore> freshStore;
    if (ownStore(o) || o.listButtons) freshStore.emplace();
    else if (const int refused = setUpStore(o)) return refused;
    setUpResources(o);
    std::unique_ptr<RunReport> report;
    if (!o.report.empty())
        report = std::make_unique<RunReport>(o.report,
                                             data::keys::buttonOfLevel(o.level.value_or(host::prefs().getInt(data::keys::currentLevel))),
                                             o.pilot.value_or(host::prefs().getInt(data::keys::currentPERSO)), seed,
                                             host::Input::deviceLanguage());

    // A window where there is a display; without one the same game runs headless.
    const WindowPlacement placement = storedPlacement(host::prefs());
    std::unique_ptr<host::Display> display =
        o.headless || o.listButtons ? nullptr : host::Display::windowed("Skyvale", placement.width, placement.height);
    if (display && display->window()) dressWindow(*display->window(), placement);
    if (!display && !o.headless && !o.listButtons) {
        o = withoutDisplay(o);
        if (const std::string problem = checkPaths(o); !problem.empty()) {
            std::fprintf(stderr, "skyvale: %s\n", problem.c_str());
            return 2;
        }
    }
    if (!display) display = host::Display::headless();
    if (!display) {
        host::logError("No way to draw the game, not even offscreen");
        return 2;
    }
    const bool windowed = display->window() != nullptr;
    // The sound card only for a window: a headless run mixes on its own clock.
    host::audio::Mixer::openInstance(
        {.backend = windowed ? host::audio::Backend::Device : host::audio::Backend::Loopback, .mute = o.mute});
    unblockStopSignals();
    host::Runtime runtime;
    host::physics::PhysicsWorld physics(runtime);
    runtime.hooks().audio = [](double seconds) { host::audio::Mixer::instance().update(seconds); };
    if (registerScenes) registerScenes(runtime.scenes());
    std::string scene = firstScene(o, runtime.scenes());
    if (scene.empty()) {
        std::fprintf(stderr, "Skyvale has no playable scene yet: the level, menu and debrief scenes are still to "
                             "be built.\n");
        return 2;
    }
    if (!runtime.scenes().has(scene)) {
        std::string known;
        for (const auto& n : runtime.scenes().names()) known += " \"" + n + "\"";
        std::fprintf(stderr, "Unknown scene \"%s\". Scenes:%s\n", scene.c_str(), known.empty() ? " none yet" : known.c_str());
        return 2;
    }
    if (!o.inputFile.empty()) {
        auto script = host::InputScript::load(o.inputFile);
        if (!script) return 2;
        runtime.setInputScript(std::move(*script));
    }
    display->install(runtime);
    host::Taps taps(runtime.world());
    runtime.hooks().tap = [&taps](const std::string& name) { taps.request(name); };
    host::ads::CardView card;
    host::installLayers(*display, runtime,
                        frameLayers({.taps = taps,
                                     .adverts = host::ads::AdService::instance(),
                                     .card = card,
                                     .video = host::video::Screen::instance(),
                                     .world = runtime.world()}));
    if (report) report->observe(runtime, taps);
    // The autopilot's touches go in after the device's own, as a player's fingers would.
    std::unique_ptr<Autoplay> autoplay;
    if (o.autopilot || o.demo) {
        autoplay = std::make_unique<Autoplay>(runtime, taps, o.demo);
        runtime.hooks().pollInput = [poll = runtime.hooks().pollInput, &autoplay = *autoplay] {
            if (poll) poll();
            autoplay.frame(host::Time::unscaledDeltaTime());
        };
    }
    if (o.listButtons) {
        keepEventSystem(runtime.world());
        std::printf("%s", buttonList(runtime, o.scene.empty() ? runtime.scenes().names() : std::vector{o.scene}).c_str());
        return 0;
    }
    const bool replacesEarlierDemo = clearEarlierDemo(o) > 0;
    if (o.screenshotEvery > 0) display->screenshotEvery(o.screenshotEvery, o.outDir);
    // Nothing reads the picture back: a headless frame is drawn only when it is saved.
    if (!windowed) display->drawOnlyCaptured(true);
    std::unique_ptr<host::video::Encoder> video;
    if (!o.video.empty()) {
        std::error_code ec; // its folder is made as the screenshots' is (checked up front)
        std::filesystem::create_directories(std::filesystem::absolute(o.video, ec).parent_path(), ec);
        video = startVideo(o.video, o, *display, runtime);
        if (!video) return 1; // checked up front: what failed now is the writing
    }
    const bool sound = video && !windowed && host::audio::Mixer::instance().backend() == host::audio::Backend::Loopback;
    if (o.noDisplay)
        host::notice(std::string("No display: the game runs headless") + (o.demo ? ", the autopilot playing level after level" : "") +
                     "; " + cadenceText(o.screenshotEvery, o.frameTime) + (video ? " and a video go to " : " goes to ") +
                     o.outDir + "/ (" + (replacesEarlierDemo ? "in place of the last demo's; " : "") + "Ctrl-C ends the run)");

    storeLevelChoice(o);
    data::Assist::forRun() = runAssist(o);
    keepEventSystem(runtime.world());
    runtime.scenes().load(scene);
    std::unique_ptr<host::InputRecorder> recorder;
    if (!o.record.empty()) {
        recorder = host::InputRecorder::open(o.record, host::Input::state());
        if (!recorder) return 1;
        recorder->comment("skyvale input, replayed by: --seed " + std::to_string(seed) + " --frame-time " +
                          exactNumber(o.frameTime) + " --input " + o.record);
        recorder->comment(std::string(ASSIST_HEADER) + data::Assist::current().text());
    }
#ifdef __EMSCRIPTEN__
    runInBrowser(runtime, report.get());
#endif
    const Stop stop = runFrames(runtime, o, windowed, report.get());
    if (stop == Stop::FrameLimit) warnOfUnplayedLines(runtime, o, windowed);
    if (report) report->stoppedBy(STOP_NAMES[static_cast<int>(stop)]);
    if (windowed) storePlacement(host::prefs(), *display->window());
    host::log("Ran " + std::to_string(host::Time::frameCount()) + " frames of \"" + scene + "\"");
    // Every output is finished and checked: a write that failed (its line is logged) fails the run.
    const bool videoWritten = !video || video->finish();
    bool written = videoWritten && !display->screenshotFailed();
    if (recorder) written = recorder->close() && written;
    if (o.noDisplay)
        host::notice(headlessSummary(o, scene, autoplay.get(), video && videoWritten, sound,
                                     display->screenshotFailed() ? 0 : display->screenshotsSaved()));
    if (report) written = report->finish(stopSignal() != 0) && written;
    if (stopSignal()) return stoppedStatus(stopSignal());
    return written ? 0 : 1;
}

} // namespace app
